#include "QiMingFixtures.h"

#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPPrintPreviewDialog.h"
#include "KEPReportEngine.h"
#include "KEPStorageManager.h"
#include "KEPTestSupport.h"
#include "QMChuangXinRenCaiMainPage.h"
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

#include <functional>

using namespace QiMingFixture;

namespace {

struct TabEntry
{
    const char *objectName;
    const char *className;
    const char *tabWidget;
    const char *title;
};

// The whole tab tree, each tab widget's tabs in their order.
const QVector<TabEntry> &tabTree()
{
    static const QVector<TabEntry> tree = {
        {"Tab1", "QMChuangXinRenCaiNoticesWidget", "tabWidget", "填表须知"},
        {"tab_2", "QWidget", "tabWidget", "填写申报书"},
        {"tab", "KEP_FuJian_Page", "tabWidget", "上传附件"},
        {"tab_3", "SharedFinishedPage", "tabWidget", "完成填报"},
        {"tab_4", "QWidget", "tabWidget_2", "一、基本信息"},
        {"tab_5", "SharedEduBackgroudPage", "tabWidget_2", "二、主要学历"},
        {"tab_6", "SharedWorkExperiencePage", "tabWidget_2", "三、工作经历"},
        {"tab_7", "SharedWorkAchievementsPage", "tabWidget_2", "四、工作成果及业绩"},
        {"tab_10", "QWidget", "tabWidget_2", "五、技术专长"},
        {"tab_8", "QMChuangXinRenCaiPlanAndPromisePage", "tabWidget_2", "六、工作计划及个人承诺"},
        {"tab_9", "QWidget", "tabWidget_2", "七、用人单位情况及承诺"},
        {"tab_21", "QMChuangXinRenCaiAdjustInfoWidget", "tabWidget_2", "八、调剂信息"},
        {"tab_11", "SharedPaperPage", "tabWidget_3", "5-1. 代表性论文"},
        {"tab_12", "SharedBookPage", "tabWidget_3", "5-2. 代表性著作"},
        {"tab_13", "SharedResearchReportPage", "tabWidget_3", "5-3. 代表性研究技术报告"},
        {"tab_14", "SharedInvitationReportPage", "tabWidget_3", "5-4. 重要学术会议邀请报告"},
        {"tab_15", "SharedPatentPage", "tabWidget_3", "5-5. 代表性授权专利"},
        {"tab_16", "SharedAwardPage", "tabWidget_3", "5-6. 奖励表彰"},
        {"tab_17", "QMChuangXinRenCaiEnterpriseBaseInfoPage", "tabWidget_4", "7-1. 企业基本情况"},
        {"tab_18", "SharedEnterpriseHonorPage", "tabWidget_4", "7-2. 企业荣誉和资质"},
        {"tab_19", "SharedEnterpriseProductPage", "tabWidget_4", "7-3. 企业主要产品"},
        {"tab_20", "QMChuangXinRenCaiEnterpriseRecommendReasonPage", "tabWidget_4",
         "7-4. 申报人推荐理由"},
    };
    return tree;
}

// Each tab widget, its class and the tab that holds it (none for the top).
struct TabWidgetEntry
{
    const char *name;
    const char *className;
    const char *container;
};
const QVector<TabWidgetEntry> &tabWidgets()
{
    static const QVector<TabWidgetEntry> widgets = {
        {"tabWidget", "KEPTopBlueTabWidget", nullptr},
        {"tabWidget_2", "KEPSubBlueTabWidget", "tab_2"},
        {"tabWidget_3", "QTabWidget", "tab_10"},
        {"tabWidget_4", "QTabWidget", "tab_9"},
    };
    return widgets;
}

QList<QWidget *> widgetsOfClass(const QWidget *root, const QString &className)
{
    QList<QWidget *> found;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (QLatin1String(widget->metaObject()->className()) == className) {
            found << widget;
        }
    }
    return found;
}

