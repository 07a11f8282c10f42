/*
 * Prepares the form for one Declarer_ImPatentSoftwareCopr row, offering the kinds of right and
 * limiting the ranking's length. The format of the ranking is judged later, in checkBeforeSave(),
 * whose answer decides whether the save goes ahead.
 */
#include "ImPatentSoftwareCoprDialog.h"

#include "ui_ImPatentSoftwareCoprDialog.h"

#include "ImListTexts.h"
#include "KEPRecords.h"
#include "KEPRowDialogs.h"

ImPatentSoftwareCoprDialog::ImPatentSoftwareCoprDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImPatentSoftwareCoprDialog)
{
    m_ui->setupUi(this);
    KEPRowDialogSetup setup;
    // The empty first entry stands for a kind not chosen yet.
    setup.options = {{QStringLiteral("type"),
                      {QString(), QStringLiteral("专利"), QStringLiteral("著作权"),
                       QStringLiteral("动植物新品种"), QStringLiteral("其他")}}};
    setup.maxLengths = {{QStringLiteral("ranking"), 8}};
    // The ranking is named here because checkBeforeSave() judges it with a message of its own.
    setup.ownChecks = QStringList{QStringLiteral("ranking")};
    KEPRowDialogs::setUpRowDialog<Declarer_ImPatentSoftwareCopr>(this, m_ui->saveButton, setup);
}

ImPatentSoftwareCoprDialog::~ImPatentSoftwareCoprDialog() = default;

bool ImPatentSoftwareCoprDialog::checkBeforeSave()
{
    return KEPRowDialogs::checkRanking(this, m_ui->ranking,
                                       ImListTexts::participationRankingMessage());
}
