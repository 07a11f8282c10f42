// Item 64's list tabs as a declarer sees them: a declaration with rows in
// each list, every list tab of the main window at the screen's size, the
// list pages of the other items and every row dialog saved as pictures, and
// the item's report exported to PDF.
//   kep_list_pages_look <folder for the pictures and the PDF>
// Run it under Xvfb with the screen size to look at.

#include "ImEntHonorDialog.h"
#include "ImEntHonorPage.h"
#include "ImImportantPatentDialog.h"
#include "ImIndepInnProductsDialog.h"
#include "ImIndepInnProductsPage.h"
#include "ImPatentSoftwareCoprDialog.h"
#include "ImPatentSoftwareCoprPage.h"
#include "ImSocialOrgSituDialog.h"
#include "ImSocialOrgSituPage.h"
#include "ImStandardsSettingDialog.h"
#include "ImTalentCultiDialog.h"
#include "ImUndertakenBasicTechDialog.h"
#include "ImUndertakenEngDialog.h"
#include "ImUndertakenEngPage.h"
#include "ImUndertakenProjectsDialog.h"
#include "ImUndertakenProjectsPage.h"
#include "KEPApplication.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPPageTestSupport.h"
#include "QImAdvBasicTechTalentsMainPage.h"

#include <QDebug>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

#include <functional>

namespace {

// Set once in main before the first picture; save() and the report path both read it.
QString g_folder;

void save(QWidget *widget, const QString &name)
{
    KEPPageTest::saveWindowPicture(widget, g_folder, name);
}

// Builds one record of type T per hash. The keys are column names for setValue, so a column that a
// row does not name keeps what a new T holds. The rows are stored in the order given.
template <typename T>
void storeRows(KEPPageTest::Declaration &declaration, const QList<QHash<QString, QString>> &rows)
{
    for (const QHash<QString, QString> &texts : rows) {
        T row;
        // A QHash has no fixed order, which does not matter here because each key sets a column of
        // its own.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            row.setValue(it.key(), it.value());
        }
        declaration.store(row);
    }
}

// Registers item 64 first, then stores the single basic-information row and the list rows. The
// four lists shown in the main window get two written-out rows each, with short and long texts
// side by side, so that the pictures show how the columns cope with both.
void fillDeclaration(KEPPageTest::Declaration &declaration)
{
    declaration.registerItem(8, 64, QStringLiteral("李明"));
    // Every field gets a made-up value first; the name is then overwritten so that it agrees with
    // the registration above.
    Declarer_ImBasicInfo basic = KEPPageTest::filledRecord<Declarer_ImBasicInfo>();
    basic.name = QStringLiteral("李明");
    declaration.storeFirst(basic);
    storeRows<Declarer_ImUndertakenBasicTech>(
        declaration,
        {{{"engName", "大型铸件砂型精密造型工艺"},
          {"approvalOrg", "江苏省科学技术厅"},
          {"role", "项目负责人（排名第一）"},
          {"jobType", "铸造工"},
          {"myMainContri", "提出分区冷却方案，铸件缩松缺陷减少八成，废品率由百分之六降到百分之一"}},
         {{"engName", "高精度齿轮磨削工艺"},
          {"approvalOrg", "工业和信息化部"},
          {"role", "主要参与人（排名第二至第五）"},
          {"jobType", "磨工"},
          {"myMainContri", "负责成形磨削参数优化"}}});
    storeRows<Declarer_ImImportantPatent>(declaration,
                                          {{{"name", "一种精密主轴的磨削方法"},
                                            {"sno", "ZL201910012345.6"},
                                            {"approvalYear", "2021年"},
                                            {"ranking", "1/3"},
                                            {"usage", "已用于三条主轴磨削生产线，年产主轴两万件"}},
                                           {{"name", "一种铸件冷却装置"},
                                            {"sno", "ZL202020123456.7"},
                                            {"approvalYear", "2022年"},
                                            {"ranking", "2/4"},
                                            {"usage", "在本企业铸造车间使用"}}});
    // The second row has "无" where the first has a place such as "2/7", so the picture shows both
    // forms of a ranking.
    storeRows<Declarer_ImStandardsSetting>(declaration, {{{"name", "金属切削机床 精度检验通则"},
                                                          {"sno", "GB/T 17421.1-2023"},
                                                          {"grade", "国家标准"},
                                                          {"approvalYear", "2023年"},
                                                          {"ranking", "2/7"}},
                                                         {{"name", "砂型铸造工艺规范"},
                                                          {"sno", "T/CFA 0301-2021"},
                                                          {"grade", "团体标准"},
                                                          {"approvalYear", "2021年"},
                                                          {"ranking", "无"}}});
    storeRows<Declarer_ImTalentCulti>(
        declaration,
        {{{"apprenticeName", "张三"},
          {"jointProjAchiIntroduction",
           "共同完成主轴轴承座精密镗削工艺改进，合格率提高到百分之九十九"}},
         {{"apprenticeName", "王五"}, {"jointProjAchiIntroduction", "共同编写铸造工培训教材"}}});
    // One generic row each is enough for these six lists, whose pages main builds on their own
    // outside the main window.
    declaration.store(KEPPageTest::filledRecord<Declarer_ImPatentSoftwareCopr>());
    declaration.store(KEPPageTest::filledRecord<Declarer_ImEntHonor>());
    declaration.store(KEPPageTest::filledRecord<Declarer_ImSocialOrgSitu>());
    declaration.store(KEPPageTest::filledRecord<Declarer_ImUndertakenProjects>());
    declaration.store(KEPPageTest::filledRecord<Declarer_ImUndertakenEng>());
    declaration.store(KEPPageTest::filledRecord<Declarer_ImIndepInnProducts>());
}

} // namespace

