/*
 * Tests the main windows of three manufacturing items against a table that gives each window's
 * title, tab tree and container tabs. Most tests take an item from a data row, register it with a
 * fresh Declaration, build the window and then compare its tabs, layouts, sizes or reactions with
 * the table. Two tests build small tab trees of their own to pin down how pages are moved into
 * scroll areas. The last one fills in a whole declaration for item 64, leaves one gap per row and
 * follows the item's check to the page where it stops.
 */
#include "PageFixtures.h"

#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPPageScrollAreas.h"
#include "KEPTestSupport.h"
#include "QImAdvBasicTechTalentsMainPage.h"
#include "QImAdvManufTechTalentsMainPage.h"
#include "QImInnEntrepreneursMainPage.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace PageFixture;

namespace {

// A manufacturing item's main window: its title, its whole tab tree (each
// tab widget's tabs in their order) and each tab widget's container tab.
struct WindowCase
{
    // Both the key for windowCase() and the number registered with the declaration before the
    // window is built.
    qint64 item;
    // UTF-8 text, so it has to be read with QString::fromUtf8; a Latin-1 conversion would garble
    // the Chinese characters.
    const char *title;
    // Builds a new window on each call. The tests register the item first, so the window is built
    // with its declaration in place.
    std::function<std::unique_ptr<QWidget>()> make;
    // An entry gives the tab page's object name, its class, the tab widget it sits on and the
    // tab's caption. The class QWidget marks a container, a tab that only holds a further tab
    // widget; other classes are pages to fill in or read.
    QVector<TabEntry> tree;
    // Maps each tab widget's object name to the tab it stands in. The top-level widget has an
    // empty name here, as no tab holds it. The number of entries must equal the number of tab
    // widgets in the window.
    QHash<QString, QString> containers;
};

// Gives each window class a plain function that the table can store as its factory. The result is
// widened to QWidget, whose virtual destructor lets the owner delete the window without knowing
// its class.
template <class Page> std::unique_ptr<QWidget> makeWindow()
{
    return std::make_unique<Page>();
}

const QVector<WindowCase> &windowCases()
{
    // Built once, on the first call, and kept for the whole run, so the references handed out by
    // windowCase() stay valid. A nested level appears twice: for item 16, tab_Honor is listed as a
    // tab of tabWidget_jbqk, and the containers map then puts tabWidget_Honor inside tab_Honor. A
    // tab added to a form needs its entry here at the right place among its siblings, and a new
    // tab widget needs an entry in the map as well.
    static const QVector<WindowCase> cases = {
        {16,
         "制造业 - 创新企业家",
         makeWindow<QImInnEntrepreneursMainPage>,
         {
             {"Tab_Notices", "ImNoticesWidget", "tabWidget", "填表须知"},
             {"tab2", "QWidget", "tabWidget", "填写申报书"},
             {"tab3", "ImFuJianPage", "tabWidget", "上传附件"},
             {"tab4", "SharedFinishedPage", "tabWidget", "完成填报"},
             {"tab_21", "QWidget", "tabWidget_2", "一、基本情况"},
             {"tab_jygljx", "QWidget", "tabWidget_2", "二、经营管理业绩"},
             {"tab_Introduction", "ImIntroductionPage", "tabWidget_2",
              "三、任职/管理企业期间情况简介"},
             {"tab_MainStory", "ImMainStoryPage", "tabWidget_2", "四、主要事迹"},
             {"tab_BasicInfoEnt", "ImBasicInfoEntPage", "tabWidget_jbqk", "1-1. 个人基本信息"},
             {"tab_EduExp", "ImEduBackgroudPage", "tabWidget_jbqk", "1-2. 主要学习经历"},
             {"tab_WorkExp", "ImWorkExperiencePage", "tabWidget_jbqk", "1-3. 主要工作经历"},
             {"tab_Honor", "QWidget", "tabWidget_jbqk", "1-4. 荣誉奖项情况"},
             {"tab_SocialOrgSitu", "ImSocialOrgSituPage", "tabWidget_jbqk",
              "1-5. 社会组织任职情况"},
             {"tab_EntInfo", "ImEntInfoInnPage", "tabWidget_jbqk", "1-6. 企业基本信息"},
             {"tab_EntHonor", "ImEntHonorPage", "tabWidget_Honor", "1-4-1. 企业曾获荣誉奖项情况"},
             {"tab_PersonHonor", "ImPersonHonorPage", "tabWidget_Honor",
              "1-4-2. 个人曾获荣誉奖项情况"},
             {"tab_EntEeconBenefits", "ImEntEconomicPage", "tabWidget_jygljx", "2-1. 企业经济效益"},
             {"tab_EntRdIpr", "ImEntRdIprPage", "tabWidget_jygljx", "2-2. 企业研发与知识产权情况"},
             {"tab_IndepInnProducts", "ImIndepInnProductsPage", "tabWidget_jygljx",
              "2-3. 企业自主创新产品"},
             {"tab_UndertakenProjects", "ImUndertakenProjectsPage", "tabWidget_jygljx",
              "2-4. 企业承担的主要项目（工程）"},
         },
         {{QStringLiteral("tabWidget"), QString()},
          {QStringLiteral("tabWidget_2"), QStringLiteral("tab2")},
          {QStringLiteral("tabWidget_jbqk"), QStringLiteral("tab_21")},
          {QStringLiteral("tabWidget_Honor"), QStringLiteral("tab_Honor")},
          {QStringLiteral("tabWidget_jygljx"), QStringLiteral("tab_jygljx")}}},
        {32,
         "制造业 - 先进制造技术人才",
         makeWindow<QImAdvManufTechTalentsMainPage>,
         {
             {"Tab_Notices", "ImNoticesWidget", "tabWidget", "填表须知"},
             {"tab2", "QWidget", "tabWidget", "填写申报书"},
             {"tab3", "ImFuJianPage", "tabWidget", "上传附件"},
             {"tab4", "SharedFinishedPage", "tabWidget", "完成填报"},
             {"tab_21", "QWidget", "tabWidget_2", "一、基本情况"},
             {"tab_mainTechContriPage", "ImMainTechContriPage", "tabWidget_2", "二、主要技术贡献"},
             {"tab_23", "QWidget", "tabWidget_2", "三、主要工作成果及业绩"},
             {"tab_commitment", "ImCommitmentPage", "tabWidget_2", "四、个人承诺"},
             {"tab_entOpinion", "ImEntOpinionPage", "tabWidget_2", "五、企业意见"},
             {"tab_PersonalInfo", "ImBasicInfoManufPage", "tabWidget_jbqk", "1-1. 个人基本信息"},
             {"tab_EduExp", "ImEduBackgroudPage", "tabWidget_jbqk", "1-2. 主要学习经历"},
             {"tab_WorkExp", "ImWorkExperiencePage", "tabWidget_jbqk", "1-3. 主要工作经历"},
             {"tab_EntInfo", "ImEntInfoManufPage", "tabWidget_jbqk", "1-4. 企业基本信息"},
             {"tab_UndertakenEng", "ImUndertakenEngPage", "tabWidget_cxcj",
              "3-1. 承担的主要项目（工程）"},
             {"tab_PatentSoftwareCopr", "ImPatentSoftwareCoprPage", "tabWidget_cxcj",
              "3-2 .知识产权情况"},
             {"tab_StandardsSetting", "ImStandardsSettingPage", "tabWidget_cxcj",
              "3-3. 制定标准情况"},
             {"tab_Honor", "QWidget", "tabWidget_cxcj", "3-4. 荣誉奖项情况"},
             {"tab_SocialOrgSitu", "ImSocialOrgSituPage", "tabWidget_cxcj",
              "3-5. 社会组织任职情况"},
             {"tab_EngTechHonor", "ImEngTechHonorPage", "tabWidget_Honor",
              "3-4-1. 曾获所在工程技术方面的荣誉奖项情况"},
             {"tab_OrtherHonor", "ImOrtherHonorPage", "tabWidget_Honor",
              "3-4-2. 曾获其他方面的荣誉奖项情况"},
         },
         {{QStringLiteral("tabWidget"), QString()},
          {QStringLiteral("tabWidget_2"), QStringLiteral("tab2")},
          {QStringLiteral("tabWidget_jbqk"), QStringLiteral("tab_21")},
          {QStringLiteral("tabWidget_cxcj"), QStringLiteral("tab_23")},
          {QStringLiteral("tabWidget_Honor"), QStringLiteral("tab_Honor")}}},
        {64,
         "制造业 - 先进基础工艺人才",
         makeWindow<QImAdvBasicTechTalentsMainPage>,
         {
             {"Tab_Notices", "ImNoticesWidget", "tabWidget", "填表须知"},
             {"tab2", "QWidget", "tabWidget", "填写申报书"},
             {"tab3", "ImFuJianPage", "tabWidget", "上传附件"},
             {"tab4", "SharedFinishedPage", "tabWidget", "完成填报"},
             {"tab_21", "QWidget", "tabWidget_2", "一、基本情况"},
             {"tab_MainStory", "ImMainTechLevelPage", "tabWidget_2", "二、申报人工艺水平"},
             {"tab_23", "QWidget", "tabWidget_2", "三、主要工作成果及业绩"},
             {"tab_studio", "ImSkillMasterStudioPage", "tabWidget_2", "四、技能大师工作室建设计划"},
             {"tab_commitment", "ImCommitmentPage", "tabWidget_2", "五、个人承诺"},
             {"tab_entOpinion", "ImEntOpinionPage", "tabWidget_2", "六、企业意见"},
             {"tab_PersonalInfo", "ImBasicInfoAdvTechPage", "tabWidget_jbqk", "1-1. 个人基本信息"},
             {"tab_EduExp", "ImEduBackgroudPage", "tabWidget_jbqk", "1-2. 主要学习经历"},
             {"tab_WorkExp", "ImWorkExperiencePage", "tabWidget_jbqk", "1-3. 主要工作经历"},
             {"tab_EntInfo", "ImEntInfoAdvTechPage", "tabWidget_jbqk", "1-4. 企业基本信息"},
             {"tab_UndertakenBasicTech", "ImUndertakenBasicTechPage", "tabWidget_cxcj",
              "3-1. 承担的主要基础工艺项目"},
             {"tab_zyzl", "ImImportantPatentPage", "tabWidget_cxcj", "3-2. 重要专利情况"},
             {"tab_StandardsSetting", "ImStandardsSettingPage", "tabWidget_cxcj",
              "3-3. 制定标准情况"},
             {"tab_Honor", "QWidget", "tabWidget_cxcj", "3-4. 荣誉奖项情况"},
             {"tab_ImTalentCultiPage", "ImTalentCultiPage", "tabWidget_cxcj", "3-5. 带徒传艺情况"},
             {"tab_EngTechHonor", "ImBasicTechHonorPage", "tabWidget_Honor",
              "3-4-1. 曾获技能大赛及基础工艺等方面荣誉奖项情况"},
             {"tab_OrtherHonor", "ImOrtherHonorPage", "tabWidget_Honor",
              "3-4-2. 曾获其他方面荣誉奖项情况"},
         },
         {{QStringLiteral("tabWidget"), QString()},
          {QStringLiteral("tabWidget_2"), QStringLiteral("tab2")},
          {QStringLiteral("tabWidget_jbqk"), QStringLiteral("tab_21")},
          {QStringLiteral("tabWidget_cxcj"), QStringLiteral("tab_23")},
          {QStringLiteral("tabWidget_Honor"), QStringLiteral("tab_Honor")}}},
    };
    return cases;
}

// An item that is not in the table yields the last case, item 64, so data rows have to keep to 16,
// 32 and 64.
const WindowCase &windowCase(qint64 item)
{
    for (const WindowCase &window : windowCases()) {
        if (window.item == item) {
            return window;
        }
    }
    return windowCases().last();
}

// One row per window, named by its item.
void addItemRows()
{
    // QFETCH needs exactly the type the column was declared with, so the item is a qint64 here and
    // in the tables further down, which write qint64(16) for the same reason.
    QTest::addColumn<qint64>("item");
    for (const WindowCase &window : windowCases()) {
        QTest::newRow(qPrintable(QStringLiteral("item %1").arg(window.item))) << window.item;
    }
}

// The tab widget a page sits on, and its index there.
QPair<QTabWidget *, int> tabOf(QWidget *page)
{
    // QTabWidget::indexOf would not find a page that has been wrapped, because the tab then holds
    // the scroll area and not the page. This lookup goes through the wrapper.
    return KEPPageScrollAreas::tabOfPage(page);
}

} // namespace

