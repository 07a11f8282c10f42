/*
 * Sets up the dialog for one Declarer_TeltCoreTech row, supplying the choices for two of its
 * inputs.
 */
#include "TeltCoreTechDialog.h"

#include "ui_TeltCoreTechDialog.h"

#include "KEPRecords.h"
#include "KEPRowDialogs.h"

TeltCoreTechDialog::TeltCoreTechDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::TeltCoreTechDialog)
{
    m_ui->setupUi(this);
    KEPRowDialogSetup setup;
    // Each key names an input and brings its choices. The empty first entry lets a new row start
    // without a choice.
    setup.options = {
        {QStringLiteral("type"),
         {QString(), QStringLiteral("专利"), QStringLiteral("著作权"),
          QStringLiteral("动植物新品种"), QStringLiteral("其他")}},
        {QStringLiteral("source"),
         {QString(), QStringLiteral("自有"), QStringLiteral("购买"), QStringLiteral("合作")}}};
    KEPRowDialogs::setUpRowDialog<Declarer_TeltCoreTech>(this, m_ui->saveButton, setup);
}

TeltCoreTechDialog::~TeltCoreTechDialog() = default;
