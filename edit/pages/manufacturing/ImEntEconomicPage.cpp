/*
 * Binds the enterprise's economic figures to a single Declarer_ImEntEconomic record and makes the
 * overseas staff fields follow the answer about overseas branches. One rule sets whether those
 * fields are enabled, the other empties them, and both ask the same test of the answer. The check
 * before saving covers the yearly money figures.
 */
#include "ImEntEconomicPage.h"

#include "ui_ImEntEconomicPage.h"

#include "ImDecimalCheck.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "KEPUserCommit.h"

ImEntEconomicPage::ImEntEconomicPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImEntEconomicPage)
{
    m_ui->setupUi(this);
    // Without overseas branches there are no staff abroad: the figures are
    // locked, and emptied when the user gives that answer; stored figures
    // stay as stored.
    bindKeyRules(
        m_ui->isOverseasBranch,
        [this](const QString &) { enableOverseasFields(!withoutOverseasBranches()); },
        [this](const QString &) {
            if (withoutOverseasBranches()) {
                m_ui->overseasNum->clear();
                m_ui->overseasDevNum->clear();
            }
        });
    bindSingleRecordPage<Declarer_ImEntEconomic>(this, m_ui->saveButton);
}

ImEntEconomicPage::~ImEntEconomicPage() = default;

bool ImEntEconomicPage::checkBeforeSave()
{
    // Four rows of three years give twelve names. Each must match both a widget's object name and
    // a key of the message table, since a name that misses either one raises no warning.
    return ImDecimalCheck::check(this,
                                 {QStringLiteral("totalAssest1"), QStringLiteral("totalAssest2"),
                                  QStringLiteral("totalAssest3"), QStringLiteral("mainIncome1"),
                                  QStringLiteral("mainIncome2"), QStringLiteral("mainIncome3"),
                                  QStringLiteral("netProfit1"), QStringLiteral("netProfit2"),
                                  QStringLiteral("netProfit3"), QStringLiteral("annualTax1"),
                                  QStringLiteral("annualTax2"), QStringLiteral("annualTax3")});
}

bool ImEntEconomicPage::withoutOverseasBranches() const
{
    // Only an answer containing "否" counts as having no branches, so an empty answer leaves the
    // overseas fields enabled.
    return m_ui->isOverseasBranch->currentText().contains(QStringLiteral("否"));
}

void ImEntEconomicPage::enableOverseasFields(bool enabled)
{
    // The labels are switched with their fields, so the whole row looks locked. The casts give the
    // braced list one element type, which the loop needs.
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->label_overseasNum),
                            static_cast<QWidget *>(m_ui->overseasNum),
                            static_cast<QWidget *>(m_ui->label_overseasDevNum),
                            static_cast<QWidget *>(m_ui->overseasDevNum)}) {
        widget->setEnabled(enabled);
    }
}
