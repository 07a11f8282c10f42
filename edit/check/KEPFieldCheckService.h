#pragma once

#include "KEPAutoTableWidget.h"
#include "KEPDateColumns.h"
#include "KEPEditLogging.h"
#include "KEPEntityTransfer.h"
#include "KEPEntryMark.h"
#include "KEPFieldCaption.h"
#include "KEPListRowJudge.h"
#include "KEPMainModel.h"
#include "KEPPageBinding.h"
#include "KEPPercentColumns.h"
#include "KEPUnsavedPage.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <functional>

class QTabWidget;
class QTableWidget;
class QWidget;
class KEPFieldCheckService;

// One step of an item's check chain: the page it judges, found by class name
// in the registered main window, and the records it judges the page by.
struct KEPCheckEntry
{
    enum Kind { Page, Table };

    QString pageName;
    Kind kind;
    // The table (record type) whose stored rows decide.
    QString tableName;
    // A table entry only: whether a list without rows passes.
    bool allowEmpty;
    bool (*run)(KEPFieldCheckService *service, const QString &pageName, bool allowEmpty);
};

// The process-wide service of the whole-declaration check. It knows the
// widgets of the open main windows by class name and object name, brings a
// page to the front through its tab levels, marks invalid fields,
// takes the marks away again and tells list tables to show their missing
// cells; checkAll runs the check chain of the registered item.
//
// Widgets are held through guarded pointers and forgotten when destroyed, so
// a closed main window can never be touched. With no registered window alive
// the whole check fails: nothing could be judged.
class KEPFieldCheckService : public QObject
{
    Q_OBJECT
public:
    using TabStep = QPair<QPointer<QTabWidget>, QPointer<QWidget>>;

    static KEPFieldCheckService *getService();

    // Enters every descendant of the root under its class name and under its
    // object name (a later widget of the same name wins). The root itself is
    // not entered.
    bool registerPageWidgets(QWidget *root);
    // Whether a marked widget is still invalid, judged again after each
    // change of its value.
    using StillInvalid = std::function<bool(QWidget *)>;

    // Marks the widgets until the marks are cleared; with a judge, a
    // widget's mark goes as soon as the judge accepts its value. A button
    // of a button group is marked with every button of its group.
    bool highlightInvalidWidgets(QList<QWidget *> widgets, const StillInvalid &stillInvalid = {});
    // A table with rows is told to show its missing cells; an empty one is
    // marked itself.
    bool enablePageCheckMode(QTableWidget *table);
    // Takes the check's mark from every highlighted widget and forgets the
    // highlights. Cells of list tables are not touched.
    bool clearInvalidMarks();
    // The live widget registered under the name, or null.
    QWidget *findPageWidget(const QString &name) const;
    // Makes the page current at every tab level above it, innermost first.
    // A null page does nothing.
    bool revealPage(QWidget *page);
    // The whole-declaration check of the registered item; true when it
    // passes, which leaves the final page current.
    bool checkAll();
    // Whether the last check stopped at a page with unsaved input, having
    // told the user so.
    bool stoppedAtUnsavedInput() const { return m_stoppedAtUnsavedInput; }
    // Whether the last check stopped at a read of the file that failed: the
    // page or list it stopped at has named the cause in its box.
    bool stoppedAtFailedRead() const { return m_stoppedAtFailedRead; }
    // Whether the last check stopped at a stored text beyond its column's
    // bound, having named its field ("<caption> 超出长度限制").
    bool stoppedAtBeyondBound() const { return m_stoppedAtBeyondBound; }
    // What the field the last check stopped at holds that its rule refuses,
    // where the field can say (a line break after a number or an address):
    // its caption and the words; empty otherwise.
    QString stoppedAtProblem() const { return m_stoppedAtProblem; }

    // The tab widget and tab page that hold w, crossing scroll areas and plain
    // containers; empty when w lies in no tab widget.
    static QSharedPointer<QPair<QTabWidget *, QWidget *>> findEnclosingTab(QWidget *w);

    // The check chain of an item code; empty for a code no chain serves.
    static const QVector<KEPCheckEntry> &checkChain(qint64 itemCode);