QWidget *pageOfClass(const QWidget *root, const QString &className)
{
    return widgetsOfClass(root, className).value(0);
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// The editing window as the window manager builds it, with the innovation
// main page in it; shown and bound.
class InnovationWindow
{
public:
    InnovationWindow()
    {
        KEPEditManager::setMainPageFactoryForTesting(
            [](const KEP_Table_Registration &) { return new QMChuangXinRenCaiMainPage(nullptr); });
        m_window = KEPEditManager::getManager()->createNormalEdit();
        KEPEditManager::setMainPageFactoryForTesting({});
        if (m_window != nullptr) {
            m_window->resize(1356, 748);
            m_window->show();
            runQueuedSetUp();
        }
    }
    ~InnovationWindow() { delete m_window; }
    InnovationWindow(const InnovationWindow &) = delete;
    InnovationWindow &operator=(const InnovationWindow &) = delete;

    QDialog *window() const { return m_window; }
    QMChuangXinRenCaiMainPage *page() const
    {
        return m_window->findChild<QMChuangXinRenCaiMainPage *>();
    }
    SharedFinishedPage *finalPage() const { return m_window->findChild<SharedFinishedPage *>(); }

private:
    QPointer<QDialog> m_window;
};

// What a gap is made of, by the record types of the chain.
using RowEdit = std::function<void(Declaration &, const QString &column)>;
struct TableOps
{
    RowEdit blankColumn;
    RowEdit removeRows;
};

template <class T> TableOps opsOf()
{
    return {[](Declaration &declaration, const QString &column) {
                QList<T> rows = declaration.rows<T>();
                T row = rows.value(0);
                row.setValue(column, QVariant());
                KEPMainModel::getModel()->m_pStorageWapper->UpdateRecord(row);
            },
            [](Declaration &declaration, const QString &) {
                for (const T &row : declaration.rows<T>()) {
                    KEPMainModel::getModel()->m_pStorageWapper->DeleteRecord(row);
                }
            }};
}

const QHash<QString, TableOps> &tableOps()
{
    static const QHash<QString, TableOps> ops = {
        {Declarer_ChuangXin::tableName(), opsOf<Declarer_ChuangXin>()},
        {Declarer_EducationBackground::tableName(), opsOf<Declarer_EducationBackground>()},
        {Declarer_WorkExperience::tableName(), opsOf<Declarer_WorkExperience>()},
        {Declarer_WorkAchievements::tableName(), opsOf<Declarer_WorkAchievements>()},
        {Declarer_Paper::tableName(), opsOf<Declarer_Paper>()},
        {Declarer_Book::tableName(), opsOf<Declarer_Book>()},
        {Declarer_ResearchReport::tableName(), opsOf<Declarer_ResearchReport>()},
        {Declarer_InvitationReport::tableName(), opsOf<Declarer_InvitationReport>()},
        {Declarer_Patent::tableName(), opsOf<Declarer_Patent>()},
        {Declarer_Award::tableName(), opsOf<Declarer_Award>()},
        {Enterprise_Honor::tableName(), opsOf<Enterprise_Honor>()},
        {Enterprise_Product::tableName(), opsOf<Enterprise_Product>()},
        {KEP_Table_FuJian::tableName(), opsOf<KEP_Table_FuJian>()},
    };
    return ops;
}

enum class Gap { BlankField, NoRows, IncompleteRow };

// The texts the report prints, all pages.
QStringList printedTexts(KEPReport::ReportEngine *engine)
{
    QStringList texts;
    for (const KEPReport::LayoutPage &page : engine->layout(96).pages) {
        for (const KEPReport::LayoutBand &band : page.bands) {
            for (const KEPReport::LayoutItem &item : band.items) {
                if (item.kind == KEPReport::LayoutItem::Kind::Text) {
                    texts << item.text;
                }
            }
        }
    }
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Gap)

class InnovationMainPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }
    void cleanup() { KEPFieldCheckService::getService()->clearInvalidMarks(); }

    void everyTabStandsWhereTheCheckLooksForIt_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("tabWidget");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QHash<QString, int> nextIndex;
        for (const TabEntry &entry : tabTree()) {
            QTest::newRow(entry.objectName)
                << QString::fromLatin1(entry.objectName) << QString::fromLatin1(entry.className)
                << QString::fromLatin1(entry.tabWidget) << nextIndex[entry.tabWidget]++
                << QString::fromUtf8(entry.title);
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
        QMChuangXinRenCaiMainPage page;
        const QString mismatch =
            KEPPageTest::tabPlaceMismatch(&page, objectName, className, tabWidget, index, title);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void theTabWidgetsHoldTheirTabsAndNoOthers()
    {
        Declaration declaration;
        QMChuangXinRenCaiMainPage page;
        QHash<QString, int> tabs;
        for (const TabEntry &entry : tabTree()) {
            ++tabs[QString::fromLatin1(entry.tabWidget)];
        }
        QCOMPARE(page.findChildren<QTabWidget *>().size(), tabWidgets().size());
        for (const TabWidgetEntry &entry : tabWidgets()) {
            auto *tabWidget = page.findChild<QTabWidget *>(QLatin1String(entry.name));
            QVERIFY2(tabWidget != nullptr, entry.name);
            QCOMPARE(QLatin1String(tabWidget->metaObject()->className()),
                     QLatin1String(entry.className));
            QCOMPARE(tabWidget->count(), tabs.value(QLatin1String(entry.name)));
            QCOMPARE(tabWidget->currentIndex(),
                     QLatin1String(entry.name) == QLatin1String("tabWidget") ? 1 : 0);
            if (entry.container != nullptr) {
                QCOMPARE(tabWidget->parentWidget()->objectName(), QLatin1String(entry.container));
            }
        }
    }

    // The basic information sits in the scroll area of its tab under the
    // name the form gives it.
    void theBasicInformationScrollsOnItsTab()
    {
        Declaration declaration;
        QMChuangXinRenCaiMainPage page;
        auto *area = page.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        QVERIFY(area != nullptr);
        QCOMPARE(QLatin1String(area->metaObject()->className()), QLatin1String("KEPScrollArea"));
        QVERIFY(area->widgetResizable());
        QCOMPARE(area->parentWidget()->objectName(), QStringLiteral("tab_4"));
        QCOMPARE(area->widget()->objectName(), QStringLiteral("scrollAreaWidgetContents"));
        QCOMPARE(QLatin1String(area->widget()->metaObject()->className()),
                 QLatin1String("QMCX_JiBenXinXi_Page"));
    }

    // The window fits a 1366x768 screen: every page scrolls on its tab, also
    // those of the inner levels not shown yet.
    void theWindowFitsASmallScreen()
    {
        Declaration declaration;
        registerInnovation(declaration);
        InnovationWindow window;
        const QSize needed = window.window()->minimumSizeHint();
        QVERIFY2(needed.width() <= 1356 && needed.height() <= 748,
                 qPrintable(QStringLiteral("%1x%2").arg(needed.width()).arg(needed.height())));
    }

    void thePageHasItsTitleAndNoIcon()
    {
        Declaration declaration;
        QMChuangXinRenCaiMainPage page;
        QCOMPARE(page.windowTitle(), QStringLiteral("人才计划 - 创新人才"));
        QCOMPARE(page.objectName(), QStringLiteral("QMChuangXinRenCaiMainPageClass"));
        QVERIFY(!page.testAttribute(Qt::WA_SetWindowIcon));
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("versionLabel")) != nullptr);
    }

    void everyChainPageIsInTheTreeOnce()
    {
        Declaration declaration;
        QMChuangXinRenCaiMainPage page;
        QStringList classes;
        for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(1)) {
            classes << entry.pageName;
        }
        classes << QStringLiteral("SharedFinishedPage");
        for (const QString &className : classes) {
            QVERIFY2(widgetsOfClass(&page, className).size() == 1, qPrintable(className));
        }
        QVERIFY(widgetsOfClass(&page, QStringLiteral("SharedHaiWaiChuangYeJingLiPage")).isEmpty());
    }

    void theWindowManagerHandsThePageToTheCheck()
    {
        Declaration declaration;
        registerInnovation(declaration);
        InnovationWindow window;
        QVERIFY(window.window() != nullptr);
        QCOMPARE(window.window()->windowTitle(), QStringLiteral("人才计划 - 创新人才"));
        for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(1)) {
            QWidget *found = KEPFieldCheckService::getService()->findPageWidget(entry.pageName);
            QVERIFY2(found != nullptr && found->window() == window.window(),
                     qPrintable(entry.pageName));
        }
    }

    // Opening a declaration read-only and checking it writes nothing: not
    // the item's row a declaration without one gains at its first save, nor
    // the enterprise name a save would store.
    void aReadOnlyWindowChangesNoByte_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::newRow("registered only") << false;
        QTest::newRow("complete") << true;
    }
    void aReadOnlyWindowChangesNoByte()
    {
        QFETCH(bool, complete);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        if (complete) {
            storeCompleteDeclaration(declaration);
        } else {
            registerInnovation(declaration);
        }
        declaration.reopenReadOnly();
        KEPEdit::setReadOnlyModeForTesting(true);
        const QByteArray hash = fileHash(declaration.path());
        {
            InnovationWindow window;
            QCOMPARE(KEPFieldCheckService::getService()->checkAll(), complete);
        }
        QCOMPARE(fileHash(declaration.path()), hash);
        QCOMPARE(declaration.count<Declarer_ChuangXin>(), complete ? 1 : 0);
    }

    // Over a complete declaration the check passes and ends on the final
    // page; one gap per chain entry stops it at that entry's page, marked.
    void theCheckPassesACompleteDeclarationAndStopsAtEachGap_data()
    {
        QTest::addColumn<QString>("failingPage");
        QTest::addColumn<QString>("table");
        QTest::addColumn<Gap>("gap");
        QTest::newRow("complete") << QString() << QString() << Gap::BlankField;
        for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(1)) {
            Gap gap = Gap::BlankField;
            if (entry.kind == KEPCheckEntry::Table) {
                gap = entry.allowEmpty ? Gap::IncompleteRow : Gap::NoRows;
            }
            QTest::newRow(qPrintable(entry.pageName)) << entry.pageName << entry.tableName << gap;
        }
    }
    void theCheckPassesACompleteDeclarationAndStopsAtEachGap()
    {
        QFETCH(QString, failingPage);
        QFETCH(QString, table);
        QFETCH(Gap, gap);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        storeCompleteDeclaration(declaration);
        const QStringList columns = gapColumns(failingPage, table, gap);
        const TableOps ops = tableOps().value(table);
        if (gap == Gap::NoRows) {
            ops.removeRows(declaration, QString());
        }
        for (const QString &column : columns) {
            ops.blankColumn(declaration, column);
        }
        InnovationWindow window;
        const bool passed = KEPFieldCheckService::getService()->checkAll();
        QCOMPARE(passed, failingPage.isEmpty());
        if (passed) {
            QVERIFY(window.finalPage()->isVisible());
            return;
        }
        QVERIFY(!window.finalPage()->isVisible());
        QWidget *failing = pageOfClass(window.page(), failingPage);
        QVERIFY(failing->isVisible());
        switch (gap) {
        case Gap::BlankField:
            QVERIFY(isMarked(child(failing, columns.first())));
            break;
        case Gap::NoRows:
            QVERIFY(isMarked(tableOf(failing)));
            break;
        case Gap::IncompleteRow:
            QVERIFY(markedColumns(tableOf(failing), 0).contains(columns.first()));
            break;
        }
    }

    // The final page previews the item's report over the whole declaration
    // and generates the declaration file, which reads back as checked.
    void theReportShowsEverySectionAndTheFileIsGenerated()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        storeCompleteDeclaration(declaration);
        InnovationWindow window;
        SharedFinishedPage *finalPage = window.finalPage();

        QStringList printed;
        QString error;
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            if (auto *preview = qobject_cast<KEPPrintPreviewDialog *>(dialog)) {
                printed = printedTexts(preview->getReportEngine());
                error = preview->getReportEngine()->lastError();
            }
            return int(QDialog::Rejected);
        });
        QVERIFY(finalPage->onPrintPreview());
        QCOMPARE(error, QString());
        const QString all = printed.join(QLatin1Char('\n'));
        const Declarer_ChuangXin row = declaration.first<Declarer_ChuangXin>();
        for (const QString &text :
             {row.idName, row.workAim, row.avoidancePersonnel, row.enterprieName,
              row.registeredAddress, row.declarerSupportCondition, row.recommendedReason,
              row.personalStatement, row.introductionStatement,
              row.departmentProvince + row.departmentCity + row.departmentArea,
              QStringLiteral("2025年03月01日")}) {
            QVERIFY2(!text.isEmpty() && all.contains(text), qPrintable(text));
        }
        // One text of every list; education and work twice, full- and
        // part-time.
        const QList<QPair<QString, int>> lists = {
            {QStringLiteral("填写的nameOfCollegeInChinese"), 2},
            {QStringLiteral("填写的employerChinese"), 2},
            {QStringLiteral("填写的outcomes"), 1},
            {QStringLiteral("填写的journal"), 1},
            {QStringLiteral("填写的publisher"), 1},
            {QStringLiteral("填写的titleChinese"), 4},
            {QStringLiteral("填写的conferenceName"), 1},
            {QStringLiteral("填写的nameChinese"), 1},
            {QStringLiteral("填写的department"), 2},
            {QStringLiteral("填写的salesRevenue"), 1},
        };
        for (const auto &list : lists) {
            QVERIFY2(all.count(list.first) >= list.second, qPrintable(list.first));
        }

        QTemporaryDir target;
        const QByteArray working = fileHash(declaration.path());
        KEPModalRunner::pushHandler([&target](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (files == nullptr) {
                return int(QDialog::Rejected);
            }
            files->selectFile(target.filePath(QStringLiteral("创新人才")));
            return int(QDialog::Accepted);
        });
        QVERIFY(finalPage->onCreateFile());
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
        QCOMPARE(fileHash(declaration.path()), working);
        const QString generated = target.filePath(QStringLiteral("创新人才.KEP"));
        const auto copy = KEPStorageManager::instance()->openStorageWrapper(generated);
        QVERIFY(copy != nullptr);
        KEP_Table_Header header;
        QVERIFY(copy->GetFirstRecord(header));
        QCOMPARE(header.ShuJuKuMingCheng, QStringLiteral("QRV2025_CLIENT_CHECKED"));
        Declarer_ChuangXin copied;
        QVERIFY(copy->GetFirstRecord(copied));
        QCOMPARE(copied, row);
    }

