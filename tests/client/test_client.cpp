/*
 * Drives the client's start from end to end inside one process and judges it by what a user would
 * meet: which dialogs open, which main page shows, what the last message box says and what the
 * declaration file then holds. init() gives each test a new declaration; the test then queues
 * handlers on KEPModalRunner, in the order in which the dialogs will open, and calls
 * startClient(), during which they fill in, record and end those dialogs. The answer tells how the
 * start went: no value means that a main window is open and an event loop would follow, a number
 * is an exit code. The longer tests go on through the window's final page to the check and the
 * generation, and some view the generated file with a second start. cleanup() undoes what a start
 * leaves in the process, so that the next test can start again.
 */
#include "KEPAutoTableWidget.h"
#include "KEPBaseData.h"
#include "KEPClientMain.h"
#include "KEPDeclarationBounds.h"
#include "KEPDeclarationFile.h"
#include "KEPEdit.h"
#include "KEPEntryMark.h"
#include "KEPFieldCaption.h"
#include "KEPImPersonalRecords.h"
#include "KEPMainModel.h"
#include "KEPPrintPreviewDialog.h"
#include "KEPQiMingRecords.h"
#include "KEPRegistrationRecords.h"
#include "KEPReportEngine.h"
#include "KEPResultReads.h"
#include "KEPSingletonManager.h"
#include "KEPStorageManager.h"
#include "KEPTemporaryCopies.h"
#include "KEPTestSupport.h"
#include "KEPTextColumns.h"
#include "KEPUserFolders.h"
#include "PageFixtures.h"
#include "QiMingFixtures.h"
#include "SharedFinishedPage.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using KEPPageTest::Declaration;

const QString kToken = QString::fromLatin1(KEPClientMain::kStartToken);

// The client's start over these options, after the program and its token.
std::optional<int> startClient(const QStringList &options)
{
    // The list has the shape of a command line: program name, token, then the options. A test that
    // passes a path among the options therefore starts the client as if a file had been given to
    // it.
    return KEPClientMain::start(QStringList{QStringLiteral("KEPClient"), kToken} + options);
}

// metaObject() is virtual, so this is the class the object was created as, whatever the pointer's
// type. A class without Q_OBJECT would give the name of its nearest base that has it.
QString className(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

// The open main windows (the dialogs the window manager made), by the class
// of the main page each holds.
QStringList mainWindowPages()
{
    QStringList pages;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(widget) && widget->isVisible()) {
            // An empty name matches any child, and the search stays at the first level: the main
            // page is a direct child of its dialog, while widgets inside the page must not be
            // taken for it. A dialog without a child adds an empty string, so a comparison still
            // notices that the window is there.
            const QWidget *page =
                widget->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            pages << (page != nullptr ? className(page) : QString());
        }
    }
    return pages;
}

// Takes the first visible dialog among the top-level widgets, whose order Qt does not promise, so
// the answer is definite only while one window is open. The null result is what ends the loop in
// cleanup().
QDialog *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

void chooseIndex(const QObject *root, const QString &name, int index)
{
    auto *combo = root->findChild<QComboBox *>(name);
    // A failing QVERIFY2 returns from this helper and not from the test or handler that called it:
    // the failure is recorded and the caller goes on with its next line. The index counts from 0,
    // so index 1 needs a box of two entries or more.
    QVERIFY2(combo != nullptr && combo->count() > index, qPrintable(name));
    combo->setCurrentIndex(index);
}

void chooseText(const QObject *root, const QString &name, const QString &text)
{
    auto *combo = root->findChild<QComboBox *>(name);
    QVERIFY2(combo != nullptr && combo->findText(text) >= 0, qPrintable(name + "=" + text));
    // The text must already be among the entries when this runs. Callers therefore choose a place
    // from province to city to district, so that a box filled from the choice before it has its
    // entries in time.
    combo->setCurrentIndex(combo->findText(text));
}

void type(const QObject *root, const QString &name, const QString &text)
{
    auto *line = root->findChild<QLineEdit *>(name);
    QVERIFY2(line != nullptr, qPrintable(name));
    // setText() replaces the whole content and emits textChanged but not textEdited, so a dialog
    // that listened for textEdited alone would not notice this input.
    line->setText(text);
}

// Presses 保存 and answers with what the dialog ended with.
int save(QDialog *dialog)
{
    // click() runs the dialog's own save before it returns, so the result read next is already
    // settled. A save the dialog refuses leaves the result at Rejected, which is 0, the value a
    // new dialog starts with; handlers pass it on as the dialog's outcome.
    dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    return dialog->result();
}

QStringList entries(const QObject *root, const QString &name)
{
    return KEPTest::itemsOf(root->findChild<QComboBox *>(name));
}

// The notices dialog is read and confirmed; the class of the notices it
// showed goes into shown.
KEPModalRunner::Handler noticesReader(QString *shown)
{
    // The handler keeps the pointer and writes through it when the dialog opens, so the string
    // must live until then. Callers declare it in the function that also runs the start.
    return [shown](QDialog *dialog) {
        const QWidget *box = dialog->findChild<QWidget *>(QStringLiteral("noticesWidgetGroupBox"));
        // Without the group box, or with an empty one, the dialog's own class is recorded instead.
        // An unexpected dialog in this place then shows up by name in the caller's comparison.
        const QWidget *notices =
            box != nullptr ? box->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly)
                           : nullptr;
        *shown = notices != nullptr ? className(notices) : className(dialog);
        return int(QDialog::Accepted);
    };
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name and
// the ending _data, and calls init() and cleanup() around every such run. The helpers under plain
// private are not run as tests.
class ClientStartTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void optionChoosesTheRegistration_data();
    void optionChoosesTheRegistration();
    void specialSupportRegistrationLeadsToItsWindow();
    void qiMingRegistrationLeadsToTheItemsMainPage_data();
    void qiMingRegistrationLeadsToTheItemsMainPage();
    void registeredFileOpensItsOwnPlanWhateverTheOption_data();
    void registeredFileOpensItsOwnPlanWhateverTheOption();
    void completeQiMingDeclarationChecksPrintsAndGenerates_data();
    void completeQiMingDeclarationChecksPrintsAndGenerates();
    void declarationFileArgumentIsViewedReadOnlyAndMaximised();
    void argumentThatIsNoDeclarationIsRefused();
    void startRemovesCopiesOfAKilledGeneration_data();
    void startRemovesCopiesOfAKilledGeneration();
    void startRemovesTheCopyOfAKilledViewing();
    void aSessionWritesOnlyWarningsUnlessDebugLinesAreOn_data();
    void aSessionWritesOnlyWarningsUnlessDebugLinesAreOn();
    void theLongestTextsFieldsTakeAreSavedCheckedGeneratedAndViewed();
    void aStoredTextPastItsColumnsBoundStopsTheCheckAndTheSave_data();
    void aStoredTextPastItsColumnsBoundStopsTheCheckAndTheSave();
    void aTextPastItsBoundThatNoPageShowsIsNeverGenerated();
    void aDeclarationWithItsTextsAtTheirBoundsIsGeneratedAndViewed_data();
    void aDeclarationWithItsTextsAtTheirBoundsIsGeneratedAndViewed();

