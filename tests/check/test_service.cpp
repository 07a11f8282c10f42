/*
 * Checks what KEPFieldCheckService does to widgets: finding them by name, marking them through
 * their style sheets, putting tables into check mode and switching tabs until a page shows. The
 * usual order is registerPageWidgets, then highlightInvalidWidgets, then clearInvalidMarks, which
 * gives each widget its former sheet back. The service is one shared object that outlives the
 * widgets each test creates, so several tests destroy widgets it still knows and then call it
 * again.
 */
#include "CheckFixtures.h"

#include "KEPAttachmentFields.h"
#include "KEPAutoTableWidget.h"
#include "KEPFieldCheckService.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using CheckFixture::isMarked;

namespace {

using WidgetFactory = std::function<QWidget *(QWidget *parent)>;

} // namespace

// The factories travel through a QTest data column, which requires a type known to Qt's meta-type
// system. The macro specializes a global Qt template and therefore stands outside the anonymous
// namespace.
Q_DECLARE_METATYPE(WidgetFactory)

class CheckServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void laterWidgetOfAClassWinsTheName();
    void widgetsAreFoundByObjectNameToo();
    void destroyedWidgetsAreForgotten();

    void markingAppendsTheRuleOfTheFirstMatchingClass_data();
    void markingAppendsTheRuleOfTheFirstMatchingClass();
    void markingAgainAddsNoSecondRuleAndOneClearRestores();
    void registeringAgainKeepsTheSheetToRestore();
    void clearingTakesOnlyTheMarkFromAnUnregisteredWidget();
    void clearingWithNothingMarkedChangesNothing();
    void clearingSkipsWidgetsThatWereDestroyed();

    void emptyTableIsMarkedInsteadOfCheckMode();
    void tableWithRowsIsToldToShowItsMissingCells();

    void revealSwitchesInnerTabBeforeOuter();
    void pageOutsideAnyTabSwitchesNothing();
    void revealOfNullOrDestroyedPageIsHarmless();

    void checkWithoutAnOpenWindowFails();
};

// QtTest calls this after every test function and every data row, even a failed one, so no mark
// leaks into the next test through the shared service. The widgets local to the test are gone by
// then, so clearing has to cope with destroyed ones.
void CheckServiceTest::cleanup()
{
    KEPFieldCheckService::getService()->clearInvalidMarks();
}

// Several widgets can share a class name, and the one registered last answers to it. Here the
// nested second replaces first, and box is found as QWidget although root has that class too.
void CheckServiceTest::laterWidgetOfAClassWinsTheName()
{
    QWidget root;
    auto *first = new QLineEdit(&root);
    auto *box = new QWidget(&root);
    auto *second = new QLineEdit(box);
    Q_UNUSED(first)
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    service->registerPageWidgets(&root);
    QCOMPARE(service->findPageWidget(QStringLiteral("QLineEdit")), second);
    QVERIFY(service->findPageWidget(QStringLiteral("QWidget")) == box);
    QVERIFY(service->findPageWidget(QStringLiteral("NoSuchPage")) == nullptr);
}

void CheckServiceTest::widgetsAreFoundByObjectNameToo()
{
    QWidget root;
    auto *page = new QWidget(&root);
    page->setObjectName(QStringLiteral("tab_studio"));
    KEPFieldCheckService::getService()->registerPageWidgets(&root);
    QCOMPARE(KEPFieldCheckService::getService()->findPageWidget(QStringLiteral("tab_studio")),
             page);
}

void CheckServiceTest::destroyedWidgetsAreForgotten()
{
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    auto root = std::make_unique<QWidget>();
    auto *page = new QTextEdit(root.get());
    page->setObjectName(QStringLiteral("closingPage"));
    service->registerPageWidgets(root.get());
    QVERIFY(service->findPageWidget(QStringLiteral("closingPage")) == page);

    // Deleting root deletes page as its child. The page was known under its object name and its
    // class name, and both entries have to go, or a lookup would return a dangling pointer.
    root.reset();
    QVERIFY(service->findPageWidget(QStringLiteral("closingPage")) == nullptr);
    QVERIFY(service->findPageWidget(QStringLiteral("QTextEdit")) == nullptr);
}