// The tests are independent of each other but for m_tabPages, which keeps windows alive between
// the rows of one test.
class MainPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        KEPEdit::setReadOnlyModeForTesting(false);
        // init() runs before every data row. The kept windows must survive from row to row of the
        // test named here, and are dropped as soon as another test starts, so they do not live on
        // beside its window. The string has to follow the test's name: after a renaming the
        // windows would be built again for each row.
        if (qstrcmp(QTest::currentTestFunction(), "everyTabStandsWhereTheCheckLooksForIt") != 0) {
            m_tabPages.clear();
        }
    }
    // No init() follows the last test, so this drops the windows when the row-by-row test is the
    // last or the only one run.
    void cleanupTestCase() { m_tabPages.clear(); }

    void everyTabStandsWhereTheCheckLooksForIt_data()
    {
        addTabPlaceColumns();
        // Rows come grouped by item, all tabs of one window before those of the next, which suits
        // windows that are kept between rows.
        for (const WindowCase &window : windowCases()) {
            addTabPlaceRows(window.item, window.tree);
        }
    }
    void everyTabStandsWhereTheCheckLooksForIt()
    {
        // Called with the declaration to use, so the item can be registered before the window is
        // built. Built the other way round, the window would not find its item.
        const MainPageForRows::Make make = [](qint64 item, Declaration &declaration) {
            declaration.registerItem(8, item, QStringLiteral("李明"));
            return windowCase(item).make();
        };
        // The helper returns a description of the first thing wrong, or an empty string for a
        // match. Comparing with an empty string puts that description into the failure output.
        QCOMPARE(tabPlaceRowMismatch(m_tabPages, make, true), QString());
    }

    // Every tab widget holds the tabs of the tree and no others, inside the
    // container tab the tree names.
    void noTabIsExtra_data() { addItemRows(); }
    // Complements the row-by-row test, which starts from the expected tabs and so cannot notice
    // one that the tree does not list.
    void noTabIsExtra()
    {
        QFETCH(qint64, item);
        const WindowCase &window = windowCase(item);
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        const std::unique_ptr<QWidget> page = window.make();
        // Expected number of tabs per tab widget, counted from the tree. For item 16 this gives 4
        // for tabWidget, 6 for tabWidget_jbqk and 2 for tabWidget_Honor.
        QHash<QString, int> present;
        for (const TabEntry &entry : window.tree) {
            ++present[QString::fromLatin1(entry.tabWidget)];
        }
        const QList<QTabWidget *> tabWidgets = page->findChildren<QTabWidget *>();
        // Equal numbers together with the name check in the loop catch both a missing tab widget
        // and one the tree does not know.
        QCOMPARE(tabWidgets.size(), window.containers.size());
        for (QTabWidget *tabs : tabWidgets) {
            QVERIFY2(window.containers.contains(tabs->objectName()),
                     qPrintable(tabs->objectName()));
            QCOMPARE(tabs->count(), present.value(tabs->objectName()));
            const QString container = window.containers.value(tabs->objectName());
            // The top-level tab widget has no container in the table, so its parent is not
            // checked.
            if (!container.isEmpty()) {
                // The tab widget has to be a direct child of its container tab. A scroll area
                // slipped in between would fail here.
                QCOMPARE(tabs->parentWidget()->objectName(), container);
            }
        }
    }

    // The check finds each page of the item's chain once by its class, and
    // the final page as the last top-level tab.
    void everyChainPageIsFoundOnceByItsClass_data() { addItemRows(); }
    void everyChainPageIsFoundOnceByItsClass()
    {
        QFETCH(qint64, item);
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        const std::unique_ptr<QWidget> page = windowCase(item).make();
        KEPFieldCheckService *service = KEPFieldCheckService::getService();
        // The service is shared between rows, so each row has to hand over its own new window
        // before asking it for pages.
        service->registerPageWidgets(page.get());
        for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(item)) {
            int found = 0;
            for (QWidget *widget : page->findChildren<QWidget *>()) {
                // Compares the exact class name. A page of a derived class does not count, just as
                // it would not match the name in the chain.
                found += entry.pageName == QLatin1String(widget->metaObject()->className()) ? 1 : 0;
            }
            // Checked before the lookup below, because a class that occurs twice would leave open
            // which of the two pages a search by class name means.
            QVERIFY2(found == 1, qPrintable(entry.pageName));
            QCOMPARE(
                QLatin1String(service->findPageWidget(entry.pageName)->metaObject()->className()),
                entry.pageName);
        }
        auto *top = child<QTabWidget>(page.get(), QStringLiteral("tabWidget"));
        // The windows have four top-level tabs, so the final page is expected at index 3. Taking
        // count() - 1 keeps the test tied to "last" and not to that number.
        QCOMPARE(service->findPageWidget(QStringLiteral("SharedFinishedPage")),
                 KEPPageScrollAreas::pageOfTab(top, top->count() - 1));
    }

    void theWindowOpensOnTheDeclarationWithItsTitleAndLimits_data() { addItemRows(); }
    void theWindowOpensOnTheDeclarationWithItsTitleAndLimits()
    {
        QFETCH(qint64, item);
        const WindowCase &window = windowCase(item);
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        const std::unique_ptr<QWidget> page = window.make();
        QCOMPARE(page->windowTitle(), QString::fromUtf8(window.title));
        QVERIFY(!page->windowIcon().isNull());
        for (QTabWidget *tabs : page->findChildren<QTabWidget *>()) {
            // Index 1 of the top-level widget is tab2, the declaration itself, and not the notices
            // at index 0. The nested tab widgets start on their first tab.
            const int opening = tabs->objectName() == QLatin1String("tabWidget") ? 1 : 0;
            QVERIFY2(tabs->currentIndex() == opening, qPrintable(tabs->objectName()));
        }
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        // On a 1366x768 screen this gives 1356x748, the size that the small-screen test below
        // uses.
        QCOMPARE(page->maximumSize(), QSize(screen.width() - 10, screen.height() - 20));
        auto *version = child<QLabel>(page.get(), QStringLiteral("versionLabel"));
        QVERIFY(version != nullptr);
        auto *grid = qobject_cast<QGridLayout *>(page->layout());
        QVERIFY(grid != nullptr);
        // The version label has to stand in the grid's second row, first column; an object name
        // alone would not show where it is placed.
        QCOMPARE(grid->itemAtPosition(1, 0)->widget(), version);
    }

    // The containers' layouts: 6 between, 11 around, except item 32's basic
    // section, whose tab widget reaches the container's bottom edge.
    void theContainersKeepTheirMargins_data()
    {
        // The layout's object name is part of each row, so a container whose layout was replaced
        // by another one fails even if the margins agree.
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("bottom");
        QTest::newRow("16 declaration") << qint64(16) << "tab2"
                                        << "verticalLayout_2" << 11;
        QTest::newRow("16 basic") << qint64(16) << "tab_21"
                                  << "verticalLayout_4" << 11;
        QTest::newRow("16 honours") << qint64(16) << "tab_Honor"
                                    << "verticalLayout_Honor" << 11;
        QTest::newRow("16 management") << qint64(16) << "tab_jygljx"
                                       << "verticalLayout_jygljx" << 11;
        QTest::newRow("32 declaration") << qint64(32) << "tab2"
                                        << "verticalLayout_2" << 11;
        QTest::newRow("32 basic") << qint64(32) << "tab_21"
                                  << "verticalLayout_4" << 0;
        QTest::newRow("32 achievements") << qint64(32) << "tab_23"
                                         << "verticalLayout_cxcj" << 11;
        QTest::newRow("32 honours") << qint64(32) << "tab_Honor"
                                    << "verticalLayout_Honor" << 11;
    }
    void theContainersKeepTheirMargins()
    {
        QFETCH(qint64, item);
        QFETCH(QString, container);
        QFETCH(QString, layout);
        QFETCH(int, bottom);
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        const std::unique_ptr<QWidget> page = windowCase(item).make();
        QLayout *box = child(page.get(), container)->layout();
        // The cast gives null both for a missing layout and for one of another kind, so the calls
        // below never work on a null pointer.
        QVERIFY(qobject_cast<QVBoxLayout *>(box) != nullptr);
        QCOMPARE(box->objectName(), layout);
        QCOMPARE(box->spacing(), 6);
        const QMargins margins = box->contentsMargins();
        // The four margins are compared in the order left, top, right, bottom; only the last one
        // differs between rows.
        QCOMPARE(QVector<int>({margins.left(), margins.top(), margins.right(), margins.bottom()}),
                 QVector<int>({11, 11, 11, bottom}));
    }

    // A tree as the designer forms build it: pages on tabs, a container tab
    // with a further level, and a tab that scrolls on its own.
    void pagesMoveIntoScrollAreasWithTheirTabs()
    {
        // The root lives on the stack and takes ownership of the pages added to it, so they need
        // no delete of their own.
        QTabWidget root;
        auto *first = new QWidget;
        first->setObjectName(QStringLiteral("first"));
        root.addTab(first, QStringLiteral("一"));
        root.setTabToolTip(0, QStringLiteral("提示"));
        auto *container = new QWidget;
        container->setObjectName(QStringLiteral("container"));
        auto *inner = new QTabWidget(container);
        auto *deep = new QWidget;
        deep->setObjectName(QStringLiteral("deep"));
        inner->addTab(deep, QStringLiteral("1-1"));
        root.addTab(container, QStringLiteral("二"));
        // This page is a scroll area from the start. It must stay directly on its tab and not be
        // wrapped a second time.
        auto *own = new QScrollArea;
        own->setObjectName(QStringLiteral("own"));
        root.addTab(own, QStringLiteral("三"));
        // A disabled tab and, above, a tool tip are set beforehand because both belong to the tab
        // and not to the page. They would be lost if a tab were removed and added again without
        // copying them.
        root.setTabEnabled(2, false);
        root.setCurrentIndex(1);
        // Created after setCurrentIndex(1), so it counts only the changes caused by the move into
        // scroll areas.
        QSignalSpy changes(&root, &QTabWidget::currentChanged);

        KEPPageScrollAreas::putPagesInScrollAreas(&root);

        QCOMPARE(root.count(), 3);
        // Tab 0 lies before the current one, so exchanging its widget could shift the current
        // index or emit currentChanged. Neither may happen, or slots connected to the signal would
        // run although nobody changed the tab.
        QCOMPARE(root.currentIndex(), 1);
        QCOMPARE(changes.count(), 0);
        // The tab's own widget is now the scroll area; pageOfTab looks through it and still yields
        // the page.
        QCOMPARE(KEPPageScrollAreas::pageOfTab(&root, 0), first);
        // Without widgetResizable the page would keep its own size and not fill the tab when the
        // window grows.
        QVERIFY(qobject_cast<QScrollArea *>(root.widget(0))->widgetResizable());
        QCOMPARE(root.tabText(0), QStringLiteral("一"));
        QCOMPARE(root.tabToolTip(0), QStringLiteral("提示"));
        // A container is left unwrapped. The scrolling happens one level further down, on the
        // pages of its inner tab widget.
        QCOMPARE(root.widget(1), container);
        QVERIFY(qobject_cast<QScrollArea *>(inner->widget(0)) != nullptr);
        QCOMPARE(KEPPageScrollAreas::pageOfTab(inner, 0), deep);
        QCOMPARE(root.widget(2), own);
        QVERIFY(!root.isTabEnabled(2));
        // The way back from page to tab has to work for a wrapped page on a nested level as well
        // as on the top one.
        QCOMPARE(KEPPageScrollAreas::tabOfPage(deep), qMakePair(inner, 0));
        QCOMPARE(KEPPageScrollAreas::tabOfPage(first), qMakePair(&root, 0));
    }

    // A tall page on a hidden inner tab asks no room of the window once it
    // scrolls, even when the window had measured its layouts before.
    void aHiddenInnerPageNoLongerSizesTheWindow()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *root = new QTabWidget;
        layout->addWidget(root);
        root->addTab(new QWidget, QStringLiteral("一"));
        auto *container = new QWidget;
        auto *inner = new QTabWidget;
        (new QVBoxLayout(container))->addWidget(inner);
        auto *tall = new QWidget;
        tall->setObjectName(QStringLiteral("tall"));
        // Larger than the limits checked below in both directions, so height and width are each
        // put to the test.
        tall->setMinimumSize(1800, 1600);
        inner->addTab(new QWidget, QStringLiteral("1-1"));
        inner->addTab(tall, QStringLiteral("1-2"));
        root->addTab(container, QStringLiteral("二"));
        // A stacked layout asks for the largest minimum of all its pages, hidden ones included, so
        // the tall page counts although its tab is not current. Asking here also makes the layouts
        // remember these sizes, which is the state the move has to cope with.
        QVERIFY(window.minimumSizeHint().height() >= 1600);

        KEPPageScrollAreas::putPagesInScrollAreas(root);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // 600 lies far below the page's 1600 and 1800. A size remembered from the first
        // measurement would therefore fail clearly, while ordinary frames and tab bars still fit.
        QVERIFY(window.minimumSizeHint().height() < 600);
        QVERIFY(window.minimumSizeHint().width() < 600);
    }

    // On a 1366x768 screen the window is at most 1356x748; every page keeps
    // at least the size its rows need and scrolls within its tab, only
    // downwards, with every caption whole, even where the enterprise's
    // region and industry and the declarer's native place have the longest
    // names.
    void everyPageIsWholeOnASmallScreen_data() { addItemRows(); }
    void everyPageIsWholeOnASmallScreen()
    {
        QFETCH(qint64, item);
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        // Stored before the window is built, so the pages can open with the longest texts already
        // in place.
        declaration.storeFirst(withLongestRegionAndIndustry(Declarer_ImEntInfo()));
        declaration.storeFirst(withLongestNativePlace(Declarer_ImBasicInfo()));
        const std::unique_ptr<QWidget> page = windowCase(item).make();
        // The window limits itself to the size of the real screen. On a smaller test screen that
        // limit would cut the resize below short, so it is lifted first.
        page->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        page->resize(1356, 748);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        int pages = 0;
        QStringList shortfalls;
        for (QTabWidget *tabs : page->findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                QWidget *shown = KEPPageScrollAreas::pageOfTab(tabs, i);
                // A container is not measured itself. Its inner tab widget is among the children
                // found, so its pages have their turn in the outer loop.
                if (!shown->findChildren<QTabWidget *>().isEmpty()) {
                    continue;
                }
                ++pages;
                tabs->setCurrentIndex(i);
                QVERIFY2(shown->height() >= shown->minimumSizeHint().height(),
                         qPrintable(shown->objectName()));
                QVERIFY2(shown->width() >= shown->minimumSizeHint().width(),
                         qPrintable(shown->objectName()));
                // Shortfalls are collected and checked after the loop, so one run reports the
                // captions of all pages and does not end at the first.
                for (const QString &shortfall : KEPPageTest::widthShortfalls(shown)) {
                    shortfalls << shown->objectName() + QStringLiteral(": ") + shortfall;
                }
            }
        }
        QVERIFY2(shortfalls.isEmpty(), qPrintable(shortfalls.join(QLatin1Char('\n'))));
        // Every page of the tree, the containers aside, wrapped or scrolling
        // in a scroll area of its own form.
        int leaves = 0;
        for (const TabEntry &entry : windowCase(item).tree) {
            // Item 64 has 21 entries, 4 of them containers, which leaves 17 pages. Comparing this
            // with the pages visited keeps the loop above from passing because it skipped some.
            leaves += QLatin1String(entry.className) == "QWidget" ? 0 : 1;
        }
        QCOMPARE(pages, leaves);
    }

    void theRegisteredItemLeadsToThisWindow_data() { addItemRows(); }
    void theRegisteredItemLeadsToThisWindow()
    {
        QFETCH(qint64, item);
        const WindowCase &expected = windowCase(item);
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        // This takes the way the program does: the manager picks the window from the registered
        // item, and nothing here names a window class.
        QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QString::fromUtf8(expected.title));
        // Built only to learn the class name, since the table's factory returns a plain QWidget.
        const std::unique_ptr<QWidget> sample = expected.make();
        QWidget *mainPage = nullptr;
        for (QWidget *widget :
             window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (QLatin1String(widget->metaObject()->className()) ==
                sample->metaObject()->className()) {
                mainPage = widget;
            }
        }
        QVERIFY(mainPage != nullptr);
        // The surrounding dialog has to take over the page's limit, otherwise it could grow beyond
        // the screen although the page cannot.
        QCOMPARE(window->maximumSize(), mainPage->maximumSize());
        // The manager returns a plain pointer, and the test deletes the dialog itself.
        delete window;
    }

    // Revealing a page makes every tab above it current, whatever was shown.
    void revealingAPageShowsItFromAnyTab_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("page");
        // Lists the tabs from the outermost to the page itself. For the page 3-4-2 of item 32
        // these are four levels; for the attachments, a top-level tab, just one.
        QTest::addColumn<QStringList>("currentTabs");
        QTest::newRow("64 technical level")
            << qint64(64) << "tab_MainStory" << QStringList{"tab2", "tab_MainStory"};
        QTest::newRow("32 3-4-2") << qint64(32) << "tab_OrtherHonor"
                                  << QStringList{"tab2", "tab_23", "tab_Honor", "tab_OrtherHonor"};
        QTest::newRow("16 1-4-2") << qint64(16) << "tab_PersonHonor"
                                  << QStringList{"tab2", "tab_21", "tab_Honor", "tab_PersonHonor"};
        QTest::newRow("16 2-4") << qint64(16) << "tab_UndertakenProjects"
                                << QStringList{"tab2", "tab_jygljx", "tab_UndertakenProjects"};
        QTest::newRow("32 attachments") << qint64(32) << "tab3" << QStringList{"tab3"};
    }
    void revealingAPageShowsItFromAnyTab()
    {
        QFETCH(qint64, item);
        QFETCH(QString, page);
        QFETCH(QStringList, currentTabs);
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        const std::unique_ptr<QWidget> window = windowCase(item).make();
        window->show();
        // Starts on the notices, a tab that none of the rows leads to, so the top level has to
        // change in each case.
        child<QTabWidget>(window.get(), QStringLiteral("tabWidget"))->setCurrentIndex(0);
        QWidget *target = child(window.get(), page);
        // Makes sure that the target is hidden beforehand; otherwise its being visible afterwards
        // would say nothing about revealPage.
        QVERIFY(!target->isVisible());
        KEPFieldCheckService::getService()->revealPage(target);
        QVERIFY(target->isVisible());
        // Visibility already implies that the tabs above are current. Checking them one by one
        // names the level that failed.
        for (const QString &name : currentTabs) {
            const QPair<QTabWidget *, int> tab = tabOf(child(window.get(), name));
            QVERIFY2(tab.first->currentIndex() == tab.second, qPrintable(name));
        }
    }

    // The item's check over the pages this window holds: a declaration
    // filled in through them passes and ends on the final page; a required
    // field blanked afterwards stops the check at its page, marked, an empty
    // list at its list, and an incomplete row at its list with the row's
    // empty cell marked.
    void theItemsCheckPassesACompleteDeclarationAndStopsAtAGap_data()
    {
        // A row fills only the columns of its own kind of gap: a table with a blanked field, a
        // list without rows, or a list with an incomplete row. An empty failingPage means that the
        // check is expected to pass.
        QTest::addColumn<QString>("blankedTable");
        QTest::addColumn<QString>("blanked");
        QTest::addColumn<QString>("emptyList");
        QTest::addColumn<QString>("incompleteList");
        QTest::addColumn<QString>("failingPage");
        const QString basic = Declarer_ImBasicInfo::tableName();
        const QString attachments = KEP_Table_FuJian_Im::tableName();
        QTest::newRow("complete") << QString() << QString() << QString() << QString() << QString();
        // The fields of the basic record are entered on several pages, so the same table leads to
        // different stops: duties to the personal information, mainTechLevel to the technical
        // level, avoidance to the commitment and entOpinion to the opinion.
        QTest::newRow("blank duties")
            << basic << "duties" << QString() << QString() << "tab_PersonalInfo";
        QTest::newRow("blank photo")
            << basic << "ZhengJianZhao" << QString() << QString() << "tab_PersonalInfo";
        QTest::newRow("blank technical level")
            << basic << "mainTechLevel" << QString() << QString() << "tab_MainStory";
        QTest::newRow("unanswered commitment")
            << basic << "avoidance" << QString() << QString() << "tab_commitment";
        QTest::newRow("commitment without its list")
            << basic << "avoidancePersonnel" << QString() << QString() << "tab_commitment";
        QTest::newRow("blank opinion")
            << basic << "entOpinion" << QString() << QString() << "tab_entOpinion";
        QTest::newRow("no identity document")
            << attachments << "ShenFenZhengShuJu" << QString() << QString() << "tab3";
        QTest::newRow("no income proof")
            << attachments << "incomeData" << QString() << QString() << "tab3";
        QTest::newRow("no exception statement")
            << attachments << "PoGeCaiLiaoShuJu" << QString() << QString() << "tab3";
        // Slot 8 is an entrepreneur's, slot 11 may stay empty.
        QTest::newRow("no tax proof")
            << attachments << "financialStatementsData" << QString() << QString() << QString();
        QTest::newRow("no other materials")
            << attachments << "QiTaCaiLiaoShuJu" << QString() << QString() << QString();
        // The lists of item 64 that need at least one row. Each stands both for the list left
        // empty and for the page where the check must stop.
        for (const char *list : {"tab_EduExp", "tab_WorkExp", "tab_UndertakenBasicTech", "tab_zyzl",
                                 "tab_StandardsSetting", "tab_EngTechHonor", "tab_OrtherHonor",
                                 "tab_ImTalentCultiPage"}) {
            QTest::newRow(qPrintable(QStringLiteral("no rows in ") + QLatin1String(list)))
                << QString() << QString() << list << QString() << list;
        }
        // The list is named as empty too, so no complete rows are stored for it. The one row added
        // in the test body, without its level, is then the only one.
        QTest::newRow("standard without its level")
            << QString() << QString() << "tab_StandardsSetting"
            << "tab_StandardsSetting"
            << "tab_StandardsSetting";
    }
    void theItemsCheckPassesACompleteDeclarationAndStopsAtAGap()
    {
        QFETCH(QString, blankedTable);
        QFETCH(QString, blanked);
        QFETCH(QString, emptyList);
        QFETCH(QString, incompleteList);
        QFETCH(QString, failingPage);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        // The list rows are stored directly and before the window is built, while the single
        // fields are entered through the pages further down.
        storeItem64Lists(declaration, emptyList);
        if (!incompleteList.isEmpty()) {
            Declarer_ImStandardsSetting standard = filledRecord<Declarer_ImStandardsSetting>();
            // Starts from a record with every field filled, so the level is the only gap that the
            // check can stop at.
            standard.grade.clear();
            declaration.store(standard);
        }
        QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
        QVERIFY(window != nullptr);
        window->show();

        // Has to come before the blanking below. Entering the pages afterwards would fill the gap
        // again.
        enterItemPages(window.data(), 64);

        // Changes the stored record and not the widget: the row is read back with everything
        // entered so far, one field is blanked and the row stored again, so the other fields keep
        // their values.
        if (blankedTable == Declarer_ImBasicInfo::tableName()) {
            Declarer_ImBasicInfo row = declaration.first<Declarer_ImBasicInfo>();
            row.setValue(blanked, QVariant(QString()));
            declaration.storeFirst(row);
        } else if (!blankedTable.isEmpty()) {
            // As the field's delete button leaves it: no file and no name.
            KEP_Table_FuJian_Im row = declaration.first<KEP_Table_FuJian_Im>();
            row.setValue(blanked, QVariant(QByteArray()));
            row.setValue(nameColumnOf(blanked), QVariant(QString()));
            declaration.storeFirst(row);
        }
        // Runs the whole chain of the registered item; the result alone does not tell where it
        // stopped, so the helper below looks at the window as well.
        const bool passed = KEPFieldCheckService::getService()->checkAll();
        // Covers both outcomes: with an empty failingPage the check must have passed, otherwise it
        // must have stopped at that page with the blanked field marked. Only the incomplete row
        // expects a marked cell, the one of its level.
        const QString mismatch =
            checkStopMismatch(passed, window.data(), failingPage, blankedTable, blanked,
                              incompleteList.isEmpty() ? QStringList() : QStringList{"grade"});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        delete window;
    }

private:
    // Windows kept for the row-by-row tab test. They are a member because the test function is
    // called anew for each row on the same object, and building a whole window for every single
    // tab would be slow.
    MainPageForRows m_tabPages;
};

// Has to follow the complete class, and the moc include comes last because the generated code
// refers to the class defined above.
KEP_REGISTER_PAGE_TEST(MainPageTest)
#include "test_mainpage.moc"