private:
    QDialog *startItem64Declaration() { return startManufacturingDeclaration(64); }
    QDialog *startManufacturingDeclaration(qint64 item);

private:
    // Lives from init() to cleanup(), so dialogs met while the windows are being closed are still
    // answered.
    std::unique_ptr<KEPTest::DialogAnswering> m_answering;
    // The working declaration, the file that a start without a path opens. A test may replace it,
    // as the viewing test does to have a second file beside it.
    std::unique_ptr<Declaration> m_declaration;
};

void ClientStartTest::init()
{
    m_answering = std::make_unique<KEPTest::DialogAnswering>();
    m_declaration = std::make_unique<Declaration>();
}

void ClientStartTest::cleanup()
{
    // Closing one window may leave another visible dialog, so the search is repeated until none is
    // found. The events are processed after each close so that its effects are in place before the
    // next search.
    while (QDialog *window = mainWindow()) {
        window->close();
        QCoreApplication::processEvents();
    }
    // Objects given to deleteLater() are not destroyed by processEvents() when no event loop runs,
    // as is the case here. This call destroys them now, while the declaration they may still use
    // exists; m_declaration is reset last for the same reason.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Each start takes the single-instance lock; the next test starts anew.
    KEPSingletonManager::getManager()->release();
    m_answering.reset();
    m_declaration.reset();
}

// The first two rows expect the same dialog, which makes plan 8 the default. The two rows for plan
// 4 hold both spellings of the option, with a blank and with an equals sign, to one result.
void ClientStartTest::optionChoosesTheRegistration_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("no option: manufacturing") << QStringList() << "ImRegisterDialog";
    QTest::newRow("--plan 8") << QStringList{"--plan", "8"} << "ImRegisterDialog";
    QTest::newRow("--plan 4") << QStringList{"--plan", "4"} << "TeltRegisterDialog";
    QTest::newRow("--plan=4") << QStringList{"--plan=4"} << "TeltRegisterDialog";
    QTest::newRow("--plan 1") << QStringList{"--plan", "1"} << "KEPRegisterDialog";
}

void ClientStartTest::optionChoosesTheRegistration()
{
    QFETCH(QStringList, options);
    QFETCH(QString, dialog);
    QStringList asked;
    // The class of each dialog that reaches the handler is appended, so the comparison with a list
    // of one name proves both which dialog asked and that it asked once.
    KEPModalRunner::pushHandler([&asked](QDialog *shown) {
        asked << className(shown);
        return int(QDialog::Rejected);
    });
    // A cancelled registration ends the start without a window.
    QCOMPARE(startClient(options), std::optional<int>(0));
    QCOMPARE(asked, QStringList{dialog});
    // The cancelled dialog must not have stored a registration: with one in the file, the next
    // start would open that plan's window and not ask again.
    QCOMPARE(KEP_FOUND(KEPMainModel::getModel()->getRecordCount<KEP_Table_Registration>()), 0);
}

void ClientStartTest::specialSupportRegistrationLeadsToItsWindow()
{
    // The registration's handler is queued before the notices reader because the dialogs open in
    // that order. Swapped, the reader would confirm a registration that nobody had filled in.
    KEPModalRunner::pushHandler([](QDialog *dialog) {
        type(dialog, QStringLiteral("name"), QStringLiteral("赵六"));
        type(dialog, QStringLiteral("enterpriseName"), QStringLiteral("某某科技有限公司"));
        chooseIndex(dialog, QStringLiteral("departmentName"), 1);
        return save(dialog);
    });
    QString notices;
    KEPModalRunner::pushHandler(noticesReader(&notices));

    QCOMPARE(startClient({QStringLiteral("--plan"), QStringLiteral("4")}), std::nullopt);
    QCOMPARE(notices, QStringLiteral("TeltNoticesWidget"));
    QCOMPARE(mainWindowPages(), QStringList{"TeltMainPage"});
    QVERIFY(mainWindow()->windowState() & Qt::WindowMaximized);
    const KEP_Table_Registration &registration = KEPMainModel::getModel()->getRegistration();
    QCOMPARE(registration.JiHuaLeiXingBianMa, qint64(ProjectPlanTelt));
    QCOMPARE(registration.ShenBaoLeiXingBianMa, qint64(ProjectItemTelt));
}

void ClientStartTest::qiMingRegistrationLeadsToTheItemsMainPage_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("notices");
    QTest::addColumn<QString>("mainPage");
    QTest::newRow("1 创新人才") << "创新人才" << qint64(ProjectItemChuangXin)
                                << "QMChuangXinRenCaiNoticesWidget"
                                << "QMChuangXinRenCaiMainPage";
    QTest::newRow("2 创业人才") << "创业人才" << qint64(ProjectItemChuangYe)
                                << "QMCY_TianBaoXuZhi_Page"
                                << "QMChuangYeRenCaiMainPage";
}

