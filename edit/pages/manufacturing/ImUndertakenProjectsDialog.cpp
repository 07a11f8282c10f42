/*
 * Ties the form to one Declarer_ImUndertakenProjects row and pairs its start and end fields; it
 * sets no options or checks of its own.
 */
#include "ImUndertakenProjectsDialog.h"

#include "ui_ImUndertakenProjectsDialog.h"

#include "KEPRecords.h"
#include "KEPRowDialogs.h"
#include "KEPYearMonthDayBinder.h"

ImUndertakenProjectsDialog::ImUndertakenProjectsDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImUndertakenProjectsDialog)
{
    m_ui->setupUi(this);
    KEPYearMonthDayBinder::bind(m_ui->startTime, m_ui->endTime);
    KEPRowDialogs::setUpRowDialog<Declarer_ImUndertakenProjects>(this, m_ui->saveButton);
}

ImUndertakenProjectsDialog::~ImUndertakenProjectsDialog() = default;
