/*
 * Drives the main window of the special support declaration through Qt Test, from the place of its
 * tabs to a generated file that is opened again. A test first sets up a Declaration, the stored
 * data the window works on, then builds TeltMainPage directly or has KEPEditManager create the
 * dialog around it, and reads the widgets back by object name. The helpers at the top change
 * stored records behind an open window, so that the field check meets one known gap. Storage, the
 * current file path and the read-only mode are shared across the process, so set-up comes before
 * the window and the window goes before its Declaration.
 */
#include "KEPPageTestSupport.h"

#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPPageScrollAreas.h"
#include "KEPRecords.h"
#include "SharedFinishedPage.h"
#include "TeltBasicInfoPage.h"
#include "TeltFixtures.h"
#include "TeltMainPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace KEPPageTest;
using namespace TeltFixture;
using KEPTest::fileHash;

namespace {

QTabWidget *tabs(const QWidget *root, const char *name)
{
    return child<QTabWidget>(root, QString::fromLatin1(name));
}

// QVERIFY returns only from the function it stands in, so a failed delete ends this helper and
// marks the test failed, while the caller runs on. The same holds for blank().
template <typename T> void removeAll(Declaration &declaration)
{
    for (const T &row : declaration.rows<T>()) {
        QVERIFY(KEPMainModel::getModel()->m_pStorageWapper->deleteRecord(row));
    }
}

// Empties the named columns of the table's first row; no columns removes
// every row.
template <typename T> void blank(Declaration &declaration, const QStringList &columns)
{
    // An empty list means the whole table and not "no change"; the data rows below pass allRows
    // for this.
    if (columns.isEmpty()) {
        removeAll<T>(declaration);
        return;
    }
    T row = declaration.first<T>();
    for (const QString &column : columns) {
        // The stored type decides the empty value: a QByteArray column gets an empty QByteArray,
        // and a column of another type gets a null QString. Blanking {"coreTech", "coreTechData"}
        // thus asks each column for its own type before it is overwritten.
        QVariant value;
        row.getValue(column, value);
        row.setValue(column, value.type() == QVariant::ByteArray ? QVariant(QByteArray())
                                                                 : QVariant(QString()));
    }
    // The columns are changed on a copy of the row, so nothing reaches storage before this one
    // update. Widgets of an open window are not touched here.
    QVERIFY(KEPMainModel::getModel()->m_pStorageWapper->updateRecord(row));
}

using Blanker = void (*)(Declaration &, const QStringList &);

// Turns a table name from a data row into the blank() instantiated for that record type, since a
// template can't be picked by a run-time string. A data row may only name a table listed here:
// value() gives a null function pointer for another name, and the caller calls the result
// unchecked.
const QHash<QString, Blanker> &blankers()
{
    static const QHash<QString, Blanker> byTable = {
        {Declarer_TeltBasicInfo::tableName(), &blank<Declarer_TeltBasicInfo>},
        {Declarer_EducationBackground::tableName(), &blank<Declarer_EducationBackground>},
        {Declarer_WorkExperience::tableName(), &blank<Declarer_WorkExperience>},
        {Declarer_TeltPersonHonor::tableName(), &blank<Declarer_TeltPersonHonor>},
        {Declarer_TeltEntInfo::tableName(), &blank<Declarer_TeltEntInfo>},
        {Declarer_TeltCoreTech::tableName(), &blank<Declarer_TeltCoreTech>},
        {Declarer_TeltEnterpriseProduct::tableName(), &blank<Declarer_TeltEnterpriseProduct>},
        {Declarer_TeltEntHonor::tableName(), &blank<Declarer_TeltEntHonor>},
        {Declarer_TeltEntrProject::tableName(), &blank<Declarer_TeltEntrProject>},
        {KEP_Table_FuJian::tableName(), &blank<KEP_Table_FuJian>},
    };
    return byTable;
}

} // namespace

