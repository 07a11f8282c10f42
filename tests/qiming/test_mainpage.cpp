/*
 * Tests the two items' main pages as a whole: their tab trees, the field check that walks them,
 * the printed report and the generated declaration file. Most tests store a declaration,
 * optionally spoil it with openGap(), and then build a MainWindow, which shows the page and runs
 * its queued set-up. Checks go through the shared KEPFieldCheckService, and reports are read
 * through a handler that stands in for the user at the preview dialog. Stored data must be final
 * before the window is built, because the pages load it during set-up. Expected trees and gaps are
 * kept as tables at the top.
 */
#include "KEPResultReads.h"
#include "QiMingFixtures.h"

#include "KEPDeclarationFile.h"
#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPPrintPreviewDialog.h"
#include "KEPReportDocument.h"
#include "KEPReportEngine.h"
#include "KEPReportExpression.h"
#include "KEPReportLayout.h"
#include "KEPReportTextBlock.h"
#include "KEPResource.h"
#include "KEPStorageManager.h"
#include "KEPTestSupport.h"
#include "QMChuangXinRenCaiMainPage.h"
#include "QMChuangYeRenCaiMainPage.h"
#include "SharedFinishedPage.h"

#include <QDialog>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace QiMingFixture;

namespace {

// Each item's main page: its title, the size its window opens at, and its
// whole tab tree, each tab widget's tabs in their order.
struct MainPageCase
{
    qint64 item;
    const char *title;
    QSize windowSize;
    // Makes a new page on each call, and the caller takes it over: the tab tests hold it in a
    // unique_ptr, while MainWindow passes it to the window manager.
    std::function<QWidget *()> make;
    // An entry gives the tab's object name, its class, the tab widget it belongs to and its
    // caption. Entries of one tab widget stand in the order of its tabs.
    QVector<TabEntry> tree;
};

const QVector<MainPageCase> &mainPages()
{
    // Built once and kept for the whole run, so the references that mainPage() hands out stay
    // valid. The order counts as well, since mainPage() picks by position.
    static const QVector<MainPageCase> pages = {
        {kInnovation,
         "人才计划 - 创新人才",
         {1356, 748},
         [] { return new QMChuangXinRenCaiMainPage(nullptr); },
         {
             {"Tab1", "QMChuangXinRenCaiNoticesWidget", "tabWidget", "填表须知"},
             {"tab_2", "QWidget", "tabWidget", "填写申报书"},
             {"tab", "KEP_FuJian_Page", "tabWidget", "上传附件"},
             {"tab_3", "SharedFinishedPage", "tabWidget", "完成填报"},
             {"tab_4", "QWidget", "tabWidget_2", "一、基本信息"},
             {"tab_5", "SharedEduBackgroudPage", "tabWidget_2", "二、主要学历"},
             {"tab_6", "SharedWorkExperiencePage", "tabWidget_2", "三、工作经历"},
             {"tab_7", "SharedWorkAchievementsPage", "tabWidget_2", "四、工作成果及业绩"},
             {"tab_10", "QWidget", "tabWidget_2", "五、技术专长"},
             {"tab_8", "QMChuangXinRenCaiPlanAndPromisePage", "tabWidget_2",
              "六、工作计划及个人承诺"},
             {"tab_9", "QWidget", "tabWidget_2", "七、用人单位情况及承诺"},
             {"tab_21", "QMChuangXinRenCaiAdjustInfoWidget", "tabWidget_2", "八、调剂信息"},
             {"tab_11", "SharedPaperPage", "tabWidget_3", "5-1. 代表性论文"},
             {"tab_12", "SharedBookPage", "tabWidget_3", "5-2. 代表性著作"},
             {"tab_13", "SharedResearchReportPage", "tabWidget_3", "5-3. 代表性研究技术报告"},
             {"tab_14", "SharedInvitationReportPage", "tabWidget_3", "5-4. 重要学术会议邀请报告"},
             {"tab_15", "SharedPatentPage", "tabWidget_3", "5-5. 代表性授权专利"},
             {"tab_16", "SharedAwardPage", "tabWidget_3", "5-6. 奖励表彰"},
             {"tab_17", "QMChuangXinRenCaiEnterpriseBaseInfoPage", "tabWidget_4",
              "7-1. 企业基本情况"},
             {"tab_18", "SharedEnterpriseHonorPage", "tabWidget_4", "7-2. 企业荣誉和资质"},
             {"tab_19", "SharedEnterpriseProductPage", "tabWidget_4", "7-3. 企业主要产品"},
             {"tab_20", "QMChuangXinRenCaiEnterpriseRecommendReasonPage", "tabWidget_4",
              "7-4. 申报人推荐理由"},
         }},
        {kVenture,
         "人才计划 - 创业人才",
         {1366, 768},
         [] { return new QMChuangYeRenCaiMainPage; },
         {
             {"Tab1", "QMCY_TianBaoXuZhi_Page", "tabWidget", "填表须知"},
             {"tab_2", "QWidget", "tabWidget", "填写申报书"},
             {"tab", "KEP_FuJian_Page", "tabWidget", "上传附件"},
             {"tab_3", "SharedFinishedPage", "tabWidget", "完成填报"},
             {"tab_4", "QWidget", "tabWidget_2", "一、基本信息"},
             {"tab_5", "SharedEduBackgroudPage", "tabWidget_2", "二、主要学历"},
             {"GongZuoJingLi", "QWidget", "tabWidget_2", "三、工作经历"},
             {"tab_7", "SharedWorkAchievementsPage", "tabWidget_2", "四、工作成果及业绩"},
             {"tab_10", "QWidget", "tabWidget_2", "五、技术专长"},
             {"tab_8", "QWidget", "tabWidget_2", "六、企业情况及个人承诺"},
             {"KEP_Table_HaiWaiChuangYeJingLi", "SharedHaiWaiChuangYeJingLiPage", "tabWidget_5",
              "（一）海外创业经历"},
             {"Declarer_WorkExperience", "SharedWorkExperiencePage", "tabWidget_5",
              "（二）其他工作经历（海外创业经历除外）"},
             {"tab_11", "SharedPaperPage", "tabWidget_3", "5-1. 代表性论文"},
             {"tab_12", "SharedBookPage", "tabWidget_3", "5-2. 代表性著作"},
             {"tab_13", "SharedResearchReportPage", "tabWidget_3", "5-3. 代表性研究技术报告"},
             {"tab_14", "SharedInvitationReportPage", "tabWidget_3", "5-4. 重要学术会议邀请报告"},
             {"tab_15", "SharedPatentPage", "tabWidget_3", "5-5. 代表性授权专利"},
             {"tab_16", "SharedAwardPage", "tabWidget_3", "5-6. 奖励表彰"},
             {"tab_9", "QMCY_QiYeJiBenQingKuang_Page", "tabWidget_4", "6-1. 企业基本情况"},
             {"tab_17", "SharedEnterpriseHonorPage", "tabWidget_4", "6-2. 企业荣誉"},
             {"tab_20", "SharedEnterpriseProductPage", "tabWidget_4", "6-3. 企业主要产品"},
             {"tab_18", "QMCY_QiYeYanFaNengLi_Page", "tabWidget_4", "6-4. 企业研发能力和经济效益"},
             {"tab_19", "QMCY_TuanDuiTouRongZhi_Page", "tabWidget_4",
              "6-5.6-6.6-7 团队、投融资情况及发展目标和规划"},
         }},
    };
    return pages;
}

const MainPageCase &mainPage(qint64 item)
{
    // Every value other than kInnovation yields the second entry, so a third item would need a
    // lookup by the item field here.
    return mainPages().at(item == kInnovation ? 0 : 1);
}

// Each tab widget of the first item's page, its class and the tab that
// holds it (none for the top).
struct TabWidgetEntry
{
    const char *name;
    const char *className;
    // The object name of the tab directly around the tab widget; nullptr for the outermost one,
    // whose parent is not compared.
    const char *container;
};
const QVector<TabWidgetEntry> &innovationTabWidgets()
{
    static const QVector<TabWidgetEntry> widgets = {
        {"tabWidget", "KEPTopBlueTabWidget", nullptr},
        {"tabWidget_2", "KEPSubBlueTabWidget", "tab_2"},
        {"tabWidget_3", "QTabWidget", "tab_10"},
        {"tabWidget_4", "QTabWidget", "tab_9"},
    };
    return widgets;
}

QString classOf(const QObject *object)
{
    // The name comes from the meta object, so it is the most derived class that has Q_OBJECT,
    // whatever the static type of the pointer is.
    return QString::fromLatin1(object->metaObject()->className());
}

QList<QWidget *> widgetsOfClass(const QWidget *root, const QString &className)
{
    // Compares the exact class name, whereas findChildren<T>() would also accept subclasses. The
    // search goes through all levels below the root but does not include the root itself.
    QList<QWidget *> found;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (classOf(widget) == className) {
            found << widget;
        }
    }
    return found;
}

