/*
 * Runs the honour dialog on one signal. setupUi connects the type box to the slot by name, so when
 * setUpRowDialog then fills in the options, the first entry already sets which rows show.
 */
#include "ImEntHonorDialog.h"

#include "ui_ImEntHonorDialog.h"

#include "KEPRecords.h"
#include "KEPRowDialogs.h"

ImEntHonorDialog::ImEntHonorDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImEntHonorDialog)
{
    m_ui->setupUi(this);
    // Adding "荣誉" makes it current and runs the type handler.
    KEPRowDialogSetup setup;
    setup.options = {
        {QStringLiteral("honorType"), {QStringLiteral("荣誉"), QStringLiteral("奖项")}},
        {QStringLiteral("grade"),
         {QString(), QStringLiteral("世界级"), QStringLiteral("国家级"), QStringLiteral("省部级"),
          QStringLiteral("其他")}}};
    setup.maxLengths = {{QStringLiteral("ranking"), 8}};
    KEPRowDialogs::setUpRowDialog<Declarer_ImEntHonor>(this, m_ui->saveButton, setup);
    KEPRowDialogs::setFieldRowVisible(m_ui->ranking, false);
}

ImEntHonorDialog::~ImEntHonorDialog() = default;

void ImEntHonorDialog::on_honorType_currentTextChanged(const QString &text)
{
    if (text.contains(QStringLiteral("荣誉"))) {
        KEPRowDialogs::setFieldRowVisible(m_ui->grade, true);
        KEPRowDialogs::setFieldRowVisible(m_ui->ranking, false);
        m_ui->ranking->clear();
    } else {
        // Nothing here shows the ranking again, so an award shows neither row, because the
        // constructor hid the ranking for good.
        KEPRowDialogs::setFieldRowVisible(m_ui->grade, false);
    }
}
