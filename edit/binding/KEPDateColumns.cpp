/*
 * Turns the date columns of a table definition into rules keyed by column name, then uses that map
 * in two ways. applyColumnDateRules hands each rule to the form field of the same name, and
 * refusesDate judges a text without needing a form.
 */
#include "KEPDateColumns.h"

#include "KEPDateComboBoxes.h"

#include <QDebug>
#include <QWidget>

KEPDateRule columnDateRule(const KEPDateColumnDef &date)
{
    KEPDateRule rule;
    switch (date.kind) {
    case KEPDateKind::Year:
        rule.kind = KEPDateRule::Kind::Year;
        break;
    case KEPDateKind::Month:
        rule.kind = KEPDateRule::Kind::Month;
        break;
    case KEPDateKind::Day:
    // columnDateRules filters None out beforehand, so only a direct caller can reach this case.
    case KEPDateKind::None:
        rule.kind = KEPDateRule::Kind::Day;
        break;
    }
    rule.acceptsNow = date.acceptsNow;
    // Only the Past bound limits the date to today; any other bound leaves the flag false.
    rule.untilToday = date.bound == KEPDateBound::Past;
    return rule;
}

KEPDateRules columnDateRules(const KEPTableDef &table)
{
    KEPDateRules rules;
    for (const KEPColumnDef &column : table.columns) {
        // A column left out here has no map entry, which refusesDate takes as "accepts any text".
        if (column.date.kind != KEPDateKind::None)
            rules.insert(column.name, columnDateRule(column.date));
    }
    return rules;
}

namespace {

const char *dateKindName(KEPDateRule::Kind kind)
{
    switch (kind) {
    case KEPDateRule::Kind::Year:
        return "year";
    case KEPDateRule::Kind::Month:
        return "year and month";
    case KEPDateRule::Kind::Day:
        break;
    }
    return "full date";
}

} // namespace

void applyColumnDateRules(QWidget *form, const KEPDateRules &rules)
{
    for (auto rule = rules.cbegin(); rule != rules.cend(); ++rule) {
        QWidget *field = form->findChild<QWidget *>(rule.key());
        KEPDateRule own;
        // A column without a field on this form, or whose field has no date rule, is skipped
        // silently.
        if (!field || !dateRuleOf(field, &own))
            continue;
        // The field would go on taking its own kind of date, without the
        // column's "至今" and bound: the form and the table disagree.
        if (own.kind != rule->kind) {
            qWarning("date field %s of %s takes a %s, its column a %s", qPrintable(rule.key()),
                     form->metaObject()->className(), dateKindName(own.kind),
                     dateKindName(rule->kind));
            continue;
        }
        setColumnRuleOf(field, rule.value());
    }
}

bool refusesDate(const KEPDateRules &rules, const QString &column, const QString &text)
{
    const auto rule = rules.constFind(column);
    return rule != rules.cend() && !isDateValue(rule->judge(text));
}
