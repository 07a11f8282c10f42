/*
 * Ties the form to one Declarer_ImUndertakenBasicTech row and fills its role box.
 */
#include "ImUndertakenBasicTechDialog.h"

#include "ui_ImUndertakenBasicTechDialog.h"

#include "ImListTexts.h"
#include "KEPRecords.h"
#include "KEPRowDialogs.h"

ImUndertakenBasicTechDialog::ImUndertakenBasicTechDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImUndertakenBasicTechDialog)
{
    m_ui->setupUi(this);
    KEPRowDialogSetup setup;
    // The key is the name of the role field; the choices come from the list that
    // ImUndertakenEngDialog uses too.
    setup.options = {{QStringLiteral("role"), ImListTexts::projectRoles()}};
    KEPRowDialogs::setUpRowDialog<Declarer_ImUndertakenBasicTech>(this, m_ui->saveButton, setup);
}

ImUndertakenBasicTechDialog::~ImUndertakenBasicTechDialog() = default;
