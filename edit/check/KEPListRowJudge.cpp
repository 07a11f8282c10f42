/*
 * Turns a table's definition and an item's rules into lists of column positions once, then runs
 * stored rows through those lists. The constructor resolves every name to a position and, as it
 * fills each list, notes the column in the set that becomes columnsRead(), so a caller can fetch
 * just those columns. passes() then works by position alone and stops at the first rule a row
 * breaks. A new rule therefore needs both halves: its column noted in the constructor and its test
 * in passes().
 */
#include "KEPListRowJudge.h"

#include "KEPBaseData.h"
#include "KEPDateColumns.h"
#include "KEPDecimalColumns.h"
#include "KEPEditLogging.h"
#include "KEPPageBinding.h"
#include "KEPPercentColumns.h"
#include "KEPRankingColumns.h"

#include <algorithm>

// Keeps a reference to `meta`, not a copy, so the table's meta must outlive the judge.
KEPListRowJudge::KEPListRowJudge(const KEPRecordDetail::TableMeta &meta, qint64 itemCode,
                                 const QStringList &exempt, const KEPDateRules &dateRules,
                                 const QSet<QString> &percentNames)
    : m_meta(meta), m_percentNames(percentNames)
{
    const KEPTableDef &def = meta.def;
    m_fullTime = textColumn(QStringLiteral("fullTime"));
    m_practiceSituations = textColumn(QStringLiteral("practiceSituations"));
    m_vocSkillLevel = textColumn(QStringLiteral("vocSkillLevel"));
    // Full-time study asks for the practice situation in the special-support
    // plan and without a registration; the skill level is asked of the
    // working posts of the advanced basic crafts item.
    m_fullTimeRuleApplies = m_fullTime >= 0 && m_practiceSituations >= 0 &&
                            (itemCode == ProjectItemTelt || itemCode == ProjectItemNone);
    // employerChinese only marks the table here: its position is not kept, and the rule does not
    // depend on what it holds.
    m_skillRuleApplies = textColumn(QStringLiteral("employerChinese")) >= 0 &&
                         m_vocSkillLevel >= 0 && itemCode == ProjectItemXianJinJiChuGongYi;
    // The last column holds the name of the row's required-field set. passes() reads it as text,
    // so a table judged here must end with a text column.
    m_checkSet = def.columns.size() - 1;

    // A set, since one column can fall under several rules, say as a text, a decimal and a due
    // column, yet should be listed once.
    QSet<int> read{m_checkSet};
    if (m_fullTimeRuleApplies) {
        read << m_fullTime << m_practiceSituations;
    }
    if (m_skillRuleApplies) {
        read << m_vocSkillLevel;
    }
    for (int column = 0; column < def.columns.size(); ++column) {
        const KEPColumnDef &c = def.columns.at(column);
        if (c.kind == KEPColumnKind::Text) {
            m_texts.append(column);
            read << column;
        }
        // An exempt column is dropped from the due ones, so its emptiness is not asked. If it is a
        // text column, its bound and its other rules still apply.
        if (exempt.contains(c.name)) {
            m_exempt.append(column);
        } else if (c.check != KEPCheckClass::Never) {
            read << column;
        }
        if (c.decimal && c.kind == KEPColumnKind::Text) {
            m_decimals.append(column);
            read << column;
        }
        if (c.ranking != KEPRankingKind::None && c.kind == KEPColumnKind::Text) {
            m_rankings.append(column);
            read << column;
        }
    }
    for (auto rule = dateRules.cbegin(); rule != dateRules.cend(); ++rule) {
        const int column = textColumn(rule.key());
        if (column >= 0) {
            m_dates.emplace_back(column, *rule);
            read << column;
        }
    }
    // Unlike a date rule, a percentage name without a text column is kept, at position -1, and
    // passes() judges it with an empty text.
    for (const QString &name : percentNames) {
        const int column = textColumn(name);
        m_percents.append({name, column});
        if (column >= 0) {
            read << column;
        }
    }
    // QSet iterates in no fixed order, so the sort is what gives the column order that
    // columnsRead() promises.
    m_read = QVector<int>(read.cbegin(), read.cend());
    std::sort(m_read.begin(), m_read.end());
}

