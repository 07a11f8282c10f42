/*
 * Edits one Declarer_ImWorkExperience row, with fields that depend on the declaration. The
 * registered item decides whether the skill level is asked for, and the basic record decides which
 * title table fills the two duty boxes. If that record cannot be read on opening,
 * checkBeforeSave() tries again and refuses the save until it succeeds.
 */
#include "ImWorkExperienceDialog.h"

#include "ui_ImWorkExperienceDialog.h"

#include "KEPBaseData.h"
#include "KEPCascadeBinders.h"
#include "KEPPageBinding.h"
#include "KEPRowDialogs.h"
#include "KEPYearMonthDayBinder.h"

namespace {

// 2 MiB: 2 * 1024 * 1024 bytes.
constexpr qint64 kPdfLimitBytes = 2097152;

const KEPRowDialogSetup &setup()
{
    // Built on the first call and then shared by every dialog, so it must hold nothing that
    // depends on one row or declaration.
    static const KEPRowDialogSetup setup = [] {
        KEPRowDialogSetup s;
        s.options = {
            {QStringLiteral("relationWithDeclared"),
             {QString(), QStringLiteral("申报企业的母公司/总公司"),
              QStringLiteral("申报企业的子公司/分公司"), QStringLiteral("隶属同一集团（公司）"),
              QStringLiteral("无关系")}},
            {QStringLiteral("titles"),
             {QString(), QStringLiteral("正高级工程师"), QStringLiteral("高级工程师"),
              QStringLiteral("工程师"), QStringLiteral("助理工程师"), QStringLiteral("无")}},
            {QStringLiteral("vocSkillLevel"),
             {QString(), QStringLiteral("学徒工"), QStringLiteral("初级工"),
              QStringLiteral("中级工"), QStringLiteral("高级工"), QStringLiteral("技师"),
              QStringLiteral("高级技师"), QStringLiteral("特级技师"), QStringLiteral("首席技师"),
              QStringLiteral("无")}},
        };
        return s;
    }();
    return setup;
}

// Item 16's declarers choose from the full title table.
constexpr qint64 kFullTitleTableType = 16;

} // namespace

ImWorkExperienceDialog::ImWorkExperienceDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImWorkExperienceDialog)
{
    m_ui->setupUi(this);
    KEPYearMonthDayBinder::bind(m_ui->startTime, m_ui->endTime);
    KEPMainModel *model = KEPMainModel::getModel();
    // The result is not needed here: a failure has been shown, and saving tries again.
    bindDuties();
    const bool skillLevel =
        model->getRegistration().ShenBaoLeiXingBianMa == ProjectItemXianJinJiChuGongYi;
    KEPRowDialogs::setFieldRowVisible(m_ui->titles, false);
    KEPRowDialogs::setFieldRowVisible(m_ui->vocSkillLevel, skillLevel);
    m_ui->FuJianShuJu->setPdfFileLimitSize(kPdfLimitBytes);
    KEPRowDialogs::setUpRowDialog<Declarer_ImWorkExperience>(this, m_ui->saveButton, setup());
    // The casts give the braced list a single element type, without which the loop would not
    // compile for fields of different classes.
    for (QWidget *field : {static_cast<QWidget *>(m_ui->XiangDangYuGuoNeiZhiWu),
                           static_cast<QWidget *>(m_ui->positionEnglish),
                           static_cast<QWidget *>(m_ui->employerEnglish)}) {
        KEPRowDialogs::setFieldRowVisible(field, false);
    }
}

ImWorkExperienceDialog::~ImWorkExperienceDialog() = default;

bool ImWorkExperienceDialog::bindDuties()
{
    // Saving calls this again, so the flag keeps a second binder from being attached to the same
    // boxes.
    if (m_dutiesBound) {
        return true;
    }
    // The item's titles decide the table; without the row the boxes stay as
    // the form has them, and nothing is saved until it is read.
    const KEPResult<Declarer_ImBasicInfo> basic =
        KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>();
    if (basic.failed()) {
        KEPPageBindingDetail::showFailed(this, basic.failure());
        return false;
    }
    if (basic->type_Id == kFullTitleTableType) {
        new KEPBindTechDuties(m_ui->techDuties1, m_ui->techDuties2);
    } else {
        new KEPBindTechDutiesPart(m_ui->techDuties1, m_ui->techDuties2);
    }
    // Set only after a successful read, which leaves a failed attempt open to another try.
    m_dutiesBound = true;
    return true;
}

bool ImWorkExperienceDialog::checkBeforeSave()
{
    if (!bindDuties()) {
        return false;
    }
    // isVisibleTo() asks whether the field is shown within the dialog, whether or not the dialog
    // itself is on screen. A hidden country is not required.
    if (m_ui->country->isVisibleTo(this) && m_ui->country->getKEPText().isEmpty()) {
        KEPRowDialogs::warn(this, QStringLiteral("所在国家（地区） 不能为空！"));
        return false;
    }
    return true;
}

void ImWorkExperienceDialog::on_country_currentTextChanged(const QString &text)
{
    // Any text containing "中国" counts as home, so a longer name that includes it does too; an
    // empty text counts as abroad.
    const bool abroad = !text.contains(QStringLiteral("中国"));
    m_ui->positionEnglish->setEnabled(abroad);
    m_ui->employerEnglish->setEnabled(abroad);
}
