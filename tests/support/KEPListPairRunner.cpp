/*
 * Puts every list page and its row dialog through one set of checks, steered by the values of a
 * ListPair. Each _data slot makes one row per pair; its test then builds a PairRun, queues a
 * handler for the dialog and clicks a button of the page, which runs that handler before the click
 * returns. Handlers and message box answers therefore have to be queued before the click that
 * needs them. What was entered is compared with the stored rows, the list's cells and, where
 * nothing may change, the bytes of the file.
 */
#include "KEPListPairRunner.h"

#include "KEPAttachmentFields.h"
#include "KEPAutoTableWidget.h"
#include "KEPControlAdapter.h"
#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPPDFWidget.h"
#include "KEPTableMetaDataProvider.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <QtTest>

namespace KEPPageTest {

const QStringList &overseasVentureCaptions()
{
    static const QStringList captions = {
        "开始时间",       "结束时间", "所在国家（地区）", "工作单位（中文）", "工作单位（英文）",
        "职务职责和贡献", "附件"};
    return captions;
}

const QHash<QString, QString> &overseasVentureSample()
{
    static const QHash<QString, QString> sample = {{"KaiShiShiJian", "2010-03-01"},
                                                   {"JieShuShiJian", "2014-05-31"},
                                                   {"SuoZaiGuoJia", "德国"},
                                                   {"GongZuoDanWeiZhongWen", "某某公司"},
                                                   {"GongZuoDangWeiYingWen", "Some GmbH"},
                                                   {"ZhiWuZhiZeHeGongXian", "创始人"},
                                                   {"FuJianMingCheng", "创业证明.pdf"},
                                                   {"FuJianShuJu", "%PDF-1.4 创业证明"}};
    return sample;
}

namespace {

// A field of the forms is known by a declared KEPText property or a true KEPDataSupported,
// whatever Qt class it has; the standard Qt inputs are asked for after that.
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
    // Only a checkable button holds a state that a user enters. A plain push button merely starts
    // something, so it is no input.
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    return button != nullptr && button->isCheckable();
}

// A part of another input, or of a window of its own (a picker's popup).
// A part named by the form (a PDF field's name edit) is an input itself.
bool isPartOfAnotherInput(const QWidget *widget, const QWidget *dialog)
{
    // Qt names inner widgets of its own with a leading qt_, as the editor of a spin box, so such a
    // name does not count as given by the form. A named window is no exception either: it goes on
    // to the checks below.
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")) &&
        !widget->isWindow()) {
        return false;
    }
    // The walk stops short of the dialog. The dialog is itself a window, and reaching it would
    // make each unnamed input in it a part of something else.
    for (const QWidget *up = widget->parentWidget(); up != nullptr && up != dialog;
         up = up->parentWidget()) {
        if (up->isWindow() || isInputWidget(up)) {
            return true;
        }
    }
    // With no input and no window above it, only being a window itself still rules the widget out.
    return widget->isWindow();
}

// A column without a header item gives an empty text, so the result keeps one text per column and
// lines up with the captions it is compared with.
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
    // The members are complete before this body runs, so prepare works on an open declaration, and
    // what it stores is in place when makePage builds the page.
    explicit PairRun(const ListPair &pair)
    {
        if (pair.prepare) {
            pair.prepare(declaration);
        }
        page = pair.makePage();
    }

    // The order of these members counts. The answering stands before the declaration is opened,
    // and destruction runs backwards, so the page goes before the declaration it was built on.
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    std::unique_ptr<QWidget> page;
};

// A main window closed and deleted at the latest when the test ends, so that
// read-only mode never outlasts a failed test.
struct ClosedAtEnd
{
    explicit ClosedAtEnd(QDialog *window) : dialog(window) {}
    ~ClosedAtEnd() { close(); }
    void close()
    {
        // The QPointer turns null once the dialog is deleted, here or by anyone else. A test may
        // thus close the window early, and the destructor's second call does nothing.
        if (dialog) {
            dialog->close();
            delete dialog.data();
        }
    }
    QPointer<QDialog> dialog;
};

