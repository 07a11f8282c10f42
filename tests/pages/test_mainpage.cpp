#include "PageFixtures.h"

#include "ImFuJianPage.h"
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
#include <QVBoxLayout>
#include <QtTest>

using namespace PageFixture;

namespace {

struct TabEntry
{
    const char *objectName;
    const char *className;
    const char *tabWidget;
    const char *title;
};

// The item's whole tab tree, each tab widget's tabs in their order.
const QVector<TabEntry> &tabTree()
{
    static const QVector<TabEntry> tree = {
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
        {"tab_StandardsSetting", "ImStandardsSettingPage", "tabWidget_cxcj", "3-3. 制定标准情况"},
        {"tab_Honor", "QWidget", "tabWidget_cxcj", "3-4. 荣誉奖项情况"},
        {"tab_ImTalentCultiPage", "ImTalentCultiPage", "tabWidget_cxcj", "3-5. 带徒传艺情况"},
        {"tab_EngTechHonor", "ImBasicTechHonorPage", "tabWidget_Honor",
         "3-4-1. 曾获技能大赛及基础工艺等方面荣誉奖项情况"},
        {"tab_OrtherHonor", "ImOrtherHonorPage", "tabWidget_Honor",
         "3-4-2. 曾获其他方面荣誉奖项情况"},
    };
    return tree;
}

// The tabs of pages not built yet; an issue that builds one takes its
// names off (a container tab with the tabs inside it).
const QSet<QString> &absentTabs()
{
    static const QSet<QString> absent = {};
    return absent;
}

// Each tab widget and the tab that holds it (none for the top one).
const QHash<QString, QString> &containerOf()
{
    static const QHash<QString, QString> containers = {
        {QStringLiteral("tabWidget"), QString()},
        {QStringLiteral("tabWidget_2"), QStringLiteral("tab2")},
        {QStringLiteral("tabWidget_jbqk"), QStringLiteral("tab_21")},
        {QStringLiteral("tabWidget_cxcj"), QStringLiteral("tab_23")},
        {QStringLiteral("tabWidget_Honor"), QStringLiteral("tab_Honor")},
    };
    return containers;
}

// The name column of an attachment slot's data column.
QString nameColumnOf(const QString &dataColumn)
{
    for (const KEPAttachmentSlot &slot : ImFuJianPage::slotTable()) {
        if (slot.dataColumn == dataColumn) {
            return slot.nameColumn;
        }
    }
    return QString();
}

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
        // The tabs present stand in the tree's order, closing up the gaps
        // of the absent ones.
        QHash<QString, int> nextIndex;
        for (const TabEntry &entry : tabTree()) {
            if (!absentTabs().contains(QLatin1String(entry.objectName))) {
                QTest::newRow(entry.objectName)
                    << QString::fromLatin1(entry.objectName) << QString::fromLatin1(entry.className)
                    << QString::fromLatin1(entry.tabWidget) << nextIndex[entry.tabWidget]++
                    << QString::fromUtf8(entry.title);
            }
        }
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
        QCOMPARE(KEPPageScrollAreas::pageOfTab(tab.first, index), named.first());
    }

    // Every tab widget holds the tabs present and no others, inside the
    // container tab the tree names; absent tabs are nowhere.
    void absentTabsAreMissingAndNoTabIsExtra()
    {
        Declaration declaration;
        QImAdvBasicTechTalentsMainPage page;
        QHash<QString, int> present;
        QSet<QString> names;
        for (const TabEntry &entry : tabTree()) {
            const QString name = QString::fromLatin1(entry.objectName);
            names << name;
            if (absentTabs().contains(name)) {
                QVERIFY2(page.findChild<QWidget *>(name) == nullptr, entry.objectName);
            } else {
                ++present[QString::fromLatin1(entry.tabWidget)];
            }
        }
        for (const QString &absent : absentTabs()) {
            QVERIFY2(names.contains(absent), qPrintable(absent + QStringLiteral(" is no tab")));
        }
        for (QTabWidget *tabs : page.findChildren<QTabWidget *>()) {
            QVERIFY2(containerOf().contains(tabs->objectName()), qPrintable(tabs->objectName()));
            QCOMPARE(tabs->count(), present.value(tabs->objectName()));
            const QString container = containerOf().value(tabs->objectName());
            if (!container.isEmpty()) {
                QCOMPARE(tabs->parentWidget()->objectName(), container);
            }
        }
        for (auto it = present.cbegin(); it != present.cend(); ++it) {
            QVERIFY2(page.findChild<QTabWidget *>(it.key()) != nullptr, qPrintable(it.key()));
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
        QCOMPARE(page.findChild<QTabWidget *>(QStringLiteral("tabWidget_cxcj"))->currentIndex(), 0);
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
        tall->setMinimumSize(1800, 1600);
        inner->addTab(new QWidget, QStringLiteral("1-1"));
        inner->addTab(tall, QStringLiteral("1-2"));
        root->addTab(container, QStringLiteral("二"));
        QVERIFY(window.minimumSizeHint().height() >= 1600);

        KEPPageScrollAreas::putPagesInScrollAreas(root);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(window.minimumSizeHint().height() < 600);
        QVERIFY(window.minimumSizeHint().width() < 600);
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
        auto *mainPage = window->findChild<QImAdvBasicTechTalentsMainPage *>();
        QVERIFY(mainPage != nullptr);
        QCOMPARE(window->maximumSize(), mainPage->maximumSize());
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
    // field blanked afterwards stops the check at its page, marked, an empty
    // list at its list, and an incomplete row at its list with the row's
    // empty cell marked.
    void theItemsCheckPassesACompleteDeclarationAndStopsAtAGap_data()
    {
        QTest::addColumn<QString>("blankedTable");
        QTest::addColumn<QString>("blanked");
        QTest::addColumn<QString>("emptyList");
        QTest::addColumn<QString>("incompleteList");
        QTest::addColumn<QString>("failingPage");
        const QString basic = Declarer_ImBasicInfo::tableName();
        const QString attachments = KEP_Table_FuJian_Im::tableName();
        QTest::newRow("complete") << QString() << QString() << QString() << QString() << QString();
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
        for (const char *list : {"tab_EduExp", "tab_WorkExp", "tab_UndertakenBasicTech", "tab_zyzl",
                                 "tab_StandardsSetting", "tab_EngTechHonor", "tab_OrtherHonor",
                                 "tab_ImTalentCultiPage"}) {
            QTest::newRow(qPrintable(QStringLiteral("no rows in ") + QLatin1String(list)))
                << QString() << QString() << list << QString() << list;
        }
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
        storeItem64Lists(declaration, emptyList);
        if (!incompleteList.isEmpty()) {
            Declarer_ImStandardsSetting standard = filledRecord<Declarer_ImStandardsSetting>();
            standard.grade.clear();
            declaration.store(standard);
        }
        QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
        QVERIFY(window != nullptr);
        window->show();

        fillAndSave<Declarer_ImBasicInfo>(window.data(), QStringLiteral("tab_PersonalInfo"));
        fillAndSave<Declarer_ImBasicInfo>(window.data(), QStringLiteral("tab_MainStory"));
        fillAndSave<Declarer_ImEntInfo>(window.data(), QStringLiteral("tab_EntInfo"));
        fillAndSave<Declarer_ImSkillMasterStudio>(window.data(), QStringLiteral("tab_studio"));
        fillItem64ClosingPages(window.data());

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
        const bool passed = KEPFieldCheckService::getService()->checkAll();
        QCOMPARE(passed, failingPage.isEmpty());
        auto *top = child<QTabWidget>(window.data(), QStringLiteral("tabWidget"));
        if (passed) {
            QCOMPARE(KEPPageScrollAreas::pageOfTab(top, top->currentIndex())->objectName(),
                     QStringLiteral("tab4"));
        } else {
            QWidget *failing = child(window.data(), failingPage);
            QVERIFY(failing->isVisible());
            if (blankedTable == KEP_Table_FuJian_Im::tableName()) {
                // The PDF field is marked through its file-name edit.
                QVERIFY(isMarked(child(failing, nameColumnOf(blanked))));
            } else if (!blanked.isEmpty()) {
                QVERIFY(isMarked(child(failing, blanked)));
            } else if (incompleteList.isEmpty()) {
                QVERIFY(isMarked(tableOf(failing)));
            } else {
                QCOMPARE(markedColumns(tableOf(failing), 0), QStringList({"grade"}));
            }
        }
        delete window;
    }
};

KEP_REGISTER_PAGE_TEST(MainPageTest)
#include "test_mainpage.moc"