void CheckServiceTest::markingAppendsTheRuleOfTheFirstMatchingClass_data()
{
    QTest::addColumn<WidgetFactory>("make");
    // The start of the expected rule, or empty for a class that gets no mark. In a Qt style sheet
    // the leading dot matches exactly that class and no subclass, so the rule does not spread to
    // derived widgets inside the marked one.
    QTest::addColumn<QString>("selector");

    // A box's rule holds for the closed box alone, not for the chosen entry
    // of its list.
    QTest::newRow("combo box") << WidgetFactory([](QWidget *p) { return new QComboBox(p); })
                               << ".QComboBox:vertical:!selected";
    QTest::newRow("line edit") << WidgetFactory([](QWidget *p) { return new QLineEdit(p); })
                               << ".QLineEdit";
    QTest::newRow("text edit") << WidgetFactory([](QWidget *p) { return new QTextEdit(p); })
                               << ".QTextEdit";
    QTest::newRow("list table, a table widget")
        << WidgetFactory([](QWidget *p) { return new KEPAutoTableWidget(p); })
        << ".KEPAutoTableWidget";
    // The photo shows its mark on its picture's frame.
    QTest::newRow("photo field") << WidgetFactory([](QWidget *p) { return new KEPImageWidget(p); })
                                 << ".QLabel";
    QTest::newRow("radio button") << WidgetFactory([](QWidget *p) { return new QRadioButton(p); })
                                  << ".QRadioButton";
    QTest::newRow("other classes keep their sheet")
        << WidgetFactory([](QWidget *p) { return new QPushButton(p); }) << "";
}

void CheckServiceTest::markingAppendsTheRuleOfTheFirstMatchingClass()
{
    QFETCH(WidgetFactory, make);
    QFETCH(QString, selector);
    QWidget root;
    QWidget *widget = make(&root);
    auto *composite = qobject_cast<KEPBaseWidget *>(widget);
    // A composite widget shows its mark on an inner part, so the sheet has to be set and compared
    // there; for other widgets it is the widget itself.
    QWidget *shown = composite != nullptr ? composite->markedPart() : widget;
    // A sheet that is not empty shows both that marking keeps what was there and that clearing
    // restores it exactly.
    const QString own = QStringLiteral("color: blue;");
    shown->setStyleSheet(own);
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    service->registerPageWidgets(&root);

    service->highlightInvalidWidgets({widget});
    QCOMPARE(isMarked(widget), !selector.isEmpty());
    // For a combo box this looks for ".QComboBox:vertical:!selected { background-color". For the
    // push button the selector is empty and the remaining " { background-color" does not occur in
    // "color: blue;", so both sides are false.
    QCOMPARE(shown->styleSheet().contains(selector + QStringLiteral(" { background-color")),
             !selector.isEmpty());
    service->clearInvalidMarks();
    QVERIFY(!isMarked(widget));
    QCOMPARE(shown->styleSheet(), own);
}

void CheckServiceTest::markingAgainAddsNoSecondRuleAndOneClearRestores()
{
    QWidget root;
    auto *combo = new QComboBox(&root);
    auto *edit = new QLineEdit(&root);
    combo->setStyleSheet(QStringLiteral("font: 9pt;"));
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    service->registerPageWidgets(&root);
    service->highlightInvalidWidgets({combo});
    const QString once = combo->styleSheet();
    // The combo box is already marked and is named again together with a new widget. Its sheet
    // must stay the same to the letter, while the line edit still gets its mark.
    service->highlightInvalidWidgets({edit, combo});
    QCOMPARE(combo->styleSheet(), once);
    QVERIFY(isMarked(combo));
    QVERIFY(isMarked(edit));

    service->clearInvalidMarks();
    QCOMPARE(combo->styleSheet(), QStringLiteral("font: 9pt;"));
    // A widget that had no sheet before must end with an empty one.
    QCOMPARE(edit->styleSheet(), QString());
}

