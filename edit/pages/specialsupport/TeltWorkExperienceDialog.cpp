/*
 * Edits one job through the shared row-dialog setup, with one attachment, a bound pair of start
 * and end dates, and English names that follow the country.
 */
#include "TeltWorkExperienceDialog.h"

#include "ui_TeltWorkExperienceDialog.h"

#include "KEPAttachmentSlots.h"
#include "KEPRecords.h"
#include "KEPRowDialogs.h"
#include "KEPYearMonthDayBinder.h"

TeltWorkExperienceDialog::TeltWorkExperienceDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::TeltWorkExperienceDialogClass)
{
    m_ui->setupUi(this);
    // The limit 0x200000 is 2 * 1024 * 1024 = 2097152, and the closing false means the file may
    // not be left out.
    KEPAttachmentSlots::setUpSlot(m_ui->FuJianShuJu,
                                  {QStringLiteral("FuJianShuJu"), QStringLiteral("FuJianMingCheng"),
                                   QString(), 0x200000, false});
    KEPYearMonthDayBinder::bind(m_ui->startTime, m_ui->endTime);
    KEPRowDialogs::setUpRowDialog<Declarer_WorkExperience>(this, m_ui->saveButton);
    // The equivalent domestic post is not asked here: it is stored empty and,
    // hidden, never required.
    KEPRowDialogs::setFieldRowVisible(m_ui->XiangDangYuGuoNeiZhiWu, false);
}

TeltWorkExperienceDialog::~TeltWorkExperienceDialog() = default;

// setupUi connects this slot by its name, so renaming it or the country widget would silently
// break the link.
void TeltWorkExperienceDialog::on_country_currentTextChanged(const QString &text)
{
    // "中国香港" contains "中国" and closes the English fields; an empty country does not, so they stay
    // open.
    const bool foreign = !text.contains(QStringLiteral("中国"));
    m_ui->positionEnglish->setEnabled(foreign);
    m_ui->employerEnglish->setEnabled(foreign);
}