void ClientStartTest::qiMingRegistrationLeadsToTheItemsMainPage()
{
    QFETCH(QString, item);
    QFETCH(qint64, code);
    QFETCH(QString, notices);
    QFETCH(QString, mainPage);
    QStringList plans;
    QStringList items;
    // The lists are copied out here and compared after the start. QCOMPARE leaves its function
    // with a plain return, which a lambda that returns an int does not allow; the lists could not
    // be read later either, as they belong to the dialog.
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        plans = entries(dialog, QStringLiteral("JiHuaLeiXingMingCheng"));
        items = entries(dialog, QStringLiteral("ShenBaoLeiXingMingCheng"));
        chooseText(dialog, QStringLiteral("ShenBaoLeiXingMingCheng"), item);
        type(dialog, QStringLiteral("ShenBaoRenXingMing"), QStringLiteral("林浩"));
        type(dialog, QStringLiteral("QiYeMingCheng"), QStringLiteral("某某机械有限公司"));
        // The place is chosen from the widest to the narrowest part. The district is taken by
        // index, so the test does not depend on its name and later compares with the name that was
        // stored.
        chooseText(dialog, QStringLiteral("ShenBaoSheng"), QStringLiteral("江苏省"));
        chooseText(dialog, QStringLiteral("ShenBaoShi"), QStringLiteral("南京市"));
        chooseIndex(dialog, QStringLiteral("ShenBaoQu"), 1);
        return save(dialog);
    });
    QString shownNotices;
    KEPModalRunner::pushHandler(noticesReader(&shownNotices));

    QCOMPARE(startClient({QStringLiteral("--plan"), QStringLiteral("1")}), std::nullopt);
    // Checked before the windows are looked at, so that if a registration was refused, the failure
    // shows the message the client gave and not just a wrong main page.
    QVERIFY2(KEPMessageBox::shown().isEmpty(), qPrintable(KEPMessageBox::last().text));
    // The plan's items from the base data that have a window; 青年人才 has none.
    QCOMPARE(plans, QStringList{"人才计划"});
    QCOMPARE(items, (QStringList{"创新人才", "创业人才"}));
    QCOMPARE(shownNotices, notices);
    QCOMPARE(mainWindowPages(), QStringList{mainPage});
    QVERIFY(mainWindow()->windowState() & Qt::WindowMaximized);

    const KEP_Table_Registration registration = m_declaration->first<KEP_Table_Registration>();
    QCOMPARE(registration.JiHuaLeiXingBianMa, qint64(ProjectPlanQiMing));
    QCOMPARE(registration.ShenBaoLeiXingBianMa, code);
    QCOMPARE(registration.ShenBaoRenXingMing, QStringLiteral("林浩"));
    QVERIFY(!registration.ShenBaoBiaoShi.isEmpty());
    QCOMPARE(m_declaration->count<KEP_Table_Header>(), 1);
    // The item's row shows the place of introduction, which its pages
    // cannot change.
    const QString table = code == ProjectItemChuangXin ? Declarer_ChuangXin::tableName()
                                                       : Declarer_ChuangYe::tableName();
    const QiMingFixture::StoredRow row = QiMingFixture::storedRow(*m_declaration, table);
    QCOMPARE(row.values.value(QStringLiteral("departmentProvince")).toString(),
             QStringLiteral("江苏省"));
    QCOMPARE(row.values.value(QStringLiteral("departmentCity")).toString(),
             QStringLiteral("南京市"));
    QCOMPARE(row.values.value(QStringLiteral("departmentArea")).toString(), registration.ShenBaoQu);
    // The comparison above would also hold if the district were empty in both tables. This line
    // rules that out.
    QVERIFY(!registration.ShenBaoQu.isEmpty());
    QCOMPARE(row.values.value(QStringLiteral("name")).toString(), QStringLiteral("林浩"));
    QCOMPARE(row.values.value(QStringLiteral("enterprieName")).toString(),
             QStringLiteral("某某机械有限公司"));
}

void ClientStartTest::registeredFileOpensItsOwnPlanWhateverTheOption_data()
{
    QTest::addColumn<qint64>("plan");
    QTest::addColumn<qint64>("item");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("mainPage");
    // In the rows that carry an option it names another plan than the registered one, so a start
    // that followed the option would show the wrong main page.
    QTest::newRow("QiMing 1, no option")
        << qint64(ProjectPlanQiMing) << qint64(ProjectItemChuangXin) << QStringList()
        << "QMChuangXinRenCaiMainPage";
    QTest::newRow("QiMing 2, --plan 4") << qint64(ProjectPlanQiMing) << qint64(ProjectItemChuangYe)
                                        << QStringList{"--plan", "4"} << "QMChuangYeRenCaiMainPage";
    QTest::newRow("special support, --plan 1") << qint64(ProjectPlanTelt) << qint64(ProjectItemTelt)
                                               << QStringList{"--plan", "1"} << "TeltMainPage";
    QTest::newRow("manufacturing 64, --plan 4")
        << qint64(ProjectPlanIm) << qint64(ProjectItemXianJinJiChuGongYi)
        << QStringList{"--plan", "4"} << "QImAdvBasicTechTalentsMainPage";
}

void ClientStartTest::registeredFileOpensItsOwnPlanWhateverTheOption()
{
    QFETCH(qint64, plan);
    QFETCH(qint64, item);
    QFETCH(QStringList, options);
    QFETCH(QString, mainPage);
    // The registration is in the file before the start, so no registration dialog is expected and
    // no handler is queued for one.
    m_declaration->registerItem(plan, item, QStringLiteral("林浩"));
    QCOMPARE(startClient(options), std::nullopt);
    QCOMPARE(mainWindowPages(), QStringList{mainPage});
    QVERIFY(KEPMessageBox::shown().isEmpty());
}

void ClientStartTest::completeQiMingDeclarationChecksPrintsAndGenerates_data()
{
    QTest::addColumn<qint64>("item");
    for (const qint64 item : QiMingFixture::items()) {
        QTest::newRow(qPrintable(QiMingFixture::itemTag(item))) << item;
    }
}

void ClientStartTest::completeQiMingDeclarationChecksPrintsAndGenerates()
{
    QFETCH(qint64, item);
    // Stored before the start, so the client opens the declaration as one already registered and
    // filled, and the test needs no handler for a registration or its notices.
    QiMingFixture::storeCompleteDeclaration(*m_declaration, item);
    QCOMPARE(startClient({QStringLiteral("--plan"), QStringLiteral("1")}), std::nullopt);
    // The pages bind their rows once the event loop runs.
    QiMingFixture::runQueuedSetUp();
    QDialog *window = mainWindow();
    QVERIFY(window);
    auto *finalPage = window->findChild<SharedFinishedPage *>();
    QVERIFY(finalPage);

    QVERIFY2(KEPEdit::getEdit()->verifyDeclarer(ProjectPlanQiMing),
             qPrintable(KEPMessageBox::last().text));

    int printedPages = 0;
    // Both values begin as failures. If no dialog opens, or one that is not the print preview, the
    // error text stays "no preview" and the page count stays 0, and the comparisons below fail.
    QString reportError = QStringLiteral("no preview");
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        if (auto *preview = qobject_cast<KEPPrintPreviewDialog *>(dialog)) {
            // The layout has to come first: lastError() is read afterwards so that it tells how
            // this layout went.
            printedPages = preview->getReportEngine()->layout(96).pages.size();
            reportError = preview->getReportEngine()->lastError();
        }
        return int(QDialog::Rejected);
    });
    // The handler rejects the preview, yet true is expected: closing a preview without printing is
    // not a failure of the step.
    QVERIFY(finalPage->onPrintPreview());
    QCOMPARE(reportError, QString());
    QVERIFY(printedPages > 0);

    QTemporaryDir target;
    // The answer has no suffix, while the file is opened below as 申报材料.KEP, so this also holds the
    // client to adding the suffix itself.
    KEPTest::answerFileDialog(target.filePath(QStringLiteral("申报材料")));
    QVERIFY(finalPage->onCreateFile());
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
    const auto copy =
        KEPStorageManager::instance()->openStorageWrapper(target.filePath("申报材料.KEP"));
    KEP_Table_Header header;
    // The wrapper is tested for null before it is read. The header's kind then shows that the
    // generated copy carries the mark of a checked declaration, which a plain copy of the working
    // file need not have.
    QVERIFY(copy && KEPTest::readFirst(*copy, header));
    QCOMPARE(header.ShuJuKuMingCheng, KEPDeclarationFile::kCheckedKind);
}

