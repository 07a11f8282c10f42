/*
 * Edits one honour row through the shared row-dialog setup, adding a length limit and a format
 * check for the ranking.
 */
#include "TeltPersonHonorDialog.h"

#include "ui_TeltPersonHonorDialog.h"

#include "KEPEditLogging.h"
#include "KEPRecords.h"
#include "KEPRowDialogs.h"

TeltPersonHonorDialog::TeltPersonHonorDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::TeltPersonHonorDialog)
{
    m_ui->setupUi(this);
    KEPRowDialogSetup setup;
    // Eight characters hold a rank and a total such as "123/4567".
    setup.maxLengths = {{QStringLiteral("ranking"), 8}};
    // Names ranking as a field this dialog judges itself, in checkBeforeSave.
    setup.ownChecks = QStringList{QStringLiteral("ranking")};
    KEPRowDialogs::setUpRowDialog<Declarer_TeltPersonHonor>(this, m_ui->saveButton, setup);
}

TeltPersonHonorDialog::~TeltPersonHonorDialog() = default;

bool TeltPersonHonorDialog::checkBeforeSave()
{
    qCDebug(kepPages) << "TeltPersonHonorDialog::on_saveButton_clicked()";
    return KEPRowDialogs::checkRanking(this, m_ui->ranking,
                                       QStringLiteral("排名（个人排序/总人数） 不符合格式"));
}
