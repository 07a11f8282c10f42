#pragma once

#include "KEPAutoTableWidget.h"
#include "KEPDecimalColumns.h"
#include "KEPDialogs.h"
#include "KEPEditContext.h"
#include "KEPEntityTransfer.h"
#include "KEPEntryMark.h"
#include "KEPMainModel.h"
#include "KEPPageBinding.h"
#include "KEPPercentColumns.h"
#include "KEPRankingColumns.h"
#include "KEPTableMetaDataProvider.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>

struct Declarer_EducationBackground;

// The rows a list shows, read afresh on every reload; an empty loader means
// every stored row of T's table.
template <typename T> using KEPLoader = std::function<KEPResult<QList<T>>()>;
// The copy of a record whose texts a row shows (for example a name followed
// by "/" and the rank). Only the cells show it: the row keeps the record as
// read, so editing a row never sees display text.
template <typename T> using KEPRowDisplay = std::function<T(const T &)>;

// How a row dialog D shows and hands back a record of T. Specialise it for a
// pair whose dialog holds the record in another form than the table.
template <typename T, typename D> struct KEPRowDialogTraits
{
    // The stored row, made into what the dialog shows.
    static void toDialog(T &) {}
    // The dialog's record in stored form; false when it handed none back.
    static bool fromDialog(T *record, QObject *dialog) { return takeDialogEntity(record, dialog); }
};

// For the shared education dialog, whose college "其他" comes with the name
// as free text while the stored row holds the typed name as the college.
struct KEPEducationOtherSwapTraits
{
    static void toDialog(Declarer_EducationBackground &record);
    static bool fromDialog(Declarer_EducationBackground *record, QObject *dialog);
};

namespace KEPTableBindingDetail {

// The columns a table demands of a row beyond the record's own due fields,
// from the row's texts.
QStringList extraDueColumns(const QString &tableName,
                            const std::function<QString(const QString &)> &text);

void prepareRowDialog(QDialog *dialog, const QString &title);
void showMessage(QWidget *parent, const QString &text);
// "确定删除所选记录吗？" with 确定 and 取消: true for 确定.
bool confirmDelete(QWidget *parent);
void clearInvalidMarks();
// Whether the list's last reload failed: it shows what it showed before.
void setUnread(QWidget *table, bool unread);
bool isUnread(const QWidget *table);

template <typename T> struct State
{
    QPointer<KEPAutoTableWidget> table;
    KEPLoader<T> loader;
    KEPRowDisplay<T> display;
    // Whether the list shows the check's marks of its rows: a row saved
    // through its dialog leaves the list so, its rows judged again.
    std::shared_ptr<bool> checkMode = std::make_shared<bool>(false);
};

} // namespace KEPTableBindingDetail

