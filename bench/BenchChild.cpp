/*
 * Helpers for a process that shows a declaration's main window once and reports its first paint on
 * a pipe. readDeclaration loads the encrypted file into memory, fillForms puts those texts into a
 * widget tree built beforehand, and showMaximised wraps the tree in a dialog and runs the event
 * loop. watchFirstPaint has to be called after the application object exists and before the window
 * is shown; its event filter then sends the report and ends the process from inside the loop.
 */
#include "BenchChild.h"

#include "KEPDatabaseKey.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace BenchChild {

namespace {

// A child that shows no window in this time has failed.
constexpr int kChildLimitMs = 120000;

// Watches the first main window (a dialog, not a message box). Xvfb runs no
// window manager, so the window is given the screen when it is shown
// maximised, as a window manager would. Its first paint is reported once
// what it painted has been flushed, that is once the event that painted it
// has been handled; then the child ends at once: tearing the window down is
// not part of the start, and a profile of the child then shows only the
// start.
class FirstPaint : public QObject
{
public:
    FirstPaint()
    {
        // Installed on the application, the filter sees the events of all widgets before they do,
        // so the window needs no code of its own.
        qApp->installEventFilter(this);
        // The limit is a timer of the event loop, so it strikes only when the loop gets to run it.
        // Exit code 5 marks the timeout, 6 a failed report, 0 a reported paint.
        QTimer::singleShot(kChildLimitMs, [] { std::_Exit(5); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every event of the application passes here, so the cheap tests come first, and
        // isWidgetType guards the casts after it. A message box is a QDialog too and would
        // otherwise be taken for the main window.
        if (m_seen || !watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow() ||
            !qobject_cast<QDialog *>(watched) || watched->inherits("QMessageBox")) {
            return false;
        }
        auto *window = static_cast<QWidget *>(watched);
        // Show arrives before the first Paint, so the first paint already has the full size.
        if (event->type() == QEvent::Show && window->isMaximized()) {
            window->setGeometry(window->screen()->availableGeometry());
        } else if (event->type() == QEvent::Paint) {
            // Set before the timer is queued, so that a further Paint event cannot queue a second
            // report. The filter runs before the window handles the event; reading the times here
            // would leave the painting itself out.
            m_seen = true;
            QTimer::singleShot(0, [] {
                report("painted " + QByteArray::number(monotonicNs()) + ' ' +
                       QByteArray::number(processorNs()));
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

// A byte column adds its bytes to `copied` and shows no text.
QString columnText(sqlite3_stmt *statement, int column, qint64 *copied)
{
    // For a number this is the length of its text form, for a blob the count of its bytes.
    const int bytes = sqlite3_column_bytes(statement, column);
    if (sqlite3_column_type(statement, column) == SQLITE_BLOB) {
        // Copied out as the client copies a photo or a PDF.
        const QByteArray copy(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                              bytes);
        *copied += copy.size();
        return QString();
    }
    // The explicit length keeps a text with a zero character inside whole. A NULL column has
    // length 0 and gives an empty text; the number 12 gives "12".
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                             bytes);
}

// False for a widget of another kind, which fillForms then does not count.
bool setFieldText(QWidget *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->setText(text);
    } else if (auto *box = qobject_cast<QComboBox *>(field)) {
        // A plain box has no options to choose from: its one item is the text.
        if (!box->isEditable() && box->findText(text) < 0) {
            box->addItem(text);
        }
        // On a box that is not editable this selects the item with that text and does nothing if
        // there is none, hence the item added before.
        box->setCurrentText(text);
    } else if (auto *edit = qobject_cast<QTextEdit *>(field)) {
        edit->setPlainText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        plain->setPlainText(text);
    } else {
        return false;
    }
    return true;
}

// Texts go in by position, not by column name. Columns are added but not removed: a view of 5 with
// a table of 8 ends with 8, one of 10 keeps 10. Empty texts count as well, so 3 rows of 8 give 24.
int fillTable(QTableWidget *view, const StoredTable &table)
{
    view->setColumnCount(qMax(view->columnCount(), table.columns.size()));
    view->setRowCount(table.rows.size());
    int set = 0;
    for (int row = 0; row < table.rows.size(); ++row) {
        const QStringList &texts = table.rows.at(row);
        for (int column = 0; column < texts.size(); ++column) {
            view->setItem(row, column, new QTableWidgetItem(texts.at(column)));
            ++set;
        }
    }
    return set;
}

} // namespace

const QVector<Item> &items()
{
    // Static, so the pointers that findItem returns stay valid for the life of the process. The
    // codes are EnumProjectItem values in decimal: 0x40, 0x20 and 0x10.
    static const QVector<Item> all = {
        {64, "先进基础工艺人才", "edit/pages/manufacturing/QImAdvBasicTechTalentsMainPage.ui"},
        {32, "先进制造技术人才", "edit/pages/manufacturing/QImAdvManufTechTalentsMainPage.ui"},
        {16, "创新企业家", "edit/pages/manufacturing/QImInnEntrepreneursMainPage.ui"},
    };
    return all;
}

const Item *findItem(int code)
{
    for (const Item &item : items()) {
        if (item.code == code) {
            return &item;
        }
    }
    return nullptr;
}

// A steady clock does not jump when the system time is set. Its zero point is arbitrary, so only
// the difference of two readings has a meaning.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// User and system time added up. The system counts in seconds and microseconds: 1 s and 250000 µs
// give 1250000000 ns.
qint64 processorNs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ns = [](const timeval &t) {
        return qint64(t.tv_sec) * 1000000000 + t.tv_usec * 1000;
    };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

void report(const QByteArray &line)
{
    const QByteArray text = line + '\n';
    // A direct write leaves nothing in a buffer, which matters because std::_Exit flushes none.
    if (write(kReportFd, text.constData(), size_t(text.size())) < 0) {
        std::_Exit(6);
    }
}

void watchFirstPaint()
{
    // The static makes a second call do nothing, so there is one filter and one time limit.
    static FirstPaint *watch = new FirstPaint;
    Q_UNUSED(watch);
}

QVector<StoredTable> readDeclaration(const QString &path)
{
    sqlite3 *db = nullptr;
    static const char key[] = KEP_DATABASE_KEY;
    // The key has to be set before the first statement. Setting it does not test it: a wrong key
    // shows only when sqlite_master is read, which then yields no rows. That is why an empty list
    // of tables counts as a failure below.
    bool read = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                    SQLITE_OK &&
                sqlite3_key(db, key, int(std::strlen(key))) == SQLITE_OK;
    QVector<StoredTable> tables;
    sqlite3_stmt *statement = nullptr;
    if (read && sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1,
                                   &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            qint64 none = 0;
            tables.append({columnText(statement, 0, &none), {}, {}, 0});
        }
    }
    // The statement is still null if the query was not prepared, and finalizing null does nothing.
    sqlite3_finalize(statement);
    read = read && !tables.isEmpty();
    for (StoredTable &table : tables) {
        const QByteArray sql = "SELECT * FROM \"" + table.name.toUtf8() + '"';
        if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &statement, nullptr) != SQLITE_OK) {
            // One table that cannot be prepared makes the final result empty, though the loop goes
            // on. A failed prepare leaves no statement to finalize.
            read = false;
            continue;
        }
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            table.columns << QString::fromUtf8(sqlite3_column_name(statement, c));
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < columns; ++c) {
                row << columnText(statement, c, &table.bytes);
            }
            table.rows.append(row);
        }
        sqlite3_finalize(statement);
    }
    // Closed on failure too, since a failed open can still leave a handle to release.
    sqlite3_close_v2(db);
    return read ? tables : QVector<StoredTable>();
}