    // Judges a single-record page by the stored row of T: the page is made
    // current, the row shown in it and its visible widgets judged. A page
    // that shows input never saved is left as it is: the user is told to
    // save first, and it fails. True when it passes or is not in the
    // registered window.
    template <class T> bool checkPageWidget(const QString &pageName);
    // The page's widgets that are invalid for the record, after the record
    // has been shown in them.
    template <class T> static QList<QWidget *> collectInvalidWidgets(QWidget *page, T record);
    // The page's shown fields whose stored text is beyond its column's
    // bound: a row of an older file, shown as it stands.
    template <class T> static QList<QWidget *> fieldsBeyondBound(QWidget *page, const T &record);
    // The text of the box that stops the check at a page with unsaved input.
    static QString unsavedPageMessage();
    // Judges a list page by every stored row of T; a failing list's page is
    // made current and its table put into check mode.
    template <class T> bool checkTableWidget(const QString &pageName, bool allowEmpty);
    // Whether the rows may pass: not empty unless allowed, each row complete,
    // within the row rules of the registered item and holding in each column
    // of the date rules a text that the rule takes (the rules of the table's
    // date columns), in each percentage column a number its fields take and
    // in each decimal column a number or nothing, as its fields take it.
    template <class T>
    static bool isEntitiesValid(const QList<T> &rows, bool allowEmpty,
                                const KEPDateRules &dateRules = {});
    // The same verdict on the stored rows of T, with the rules of the
    // table's date columns, read straight from the file: only the columns
    // that decide are read and no record is built. A list the file cannot
    // give back fails.
    // A list that fails for a text beyond its column's bound names that
    // column in `beyondColumn`.
    template <class T>
    static KEPResult<bool> storedRowsPass(bool allowEmpty, QString *beyondColumn = nullptr);
    // A record type's own decision on its list; no type has one.
    template <class T> static bool detectOnEntitiesChecked(const QList<T> &rows, bool allowEmpty);

signals:
    // The named list table is to reload with its missing cells marked.
    void tableCheckModeChanged(QWidget *pTableWidget, bool bEnable);

private slots:
    void forgetWidget(QObject *object);

private:
    KEPFieldCheckService();

    // checkAll's chain for the registered item, in a main window.
    bool checkRegisteredItem();
    bool checkQiMingInnovation();
    bool checkQiMingVenture();
    bool checkSpecialSupport();
    bool checkManufacturing();
    bool runChain(const QVector<KEPCheckEntry> &chain);
    void refuseUnsavedPage(QWidget *page);
    // Says which field holds a text beyond its bound, in the words of
    // KEPPageBindingDetail::beyondBoundText.
    void refuseBeyondBound(QWidget *parent, const QString &text);
    // The caption of a list's column: its header in the table, else the
    // column's own caption.
    static QString listColumnCaption(const QTableWidget *table, const QStringList &shownColumns,
                                     const KEPRecordDetail::TableMeta &meta, const QString &column);
    // Notes what the first of the invalid fields says of its text, if it says.
    void noteStopProblem(const QList<QWidget *> &invalid);
    void watch(QWidget *widget);

    // The due columns that the item does not ask of a table's rows.
    static QStringList exemptColumns(const QString &tableName, qint64 itemCode);
    // The judge of T's rows for the registered item.
    template <class T> static KEPListRowJudge rowJudge(const KEPDateRules &dateRules);
    // Judges every stored row of the table by the judge; the list may be
    // empty only where allowed.
    static KEPResult<bool> judgeStoredRows(const KEPTableDef &def, KEPListRowJudge &judge,
                                           bool allowEmpty);
    static qint64 registeredItemCode();

    // In the order of marking; a widget may stand in it more than once.
    QList<QPointer<QWidget>> m_highlightedWidgets;
    QHash<const QObject *, QSharedPointer<QList<TabStep>>> m_tabChains;
    QHash<QString, QPointer<QWidget>> m_pageRegistry;
    // The names each registered widget stands under, for forgetting it.
    QHash<const QObject *, QPair<QString, QString>> m_registeredNames;
    QList<QPointer<QWidget>> m_registeredRoots;
    bool m_stoppedAtUnsavedInput = false;
    bool m_stoppedAtFailedRead = false;
    bool m_stoppedAtBeyondBound = false;
    QString m_stoppedAtProblem;
};

template <class T> bool KEPFieldCheckService::checkPageWidget(const QString &pageName)
{
    qCDebug(kepCheck) << "KEPFieldCheckService checkPageWidget:" << pageName;
    QWidget *page = findPageWidget(pageName);
    if (page == nullptr) {
        qCDebug(kepCheck) << "KEPFieldCheckService checkPageWidget: no such page, passed unjudged:"
                          << pageName;
        return true;
    }
    revealPage(page);
    // Only shown widgets are judged: a page that cannot be shown (its window
    // was closed) would pass without having been looked at.
    if (!page->isVisible()) {
        qCDebug(kepCheck)
            << "KEPFieldCheckService checkPageWidget: page not shown, cannot be judged:"
            << pageName;
        return false;
    }
    // A row that cannot be read is no empty row: the page keeps what it
    // shows and the check stops there, saying why.
    const KEPResult<T> read = KEPMainModel::getModel()->getFirstRecord<T>();
    if (read.failed()) {
        m_stoppedAtFailedRead = true;
        KEPPageBindingDetail::showFailed(page, read.failure());
        return false;
    }
    const T &stored = read.value();
    // Showing the row would silently replace what the user typed.
    if (KEPUnsavedInput::holdsUnsavedInputBelow(page)) {
        refuseUnsavedPage(page);
        return false;
    }
    QList<QWidget *> invalid = collectInvalidWidgets<T>(page, stored);
    const QList<QWidget *> beyond = fieldsBeyondBound<T>(page, stored);
    for (QWidget *field : beyond) {
        invalid.removeAll(field);
    }
    invalid = beyond + invalid;
    KEPPageBindingDetail::forgetUnreadPage(page);
    if (invalid.isEmpty()) {
        return true;
    }
    noteStopProblem(invalid);
    // A mark goes as soon as the page no longer finds its field invalid.
    const QPointer<QWidget> judgedPage(page);
    highlightInvalidWidgets(invalid, [judgedPage](QWidget *field) {
        if (!judgedPage) {
            return false;
        }
        if (KEPPageBindingDetail::holdsTextBeyondBound(field)) {
            return true;
        }
        T shown;
        QList<QWidget *> still;
        PageToEntity<T>(judgedPage.data(), &shown, &still);
        return still.contains(field);
    });
    KEPEntryMark::bringIntoView(invalid.first());
    if (!beyond.isEmpty()) {
        refuseBeyondBound(page, KEPPageBindingDetail::beyondBoundText(beyond.first()));
    }
    return false;
}

