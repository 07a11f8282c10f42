/*
 * Sets up the dialog for one Declarer_EducationBackground row. Binders link the school to its
 * country, the practice input to the full-time choice and the start to the end time;
 * checkBeforeSave then refuses a full-time period without practice.
 */
#include "TeltEduBackgroudDialog.h"

#include "ui_TeltEduBackgroudDialog.h"

#include "KEPAttachmentSlots.h"
#include "KEPCascadeBinders.h"
#include "KEPKeyBinders.h"
#include "KEPRecords.h"
#include "KEPResource.h"
#include "KEPRowDialogs.h"
#include "KEPYearMonthDayBinder.h"
#include "SharedEducationLevels.h"

namespace {

// Both the binder and checkBeforeSave compare with this text, so it must match the entry offered
// by the fullTime box.
const QString kFullTime = QStringLiteral("是");

} // namespace

TeltEduBackgroudDialog::TeltEduBackgroudDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::TeltEduBackgroudDialogClass)
{
    m_ui->setupUi(this);
    // Drops the form's own entries; the setup below supplies the shared levels.
    m_ui->eduLevel->clear();
    KEPAttachmentSlots::setUpSlot(m_ui->FuJianShuJu,
                                  {QStringLiteral("FuJianShuJu"), QStringLiteral("FuJianMingCheng"),
                                   QString(), 0x200000, false});
    setWindowFlags(Qt::WindowCloseButtonHint);
    setWindowIcon(KEPResource::getResource()->getApplicationIcon());
    new KEPBindCountryUniversityChineseEnglishName(m_ui->country, m_ui->nameOfCollegeInChinese,
                                                   m_ui->nameOfCollegeInChineseOther,
                                                   m_ui->nameOfCollegeInEnglish);
    new KEPBindComboBoxKeyLineEnable(m_ui->fullTime, kFullTime, m_ui->practiceSituations);
    KEPYearMonthDayBinder::bind(m_ui->startTime, m_ui->endTime);
    KEPRowDialogSetup setup;
    setup.options = {{QStringLiteral("eduLevel"), sharedEducationLevels()}};
    KEPRowDialogs::setUpRowDialog<Declarer_EducationBackground>(this, m_ui->saveButton, setup);
}

TeltEduBackgroudDialog::~TeltEduBackgroudDialog() = default;

// Only the full-time answer demands practice; with any other answer an empty text passes.
bool TeltEduBackgroudDialog::checkBeforeSave()
{
    if (m_ui->fullTime->getKEPText() == kFullTime &&
        m_ui->practiceSituations->getKEPText().isEmpty()) {
        KEPRowDialogs::warn(this, QStringLiteral("实践情况不能为空！"));
        return false;
    }
    return true;
}

// Connected by its name during setupUi. Since contains is used, "中国香港" disables the input just as
// "中国" does.
void TeltEduBackgroudDialog::on_country_currentTextChanged(const QString &text)
{
    m_ui->nameOfCollegeInEnglish->setEnabled(!text.contains(QStringLiteral("中国")));
}
