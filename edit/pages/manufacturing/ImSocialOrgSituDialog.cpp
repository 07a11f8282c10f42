/*
 * Edits one Declarer_ImSocialOrgSitu row. The start and end fields are bound as a pair, and their
 * texts go through checkPeriod() before the row may be saved.
 */
#include "ImSocialOrgSituDialog.h"

#include "ui_ImSocialOrgSituDialog.h"

#include "KEPRecords.h"
#include "KEPRowDialogs.h"
#include "KEPYearMonthDayBinder.h"

ImSocialOrgSituDialog::ImSocialOrgSituDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImSocialOrgSituDialog)
{
    m_ui->setupUi(this);
    KEPYearMonthDayBinder::bind(m_ui->fromTime, m_ui->toTime);
    KEPRowDialogs::setUpRowDialog<Declarer_ImSocialOrgSitu>(this, m_ui->saveButton);
}

ImSocialOrgSituDialog::~ImSocialOrgSituDialog() = default;

// A start in May 2020 with an end in March 2019 is reversed and returns false.
bool ImSocialOrgSituDialog::checkBeforeSave()
{
    // The field values: "至今", a valid month, or empty.
    return KEPRowDialogs::checkPeriod(this, m_ui->fromTime->getKEPText(),
                                      m_ui->toTime->getKEPText());
}
