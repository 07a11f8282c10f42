#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class QTabWidget;
class QWidget;

// What the children of bench_item64 share: the sides that show a main
// window's forms without the client (the project's forms without binding,
// and the same forms in plain Qt). Qt and SQLCipher only.
namespace BenchChild {

// The child's end of the report pipe.
constexpr int kReportFd = 3;
// The environment that tells the form sides where the working file is and
// which of its tables are lists.
constexpr char kFileVariable[] = "KEP_BENCH_FILE";
constexpr char kListsVariable[] = "KEP_BENCH_LISTS";

// A manufacturing item whose main window is measured.
struct Item
{
    int code;
    const char *name;
    const char *mainForm; // relative to the source folder
};

// Items 64, 32 and 16.
const QVector<Item> &items();
// Null for a code of no item here.
const Item *findItem(int code);

qint64 monotonicNs();
// The processor time this process has used so far, all its threads.
qint64 processorNs();
// One line to the parent; a child that cannot write ends at once.
void report(const QByteArray &line);
// Reports the first paint of the first main window and ends the process;
// see the definition.
void watchFirstPaint();

// A table of the declaration: every column's text in every row; byte
// columns are copied out, counted in `bytes`, and show no text.
struct StoredTable
{
    QString name;
    QStringList columns;
    QVector<QStringList> rows;
    qint64 bytes = 0;
};

// Opens the file as the client does (key, then a first read) and reads
// every column of every row of every table; empty when it cannot.
QVector<StoredTable> readDeclaration(const QString &path);

// Puts the stored texts into the forms with plain setters, no binding, no
// rules: every field whose object name is a column of a single-record table
// gets that column's text (setText, setCurrentText, setPlainText), and the
// list pages' tables, in the order of the tree, get the list tables' rows,
// every column. The number of texts set.
int fillForms(QWidget *root, const QVector<StoredTable> &tables, const QSet<QString> &lists);

// The window of a main page as the client shows it: the main page in a
// dialog, at most the screen's size, maximised.
int showMaximised(QWidget *page, const QString &title);

} // namespace BenchChild
