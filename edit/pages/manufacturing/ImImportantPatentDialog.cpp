/*
 * Sets up the form of one patent row and holds back a save while its ranking is malformed. The
 * constructor registers the save button; checkBeforeSave then gives the verdict.
 */
#include "ImImportantPatentDialog.h"

#include "ui_ImImportantPatentDialog.h"

#include "ImListTexts.h"
#include "KEPRecords.h"
#include "KEPRowDialogs.h"

ImImportantPatentDialog::ImImportantPatentDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImImportantPatentDialog)
{
    m_ui->setupUi(this);
    KEPRowDialogSetup setup;
    setup.maxLengths = {{QStringLiteral("ranking"), 8}};
    // Names the field that checkBeforeSave tests itself, with a message of its own.
    setup.ownChecks = QStringList{QStringLiteral("ranking")};
    KEPRowDialogs::setUpRowDialog<Declarer_ImImportantPatent>(this, m_ui->saveButton, setup);
}

ImImportantPatentDialog::~ImImportantPatentDialog() = default;

bool ImImportantPatentDialog::checkBeforeSave()
{
    return KEPRowDialogs::checkRanking(this, m_ui->ranking,
                                       ImListTexts::participationRankingMessage());
}