template <class T>
QList<QWidget *> KEPFieldCheckService::fieldsBeyondBound(QWidget *page, const T &record)
{
    QList<QWidget *> fields;
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QString column = widget->objectName();
        const int at = T::kepMeta().indexOf(column);
        if (at >= 0 && T::kepMeta().kindAt(at) == KEPColumnKind::Text &&
            widget->isVisibleTo(page) && !fields.contains(widget) &&
            KEPPageBindingDetail::isBeyondColumnBound(column, record.getStringOrEmpty(column))) {
            fields << widget;
        }
    }
    return fields;
}

template <class T>
QList<QWidget *> KEPFieldCheckService::collectInvalidWidgets(QWidget *page, T record)
{
    QList<QWidget *> invalid;
    EntityToPage<T>(page, record);
    PageToEntity<T>(page, &record, &invalid);
    return invalid;
}

template <class T>
bool KEPFieldCheckService::checkTableWidget(const QString &pageName, bool allowEmpty)
{
    qCDebug(kepCheck) << "KEPFieldCheckService::checkTableWidget:" << pageName;
    QWidget *page = findPageWidget(pageName);
    if (page == nullptr) {
        qCDebug(kepCheck)
            << "KEPFieldCheckService::checkTableWidget: no such page, passed unjudged:" << pageName;
        return true;
    }
    auto *table = page->findChild<KEPAutoTableWidget *>(QStringLiteral("tableWidget"),
                                                        Qt::FindChildrenRecursively);
    if (table == nullptr) {
        qCDebug(kepCheck) << "KEPFieldCheckService::checkTableWidget: page has no list table:"
                          << pageName;
        return true;
    }
    QString beyondColumn;
    const KEPResult<bool> passes = storedRowsPass<T>(allowEmpty, &beyondColumn);
    if (passes.failed()) {
        // The list keeps the rows it shows.
        m_stoppedAtFailedRead = true;
        revealPage(page);
        KEPPageBindingDetail::showFailed(page, passes.failure());
        return false;
    }
    if (passes.value()) {
        return true;
    }
    qCDebug(kepCheck) << "KEPFieldCheckService::checkTableWidget isEntitiesValid=false ";
    revealPage(page);
    enablePageCheckMode(table);
    if (!beyondColumn.isEmpty()) {
        refuseBeyondBound(page, KEPPageBindingDetail::beyondBoundText(listColumnCaption(
                                    table, table->columnNames(), T::kepMeta(), beyondColumn)));
    }
    return false;
}

template <class T>
bool KEPFieldCheckService::detectOnEntitiesChecked(const QList<T> &rows, bool allowEmpty)
{
    Q_UNUSED(rows)
    Q_UNUSED(allowEmpty)
    qCDebug(kepCheck) << "KEPFieldCheckService::detectOnEntitiesChecked(...) return false";
    return false;
}

template <class T> KEPListRowJudge KEPFieldCheckService::rowJudge(const KEPDateRules &dateRules)
{
    const qint64 item = registeredItemCode();
    return KEPListRowJudge(T::kepMeta(), item, exemptColumns(T::tableName(), item), dateRules,
                           tablePercentNames<T>());
}

template <class T>
bool KEPFieldCheckService::isEntitiesValid(const QList<T> &rows, bool allowEmpty,
                                           const KEPDateRules &dateRules)
{
    qCDebug(kepCheck) << "KEPFieldCheckService::isEntitiesValid ...";
    if (detectOnEntitiesChecked<T>(rows, allowEmpty)) {
        return true;
    }
    if (!allowEmpty && rows.isEmpty()) {
        return false;
    }
    KEPListRowJudge judge = rowJudge<T>(dateRules);
    return std::all_of(rows.cbegin(), rows.cend(), [&judge](const T &row) {
        return judge.passes(KEPListRowJudge::RecordRow<T>(row));
    });
}

template <class T>
KEPResult<bool> KEPFieldCheckService::storedRowsPass(bool allowEmpty, QString *beyondColumn)
{
    KEPListRowJudge judge = rowJudge<T>(tableDateRules<T>());
    const KEPResult<bool> passes = judgeStoredRows(T::tableDef(), judge, allowEmpty);
    if (beyondColumn != nullptr) {
        *beyondColumn = judge.beyondBoundColumn();
    }
    return passes;
}
