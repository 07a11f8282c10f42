/*
 * Exercises the venture main window as a whole: where its tabs stand, that building it stores
 * nothing, where the check stops for a given gap, and the closing steps up to the generated file.
 * Questions of layout use a bare QMChuangYeRenCaiMainPage; the check and the closing steps need
 * the window opened through openMainWindow(). Stored data comes first: a test fills the
 * Declaration, may damage it with openGap(), and opens the window only then, so the pages load the
 * final state. The storage wrapper, the edit manager and the check service are reached through
 * shared instances, which is why marks and the page factory are reset after use.
 */
#include "QMCYFixtures.h"

#include "KEPAutoTableWidget.h"
#include "KEPDeclarationFile.h"
#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPPrintPreviewDialog.h"
#include "KEPReportEngine.h"
#include "KEPStorageManager.h"
#include "KEPTestSupport.h"
#include "QMChuangYeRenCaiMainPage.h"
#include "SharedFinishedPage.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace QMCYFixture;

namespace {

QTabWidget *tabs(const QWidget *root, const char *name)
{
    return child<QTabWidget>(root, QString::fromLatin1(name));
}

// Gives the exact class from the meta-object, unlike qobject_cast, which also accepts subclasses.
// A class without its own Q_OBJECT would report its nearest base that has one.
QString classOf(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

// Counts descendants only, since findChildren() leaves out the root itself, and compares exact
// class names, so a subclass is not counted under its base.
int countOfClass(const QWidget *root, const QString &className)
{
    int count = 0;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        count += classOf(widget) == className ? 1 : 0;
    }
    return count;
}

// Returns the first descendant of exactly that class, or null if there is none. W only sets the
// pointer type: if the widget found is not a W, the cast gives null as well and the search does
// not go on.
template <typename W = QWidget> W *pageOfClass(const QWidget *root, const QString &className)
{
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (classOf(widget) == className) {
            return qobject_cast<W *>(widget);
        }
    }
    return nullptr;
}

// An unreadable file gives an empty array, which differs from the hash of an empty file: SHA-256
// yields 32 bytes even for no input.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// Deletes the rows one by one through the model's storage wrapper. With no rows of type T the loop
// does not run and nothing changes.
template <typename T> void removeAll(Declaration &declaration)
{
    for (const T &row : declaration.rows<T>()) {
        KEPMainModel::getModel()->m_pStorageWapper->DeleteRecord(row);
    }
}

// Reads the first row, empties the named columns and writes the row back, so the columns not named
// keep their values and the row itself stays. That makes an incomplete entry, where removeAll()
// makes a missing one.
template <typename T> void blankFirst(Declaration &declaration, const QStringList &columns)
{
    T row = declaration.first<T>();
    for (const QString &column : columns) {
        QVariant value;
        row.getValue(column, value);
        // The value just read tells the column's type: a byte array is replaced by an empty byte
        // array, anything else by an empty string.
        row.setValue(column, value.type() == QVariant::ByteArray ? QVariant(QByteArray())
                                                                 : QVariant(QString()));
    }
    KEPMainModel::getModel()->m_pStorageWapper->UpdateRecord(row);
}

// The main window as the window manager builds it for the registration,
// its pages bound and shown.
QPointer<QDialog> openMainWindow()
{
    // The factory is a static setting of the edit manager. It is replaced for the one call below
    // and emptied straight after it, so windows created later do not get this page by accident.
    KEPEditManager::setMainPageFactoryForTesting(
        [](const KEP_Table_Registration &) -> QWidget * { return new QMChuangYeRenCaiMainPage; });
    // The QPointer does not own the dialog, so callers delete the window themselves. It turns null
    // if the dialog is destroyed by other means, and deleting null does nothing.
    QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
    KEPEditManager::setMainPageFactoryForTesting({});
    if (window != nullptr) {
        window->resize(1366, 768);
        window->show();
        QiMingFixture::runQueuedSetUp();
    }
    return window;
}

// Every text the report prints, page by page under the page's name.
QList<QPair<QString, QString>> printedPages(KEPReport::ReportEngine *engine)
{
    // A list of pairs rather than a map, because several pages may share one name and their order
    // matters to the caller.
    QList<QPair<QString, QString>> pages;
    for (const KEPReport::LayoutPage &page : engine->layout(96).pages) {
        QString text;
        for (const KEPReport::LayoutBand &band : page.bands) {
            for (const KEPReport::LayoutItem &item : band.items) {
                // The line break keeps neighbouring items apart, so a search for a text cannot
                // succeed on the end of one item joined to the start of the next.
                text += item.text + QLatin1Char('\n');
            }
        }
        pages.append({page.name, text});
    }
    return pages;
}

