#include "KEPListPairRunner.h"

#include "KEPAutoTableWidget.h"
#include "KEPEdit.h"
#include "KEPTableMetaDataProvider.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QtTest>

namespace KEPPageTest {

namespace {

bool isInputWidget(const QWidget *widget)
{
    if (widget->metaObject()->indexOfProperty("KEPText") >= 0 ||
        widget->property("KEPDataSupported").toBool()) {
        return true;
    }
    if (qobject_cast<const QLineEdit *>(widget) != nullptr ||
        qobject_cast<const QComboBox *>(widget) != nullptr ||
        qobject_cast<const QTextEdit *>(widget) != nullptr ||
        qobject_cast<const QPlainTextEdit *>(widget) != nullptr ||
        qobject_cast<const QAbstractSpinBox *>(widget) != nullptr) {
        return true;
    }
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    return button != nullptr && button->isCheckable();
}

// A part of another input, or of a window of its own (a picker's popup).
// A part named by the form (a PDF field's name edit) is an input itself.
bool isPartOfAnotherInput(const QWidget *widget, const QWidget *dialog)
{
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")) &&
        !widget->isWindow()) {
        return false;
    }
    for (const QWidget *up = widget->parentWidget(); up != nullptr && up != dialog;
         up = up->parentWidget()) {
        if (up->isWindow() || isInputWidget(up)) {
            return true;
        }
    }
    return widget->isWindow();
}

QStringList headerTexts(const KEPAutoTableWidget *table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem *item = table->horizontalHeaderItem(column);
        texts << (item == nullptr ? QString() : item->text());
    }
    return texts;
}

// One test's run of a pair: the dialog seams answered, a declaration of its
// own prepared as the pair asks, and the page built on it.
struct PairRun
{
    explicit PairRun(const ListPair &pair)
    {
        if (pair.prepare) {
            pair.prepare(declaration);
        }
        page = pair.makePage();
    }

    KEPTest::DialogAnswering answering;
    Declaration declaration;
    std::unique_ptr<QWidget> page;
};

} // namespace

QList<QWidget *> dialogInputs(const QWidget *dialog)
{
    QList<QWidget *> inputs;
    for (QWidget *widget : dialog->findChildren<QWidget *>()) {
        if (isInputWidget(widget) && !isPartOfAnotherInput(widget, dialog)) {
            inputs << widget;
        }
    }
    return inputs;
}

ListPair ListPair::storedAs(const QHash<QString, QString> &differences) const
{
    ListPair pair = *this;
    pair.storedDifferences = differences;
    return pair;
}

ListPair ListPair::shownAs(const QHash<QString, QString> &differences) const
{
    ListPair pair = *this;
    pair.shownDifferences = differences;
    return pair;
}

ListPair ListPair::preparedBy(std::function<void(Declaration &)> preparation) const
{
    ListPair pair = *this;
    pair.prepare = std::move(preparation);
    return pair;
}

ListPair ListPair::showing(const QStringList &columns) const
{
    ListPair pair = *this;
    pair.shownColumns = columns;
    return pair;
}

const QStringList &ListPair::listColumns() const
{
    return shownColumns.isEmpty() ? columns : shownColumns;
}

QString ListPair::expectedStored(const QString &column) const
{
    return storedDifferences.value(column, sample.value(column));
}

QString ListPair::expectedShown(const QString &column) const
{
    return shownDifferences.value(column, expectedStored(column));
}

ListPairTest::ListPairTest(ListPairs pairs) : m_makePairs(std::move(pairs)) {}

void ListPairTest::initTestCase()
{
    m_pairs = m_makePairs();
    QVERIFY(!m_pairs.isEmpty());
}

void ListPairTest::cleanup()
{
    KEPEdit::setReadOnlyModeForTesting(false);
}

void ListPairTest::addPairRows()
{
    QTest::addColumn<int>("pair");
    for (int i = 0; i < m_pairs.size(); ++i) {
        QTest::newRow(qPrintable(m_pairs.at(i).pageClass)) << i;
    }
}

const ListPair &ListPairTest::pair() const
{
    QFETCH(int, pair);
    return m_pairs.at(pair);
}

void ListPairTest::thePageShowsItsColumnsAndLimit_data()
{
    addPairRows();
}

