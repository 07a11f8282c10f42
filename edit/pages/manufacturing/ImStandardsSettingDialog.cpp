/*
 * Prepares the form for one Declarer_ImStandardsSetting row and limits the ranking's length.
 * Whether the ranking is well formed is decided only on saving, in checkBeforeSave().
 */
#include "ImStandardsSettingDialog.h"

#include "ui_ImStandardsSettingDialog.h"

#include "ImListTexts.h"
#include "KEPRecords.h"
#include "KEPRowDialogs.h"

ImStandardsSettingDialog::ImStandardsSettingDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImStandardsSettingDialog)
{
    m_ui->setupUi(this);
    KEPRowDialogSetup setup;
    setup.whiteBackground = false;
    setup.maxLengths = {{QStringLiteral("ranking"), 8}};
    // Keep this name in step with checkBeforeSave(), which gives the ranking its own check and
    // message.
    setup.ownChecks = QStringList{QStringLiteral("ranking")};
    KEPRowDialogs::setUpRowDialog<Declarer_ImStandardsSetting>(this, m_ui->saveButton, setup);
}

ImStandardsSettingDialog::~ImStandardsSettingDialog() = default;

bool ImStandardsSettingDialog::checkBeforeSave()
{
    return KEPRowDialogs::checkRanking(this, m_ui->ranking,
                                       ImListTexts::participationRankingMessage());
}
