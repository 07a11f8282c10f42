#include "KEPListRowJudge.h"

#include "KEPBaseData.h"
#include "KEPDateColumns.h"
#include "KEPPercentColumns.h"

#include <QDebug>

#include <algorithm>

namespace {

// The position of the definition's text column of that name, else -1: a
// rule that needs a column the table lacks has no effect.
int listRowTextColumn(const KEPTableDef &def, const QString &name)
{
    for (int column = 0; column < def.columns.size(); ++column) {
        const KEPColumnDef &c = def.columns.at(column);
        if (c.name == name) {
            return c.kind == KEPColumnKind::Text ? column : -1;
        }
    }
    return -1;
}

} // namespace

KEPListRowJudge::KEPListRowJudge(const KEPTableDef &def, qint64 itemCode, const QStringList &exempt,
                                 const KEPDateRules &dateRules, const QSet<QString> &percentNames)
    : m_def(def), m_percentNames(percentNames)
{
    m_fullTime = listRowTextColumn(def, QStringLiteral("fullTime"));
    m_practiceSituations = listRowTextColumn(def, QStringLiteral("practiceSituations"));
    m_vocSkillLevel = listRowTextColumn(def, QStringLiteral("vocSkillLevel"));
    // Full-time study asks for the practice situation in the special-support
    // plan and without a registration; the skill level is asked of the
    // working posts of the advanced basic crafts item.
    m_fullTimeRuleApplies = m_fullTime >= 0 && m_practiceSituations >= 0 &&
                            (itemCode == ProjectItemTelt || itemCode == ProjectItemNone);
    m_skillRuleApplies = listRowTextColumn(def, QStringLiteral("employerChinese")) >= 0 &&
                         m_vocSkillLevel >= 0 && itemCode == ProjectItemXianJinJiChuGongYi;
    m_checkSet = def.columns.size() - 1;

    QSet<int> read{m_checkSet};
    if (m_fullTimeRuleApplies) {
        read << m_fullTime << m_practiceSituations;
    }
    if (m_skillRuleApplies) {
        read << m_vocSkillLevel;
    }
    for (int column = 0; column < def.columns.size(); ++column) {
        const KEPColumnDef &c = def.columns.at(column);
        if (exempt.contains(c.name)) {
            m_exempt.append(column);
        } else if (c.check != KEPCheckClass::Never) {
            read << column;
        }
    }
    for (auto rule = dateRules.cbegin(); rule != dateRules.cend(); ++rule) {
        const int column = listRowTextColumn(def, rule.key());
        if (column >= 0) {
            m_dates.emplace_back(column, *rule);
            read << column;
        }
    }
    for (const QString &name : percentNames) {
        const int column = listRowTextColumn(def, name);
        m_percents.append({name, column});
        if (column >= 0) {
            read << column;
        }
    }
    m_read = QVector<int>(read.cbegin(), read.cend());
    std::sort(m_read.begin(), m_read.end());
}

const QVector<int> &KEPListRowJudge::dueColumns(const QString &checkSet)
{
    if (m_hasDue && checkSet == m_lastCheckSet) {
        return m_lastDue;
    }
    const QSet<QString> named = KEPRecordDetail::checkSetNames(checkSet);
    m_lastDue.clear();
    for (int column = 0; column < m_def.columns.size(); ++column) {
        const KEPColumnDef &c = m_def.columns.at(column);
        const bool due = c.check == KEPCheckClass::Required ||
                         (c.check == KEPCheckClass::Optional && named.contains(c.name));
        if (due && !m_exempt.contains(column)) {
            m_lastDue.append(column);
        }
    }
    m_lastCheckSet = checkSet;
    m_hasDue = true;
    return m_lastDue;
}

bool KEPListRowJudge::passes(const Row &row)
{
    if (m_fullTimeRuleApplies && row.text(m_fullTime) == QStringLiteral("是") &&
        row.isEmpty(m_practiceSituations)) {
        qDebug() << "KEPFieldCheckService::isEntitiesValid practiceSituations is null";
        return false;
    }
    if (m_skillRuleApplies && row.isEmpty(m_vocSkillLevel)) {
        qDebug() << "KEPFieldCheckService::isEntitiesValid: titles or vocSkillLevel is null";
        return false;
    }
    const QVector<int> &due = dueColumns(row.text(m_checkSet));
    if (std::any_of(due.cbegin(), due.cend(), [&row](int column) { return row.isEmpty(column); })) {
        return false;
    }
    for (const auto &date : m_dates) {
        if (!isDateValue(date.second.judge(row.text(date.first)))) {
            qDebug() << "KEPFieldCheckService::isEntitiesValid: a date is not complete";
            return false;
        }
    }
    for (const auto &percent : qAsConst(m_percents)) {
        const QString text = percent.second >= 0 ? row.text(percent.second) : QString();
        if (refusesPercent(m_percentNames, percent.first, text)) {
            qDebug() << "KEPFieldCheckService::isEntitiesValid: a percentage is out of its range";
            return false;
        }
    }
    return true;
}
