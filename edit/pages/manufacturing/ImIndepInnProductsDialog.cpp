/*
 * Builds the product form, then hands it to the shared row-dialog set-up; no check of its own is
 * added.
 */
#include "ImIndepInnProductsDialog.h"

#include "ui_ImIndepInnProductsDialog.h"

#include "KEPRecords.h"
#include "KEPRowDialogs.h"

ImIndepInnProductsDialog::ImIndepInnProductsDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImIndepInnProductsDialog)
{
    m_ui->setupUi(this);
    KEPRowDialogs::setUpRowDialog<Declarer_ImIndepInnProducts>(this, m_ui->saveButton);
}

ImIndepInnProductsDialog::~ImIndepInnProductsDialog() = default;
