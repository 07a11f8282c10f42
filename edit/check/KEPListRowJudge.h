#pragma once

#include "KEPDateRule.h"
#include "KEPRecordDefinition.h"
#include "KEPRecordSupport.h"

#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <utility>
#include <vector>

// Judges the rows of one list table as the whole-declaration check does:
// every text within its column's bound, the two row rules of the registered item, completeness
// besides the columns the item does not ask, the date rules, the percentage columns, the decimal
// columns and the ranking columns the row asks for, in that order. It looks at a row only through a
// column's emptiness and a text column's text, so stored rows are judged straight from the file,
// without building a record for each.
class KEPListRowJudge
{
public:
    // One row, by position in the table definition's columns.
    class Row
    {
    public:
        virtual ~Row() = default;
        virtual bool isEmpty(int column) const = 0;
        // Asked of text columns only.
        virtual QString text(int column) const = 0;
    };

    // A record of the table's type.
    template <class T> class RecordRow;

    // `exempt` names the due columns the item does not ask of the rows.
    KEPListRowJudge(const KEPRecordDetail::TableMeta &meta, qint64 itemCode,
                    const QStringList &exempt, const KEPDateRules &dateRules,
                    const QSet<QString> &percentNames);

    // The columns passes() may look at, in column order.
    const QVector<int> &columnsRead() const { return m_read; }
    bool passes(const Row &row);
    // The text column whose stored text made the last row fail, beyond the
    // column's bound; empty when none did.
    const QString &beyondBoundColumn() const { return m_beyondBound; }

private:
    // The due columns of a required-field set, besides the exempt ones.
    const QVector<int> &dueColumns(const QString &checkSet);
    // The position of the table's text column of that name, else -1: a rule
    // that needs a column the table lacks has no effect.
    int textColumn(const QString &name) const;

    const KEPRecordDetail::TableMeta &m_meta;
    QVector<int> m_exempt;
    // Text columns of the row rules, -1 where the table has none.
    int m_fullTime = -1;
    int m_practiceSituations = -1;
    int m_vocSkillLevel = -1;
    bool m_fullTimeRuleApplies = false;
    bool m_skillRuleApplies = false;
    int m_checkSet = -1;
    std::vector<std::pair<int, KEPDateRule>> m_dates;
    QSet<QString> m_percentNames;
    // A percentage column by name and position (-1: no text column).
    QVector<QPair<QString, int>> m_percents;
    // The table's decimal columns.
    QVector<int> m_decimals;
    // The table's ranking columns.
    QVector<int> m_rankings;
    QVector<int> m_read;
    // Every text column, judged by its bound first.
    QVector<int> m_texts;
    QString m_beyondBound;
    // Rows mostly share their required-field set: the last one's due
    // columns are kept.
    QString m_lastCheckSet;
    QVector<int> m_lastDue;
    bool m_hasDue = false;
};

template <class T> class KEPListRowJudge::RecordRow : public KEPListRowJudge::Row
{
public:
    explicit RecordRow(const T &record) : m_record(record) {}
    bool isEmpty(int column) const override { return KEPRecordDetail::isEmptyAt(m_record, column); }
    QString text(int column) const override
    {
        return m_record.*T::kepMeta().fields.at(column).text;
    }

private:
    const T &m_record;
};
