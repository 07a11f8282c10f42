#include "KEPDateColumns.h"

#include "KEPDateComboBoxes.h"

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
    case KEPDateKind::None:
        rule.kind = KEPDateRule::Kind::Day;
        break;
    }
    rule.acceptsNow = date.acceptsNow;
    rule.untilToday = date.bound == KEPDateBound::Past;
    return rule;
}

KEPDateRules columnDateRules(const KEPTableDef &table)
{
    KEPDateRules rules;
    for (const KEPColumnDef &column : table.columns) {
        if (column.date.kind != KEPDateKind::None)
            rules.insert(column.name, columnDateRule(column.date));
    }
    return rules;
}

void applyColumnDateRules(QWidget *form, const KEPDateRules &rules)
{
    for (auto rule = rules.cbegin(); rule != rules.cend(); ++rule) {
        if (QWidget *field = form->findChild<QWidget *>(rule.key()))
            setColumnRuleOf(field, rule.value());
    }
}

bool refusesDate(const KEPDateRules &rules, const QString &column, const QString &text)
{
    const auto rule = rules.constFind(column);
    return rule != rules.cend() && !isDateValue(rule->judge(text));
}