// Appends the record as the last row: one text cell per shown column, the
// record itself in the first cell. In check mode the cells of due columns
// that are empty are marked, and so are dates that the rule of
// their column refuses, percentages out of their range, decimals no decimal
// field reads, due rankings the ranking rule refuses and texts beyond their
// column's bound; an empty due rank marks the name.
template <typename T>
bool addRow(KEPAutoTableWidget *table, const T &record, bool checkMode,
            const KEPRowDisplay<T> &display = {})
{
    const int columns = table->columnCount();
    const int row = table->rowCount();
    table->insertRow(row);

    QSet<QString> due;
    if (checkMode) {
        const QStringList own = record.fieldsToCheck();
        due = QSet<QString>(own.cbegin(), own.cend());
        const QStringList extra =
            KEPTableBindingDetail::extraDueColumns(T::tableName(), [&record](const QString &name) {
                return record.getStringOrEmpty(name);
            });
        due.unite(QSet<QString>(extra.cbegin(), extra.cend()));
    }
    const KEPDateRules &dateRules = checkMode ? tableDateRules<T>() : KEPDateRules();
    const T shown = display ? display(record) : record;
    const QString rankName = QStringLiteral("rank");
    const QStringList &names = table->columnNames();
    for (int i = 0; i < columns && i < names.size(); ++i) {
        const QString &name = names.at(i);
        QTableWidgetItem *cell = table->setItemText(row, i, shown.getStringOrEmpty(name));
        const int column = T::kepMeta().indexOf(name);
        const bool refusedRanking =
            due.contains(name) && column >= 0 &&
            refusesRanking(T::tableDef().columns.at(column), record.getStringOrEmpty(name));
        const bool refusedDecimal =
            checkMode && column >= 0 &&
            refusesDecimal(T::tableDef().columns.at(column), record.getStringOrEmpty(name));
        const bool missing =
            (due.contains(name) && record.isFieldEmpty(name)) ||
            refusesDate(dateRules, name, record.getStringOrEmpty(name)) ||
            (checkMode &&
             refusesPercent(tablePercentNames<T>(), name, record.getStringOrEmpty(name))) ||
            refusedDecimal || refusedRanking ||
            (checkMode && column >= 0 && T::kepMeta().kindAt(column) == KEPColumnKind::Text &&
             KEPPageBindingDetail::isBeyondColumnBound(name, record.getStringOrEmpty(name)));
        const bool rankMissing = name == QLatin1String("name") && due.contains(rankName) &&
                                 record.isFieldEmpty(rankName);
        if (missing || rankMissing) {
            KEPEntryMark::markCell(cell);
        }
        if (i == 0) {
            cell->setData(Qt::UserRole, QVariant::fromValue(record));
        }
    }
    return true;
}

// Replaces every row by the records, in list order, and updates the buttons.
// The header shows no sort order afterwards, as the rows have none.
template <typename T>
bool setRecords(KEPAutoTableWidget *table, const QList<T> &records, bool checkMode,
                const KEPRowDisplay<T> &display = {})
{
    table->clearRows();
    for (const T &record : records) {
        addRow(table, record, checkMode, display);
    }
    table->updateButtons();
    return true;
}

