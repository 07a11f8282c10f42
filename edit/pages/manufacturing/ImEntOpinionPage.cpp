#include "ImEntOpinionPage.h"

#include "ui_ImEntOpinionPage.h"

#include "KEPBaseData.h"

ImEntOpinionPage::ImEntOpinionPage(QWidget *parent)
    : ImStatementPageBase(parent), m_ui(new Ui::ImEntOpinionPage)
{
    m_ui->setupUi(this);
    // The form's caption stands alone; the hint says what the enterprise
    // weighs for the item's talents.
    setUpStatement(
        {QStringLiteral("entOpinion"),
         QString(),
         {{ProjectItemXianJinZhiZao,
           QStringLiteral("  根据申报人在专业水平、追求卓越、敬业奉献、团结协作等方面的情况，"
                          "形成企业综合推荐意见。")},
          {ProjectItemXianJinJiChuGongYi,
           QStringLiteral("  根据申报人执着专注、精益求精、攻坚克难、敬业奉献等方面的情况，"
                          "形成企业综合推荐意见。")}}},
        m_ui->saveButton);
}

ImEntOpinionPage::~ImEntOpinionPage() = default;
