#pragma once

#include "KEPDateRule.h"
#include "KEPRecordDefinition.h"

class QWidget;

// The date rules of the table definitions. A column's kind, its "至今" and
// its bound are stated once, in its table's definition: the fields of the
// forms that edit the column take them from here, and the check judges the
// stored rows by them, so that neither needs the other.

// The rule of a date column.
KEPDateRule columnDateRule(const KEPDateColumnDef &date);
// The rules of the table's date columns, by column name.
KEPDateRules columnDateRules(const KEPTableDef &table);
// The rules of T's date columns, built once per process.
template <typename T> const KEPDateRules &tableDateRules()
{
    static const KEPDateRules rules = columnDateRules(T::tableDef());
    return rules;
}

// Gives each date field of the form that edits a date column of the table
// (by its object name) the column's rule.
void applyColumnDateRules(QWidget *form, const KEPDateRules &rules);
// Whether a column's rule refuses the text; a column without one takes any.
bool refusesDate(const KEPDateRules &rules, const QString &column, const QString &text);
