/*
 * Puts the level options in their box, binds the form to its single stored row, and lets a save go
 * ahead only if the decimal check accepts both rdFeeRatio and rdFee.
 */
#include "ImEntRdIprPage.h"

#include "ui_ImEntRdIprPage.h"

#include "ImDecimalCheck.h"
#include "KEPBaseData.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

ImEntRdIprPage::ImEntRdIprPage(QWidget *parent) : QWidget(parent), m_ui(new Ui::ImEntRdIprPage)
{
    m_ui->setupUi(this);
    // The levels are in place before the stored one is shown.
    m_ui->rdLevel->addItems(KEPBaseData::getData()->getOptions(OptionRdOrgLevel));
    bindSingleRecordPage<Declarer_ImEntRdIpr>(this, m_ui->saveButton);
}

ImEntRdIprPage::~ImEntRdIprPage() = default;

bool ImEntRdIprPage::checkBeforeSave()
{
    return ImDecimalCheck::check(this, {QStringLiteral("rdFeeRatio"), QStringLiteral("rdFee")});
}
