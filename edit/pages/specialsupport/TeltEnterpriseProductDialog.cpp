/*
 * Sets up the form for one product row and leaves loading, checking and saving to the shared
 * row-dialog code with its default settings.
 */
#include "TeltEnterpriseProductDialog.h"

#include "ui_TeltEnterpriseProductDialog.h"

#include "KEPRecords.h"
#include "KEPRowDialogs.h"

TeltEnterpriseProductDialog::TeltEnterpriseProductDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::TeltEnterpriseProductDialogClass)
{
    m_ui->setupUi(this);
    KEPRowDialogs::setUpRowDialog<Declarer_TeltEnterpriseProduct>(this, m_ui->saveButton);
}

TeltEnterpriseProductDialog::~TeltEnterpriseProductDialog() = default;