QWidget *pageOfClass(const QWidget *root, const QString &className)
{
    // value(0) of an empty list is a null pointer, so a missing page shows up as nullptr and not
    // as an access outside the list.
    return widgetsOfClass(root, className).value(0);
}

QTabWidget *tabs(const QWidget *root, const char *name)
{
    return child<QTabWidget>(root, QString::fromLatin1(name));
}

using KEPTest::fileHash;

// The editing window as the window manager builds it for the registration,
// with the item's main page in it, at the item's size; shown and bound.
class MainWindow
{
public:
    explicit MainWindow(qint64 item)
    {
        const MainPageCase &page = mainPage(item);
        // The factory replaces the manager's own choice of page just for the one
        // createNormalEdit() call and is taken away right after it, so that later windows are not
        // affected. The lambda ignores the registration and carries its own copy of make.
        KEPEditManager::setMainPageFactoryForTesting(
            [make = page.make](const KEP_Table_Registration &) { return make(); });
        m_window = KEPEditManager::getManager()->createNormalEdit();
        KEPEditManager::setMainPageFactoryForTesting({});
        // Without a window nothing is shown or bound and window() returns null, which is why
        // several tests verify it before going on.
        if (m_window != nullptr) {
            // The size is set before the window is shown, so the pages are laid out at the item's
            // size from the start; the queued set-up then fills the pages.
            m_window->resize(page.windowSize);
            m_window->show();
            runQueuedSetUp();
        }
    }
    // The QPointer becomes null by itself if the dialog has been destroyed already, and deleting
    // null does nothing. Otherwise the window ends with this object, together with the pages below
    // it.
    ~MainWindow() { delete m_window; }
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    QDialog *window() const { return m_window; }
    // Needs a window that was built, as m_window is dereferenced. The page is found by its type at
    // any depth of the tab tree.
    SharedFinishedPage *finalPage() const { return m_window->findChild<SharedFinishedPage *>(); }

private:
    QPointer<QDialog> m_window;
};

// Every text the report prints, page by page under the page's name.
QList<QPair<QString, QString>> printedPages(KEPReport::ReportEngine *engine)
{
    // A list of pairs and not a hash: a section that runs over several sheets appears once for
    // each sheet under the same name, and callers rely on the print order.
    QList<QPair<QString, QString>> pages;
    for (const KEPReport::LayoutPage &page : engine->layout(96).pages) {
        QString text;
        for (const KEPReport::LayoutBand &band : page.bands) {
            for (const KEPReport::LayoutItem &item : band.items) {
                if (item.kind == KEPReport::LayoutItem::Kind::Text) {
                    // The line break keeps neighbouring cells apart. Without it, cells "12" and
                    // "34" would read "1234", and a search for "23" would succeed although nobody
                    // printed it.
                    text += item.text + QLatin1Char('\n');
                }
            }
        }
        pages.append({page.name, text});
    }
    return pages;
}

// Opens the final page's print preview; what the report prints, and the
// engine's error. Where a path is given, the report is exported there too.
QList<QPair<QString, QString>> previewReport(SharedFinishedPage *finalPage, QString *error,
                                             const QString &pdf = QString(),
                                             bool *exported = nullptr)
{
    QList<QPair<QString, QString>> printed;
    // The handler has to be in place before onPrintPreview() opens the dialog, because it answers
    // the dialog in the user's place. It captures local variables by reference and so may only run
    // while this function does. A dialog of another kind is closed too, but leaves the result
    // empty.
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        if (auto *preview = qobject_cast<KEPPrintPreviewDialog *>(dialog)) {
            printed = printedPages(preview->getReportEngine());
            *error = preview->getReportEngine()->lastError();
            // The export depends on the flag pointer and not on the path: a caller that wants the
            // PDF has to pass both.
            if (exported != nullptr) {
                *exported = bool(preview->getReportEngine()->printToPdf(pdf));
            }
        }
        return int(QDialog::Rejected);
    });
    // Replaces whatever the handler noted, so callers that compare the error with an empty string
    // also notice a preview that was refused.
    if (!finalPage->onPrintPreview()) {
        *error = QStringLiteral("no preview");
    }
    return printed;
}

// The laid-out report that the final page's print preview shows.
KEPReport::ReportLayout previewLayout(SharedFinishedPage *finalPage, QString *error)
{
    // Filled inside the handler and returned by value, since callers measure the layout after the
    // preview dialog has been answered.
    KEPReport::ReportLayout layout;
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        if (auto *preview = qobject_cast<KEPPrintPreviewDialog *>(dialog)) {
            // Laid out at the preview's own resolution, unlike printedPages(), because callers of
            // this function measure positions and heights and not only texts.
            layout =
                preview->getReportEngine()->layout(KEPReport::ReportEngine::kPreviewResolution);
            *error = preview->getReportEngine()->lastError();
        }
        return int(QDialog::Rejected);
    });
    if (!finalPage->onPrintPreview()) {
        *error = QStringLiteral("no preview");
    }
    return layout;
}

// The whole dates the row holds: its columns of days that are filled.
template <typename T> QStringList storedDays(const T &row)
{
    QStringList days;
    // The column definitions decide which values count, so a new day column is covered without a
    // change here. Columns of another date kind, such as months, are left out. Equal dates in two
    // columns appear twice; the caller removes duplicates.
    for (const KEPColumnDef &column : T::tableDef().columns) {
        const QString value = row.getStringOrEmpty(column.name);
        if (column.date.kind == KEPDateKind::Day && !value.isEmpty()) {
            days << value;
        }
    }
    return days;
}

// The items of the first printed page of that name.
QVector<KEPReport::LayoutItem> itemsOfPage(const KEPReport::ReportLayout &layout,
                                           const QString &name)
{
    QVector<KEPReport::LayoutItem> items;
    for (const KEPReport::LayoutPage &page : layout.pages) {
        if (page.name == name) {
            for (const KEPReport::LayoutBand &band : page.bands) {
                items += band.items;
            }
            // Only the first sheet counts. Rectangles of a second sheet with the same name would
            // start from the top again and could not be compared with those of the first. Without
            // a match the result is empty.
            break;
        }
    }
    return items;
}