// Names one state each that openGap() makes out of a complete declaration. None and
// NoOptionalLists are the two for which the check is still expected to pass.
enum class Gap {
    None,
    BasicInformation,
    Education,
    NoOverseasVenture,
    IncompleteOverseasVenture,
    WorkExperience,
    Enterprise,
    EnterpriseHonours,
    EnterpriseProducts,
    Research,
    Team,
    Attachments,
    NoOptionalLists,
};

// Expects the complete declaration to be stored already, because blankFirst() needs a row to
// change. Call it before the window is opened, so that the pages load the damaged rows.
void openGap(Declaration &declaration, Gap gap)
{
    switch (gap) {
    case Gap::None:
        break;
    case Gap::BasicInformation:
        blankFirst<Declarer_ChuangYe>(declaration, {QStringLiteral("idName")});
        break;
    case Gap::Education:
        removeAll<Declarer_EducationBackground>(declaration);
        break;
    case Gap::NoOverseasVenture:
        removeAll<KEP_Table_HaiWaiChuangYeJingLi>(declaration);
        break;
    case Gap::IncompleteOverseasVenture:
        // The row stays and only its country is emptied. The list is therefore not empty, and the
        // check has to find the single column instead of marking the table.
        blankFirst<KEP_Table_HaiWaiChuangYeJingLi>(declaration, {QStringLiteral("SuoZaiGuoJia")});
        break;
    case Gap::WorkExperience:
        removeAll<Declarer_WorkExperience>(declaration);
        break;
    case Gap::Enterprise:
        // This case and Research blank the same row. Only the column decides whether the check
        // stops at the basic enterprise page or at the research page.
        blankFirst<QMCY_Table_QiYeXinXi>(declaration, {QStringLiteral("QiYeZuCheDiZhi")});
        break;
    case Gap::EnterpriseHonours:
        removeAll<Enterprise_Honor>(declaration);
        break;
    case Gap::EnterpriseProducts:
        removeAll<Enterprise_Product>(declaration);
        break;
    case Gap::Research:
        blankFirst<QMCY_Table_QiYeXinXi>(declaration, {QStringLiteral("NianMoZhiChanZongE")});
        break;
    case Gap::Team:
        blankFirst<Declarer_ChuangYe>(declaration, {QStringLiteral("foundingTeamBackground")});
        break;
    case Gap::Attachments:
        // Both columns of the attachment are emptied, but the expected mark is on the first,
        // ShenFenZhengMingCheng.
        blankFirst<KEP_Table_FuJian>(declaration, {QStringLiteral("ShenFenZhengMingCheng"),
                                                   QStringLiteral("ShenFenZhengShuJu")});
        break;
    case Gap::NoOptionalLists:
        // Seven lists are emptied at once. As the check must still pass, a change that starts to
        // demand a row in one of them shows up here.
        removeAll<Declarer_WorkAchievements>(declaration);
        removeAll<Declarer_Paper>(declaration);
        removeAll<Declarer_Book>(declaration);
        removeAll<Declarer_ResearchReport>(declaration);
        removeAll<Declarer_InvitationReport>(declaration);
        removeAll<Declarer_Patent>(declaration);
        removeAll<Declarer_Award>(declaration);
        break;
    }
}

} // namespace

// Lets a Gap travel through QVariant, which addColumn() and QFETCH rely on. The macro has to stand
// at global scope, outside the unnamed namespace, and before the first use of the type as a
// column.
Q_DECLARE_METATYPE(Gap)

class VentureMainPageTest : public QObject
{
    Q_OBJECT

private slots:
    // The mode is a static switch that outlasts a test, so it is set before each one instead of
    // being taken as found.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }
    // The check service outlives the windows. Clearing its marks here works even when a test has
    // returned early on a failed comparison, because Qt Test still calls cleanup().
    void cleanup() { KEPFieldCheckService::getService()->clearInvalidMarks(); }