void CheckServiceTest::registeringAgainKeepsTheSheetToRestore()
{
    QWidget root;
    auto *edit = new QLineEdit(&root);
    edit->setStyleSheet(QStringLiteral("color: blue;"));
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    service->registerPageWidgets(&root);
    service->highlightInvalidWidgets({edit});

    // As when a viewing window closes and the editable one is registered
    // again while its mark is on; a widget new since then joins with its own.
    auto *later = new QComboBox(&root);
    later->setStyleSheet(QStringLiteral("font: 9pt;"));
    // At this moment the sheet of edit contains the mark. If registering took it as the sheet to
    // restore, the later clearing would bring the mark back instead of "color: blue;".
    service->registerPageWidgets(&root);
    QVERIFY(isMarked(edit));
    QCOMPARE(service->findPageWidget(QStringLiteral("QComboBox")), later);
    service->highlightInvalidWidgets({later});

    service->clearInvalidMarks();
    QCOMPARE(edit->styleSheet(), QStringLiteral("color: blue;"));
    QCOMPARE(later->styleSheet(), QStringLiteral("font: 9pt;"));
}

// The widget never went through registerPageWidgets, so no sheet was noted for it there; its mark
// must still come off and leave its own rule in place.
void CheckServiceTest::clearingTakesOnlyTheMarkFromAnUnregisteredWidget()
{
    QLineEdit stray;
    stray.setStyleSheet(QStringLiteral("color: red;"));
    KEPFieldCheckService::getService()->highlightInvalidWidgets({&stray});
    QVERIFY(isMarked(&stray));
    KEPFieldCheckService::getService()->clearInvalidMarks();
    QVERIFY(!isMarked(&stray));
    QCOMPARE(stray.styleSheet(), QStringLiteral("color: red;"));
}

void CheckServiceTest::clearingWithNothingMarkedChangesNothing()
{
    QWidget root;
    auto *edit = new QLineEdit(&root);
    edit->setStyleSheet(QStringLiteral("color: red;"));
    KEPFieldCheckService::getService()->registerPageWidgets(&root);
    // Having nothing to clear counts as success, not as failure.
    QVERIFY(KEPFieldCheckService::getService()->clearInvalidMarks());
    QCOMPARE(edit->styleSheet(), QStringLiteral("color: red;"));
}

void CheckServiceTest::clearingSkipsWidgetsThatWereDestroyed()
{
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    auto root = std::make_unique<QWidget>();
    auto *edit = new QLineEdit(root.get());
    service->registerPageWidgets(root.get());
    service->highlightInvalidWidgets({edit});
    // The line edit dies while its mark is on, so the service is left with a marked widget that no
    // longer exists.
    root.reset();

    QLineEdit later;
    service->highlightInvalidWidgets({&later});
    QVERIFY(isMarked(&later));
    // Clearing has to pass over the destroyed widget and still reach the one marked after it.
    QVERIFY(service->clearInvalidMarks());
    QVERIFY(!isMarked(&later));
}

void CheckServiceTest::emptyTableIsMarkedInsteadOfCheckMode()
{
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    // A default table has no rows and so no cell that could show what is missing; the table as a
    // whole is marked and no signal is sent.
    QTableWidget table;
    // The spy records only what is emitted after its creation, so it has to precede the call.
    QSignalSpy spy(service, &KEPFieldCheckService::tableCheckModeChanged);
    service->enablePageCheckMode(&table);
    QCOMPARE(spy.count(), 0);
    QVERIFY(isMarked(&table));
}

void CheckServiceTest::tableWithRowsIsToldToShowItsMissingCells()
{
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    QTableWidget table(1, 1);
    QSignalSpy spy(service, &KEPFieldCheckService::tableCheckModeChanged);
    service->enablePageCheckMode(&table);
    QCOMPARE(spy.count(), 1);
    // The signal carries the table and the new state, so a receiver can tell which table is meant.
    QCOMPARE(spy.at(0).at(0).value<QWidget *>(), &table);
    QCOMPARE(spy.at(0).at(1).toBool(), true);
    // The sheet stays empty: a table with rows leaves the display to its cells and is not marked
    // itself.
    QCOMPARE(table.styleSheet(), QString());
}

