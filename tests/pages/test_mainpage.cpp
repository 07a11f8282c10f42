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

template <typename T> void storeRowUnless(Declaration &declaration, const QString &leftEmpty)
{
    if (T::tableName() != leftEmpty) {
        declaration.store(filledRecord<T>());
    }
}

// One complete row in every list the window holds, but the list left empty.
void storeOneRowPerList(Declaration &declaration, const QString &leftEmpty)
{
    storeRowUnless<Declarer_ImEduBackground>(declaration, leftEmpty);
    storeRowUnless<Declarer_ImWorkExperience>(declaration, leftEmpty);
    storeRowUnless<Declarer_ImBasicTechHonor>(declaration, leftEmpty);
    storeRowUnless<Declarer_ImOrtherHonor>(declaration, leftEmpty);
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
        QTest::addColumn<QString>("title");
        QTest::newRow("notices") << "Tab_Notices"
                                 << "ImNoticesWidget"
                                 << "tabWidget" << QStringLiteral("填表须知");
        QTest::newRow("declaration") << "tab2"
                                     << "QWidget"
                                     << "tabWidget" << QStringLiteral("填写申报书");
        QTest::newRow("basic section") << "tab_21"
                                       << "QWidget"
                                       << "tabWidget_2" << QStringLiteral("一、基本情况");
        QTest::newRow("personal") << "tab_PersonalInfo"
                                  << "ImBasicInfoAdvTechPage"
                                  << "tabWidget_jbqk" << QStringLiteral("1-1. 个人基本信息");
        QTest::newRow("education") << "tab_EduExp"
                                   << "ImEduBackgroudPage"
                                   << "tabWidget_jbqk" << QStringLiteral("1-2. 主要学习经历");
        QTest::newRow("work experience") << "tab_WorkExp"
                                         << "ImWorkExperiencePage"
                                         << "tabWidget_jbqk" << QStringLiteral("1-3. 主要工作经历");
        QTest::newRow("technical level") << "tab_MainStory"
                                         << "ImMainTechLevelPage"
                                         << "tabWidget_2" << QStringLiteral("二、申报人工艺水平");
        QTest::newRow("achievements section")
            << "tab_23"
            << "QWidget"
            << "tabWidget_2" << QStringLiteral("三、主要工作成果及业绩");
        QTest::newRow("honours section") << "tab_Honor"
                                         << "QWidget"
                                         << "tabWidget_cxcj" << QStringLiteral("3-4. 荣誉奖项情况");
        QTest::newRow("basic-process honours")
            << "tab_EngTechHonor"
            << "ImBasicTechHonorPage"
            << "tabWidget_Honor"
            << QStringLiteral("3-4-1. 曾获技能大赛及基础工艺等方面荣誉奖项情况");
        QTest::newRow("other honours")
            << "tab_OrtherHonor"
            << "ImOrtherHonorPage"
            << "tabWidget_Honor" << QStringLiteral("3-4-2. 曾获其他方面荣誉奖项情况");
        QTest::newRow("final") << "tab4"
                               << "SharedFinishedPage"
                               << "tabWidget" << QStringLiteral("完成填报");
    }
    void everyTabStandsWhereTheCheckLooksForIt()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, className);
        QFETCH(QString, tabWidget);
        QFETCH(QString, title);
        Declaration declaration;
        QImAdvBasicTechTalentsMainPage page;
        const QList<QWidget *> named = page.findChildren<QWidget *>(objectName);
        QCOMPARE(named.size(), 1);
        QCOMPARE(QString::fromLatin1(named.first()->metaObject()->className()), className);
        const QPair<QTabWidget *, int> tab = tabOf(named.first());
        QVERIFY(tab.first != nullptr);
        QCOMPARE(tab.first->objectName(), tabWidget);
        QCOMPARE(tab.first->tabText(tab.second), title);
    }

    // The tabs of each level in the order of the declaration's sections;
    // those still to come are left out, and no other tab stands among them.
    void theTabsPresentStandInTheirSectionOrder()
    {
        const QVector<QPair<QString, QStringList>> tree = {
            {"tabWidget", {"Tab_Notices", "tab2", "tab3", "tab4"}},
            {"tabWidget_2",
             {"tab_21", "tab_MainStory", "tab_23", "tab_studio", "tab_commitment",
              "tab_entOpinion"}},
            {"tabWidget_jbqk", {"tab_PersonalInfo", "tab_EduExp", "tab_WorkExp", "tab_EntInfo"}},
            {"tabWidget_cxcj",
             {"tab_UndertakenBasicTech", "tab_zyzl", "tab_StandardsSetting", "tab_Honor",
              "tab_ImTalentCultiPage"}},
            {"tabWidget_Honor", {"tab_EngTechHonor", "tab_OrtherHonor"}},
        };
        Declaration declaration;
        QImAdvBasicTechTalentsMainPage page;
        for (const auto &level : tree) {
            auto *tabs = page.findChild<QTabWidget *>(level.first);
            QVERIFY2(tabs != nullptr, qPrintable(level.first));
            QStringList present;
            for (int i = 0; i < tabs->count(); ++i) {
                present << KEPPageScrollAreas::pageOfTab(tabs, i)->objectName();
            }
            QStringList expected;
            for (const QString &name : level.second) {
                if (present.contains(name)) {
                    expected << name;
                }
            }
            QCOMPARE(present, expected);
        }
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
        QTest::addColumn<QString>("emptiedList");
        QTest::addColumn<QString>("failingPage");
        QTest::newRow("complete") << QString() << QString() << QString();
        QTest::newRow("blank duties") << "duties" << QString() << "tab_PersonalInfo";
        QTest::newRow("blank photo") << "ZhengJianZhao" << QString() << "tab_PersonalInfo";
        QTest::newRow("no education")
            << QString() << Declarer_ImEduBackground::tableName() << "tab_EduExp";
        QTest::newRow("no work experience")
            << QString() << Declarer_ImWorkExperience::tableName() << "tab_WorkExp";
        QTest::newRow("blank technical level") << "mainTechLevel" << QString() << "tab_MainStory";
        QTest::newRow("no basic-process honour")
            << QString() << Declarer_ImBasicTechHonor::tableName() << "tab_EngTechHonor";
        QTest::newRow("no other honour")
            << QString() << Declarer_ImOrtherHonor::tableName() << "tab_OrtherHonor";
    }
    void theItemsCheckPassesACompleteDeclarationAndStopsAtABlankField()
    {
        QFETCH(QString, blanked);
        QFETCH(QString, emptiedList);
        QFETCH(QString, failingPage);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        storeOneRowPerList(declaration, emptiedList);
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

        if (!blanked.isEmpty()) {
            Declarer_ImBasicInfo row = declaration.first<Declarer_ImBasicInfo>();
            row.setValue(blanked, QVariant(QString()));
            declaration.storeFirst(row);
        }
        const bool passed = KEPFieldCheckService::getService()->checkAll();
        QCOMPARE(passed, blanked.isEmpty() && emptiedList.isEmpty());
        auto *top = child<QTabWidget>(window.data(), QStringLiteral("tabWidget"));
        if (passed) {
            QCOMPARE(KEPPageScrollAreas::pageOfTab(top, top->currentIndex())->objectName(),
                     QStringLiteral("tab4"));
        } else {
            QWidget *page = child(window.data(), failingPage);
            QVERIFY(page->isVisible());
            QVERIFY(isMarked(blanked.isEmpty() ? tableOf(page) : child(window.data(), blanked)));
        }
        delete window;
    }
};

KEP_REGISTER_PAGE_TEST(MainPageTest)
#include "test_mainpage.moc"