    void everyTabStandsWhereTheCheckLooksForIt_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("tabWidget");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        // The object name doubles as the row's tag, so a failure names the tab at once. Titles
        // hold Chinese text and need fromUtf8(), while the other strings are plain Latin.
        const auto row = [](const char *object, const char *className, const char *tabWidget,
                            int index, const char *title) {
            QTest::newRow(object) << QString::fromLatin1(object) << QString::fromLatin1(className)
                                  << QString::fromLatin1(tabWidget) << index
                                  << QString::fromUtf8(title);
        };
        row("Tab1", "QMCY_TianBaoXuZhi_Page", "tabWidget", 0, "填表须知");
        row("tab_2", "QWidget", "tabWidget", 1, "填写申报书");
        row("tab", "KEP_FuJian_Page", "tabWidget", 2, "上传附件");
        row("tab_3", "SharedFinishedPage", "tabWidget", 3, "完成填报");
        row("tab_4", "QWidget", "tabWidget_2", 0, "一、基本信息");
        row("tab_5", "SharedEduBackgroudPage", "tabWidget_2", 1, "二、主要学历");
        row("GongZuoJingLi", "QWidget", "tabWidget_2", 2, "三、工作经历");
        row("tab_7", "SharedWorkAchievementsPage", "tabWidget_2", 3, "四、工作成果及业绩");
        row("tab_10", "QWidget", "tabWidget_2", 4, "五、技术专长");
        row("tab_8", "QWidget", "tabWidget_2", 5, "六、企业情况及个人承诺");
        row("KEP_Table_HaiWaiChuangYeJingLi", "SharedHaiWaiChuangYeJingLiPage", "tabWidget_5", 0,
            "（一）海外创业经历");
        row("Declarer_WorkExperience", "SharedWorkExperiencePage", "tabWidget_5", 1,
            "（二）其他工作经历（海外创业经历除外）");
        row("tab_11", "SharedPaperPage", "tabWidget_3", 0, "5-1. 代表性论文");
        row("tab_12", "SharedBookPage", "tabWidget_3", 1, "5-2. 代表性著作");
        row("tab_13", "SharedResearchReportPage", "tabWidget_3", 2, "5-3. 代表性研究技术报告");
        row("tab_14", "SharedInvitationReportPage", "tabWidget_3", 3, "5-4. 重要学术会议邀请报告");
        row("tab_15", "SharedPatentPage", "tabWidget_3", 4, "5-5. 代表性授权专利");
        row("tab_16", "SharedAwardPage", "tabWidget_3", 5, "5-6. 奖励表彰");
        row("tab_9", "QMCY_QiYeJiBenQingKuang_Page", "tabWidget_4", 0, "6-1. 企业基本情况");
        row("tab_17", "SharedEnterpriseHonorPage", "tabWidget_4", 1, "6-2. 企业荣誉");
        // Object names do not follow positions: tab_20 stands third here and tab_18 after it. The
        // index therefore has to be given on its own and cannot be derived from the name.
        row("tab_20", "SharedEnterpriseProductPage", "tabWidget_4", 2, "6-3. 企业主要产品");
        row("tab_18", "QMCY_QiYeYanFaNengLi_Page", "tabWidget_4", 3, "6-4. 企业研发能力和经济效益");
        row("tab_19", "QMCY_TuanDuiTouRongZhi_Page", "tabWidget_4", 4,
            "6-5.6-6.6-7 团队、投融资情况及发展目标和规划");
    }
    void everyTabStandsWhereTheCheckLooksForIt()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, className);
        QFETCH(QString, tabWidget);
        QFETCH(int, index);
        QFETCH(QString, title);
        Declaration declaration;
        QMChuangYeRenCaiMainPage page;
        // The helper returns a text, empty when everything agrees. Comparing it with an empty
        // string puts the mismatch itself into the failure message, which a plain bool would not.
        QCOMPARE(tabPlaceMismatch(&page, objectName, className, tabWidget, index, title),
                 QString());
    }

    // The check finds each page of the item's chain exactly once, and the
    // pages no tab holds are absent.
    void eachChainPageStandsOnceInTheTree()
    {
        // Declared before the page so that it outlives it: locals are destroyed in reverse order,
        // and the page goes while the declaration still exists.
        Declaration declaration;
        QMChuangYeRenCaiMainPage page;
        // The final page is added by hand and the adjustment page is dropped from the chain below,
        // since this window has no tab for it.
        QStringList expected{QStringLiteral("SharedFinishedPage")};
        for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(2)) {
            if (entry.pageName != QLatin1String("QMCY_TiaoJiXinXi_Page")) {
                expected << entry.pageName;
            }
        }
        // The final page plus 17 chain entries make 18. Without this count a chain that came back
        // short, or empty, would let the loop below pass on fewer names.
        QCOMPARE(expected.size(), 18);
        for (const QString &className : expected) {
            QVERIFY2(countOfClass(&page, className) == 1, qPrintable(className));
        }
        for (const char *absent : {"QMCY_HaiWaiChuangYeJingLi_Page", "QMCY_TiaoJiXinXi_Page",
                                   "QMChuangXinRenCaiAdjustInfoWidget"}) {
            QVERIFY2(countOfClass(&page, QLatin1String(absent)) == 0, absent);
        }
    }

    void theWindowOpensOnTheBasicInformation()
    {
        Declaration declaration;
        QMChuangYeRenCaiMainPage page;
        QCOMPARE(page.windowTitle(), QStringLiteral("人才计划 - 创业人才"));
        QVERIFY(!page.windowIcon().isNull());
        QCOMPARE(page.objectName(), QStringLiteral("QMChuangYeRenCaiMainPageClass"));
        QCOMPARE(classOf(tabs(&page, "tabWidget")), QStringLiteral("KEPTopBlueTabWidget"));
        QCOMPARE(classOf(tabs(&page, "tabWidget_2")), QStringLiteral("KEPTopBlueTabWidget"));
        // The outer widget opens on 填写申报书 and the one inside it on 一、基本信息. The inner ones do not
        // all start at their first tab: tabWidget_3 opens at index 2, 5-3, and tabWidget_5 at
        // index 1, the other work experience.
        const QList<QPair<const char *, int>> current = {{"tabWidget", 1},
                                                         {"tabWidget_2", 0},
                                                         {"tabWidget_5", 1},
                                                         {"tabWidget_3", 2},
                                                         {"tabWidget_4", 0}};
        for (const auto &entry : current) {
            QCOMPARE(tabs(&page, entry.first)->currentIndex(), entry.second);
        }
        // Exact names matter here: a KEPTopBlueTabWidget is found as a QTabWidget too, so a cast
        // could not tell the two kinds apart.
        for (const char *inner : {"tabWidget_5", "tabWidget_3", "tabWidget_4"}) {
            QCOMPARE(classOf(tabs(&page, inner)), QStringLiteral("QTabWidget"));
        }
        QVERIFY(child(&page, QStringLiteral("versionLabel")) != nullptr);
    }

    // The basic information and the team page scroll in their own areas;
    // every other page is put in one of its own.
    void everyPageScrollsOnItsTab()
    {
        Declaration declaration;
        QMChuangYeRenCaiMainPage page;
        // Only a direct child counts, so a scroll area somewhere inside the page cannot stand in
        // for the one that carries it.
        auto *area = child(&page, QStringLiteral("tab_4"))
                         ->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(area != nullptr);
        QCOMPARE(area->objectName(), QStringLiteral("scrollArea"));
        QCOMPARE(classOf(area), QStringLiteral("KEPScrollArea"));
        // With this property the page follows the area's size; without it the page would keep its
        // own width when the window grows.
        QVERIFY(area->widgetResizable());
        QCOMPARE(classOf(area->widget()), QStringLiteral("QMCY_JiBenXinXi_Page"));
        // The tab holds tab_4 itself and not a scroll area put round it. A further wrapper would
        // nest two scrolling areas.
        QCOMPARE(tabs(&page, "tabWidget_2")->widget(0)->objectName(), QStringLiteral("tab_4"));
        QTabWidget *enterprise = tabs(&page, "tabWidget_4");
        QCOMPARE(enterprise->widget(4)->objectName(), QStringLiteral("tab_19"));
        // Indexes 0 to 3 are the wrapped enterprise pages; index 4 is tab_19, which was just seen
        // to stand on its tab unwrapped.
        for (int i = 0; i < 4; ++i) {
            QVERIFY(qobject_cast<QScrollArea *>(enterprise->widget(i)) != nullptr);
        }
        QVERIFY(qobject_cast<QScrollArea *>(tabs(&page, "tabWidget_3")->widget(0)) != nullptr);
    }

    void buildingTheWindowWritesNothing()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        // Starts after the registration, so whatever that stores is not counted and only the
        // building of the window is measured.
        WriteCounter counter;
        QPointer<QDialog> window = openMainWindow();
        QVERIFY(window != nullptr);
        QCOMPARE(counter.writes(), 0);
        QCOMPARE(declaration.count<Declarer_ChuangYe>(), 0);
        QCOMPARE(declaration.count<QMCY_Table_QiYeXinXi>(), 0);
        delete window;
    }

    // The item's check over the pages of this window passes a complete
    // declaration and ends on the final page; each gap stops it at its page.
    void theChainPassesACompleteDeclarationAndStopsAtEachGap_data()
    {
        QTest::addColumn<Gap>("gap");
        // Names the page the check ends on, also when it passes, in which case it is the final
        // page.
        QTest::addColumn<QString>("failingPage");
        // "tableWidget" stands for a mark on a whole table, another name for a single field or
        // column, and an empty text for no mark to look for.
        QTest::addColumn<QString>("marked");
        QTest::newRow("complete") << Gap::None << "SharedFinishedPage" << QString();
        QTest::newRow("optional lists empty")
            << Gap::NoOptionalLists << "SharedFinishedPage" << QString();
        QTest::newRow("1 basic information") << Gap::BasicInformation << "QMCY_JiBenXinXi_Page"
                                             << "idName";
        QTest::newRow("2 education") << Gap::Education << "SharedEduBackgroudPage"
                                     << "tableWidget";
        QTest::newRow("3 no overseas venture")
            << Gap::NoOverseasVenture << "SharedHaiWaiChuangYeJingLiPage"
            << "tableWidget";
        QTest::newRow("3 incomplete overseas venture")
            << Gap::IncompleteOverseasVenture << "SharedHaiWaiChuangYeJingLiPage"
            << "SuoZaiGuoJia";
        QTest::newRow("4 work experience") << Gap::WorkExperience << "SharedWorkExperiencePage"
                                           << "tableWidget";
        QTest::newRow("12 enterprise") << Gap::Enterprise << "QMCY_QiYeJiBenQingKuang_Page"
                                       << "QiYeZuCheDiZhi";
        QTest::newRow("13 enterprise honours")
            << Gap::EnterpriseHonours << "SharedEnterpriseHonorPage"
            << "tableWidget";
        QTest::newRow("14 enterprise products")
            << Gap::EnterpriseProducts << "SharedEnterpriseProductPage"
            << "tableWidget";
        QTest::newRow("15 research") << Gap::Research << "QMCY_QiYeYanFaNengLi_Page"
                                     << "NianMoZhiChanZongE";
        QTest::newRow("16 team") << Gap::Team << "QMCY_TuanDuiTouRongZhi_Page"
                                 << "foundingTeamBackground";
        QTest::newRow("18 attachments") << Gap::Attachments << "KEP_FuJian_Page"
                                        << "ShenFenZhengMingCheng";
    }
    void theChainPassesACompleteDeclarationAndStopsAtEachGap()
    {
        QFETCH(Gap, gap);
        QFETCH(QString, failingPage);
        QFETCH(QString, marked);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        storeCompleteDeclaration(declaration);
        openGap(declaration, gap);
        QPointer<QDialog> window = openMainWindow();
        QVERIFY(window != nullptr);

        // Success needs no column of its own: ending on the final page and returning true must go
        // together.
        const bool passes = failingPage == QLatin1String("SharedFinishedPage");
        QCOMPARE(KEPFieldCheckService::getService()->checkAll(), passes);
        QWidget *page = pageOfClass(window.data(), failingPage);
        // isVisible() is true only if every ancestor is shown as well, so it proves that the check
        // switched the tabs down to the page. For the overseas venture page, tabWidget_5 must have
        // moved from its opening index 1 to 0.
        QVERIFY2(page != nullptr && page->isVisible(), qPrintable(failingPage));
        if (marked == QLatin1String("tableWidget")) {
            QVERIFY(isMarked(tableOf(page)));
        } else if (gap == Gap::IncompleteOverseasVenture) {
            // Compares the full list of marked columns in the first row, so a second mark beside
            // SuoZaiGuoJia fails too. The branch below only asks whether the named widget is
            // marked.
            QCOMPARE(markedColumns(tableOf(page), 0), QStringList{marked});
        } else if (!marked.isEmpty()) {
            QVERIFY2(isMarked(child(page, marked)), qPrintable(marked));
        }
        delete window;
    }

    // The closing steps on the final page: the check passes, the report
    // prints every section with the enterprise's name and the overseas
    // venture, and the declaration file is the marked copy of the working
    // file.
    void theFinalPageChecksPrintsAndGenerates()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        storeCompleteDeclaration(declaration);
        QPointer<QDialog> window = openMainWindow();
        QVERIFY(window != nullptr);
        auto *finished = pageOfClass<SharedFinishedPage>(window.data(), "SharedFinishedPage");
        KEPFieldCheckService::getService()->revealPage(finished);

        QVERIFY(finished->onVerifyData());
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("数据校验成功"));

        // The handler below fills these by reference while onPrintPreview() runs, so they have to
        // live outside it.
        QList<QPair<QString, QString>> printed;
        QString error;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("cyrc.pdf"));
        bool exported = false;
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            // The engine is used inside the handler, while the preview dialog exists. If no
            // preview appears, the list stays empty and the comparison of sections fails.
            if (auto *preview = qobject_cast<KEPPrintPreviewDialog *>(dialog)) {
                printed = printedPages(preview->getReportEngine());
                error = preview->getReportEngine()->lastError();
                exported = preview->getReportEngine()->printToPdf(pdf);
            }
            // The preview is closed as rejected, and onPrintPreview() must report success all the
            // same.
            return int(QDialog::Rejected);
        });
        QVERIFY(finished->onPrintPreview());
        QCOMPARE(error, QString());
        QStringList sections;
        QString enterpriseSection;
        QString all;
        for (const auto &page : printed) {
            // A section may run over several pages. Pages named 1, 1, 2 give the sections 1, 2, in
            // the order of first appearance.
            if (!sections.contains(page.first)) {
                sections << page.first;
            }
            if (page.first == QStringLiteral("6-企业情况及个人承诺")) {
                // The section's pages are joined because the enterprise's name may stand on any of
                // them.
                enterpriseSection += page.second;
            }
            all += page.second;
        }
        QCOMPARE(sections, QStringList({"0-封面", "1-基本信息", "2-主要学历", "3-工作经历",
                                        "4-工作成果及业绩", "5-技术专长", "6-企业情况及个人承诺"}));
        QVERIFY(enterpriseSection.contains(registeredEnterprise()));
        QVERIFY(all.contains(QStringLiteral("（一）海外创业经历")));
        QVERIFY(all.contains(QStringLiteral("硅谷初创公司")));
        QVERIFY(all.contains(QStringLiteral("王磊")));
        QVERIFY(exported);
        QFile pdfFile(pdf);
        QVERIFY(pdfFile.open(QIODevice::ReadOnly));
        // A PDF file begins with these five bytes, so an empty file or one of another format fails
        // here.
        QVERIFY(pdfFile.read(5) == "%PDF-");

        QVERIFY(finished->onVerifyData());
        QTemporaryDir target;
        // Taken after the check has run, so the later comparison covers the generating step alone:
        // the working file must keep its bytes while the mark goes into the copy.
        const QByteArray before = fileHash(currentDbFilePath);
        KEPModalRunner::pushHandler([&target](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            // Any dialog other than the file dialog is turned down, so the name is given only
            // where a file is being chosen.
            if (files == nullptr) {
                return int(QDialog::Rejected);
            }
            // The name is given without an extension. The file is looked up as 王磊.KEP below, so
            // the suffix has to be added on the way.
            files->selectFile(target.filePath(QStringLiteral("王磊")));
            return int(QDialog::Accepted);
        });
        QVERIFY(finished->onCreateFile());
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
        QCOMPARE(fileHash(currentDbFilePath), before);
        const QString generated = target.filePath(QStringLiteral("王磊.KEP"));
        const auto copy = KEPStorageManager::instance()->openStorageWrapper(generated);
        QVERIFY(copy != nullptr);
        KEP_Table_Header header;
        QVERIFY(copy->GetFirstRecord(header));
        // This column of the header carries the mark that tells the generated copy as checked.
        QCOMPARE(header.ShuJuKuMingCheng, KEPDeclarationFile::kCheckedKind);
        QList<KEP_Table_HaiWaiChuangYeJingLi> overseas;
        QVERIFY(copy->GetAllRecords(overseas));
        // Compares the copy's rows with those of the working file, so a lost, added or altered
        // venture is noticed.
        QCOMPARE(overseas, declaration.rows<KEP_Table_HaiWaiChuangYeJingLi>());
        QMCY_Table_QiYeXinXi enterprise;
        QVERIFY(copy->GetFirstRecord(enterprise));
        QCOMPARE(enterprise.QiYeMingCheng, registeredEnterprise());
        delete window;
    }
};

// Q_OBJECT in a source file needs its moc output included after the class, as the last line does.
KEP_REGISTER_PAGE_TEST(VentureMainPageTest)
#include "test_cymainpage.moc"