// A column of another kind gives -1 just as a missing one does, because the positions found here
// are handed to Row::text().
int KEPListRowJudge::textColumn(const QString &name) const
{
    const int column = m_meta.indexOf(name);
    return column >= 0 && m_meta.kindAt(column) == KEPColumnKind::Text ? column : -1;
}

// The returned reference is to m_lastDue and holds good until a call with another set refills it.
// For rows with the sets A, A, B the columns are worked out twice, not three times.
const QVector<int> &KEPListRowJudge::dueColumns(const QString &checkSet)
{
    // m_hasDue is needed for the first row: its set may be empty and would then equal the still
    // empty m_lastCheckSet, giving an unfilled list.
    if (m_hasDue && checkSet == m_lastCheckSet) {
        return m_lastDue;
    }
    m_lastDue = m_meta.checkedColumns(checkSet);
    m_lastDue.erase(std::remove_if(m_lastDue.begin(), m_lastDue.end(),
                                   [this](int column) { return m_exempt.contains(column); }),
                    m_lastDue.end());
    m_lastCheckSet = checkSet;
    m_hasDue = true;
    return m_lastDue;
}

bool KEPListRowJudge::passes(const Row &row)
{
    for (const int column : qAsConst(m_texts)) {
        const QString &name = m_meta.def.columns.at(column).name;
        if (KEPPageBindingDetail::isBeyondColumnBound(name, row.text(column))) {
            qCDebug(kepCheck) << "KEPFieldCheckService::isEntitiesValid: a text is beyond the "
                                 "bound of"
                              << name;
            m_beyondBound = name;
            return false;
        }
    }
    // Only the exact text "是" asks for the practice situation; with any other value, or none, an
    // empty practiceSituations gets past this rule.
    if (m_fullTimeRuleApplies && row.text(m_fullTime) == QStringLiteral("是") &&
        row.isEmpty(m_practiceSituations)) {
        qCDebug(kepCheck) << "KEPFieldCheckService::isEntitiesValid practiceSituations is null";
        return false;
    }
    if (m_skillRuleApplies && row.isEmpty(m_vocSkillLevel)) {
        qCDebug(kepCheck)
            << "KEPFieldCheckService::isEntitiesValid: titles or vocSkillLevel is null";
        return false;
    }
    // Kept by reference down to the ranking test, so nothing in between may call dueColumns()
    // again.
    const QVector<int> &due = dueColumns(row.text(m_checkSet));
    if (std::any_of(due.cbegin(), due.cend(), [&row](int column) { return row.isEmpty(column); })) {
        return false;
    }
    // Dates, percentages and decimals are judged whether or not the row's set asks for them; only
    // rankings depend on `due`.
    for (const auto &date : m_dates) {
        if (!isDateValue(date.second.judge(row.text(date.first)))) {
            qCDebug(kepCheck) << "KEPFieldCheckService::isEntitiesValid: a date is not complete";
            return false;
        }
    }
    for (const auto &percent : qAsConst(m_percents)) {
        const QString text = percent.second >= 0 ? row.text(percent.second) : QString();
        if (refusesPercent(m_percentNames, percent.first, text)) {
            qCDebug(kepCheck)
                << "KEPFieldCheckService::isEntitiesValid: a percentage is out of its range";
            return false;
        }
    }
    for (const int column : qAsConst(m_decimals)) {
        if (refusesDecimal(m_meta.def.columns.at(column), row.text(column))) {
            qCDebug(kepCheck)
                << "KEPFieldCheckService::isEntitiesValid: a decimal is no number a field reads";
            return false;
        }
    }
    for (const int column : qAsConst(m_rankings)) {
        // A due column that is empty has already failed the row above, so a ranking that gets here
        // is filled in. One that is not due, or is exempt, may hold anything within its bound.
        if (due.contains(column) &&
            refusesRanking(m_meta.def.columns.at(column), row.text(column))) {
            qCDebug(kepCheck)
                << "KEPFieldCheckService::isEntitiesValid: a ranking is not of its form";
            return false;
        }
    }
    return true;
}