void ListPairTest::thePageShowsItsColumnsAndLimit()
{
    const ListPair &pair = this->pair();
    PairRun run(pair);
    QWidget *page = run.page.get();
    page->show();

    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pair.pageClass);
    KEPAutoTableWidget *table = tableOf(page);
    QVERIFY(table != nullptr);
    QCOMPARE(table->columnNames().mid(0, pair.listColumns().size()), pair.listColumns());
    QCOMPARE(headerTexts(table), pair.captions);
    for (int column = 0; column < table->columnCount(); ++column) {
        QVERIFY2(table->isColumnHidden(column) == pair.hiddenColumns.contains(column),
                 qPrintable(QStringLiteral("column %1").arg(column)));
    }

    QCOMPARE(table->maxRowCount(), pair.limit.rows);
    ITableMetaDataProvider *provider = table->metaDataProvider();
    QCOMPARE(provider != nullptr, !pair.limit.jointTables.isEmpty());
    if (provider != nullptr) {
        const QStringList names = provider->getTableNames();
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()),
                 QSet<QString>(pair.limit.jointTables.cbegin(), pair.limit.jointTables.cend()));
        QVERIFY(provider->containsTable(pair.tableName));
    }

    QCOMPARE(child<QPushButton>(page, QStringLiteral("addButton"))->text(), QStringLiteral("新增"));
    QCOMPARE(child<QPushButton>(page, QStringLiteral("delButton"))->text(), QStringLiteral("删除"));
    QCOMPARE(child<QPushButton>(page, QStringLiteral("saveButton"))->text(),
             QStringLiteral("编辑"));
    const ButtonStates buttons = buttonsOf(page);
    QVERIFY(buttons.add && !buttons.del && !buttons.edit);
}

void ListPairTest::everyDialogInputIsAColumn_data()
{
    addPairRows();
}

void ListPairTest::everyDialogInputIsAColumn()
{
    const ListPair &pair = this->pair();
    PairRun run(pair);
    QWidget *page = run.page.get();

    QStringList inputs;
    QStringList shownInputs;
    QString title;
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        dialog->show();
        title = dialog->windowTitle();
        for (const QWidget *input : dialogInputs(dialog)) {
            inputs << input->objectName();
            if (input->isVisibleTo(dialog)) {
                shownInputs << input->objectName();
            }
        }
        return int(QDialog::Rejected);
    });
    clickButton(page, QStringLiteral("addButton"));
    QCOMPARE(KEPModalRunner::runCount(), 1);
    QCOMPARE(title, QStringLiteral("新增"));

    QVERIFY(!inputs.isEmpty());
    for (const QString &name : qAsConst(inputs)) {
        QVERIFY2(pair.columns.contains(name), qPrintable(name + QStringLiteral(" is no column")));
    }
    // The sample fills every input the user sees, and no other.
    for (const QString &name : qAsConst(shownInputs)) {
        QVERIFY2(pair.sample.contains(name), qPrintable(name + QStringLiteral(" has no sample")));
    }
    for (auto it = pair.sample.cbegin(); it != pair.sample.cend(); ++it) {
        QVERIFY2(inputs.contains(it.key()), qPrintable(it.key() + QStringLiteral(" has no input")));
    }
}

void ListPairTest::aSampleRowIsStoredAndShownAgainUnchanged_data()
{
    addPairRows();
}

void ListPairTest::aSampleRowIsStoredAndShownAgainUnchanged()
{
    const ListPair &pair = this->pair();
    PairRun run(pair);
    QWidget *page = run.page.get();
    page->show();

    // In column order, as the binding fills a dialog: a field that depends
    // on another is set after it.
    KEPModalRunner::pushHandler([&pair](QDialog *dialog) {
        dialog->show();
        for (const QString &column : pair.columns) {
            if (pair.sample.contains(column)) {
                setText(dialog, column, pair.sample.value(column));
            }
        }
        child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
        return dialog->result();
    });
    clickButton(page, QStringLiteral("addButton"));
    QVERIFY(shownTexts().isEmpty());
    const QList<QHash<QString, QString>> stored = pair.storedRows();
    QCOMPARE(stored.size(), 1);
    for (const QString &column : pair.columns) {
        QCOMPARE(stored.first().value(column), pair.expectedStored(column));
    }

    KEPAutoTableWidget *table = tableOf(page);
    QCOMPARE(table->rowCount(), 1);
    const QStringList &shownColumns = pair.listColumns();
    for (int column = 0; column < table->columnCount() && column < shownColumns.size(); ++column) {
        QCOMPARE(table->item(0, column)->text(), pair.expectedShown(shownColumns.at(column)));
    }

    table->selectRow(0);
    QHash<QString, QString> shown;
    KEPModalRunner::pushHandler(saving({}, [&](QDialog *dialog) {
        for (auto it = pair.sample.cbegin(); it != pair.sample.cend(); ++it) {
            shown.insert(it.key(), textOf(dialog, it.key()));
        }
    }));
    clickButton(page, QStringLiteral("saveButton"));
    QCOMPARE(shown, pair.sample);
    QCOMPARE(shownTexts(), QStringList({QStringLiteral("修改成功")}));
    QCOMPARE(pair.storedRows(), stored);
}

} // namespace KEPPageTest
