/*
 * Holds the part of the list binding that needs no record type: which extra columns a row must
 * fill, the dialog and message helpers, and the flag for a failed reload. In check mode addRow
 * joins the extra columns to the record's own due fields and marks the empty ones.
 */
#include "KEPTableBinding.h"

#include "KEPBaseData.h"
#include "KEPRecords.h"
#include "KEPResource.h"

namespace {

// Columns a table demands of a row beyond its own due fields, by what the
// row holds in another column (Always: whatever it holds), for every item
// or for one.
struct DueRule
{
    QString tableName;
    QString column;
    // LacksText is a plain substring test, so an empty column lacks the text too and the rule
    // applies.
    enum Test { Equals, LacksText, Always } test;
    QString text;
    QStringList due;
    qint64 item = ProjectItemNone;
};

const QVector<DueRule> &dueRules()
{
    // Built once, at the first call. A rule that names no item keeps the default and holds for
    // every item.
    static const QVector<DueRule> rules = {
        {QStringLiteral("Declarer_EducationBackground"),
         QStringLiteral("fullTime"),
         DueRule::Equals,
         QStringLiteral("是"),
         {QStringLiteral("practiceSituations")}},
        {QStringLiteral("Declarer_EducationBackground"),
         QStringLiteral("country"),
         DueRule::LacksText,
         QStringLiteral("中国"),
         {QStringLiteral("nameOfCollegeInEnglish")}},
        {QStringLiteral("Declarer_WorkExperience"),
         QStringLiteral("country"),
         DueRule::LacksText,
         QStringLiteral("中国"),
         {QStringLiteral("employerEnglish"), QStringLiteral("positionEnglish")}},
        // Item 64's check requires every post's skill level, which the row
        // itself never counts among its due fields.
        {QStringLiteral("Declarer_ImWorkExperience"),
         QStringLiteral("vocSkillLevel"),
         DueRule::Always,
         QString(),
         {QStringLiteral("vocSkillLevel")},
         ProjectItemXianJinJiChuGongYi},
    };
    return rules;
}

} // namespace

namespace KEPTableBindingDetail {

// A Declarer_WorkExperience row with country "美国" gets employerEnglish and positionEnglish; with
// "中国" it gets neither.
QStringList extraDueColumns(const QString &tableName,
                            const std::function<QString(const QString &)> &text)
{
    QStringList due;
    const qint64 item = KEPMainModel::getModel()->getRegistration().ShenBaoLeiXingBianMa;
    for (const DueRule &rule : dueRules()) {
        if (rule.tableName != tableName || (rule.item != ProjectItemNone && rule.item != item)) {
            continue;
        }
        const QString value = text(rule.column);
        const bool applies =
            rule.test == DueRule::Always ||
            (rule.test == DueRule::Equals ? value == rule.text : !value.contains(rule.text));
        if (applies) {
            due.append(rule.due);
        }
    }
    return due;
}

void prepareRowDialog(QDialog *dialog, const QString &title)
{
    // Replaces all window flags, which would hide a dialog already showing, so the handlers call
    // this before they run it.
    dialog->setWindowFlags(Qt::WindowCloseButtonHint);
    dialog->setWindowIcon(KEPResource::getResource()->getApplicationIcon());
    dialog->setWindowTitle(title);
}

void showMessage(QWidget *parent, const QString &text)
{
    KEPMessageBox::information(parent, QStringLiteral("提示"), text);
}

bool confirmDelete(QWidget *parent)
{
    return KEPMessageBox::question(parent, QStringLiteral("提示"),
                                   QStringLiteral("确定删除所选记录吗？"));
}

void clearInvalidMarks()
{
    KEPEditContext::clearCheckMarks();
}

void setUnread(QWidget *table, bool unread)
{
    // An invalid QVariant removes the property, which isUnread then reads as false. The handlers
    // hold separate copies of State, so the flag sits on the table they share.
    table->setProperty("KEPUnreadList", unread ? QVariant(true) : QVariant());
}

bool isUnread(const QWidget *table)
{
    return table->property("KEPUnreadList").toBool();
}

} // namespace KEPTableBindingDetail

// Changes the record in place; onEditClicked passes a copy and keeps the row's own record.
void KEPEducationOtherSwapTraits::toDialog(Declarer_EducationBackground &record)
{
    educationToDialogForm(&record);
}

bool KEPEducationOtherSwapTraits::fromDialog(Declarer_EducationBackground *record, QObject *dialog)
{
    // The record is filled before the dialog is asked whether it handed one back, so its contents
    // count only when this returns true.
    DialogToEducationEntity(record, dialog);
    return holdsDialogEntity<Declarer_EducationBackground>(dialog);
}