void ClientStartTest::declarationFileArgumentIsViewedReadOnlyAndMaximised()
{
    auto viewed = std::make_unique<Declaration>();
    viewed->registerItem(ProjectPlanIm, ProjectItemXianJinJiChuGongYi, QStringLiteral("张三"));
    // The path is kept now because the object stays alive only to keep its file; everything below
    // addresses the file by path.
    const QString path = viewed->path();
    // The working file is another one; the start returns to it.
    m_declaration = std::make_unique<Declaration>();
    const QByteArray before = KEPTest::fileHash(path);

    QString page;
    bool maximised = false;
    bool readOnly = false;
    // The page, the window state and the read-only mode are read while the viewing is open. They
    // cannot be read later: the window is gone when the start returns, and the read-only mode must
    // be off again, as the check after the start demands.
    KEPModalRunner::pushHandler([&](QDialog *window) {
        page = className(window->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
        maximised = window->windowState() & Qt::WindowMaximized;
        readOnly = KEPEdit::getEdit()->isReadOnlyMode();
        return int(QDialog::Rejected);
    });
    // Viewing ends the start: no event loop follows.
    QCOMPARE(startClient({path}), std::optional<int>(0));
    QCOMPARE(page, QStringLiteral("QImAdvBasicTechTalentsMainPage"));
    QVERIFY(maximised);
    QVERIFY(readOnly);
    QVERIFY(!KEPEdit::getEdit()->isReadOnlyMode());
    // Equal hashes prove that the viewing wrote nothing into the file, not even a change that
    // leaves its declared data the same.
    QCOMPARE(KEPTest::fileHash(path), before);
    QCOMPARE(currentDbFilePath, m_declaration->path());
}

void ClientStartTest::argumentThatIsNoDeclarationIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("说明.KEP"));
    // The suffix is right and the content is not, so the refusal has to come from reading the file
    // and not from its name.
    QVERIFY(KEPTest::writeFileBytes(path, "not a declaration"));
    const QByteArray before = KEPTest::fileHash(path);
    QCOMPARE(startClient({path}), std::optional<int>(KEPClientMain::kExitFileRefused));
    QCOMPARE(KEPTest::fileHash(path), before);
    QVERIFY(KEPMessageBox::last().text.contains(QStringLiteral("无法读取申报文件")));
    QVERIFY(KEPMessageBox::last().text.contains(path));
    QVERIFY(mainWindowPages().isEmpty());
}

void ClientStartTest::startRemovesCopiesOfAKilledGeneration_data()
{
    // What the killed generation left beside its target.
    QTest::addColumn<QStringList>("left");
    // %1 is filled later with the process number. For process 4711 the name becomes
    // 申报材料.KEP.kep-4711-Ab12Cd, and its journal has the same name with -journal after it.
    const QString copy = QStringLiteral("申报材料.KEP.kep-%1-Ab12Cd");
    QTest::newRow("its copy") << QStringList{copy};
    // Killed while the copy was being marked.
    QTest::newRow("its copy and the copy's journal")
        << QStringList{copy, copy + QStringLiteral("-journal")};
    QTest::newRow("the journal of a copy that is gone")
        << QStringList{copy + QStringLiteral("-journal")};
}

void ClientStartTest::startRemovesCopiesOfAKilledGeneration()
{
    QFETCH(QStringList, left);
    m_declaration->registerItem(ProjectPlanIm, ProjectItemXianJinJiChuGongYi,
                                QStringLiteral("张三"));
    // A process that has ended stands for the killed generation.
    QProcess ended;
    // The shell prints its own process number and ends. After waitForFinished() that number
    // belongs to no running process, unless the system has given it out again, so files that carry
    // it count as left behind.
    ended.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    QVERIFY(ended.waitForFinished(10000));
    const qint64 deadPid = ended.readAllStandardOutput().trimmed().toLongLong();
    QVERIFY(deadPid > 0);
    QTemporaryDir target;
    for (const QString &name : left) {
        QVERIFY(KEPTest::writeFileBytes(target.filePath(name.arg(deadPid)), "a whole declaration"));
    }
    // Names that are none of the client's stay.
    const QStringList others{QStringLiteral("申报材料.KEP"),
                             QStringLiteral("申报材料.KEP.kep-%1-Ab12Cd-journal.bak").arg(deadPid)};
    // The first name is the target itself. The second begins like a copy's journal, with the dead
    // process's number, but goes on with .bak, so a sweep that compared just the beginning of a
    // name would delete it.
    for (const QString &name : others) {
        QVERIFY(KEPTest::writeFileBytes(target.filePath(name), "the user's own"));
    }
    // The folder is a new one that the client has never seen. It is entered in the list of folders
    // before the start, since the sweep learns from this list where a generation may have left
    // something.
    KEPTemporaryCopies::rememberFolder(KEPDeclarationFile::temporaryFolderList(), target.path());

    QCOMPARE(startClient({}), std::nullopt);
    // Hidden files are listed too, so a leftover cannot pass unseen. entryList() sorts by name and
    // the lists are compared in order, so the expected names must stand in sorted order as well.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), others);
}

