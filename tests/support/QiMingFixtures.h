#pragma once

#include "KEPPageTestSupport.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

// The innovation item's own fixtures, beside the shared page-test support.
namespace QiMingFixture {

using namespace KEPPageTest;

// The innovation item's five form pages on the shared Declarer_ChuangXin
// row, in the order the applicant meets them.
const QStringList &formPages();

// A form page of a class name, built on the open declaration, shown, and
// bound (its queued set-up has run).
std::unique_ptr<QWidget> makeShownPage(const QString &className);
// The same page right after its constructor, before events are processed.
std::unique_ptr<QWidget> makeUnboundPage(const QString &className);
// Lets the queued set-up of every page built so far run.
void runQueuedSetUp();

// Registers plan 1, item 1 for the declarer 林浩.
void registerInnovation(Declaration &declaration);
// The same with a place and a time, and the first row that registering
// writes for the item: the declarer, the time, the place of introduction and
// the enterprise.
void registerInnovationWithFirstRow(Declaration &declaration);

// Fills a shown form page as an applicant completes it: every field a value
// of its kind, the keyed fields with the values that show their dependants
// (an exception claimed, an honour with its detail, an expired document with
// the passport number, a declaration last year with its plan).
void fillCompletely(QWidget *page);
void clickSave(QWidget *page);

// Saves every form page of the item, each filled completely.
void fillEveryForm();
// The item's lists, each with rows that pass the check, as their row dialogs
// store them: education and work experience both full-time and part-time,
// one row in every other list.
void storeLists(Declaration &declaration);
// The attachments, every slot filled.
void storeAttachments(Declaration &declaration);
// A declaration of item 1 that passes the whole check: registered with its
// first row, every form saved, every list and attachment stored.
void storeCompleteDeclaration(Declaration &declaration);

// The names in a required-field set.
QSet<QString> checkSet(const QString &useForCheck);

} // namespace QiMingFixture