// Enters the pair's sample through the page's add dialog, in column order as
// the binding fills a dialog: a field that depends on another is set after it.
void addSampleRow(const ListPair &pair, QWidget *page)
{
    // The handler may hold the pair by reference because the dialog runs within the click below,
    // while the pair is still alive.
    KEPModalRunner::pushHandler([&pair](QDialog *dialog) {
        // setText refuses a choice field that is hidden from the user, so the dialog is shown
        // before the first field is written.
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
}

} // namespace

// Hidden inputs are listed too. A caller that wants only what the user sees asks each widget for
// its visibility.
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

// The handler writes through the pointer at a later click, so the ViewedRow must outlive the
// dialog's run.
KEPModalRunner::Handler viewing(ViewedRow *seen)
{
    return [seen](QDialog *dialog) {
        dialog->show();
        settle();
        for (const QWidget *input : dialogInputs(dialog)) {
            seen->values.insert(input->objectName(), textOf(dialog, input->objectName()));
        }
        seen->changeable = changeableWidgets(dialog);
        auto *save = child<QPushButton>(dialog, QStringLiteral("saveButton"));
        // A dialog without a save button counts as one that can save, so the check for a disabled
        // button fails instead of passing over a missing one.
        seen->saveEnabled = save == nullptr || save->isEnabled();
        for (KEPPdfWidget *pdf : dialog->findChildren<KEPPdfWidget *>()) {
            // An empty PDF field leaves no entry, which keeps the size of viewerTitles equal to
            // the number of fields that hold a document.
            if (KEPControlAdapter(pdf).getKEPData().toByteArray().isEmpty()) {
                continue;
            }
            const QString field = pdf->objectName();
            seen->documentNames.insert(field, textOf(dialog, pdf->getPdfFileNameCtrlName()));
            QPushButton *view = nullptr;
            for (QPushButton *button : pdf->findChildren<QPushButton *>()) {
                if (button->text() == QStringLiteral("查看")) {
                    view = button;
                }
            }
            // A document whose button cannot be used still gets an entry but no viewer run, so
            // both the title and the number of runs will differ from what the test expects.
            if (view == nullptr || !view->isVisibleTo(dialog) || !view->isEnabled()) {
                seen->viewerTitles.insert(field, QStringLiteral("<not viewable>"));
                continue;
            }
            // The viewer runs within the click on its button, so its handler is queued right
            // before that click, one for each document.
            KEPModalRunner::pushHandler([seen, field](QDialog *viewer) {
                seen->viewerTitles.insert(field, viewer->findChild<KEPPDFWidget *>() != nullptr
                                                     ? viewer->windowTitle()
                                                     : QStringLiteral("<no document>"));
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(view, Qt::LeftButton);
        }
        return int(QDialog::Rejected);
    };
}

// Like the three functions after it, this changes a copy and returns it, so calls can be chained
// on a fresh pair. A second storedAs replaces the differences of the first; they are not merged.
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

// The reference points into this pair, so the pair has to outlive its use.
const QStringList &ListPair::listColumns() const
{
    return shownColumns.isEmpty() ? columns : shownColumns;
}

// The stored difference wins, then the sample's text; a column in neither is expected to be empty.
// With a sample of "5" and a stored difference of "5.0", "5.0" is expected.
QString ListPair::expectedStored(const QString &column) const
{
    return storedDifferences.value(column, sample.value(column));
}

// Builds on the stored text, not on the sample: a column given "5.0" by storedAs is expected as
// "5.0" in the list too, unless shownAs names another text.
QString ListPair::expectedShown(const QString &column) const
{
    return shownDifferences.value(column, expectedStored(column));
}

// Only the function is kept here. The pairs are made in initTestCase, when the test class is run.
ListPairTest::ListPairTest(ListPairs pairs) : m_makePairs(std::move(pairs)) {}

void ListPairTest::initTestCase()
{
    m_pairs = m_makePairs();
    // Without a pair, no data row would exist and nothing would be checked.
    QVERIFY(!m_pairs.isEmpty());
}

void ListPairTest::cleanup()
{
    // Qt Test calls this after each data row, failed ones included, so read-only mode left on by
    // one row does not reach the next.
    KEPEdit::setReadOnlyModeForTesting(false);
}

void ListPairTest::addPairRows()
{
    QTest::addColumn<int>("pair");
    for (int i = 0; i < m_pairs.size(); ++i) {
        // The row carries the pair's index rather than the pair, so ListPair need not be
        // registered as a meta type.
        QTest::newRow(qPrintable(m_pairs.at(i).pageClass)) << i;
    }
}

// QFETCH reads the current data row, so this works only while a test with addPairRows data runs.
// The fetched number hides the method's own name inside the body.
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
    // Only the leading columns are compared, so a table may have further ones behind those of the
    // record. The captions checked next cover all of them.
    QCOMPARE(table->columnNames().mid(0, pair.listColumns().size()), pair.listColumns());
    QCOMPARE(headerTexts(table), pair.captions);
    for (int column = 0; column < table->columnCount(); ++column) {
        QVERIFY2(table->isColumnHidden(column) == pair.hiddenColumns.contains(column),
                 qPrintable(QStringLiteral("column %1").arg(column)));
    }

    QCOMPARE(table->maxRowCount(), pair.limit.rows);
    ITableMetaDataProvider *provider = table->metaDataProvider();
    // A provider must be present exactly when the pair names joint tables.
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
    // With no row selected, adding is the only thing offered.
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
    // The handler only gathers; the checks follow the click. QVERIFY leaves its function with a
    // bare return, which a handler that returns an int cannot contain.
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

    // With an empty list the next two loops would pass without checking anything.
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

    addSampleRow(pair, page);
    // Storing a new row is silent: a box here would be a warning or a question.
    QVERIFY(shownTexts().isEmpty());
    const QList<QHash<QString, QString>> stored = pair.storedRows();
    QCOMPARE(stored.size(), 1);
    // Columns outside the sample are compared as well, so a value that slipped into one of them
    // shows up.
    for (const QString &column : pair.columns) {
        QCOMPARE(stored.first().value(column), pair.expectedStored(column));
    }

    KEPAutoTableWidget *table = tableOf(page);
    QCOMPARE(table->rowCount(), 1);
    const QStringList &shownColumns = pair.listColumns();
    // Columns of the table behind those of the record have no expected text and are left out.
    for (int column = 0; column < table->columnCount() && column < shownColumns.size(); ++column) {
        QCOMPARE(table->item(0, column)->text(), pair.expectedShown(shownColumns.at(column)));
    }

    table->selectRow(0);
    QHash<QString, QString> shown;
    // No fields are given, so the row is saved just as the dialog loaded it. The look runs before
    // the save, while the loaded texts are still in place.
    KEPModalRunner::pushHandler(saving({}, [&](QDialog *dialog) {
        for (auto it = pair.sample.cbegin(); it != pair.sample.cend(); ++it) {
            shown.insert(it.key(), textOf(dialog, it.key()));
        }
    }));
    clickButton(page, QStringLiteral("saveButton"));
    QCOMPARE(shown, pair.sample);
    QCOMPARE(shownTexts(), QStringList({QStringLiteral("修改成功")}));
    // Saving an unchanged row must leave every column as the first save stored it.
    QCOMPARE(pair.storedRows(), stored);
}

void ListPairTest::aViewedRowOpensReadOnlyAndChangesNothing_data()
{
    addPairRows();
}

void ListPairTest::aViewedRowOpensReadOnlyAndChangesNothing()
{
    const ListPair &pair = this->pair();
    PairRun run(pair);
    run.page->show();
    addSampleRow(pair, run.page.get());
    const QList<QHash<QString, QString>> stored = pair.storedRows();
    QCOMPARE(stored.size(), 1);
    // The page that entered the row goes first, and the records of boxes and dialogs are emptied,
    // so everything counted below comes from the read-only window.
    run.page.reset();
    KEPMessageBox::clear();
    KEPModalRunner::clear();

    // The file stays writable, so that any write would show in its bytes.
    const QByteArray hash = KEPTest::fileHash(run.declaration.path());
    // Created after the sample row was stored, so that insert is not counted.
    WriteCounter counter;
    // The factory is needed only while the window is built and is taken back right after, as it
    // refers to this test's pair. With release() the page is no longer owned here.
    KEPEditManager::setMainPageFactoryForTesting(
        [&pair](const KEP_Table_Registration &) { return pair.makePage().release(); });
    ClosedAtEnd window(KEPEditManager::getManager()->createExecReadOnlyEdit());
    KEPEditManager::setMainPageFactoryForTesting({});
    QVERIFY(window.dialog != nullptr);
    window.dialog->show();
    settle();
    QVERIFY(tableOf(window.dialog) != nullptr);
    // The window wraps the page, so the page is found as the parent of its table.
    QWidget *page = tableOf(window.dialog)->parentWidget();
    ButtonStates buttons = buttonsOf(page);
    QVERIFY(!buttons.add && !buttons.del && !buttons.edit);
    tableOf(page)->selectRow(0);
    buttons = buttonsOf(page);
    // With a row selected the edit button comes alive even in read-only mode, since it is the way
    // to open the row for viewing.
    QVERIFY(!buttons.add && !buttons.del && buttons.edit);
    // Shown again, as on a return to its tab, the page keeps its row openable.
    page->hide();
    page->show();
    settle();
    buttons = buttonsOf(page);
    QVERIFY(!buttons.add && !buttons.del && buttons.edit);

    ViewedRow seen;
    KEPModalRunner::pushHandler(viewing(&seen));
    clickButton(page, QStringLiteral("saveButton"));
    // Closed before the checks, because read-only mode must have ended by the time it is asked for
    // below, and a failed check then leaves no window open.
    window.close();

    // The row dialog is one run and each viewer another. The overseas-venture sample has one PDF
    // text, so its row makes 1 + 1 = 2 runs.
    QCOMPARE(KEPModalRunner::runCount(), 1 + seen.viewerTitles.size());
    for (auto it = pair.sample.cbegin(); it != pair.sample.cend(); ++it) {
        QVERIFY2(seen.values.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    QVERIFY2(seen.changeable.isEmpty(), qPrintable(seen.changeable.join(QStringLiteral(", "))));
    QVERIFY(!seen.saveEnabled);
    // Every attachment of the row opens in the viewer under its name.
    int documents = 0;
    for (auto it = pair.sample.cbegin(); it != pair.sample.cend(); ++it) {
        // A sample text that begins this way stands for a document's bytes, so its field must have
        // led to a viewer.
        if (it.value().startsWith(QLatin1String("%PDF-"))) {
            ++documents;
            QVERIFY(!seen.documentNames.value(it.key()).isEmpty());
            QCOMPARE(seen.viewerTitles.value(it.key()), seen.documentNames.value(it.key()));
        }
    }
    // The other direction: no field held a document beyond those of the sample.
    QCOMPARE(seen.viewerTitles.size(), documents);
    QVERIFY(shownTexts().isEmpty());
    QVERIFY(!KEPEdit::getEdit()->isReadOnlyMode());
    QCOMPARE(counter.writes(), 0);
    QCOMPARE(pair.storedRows(), stored);
    QCOMPARE(KEPTest::fileHash(run.declaration.path()), hash);
}

void ListPairTest::deletingARowAsksFirst_data()
{
    addPairRows();
}

void ListPairTest::deletingARowAsksFirst()
{
    const ListPair &pair = this->pair();
    PairRun run(pair);
    QWidget *page = run.page.get();
    page->show();
    addSampleRow(pair, page);
    KEPAutoTableWidget *table = tableOf(page);
    QCOMPARE(table->rowCount(), 1);
    KEPMessageBox::clear();
    const QByteArray hash = KEPTest::fileHash(run.declaration.path());

    table->selectRow(0);
    KEPMessageBox::pushAnswer(false);
    clickButton(page, QStringLiteral("delButton"));
    QCOMPARE(KEPMessageBox::shown().size(), 1);
    const KEPMessageBox::Shown asked = KEPMessageBox::last();
    QCOMPARE(asked.icon, QMessageBox::Question);
    QCOMPARE(asked.title, QStringLiteral("提示"));
    QCOMPARE(asked.text, QStringLiteral("确定删除所选记录吗？"));
    QCOMPARE(asked.buttons, (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(pair.storedRows().size(), 1);
    // A refused deletion may not even rewrite the same content, so the bytes are compared and not
    // just the rows.
    QCOMPARE(KEPTest::fileHash(run.declaration.path()), hash);

    table->selectRow(0);
    KEPMessageBox::pushAnswer(true);
    clickButton(page, QStringLiteral("delButton"));
    // The list goes back to the last clear: the refused question and the accepted one. The
    // deletion itself reports nothing.
    QCOMPARE(shownTexts(), (QStringList{asked.text, asked.text}));
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(pair.storedRows().isEmpty());
}

void ListPairTest::closingATypedRowAsksAndStoresItOnlyWhenSaved_data()
{
    addPairRows();
}

void ListPairTest::closingATypedRowAsksAndStoresItOnlyWhenSaved()
{
    const ListPair &pair = this->pair();
    PairRun run(pair);
    QWidget *page = run.page.get();
    page->show();

    bool keptOpen = false;
    KEPModalRunner::pushHandler([&pair, &keptOpen](QDialog *dialog) {
        dialog->show();
        settle();
        for (const QString &column : pair.columns) {
            if (pair.sample.contains(column)) {
                setText(dialog, column, pair.sample.value(column));
            }
        }
        KEPMessageBox::pushAnswer(KEPMessageBox::SaveChoice::Cancel);
        dialog->close();
        // Taken between the two closes, when the dialog must still be open and the table empty.
        // After the second close neither could be told any more.
        keptOpen = dialog->isVisible() && pair.storedRows().isEmpty();
        KEPMessageBox::pushAnswer(KEPMessageBox::SaveChoice::Save);
        dialog->close();
        return dialog->result();
    });
    clickButton(page, QStringLiteral("addButton"));

    QVERIFY(keptOpen);
    QStringList asked;
    for (const KEPMessageBox::Shown &box : KEPMessageBox::shown()) {
        // The question about unsaved changes is the one with three buttons, so other boxes do not
        // disturb the count.
        if (box.buttons.size() == 3) {
            asked << box.text;
        }
    }
    const QString text = QStringLiteral("“新增”有未保存的修改。");
    QCOMPARE(asked, (QStringList{text, text}));
    const QList<QHash<QString, QString>> stored = pair.storedRows();
    QCOMPARE(stored.size(), 1);
    for (const QString &column : pair.columns) {
        QCOMPARE(stored.first().value(column), pair.expectedStored(column));
    }
}

void ListPairTest::returnInARowFieldPressesNoButton_data()
{
    addPairRows();
}

void ListPairTest::returnInARowFieldPressesNoButton()
{
    const ListPair &pair = this->pair();
    PairRun run(pair);
    QWidget *page = run.page.get();
    page->show();

    int pressed = 0;
    QString endedBy;
    KEPModalRunner::pushHandler([&pressed, &endedBy](QDialog *dialog) {
        dialog->show();
        settle();
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
            if (!edit->isVisibleTo(dialog) || !edit->isEnabled()) {
                continue;
            }
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
            ++pressed;
            // Return set something off if the dialog closed or a file was asked for. The loop
            // stops there, so endedBy names the field at fault; the parent's class helps where the
            // edit has no name of its own.
            if (!dialog->isVisible() || !KEPFileDialog::askedFilters().isEmpty()) {
                endedBy = edit->objectName() + QLatin1Char(':') +
                          QString::fromLatin1(edit->parentWidget()->metaObject()->className());
                break;
            }
        }
        return int(QDialog::Rejected);
    });
    clickButton(page, QStringLiteral("addButton"));

    QVERIFY2(endedBy.isEmpty(), qPrintable(QStringLiteral("Return in ") + endedBy));
    // At least one field must have received the key, or the test would have shown nothing.
    QVERIFY(pressed > 0);
    QCOMPARE(KEPFileDialog::askedFilters(), QStringList());
    QVERIFY(pair.storedRows().isEmpty());
}

} // namespace KEPPageTest