// A viewing that was killed left its private copy, and what SQLite kept
// beside it, in the cache's folder of copies: the next start sweeps them,
// through the folder it has judged, and leaves what is not the client's.
void ClientStartTest::startRemovesTheCopyOfAKilledViewing()
{
    m_declaration->registerItem(ProjectPlanIm, ProjectItemXianJinJiChuGongYi,
                                QStringLiteral("张三"));
    QProcess ended;
    ended.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    QVERIFY(ended.waitForFinished(10000));
    const qint64 deadPid = ended.readAllStandardOutput().trimmed().toLongLong();
    QVERIFY(deadPid > 0);
    const QString copies = KEPUserFolders::viewedCopiesFolder();
    QVERIFY(QDir().mkpath(copies));
    // mkpath() creates folders with the rights the process's umask leaves, which may let others
    // in. The folder and its parent are both set to the owner alone, so that the start accepts
    // them whatever the umask of the test run is.
    QVERIFY(QFile::setPermissions(QFileInfo(copies).absolutePath(), QFileDevice::ReadOwner |
                                                                        QFileDevice::WriteOwner |
                                                                        QFileDevice::ExeOwner));
    QVERIFY(QFile::setPermissions(copies, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner));
    const QString copy = QStringLiteral("viewed.kep-%1-Ab12Cd").arg(deadPid);
    // The copy and its journal carry the ended process's number, as in the test above; the user's
    // text file written after them carries none and must outlive the sweep.
    for (const QString &name : {copy, copy + QStringLiteral("-journal")}) {
        QVERIFY(KEPTest::writeFileBytes(copies + QLatin1Char('/') + name, "a whole declaration"));
    }
    const QString own = QStringLiteral("说明.txt");
    QVERIFY(KEPTest::writeFileBytes(copies + QLatin1Char('/') + own, "the user's own"));

    QCOMPARE(startClient({}), std::nullopt);
    QCOMPARE(QDir(copies).entryList(QDir::Files | QDir::Hidden), QStringList{own});
}

void ClientStartTest::aSessionWritesOnlyWarningsUnlessDebugLinesAreOn_data()
{
    QTest::addColumn<bool>("debugLines");
    QTest::newRow("default rules") << false;
    QTest::newRow("kep.*.debug=true") << true;
}

// A first start of item 64 with its registration, every page filled and
// saved, the check and the generation: under the default rules the terminal
// gets warnings at most; with the client's debug lines on, each subsystem
// writes its lines, and still no identifier or personal value.
void ClientStartTest::aSessionWritesOnlyWarningsUnlessDebugLinesAreOn()
{
    QFETCH(bool, debugLines);
    // Created before the start so that the lines of the whole session are caught, from the
    // registration to the generation. The flag decides whether the client's debug lines are
    // switched on.
    const KEPTest::MessageLog log(debugLines);

    const QString declarer = QStringLiteral("欧阳青峰");
    // The dialog offers items by name, so the name is taken from the base data by the item's code
    // and not written out here.
    const QString item = KEPBaseData::getData()->getProjectItemName(ProjectItemXianJinJiChuGongYi);
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        chooseText(dialog, QStringLiteral("type"), item);
        type(dialog, QStringLiteral("name"), declarer);
        type(dialog, QStringLiteral("enterpriseName"), QStringLiteral("某某精密机械有限公司"));
        chooseIndex(dialog, QStringLiteral("entNature"), 1);
        chooseIndex(dialog, QStringLiteral("departmentName"), 1);
        return save(dialog);
    });
    QString notices;
    KEPModalRunner::pushHandler(noticesReader(&notices));
    QCOMPARE(startClient({}), std::nullopt);
    QDialog *window = mainWindow();
    QVERIFY(window);
    // The lists are stored directly, and before the pages are entered, so the later check finds
    // both the lists' rows and the pages' fields.
    PageFixture::storeItem64Lists(*m_declaration);
    PageFixture::enterItemPages(window, 64);
    QVERIFY2(KEPEdit::getEdit()->verifyDeclarer(ProjectPlanIm),
             qPrintable(KEPMessageBox::last().text));

    QTemporaryDir target;
    KEPTest::answerFileDialog(target.filePath(QStringLiteral("申报材料")));
    QVERIFY(window->findChild<SharedFinishedPage *>()->onCreateFile());
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));

    const KEP_Table_Registration registration = m_declaration->first<KEP_Table_Registration>();
    const Declarer_ImBasicInfo person = m_declaration->first<Declarer_ImBasicInfo>();
    QCOMPARE(registration.ShenBaoRenXingMing, declarer);
    // Each value is paired with its column name, and a failure prints the name alone, so a failing
    // run does not put the value into the test's own output.
    const QList<QPair<const char *, QString>> identifiers{
        {"ShenBaoBiaoShi", registration.ShenBaoBiaoShi},
        {"SheBeiShiBieMa", registration.SheBeiShiBieMa},
        {"ShenBaoRenXingMing", registration.ShenBaoRenXingMing},
        {"idNumber", person.idNumber},
        {"idName", person.idName},
        {"defenseMobile", person.defenseMobile}};
    for (const auto &identifier : identifiers) {
        // An empty value would make the search in the log meaningless, so each one must first be
        // shown to have been filled in by the session.
        QVERIFY2(!identifier.second.isEmpty(), identifier.first);
        QVERIFY2(!log.contains(identifier.second), identifier.first);
    }
    // These are the lines below a warning. Under the default rules there must be none, and a
    // failure prints the first five at most; with the debug lines on, the test goes on to ask for
    // them by category.
    const QStringList quiet = log.quietLines();
    if (!debugLines) {
        QVERIFY2(quiet.isEmpty(), qPrintable(quiet.mid(0, 5).join(QLatin1Char('\n'))));
        return;
    }
    // The storage speaks only when a file is first opened and on a failure,
    // neither of which this session has; its lines are held by the model's
    // and the storage's own tests, which switch them on.
    for (const char *category : {"kep.client", "kep.facade", "kep.binding", "kep.controls",
                                 "kep.check", "kep.pages", "kep.utils"}) {
        // A line starts with its category, a colon and a blank, as in "kep.pages: ". With the
        // colon in the prefix, a longer category name that merely begins the same way does not
        // count.
        const QString prefix = QLatin1String(category) + QLatin1String(": ");
        QVERIFY2(std::any_of(quiet.cbegin(), quiet.cend(),
                             [&prefix](const QString &line) { return line.startsWith(prefix); }),
                 category);
    }
}

