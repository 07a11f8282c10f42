/*
 * Ties the form to one Declarer_ImUndertakenEng row, pairs its start and end fields and fills the
 * role box.
 */
#include "ImUndertakenEngDialog.h"

#include "ui_ImUndertakenEngDialog.h"

#include "ImListTexts.h"
#include "KEPRecords.h"
#include "KEPRowDialogs.h"
#include "KEPYearMonthDayBinder.h"

ImUndertakenEngDialog::ImUndertakenEngDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImUndertakenEngDialog)
{
    m_ui->setupUi(this);
    KEPYearMonthDayBinder::bind(m_ui->startTime, m_ui->endTime);
    KEPRowDialogSetup setup;
    // The roles are shared with ImUndertakenBasicTechDialog, so a change to projectRoles() reaches
    // both dialogs.
    setup.options = {{QStringLiteral("role"), ImListTexts::projectRoles()}};
    KEPRowDialogs::setUpRowDialog<Declarer_ImUndertakenEng>(this, m_ui->saveButton, setup);
}

ImUndertakenEngDialog::~ImUndertakenEngDialog() = default;