// The row handlers of one list table bound to T and its row dialog D.
template <typename T, typename D> class KEPTableBinding
{
public:
    using State = KEPTableBindingDetail::State<T>;
    using Traits = KEPRowDialogTraits<T, D>;

    // A list whose rows cannot be read keeps the rows it shows and says why:
    // false then.
    static bool reload(const State &state, bool checkMode)
    {
        *state.checkMode = checkMode;
        // The page may have closed while a dialog was open.
        if (!state.table) {
            return true;
        }
        const KEPResult<QList<T>> rows = state.loader();
        KEPTableBindingDetail::setUnread(state.table, rows.failed());
        if (rows.failed()) {
            // The buttons still follow the limits, which count a list that
            // cannot be counted as full.
            state.table->updateButtons();
            KEPPageBindingDetail::showFailed(state.table, rows.failure());
            return false;
        }
        setRecords(state.table.data(), rows.value(), checkMode, state.display);
        return true;
    }

    // Nothing is stored unless the dialog hands a record back; a failed
    // insert says so and shows the dialog again with the input. A list that
    // shows the check's marks shows them again over its rows as stored.
    static void onAddClicked(const State &state)
    {
        if (!state.table || KEPEditContext::isReadOnlyMode()) {
            return;
        }
        D dialog(nullptr);
        KEPTableBindingDetail::prepareRowDialog(&dialog, QStringLiteral("新增"));
        while (KEPModalRunner::exec(&dialog) == QDialog::Accepted) {
            T record;
            if (!Traits::fromDialog(&record, &dialog)) {
                break;
            }
            const KEPMainModel::Act act;
            const KEPResult<> inserted = KEPMainModel::getModel()->insertRecord(record);
            if (inserted) {
                reload(state, *state.checkMode);
                break;
            }
            KEPPageBindingDetail::showWriteFailed(state.table, inserted.failure());
        }
        KEPTableBindingDetail::clearInvalidMarks();
    }

    // Asks first; 取消 leaves the row and the file as they were. A failed
    // delete says so.
    static void onDeleteClicked(const State &state)
    {
        if (!state.table || KEPEditContext::isReadOnlyMode()) {
            return;
        }
        const int row = state.table->currentRow();
        if (row < 0 || !KEPTableBindingDetail::confirmDelete(state.table)) {
            return;
        }
        T record;
        takeRowRecord(state.table->getRowData(row), &record);
        const KEPMainModel::Act act;
        const KEPResult<> deleted = KEPMainModel::getModel()->deleteRecord(record);
        if (!deleted) {
            KEPPageBindingDetail::showWriteFailed(state.table, deleted.failure(),
                                                  QStringLiteral("删除失败"));
        }
        // The list shows what is stored, the row still there when it failed.
        reload(state, false);
        KEPTableBindingDetail::clearInvalidMarks();
    }

    // The dialog's columns are written onto the row as stored now, found by
    // its id, so columns without a widget keep their values. While viewing,
    // the dialog only shows the row (the window manager makes it read-only
    // when it is shown) and nothing is stored, however it ends. Saved, the
    // row is judged again with the others: the marks of the rows not edited
    // stay.
    static void onEditClicked(const State &state)
    {
        if (!state.table) {
            return;
        }
        const int row = state.table->currentRow();
        if (row < 0) {
            return;
        }
        D dialog(nullptr);
        // While viewing nothing in it can be changed.
        KEPTableBindingDetail::prepareRowDialog(&dialog, KEPEditContext::isReadOnlyMode()
                                                             ? QStringLiteral("查看")
                                                             : QStringLiteral("编辑"));
        T rowRecord;
        takeRowRecord(state.table->getRowData(row), &rowRecord);
        T shown = rowRecord;
        Traits::toDialog(shown);
        EntityToPage(&dialog, shown);
        if (KEPEditContext::isReadOnlyMode()) {
            KEPModalRunner::exec(&dialog);
            KEPTableBindingDetail::clearInvalidMarks();
            return;
        }
        while (KEPModalRunner::exec(&dialog) == QDialog::Accepted) {
            T handed;
            if (!Traits::fromDialog(&handed, &dialog)) {
                break;
            }
            const KEPMainModel::Act act;
            const KEPResult<QList<T>> rows = KEPMainModel::getModel()->getAllRecords<T>();
            if (rows.failed()) {
                // The input stays in the dialog for another try.
                KEPPageBindingDetail::showFailed(state.table, rows.failure());
                continue;
            }
            T stored;
            if (!findStored(rows.value(), rowRecord.id, &stored)) {
                KEPTableBindingDetail::showMessage(state.table, QStringLiteral("修改失败"));
                break;
            }
            copyFormColumns(&dialog, handed, &stored);
            const KEPResult<> updated = KEPMainModel::getModel()->updateRecord(stored);
            if (updated) {
                reload(state, *state.checkMode);
                KEPTableBindingDetail::showMessage(state.table, QStringLiteral("修改成功"));
                break;
            }
            KEPPageBindingDetail::showWriteFailed(state.table, updated.failure(),
                                                  QStringLiteral("修改失败"));
        }
        KEPTableBindingDetail::clearInvalidMarks();
    }

    static void onTableCheckModeChanged(const State &state, QWidget *pTableWidget, bool bEnable)
    {
        if (state.table && pTableWidget == state.table.data()) {
            reload(state, bEnable);
        }
    }

private:
    static void takeRowRecord(const QVariant &data, T *record)
    {
        *record = data.userType() == qMetaTypeId<T>() ? data.value<T>() : T();
    }

    static bool findStored(const QList<T> &rows, qint64 id, T *stored)
    {
        if (id == 0) {
            return false;
        }
        for (const T &record : qAsConst(rows)) {
            if (record.id == id) {
                *stored = record;
                return true;
            }
        }
        return false;
    }
};