namespace {

// A text of `counted` Han characters and then blanks and line ends, `bytes`
// UTF-8 bytes long.
QString textOf(int counted, qint64 bytes)
{
    // The Han character takes three bytes in UTF-8, and a blank or line end takes one. textOf(2,
    // 10) is two characters, 6 bytes, followed by blanks at positions 6 to 9: 10 bytes, but 6
    // characters. With fewer bytes asked for than the characters need, nothing is appended and the
    // text is longer than asked.
    QString text(counted, QChar(0x7533));
    for (qint64 at = qint64(counted) * 3; at < bytes; ++at) {
        // The position counts bytes, so a line ends at 60, 121, 182 and so on. A padding that
        // starts at 900 gets its first line end at 914, since 914 is 14 times 61 plus 60.
        text += at % 61 == 60 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    return text;
}

// Puts the text in the field as a user pastes it over what it holds, then
// types a blank after it, and saves the page the field is on.
void pasteAndSave(QWidget *page, const QString &column, const QString &text)
{
    auto *field = KEPPageTest::child<QTextEdit>(page, column);
    // The page is brought to the front first, because a field on a hidden page cannot take the
    // focus that the key presses below need.
    KEPFieldCheckService::getService()->revealPage(page);
    field->setFocus();
    field->selectAll();
    // The text goes through the clipboard and the paste keys, not through setPlainText(), so it
    // passes the handling a user's input meets. The clipboard's former content is lost.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    field->moveCursor(QTextCursor::End);
    QTest::keyClick(field, Qt::Key_Space);
    // The size must still be that of the pasted text: the paste was taken whole and the blank
    // typed after it was refused, which shows that the text is exactly at the field's limit. On a
    // failure the page is not saved, so callers look at currentTestFailed().
    QCOMPARE(field->toPlainText().size(), text.size());
    KEPPageTest::child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
}

// The applicant's last two steps on the window's final page: the check,
// which passes, and the generation into the folder under 申报材料. What
// the generation came to is the box it shows last.
void checkAndGenerate(QDialog *window, const QTemporaryDir &target)
{
    auto *finalPage = window->findChild<SharedFinishedPage *>();
    // A failed check in here returns to the calling test, which would go on. Callers therefore ask
    // currentTestFailed() right after this call.
    QVERIFY(finalPage->onVerifyData());
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("数据校验成功"));
    KEPTest::answerFileDialog(target.filePath(QStringLiteral("申报材料")));
    // True does not mean that a file was written. A generation that got past the check and then
    // failed also answers true and says so in its box, so callers must read the last box; false is
    // what a stopped check gives.
    QVERIFY(finalPage->onCreateFile());
}

// The largest texts of item 64's fields: 申报人基本情况 (300 counted
// characters), the commitment's free list of names, and a work experience's
// 职责和贡献 (50 counted characters in its row dialog).
const QString kLongestResume = textOf(300, KEPDeclarationBounds::textFieldBytes(300));
// Two characters take 6 bytes and blanks and line ends fill the rest up to kMostTextBytes. Hardly
// anything in it is counted as a character, so this text reaches the bound on bytes and no limit
// on counted characters.
const QString kLongestAvoidance = textOf(2, KEPDeclarationBounds::kMostTextBytes);
const QString kLongestDuty = textOf(50, KEPDeclarationBounds::textFieldBytes(50));

} // namespace

// Registers the item through the dialogs of a first start, fills its lists and pages, and answers
// with the open window. The function returns a pointer, so QVERIFY cannot be used in it: a start
// that ends, or one without a window, gives null, and each caller must check for that before going
// on.
QDialog *ClientStartTest::startManufacturingDeclaration(qint64 code)
{
    const QString item = KEPBaseData::getData()->getProjectItemName(code);
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        chooseText(dialog, QStringLiteral("type"), item);
        type(dialog, QStringLiteral("name"), QStringLiteral("欧阳青峰"));
        type(dialog, QStringLiteral("enterpriseName"), QStringLiteral("某某精密机械有限公司"));
        chooseIndex(dialog, QStringLiteral("entNature"), 1);
        chooseIndex(dialog, QStringLiteral("departmentName"), 1);
        return save(dialog);
    });
    QString notices;
    KEPModalRunner::pushHandler(noticesReader(&notices));
    if (startClient({}) != std::nullopt) {
        return nullptr;
    }
    QDialog *window = mainWindow();
    if (window != nullptr) {
        // Same order as in the logging test: first the rows of the lists, stored straight into the
        // declaration, then the pages, entered through the window.
        PageFixture::storeItemLists(*m_declaration, code);
        PageFixture::enterItemPages(window, code);
    }
    return window;
}

// The longest text each field lets a user put in (its counted characters
// and blanks up to its bytes), pasted into 申报人基本情况 and the
// commitment's list of names and stored in a work experience row as its
// dialog's field takes it, is saved whole, passes the check, is generated,
// and is shown whole by the viewing of the generated file.
void ClientStartTest::theLongestTextsFieldsTakeAreSavedCheckedGeneratedAndViewed()
{
    QDialog *window = startItem64Declaration();
    QVERIFY(window);
    pasteAndSave(KEPPageTest::child(window, QStringLiteral("tab_PersonalInfo")),
                 QStringLiteral("baseResume"), kLongestResume);
    pasteAndSave(KEPPageTest::child(window, QStringLiteral("tab_commitment")),
                 QStringLiteral("avoidancePersonnel"), kLongestAvoidance);
    // pasteAndSave() may have failed and returned early without saving. The comparisons below
    // would then report a second failure that merely follows from the first.
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(m_declaration->first<Declarer_ImBasicInfo>().baseResume, kLongestResume);
    QCOMPARE(m_declaration->first<Declarer_ImBasicInfo>().avoidancePersonnel, kLongestAvoidance);
    // The record is read, changed in one field and written back, so its key and other values stay
    // and the existing row is updated, not a new one added.
    Declarer_ImWorkExperience work = m_declaration->first<Declarer_ImWorkExperience>();
    work.responsibilitiesAndContributions = kLongestDuty;
    QVERIFY(KEPMainModel::getModel()->updateRecord(work));

    QTemporaryDir target;
    checkAndGenerate(window, target);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
    // The window is closed and destroyed before the generated file is viewed, so that the second
    // start does not run beside the first one's window.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QStringList shown;
    KEPModalRunner::pushHandler([&shown](QDialog *viewing) {
        // The texts are copied out inside the handler, because the fields go away with the
        // viewing.
        for (const char *column : {"baseResume", "avoidancePersonnel"}) {
            shown << KEPPageTest::child<QTextEdit>(viewing, QLatin1String(column))->toPlainText();
        }
        QWidget *list = KEPPageTest::child(viewing, QStringLiteral("tab_WorkExp"));
        auto *table = KEPPageTest::child<QTableWidget>(list, QStringLiteral("tableWidget"));
        const QTableWidgetItem *row = table->item(0, 0);
        // The table's first cell carries the whole record as its user data, so the full text can
        // be compared even where the cell shows less. An empty table adds an empty string, which
        // keeps the list at three entries and makes the last comparison fail in its own place.
        shown << (row != nullptr ? row->data(Qt::UserRole)
                                       .value<Declarer_ImWorkExperience>()
                                       .responsibilitiesAndContributions
                                 : QString());
        return int(QDialog::Rejected);
    });
    QCOMPARE(startClient({target.filePath(QStringLiteral("申报材料.KEP"))}), std::optional<int>(0));
    QCOMPARE(shown.size(), 3);
    // The texts are compared with a plain == inside QVERIFY, so a failure prints the expression
    // and not two very long texts.
    QVERIFY(shown.at(0) == kLongestResume);
    QVERIFY(shown.at(1) == kLongestAvoidance);
    QVERIFY(shown.at(2) == kLongestDuty);
}

