/*
 * Ties the form to one Declarer_ImTalentCulti row through the shared row dialog setup, adding no
 * options or checks of its own.
 */
#include "ImTalentCultiDialog.h"

#include "ui_ImTalentCultiDialog.h"

#include "KEPRecords.h"
#include "KEPRowDialogs.h"

ImTalentCultiDialog::ImTalentCultiDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImTalentCultiDialog)
{
    m_ui->setupUi(this);
    KEPRowDialogs::setUpRowDialog<Declarer_ImTalentCulti>(this, m_ui->saveButton);
}

ImTalentCultiDialog::~ImTalentCultiDialog() = default;