namespace KEPTableBindingDetail {

template <typename T, typename D>
bool bindBody(KEPAutoTableWidget *table, KEPLoader<T> loader, KEPRowDisplay<T> display,
              const QList<QWidget *> &buttons, const QStringList &columnNames)
{
    using Binding = KEPTableBinding<T, D>;
    if (!loader) {
        loader = [] { return KEPMainModel::getModel()->template getAllRecords<T>(); };
    }
    table->setColumnNames(columnNames.isEmpty() ? T::columns() : columnNames);
    const State<T> state{table, loader, display};
    const QList<void (*)(const State<T> &)> handlers = {
        &Binding::onAddClicked, &Binding::onDeleteClicked, &Binding::onEditClicked};
    for (int i = 0; i < handlers.size(); ++i) {
        auto *button = qobject_cast<QAbstractButton *>(buttons.value(i));
        if (button != nullptr) {
            const auto handler = handlers.at(i);
            QObject::connect(
                button, &QAbstractButton::clicked, button, [state, handler] { handler(state); },
                Qt::DirectConnection);
        }
    }
    QObject::connect(table, &KEPAutoTableWidget::checkModeRequested, table, [state](bool bEnable) {
        Binding::onTableCheckModeChanged(state, state.table.data(), bEnable);
    });
    Binding::reload(state, false);
    // A list that could not be read is read again when the user comes to it.
    KEPPageBindingDetail::rereadWhenShown(table, [state] {
        if (state.table && KEPTableBindingDetail::isUnread(state.table)) {
            const KEPMainModel::Act act;
            Binding::reload(state, false);
        }
    });
    return true;
}

} // namespace KEPTableBindingDetail

// Binds a list table with a fixed row limit to T, edited in the row dialog D.
// Table column i shows the record column columnNames[i]; without names, the
// i-th of T's columns.
template <typename T, typename D>
bool bindTable(KEPAutoTableWidget *table, QPushButton *addButton, QPushButton *delButton,
               QPushButton *editButton, KEPLoader<T> loader, int limit,
               KEPRowDisplay<T> display = {}, const QStringList &columnNames = {})
{
    table->setMaxRowCount(limit);
    const QList<QWidget *> buttons = {addButton, delButton, editButton};
    table->setButtons(buttons);
    return KEPTableBindingDetail::bindBody<T, D>(table, std::move(loader), std::move(display),
                                                 buttons, columnNames);
}

// Binds a list table whose limit is shared with other tables; the table takes
// ownership of the provider.
template <typename T, typename D>
bool bindTable(KEPAutoTableWidget *table, QList<QWidget *> buttons,
               ITableMetaDataProvider *provider, KEPLoader<T> loader, KEPRowDisplay<T> display = {},
               const QStringList &columnNames = {})
{
    table->setMaxRowCount(provider->getMaxRowCount());
    table->setMetaDataProvider(provider);
    table->setButtons(buttons);
    return KEPTableBindingDetail::bindBody<T, D>(table, std::move(loader), std::move(display),
                                                 buttons, columnNames);
}

namespace KEPTableBindingDetail {

// Where a start stands among the others: "至今" before every month, an
// empty start after them.
inline int startGroup(const QString &start)
{
    if (start == QStringLiteral("至今")) {
        return 0;
    }
    return start.isEmpty() ? 2 : 1;
}

} // namespace KEPTableBindingDetail

// Orders education rows (any record with a startTime) by their start, the
// latest first: "至今" before every month, an empty start last; rows of one
// start keep their order.
template <typename T> void sortEducationLatestFirst(QList<T> &rows)
{
    using KEPTableBindingDetail::startGroup;
    std::stable_sort(rows.begin(), rows.end(), [](const T &x, const T &y) {
        const int groupX = startGroup(x.startTime);
        const int groupY = startGroup(y.startTime);
        return groupX != groupY ? groupX < groupY : y.startTime < x.startTime;
    });
}

// Every stored row of an education list, the latest start first, as
// sortEducationLatestFirst orders them. A page passes it as its loader:
// loadEducationSorted<Declarer_ImEduBackground>.
template <typename T = Declarer_EducationBackground> KEPResult<QList<T>> loadEducationSorted()
{
    KEPResult<QList<T>> read = KEPMainModel::getModel()->template getAllRecords<T>();
    if (read.failed()) {
        return read;
    }
    QList<T> rows = read.take();
    sortEducationLatestFirst(rows);
    return rows;
}
