#include "TeltEntHonorDialog.h"

#include "ui_TeltEntHonorDialog.h"

#include "KEPRecords.h"
#include "KEPRowDialogs.h"

TeltEntHonorDialog::TeltEntHonorDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::TeltEntHonorDialog)
{
    m_ui->setupUi(this);
    KEPRowDialogSetup setup;
    // Plain, and as high as it opens: it can only grow wider.
    setup.whiteBackground = false;
    setup.size = KEPRowDialogSetup::SizeAfterShow::FixedHeight;
    KEPRowDialogs::setUpRowDialog<Declarer_TeltEntHonor>(this, m_ui->saveButton, setup);
}

TeltEntHonorDialog::~TeltEntHonorDialog() = default;
