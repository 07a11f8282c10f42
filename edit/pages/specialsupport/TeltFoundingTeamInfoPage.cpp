/*
 * Binds the form and its save button to the Declarer_TeltEntInfo row and adds no rules of its own.
 */
#include "TeltFoundingTeamInfoPage.h"

#include "ui_TeltFoundingTeamInfoPage.h"

#include "KEPPageBinding.h"
#include "KEPRecords.h"

TeltFoundingTeamInfoPage::TeltFoundingTeamInfoPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TeltFoundingTeamInfoPageClass)
{
    m_ui->setupUi(this);
    bindSingleRecordPage<Declarer_TeltEntInfo>(this, m_ui->saveButton);
}

TeltFoundingTeamInfoPage::~TeltFoundingTeamInfoPage() = default;