void ClientStartTest::aStoredTextPastItsColumnsBoundStopsTheCheckAndTheSave_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("caption");
    QTest::newRow("申报人基本情况") << "tab_PersonalInfo"
                                    << "baseResume"
                                    << "申报人基本情况 (300字以内)";
    QTest::newRow("the commitment's list of names") << "tab_commitment"
                                                    << "avoidancePersonnel"
                                                    << "在匿名评审过程中是否有需要回避的专家和单位";
    // This column lies in a row of a list and not in a field of the page, so the test takes its
    // other branch for it, told by the tab's name.
    QTest::newRow("a work experience's duties") << "tab_WorkExp"
                                                << "responsibilitiesAndContributions"
                                                << "主要职责（限50字）";
}

// A stored text a byte past its column's bound (from an older file) is
// shown as it stands; the check stops at its field or list, marked, and
// says "<caption> 超出长度限制"; nothing is generated; a page's save and a
// row dialog's save say the same and store nothing.
void ClientStartTest::aStoredTextPastItsColumnsBoundStopsTheCheckAndTheSave()
{
    QFETCH(QString, tab);
    QFETCH(QString, column);
    QFETCH(QString, caption);
    QDialog *window = startItem64Declaration();
    QVERIFY(window);
    const qint64 most = KEPDeclarationBounds::mostTextBytes(column);
    const bool list = tab == QLatin1String("tab_WorkExp");
    // The counted characters stay within the field's limit, 50 for the duties and 2 otherwise, so
    // the one byte too many is all that is wrong. For a bound of 1000 bytes the second kind is 6
    // bytes of characters and 995 of blanks and line ends, 1001 in all.
    const QString past = textOf(list ? 50 : 2, most + 1);
    if (list) {
        Declarer_ImWorkExperience work = m_declaration->first<Declarer_ImWorkExperience>();
        work.responsibilitiesAndContributions = past;
        QVERIFY(KEPMainModel::getModel()->updateRecord(work));
    } else {
        Declarer_ImBasicInfo person = m_declaration->first<Declarer_ImBasicInfo>();
        QVERIFY(person.setValue(column, past));
        m_declaration->storeFirst(person);
    }

    // Filling the pages may have shown boxes of its own. They are cleared so that the count of one
    // below is about this check alone.
    KEPMessageBox::clear();
    window->findChild<SharedFinishedPage *>()->onVerifyData();
    // The check's own box says why, and no other follows.
    QCOMPARE(KEPMessageBox::shown().size(), 1);
    QCOMPARE(KEPMessageBox::last().text, caption + QStringLiteral(" 超出长度限制"));
    QWidget *page = KEPPageTest::child(window, tab);
    // The check must have brought up the page that holds the text: the user has to see what
    // stopped it, whichever page was shown before.
    QVERIFY(page->isVisible());
    QTemporaryDir target;
    KEPTest::answerFileDialog(target.filePath(QStringLiteral("申报材料")));
    // The generation is tried although the check has failed, and must refuse by itself. The folder
    // stays empty, hidden files included, so no half-made copy is left either.
    QVERIFY(!window->findChild<SharedFinishedPage *>()->onCreateFile());
    QVERIFY(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    if (list) {
        // The row's dialog shows it as it stands, and its save refuses it.
        // The list was stored behind the window's back: it reads its rows.
        auto *table = KEPPageTest::child<KEPAutoTableWidget>(page, QStringLiteral("tableWidget"));
        table->requestCheckMode(true);
        // Its cell is marked as the check marks a refused cell.
        const int shownAt = table->columnNames().indexOf(column);
        QVERIFY(shownAt >= 0 && table->item(0, shownAt) != nullptr);
        QVERIFY(KEPEntryMark::isCellMarked(table->item(0, shownAt)));
        // On a list's page the button named saveButton opens the dialog of the current row, so the
        // row is made current before the click further down.
        table->setCurrentCell(0, 0);
        QString shown;
        QString said;
        QString fieldCaption;
        // -1 is neither Accepted nor Rejected, so the comparison below fails if the handler never
        // ran.
        int result = -1;
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            auto *field = KEPPageTest::child<QTextEdit>(dialog, column);
            shown = field->toPlainText();
            fieldCaption = KEPFieldCaption(field);
            KEPPageTest::child<QAbstractButton>(dialog, QStringLiteral("saveButton"))->click();
            // Read right after the click, while the dialog is still open, so this is what its
            // refused save said and not a later box. The caption comes from the dialog's own
            // field, whose wording may differ from the list's heading.
            said = KEPMessageBox::last().text;
            result = dialog->result();
            return int(QDialog::Rejected);
        });
        KEPPageTest::child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
        QVERIFY(shown == past);
        QCOMPARE(said, fieldCaption + QStringLiteral(" 超出长度限制"));
        QCOMPARE(result, int(QDialog::Rejected));
        // The refused save must not have shortened the text either: the row still holds it with
        // the byte too many.
        QVERIFY(
            m_declaration->first<Declarer_ImWorkExperience>().responsibilitiesAndContributions ==
            past);
        return;
    }
    // For a field on the page itself, the earlier check and generation have left the text in
    // place, the mark set and the message as the last box. The page's own save must then say the
    // same and keep the mark.
    auto *field = KEPPageTest::child<QTextEdit>(page, column);
    QCOMPARE(field->toPlainText(), past);
    QVERIFY(KEPTest::isMarked(field));
    QCOMPARE(KEPMessageBox::last().text, caption + QStringLiteral(" 超出长度限制"));
    KEPPageTest::child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
    QCOMPARE(KEPMessageBox::last().text, caption + QStringLiteral(" 超出长度限制"));
    QVERIFY(KEPTest::isMarked(field));
}