// The columns each text item of the item's template prints, by the item's
// name, as "table.column" in lower case: every field its text reads, the
// arguments of its functions included.
class ReadColumns : public KEPReport::ExpressionContext
{
public:
    // The map leads from a data source's name in lower case to the table its query reads, as
    // cellsOfColumns() builds it.
    explicit ReadColumns(const QHash<QString, QString> &tables) : m_tables(tables) {}
    QVariant field(const QString &source, const QString &column) const override
    {
        // If source "Main" reads declarer_chuangxin, then field("Main", "idName") is noted as
        // "declarer_chuangxin.idname". A source missing from the map is noted under its own name.
        // Lower case on both sides makes the spelling in the template irrelevant.
        read.insert(m_tables.value(source.toLower(), source.toLower()) + QLatin1Char('.') +
                    column.toLower());
        // The value does not matter, because the evaluation is run only for the fields it asks
        // for.
        return QVariant();
    }
    QVariant variable(const QString &) const override { return QVariant(); }
    int line(const QString &) const override { return 0; }

    // Mutable because field() is const in the interface, yet noting the reads is the whole purpose
    // of this class.
    mutable QSet<QString> read;

private:
    QHash<QString, QString> m_tables;
};

void collectColumns(const std::vector<KEPReport::ItemDesc> &items,
                    const QHash<QString, QString> &tables, QHash<QString, QSet<QString>> *cells)
{
    for (const KEPReport::ItemDesc &item : items) {
        if (item.kind == KEPReport::ItemKind::Text) {
            // A new context for each item, so that the noted columns belong to this item alone and
            // not to the ones evaluated before it.
            ReadColumns reading(tables);
            item.content.evaluate(reading);
            // qAsConst keeps the loop from detaching the shared set, which would copy it.
            for (const QString &column : qAsConst(reading.read)) {
                (*cells)[column].insert(item.name);
            }
        }
        // Children are followed for items of every kind, so that a text nested inside another item
        // is found as well. An item without children ends the recursion.
        collectColumns(item.children, tables, cells);
    }
}

QHash<QString, QSet<QString>> cellsOfColumns(qint64 item)
{
    KEPReport::ReportDocument document;
    QString error;
    QStringList problems;
    if (!KEPReport::readTemplate(KEPResource::getResource()->getPrintTemplate(int(item)), &document,
                                 &error, &problems)) {
        // A template that cannot be read gives an empty map. The caller verifies that the map is
        // not empty, so this is reported as such and not as a long list of missing values.
        return {};
    }
    // A data source by the table its query reads.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> tables;
    for (const KEPReport::QueryDesc &query : document.queries) {
        // For "SELECT * FROM Declarer_Paper ORDER BY x" the expression captures Declarer_Paper,
        // stored as "declarer_paper". The first FROM of a query decides, so further tables it
        // reads are not considered.
        tables.insert(query.name.toLower(), from.match(query.text).captured(1).toLower());
    }
    QHash<QString, QSet<QString>> cells;
    // Items may lie directly on a page or inside one of its bands; both places are searched, and
    // one column may collect several cells.
    for (const KEPReport::PageDesc &page : document.pages) {
        collectColumns(page.items, tables, &cells);
        for (const KEPReport::BandDesc &band : page.bands) {
            collectColumns(band.items, tables, &cells);
        }
    }
    return cells;
}

// What each text item printed, its parts on all pages joined, by its name.
QHash<QString, QString> printedCells(const KEPReport::ReportLayout &layout)
{
    // Pieces are joined without a separator, unlike in printedPages(): a long text cut at the foot
    // of a sheet must read as one again, so that a search for the whole stored value succeeds. An
    // item repeated for each row of a list collects the texts of all its rows.
    QHash<QString, QString> printed;
    for (const KEPReport::LayoutPage &page : layout.pages) {
        for (const KEPReport::LayoutBand &band : page.bands) {
            for (const KEPReport::LayoutItem &item : band.items) {
                if (item.kind == KEPReport::LayoutItem::Kind::Text) {
                    printed[item.name] += item.text;
                }
            }
        }
    }
    return printed;
}

// Generates the declaration file from the final page into the folder under
// the name the user types, and checks what a user is told, that the working
// file is untouched and that the copy reads back as checked. The copy, or
// none where a step failed.
std::shared_ptr<KEPStorageWrapper> generateFile(SharedFinishedPage *finalPage,
                                                const QString &workingFile,
                                                const QTemporaryDir &target, const QString &name)
{
    // Taken before anything is generated, as the working file must be byte for byte the same
    // afterwards.
    const QByteArray working = fileHash(workingFile);
    // The answer has to be prepared before onCreateFile(), which asks for the file name.
    KEPTest::answerFileDialog(target.filePath(name));
    // Evaluated from left to right: the last message is only looked at once the generation has
    // reported success, and the hash is compared last.
    if (!finalPage->onCreateFile() || KEPMessageBox::last().text != QStringLiteral("生成完成。") ||
        fileHash(workingFile) != working) {
        return nullptr;
    }
    // The name is answered without a suffix, while the result is looked up with one: "创新人才" must
    // have become "创新人才.KEP".
    auto copy =
        KEPStorageManager::instance()->openStorageWrapper(target.filePath(name + ".KEP")).take();
    KEP_Table_Header header;
    // The null test comes first, since the copy is dereferenced right after it. The kind in the
    // header is what distinguishes a checked copy from a working file.
    if (copy == nullptr || !KEPTest::readFirst(*copy, header) ||
        header.ShuJuKuMingCheng != KEPDeclarationFile::kCheckedKind) {
        return nullptr;
    }
    return copy;
}