int fillForms(QWidget *root, const QVector<StoredTable> &tables, const QSet<QString> &lists)
{
    // One map for all single-record tables: where two have a column of the same name, the later
    // table's text replaces the earlier one's. Empty texts are not entered, so they neither
    // replace a text nor clear a field.
    QHash<QString, QString> single;
    // Points into `tables`, which must stay unchanged until the views are filled.
    QVector<const StoredTable *> listTables;
    for (const StoredTable &table : tables) {
        if (lists.contains(table.name)) {
            listTables.append(&table);
        } else if (!table.rows.isEmpty()) {
            for (int c = 0; c < table.columns.size(); ++c) {
                const QString &text = table.rows.first().at(c);
                if (!text.isEmpty() && table.columns.at(c) != QLatin1String("id")) {
                    single.insert(table.columns.at(c), text);
                }
            }
        }
    }
    int set = 0;
    for (QWidget *field : root->findChildren<QWidget *>()) {
        const auto text = single.constFind(field->objectName());
        if (text != single.constEnd() && setFieldText(field, text.value())) {
            ++set;
        }
    }
    const QList<QTableWidget *> views = root->findChildren<QTableWidget *>();
    // Paired by position up to the shorter of the two: with 12 views and 10 list tables the last 2
    // views stay as they were built.
    for (int i = 0; i < views.size() && i < listTables.size(); ++i) {
        set += fillTable(views.at(i), *listTables.at(i));
    }
    return set;
}

int showMaximised(QWidget *page, const QString &title)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // On a screen of 1920 by 1080 the page, and the window below, may be at most 1910 by 1060.
    page->setMaximumSize(screen.width() - 10, screen.height() - 20);
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The dialog becomes the page's parent and deletes it when this function returns, so the page
    // must come from new and the caller must not delete it.
    layout->addWidget(page);
    window.setMaximumSize(page->maximumSize());
    window.setWindowTitle(title);
    window.setWindowFlags(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint);
    window.showMaximized();
    return QApplication::exec();
}

} // namespace BenchChild