void CheckServiceTest::revealSwitchesInnerTabBeforeOuter()
{
    QWidget root;
    auto *layout = new QVBoxLayout(&root);
    auto *outer = new QTabWidget(&root);
    layout->addWidget(outer);
    outer->addTab(new QWidget, QStringLiteral("first"));
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    auto *inner = new QTabWidget(holder);
    holderLayout->addWidget(inner);
    outer->addTab(holder, QStringLiteral("second"));
    inner->addTab(new QWidget, QStringLiteral("a"));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *page = new QWidget;
    // The scroll area moves page under its own viewport, so page is not itself a tab of inner.
    scroll->setWidget(page);
    inner->addTab(scroll, QStringLiteral("b"));

    // The result pairs the nearest tab widget with the tab content that holds the page. That is
    // scroll and not page, since a tab widget can only switch to a widget that was added to it.
    const auto innermost = KEPFieldCheckService::findEnclosingTab(page);
    QVERIFY(innermost);
    QCOMPARE(innermost->first, inner);
    QCOMPARE(innermost->second, scroll);

    // The order shows in the signals: the inner level switches first.
    QStringList order;
    // Connected only after the tabs are in place, because adding the first tab to a QTabWidget
    // already emits currentChanged and would put extra entries into order.
    connect(inner, &QTabWidget::currentChanged, this, [&order] { order << "inner"; });
    connect(outer, &QTabWidget::currentChanged, this, [&order] { order << "outer"; });
    // isVisible() is true only if all ancestors are shown as well, so the window has to be shown
    // before page can pass that check.
    root.show();
    KEPFieldCheckService::getService()->revealPage(page);
    // When the outer widget turns to its second tab, the inner one already stands on the right
    // page.
    QCOMPARE(order, QStringList({"inner", "outer"}));
    QVERIFY(page->isVisible());

    // A second reveal uses the same walk.
    outer->setCurrentIndex(0);
    // With both levels back on their first tab, the second reveal has to switch each of them
    // again.
    inner->setCurrentIndex(0);
    KEPFieldCheckService::getService()->revealPage(page);
    QVERIFY(page->isVisible());
}

void CheckServiceTest::pageOutsideAnyTabSwitchesNothing()
{
    QWidget root;
    auto *layout = new QVBoxLayout(&root);
    auto *tabs = new QTabWidget(&root);
    layout->addWidget(tabs);
    tabs->addTab(new QWidget, QStringLiteral("a"));
    tabs->addTab(new QWidget, QStringLiteral("b"));
    auto *loose = new QWidget(&root);
    layout->addWidget(loose);

    // loose is a sibling of the tab widget and not inside it, so the search up its parents finds
    // no tab and the first tab stays current.
    QVERIFY(!KEPFieldCheckService::findEnclosingTab(loose));
    KEPFieldCheckService::getService()->revealPage(loose);
    QCOMPARE(tabs->currentIndex(), 0);
}

void CheckServiceTest::revealOfNullOrDestroyedPageIsHarmless()
{
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    // A null page is no error: there is nothing to switch and the call reports success.
    QVERIFY(service->revealPage(nullptr));

    auto tabs = std::make_unique<QTabWidget>();
    auto *page = new QWidget;
    tabs->addTab(new QWidget, QStringLiteral("a"));
    tabs->addTab(page, QStringLiteral("b"));
    // The first reveal finds the way through tabs to page, which the service keeps for later
    // calls.
    service->revealPage(page);
    QCOMPARE(tabs->currentWidget(), page);
    tabs->setCurrentIndex(0);
    // The cached walk of a page whose tab widget went away is not used.
    auto *survivor = new QWidget;
    // removeTab does not delete the page, and the new parent lets it outlive tabs. The page is
    // then alive while the tab widget on its remembered way is gone.
    tabs->removeTab(1);
    page->setParent(survivor);
    tabs.reset();
    QVERIFY(service->revealPage(page));
    // Deletes page too, which is a child of survivor by now.
    delete survivor;
}

void CheckServiceTest::checkWithoutAnOpenWindowFails()
{
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    {
        // This widget is registered and dies at the end of the block, so the service is left
        // without a living window when the check starts.
        QWidget closed;
        service->registerPageWidgets(&closed);
    }
    // Has to exist before checkAll runs, or the line it writes would not be caught.
    CheckFixture::DebugLines lines;
    QVERIFY(!service->checkAll());
    QVERIFY(lines.contains(QStringLiteral("no main window is open")));
}

CHECK_REGISTER_TEST(CheckServiceTest)

#include "test_service.moc"