// What a gap is made of: each edit names a table, and either blanks the
// listed columns of its first row ("table:column,column") or removes all
// its rows ("table").
void openGap(const QStringList &edits)
{
    // Works on the storage of the currently open model, so a declaration has to be stored
    // beforehand. It must also run before the window is built, otherwise the pages would already
    // hold the complete data.
    KEPStorageWrapper &storage = *KEPMainModel::getModel()->m_pStorageWapper;
    for (const QString &edit : edits) {
        // "Declarer_ChuangYe:idName" splits into that table and the single column idName.
        // "Declarer_EducationBackground" has no colon, so the column list stays empty, which
        // selects the removal of all rows.
        const QString table = edit.section(QLatin1Char(':'), 0, 0);
        const QStringList columns =
            edit.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The argument is used only for its type, which selects the record class. A QVERIFY
        // failing inside leaves only this lambda; the failure is still recorded for the test.
        const auto apply = [&](auto none) {
            using T = decltype(none);
            QList<T> rows;
            QVERIFY(KEPTest::appendRows(storage, rows));
            if (columns.isEmpty()) {
                // The rows were read into a list beforehand, so deleting them does not disturb the
                // loop.
                for (const T &row : rows) {
                    QVERIFY(storage.deleteRecord(row));
                }
                return;
            }
            // Only the first row is spoilt, which is why the test later looks for the marked cell
            // in row 0. The table needs at least one stored row for this.
            T row = rows.value(0);
            for (const QString &column : columns) {
                // An invalid QVariant stands for a column without a value. The other columns of
                // the row keep theirs, so the check has a single reason to stop.
                row.setValue(column, QVariant());
            }
            QVERIFY(storage.updateRecord(row));
        };
        // The name is turned into a record type here because templates need the type at compile
        // time. A table that is not listed ends in QFAIL; otherwise a mistyped name would leave
        // the declaration complete and the test would fail for a misleading reason.
        if (table == Declarer_ChuangXin::tableName()) {
            apply(Declarer_ChuangXin());
        } else if (table == Declarer_ChuangYe::tableName()) {
            apply(Declarer_ChuangYe());
        } else if (table == QMCY_Table_QiYeXinXi::tableName()) {
            apply(QMCY_Table_QiYeXinXi());
        } else if (table == KEP_Table_HaiWaiChuangYeJingLi::tableName()) {
            apply(KEP_Table_HaiWaiChuangYeJingLi());
        } else if (table == Declarer_EducationBackground::tableName()) {
            apply(Declarer_EducationBackground());
        } else if (table == Declarer_WorkExperience::tableName()) {
            apply(Declarer_WorkExperience());
        } else if (table == Declarer_WorkAchievements::tableName()) {
            apply(Declarer_WorkAchievements());
        } else if (table == Declarer_Paper::tableName()) {
            apply(Declarer_Paper());
        } else if (table == Declarer_Book::tableName()) {
            apply(Declarer_Book());
        } else if (table == Declarer_ResearchReport::tableName()) {
            apply(Declarer_ResearchReport());
        } else if (table == Declarer_InvitationReport::tableName()) {
            apply(Declarer_InvitationReport());
        } else if (table == Declarer_Patent::tableName()) {
            apply(Declarer_Patent());
        } else if (table == Declarer_Award::tableName()) {
            apply(Declarer_Award());
        } else if (table == Enterprise_Honor::tableName()) {
            apply(Enterprise_Honor());
        } else if (table == Enterprise_Product::tableName()) {
            apply(Enterprise_Product());
        } else if (table == KEP_Table_FuJian::tableName()) {
            apply(KEP_Table_FuJian());
        } else {
            QFAIL(qPrintable(QStringLiteral("no gap in %1").arg(table)));
        }
    }
}

// How the check shows where it stopped.
enum class Mark { None, Field, Table, Cell };

// The first item's gaps follow its check chain: a field of each form page
// that is always demanded (an attachment with its name), no rows in a list
// that needs them, a shown column of the first row of one that may be empty.
void addInnovationGaps()
{
    // Keyed by page name. The first column of each list is the one whose field must be marked; the
    // attachment page has a second one because the name and the data are blanked together. A form
    // page that joins the check chain needs an entry here, since first() below requires a list
    // that is not empty.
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
    // Keyed by table name, for the lists that may be empty. The column has to be one the list's
    // table view shows, or no cell could carry the mark.
    static const QHash<QString, QString> listColumns = {
        {Declarer_WorkAchievements::tableName(), QStringLiteral("name")},
        {Declarer_Paper::tableName(), QStringLiteral("titleChinese")},
        {Declarer_Book::tableName(), QStringLiteral("titleChinese")},
        {Declarer_ResearchReport::tableName(), QStringLiteral("titleChinese")},
        {Declarer_InvitationReport::tableName(), QStringLiteral("titleChinese")},
        {Declarer_Patent::tableName(), QStringLiteral("nameChinese")},
        {Declarer_Award::tableName(), QStringLiteral("name")},
    };
    // No edits at all: the check must pass, and the page expected to be visible is then the final
    // one.
    QTest::newRow("1 complete") << kInnovation << QStringList() << "SharedFinishedPage"
                                << Mark::None << QString();
    // The rows come from the chain itself, so each page that the check visits gets a gap of its
    // own.
    for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(kInnovation)) {
        const QString name = QStringLiteral("1 ") + entry.pageName;
        // For the attachments the edit becomes the table name followed by
        // ":ShenFenZhengMingCheng,ShenFenZhengShuJu", and the mark is expected on
        // ShenFenZhengMingCheng.
        if (entry.kind != KEPCheckEntry::Table) {
            const QStringList columns = formFields.value(entry.pageName);
            QTest::newRow(qPrintable(name))
                << kInnovation << QStringList{entry.tableName + ':' + columns.join(',')}
                << entry.pageName << Mark::Field << columns.first();
        } else if (entry.allowEmpty) {
            // Removing the rows would be no gap here, since the list may be empty. A row that
            // exists must be complete, so one of its columns is blanked instead.
            const QString column = listColumns.value(entry.tableName);
            QTest::newRow(qPrintable(name))
                << kInnovation << QStringList{entry.tableName + ':' + column} << entry.pageName
                << Mark::Cell << column;
        } else {
            // Rows are demanded here, so removing them all is the gap. There is no row to point
            // at, and the mark is expected on the table as a whole.
            QTest::newRow(qPrintable(name)) << kInnovation << QStringList{entry.tableName}
                                            << entry.pageName << Mark::Table << QString();
        }
    }
}

// The second item's gaps, a list of its check's stops.
void addVentureGaps()
{
    // Fills in the item and puts "2 " before the name, which keeps these rows apart from the first
    // item's in the shared data table.
    const auto row = [](const char *name, const QStringList &edits, const char *page, Mark mark,
                        const char *marked) {
        QTest::newRow(qPrintable(QStringLiteral("2 ") + QLatin1String(name)))
            << kVenture << edits << QString::fromLatin1(page) << mark
            << QString::fromLatin1(marked);
    };
    row("complete", {}, "SharedFinishedPage", Mark::None, "");
    // The counterpart of the gaps: with all seven of these lists empty the check must still pass
    // and reach the final page.
    row("optional lists empty",
        {"Declarer_WorkAchievements", "Declarer_Paper", "Declarer_Book", "Declarer_ResearchReport",
         "Declarer_InvitationReport", "Declarer_Patent", "Declarer_Award"},
        "SharedFinishedPage", Mark::None, "");
    row("1 basic information", {"Declarer_ChuangYe:idName"}, "QMCY_JiBenXinXi_Page", Mark::Field,
        "idName");
    row("2 education", {"Declarer_EducationBackground"}, "SharedEduBackgroudPage", Mark::Table, "");
    row("3 no overseas venture", {"KEP_Table_HaiWaiChuangYeJingLi"},
        "SharedHaiWaiChuangYeJingLiPage", Mark::Table, "");
    // The same page fails in two ways: without rows the whole table is marked, and with an
    // incomplete first row just the blank cell is.
    row("3 incomplete overseas venture", {"KEP_Table_HaiWaiChuangYeJingLi:SuoZaiGuoJia"},
        "SharedHaiWaiChuangYeJingLiPage", Mark::Cell, "SuoZaiGuoJia");
    row("4 work experience", {"Declarer_WorkExperience"}, "SharedWorkExperiencePage", Mark::Table,
        "");
    row("12 enterprise", {"QMCY_Table_QiYeXinXi:QiYeZuCheDiZhi"}, "QMCY_QiYeJiBenQingKuang_Page",
        Mark::Field, "QiYeZuCheDiZhi");
    row("13 enterprise honours", {"Enterprise_Honor"}, "SharedEnterpriseHonorPage", Mark::Table,
        "");
    row("14 enterprise products", {"Enterprise_Product"}, "SharedEnterpriseProductPage",
        Mark::Table, "");
    row("15 research", {"QMCY_Table_QiYeXinXi:NianMoZhiChanZongE"}, "QMCY_QiYeYanFaNengLi_Page",
        Mark::Field, "NianMoZhiChanZongE");
    // This page stands among the enterprise tabs, but the blanked column belongs to the declarer's
    // table and not to QMCY_Table_QiYeXinXi.
    row("16 team", {"Declarer_ChuangYe:foundingTeamBackground"}, "QMCY_TuanDuiTouRongZhi_Page",
        Mark::Field, "foundingTeamBackground");
    row("18 attachments", {"KEP_Table_FuJian:ShenFenZhengMingCheng,ShenFenZhengShuJu"},
        "KEP_FuJian_Page", Mark::Field, "ShenFenZhengMingCheng");
}

