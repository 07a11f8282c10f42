/*
 * Plays a user's whole session with an item window: a declaration is filled in storage and through
 * the window, then the field check, a start or a read-only view runs over it and its outcome is
 * compared. The check tests open the window through KEPEditManager, enter the pages and finish
 * with checkAll; the start and viewing tests go through KEPEdit::showEdit, with handlers queued in
 * KEPModalRunner acting inside the modal dialogs. List rows go into storage before a window is
 * opened, while a single-record column is blanked only after the pages have been entered.
 * Read-only mode is process-wide state, so it is reset ahead of each test.
 */
#include "PageFixtures.h"

#include "KEPBaseData.h"
#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPPageScrollAreas.h"
#include "KEPTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace PageFixture;

// The windows of items 16 and 32 over whole declarations: the item's check,
// the first and later starts through the facade, and viewing a generated
// file.
namespace {

// Has to equal an entry of the departmentName box exactly, because findText looks it up by its
// full text.
const QString kUnit = QStringLiteral("江苏省工业和信息化厅");

// Reads the first stored T, changes one column and writes the record back, so the other columns
// keep their values. The variant holds an empty QString rather than nothing, which keeps the
// value's type a string.
template <class T> void blankStored(Declaration &declaration, const QString &column)
{
    T row = declaration.first<T>();
    row.setValue(column, QVariant(QString()));
    declaration.storeFirst(row);
}

// Blanks the column in the stored single-record row of the named table.
void blankColumn(Declaration &declaration, const QString &table, const QString &column)
{
    // An empty table name, as in the complete and empty-list rows, matches no branch and leaves
    // storage untouched. So does a table without a branch here, so a new data row that blanks
    // another table needs its own branch, or the check will find no gap.
    if (table == Declarer_ImBasicInfo::tableName()) {
        blankStored<Declarer_ImBasicInfo>(declaration, column);
    } else if (table == Declarer_ImEntInfo::tableName()) {
        blankStored<Declarer_ImEntInfo>(declaration, column);
    } else if (table == Declarer_ImEntEconomic::tableName()) {
        blankStored<Declarer_ImEntEconomic>(declaration, column);
    } else if (table == Declarer_ImEntRdIpr::tableName()) {
        blankStored<Declarer_ImEntRdIpr>(declaration, column);
    } else if (table == KEP_Table_FuJian_Im::tableName()) {
        // As the field's delete button leaves it: no file and no name.
        KEP_Table_FuJian_Im row = declaration.first<KEP_Table_FuJian_Im>();
        // Attachments are stored as bytes, so the blank is an empty QByteArray here and not text.
        // The file name sits in a second column, found through nameColumnOf, and is cleared along
        // with it.
        row.setValue(column, QVariant(QByteArray()));
        row.setValue(nameColumnOf(column), QVariant(QString()));
        declaration.storeFirst(row);
    }
}

// The tabs of the item's lists, in the order of its check.
QStringList listTabs(qint64 item)
{
    // These are widget object names, used both to find the tabs and as the expected stopping page.
    // Whatever is not 16 gets the lists of 32, so another item would need a branch of its own.
    if (item == 16) {
        return {
            "tab_EduExp",        "tab_WorkExp",          "tab_EntHonor",          "tab_PersonHonor",
            "tab_SocialOrgSitu", "tab_IndepInnProducts", "tab_UndertakenProjects"};
    }
    return {
        "tab_EduExp",           "tab_WorkExp",      "tab_UndertakenEng", "tab_PatentSoftwareCopr",
        "tab_StandardsSetting", "tab_EngTechHonor", "tab_OrtherHonor",   "tab_SocialOrgSitu"};
}

// The item's main window among the open top-level windows.
QDialog *openMainWindow(const QString &title)
{
    // Qt also lists hidden top-level widgets here, hence the visibility test. The title must match
    // in full, and null means that no such window is open.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (dialog != nullptr && dialog->isVisible() && dialog->windowTitle() == title) {
            return dialog;
        }
    }
    return nullptr;
}

