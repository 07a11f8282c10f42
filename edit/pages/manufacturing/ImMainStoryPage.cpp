/*
 * Gives the statement base class the column to edit, the guidance to show and the save button.
 */
#include "ImMainStoryPage.h"

#include "ui_ImMainStoryPage.h"

namespace {

const char *const kGuidance =
    "  围绕弘扬优秀企业家精神，准确、客观阐述申报人任职/管理企业期间的工作亮点及贡献，"
    "形成事迹材料。注重体现个人在企业经营管理，特别是重大工程建设、重大装备制造、"
    "“卡脖子”关键核心技术攻关、重大发明创造中取得的创新成果，突出胸怀“国之大者”、社会贡献、"
    "优良作风和高尚品格的先进事迹。可以真实鲜活的事例为主，语言生动，叙事流畅，"
    "避免简单罗列履历和贡献。";

} // namespace

ImMainStoryPage::ImMainStoryPage(QWidget *parent)
    : ImStatementPageBase(parent), m_ui(new Ui::ImMainStoryPage)
{
    m_ui->setupUi(this);
    // The guidance is stored as narrow bytes and must be decoded as UTF-8 to keep its Chinese
    // text.
    setUpStatement({QStringLiteral("mainStory"), QString::fromUtf8(kGuidance), {}},
                   m_ui->saveButton);
}

ImMainStoryPage::~ImMainStoryPage() = default;
