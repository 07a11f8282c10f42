#include "PageFixtures.h"

#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPPageScrollAreas.h"
#include "KEPTestSupport.h"
#include "QImAdvBasicTechTalentsMainPage.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

using namespace PageFixture;

namespace {

// The tab widget a page sits on, and its index there.
QPair<QTabWidget *, int> tabOf(QWidget *page)
{
    return KEPPageScrollAreas::tabOfPage(page);
}

} // namespace

class MainPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void everyTabStandsWhereTheCheckLooksForIt_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("tabWidget");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::newRow("notices") << "Tab_Notices"
                                 << "ImNoticesWidget"
                                 << "tabWidget" << 0 << QStringLiteral("填表须知");
        QTest::newRow("declaration") << "tab2"
                                     << "QWidget"
                                     << "tabWidget" << 1 << QStringLiteral("填写申报书");
        QTest::newRow("basic section") << "tab_21"
                                       << "QWidget"
                                       << "tabWidget_2" << 0 << QStringLiteral("一、基本情况");
        QTest::newRow("personal") << "tab_PersonalInfo"
                                  << "ImBasicInfoAdvTechPage"
                                  << "tabWidget_jbqk" << 0 << QStringLiteral("1-1. 个人基本信息");
        QTest::newRow("technical level")
            << "tab_MainStory"
            << "ImMainTechLevelPage"
            << "tabWidget_2" << 1 << QStringLiteral("二、申报人工艺水平");
        QTest::newRow("final") << "tab4"
                               << "SharedFinishedPage"
                               << "tabWidget" << 2 << QStringLiteral("完成填报");
    }
    void everyTabStandsWhereTheCheckLooksForIt()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, className);
        QFETCH(QString, tabWidget);
        QFETCH(int, index);
        QFETCH(QString, title);
        Declaration declaration;
        QImAdvBasicTechTalentsMainPage page;
        const QList<QWidget *> named = page.findChildren<QWidget *>(objectName);
        QCOMPARE(named.size(), 1);
        QCOMPARE(QString::fromLatin1(named.first()->metaObject()->className()), className);
        const QPair<QTabWidget *, int> tab = tabOf(named.first());
        QVERIFY(tab.first != nullptr);
        QCOMPARE(tab.first->objectName(), tabWidget);
        QCOMPARE(tab.second, index);
        QCOMPARE(tab.first->tabText(index), title);
    }

    // Pages land one issue after another, so a tab's index depends on the
    // tabs already built: the tabs present keep the order of the whole tree.
    void theTabsPresentStandInTheOrderOfTheTree_data()
    {
        QTest::addColumn<QString>("tabWidget");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("basic section")
            << "tabWidget_jbqk"
            << QStringList{"tab_PersonalInfo", "tab_EduExp", "tab_WorkExp", "tab_EntInfo"}
            << QStringList{QStringLiteral("1-1. 个人基本信息"), QStringLiteral("1-2. 主要学习经历"),
                           QStringLiteral("1-3. 主要工作经历"),
                           QStringLiteral("1-4. 企业基本信息")};
        QTest::newRow("declaration")
            << "tabWidget_2" << QStringList{"tab_21",     "tab_MainStory",  "tab_23",
                                            "tab_studio", "tab_commitment", "tab_entOpinion"}
            << QStringList{QStringLiteral("一、基本情况"),
                           QStringLiteral("二、申报人工艺水平"),
                           QStringLiteral("三、主要工作成果及业绩"),
                           QStringLiteral("四、技能大师工作室建设计划"),
                           QStringLiteral("五、个人承诺"),
                           QStringLiteral("六、企业意见")};
    }
    void theTabsPresentStandInTheOrderOfTheTree()
    {
        QFETCH(QString, tabWidget);
        QFETCH(QStringList, tree);
        QFETCH(QStringList, titles);
        Declaration declaration;
        QImAdvBasicTechTalentsMainPage page;
        auto *tabs = page.findChild<QTabWidget *>(tabWidget);
        QStringList present;
        QStringList presentTitles;
        for (int i = 0; i < tree.size(); ++i) {
            if (page.findChild<QWidget *>(tree.at(i)) != nullptr) {
                present << tree.at(i);
                presentTitles << titles.at(i);
            }
        }
        QStringList shown;
        QStringList shownTitles;
        for (int i = 0; i < tabs->count(); ++i) {
            shown << KEPPageScrollAreas::pageOfTab(tabs, i)->objectName();
            shownTitles << tabs->tabText(i);
        }
        QCOMPARE(shown, present);
        QCOMPARE(shownTitles, presentTitles);
    }

    void pagesNotYetBuiltHaveNoTabs()
    {
        Declaration declaration;
        QImAdvBasicTechTalentsMainPage page;
        for (const char *name : {"tab_EduExp", "tab_WorkExp", "tab_23", "tab_Honor",
                                 "tab_commitment", "tab_entOpinion", "tab3"}) {
            QVERIFY2(page.findChild<QWidget *>(QString::fromLatin1(name)) == nullptr, name);
        }
        QCOMPARE(page.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->count(), 3);
        QCOMPARE(page.findChild<QTabWidget *>(QStringLiteral("tabWidget_2"))->count(), 3);
        QCOMPARE(page.findChild<QTabWidget *>(QStringLiteral("tabWidget_jbqk"))->count(), 2);
    }

    void theWindowOpensOnTheDeclarationWithItsTitleAndLimits()
    {
        Declaration declaration;
        QImAdvBasicTechTalentsMainPage page;
        QCOMPARE(page.windowTitle(), QStringLiteral("制造业 - 先进基础工艺人才"));
        QVERIFY(!page.windowIcon().isNull());
        QCOMPARE(page.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex(), 1);
        QCOMPARE(page.findChild<QTabWidget *>(QStringLiteral("tabWidget_2"))->currentIndex(), 0);
        QCOMPARE(page.findChild<QTabWidget *>(QStringLiteral("tabWidget_jbqk"))->currentIndex(), 0);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(page.maximumSize(), QSize(screen.width() - 10, screen.height() - 20));
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("versionLabel")) != nullptr);
    }

    // A tree as the designer forms build it: pages on tabs, a container tab
    // with a further level, and a tab that scrolls on its own.
    void pagesMoveIntoScrollAreasWithTheirTabs()
    {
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
        auto *own = new QScrollArea;
        own->setObjectName(QStringLiteral("own"));
        root.addTab(own, QStringLiteral("三"));
        root.setTabEnabled(2, false);
        root.setCurrentIndex(1);
        QSignalSpy changes(&root, &QTabWidget::currentChanged);

        KEPPageScrollAreas::putPagesInScrollAreas(&root);

        QCOMPARE(root.count(), 3);
        QCOMPARE(root.currentIndex(), 1);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(KEPPageScrollAreas::pageOfTab(&root, 0), first);
        QVERIFY(qobject_cast<QScrollArea *>(root.widget(0))->widgetResizable());
        QCOMPARE(root.tabText(0), QStringLiteral("一"));
        QCOMPARE(root.tabToolTip(0), QStringLiteral("提示"));
        QCOMPARE(root.widget(1), container);
        QVERIFY(qobject_cast<QScrollArea *>(inner->widget(0)) != nullptr);
        QCOMPARE(KEPPageScrollAreas::pageOfTab(inner, 0), deep);
        QCOMPARE(root.widget(2), own);
        QVERIFY(!root.isTabEnabled(2));
        QCOMPARE(KEPPageScrollAreas::tabOfPage(deep), qMakePair(inner, 0));
        QCOMPARE(KEPPageScrollAreas::tabOfPage(first), qMakePair(&root, 0));
    }

    // On a 1366x768 screen the window is at most 1356x748; every page keeps
    // at least the size its rows need and scrolls within its tab.
    void everyPageIsWholeOnASmallScreen()
    {
        Declaration declaration;
        QImAdvBasicTechTalentsMainPage page;
        page.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        page.resize(1356, 748);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        int pages = 0;
        for (QTabWidget *tabs : page.findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                auto *area = qobject_cast<QScrollArea *>(tabs->widget(i));
                if (area == nullptr) {
                    continue;
                }
                ++pages;
                tabs->setCurrentIndex(i);
                QWidget *shown = KEPPageScrollAreas::pageOfTab(tabs, i);
                QVERIFY2(shown->height() >= shown->minimumSizeHint().height(),
                         qPrintable(shown->objectName()));
                QVERIFY2(shown->width() >= shown->minimumSizeHint().width(),
                         qPrintable(shown->objectName()));
            }
        }
        // Notices, personal information, technical level and the final page.
        QVERIFY(pages >= 4);
    }

    void theRegisteredItemLeadsToThisWindow()
    {
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("制造业 - 先进基础工艺人才"));
        QVERIFY(window->findChild<QImAdvBasicTechTalentsMainPage *>() != nullptr);
        delete window;
    }

    void revealingAPageShowsItFromAnyTab()
    {
        Declaration declaration;
        QImAdvBasicTechTalentsMainPage page;
        page.show();
        page.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(0);
        QWidget *level = page.findChild<QWidget *>(QStringLiteral("tab_MainStory"));
        QVERIFY(!level->isVisible());
        KEPFieldCheckService::getService()->revealPage(level);
        QVERIFY(level->isVisible());
    }

    // The item's check over the pages this window holds: a declaration
    // filled in through them passes and ends on the final page; a required
    // field blanked afterwards stops the check at its page.
    void theItemsCheckPassesACompleteDeclarationAndStopsAtABlankField_data()
    {
        QTest::addColumn<QString>("blanked");
        QTest::addColumn<QString>("failingPage");
        QTest::newRow("complete") << QString() << QString();
        QTest::newRow("blank duties") << "duties"
                                      << "tab_PersonalInfo";
        QTest::newRow("blank photo") << "ZhengJianZhao"
                                     << "tab_PersonalInfo";
        QTest::newRow("blank technical level") << "mainTechLevel"
                                               << "tab_MainStory";
    }
    void theItemsCheckPassesACompleteDeclarationAndStopsAtABlankField()
    {
        QFETCH(QString, blanked);
        QFETCH(QString, failingPage);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
        QVERIFY(window != nullptr);
        window->show();

        QWidget *personal = child(window.data(), QStringLiteral("tab_PersonalInfo"));
        fillEveryField<Declarer_ImBasicInfo>(personal);
        child<QAbstractButton>(personal, QStringLiteral("saveButton"))->click();
        QWidget *level = child(window.data(), QStringLiteral("tab_MainStory"));
        KEPFieldCheckService::getService()->revealPage(level);
        child<QTextEdit>(level, QStringLiteral("mainTechLevel"))
            ->setPlainText(QStringLiteral("工艺水平的陈述"));
        child<QAbstractButton>(level, QStringLiteral("saveButton"))->click();
        fillAndSave<Declarer_ImEntInfo>(window.data(), QStringLiteral("tab_EntInfo"));
        fillAndSave<Declarer_ImSkillMasterStudio>(window.data(), QStringLiteral("tab_studio"));

        if (!blanked.isEmpty()) {
            Declarer_ImBasicInfo row = declaration.first<Declarer_ImBasicInfo>();
            row.setValue(blanked, QVariant(QString()));
            declaration.storeFirst(row);
        }
        const bool passed = KEPFieldCheckService::getService()->checkAll();
        QCOMPARE(passed, blanked.isEmpty());
        auto *top = child<QTabWidget>(window.data(), QStringLiteral("tabWidget"));
        if (passed) {
            QCOMPARE(KEPPageScrollAreas::pageOfTab(top, top->currentIndex())->objectName(),
                     QStringLiteral("tab4"));
        } else {
            QVERIFY(child(window.data(), failingPage)->isVisible());
            QVERIFY(isMarked(child(window.data(), blanked)));
        }
        delete window;
    }
};

KEP_REGISTER_PAGE_TEST(MainPageTest)
#include "test_mainpage.moc"
