#include "ImUndertakenProjectsDialog.h"

#include "ui_ImUndertakenProjectsDialog.h"

#include "KEPRecords.h"
#include "KEPRowDialogs.h"

ImUndertakenProjectsDialog::ImUndertakenProjectsDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImUndertakenProjectsDialog)
{
    m_ui->setupUi(this);
    KEPRowDialogs::setUpRowDialog<Declarer_ImUndertakenProjects>(this, m_ui->saveButton);
}

ImUndertakenProjectsDialog::~ImUndertakenProjectsDialog() = default;