// Qt Test runs each private slot as a test, apart from init() and the slots ending in _data, which
// supply the rows for the slot of the same name. A test with rows runs once for each row and
// builds its declaration and window afresh.
class TeltMainPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. A failing check leaves its test at once, so a
    // viewing test could end with the process-wide read-only mode still on; resetting it here
    // keeps that from the next test.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void everyTabStandsWhereTheCheckLooksForIt_data()
    {
        // Columns are filled by position, so the values of a row follow this order, and QFETCH
        // below asks for them by the same names and types. Indexes count from 0 within the named
        // tab widget: "5-3" stands at index 2 of tabWidget_entInfo.
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("tabWidget");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::newRow("notices") << "Tab1"
                                 << "TeltNoticesWidget"
                                 << "tabWidget" << 0 << "填表须知";
        QTest::newRow("declaration") << "tab_2"
                                     << "QWidget"
                                     << "tabWidget" << 1 << "填写申报书";
        QTest::newRow("attachments") << "tab"
                                     << "Telt_FuJian_Page"
                                     << "tabWidget" << 2 << "上传附件";
        QTest::newRow("final") << "tab_3"
                               << "SharedFinishedPage"
                               << "tabWidget" << 3 << "完成填报";
        // This page is the content of a scroll area, so its object name is not that of the tab:
        // the widget at index 0 of tabWidget_2 is tab_baseInfo, as everyPageScrollsOnItsTab()
        // checks.
        QTest::newRow("basic information") << "scrollAreaWidgetContents"
                                           << "TeltBasicInfoPage"
                                           << "tabWidget_2" << 0 << "一、基本信息";
        QTest::newRow("education") << "tab_EduBackgroud"
                                   << "TeltEduBackgroudPage"
                                   << "tabWidget_2" << 1 << "二、主要学历";
        QTest::newRow("work experience") << "tab_WorkExp"
                                         << "TeltWorkExperiencePage"
                                         << "tabWidget_2" << 2 << "三、工作经历";
        QTest::newRow("honours") << "tab_PersonHonor"
                                 << "TeltPersonHonorPage"
                                 << "tabWidget_2" << 3 << "四、个人荣誉奖项情况";
        QTest::newRow("enterprise") << "tab_ent"
                                    << "QWidget"
                                    << "tabWidget_2" << 4 << "五、企业情况及个人承诺";
        QTest::newRow("5-1 enterprise information")
            << "tab_entBaseInfo"
            << "TeltEntInfoPage"
            << "tabWidget_entInfo" << 0 << "5-1. 企业基本信息";
        QTest::newRow("5-2 core technologies")
            << "tab_CoreTech"
            << "TeltCoreTechPage"
            << "tabWidget_entInfo" << 1 << "5-2. 企业主要核心技术、知识产权";
        QTest::newRow("5-3 products") << "tab_Product"
                                      << "TeltEnterpriseProductPage"
                                      << "tabWidget_entInfo" << 2 << "5-3. 企业主要产品";
        QTest::newRow("5-4 enterprise honours") << "tab_EnterpriseHonor"
                                                << "TeltEntHonorPage"
                                                << "tabWidget_entInfo" << 3 << "5-4. 企业荣誉";
        QTest::newRow("5-5 founding team") << "tab_TeamInfo"
                                           << "TeltFoundingTeamInfoPage"
                                           << "tabWidget_entInfo" << 4 << "5-5. 创始团队背景";
        QTest::newRow("project") << "tab_proj"
                                 << "QWidget"
                                 << "tabWidget_2" << 5
                                 << "六、创业项目情况及企业发展现状与未来规划";
        QTest::newRow("6-1 project") << "tab_EntrProject"
                                     << "TeltEntrProjectPage"
                                     << "tabWidget_projInfo" << 0 << "6-1. 创业项目情况";
        QTest::newRow("6-2 future plan")
            << "tab_FuturePlan"
            << "TeltSituationAndFuturePlanPage"
            << "tabWidget_projInfo" << 1 << "6-2. 企业发展现状与未来规划";
    }
    void everyTabStandsWhereTheCheckLooksForIt()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, className);
        QFETCH(QString, tabWidget);
        QFETCH(int, index);
        QFETCH(QString, title);
        // Declared before the page and therefore destroyed after it, so that the page has its
        // declaration for its whole life. The other tests keep the same order.
        Declaration declaration;
        TeltMainPage page;
        // An empty text means the tab is in place; otherwise the text says what differs and
        // becomes the failure message.
        const QString mismatch =
            KEPPageTest::tabPlaceMismatch(&page, objectName, className, tabWidget, index, title);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The basic information's fields have always shown the application's
    // font; a font of the form's own would reach them now that no sheet sits
    // above the pages. Told apart under an application font no form sets.
    void basicInformationFieldsShowTheApplicationsFont()
    {
        // The application font outlives the test, so it is kept here and put back at the end. The
        // inner block destroys the page before the font changes back.
        const QFont before = QApplication::font();
        QFont font = before;
        font.setPointSize(9);
        QApplication::setFont(font);
        {
            Declaration declaration;
            TeltMainPage page;
            page.show();
            QCoreApplication::processEvents();
            // A name that isn't found is skipped, so the count guards the loop: at least three of
            // the four fields must have been compared, or renamed widgets would let the test pass
            // without checking a font.
            int compared = 0;
            for (const char *name : {"idName", "label_idName", "officePhone", "gender"}) {
                const QWidget *field = page.findChild<QWidget *>(QString::fromLatin1(name));
                if (field != nullptr) {
                    QVERIFY2(field->font().pointSize() == 9, name);
                    ++compared;
                }
            }
            QVERIFY(compared >= 3);
        }
        QApplication::setFont(before);
    }

    // Every page scrolls on its tab: in a scroll area of its form's own (the
    // basic information, the enterprise and statement pages) or in one it
    // was put in.
    void everyPageScrollsOnItsTab()
    {
        Declaration declaration;
        TeltMainPage page;
        QCOMPARE(tabs(&page, "tabWidget")->count(), 4);
        QCOMPARE(tabs(&page, "tabWidget_2")->count(), 6);
        auto *basic = page.findChild<TeltBasicInfoPage *>();
        // QScrollArea makes its content a child of its viewport, so the area is two steps up:
        // page, viewport, scroll area.
        auto *area = qobject_cast<QScrollArea *>(basic->parentWidget()->parentWidget());
        QVERIFY(area != nullptr);
        QCOMPARE(area->objectName(), QStringLiteral("scrollArea"));
        // The cast above accepts every subclass of QScrollArea; comparing the class name pins the
        // exact one.
        QCOMPARE(QString::fromLatin1(area->metaObject()->className()),
                 QStringLiteral("KEPScrollArea"));
        QVERIFY(area->widgetResizable());
        QCOMPARE(tabs(&page, "tabWidget_2")->widget(0)->objectName(),
                 QStringLiteral("tab_baseInfo"));
        // The ten remaining pages, 3 + 5 + 2. Index 0 of tabWidget_2 was checked above, and
        // indexes 4 and 5 are left out because sections 5 and 6 have their pages in the two inner
        // tab widgets.
        const QList<QPair<const char *, int>> leaves = {
            {"tabWidget_2", 1},       {"tabWidget_2", 2},       {"tabWidget_2", 3},
            {"tabWidget_entInfo", 0}, {"tabWidget_entInfo", 1}, {"tabWidget_entInfo", 2},
            {"tabWidget_entInfo", 3}, {"tabWidget_entInfo", 4}, {"tabWidget_projInfo", 0},
            {"tabWidget_projInfo", 1}};
        for (const auto &leaf : leaves) {
            QWidget *tab = tabs(&page, leaf.first)->widget(leaf.second);
            // Accepts the tab being a scroll area itself or having one as a direct child.
            // Searching deeper would also accept an area that scrolls just a part of the page.
            const bool scrolls =
                qobject_cast<QScrollArea *>(tab) != nullptr ||
                !tab->findChildren<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
            QVERIFY2(scrolls, qPrintable(tab->objectName()));
        }
        QCOMPARE(tabs(&page, "tabWidget_entInfo")->currentIndex(), 0);
        QCOMPARE(tabs(&page, "tabWidget_projInfo")->currentIndex(), 0);
    }

    // The window fits a 1366x768 screen whichever tab is open: the pages of
    // the hidden third-level tabs scroll too and ask no more room of it.
    void theWindowFitsASmallScreen()
    {
        Declaration declaration;
        // The longest names are stored before the page is built, so that they are already there
        // when it first works out its sizes.
        declaration.storeFirst(withLongestRegionAndIndustry(Declarer_TeltEntInfo()));
        declaration.storeFirst(withLongestNativePlace(Declarer_TeltBasicInfo()));
        TeltMainPage page;
        // 1356x748 is the 1366x768 screen less 10 pixels in width and 20 in height. The hint is
        // taken before show(), so it is what the layouts ask for and not a size the window was
        // given.
        const QSize needed = page.minimumSizeHint();
        QVERIFY2(needed.width() <= 1356 && needed.height() <= 748,
                 qPrintable(QStringLiteral("%1x%2").arg(needed.width()).arg(needed.height())));
        // The window is never wider than the screen it opens on.
        const QSize small(qMin(1356, page.maximumWidth()), 748);
        // resize() clamps to the maximum size, so asking for more than maximumWidth() would make
        // the size comparison below fail. On a screen 1280 wide the maximum is 1279, and small
        // becomes 1279x748.
        page.resize(small);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        tabs(&page, "tabWidget_2")->setCurrentIndex(5);
        QCoreApplication::processEvents();
        // Opening another tab must not make the window grow: a page that asked for more room would
        // raise the minimum size and push the window past small.
        QCOMPARE(page.size(), small);

        // As wide as the window is there, every page scrolls only
        // downwards, with every caption whole, even where the enterprise's
        // region and industry and the declarer's native place have the
        // longest names.
        page.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // Needs the maximum lifted just before: on a screen narrower than 1357 pixels the cap
        // would cut this width, and the pages would be measured too narrow.
        page.resize(1356, 748);
        QStringList shortfalls;
        for (QTabWidget *tabWidget : page.findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabWidget->count(); ++i) {
                QWidget *shown = KEPPageScrollAreas::pageOfTab(tabWidget, i);
                // A page that holds further tab widgets is passed over, since findChildren()
                // searches all levels and the outer loop reaches those inner tabs by itself.
                if (!shown->findChildren<QTabWidget *>().isEmpty()) {
                    continue;
                }
                for (const QString &shortfall : widthShortfalls(shown)) {
                    // Shortfalls are gathered over all pages and checked once after the loops, so
                    // one run names every page that is too narrow.
                    shortfalls << shown->objectName() + QStringLiteral(": ") + shortfall;
                }
            }
        }
        QVERIFY2(shortfalls.isEmpty(), qPrintable(shortfalls.join(QLatin1Char('\n'))));
    }

    void theWindowOpensOnTheBasicInformationWithItsTitleAndWidth()
    {
        Declaration declaration;
        TeltMainPage page;
        QCOMPARE(page.windowTitle(), QStringLiteral("科技创业领军项目"));
        QVERIFY(!page.windowIcon().isNull());
        // Index 1 is the tab for filling in the declaration, not the notices at index 0; within it
        // the basic information comes first.
        QCOMPARE(tabs(&page, "tabWidget")->currentIndex(), 1);
        QCOMPARE(tabs(&page, "tabWidget_2")->currentIndex(), 0);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        // The width stops one pixel short of the primary screen, 1919 on a screen 1920 wide, while
        // the height keeps Qt's own limit, which means no cap.
        QCOMPARE(page.maximumWidth(), screen.width() - 1);
        QCOMPARE(page.maximumHeight(), QWIDGETSIZE_MAX);
        QVERIFY(child(&page, QStringLiteral("versionLabel")) != nullptr);
    }

    void everyResizeTellsTheSizes()
    {
        Declaration declaration;
        TeltMainPage page;
        page.show();
        QStringList lines;
        {
            // The log starts after show(), so lines written by resizes during showing are not
            // counted among the three.
            const KEPTest::MessageLog log(true);
            // The event is handed to the page directly and the window itself keeps its size.
            // sendEvent() returns after the handler has run, so the messages can be read without
            // waiting.
            QResizeEvent event(QSize(900, 700), page.size());
            QCoreApplication::sendEvent(&page, &event);
            for (const KEPTest::MessageLog::Message &message : log.messages()) {
                // The two spaces are part of the logged text; matching on them sorts out the
                // page's own lines from whatever else is logged.
                if (message.text.contains(QStringLiteral("TeltMainPage  resizeEvent"))) {
                    lines << message.text;
                }
            }
        }
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("TeltMainPage  resizeEvent screenWidth:")));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("TeltMainPage  resizeEvent width:")));
        QVERIFY(lines.at(2).startsWith(
            QStringLiteral("TeltMainPage  resizeEvent tab_baseInfo  width:")));
    }

    void aRegistrationOfThePlanOrWithoutPlanLeadsToThisWindow_data()
    {
        // The type of a value must match its column exactly, so the plain numbers below are
        // wrapped in qint64; an int would not be accepted.
        QTest::addColumn<qint64>("plan");
        QTest::addColumn<qint64>("item");
        QTest::newRow("special support plan") << qint64(4) << qint64(0x3000);
        QTest::newRow("no plan code") << qint64(0) << qint64(0);
    }
    void aRegistrationOfThePlanOrWithoutPlanLeadsToThisWindow()
    {
        QFETCH(qint64, plan);
        QFETCH(qint64, item);
        Declaration declaration;
        declaration.registerItem(plan, item, QStringLiteral("李明"));
        // The registration has to be stored first, as the manager is given no argument that says
        // which window to create. QPointer turns null if the dialog is destroyed elsewhere, which
        // keeps the delete below harmless.
        QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("科技创业领军项目"));
        QVERIFY(window->findChild<TeltMainPage *>() != nullptr);
        delete window;
    }

    // A declaration viewed read-only is built, shown and closed without a
    // write: not even the first save stamps the basic information.
    void viewingADeclarationWritesNothing()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("李明"));
        declaration.store(filledRecord<Declarer_EducationBackground>());
        // Taken after the last set-up write and before the reopening, so the comparison at the end
        // covers everything the viewing does.
        const QByteArray before = KEPTest::readFileBytes(declaration.path());
        declaration.reopenReadOnly();
        // Created after the set-up, so that the writes of registerItem() and store() stay out of
        // the count.
        WriteCounter counter;
        QPointer<QDialog> window = KEPEditManager::getManager()->createExecReadOnlyEdit();
        QVERIFY(window != nullptr);
        window->show();
        QCoreApplication::processEvents();
        QVERIFY(KEPEdit::getEdit()->isReadOnlyMode());
        // Clicks every save button that is found, so that a save which ignores the read-only mode
        // would show up in the count or the bytes.
        for (QAbstractButton *save :
             window->findChildren<QAbstractButton *>(QStringLiteral("saveButton"))) {
            save->click();
        }
        // The education list offers no add button at all in this mode; it is missing, not just
        // disabled.
        QVERIFY(!buttonsOf(child(window.data(), QStringLiteral("tab_EduBackgroud"))).add);
        window->close();
        delete window;
        // Checked after the delete, because the mode must end with the window; left on, it would
        // reach the next window opened.
        QVERIFY(!KEPEdit::getEdit()->isReadOnlyMode());
        // Count and bytes complement each other: a write that stores the same content again leaves
        // the bytes equal but is counted, and a change that bypasses the counter shows in the
        // bytes.
        QCOMPARE(counter.writes(), 0);
        QCOMPARE(KEPTest::readFileBytes(declaration.path()), before);
    }

    // The plan's check over the twelve pages passes a complete declaration
    // and ends on the final page; a gap in one page's rows stops it there,
    // with the gap marked (a field, or a cell of a list in check mode).
    void theChainPassesACompleteDeclarationAndStopsAtEachGap_data()
    {
        // Empty values steer the test: no table means nothing is removed, an empty blanked list
        // removes all rows, and an empty marked or markedColumn skips that check.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("blanked");
        QTest::addColumn<QString>("failingPage");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("markedColumn");
        const QStringList allRows;
        QTest::newRow("complete") << QString() << allRows << "SharedFinishedPage" << QString()
                                  << QString();
        QTest::newRow("1 basic information")
            << "Declarer_TeltBasicInfo" << QStringList{"mobileNumber"} << "TeltBasicInfoPage"
            << "mobileNumber" << QString();
        QTest::newRow("2 education") << "Declarer_EducationBackground" << allRows
                                     << "TeltEduBackgroudPage" << QString() << QString();
        QTest::newRow("3 work experience") << "Declarer_WorkExperience" << allRows
                                           << "TeltWorkExperiencePage" << QString() << QString();
        QTest::newRow("4 honours") << "Declarer_TeltPersonHonor" << QStringList{"ranking"}
                                   << "TeltPersonHonorPage" << QString() << "ranking";
        QTest::newRow("5 enterprise")
            << "Declarer_TeltEntInfo" << QStringList{"creditCode"} << "TeltEntInfoPage"
            << "creditCode" << QString();
        QTest::newRow("6 core technologies")
            << "Declarer_TeltCoreTech" << allRows << "TeltCoreTechPage" << QString() << QString();
        QTest::newRow("7 products") << "Declarer_TeltEnterpriseProduct" << allRows
                                    << "TeltEnterpriseProductPage" << QString() << QString();
        QTest::newRow("8 enterprise honours") << "Declarer_TeltEntHonor" << QStringList{"name"}
                                              << "TeltEntHonorPage" << QString() << "name";
        // Shares its table with row 5, as row 11 does with row 1. The blanked column decides which
        // page fails: with just foundingTeamBackground empty, the enterprise page must still pass
        // for the check to get as far as this one.
        QTest::newRow("9 founding team")
            << "Declarer_TeltEntInfo" << QStringList{"foundingTeamBackground"}
            << "TeltFoundingTeamInfoPage"
            << "foundingTeamBackground" << QString();
        QTest::newRow("10 project")
            << "Declarer_TeltEntrProject" << QStringList{"projectName"} << "TeltEntrProjectPage"
            << "projectName" << QString();
        QTest::newRow("11 future plan") << "Declarer_TeltBasicInfo" << QStringList{"aimAndPlan"}
                                        << "TeltSituationAndFuturePlanPage"
                                        << "aimAndPlan" << QString();
        QTest::newRow("12 attachments")
            << "KEP_Table_FuJian" << QStringList{"coreTech", "coreTechData"} << "Telt_FuJian_Page"
            << "coreTech" << QString();
    }
    // Each row starts from a complete declaration and makes one gap. For "4 honours", blank()
    // empties ranking in the first stored honour, checkAll() returns false, TeltPersonHonorPage is
    // the visible page, and ranking is the one marked column in row 0 of its table.
    void theChainPassesACompleteDeclarationAndStopsAtEachGap()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, blanked);
        QFETCH(QString, failingPage);
        QFETCH(QString, marked);
        QFETCH(QString, markedColumn);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("李明"), 0x1000);
        storeCompleteLists(declaration);
        QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
        QVERIFY(window != nullptr);
        window->show();
        enterCompletePages(window.data());
        // The gap is made last, after the pages were filled in; made earlier, the entering of
        // complete pages could fill it again. The check then has to find it in storage while the
        // window is open.
        if (!table.isEmpty()) {
            blankers().value(table)(declaration, blanked);
        }

        QCOMPARE(KEPFieldCheckService::getService()->checkAll(), table.isEmpty());
        // Visibility shows where the check ended, since a page on a tab that isn't current is
        // hidden. For the complete row this is the final page.
        QWidget *page = pageOf(window.data(), failingPage);
        QVERIFY2(page != nullptr && page->isVisible(), qPrintable(failingPage));
        if (!marked.isEmpty()) {
            QVERIFY2(isMarked(child(page, marked)), qPrintable(marked));
        }
        // A list whose rows went is reloaded as stored by its check mode.
        if (!table.isEmpty() && blanked.isEmpty()) {
            QCOMPARE(tableOf(page)->rowCount(), 0);
        }
        if (!markedColumn.isEmpty()) {
            // Compares the whole list, so a second marked column in the row fails the test as well
            // as a missing mark.
            QCOMPARE(markedColumns(tableOf(page), 0), QStringList{markedColumn});
        }
        // A missing core technology attachment must not mark the name field for other materials on
        // the same page.
        if (failingPage == QLatin1String("Telt_FuJian_Page")) {
            QVERIFY(!isMarked(child(page, QStringLiteral("QiTaCaiLiaoMingCheng"))));
        }
        delete window;
    }

    // A complete declaration checks, previews and is generated; viewing the
    // generated file shows it in a read-only window and leaves its bytes.
    void aCompleteDeclarationIsGeneratedAndViewedUnchanged()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("李明"), 0x3000);
        // Declared outside the block below, because the directory is deleted with this object and
        // the generated file is still needed for viewing.
        QTemporaryDir target;
        const QString generated = target.filePath(QStringLiteral("telt.KEP"));
        {
            storeCompleteLists(declaration);
            QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
            QVERIFY(window != nullptr);
            window->show();
            enterCompletePages(window.data());
            auto *finished = window->findChild<SharedFinishedPage *>();
            QVERIFY(finished->onVerifyData());
            QCOMPARE(KEPMessageBox::last().text, QStringLiteral("数据校验成功"));
            // The answer must be in place before onCreateFile() runs, which asks for the target
            // file and would otherwise have no path to go on with.
            KEPTest::answerFileDialog(generated);
            QVERIFY(finished->onCreateFile());
            QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
            delete window;
        }
        // Hashed once the editing window is gone. Requiring a non-empty hash keeps the last
        // comparison from passing on two empty results.
        const QByteArray hash = fileHash(generated);
        QVERIFY(!hash.isEmpty());

        // The handler only records what it sees, and the checks follow after showEdit(). QVERIFY
        // and QCOMPARE return without a value on failure, which a lambda returning int does not
        // allow.
        QString shownName;
        QString shownProject;
        bool readOnly = false;
        // Pushed before showEdit(), which hands its dialog to this handler. The locals are
        // captured by reference, so it has to run before this test returns.
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            dialog->show();
            QCoreApplication::processEvents();
            // Read while the dialog is open, as the mode belongs to the viewing and says nothing
            // about it afterwards.
            readOnly = KEPEdit::getEdit()->isReadOnlyMode();
            shownName = textOf(pageOf(dialog, QStringLiteral("TeltEntInfoPage")),
                               QStringLiteral("enterpriseName"));
            shownProject = textOf(pageOf(dialog, QStringLiteral("TeltEntrProjectPage")),
                                  QStringLiteral("projectName"));
            // Saving is tried on every page here too; the unchanged hash below shows that none of
            // it reached the generated file.
            for (QAbstractButton *save :
                 dialog->findChildren<QAbstractButton *>(QStringLiteral("saveButton"))) {
                save->click();
            }
            return int(QDialog::Rejected);
        });
        QVERIFY(KEPEdit::getEdit()->showEdit(generated));
        QVERIFY(readOnly);
        QCOMPARE(shownName, QStringLiteral("某某机械有限公司"));
        QCOMPARE(shownProject, QStringLiteral("填写的projectName"));
        QCOMPARE(fileHash(generated), hash);
        // Viewing another file must leave the process as it was: the current path is the
        // declaration's own, and its storage can be written again.
        QCOMPARE(currentDbFilePath, declaration.path());
        QVERIFY(!KEPMainModel::getModel()->m_pStorageWapper->isReadOnly());
    }
};
// The moc output is included below because a class with Q_OBJECT defined in a .cpp file needs its
// meta-object code in the same translation unit.
KEP_REGISTER_PAGE_TEST(TeltMainPageTest)

#include "test_mainpage.moc"