using KEPTest::fileHash;

// Shows every tab of the window in turn, as a user looking through it does.
void visitEveryTab(QWidget *window)
{
    // The search is recursive, so tab widgets nested inside pages are covered too. Events run
    // after each switch, so work queued by showing a tab is done before the next one replaces it.
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
    }
    // Further rounds for work that the last tab's events queued in their turn.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name without the suffix and
// runs that slot once per row.
class ManufWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row, not only once per test function. The mode is set through a static
    // call and outlives a test's local objects, so a viewing row that failed midway could
    // otherwise leave the next window read-only.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // A declaration filled in through the window passes the item's check and
    // ends on the final page; a blank required field stops it at its page,
    // marked, and an empty list or an incomplete row at its list.
    void theItemsCheckPassesACompleteDeclarationAndStopsAtAGap_data()
    {
        // A row makes at most one gap: blankedTable and blanked name a stored column, or emptyList
        // names a list stored without rows. An empty failingPage means that the check should pass.
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("blankedTable");
        QTest::addColumn<QString>("blanked");
        QTest::addColumn<QString>("emptyList");
        QTest::addColumn<QString>("failingPage");
        const QString basic = Declarer_ImBasicInfo::tableName();
        const QString enterprise = Declarer_ImEntInfo::tableName();
        const QString attachments = KEP_Table_FuJian_Im::tableName();
        // The loop variable is qint64 because the streamed type has to match the column's. It
        // yields 10 rows for item 16 (1 complete, 7 lists, 2 columns) and 11 for item 32 with its
        // 8 lists; the single rows below add 7 and 4, for 32 in all.
        for (qint64 item : {16, 32}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 complete").arg(item)))
                << item << QString() << QString() << QString() << QString();
            for (const QString &list : listTabs(item)) {
                // The same tab name fills both last columns, since a list without rows is also
                // where the check should stop.
                QTest::newRow(qPrintable(QStringLiteral("%1 no rows in %2").arg(item).arg(list)))
                    << item << QString() << QString() << list << list;
            }
            QTest::newRow(qPrintable(QStringLiteral("%1 credit code").arg(item)))
                << item << enterprise << "creditCode" << QString() << "tab_EntInfo";
            QTest::newRow(qPrintable(QStringLiteral("%1 identity document").arg(item)))
                << item << attachments << "ShenFenZhengShuJu" << QString() << "tab3";
        }
        // The cast is needed: a bare 16 is an int and would not match the qint64 column.
        QTest::newRow("16 mobile number")
            << qint64(16) << basic << "mobileNumber" << QString() << "tab_BasicInfoEnt";
        // The photo column belongs to the basic-information record, not to the attachments, so it
        // is blanked without touching a name column.
        QTest::newRow("16 photo") << qint64(16) << basic << "ZhengJianZhao" << QString()
                                  << "tab_BasicInfoEnt";
        QTest::newRow("16 total assets") << qint64(16) << Declarer_ImEntEconomic::tableName()
                                         << "totalAssest1" << QString() << "tab_EntEeconBenefits";
        QTest::newRow("16 employees") << qint64(16) << Declarer_ImEntRdIpr::tableName() << "emplNum"
                                      << QString() << "tab_EntRdIpr";
        QTest::newRow("16 introduction")
            << qint64(16) << basic << "introduction" << QString() << "tab_Introduction";
        QTest::newRow("16 main story")
            << qint64(16) << basic << "mainStory" << QString() << "tab_MainStory";
        QTest::newRow("16 tax proof")
            << qint64(16) << attachments << "financialStatementsData" << QString() << "tab3";
        QTest::newRow("32 duties")
            << qint64(32) << basic << "duties" << QString() << "tab_PersonalInfo";
        QTest::newRow("32 technical contribution")
            << qint64(32) << basic << "mainTechContri" << QString() << "tab_mainTechContriPage";
        QTest::newRow("32 unanswered commitment")
            << qint64(32) << basic << "avoidance" << QString() << "tab_commitment";
        QTest::newRow("32 blank opinion")
            << qint64(32) << basic << "entOpinion" << QString() << "tab_entOpinion";
    }
    void theItemsCheckPassesACompleteDeclarationAndStopsAtAGap()
    {
        QFETCH(qint64, item);
        QFETCH(QString, blankedTable);
        QFETCH(QString, blanked);
        QFETCH(QString, emptyList);
        QFETCH(QString, failingPage);
        // Declared before the declaration, so it is destroyed after it and covers dialogs raised
        // in between.
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        storeItemLists(declaration, item, emptyList);
        QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
        QVERIFY(window != nullptr);
        window->show();
        enterItemPages(window.data(), item);
        // The gap is made last, when the pages have been filled in, so this column is the only
        // thing wanting. It is made in storage and not through the widgets, so the expected stop
        // depends on the check heeding what is stored.
        blankColumn(declaration, blankedTable, blanked);

        const bool passed = KEPFieldCheckService::getService()->checkAll();
        // The helper returns a description of what differs from the expected stop, and an empty
        // string when all is as expected, so a failing row reports its reason.
        const QString mismatch =
            checkStopMismatch(passed, window.data(), failingPage, blankedTable, blanked);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Deleted by hand so that the window goes before the declaration it was opened over, which
        // is destroyed at the end of the scope.
        delete window;
    }

    // An enterprise in a city without districts passes the check with no
    // district: the district box is locked and empty, so nothing demands it.
    // (The region walk of the cascade tests meets every such city.)
    void anEnterpriseInACityWithoutDistrictsPassesTheCheck()
    {
        const QString province = QStringLiteral("广东省");
        const QString city = QStringLiteral("东莞市");
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 16, QStringLiteral("李明"));
        storeItemLists(declaration, 16);
        QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
        QVERIFY(window != nullptr);
        window->show();
        enterItemPages(window.data(), 16);
        QWidget *enterprise = child(window.data(), QStringLiteral("tab_EntInfo"));
        KEPFieldCheckService::getService()->revealPage(enterprise);
        // The region boxes cascade, so the province has to be set before the city that depends on
        // it.
        setText(enterprise, QStringLiteral("entProvince"), province);
        setText(enterprise, QStringLiteral("entCity"), city);
        auto *area = child<QComboBox>(enterprise, QStringLiteral("entArea"));
        // Both halves matter: the pages were already filled in once, so a locked box could still
        // hold a district from the earlier city.
        QVERIFY(!area->isEnabled());
        QVERIFY(area->currentText().isEmpty());
        child<QAbstractButton>(enterprise, QStringLiteral("saveButton"))->click();
        // Read back from storage to show that the save took the new city and left no district
        // behind, which is the state the check then has to accept.
        const Declarer_ImEntInfo stored = declaration.first<Declarer_ImEntInfo>();
        QCOMPARE(stored.entCity, city);
        QVERIFY(stored.entArea.isEmpty());

        QVERIFY(KEPFieldCheckService::getService()->checkAll());
        delete window;
    }

    // A row with a required cell left empty stops the check at its list,
    // with the cell marked.
    void anIncompleteRowStopsTheCheckAtItsList_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("list");
        QTest::newRow("16 enterprise honour") << qint64(16) << "tab_EntHonor";
        QTest::newRow("32 standard") << qint64(32) << "tab_StandardsSetting";
    }
    void anIncompleteRowStopsTheCheckAtItsList()
    {
        QFETCH(qint64, item);
        QFETCH(QString, list);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        // The list under test is left out here, so the incomplete row stored below is its only
        // row.
        storeItemLists(declaration, item, list);
        QString column;
        if (item == 16) {
            // Starting from a filled record and clearing one member makes that cell the only gap;
            // column names the same cell for the comparison below.
            Declarer_ImEntHonor honour = filledRecord<Declarer_ImEntHonor>();
            honour.department.clear();
            declaration.store(honour);
            column = QStringLiteral("department");
        } else {
            Declarer_ImStandardsSetting standard = filledRecord<Declarer_ImStandardsSetting>();
            standard.grade.clear();
            declaration.store(standard);
            column = QStringLiteral("grade");
        }
        QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
        QVERIFY(window != nullptr);
        window->show();
        enterItemPages(window.data(), item);

        const bool passed = KEPFieldCheckService::getService()->checkAll();
        // The table and column arguments stay empty because the gap is not in a single-record
        // table. The last argument names the cell that should be marked instead.
        const QString mismatch =
            checkStopMismatch(passed, window.data(), list, QString(), QString(), {column});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        delete window;
    }

    // The first start registers the declarer and opens the item's window
    // after the notices; the next start opens it at once.
    void theFirstStartRegistersAndTheNextOpensTheWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstPage");
        // Plain literals are enough here: Qt Test turns a const char * into a QString, read as
        // UTF-8.
        QTest::newRow("16") << "创新企业家"
                            << "制造业 - 创新企业家"
                            << "tab_BasicInfoEnt";
        QTest::newRow("32") << "先进制造技术人才"
                            << "制造业 - 先进制造技术人才"
                            << "tab_PersonalInfo";
    }
    void theFirstStartRegistersAndTheNextOpensTheWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QString, firstPage);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        // Handlers serve the modal dialogs in the order they are pushed: this one fills in the
        // registration, the next accepts the notices.
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            dialog->show();
            auto *type = child<QComboBox>(dialog, QStringLiteral("type"));
            // A text that is not offered gives index -1, which leaves the box without a selection
            // instead of keeping the old one.
            type->setCurrentIndex(type->findText(item));
            setText(dialog, QStringLiteral("name"), QStringLiteral("张三"));
            setText(dialog, QStringLiteral("enterpriseName"), QStringLiteral("某某装备有限公司"));
            auto *nature = child<QComboBox>(dialog, QStringLiteral("entNature"));
            nature->setCurrentIndex(nature->findText(QStringLiteral("民营企业及其他")));
            auto *unit = child<QComboBox>(dialog, QStringLiteral("departmentName"));
            unit->setCurrentIndex(unit->findText(kUnit));
            child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            // Passes on the result the dialog set itself, so a save that the dialog refused is not
            // reported as accepted.
            return dialog->result();
        });
        KEPModalRunner::pushHandler([](QDialog *) { return int(QDialog::Accepted); });

        QVERIFY(KEPEdit::getEdit()->showEdit(ProjectPlanIm));
        QVERIFY2(KEPMessageBox::shown().isEmpty(), qPrintable(shownTexts().join('\n')));
        // One run for the registration and one for the notices, which shows that both handlers
        // were used.
        QCOMPARE(KEPModalRunner::runCount(), 2);
        QPointer<QDialog> window = openMainWindow(title);
        QVERIFY(window != nullptr);
        QWidget *personal = child(window.data(), firstPage);
        QVERIFY(personal->isVisible());
        QCOMPARE(textOf(personal, QStringLiteral("idName")), QStringLiteral("张三"));
        window->close();
        // Closing only schedules the deletion, which would otherwise wait for the event loop.
        // Sending the deferred deletes now destroys the window, so the search after the second
        // start cannot find the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());

        QVERIFY(KEPEdit::getEdit()->showEdit(ProjectPlanIm));
        // Still 2, so the second start ran no modal dialog: the registration was found in the
        // declaration.
        QCOMPARE(KEPModalRunner::runCount(), 2);
        window = openMainWindow(title);
        QVERIFY(window != nullptr);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Viewing a generated declaration builds the whole tree over it, leaves
    // nothing a user could change and writes nothing to the file.
    void viewingAGeneratedFileChangesNothing_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("title");
        QTest::newRow("16") << qint64(16) << "制造业 - 创新企业家";
        QTest::newRow("32") << qint64(32) << "制造业 - 先进制造技术人才";
    }
    void viewingAGeneratedFileChangesNothing()
    {
        QFETCH(qint64, item);
        QFETCH(QString, title);
        KEPTest::DialogAnswering answering;
        auto generated = std::make_unique<Declaration>();
        generated->registerItem(8, item, QStringLiteral("被查看人"));
        storeItemLists(*generated, item);
        KEP_Table_Header header = generated->first<KEP_Table_Header>();
        header.ShuJuKuMingCheng = QStringLiteral("QRV2025_CLIENT_CHECKED");
        generated->storeFirst(header);
        const QString viewed = generated->path();
        // The declarer's own work is of another item, 64, and under another name. A window built
        // over it instead of the viewed file would show the wrong title.
        Declaration working;
        working.registerItem(8, 64, QStringLiteral("李明"));
        // Taken after the last deliberate write to the viewed file, the header change above, so a
        // later difference can only come from the viewing.
        const QByteArray hash = fileHash(viewed);

        QString shownTitle;
        QStringList changeable;
        QStringList enabledListButtons;
        int pages = 0;
        // The handler only collects, and the checks follow once showEdit has returned: QVERIFY
        // leaves its function with a bare return, which does not fit a lambda returning int.
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            dialog->show();
            // Every tab is shown before the widgets are examined, so whatever a page does on being
            // shown, such as enabling a button, is already in effect.
            visitEveryTab(dialog);
            shownTitle = dialog->windowTitle();
            changeable = changeableWidgets(dialog);
            for (QWidget *page : dialog->findChildren<QWidget *>()) {
                // A widget counts as a page only if the service, asked for its class name, returns
                // this very widget. Labels, boxes and other plain children drop out.
                if (KEPFieldCheckService::getService()->findPageWidget(
                        QString::fromLatin1(page->metaObject()->className())) == page) {
                    ++pages;
                }
            }
            for (const QString &list : listTabs(item)) {
                for (const char *name : {"addButton", "delButton", "saveButton"}) {
                    if (child(child(dialog, list), QLatin1String(name))->isEnabled()) {
                        // Recorded as list and button, for example tab_EduExp.addButton, so a
                        // failure names the place.
                        enabledListButtons << list + QLatin1Char('.') + QLatin1String(name);
                    }
                }
            }
            // A save attempted anyway writes nothing.
            emit child<QPushButton>(dialog, QStringLiteral("saveButton"))->clicked();
            return int(QDialog::Rejected);
        });

        QVERIFY(KEPEdit::getEdit()->showEdit(viewed));
        QVERIFY2(KEPMessageBox::shown().isEmpty(), qPrintable(shownTexts().join('\n')));
        // The window says that it only shows the handed-in file, and which.
        QCOMPARE(shownTitle, title + QStringLiteral("（只读查看：db）"));
        QVERIFY2(changeable.isEmpty(), qPrintable(changeable.join(QStringLiteral(", "))));
        QCOMPARE(enabledListButtons, QStringList());
        // A lower bound, since the window may hold pages that are not part of the item's check
        // chain.
        QVERIFY(pages >= KEPFieldCheckService::checkChain(item).size());
        QCOMPARE(fileHash(viewed), hash);
        // Viewing must end read-only mode by itself, or the next ordinary start would open a
        // window that cannot be edited.
        QVERIFY(!KEPEdit::getEdit()->isReadOnlyMode());
    }
};

// The class uses Q_OBJECT inside a source file, so its moc output has to be included after the
// class definition for the slots to be found and the file to link.
KEP_REGISTER_PAGE_TEST(ManufWindowsTest)
#include "test_manufwindows.moc"
