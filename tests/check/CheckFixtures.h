#pragma once

#include "KEPFieldCheckService.h"
#include "KEPTestSupport.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class KEPAutoTableWidget;
class QTabWidget;

// Several test classes in one executable: each file registers its class and
// main runs them in turn.
namespace CheckTests {

using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<Factory> &factories();

template <typename T> struct Registration
{
    Registration()
    {
        factories().push_back([] { return std::make_unique<T>(); });
    }
};

} // namespace CheckTests

#define CHECK_REGISTER_TEST(Class) static CheckTests::Registration<Class> registration##Class;

namespace CheckFixture {

// A record filled in every column (a valid mobile number and ranking where
// it has one), so complete whatever its required-field set.
// A text that the rule of a date column takes.
QString filledDate(const KEPDateRule &rule);

template <class T> T filledRecord()
{
    T record;
    const KEPDateRules &dates = tableDateRules<T>();
    const QVector<KEPColumnDef> &defs = T::tableDef().columns;
    for (int column = 0; column < defs.size(); ++column) {
        const QString &name = defs.at(column).name;
        if (name == QLatin1String("_USE_FOR_CHECK")) {
            continue;
        }
        const bool phone = name == QLatin1String("mobileNumber");
        const bool ranking = defs.at(column).ranking != KEPRankingKind::None;
        const auto date = dates.constFind(name);
        record.setValue(name, date != dates.cend() ? filledDate(*date)
                              : phone              ? QStringLiteral("13800000000")
                              : ranking            ? QStringLiteral("1/3")
                                                   : QStringLiteral("1"));
    }
    return record;
}

// Makes the file (created when missing) the main model's declaration file.
void useDeclarationFile(const QString &path);
// Removes every row of every table of the open file.
void clearDeclaration();
// Stores the registration row of the item and loads it into the model.
void registerItem(qint64 itemCode, qint64 subItemCode = 0, const QString &subItemNames = {});
// Stores the header row of a working file.
void writeWorkingHeader();

// What the fixtures do with one record type, found by its table name.
struct RecordOps
{
    // Inserts a row that is filled in every column.
    std::function<void()> insertFilled;
    // Empties one column of every stored row and makes it required.
    std::function<void(const QString &column)> blankColumn;
    // Writes the text into one column of every stored row, required or not.
    std::function<void(const QString &column, const QString &text, bool required)> setColumn;
    // Writes the value (bytes included) into one column of every stored row
    // and makes it required.
    std::function<void(const QString &column, const QVariant &value)> putValue;
    std::function<void()> removeAll;
    // Binds a list table to the type (list records only).
    std::function<void(KEPAutoTableWidget *table, const QList<QPushButton *> &buttons)> bindTable;
    // Shows the stored row in a form page, as the page binding does when it
    // builds the page.
    std::function<void(QWidget *page)> fillPage;
    // What the form shows of the columns, as the binding reads it, by column
    // (the required-field set left out).
    std::function<QHash<QString, QVariant>(QWidget *form)> readPage;
    // Shows a row of these values (other columns empty) in the form, as
    // filling a page from its row does.
    std::function<void(QWidget *form, const QHash<QString, QVariant> &values)> showRow;
    // A column of the first stored row; invalid without one.
    std::function<QVariant(const QString &column)> storedValue;
    QStringList columns;
    // The columns every row asks for, whatever its required-field set.
    QStringList requiredColumns;
    // The rules of the table's date columns, as its definition gives them.
    KEPDateRules dateRules;
    // The table's percentage columns, as its definition gives them.
    QSet<QString> percentNames;
    // The table's decimal columns, as its definition gives them.
    QSet<QString> decimalNames;
    // The table's ranking columns, as its definition gives them.
    QSet<QString> rankingNames;
    // Text columns a page may show without the identity or phone rules.
    QStringList pageColumns;
    // A column whose emptiness makes a row incomplete once it is required.
    QString checkableColumn;
};
const RecordOps &recordOps(const QString &tableName);

// Inserts one filled row of every record type the item's chain judges.
void fillDeclaration(qint64 itemCode);

// A main window laid out like the editor's: a top tab widget whose second tab
// holds a second tab level; some pages sit in a third level and inside a
// scroll area. Every page of the item's chain is a widget named like the
// page class; form pages show two columns of their record in line edits,
// list pages a bound list table named "tableWidget". Form pages show the
// stored row, as a built page does. The last top tab is the final page.
class FixtureMainWindow : public QWidget
{
public:
    // Pages named in leftOut are not built; a given final page is used as
    // the last tab instead of a plain one.
    explicit FixtureMainWindow(qint64 itemCode, const QStringList &leftOut = {},
                               QWidget *finalPage = nullptr);

    const QVector<KEPCheckEntry> &chain() const { return m_chain; }
    QWidget *page(int entry) const { return m_pages.value(entry); }
    // The line edits of a form page, in column order.
    QList<QWidget *> fields(int entry) const;
    KEPAutoTableWidget *table(int entry) const;
    QStringList fieldColumns(int entry) const { return fieldColumnsFor(m_chain, entry); }
    // The columns the form page of an entry shows: pages of one record each
    // show columns of their own.
    static QStringList fieldColumnsFor(const QVector<KEPCheckEntry> &chain, int entry);
    QTabWidget *topTabs() const { return m_topTabs; }
    QWidget *finalPage() const { return m_finalPage; }

private:
    QWidget *buildPage(int entry);

    QVector<KEPCheckEntry> m_chain;
    QVector<QWidget *> m_pages;
    QTabWidget *m_topTabs = nullptr;
    QWidget *m_finalPage = nullptr;
};

// Switches the client's debug lines on and collects them while it lives
// (they still reach the test log).
class DebugLines
{
public:
    bool contains(const QString &part) const { return m_log.contains(part); }

private:
    KEPTest::MessageLog m_log{true};
};

using KEPTest::isMarked;

} // namespace CheckFixture
