#pragma once

#include "KEPPageTestSupport.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

// The fixtures of the two QiMing items, beside the shared page-test support:
// item 1, the innovation item (创新人才, declarer 林浩, its form pages on
// Declarer_ChuangXin), and item 2, the entrepreneurship item (创业人才,
// declarer 王磊, its form pages on Declarer_ChuangYe and
// QMCY_Table_QiYeXinXi). One mechanic for both; what sets them apart is
// data per item.
namespace QiMingFixture {

using namespace KEPPageTest;

constexpr qint64 kInnovation = 1;
constexpr qint64 kVenture = 2;
const QList<qint64> &items();
// "1" or "2", the start of the items' test row names.
QString itemTag(qint64 item);

// The item's form pages in the order the applicant meets them.
QStringList formPages(qint64 item);
// The item, the record and the columns of a form page of either item.
qint64 pageItem(const QString &pageClass);
QString pageTable(const QString &pageClass);
QStringList pageColumns(const QString &pageClass);
// A field of the page and a text it keeps as typed, for an unsaved edit.
QPair<QString, QString> unsavedEdit(const QString &pageClass);

// A form page of a class name, built on the open declaration, shown, and
// bound (its queued set-up has run).
std::unique_ptr<QWidget> makeShownPage(const QString &className);
// The same page right after its constructor, before events are processed.
std::unique_ptr<QWidget> makeUnboundPage(const QString &className);
// Lets the queued set-up of every page built so far run.
void runQueuedSetUp();

// Registers plan 1 and the item for its declarer; the enterprise is the
// registration's "某某机械有限公司".
void registerItem(Declaration &declaration, qint64 item);
QString registeredEnterprise();
// The item registered with the first row that registering writes for it:
// item 1 with a place and a time, its row holding the declarer, the time,
// the place of introduction and the enterprise; item 2 with the place of
// introduction in its row.
void registerWithFirstRow(Declaration &declaration, qint64 item);

// Fills a shown form page as an applicant completes it: every field a value
// of its kind, the keyed fields with the values that show their dependants
// (an exception claimed, an honour with its detail, an expired document with
// the passport number, a declaration last year with its plan, an adjustment
// with its province, experts to avoid).
void fillCompletely(QWidget *page);
void clickSave(QWidget *page);

// Saves every form page of the item, each filled completely.
void fillEveryForm(qint64 item);
// The lists both items share, each with rows that pass the check, as their
// row dialogs store them: education and work experience both full-time and
// part-time, one row in every other list.
void storeLists(Declaration &declaration);
// The attachments, every slot filled.
void storeAttachments(Declaration &declaration);
// An overseas venture row of item 2 as its dialog stores it: every field
// filled and every column required.
KEP_Table_HaiWaiChuangYeJingLi overseasRow();
// Every list (item 2 with one overseas venture row) and attachment of the
// item, stored.
void storeListsAndAttachments(Declaration &declaration, qint64 item);
// A declaration of the item that passes the whole check: registered with its
// first row, every form saved, every list and attachment stored.
void storeCompleteDeclaration(Declaration &declaration, qint64 item);

// The names in a required-field set.
QSet<QString> checkSet(const QString &useForCheck);

// The items' own tables by name: Declarer_ChuangXin, Declarer_ChuangYe and
// QMCY_Table_QiYeXinXi.
struct StoredRow
{
    QHash<QString, QVariant> values;
    QSet<QString> checks;
    QStringList columns;
};
bool isColumn(const QString &table, const QString &name);
StoredRow storedRow(const Declaration &declaration, const QString &table);
int rowCount(const Declaration &declaration, const QString &table);
// Stores a first row of the table holding these "column=value" entries.
void storeFirstRow(Declaration &declaration, const QString &table, const QStringList &entries);
// Stores, for each table of the item's form pages, a row as the other pages
// and the registration left it: every column a text of its own and in the
// required-field set.
void storeRowsOfEveryPage(Declaration &declaration, qint64 item);
// The widgets the check marks on the page against its stored row with these
// "column=value" changes.
QSet<QString> invalidNames(const Declaration &declaration, QWidget *page, const QString &table,
                           const QStringList &changes = {});

// The values a page's widgets hold, by the columns of its record.
QHash<QString, QVariant> shownValues(const QWidget *page, const QString &table);

// "name=value" into its two parts.
QPair<QString, QString> splitEntry(const QString &entry);

} // namespace QiMingFixture
