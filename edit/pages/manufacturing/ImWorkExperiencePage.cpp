/*
 * Shows the work-experience list in a table whose columns depend on the declared item. The
 * constructor reads the item from the registration, setupFor turns it into captions, widths and
 * hidden columns, and bindListPage joins the table to its records and their dialog.
 */
#include "ImWorkExperiencePage.h"

#include "ui_ImWorkExperiencePage.h"

#include "ImWorkExperienceDialog.h"
#include "KEPBaseData.h"
#include "KEPListPages.h"

namespace {

// Zero-based place of "职业资格（技能）等级" in the captions below; the two must move together, or another
// column gets hidden.
constexpr int kSkillLevelColumn = 12;

KEPListPageSetup setupFor(qint64 item)
{
    KEPListPageSetup setup;
    setup.captions = QStringList{QStringLiteral("开始时间"),
                                 QStringLiteral("结束时间"),
                                 QStringLiteral("所在国家（地区）"),
                                 QStringLiteral("工作单位"),
                                 QStringLiteral("工作单位（英文）"),
                                 QStringLiteral("与申报企业关系"),
                                 QStringLiteral("担任职务"),
                                 QStringLiteral("担任职务（英文）"),
                                 QStringLiteral("相当于国内职务"),
                                 QStringLiteral("专业技术职务1"),
                                 QStringLiteral("专业技术职务2"),
                                 QStringLiteral("职称"),
                                 QStringLiteral("职业资格（技能）等级"),
                                 QStringLiteral("主要职责（限50字）"),
                                 QStringLiteral("是否全职"),
                                 QStringLiteral("附件")};
    // One width per caption, in the same order: column 2, the country, gets 130. The loop below
    // takes its bound from this array, so a caption added without a width gets none set here.
    const int widths[] = {100, 100, 130, 180, 160, 140, 180, 160,
                          160, 180, 180, 100, 220, 180, 100, 140};
    for (int column = 0; column < int(sizeof widths / sizeof *widths); ++column) {
        setup.widths << KEPColumnWidth::fixedAt(column, widths[column]);
    }
    // Hidden rather than left out, so the column numbers stay the same for every item. Item 64
    // hides these four of the sixteen; the others hide five.
    setup.hiddenColumns = {4, 7, 8, 11};
    if (item != ProjectItemXianJinJiChuGongYi) {
        setup.hiddenColumns << kSkillLevelColumn;
    }
    return setup;
}

} // namespace

ImWorkExperiencePage::ImWorkExperiencePage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImWorkExperiencePage)
{
    m_ui->setupUi(this);
    const qint64 item = KEPMainModel::getModel()->getRegistration().ShenBaoLeiXingBianMa;
    KEPListPages::bindListPage<Declarer_ImWorkExperience, ImWorkExperienceDialog>(
        this, m_ui.get(), setupFor(item), 99999999);
}

ImWorkExperiencePage::~ImWorkExperiencePage() = default;