// A text a byte past its column's bound in a table no page of the item
// shows (an older file's row of another plan) passes the check, which judges
// what the pages show, but the generation refuses it as the viewing would,
// naming the bound, and writes nothing.
void ClientStartTest::aTextPastItsBoundThatNoPageShowsIsNeverGenerated()
{
    QDialog *window = startItem64Declaration();
    QVERIFY(window);
    const qint64 most = KEPDeclarationBounds::mostTextBytes(QStringLiteral("plan"));
    Declarer_ChuangXin other;
    // One letter is one byte, so the length in characters is the length in bytes, and the text is
    // exactly one byte past the bound.
    other.plan = QString(int(most) + 1, QLatin1Char('x'));
    m_declaration->store(other);
    QTemporaryDir target;
    checkAndGenerate(window, target);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(KEPMessageBox::last().title, QStringLiteral("生成失败"));
    // The path named in the message is that of the working file, which holds the text at fault,
    // and not the target that was asked for.
    QCOMPARE(KEPMessageBox::last().text,
             QStringLiteral("填报内容超出申报文件的大小或内容限制（单项文字最长 128 KB），"
                            "未能生成申报文件：") +
                 QDir::toNativeSeparators(m_declaration->path()));
    QVERIFY(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void ClientStartTest::aDeclarationWithItsTextsAtTheirBoundsIsGeneratedAndViewed_data()
{
    QTest::addColumn<qint64>("item");
    // Three manufacturing items come first and the items of the other plan follow from their
    // fixture, so the test's branch on the item is run both ways.
    for (const qint64 item : {qint64(ProjectItemChuangXinQiYeJia), qint64(ProjectItemXianJinZhiZao),
                              qint64(ProjectItemXianJinJiChuGongYi)}) {
        QTest::addRow("item %lld", item) << item;
    }
    for (const qint64 item : QiMingFixture::items()) {
        QTest::newRow(qPrintable(QiMingFixture::itemTag(item))) << item;
    }
}

// A complete declaration of the item whose every stored text of a field of
// more than one line is padded with blanks to its column's bound passes the
// check; the file generated from it is viewed.
void ClientStartTest::aDeclarationWithItsTextsAtTheirBoundsIsGeneratedAndViewed()
{
    QFETCH(qint64, item);
    QDialog *window = nullptr;
    // The fixture stores this plan's declarations complete before the start; a manufacturing item
    // is registered through the dialogs and filled through the window. Both ways end with a
    // complete declaration and an open window.
    if (QiMingFixture::items().contains(item)) {
        QiMingFixture::storeCompleteDeclaration(*m_declaration, item);
        QCOMPARE(startClient({QStringLiteral("--plan"), QStringLiteral("1")}), std::nullopt);
        QiMingFixture::runQueuedSetUp();
        window = mainWindow();
    } else {
        window = startManufacturingDeclaration(item);
    }
    QVERIFY(window);
    KEPStorage &storage = *KEPMainModel::getModel()->m_pStorageWapper->storage();
    const auto bytesAtBound = [&storage](const KEPTableDef &def, const QString &column) {
        qint64 rows = 0;
        // Counts the rows whose text is exactly at the bound. length() of a text counts characters
        // in SQLite; cast to a blob it counts bytes, which is what the bound is in.
        const QByteArray sql = QStringLiteral("SELECT count(*) FROM \"%1\" WHERE "
                                              "length(CAST(\"%2\" AS BLOB)) = %3")
                                   .arg(def.tableName, column)
                                   .arg(KEPDeclarationBounds::mostTextBytes(column))
                                   .toUtf8();
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(storage.handle(), sql.constData(), -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            rows = sqlite3_column_int64(statement, 0);
        }
        // Finalizing is right on each path: after a failed prepare the pointer is null, and SQLite
        // defines that call as doing nothing. A failed query leaves the count at 0.
        sqlite3_finalize(statement);
        return rows;
    };
    qint64 padded = 0;
    for (const KEPTest::TextColumn &text : KEPTest::textColumns()) {
        // Columns with the bound of a single line are left as they are; the test is about the
        // longer texts.
        if (text.most == KEPDeclarationBounds::kMostLineTextBytes) {
            continue;
        }
        // SQLite's printf repeats the character as often as the precision says. With a bound of
        // 1000 bytes and a text of 6 bytes, 994 blanks are appended. Empty texts are left alone,
        // so no column that was empty becomes one of blanks. The names and the bound go into the
        // statement as text, which suits the fixed table definitions they come from.
        storage.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = \"%2\" || printf('%.*c', %3 - "
                                    "length(CAST(\"%2\" AS BLOB)), ' ') WHERE length(\"%2\") > 0")
                         .arg(text.table->tableName, text.column)
                         .arg(text.most)
                         .toUtf8());
        padded += bytesAtBound(*text.table, text.column);
    }
    // Every item has several such texts.
    QVERIFY2(padded >= 3, qPrintable(QString::number(padded)));

    KEPMessageBox::clear();
    QTemporaryDir target;
    checkAndGenerate(window, target);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    bool viewed = false;
    // The handler notes that a dialog opened and closes it. If the file were refused, a message
    // box would speak instead; the flag would stay false and the failure would print that box's
    // text.
    KEPModalRunner::pushHandler([&viewed](QDialog *) {
        viewed = true;
        return int(QDialog::Rejected);
    });
    KEPMessageBox::clear();
    QCOMPARE(startClient({target.filePath(QStringLiteral("申报材料.KEP"))}), std::optional<int>(0));
    QVERIFY2(viewed, qPrintable(KEPMessageBox::last().text));
    QVERIFY2(KEPMessageBox::shown().isEmpty(), qPrintable(KEPMessageBox::last().text));
}

int main(int argc, char *argv[])
{
    // The single-instance lock of each start lands in a runtime folder of
    // this process's own, away from any other program's.
    QTemporaryDir runtime;
    // Set before the application exists and before any start, as each start looks for its lock
    // there. The folder object is declared ahead of the application, so it is removed after the
    // application is gone.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // The quiet session is judged under the default logging rules.
    qunsetenv("QT_LOGGING_RULES");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // A path for the working file that is valid before the first test runs. No file is created
    // there by this line.
    currentDbFilePath = dir.filePath(QStringLiteral("db"));
    ClientStartTest test;
    // The arguments are passed on, so single tests and rows can be chosen on the command line. The
    // result is the number of failed tests, and 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_client.moc"