void addItemRows()
{
    QTest::addColumn<qint64>("item");
    for (qint64 item : items()) {
        QTest::newRow(qPrintable(itemTag(item))) << item;
    }
}

} // namespace

// Lets Mark travel through addColumn() and QFETCH(). The macro specialises a Qt template and
// therefore has to stand outside the unnamed namespace, after the enum.
Q_DECLARE_METATYPE(Mark)

class MainPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        KEPEdit::setReadOnlyModeForTesting(false);
        // The rows of this one test share the pages kept in m_tabPages, so building a main page
        // for each tab is avoided. Before any other test the pages are dropped, so that no
        // leftover main page exists next to the one under test.
        if (qstrcmp(QTest::currentTestFunction(), "everyTabStandsWhereTheCheckLooksForIt") != 0) {
            m_tabPages.clear();
        }
    }
    // The marks are held by a service that all tests share, so those of a stopped check must not
    // reach the next test, even after a failure.
    void cleanup() { KEPFieldCheckService::getService()->clearInvalidMarks(); }
    // init() clears the pages only when another test follows. This covers the case where the tab
    // test was the last or the only one to run.
    void cleanupTestCase() { m_tabPages.clear(); }

    void everyTabStandsWhereTheCheckLooksForIt_data()
    {
        addTabPlaceColumns();
        for (const MainPageCase &page : mainPages()) {
            addTabPlaceRows(page.item, page.tree);
        }
    }
    void everyTabStandsWhereTheCheckLooksForIt()
    {
        // The factory only needs the item; the declaration it is handed stays unused, as the page
        // constructors take no such argument.
        const QString mismatch = tabPlaceRowMismatch(m_tabPages, [](qint64 item, Declaration &) {
            return std::unique_ptr<QWidget>(mainPage(item).make());
        });
        // The mismatch is compared as a text and not as a flag, so a failure prints what differs.
        QCOMPARE(mismatch, QString());
    }

    void theTabWidgetsHoldTheirTabsAndNoOthers()
    {
        // Declared before the page, so it is destroyed after it and stays open for as long as the
        // page exists.
        Declaration declaration;
        QMChuangXinRenCaiMainPage page;
        QHash<QString, int> count;
        // Counted from the expected tree: tabWidget gets 4, tabWidget_2 gets 8, tabWidget_3 gets 6
        // and tabWidget_4 gets 4.
        for (const TabEntry &entry : mainPage(kInnovation).tree) {
            ++count[QString::fromLatin1(entry.tabWidget)];
        }
        // findChildren() also returns subclasses of QTabWidget, so a tab widget of any kind beyond
        // the four expected ones would fail here.
        QCOMPARE(page.findChildren<QTabWidget *>().size(), innovationTabWidgets().size());
        for (const TabWidgetEntry &entry : innovationTabWidgets()) {
            auto *tabWidget = page.findChild<QTabWidget *>(QLatin1String(entry.name));
            QVERIFY2(tabWidget != nullptr, entry.name);
            QCOMPARE(classOf(tabWidget), QLatin1String(entry.className));
            QCOMPARE(tabWidget->count(), count.value(QLatin1String(entry.name)));
            // The outermost tab widget opens on its second tab, "填写申报书"; the inner ones open on
            // their first.
            QCOMPARE(tabWidget->currentIndex(),
                     QLatin1String(entry.name) == QLatin1String("tabWidget") ? 1 : 0);
            if (entry.container != nullptr) {
                QCOMPARE(tabWidget->parentWidget()->objectName(), QLatin1String(entry.container));
            }
        }
    }

    // The check finds each page of the item's chain exactly once, and the
    // pages no tab holds are absent.
    void everyChainPageIsInTheTreeOnce_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QStringList>("notOnTabs");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<int>("pages");
        // Eighteen pages are seventeen from the check chain plus the final page, which the test
        // adds itself.
        QTest::newRow("1") << kInnovation << QStringList()
                           << QStringList{"SharedHaiWaiChuangYeJingLiPage"} << 18;
        // The chain names QMCY_TiaoJiXinXi_Page although no tab holds it, so it is taken out of
        // the expected pages and required to be absent. The remaining seventeen and the final page
        // again make eighteen.
        QTest::newRow("2") << kVenture << QStringList{"QMCY_TiaoJiXinXi_Page"}
                           << QStringList{"QMCY_HaiWaiChuangYeJingLi_Page", "QMCY_TiaoJiXinXi_Page",
                                          "QMChuangXinRenCaiAdjustInfoWidget"}
                           << 18;
    }
    void everyChainPageIsInTheTreeOnce()
    {
        QFETCH(qint64, item);
        QFETCH(QStringList, notOnTabs);
        QFETCH(QStringList, absent);
        QFETCH(int, pages);
        Declaration declaration;
        const std::unique_ptr<QWidget> page(mainPage(item).make());
        QStringList expected{QStringLiteral("SharedFinishedPage")};
        for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(item)) {
            if (!notOnTabs.contains(entry.pageName)) {
                expected << entry.pageName;
            }
        }
        // The expected names come from the chain, so this fixed number is what notices a page that
        // disappeared from the chain and the tabs together.
        QCOMPARE(expected.size(), pages);
        for (const QString &className : expected) {
            // The check looks pages up by this name, so a second widget of the same class would
            // leave it open which one is judged and marked.
            QVERIFY2(widgetsOfClass(page.get(), className).size() == 1, qPrintable(className));
        }
        for (const QString &className : absent) {
            QVERIFY2(widgetsOfClass(page.get(), className).isEmpty(), qPrintable(className));
        }
    }

    // The first item's basic information sits in the scroll area of its tab
    // under the name the form gives it.
    void theBasicInformationScrollsOnItsTab()
    {
        Declaration declaration;
        QMChuangXinRenCaiMainPage page;
        auto *area = page.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        QVERIFY(area != nullptr);
        QCOMPARE(classOf(area), QStringLiteral("KEPScrollArea"));
        // Without this the area would keep the page at its own size and not stretch it with the
        // window.
        QVERIFY(area->widgetResizable());
        QCOMPARE(area->parentWidget()->objectName(), QStringLiteral("tab_4"));
        // The object name and the class are checked separately: the page stands in the form under
        // the name the form gave to the area's contents.
        QCOMPARE(area->widget()->objectName(), QStringLiteral("scrollAreaWidgetContents"));
        QCOMPARE(classOf(area->widget()), QStringLiteral("QMCX_JiBenXinXi_Page"));
    }

    // The second item's basic information and team page scroll in their own
    // areas; every other page is put in one of its own.
    void everyPageScrollsOnItsTab()
    {
        Declaration declaration;
        QMChuangYeRenCaiMainPage page;
        // Only a direct child counts, so a scroll area deeper inside the page cannot be mistaken
        // for the one that holds it.
        auto *area = child(&page, QStringLiteral("tab_4"))
                         ->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(area != nullptr);
        QCOMPARE(area->objectName(), QStringLiteral("scrollArea"));
        QCOMPARE(classOf(area), QStringLiteral("KEPScrollArea"));
        QVERIFY(area->widgetResizable());
        QCOMPARE(classOf(area->widget()), QStringLiteral("QMCY_JiBenXinXi_Page"));
        QCOMPARE(tabs(&page, "tabWidget_2")->widget(0)->objectName(), QStringLiteral("tab_4"));
        QTabWidget *enterprise = tabs(&page, "tabWidget_4");
        // The fifth tab is a plain widget with its scroll area inside, so it is checked by name
        // and the loop stops before it. For the first four the tab itself must be the scroll area.
        QCOMPARE(enterprise->widget(4)->objectName(), QStringLiteral("tab_19"));
        for (int i = 0; i < 4; ++i) {
            QVERIFY(qobject_cast<QScrollArea *>(enterprise->widget(i)) != nullptr);
        }
        QVERIFY(qobject_cast<QScrollArea *>(tabs(&page, "tabWidget_3")->widget(0)) != nullptr);
    }

    // The first item's window fits a 1366x768 screen: every page scrolls on
    // its tab, also those of the inner levels not shown yet.
    void theWindowFitsASmallScreen()
    {
        Declaration declaration;
        registerItem(declaration, kInnovation);
        MainWindow window(kInnovation);
        // The window was resized to 1356x748, so its current size would prove little. The minimum
        // hint tells what the layouts demand, and a page outside a scroll area would raise it
        // above the limit. The limit leaves 10 pixels of the width and 20 of the height of a
        // 1366x768 screen.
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
        // Qt sets this attribute when a widget gets an icon of its own. windowIcon() would not do
        // here, since it can return an icon inherited from the application.
        QVERIFY(!page.testAttribute(Qt::WA_SetWindowIcon));
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("versionLabel")) != nullptr);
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
        // Listed with indexes from 0: tabWidget opens on "填写申报书", tabWidget_2 on the basic
        // information, tabWidget_5 on the other work experience and tabWidget_3 on the research
        // reports. The inner pages keep these positions even while they are hidden.
        const QList<QPair<const char *, int>> current = {{"tabWidget", 1},
                                                         {"tabWidget_2", 0},
                                                         {"tabWidget_5", 1},
                                                         {"tabWidget_3", 2},
                                                         {"tabWidget_4", 0}};
        for (const auto &entry : current) {
            QCOMPARE(tabs(&page, entry.first)->currentIndex(), entry.second);
        }
        for (const char *inner : {"tabWidget_5", "tabWidget_3", "tabWidget_4"}) {
            QCOMPARE(classOf(tabs(&page, inner)), QStringLiteral("QTabWidget"));
        }
        QVERIFY(child(&page, QStringLiteral("versionLabel")) != nullptr);
    }

    void theWindowManagerHandsThePageToTheCheck()
    {
        Declaration declaration;
        registerItem(declaration, kInnovation);
        MainWindow window(kInnovation);
        QVERIFY(window.window() != nullptr);
        QCOMPARE(window.window()->windowTitle(), QStringLiteral("人才计划 - 创新人才"));
        for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(kInnovation)) {
            QWidget *found = KEPFieldCheckService::getService()->findPageWidget(entry.pageName);
            // Being found is not enough: the page must belong to this window, because a main page
            // left over from elsewhere would answer to the same class name.
            QVERIFY2(found != nullptr && found->window() == window.window(),
                     qPrintable(entry.pageName));
        }
    }

    void buildingTheWindowWritesNothing_data() { addItemRows(); }
    void buildingTheWindowWritesNothing()
    {
        QFETCH(qint64, item);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, item);
        // Starts after the registration and before the window, so it covers the construction and
        // the queued set-up of all pages.
        WriteCounter counter;
        MainWindow window(item);
        QVERIFY(window.window() != nullptr);
        QCOMPARE(counter.writes(), 0);
        // The counter shows that nothing was written; this shows in addition that no form table
        // has gained its row.
        for (const QString &pageClass : formPages(item)) {
            QCOMPARE(rowCount(declaration, pageTable(pageClass)), 0);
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
            storeCompleteDeclaration(declaration, kInnovation);
        } else {
            registerItem(declaration, kInnovation);
        }
        // Everything has to be stored before this point. The hash follows the reopening, so it
        // describes the file as the window finds it.
        declaration.reopenReadOnly();
        KEPEdit::setReadOnlyModeForTesting(true);
        const QByteArray hash = fileHash(declaration.path());
        {
            // The inner block destroys the window before the file is hashed again, so something
            // written while closing would be noticed too.
            MainWindow window(kInnovation);
            // The check still gives its true result on a read-only file: it stops for the
            // declaration that is only registered and passes for the complete one.
            QCOMPARE(KEPFieldCheckService::getService()->checkAll(), complete);
        }
        QCOMPARE(fileHash(declaration.path()), hash);
        QCOMPARE(declaration.count<Declarer_ChuangXin>(), complete ? 1 : 0);
    }

    // Over a complete declaration the check passes and ends on the final
    // page; each gap stops it at its page, marked.
    void theCheckPassesACompleteDeclarationAndStopsAtEachGap_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QStringList>("gap");
        QTest::addColumn<QString>("failingPage");
        QTest::addColumn<Mark>("mark");
        QTest::addColumn<QString>("marked");
        addInnovationGaps();
        addVentureGaps();
    }
    void theCheckPassesACompleteDeclarationAndStopsAtEachGap()
    {
        QFETCH(qint64, item);
        QFETCH(QStringList, gap);
        QFETCH(QString, failingPage);
        QFETCH(Mark, mark);
        QFETCH(QString, marked);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        storeCompleteDeclaration(declaration, item);
        // Placed between storing and building: the pages read the spoilt rows during their set-up,
        // as they would for a user who reopens an incomplete declaration.
        openGap(gap);
        MainWindow window(item);
        QVERIFY(window.window() != nullptr);

        const bool passes = mark == Mark::None;
        QCOMPARE(KEPFieldCheckService::getService()->checkAll(), passes);
        // The final page becomes visible only through a check that passes. A stopped check must
        // leave it hidden behind the failing page's tab.
        QCOMPARE(window.finalPage()->isVisible(), passes);
        QWidget *page = pageOfClass(window.window(), failingPage);
        // Visibility covers all levels of tabs: the check has to select the outer tabs around the
        // page as well as its own. For a complete declaration this is the final page.
        QVERIFY2(page != nullptr && page->isVisible(), qPrintable(failingPage));
        switch (mark) {
        case Mark::None:
            break;
        case Mark::Field:
            QVERIFY2(isMarked(child(page, marked)), qPrintable(marked));
            break;
        case Mark::Table:
            QVERIFY(isMarked(tableOf(page)));
            break;
        case Mark::Cell:
            // Compared with a list of one, so a mark on a further column of the row fails as well.
            // Row 0 is the one that openGap() blanked.
            QCOMPARE(markedColumns(tableOf(page), 0), QStringList{marked});
            break;
        }
    }

    // Each item's report over a complete declaration prints the stored photo
    // in its framed cell, the frame spanning the three rows beside it from
    // the top of the first to the foot of the last, and every whole date the
    // declaration holds on one line of its cell.
    void theReportPrintsThePhotoInItsCellAndEveryDateWhole_data()
    {
        QTest::addColumn<qint64>("item");
        for (const qint64 item : items()) {
            QTest::newRow(qPrintable(itemTag(item))) << item;
        }
    }
    void theReportPrintsThePhotoInItsCellAndEveryDateWhole()
    {
        QFETCH(qint64, item);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        storeCompleteDeclaration(declaration, item);
        MainWindow window(item);
        QString error;
        const KEPReport::ReportLayout layout = previewLayout(window.finalPage(), &error);
        QCOMPARE(error, QString());

        const QVector<KEPReport::LayoutItem> basic =
            itemsOfPage(layout, QStringLiteral("1-基本信息"));
        QRectF photo;
        QHash<QString, QRectF> captions;
        for (const KEPReport::LayoutItem &printed : basic) {
            if (printed.kind == KEPReport::LayoutItem::Kind::Image && !printed.image.isNull()) {
                photo = printed.rect;
            }
            // Remembers where each text stands on the page. Texts that occur more than once keep
            // their last place, which does no harm as long as the two captions looked up below are
            // unique.
            captions.insert(printed.text, printed.rect);
        }
        QVERIFY(!photo.isEmpty());
        // The framed empty cell the photo lies in.
        QRectF frame;
        // The cell has no text to search for, so it is recognised by lying around the photo's
        // rectangle.
        for (const KEPReport::LayoutItem &printed : basic) {
            if (printed.kind == KEPReport::LayoutItem::Kind::Text && printed.text.isEmpty() &&
                printed.borders == 15 && printed.rect.contains(photo)) {
                frame = printed.rect;
            }
        }
        QVERIFY(!frame.isEmpty());
        const QRectF first = captions.value(QStringLiteral("有效证件姓名"));
        const QRectF last = captions.value(QStringLiteral("国籍地区"));
        QVERIFY(!first.isEmpty() && !last.isEmpty());
        // All rectangles come from the same sheet, so their edges can be compared directly: the
        // top with the first of the three rows, the bottom with the last.
        QCOMPARE(frame.top(), first.top());
        QCOMPARE(frame.bottom(), last.bottom());

        // The plus binds more tightly than the conditional, so the enterprise's dates are added
        // for the second item only; the first item's come from its one table.
        QStringList days = item == kInnovation
                               ? storedDays(declaration.first<Declarer_ChuangXin>())
                               : storedDays(declaration.first<Declarer_ChuangYe>()) +
                                     storedDays(declaration.first<QMCY_Table_QiYeXinXi>());
        days.removeDuplicates();
        QVERIFY(!days.isEmpty());
        QStringList judged;
        QStringList broken;
        for (const KEPReport::LayoutPage &page : layout.pages) {
            for (const KEPReport::LayoutBand &band : page.bands) {
                for (const KEPReport::LayoutItem &printed : band.items) {
                    // Only a cell that holds nothing but the date is judged. A date inside a
                    // longer text is passed over, since such a text may rightly take several
                    // lines.
                    if (!days.contains(printed.text) || !printed.block) {
                        continue;
                    }
                    judged << printed.text;
                    // The font is measured at the layout's resolution, so that its line spacing
                    // and the height of the block are in the same unit.
                    const QFontMetricsF metrics(
                        printed.font, KEPReport::MetricsDevice::forResolution(layout.dpi));
                    // The limit lies between one line and two. With a spacing of 20 it is 30: a
                    // block of 20 passes, a date broken into two lines takes about 40 and is
                    // reported with its page.
                    if (printed.block->height() > 1.5 * metrics.lineSpacing()) {
                        broken << QStringLiteral("%1 on %2").arg(printed.text, page.name);
                    }
                }
            }
        }
        // The same date may be printed in several cells, and cells come in print order, so both
        // lists are reduced and sorted before they are compared.
        judged.removeDuplicates();
        judged.sort();
        days.sort();
        // Every whole date the declaration holds is printed, and judged.
        QCOMPARE(judged, days);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    }

    // Each item's report over a complete declaration prints every value its
    // form pages store in a cell that reads that column: "否" of an exception
    // not claimed as much as "是" with the kind of exception claimed.
    void theReportPrintsEveryStoredValueInItsCell_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("exception");
        QTest::addColumn<QString>("printed");
        for (const qint64 item : items()) {
            const QString kind =
                item == kInnovation ? QStringLiteral("学历破格") : QStringLiteral("无海外学历破格");
            // A claimed exception prints its answer and kind in one cell, for example "是:学历破格" for
            // the first item. The kind has to agree with the specialDetail that the complete
            // declaration stores.
            QTest::addRow("%s claimed", qPrintable(itemTag(item)))
                << item << QStringLiteral("是") << QStringLiteral("是:") + kind;
            QTest::addRow("%s not claimed", qPrintable(itemTag(item)))
                << item << QStringLiteral("否") << QStringLiteral("否");
        }
    }
    void theReportPrintsEveryStoredValueInItsCell()
    {
        QFETCH(qint64, item);
        QFETCH(QString, exception);
        QFETCH(QString, printed);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        storeCompleteDeclaration(declaration, item);
        // The answer "否" as the basic information stores it: no kind.
        const auto answer = [&](auto row) {
            row.specialDeclaration = exception;
            if (exception != QStringLiteral("是")) {
                row.specialDetail.clear();
                row.specialDetailOther.clear();
            }
            declaration.storeFirst(row);
        };
        if (item == kInnovation) {
            answer(declaration.first<Declarer_ChuangXin>());
        } else {
            answer(declaration.first<Declarer_ChuangYe>());
        }
        MainWindow window(item);
        QString error;
        const KEPReport::ReportLayout layout = previewLayout(window.finalPage(), &error);
        QCOMPARE(error, QString());
        const QHash<QString, QSet<QString>> cells = cellsOfColumns(item);
        // Tells an unreadable template apart from a report that lacks values; without cells every
        // value below would count as missing.
        QVERIFY(!cells.isEmpty());
        const QHash<QString, QString> texts = printedCells(layout);

        // The words a choice of "其他" asks for, printed in its place; while
        // another entry is chosen the page hides them.
        const QHash<QString, QString> otherDetails = {
            {QStringLiteral("idTypeDetail"), QStringLiteral("idType")},
            {QStringLiteral("previousEmployerTypeDetail"), QStringLiteral("previousEmployerType")},
            {QStringLiteral("specialDetailOther"), QStringLiteral("specialDetail")}};
        // Anchored at both ends, so just a value that is a month as a whole is rewritten:
        // "2025-03" becomes "2025年03月", while a longer text containing such digits is searched for
        // as it stands.
        static const QRegularExpression month(QStringLiteral("^(\\d{4})-(\\d{2})$"));
        int found = 0;
        QStringList missing;
        for (const QString &pageClass : formPages(item)) {
            const QString table = pageTable(pageClass);
            const StoredRow row = storedRow(declaration, table);
            for (const QString &column : pageColumns(pageClass)) {
                const QVariant value = row.values.value(column);
                // The photo is judged by its own test; an empty value prints
                // nothing.
                if (value.type() == QVariant::ByteArray || value.toString().isEmpty() ||
                    (otherDetails.contains(column) &&
                     row.values.value(otherDetails.value(column)).toString() !=
                         QStringLiteral("其他"))) {
                    continue;
                }
                // A month prints as its year and month.
                const QRegularExpressionMatch asMonth = month.match(value.toString());
                const QString text =
                    asMonth.hasMatch()
                        ? QStringLiteral("%1年%2月").arg(asMonth.captured(1), asMonth.captured(2))
                        : value.toString();
                // One cell that reads the column and contains the value is enough. A column that
                // no cell reads leaves the loop without a turn and is therefore reported as
                // missing.
                bool shown = false;
                for (const QString &cell :
                     cells.value(table.toLower() + QLatin1Char('.') + column.toLower())) {
                    // Asks for containment and not equality, because a cell may print several
                    // columns or fixed words around the value.
                    shown = shown || texts.value(cell).contains(text);
                }
                if (shown) {
                    ++found;
                } else {
                    missing << QStringLiteral("%1.%2 \"%3\"").arg(table, column, value.toString());
                }
            }
        }
        // Written to the test log, so that the number is at hand when fields are added and the
        // lower bound below has to follow.
        qInfo("%d stored values found in their cells", found);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        // Every form page's columns hold a value in a complete declaration.
        QVERIFY2(found >= (item == kInnovation ? 74 : 91), qPrintable(QString::number(found)));

        // The answer to "是否破格申报" stands in the cell beside its caption.
        QStringList beside;
        for (const KEPReport::LayoutPage &page : layout.pages) {
            for (const KEPReport::LayoutBand &band : page.bands) {
                // The loop ends one before the last item, so looking at the next one stays inside
                // the band. It also copes with an empty band, where 0 + 1 < 0 is false at once.
                for (int i = 0; i + 1 < band.items.size(); ++i) {
                    if (band.items.at(i).text == QStringLiteral("是否破格申报")) {
                        beside << band.items.at(i + 1).text;
                    }
                }
            }
        }
        // A list of exactly one answer: the caption has to be printed once, and "否" must stand
        // there without a kind after it.
        QCOMPARE(beside, QStringList{printed});

        // The caption of the support offered stands whole on one page.
        if (item == kInnovation) {
            const QString caption = QStringLiteral("拟提供申报人支持条件（300字以内）");
            QStringList parts;
            for (const KEPReport::LayoutPage &page : layout.pages) {
                for (const KEPReport::LayoutBand &band : page.bands) {
                    for (const KEPReport::LayoutItem &printedItem : band.items) {
                        // Its first or last words, a page number apart.
                        const QString &words = printedItem.text;
                        // An empty text is the start of every string and has to be left out, and
                        // so do single characters. A caption cut by a page break gives two parts,
                        // which differ from the list holding the one whole caption.
                        if (words.size() > 1 &&
                            (caption.startsWith(words) || caption.endsWith(words))) {
                            parts << printedItem.text;
                        }
                    }
                }
            }
            QVERIFY2(parts == QStringList{caption}, qPrintable(parts.join(QLatin1Char('|'))));
        }
    }

    // The first item's final page previews its report over the whole
    // declaration and generates the declaration file, which reads back as
    // checked.
    void theReportShowsEverySectionAndTheFileIsGenerated()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        storeCompleteDeclaration(declaration, kInnovation);
        MainWindow window(kInnovation);
        SharedFinishedPage *finalPage = window.finalPage();

        QString error;
        QString all;
        // The sheets are joined in print order, as this test asks only whether a text is printed
        // and not in which section.
        for (const auto &page : previewReport(finalPage, &error)) {
            all += page.second;
        }
        QCOMPARE(error, QString());
        const Declarer_ChuangXin row = declaration.first<Declarer_ChuangXin>();
        // The province, city and area are searched for as one string, so they have to be printed
        // directly one after another. The test for emptiness matters because contains() is true
        // for an empty text.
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
            // A product's figure, a number of its own.
            {declaration.first<Enterprise_Product>().salesRevenue, 1},
        };
        for (const auto &list : lists) {
            QVERIFY2(all.count(list.first) >= list.second, qPrintable(list.first));
        }

        // Declared before the copy, so the copy's storage is released first and the folder is
        // removed after it.
        QTemporaryDir target;
        const auto copy =
            generateFile(finalPage, declaration.path(), target, QStringLiteral("创新人才"));
        QVERIFY(copy != nullptr);
        Declarer_ChuangXin copied;
        QVERIFY(KEPTest::readFirst(*copy, copied));
        // The row was read before the file was generated, so whole-row equality shows that
        // generating changed no column on the way into the copy.
        QCOMPARE(copied, row);
    }

    // The second item's closing steps on the final page: the check passes,
    // the report prints every section with the enterprise's name and the
    // overseas venture, and the declaration file is the marked copy of the
    // working file.
    void theFinalPageChecksPrintsAndGenerates()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        storeCompleteDeclaration(declaration, kVenture);
        MainWindow window(kVenture);
        QVERIFY(window.window() != nullptr);
        SharedFinishedPage *finished = window.finalPage();
        // The window opens on the form tabs, so the final page is hidden at first. It is brought
        // to the front the way the check does it, before its steps are used.
        KEPFieldCheckService::getService()->revealPage(finished);

        QVERIFY(finished->onVerifyData());
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("数据校验成功"));

        QString error;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("cyrc.pdf"));
        bool exported = false;
        // The texts and the PDF come from the same preview, so one dialog answers both questions.
        const auto printed = previewReport(finished, &error, pdf, &exported);
        QCOMPARE(error, QString());
        QStringList sections;
        QString enterpriseSection;
        QString all;
        for (const auto &page : printed) {
            // A section printed on several sheets is noted once, at its first appearance, which
            // makes the comparison below a test of the order too. The enterprise section's text is
            // collected from all of its sheets.
            if (!sections.contains(page.first)) {
                sections << page.first;
            }
            if (page.first == QStringLiteral("6-企业情况及个人承诺")) {
                enterpriseSection += page.second;
            }
            all += page.second;
        }
        QCOMPARE(sections, QStringList({"0-封面", "1-基本信息", "2-主要学历", "3-工作经历",
                                        "4-工作成果及业绩", "5-技术专长", "6-企业情况及个人承诺"}));
        // Searched in its own section and not in the whole report, where the name could also come
        // from another place.
        QVERIFY(enterpriseSection.contains(registeredEnterprise()));
        QVERIFY(all.contains(QStringLiteral("（一）海外创业经历")));
        QVERIFY(all.contains(QStringLiteral("硅谷初创公司")));
        QVERIFY(all.contains(QStringLiteral("王磊")));
        QVERIFY(exported);
        QFile pdfFile(pdf);
        // The engine's success is not taken on trust: the file must exist, and its first five
        // bytes must be the signature of a PDF.
        QVERIFY(pdfFile.open(QIODevice::ReadOnly));
        QVERIFY(pdfFile.read(5) == "%PDF-");

        QVERIFY(finished->onVerifyData());
        QTemporaryDir target;
        const auto copy = generateFile(finished, currentDbFilePath, target, QStringLiteral("王磊"));
        QVERIFY(copy != nullptr);
        QList<KEP_Table_HaiWaiChuangYeJingLi> overseas;
        QVERIFY(KEPTest::appendRows(*copy, overseas));
        // Compares all the rows and their order with the working file, so a venture that was lost,
        // doubled or altered in the copy is noticed.
        QCOMPARE(overseas, declaration.rows<KEP_Table_HaiWaiChuangYeJingLi>());
        QMCY_Table_QiYeXinXi enterprise;
        QVERIFY(KEPTest::readFirst(*copy, enterprise));
        QCOMPARE(enterprise.QiYeMingCheng, registeredEnterprise());
    }

private:
    // Main pages kept between the rows of the tab test. They may outlive a single test function,
    // so init() and cleanupTestCase() decide when they go.
    MainPageForRows m_tabPages;
};

KEP_REGISTER_PAGE_TEST(MainPageTest)
#include "test_mainpage.moc"