private:
    // The columns a gap blanks, the one to be marked first: a field of the
    // page that is always demanded (an attachment with its name), or a shown
    // column of a list's first row; none for a list left without rows.
    static QStringList gapColumns(const QString &pageClass, const QString &table, Gap gap);
};

QStringList InnovationMainPageTest::gapColumns(const QString &pageClass, const QString &table,
                                               Gap gap)
{
    static const QHash<QString, QStringList> formFields = {
        {QStringLiteral("QMCX_JiBenXinXi_Page"), {QStringLiteral("idName")}},
        {QStringLiteral("QMChuangXinRenCaiPlanAndPromisePage"), {QStringLiteral("workAim")}},
        {QStringLiteral("QMChuangXinRenCaiEnterpriseBaseInfoPage"),
         {QStringLiteral("registeredAddress")}},
        {QStringLiteral("QMChuangXinRenCaiEnterpriseRecommendReasonPage"),
         {QStringLiteral("recommendedReason")}},
        {QStringLiteral("QMChuangXinRenCaiAdjustInfoWidget"), {QStringLiteral("agreeAdjust")}},
        {QStringLiteral("KEP_FuJian_Page"),
         {QStringLiteral("ShenFenZhengMingCheng"), QStringLiteral("ShenFenZhengShuJu")}},
    };
    static const QHash<QString, QStringList> listColumns = {
        {Declarer_WorkAchievements::tableName(), {QStringLiteral("name")}},
        {Declarer_Paper::tableName(), {QStringLiteral("titleChinese")}},
        {Declarer_Book::tableName(), {QStringLiteral("titleChinese")}},
        {Declarer_ResearchReport::tableName(), {QStringLiteral("titleChinese")}},
        {Declarer_InvitationReport::tableName(), {QStringLiteral("titleChinese")}},
        {Declarer_Patent::tableName(), {QStringLiteral("nameChinese")}},
        {Declarer_Award::tableName(), {QStringLiteral("name")}},
    };
    switch (gap) {
    case Gap::BlankField:
        return formFields.value(pageClass);
    case Gap::IncompleteRow:
        return listColumns.value(table);
    case Gap::NoRows:
        break;
    }
    return {};
}

KEP_REGISTER_PAGE_TEST(InnovationMainPageTest)
#include "test_mainpage.moc"
