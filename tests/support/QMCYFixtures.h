#pragma once

#include "QiMingFixtures.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

// The entrepreneurship item's fixtures, beside the innovation item's.
namespace QMCYFixture {

using namespace KEPPageTest;

// The item's form pages in the order the applicant meets them: the basic
// information, the team and the adjustment on Declarer_ChuangYe, the
// enterprise situation and research capability on QMCY_Table_QiYeXinXi.
const QStringList &formPages();
// The columns each form page edits.
QStringList pageColumns(const QString &pageClass);
// The record a form page edits: "Declarer_ChuangYe" or
// "QMCY_Table_QiYeXinXi".
QString pageTable(const QString &pageClass);

// A form page of a class name, built on the open declaration, shown, and
// bound (a queued set-up has run).
std::unique_ptr<QWidget> makeShownPage(const QString &className);
// The same page right after its constructor, before events are processed.
std::unique_ptr<QWidget> makeUnboundPage(const QString &className);

// Registers plan 1, item 2 for the declarer 王磊; the enterprise is the
// registration's "某某机械有限公司".
void registerVenture(Declaration &declaration);
QString registeredEnterprise();

// Fills a shown form page as an applicant completes it: every field a value
// of its kind, the keyed fields with the values that show their dependants
// (an exception claimed, an honour with its detail, an expired document
// with the passport number, last year's plan, an adjustment with its
// province, experts to avoid).
void fillCompletely(QWidget *page);

// Saves every form page of the item, each filled completely.
void fillEveryForm();
// An overseas venture row as its dialog stores it: every field filled and
// every column required.
KEP_Table_HaiWaiChuangYeJingLi overseasRow();
// A declaration of item 2 that passes the whole check: registered with its
// place of introduction, every form saved, the innovation item's lists and
// attachments stored with one overseas venture row.
void storeCompleteDeclaration(Declaration &declaration);

// The values a page's widgets hold, by the columns of its record.
QHash<QString, QVariant> shownValues(const QWidget *page, const QString &table);

} // namespace QMCYFixture