// Goes from the filled declaration to the main window's tabs, then to the single pages and
// dialogs, and ends with the PDF. Without a folder argument it ends with 2 before anything is
// created.
int main(int argc, char *argv[])
{
    KEPApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    // Stands on the stack of main, so the declaration outlives every page and dialog built below.
    KEPPageTest::Declaration declaration;
    // The client's current file has to be this declaration before the window and the pages are
    // built.
    currentDbFilePath = declaration.path();
    fillDeclaration(declaration);

    // The editing window as the client opens it, maximised; without a window
    // manager it takes the screen's size by hand.
    QDialog *window = KEPEditManager::getManager()->createNormalEdit();
    window->showMaximized();
    window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    // Lets the event loop run for 300 ms, so that the showing and the new geometry have taken
    // effect before the first tab is pictured.
    QTest::qWait(300);
    // Found by type, since the manager hands the window out as a plain QDialog.
    QWidget &page = *window->findChild<QImAdvBasicTechTalentsMainPage *>();
    for (const char *tab :
         {"tab_UndertakenBasicTech", "tab_zyzl", "tab_StandardsSetting", "tab_ImTalentCultiPage"}) {
        QWidget *list = page.findChild<QWidget *>(QLatin1String(tab));
        // The tab is brought to the front through the client's own service; the picture is then of
        // the whole page, with the list in its place among the other tabs.
        KEPFieldCheckService::getService()->revealPage(list);
        save(&page, QLatin1String(tab));
    }

    // The pages of the other items on their own, and every row dialog.
    const QList<std::function<QWidget *()>> others = {
        [] { return new ImPatentSoftwareCoprPage; }, [] { return new ImEntHonorPage; },
        [] { return new ImSocialOrgSituPage; },      [] { return new ImUndertakenProjectsPage; },
        [] { return new ImUndertakenEngPage; },      [] { return new ImIndepInnProductsPage; },
    };
    // The list holds functions and not widgets, so each page is built only at its turn, when the
    // declaration is already filled, and is destroyed before the next one is built.
    for (const auto &make : others) {
        std::unique_ptr<QWidget> list(make());
        // Leaves 60 pixels of the available width, so a screen 1920 wide gives a list 1860 wide;
        // the height stays at 420 on every screen.
        list->resize(QGuiApplication::primaryScreen()->availableGeometry().width() - 60, 420);
        list->show();
        // The meta object's class name becomes the picture's name, so a new entry in the list
        // above needs no name of its own.
        save(list.get(), QLatin1String(list->metaObject()->className()));
    }
    const QList<std::function<QDialog *()>> dialogs = {
        [] { return new ImStandardsSettingDialog; },
        [] { return new ImImportantPatentDialog; },
        [] { return new ImPatentSoftwareCoprDialog; },
        [] { return new ImEntHonorDialog; },
        [] { return new ImTalentCultiDialog; },
        [] { return new ImSocialOrgSituDialog; },
        [] { return new ImUndertakenProjectsDialog; },
        [] { return new ImUndertakenBasicTechDialog; },
        [] { return new ImUndertakenEngDialog; },
        [] { return new ImIndepInnProductsDialog; },
    };
    // The dialogs are opened with show() and not exec(), which returns at once and leaves nothing
    // waiting for an answer.
    for (const auto &make : dialogs) {
        std::unique_ptr<QDialog> dialog(make());
        // No list page opens the dialog here, so the title for a new row is set by hand.
        dialog->setWindowTitle(QStringLiteral("新增"));
        dialog->show();
        save(dialog.get(), QLatin1String(dialog->metaObject()->className()));
    }

    // The PDF goes into a subfolder of its own: a folder "out" gives "out/report/report64.pdf".
    const QString report = QStringLiteral("%1/report64.pdf").arg(g_folder);
    // The export runs inside the log statement. Its result is only logged and does not change the
    // exit code.
    qInfo() << "report" << report << KEPPageTest::exportReportPdf(64, report);
    // The window goes while the application and the declaration, both on the stack, still exist.
    delete window;
    return 0;
}
