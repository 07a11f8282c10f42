/*
 * Drives the editor through showEdit and the edit manager over database files on disk, and checks
 * the message boxes, dialogs, windows and rows that result. Before each test the model gets a
 * fresh working file, and a page factory supplies the fixture page and records the registration it
 * was asked for. Modal dialogs are answered by handlers that must be pushed before the call that
 * opens them, in the order in which the dialogs run. The model is shared by all tests, so a helper
 * that switches it to another file switches it back.
 */
#include "FacadeTestSupport.h"

#include "KEPBaseData.h"
#include "KEPBaseLineEdit.h"
#include "KEPDatabaseKey.h"
#include "KEPDeclarationBounds.h"
#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPNoticesDialog.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "KEPResultReads.h"
#include "KEPSingletonManager.h"
#include "KEPTestSupport.h"
#include "KEPUtils.h"
#include "TeltNoticesWidget.h"

#include <sqlcipher/sqlite3.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

// The two header kinds the start tells apart: one header of the first kind opens for editing,
// while a header of the second, alone or beside a working one, has the file refused with the
// failed-check box.
const QString kClient = QStringLiteral("KEP_CLIENT");
const QString kChecked = QStringLiteral("QRV2025_CLIENT_CHECKED");
// Has to be an entry of the registration dialogs' department list, since choose looks it up by its
// text. The tests expect the same text back as department and as province.
const QString kUnit = QStringLiteral("江苏省工业和信息化厅");

// A main page with one widget of every kind the read-only pass knows, its
// name field bound to the basic-information row of the open file.
class FixtureMainPage : public QWidget
{
public:
    // The object names are what the tests and the read-only table go by, so renaming a widget here
    // means changing them too. The binding comes last, when the fields are already children of the
    // page.
    FixtureMainPage()
    {
        // The start test expects this title on the main window, so the window has to take its
        // title from the page it holds.
        setWindowTitle(QStringLiteral("制造业 - 测试"));
        auto *layout = new QVBoxLayout(this);
        add<QPushButton>(layout, "printPreviewButton")->setText(QStringLiteral("打印预览"));
        add<QPushButton>(layout, "attachment00_ShowButton")->setText(QStringLiteral("查看附件"));
        // Disabled by the page itself, which lets the tests see that the read-only pass never
        // turns on a button that was off before: it is expected to stay disabled in all three
        // modes.
        add<QPushButton>(layout, "attachment01_ShowButton")->setEnabled(false);
        add<QPushButton>(layout, "viewButton")->setText(QStringLiteral("查看"));
        add<QPushButton>(layout, "verifyButton")->setText(QStringLiteral("数据校验"));
        auto *save = add<QPushButton>(layout, "saveButton");
        save->setText(QStringLiteral("保存"));
        add<KEPBaseLineEdit>(layout, "name");
        add<QTextEdit>(layout, "baseResume");
        // An editable combo box has a line edit inside, which the tests address as
        // "editableCombo.lineEdit"; the plain one below has none.
        add<QComboBox>(layout, "editableCombo")->setEditable(true);
        add<QComboBox>(layout, "plainCombo")->addItems({QString(), QStringLiteral("是")});
        add<QSpinBox>(layout, "spin");
        add<QRadioButton>(layout, "radio");
        add<QCheckBox>(layout, "check");
        bindSingleRecordPage<Declarer_ImBasicInfo>(this, save);
    }

    // A row dialog of this page, monitored like every row dialog.
    QDialog *openRowDialog()
    {
        // The page owns the dialog. No delete-on-close is set here, so a test may close it and
        // show the same dialog again. Monitoring starts before the first show, so that this show
        // can already follow the current mode.
        auto *dialog = new QDialog(this);
        auto *layout = new QVBoxLayout(dialog);
        add<QLineEdit>(layout, "rowField");
        KEPEdit::getEdit()->monitorWidget(dialog);
        dialog->show();
        return dialog;
    }

private:
    // Makes the widget a child of the widget the layout sits on, which then owns it, and names it
    // so that findChild can find it later. The layout must already be installed: without a parent
    // widget the new widget would have no owner.
    template <class W> W *add(QVBoxLayout *layout, const char *name)
    {
        auto *widget = new W(layout->parentWidget());
        widget->setObjectName(QString::fromLatin1(name));
        layout->addWidget(widget);
        return widget;
    }
};

// "x.lineEdit" names the line edit inside the widget x.
QWidget *resolve(const QWidget *root, const QString &name)
{
    // "spin.lineEdit" splits into "spin" and "lineEdit". Only the presence of a second part
    // counts, not its text: it selects the first line edit below the named widget. An unknown
    // name, or a widget without a line edit, gives null.
    const QStringList parts = name.split(QLatin1Char('.'));
    QWidget *widget = root->findChild<QWidget *>(parts.first());
    if (widget != nullptr && parts.size() > 1) {
        widget = widget->findChild<QLineEdit *>();
    }
    return widget;
}

// Knows line edits and text edits only and answers false for everything else, even for a widget
// the user cannot change. That is why the read-only table expects false for "spin" but true for
// "spin.lineEdit", and false for a combo box that is blocked by being disabled.
bool isReadOnly(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget)) {
        return line->isReadOnly();
    }
    if (const auto *text = qobject_cast<const QTextEdit *>(widget)) {
        return text->isReadOnly();
    }
    return false;
}

using KEPTest::settle;

// The small file system, whose files the model lets go before it goes.
class SmallFileSystem : public KEPTest::SmallFileSystem
{
public:
    // The body of a derived destructor runs before the base class's, which gives the needed order.
    // It also runs before cleanup, so a test that still has a window open over this disk must
    // close it itself; the model then has no storage until the next init.
    ~SmallFileSystem()
    {
        if (isMounted()) {
            KEPMainModel::getModel()->m_pStorageWapper.reset();
        }
    }
};

// Another program in an exclusive transaction on a file, from construction
// until it goes.
class HeldFile
{
public:
    // Opens, sets the key and begins the transaction, and stops at the first step that fails. The
    // key has to come before the first statement, because SQLite needs it to read the encrypted
    // file. A failure only leaves isHolding false, so a test has to check that before it draws
    // conclusions from the lock.
    explicit HeldFile(const QString &path)
    {
        static const char key[] = KEP_DATABASE_KEY;
        // sizeof counts the closing zero of the key's text, so one is taken off: a text of five
        // characters has size 6 and is passed with length 5.
        m_holding = sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE,
                                    nullptr) == SQLITE_OK &&
                    sqlite3_key(m_db, key, int(sizeof key - 1)) == SQLITE_OK &&
                    sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The transaction wrote nothing, so rolling it back frees the lock and leaves the file's bytes
    // as the hash comparisons expect them.
    ~HeldFile()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }
    // A copy would roll back and close the same connection a second time.
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    bool isHolding() const { return m_holding; }

private:
    sqlite3 *m_db = nullptr;
    bool m_holding = false;
};

// Sets only the kind and the computer name; the other columns keep the record's defaults. The
// start tests vary nothing but the kind.
KEP_Table_Header header(const QString &kind)
{
    KEP_Table_Header h;
    h.ShuJuKuMingCheng = kind;
    h.DianNaoMingCheng = QStringLiteral("host");
    return h;
}

// Looks both names up from the codes, so that a row put by a test carries the same names as the
// client's base data. The sub-item is left at its default.
KEP_Table_Registration registration(qint64 plan, qint64 item)
{
    KEP_Table_Registration r;
    r.JiHuaLeiXingBianMa = plan;
    r.ShenBaoLeiXingBianMa = item;
    r.JiHuaLeiXingMingCheng = KEPBaseData::getData()->getProjectPlanName(EnumProjectPlan(plan));
    r.ShenBaoLeiXingMingCheng = KEPBaseData::getData()->getProjectItemName(EnumProjectItem(item));
    // A fixed time that a test can recognise: a header that the start writes for a file without
    // one is expected to carry this same value.
    r.ChuangJianShiJian = QStringLiteral("2025-03-01 09:30:00");
    return r;
}

// Counts in whatever file the model has open at the moment, so a test that switched files has to
// switch back before it counts.
template <class T> int countOf()
{
    return KEP_FOUND(KEPMainModel::getModel()->getRecordCount<T>());
}

// Writes rows as they are, past the model's completion of a registration.
template <class T> void put(T record)
{
    // QVERIFY returns from this helper only: a refused insert marks the test as failed, but the
    // caller runs on. The row goes into the file the model has open, which is how makeFile fills a
    // second file.
    QVERIFY(KEPMainModel::getModel()->m_pStorageWapper->insertRecord(record));
}

// A text that is not in the list gives index -1, which clears the selection without any failure
// here. The combo box itself must exist, as must the line edit in setLine.
void choose(const QObject *root, const char *name, const QString &text)
{
    auto *combo = root->findChild<QComboBox *>(QString::fromLatin1(name));
    combo->setCurrentIndex(combo->findText(text));
}

// setText raises textChanged but not textEdited, so a page that watches for a user's typing does
// not notice it. A test that needs this sends key clicks instead.
void setLine(const QObject *root, const char *name, const QString &text)
{
    root->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
}

// Names the real class behind a QDialog pointer, so a test can tell the registration dialogs apart
// without including their headers.
QString className(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

// What the notices dialog showed.
struct NoticesSeen
{
    // Stays false when the handler never ran or ran for another kind of dialog, so checking it
    // also proves that the notices came up.
    bool shown = false;
    // True when the dialog holds the separate special-support widget instead of being told apart
    // by its folder.
    bool specialSupport = false;
    QString folder;
};

// The handler writes through the pointer when the dialog runs, so the struct must outlive the
// showEdit call it is pushed for. It reads the dialog and accepts it, which lets the start go on
// to the main window.
KEPModalRunner::Handler noticesReader(NoticesSeen *seen)
{
    return [seen](QDialog *dialog) {
        seen->shown = qobject_cast<KEPNoticesDialog *>(dialog) != nullptr;
        seen->specialSupport = dialog->findChild<TeltNoticesWidget *>() != nullptr;
        seen->folder = FacadeTest::shownNoticesFolder(dialog);
        return int(QDialog::Accepted);
    };
}

// Window states are flags that can be set together, so the one of interest is masked out rather
// than compared with the whole value.
bool isMaximized(const QWidget *window)
{
    return window->windowState() & Qt::WindowMaximized;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, puts init and cleanup around
// each data row and pairs a test with the slot of the same name ending in _data. The helpers below
// are no slots, so that they are not run as tests.
class FlowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void headersDecideHowTheFileOpens_data();
    void headersDecideHowTheFileOpens();
    void unreadableFileIsRefusedUntouched_data();
    void unreadableFileIsRefusedUntouched();
    void missingMainWindowIsReported();
    void aWriteTheFileSystemRefusesAtStartIsNamed_data();
    void aWriteTheFileSystemRefusesAtStartIsNamed();
    void aFirstStartThatCouldNotFinishBlocksNoLaterStart_data();
    void aFirstStartThatCouldNotFinishBlocksNoLaterStart();
    void aSaveTheFileSystemRefusesIsNamedAndKeepsTheInput();
    void aHeldFileIsNamedOnEveryRoad_data();
    void aHeldFileIsNamedOnEveryRoad();

    void manufacturingRegistrationWritesTheFirstRows_data();
    void manufacturingRegistrationWritesTheFirstRows();
    void specialSupportRegistrationCodesTheCategory_data();
    void specialSupportRegistrationCodesTheCategory();
    void cancelledRegistrationWritesNothing();
    void failedRegistrationWriteOpensNoWindow_data();
    void failedRegistrationWriteOpensNoWindow();

    void viewingLeavesTheFileAndTheWorkingFileAsTheyWere();
    void aWorkingFileHeldAfterViewingKeepsTheEditorsRegistration();
    void unreadableViewedFileIsReported();
    void readOnlyPassSparesWhatOnlyShows_data();
    void readOnlyPassSparesWhatOnlyShows();
    void rowDialogsFollowTheReadOnlyMode();
    void readOnlyModeLastsWhileAReadOnlyWindowIsOpen();
    void checkJudgesTheEditableWindowAgainAfterViewing();

private:
    // The working file of the current test, the model switched to it.
    void newWorkingFile();
    QString makeFile(const QString &name, const QStringList &kinds, bool registered,
                     const QString &declarer = QString());
    QDialog *mainWindow() const;

    // Deletes its folder and all files in it when it is replaced or goes.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The working file that the model has to be back on after a viewing.
    QString m_path;
    // Lives from init to the end of cleanup, so it still covers a dialog that closing the last
    // window may raise.
    std::unique_ptr<KEPTest::DialogAnswering> m_answering;
    // The page built last. It turns null when that page is deleted, so it can be asked after its
    // window has gone. With two windows open, a test has to keep the earlier page itself.
    QPointer<FixtureMainPage> m_page;
    // Gets one entry for each call of the factory: its size tells whether a window was asked for,
    // its content for which registration.
    QList<KEP_Table_Registration> m_builtFor;
    // Makes the factory return no page, as for a declaration type that has none.
    bool m_noPages = false;
};

// Runs once, before the first test. The factory keeps a pointer to this object and stays
// installed, so the object has to outlive each window that is built through it.
void FlowTest::initTestCase()
{
    FacadeTest::writeNoticesMarkers();
    KEPEditManager::setMainPageFactoryForTesting(
        [this](const KEP_Table_Registration &r) -> QWidget * {
            // Recorded before the refusal below, so that a test can see the factory was asked even
            // when no window comes of it.
            m_builtFor << r;
            if (m_noPages) {
                return nullptr;
            }
            m_page = new FixtureMainPage;
            return m_page;
        });
}

// Runs before each data row. The list and the flag belong to one object shared by all tests, so a
// value set by one test would otherwise reach the next.
void FlowTest::init()
{
    m_answering = std::make_unique<KEPTest::DialogAnswering>();
    m_builtFor.clear();
    m_noPages = false;
    newWorkingFile();
}

// Closes only the window of the page built last. A test that opens several windows has to close
// the others itself.
void FlowTest::cleanup()
{
    if (QDialog *window = mainWindow()) {
        window->close();
    }
    // The window is deleted by a later event and not within close, so events have to run before
    // the mode is checked.
    settle();
    m_answering.reset();
    // The read-only mode is shared by the whole program: left on, it would make row dialogs of the
    // next test read-only.
    QVERIFY(!KEPEdit::getEdit()->isReadOnlyMode());
}

// The path does not exist yet, so opening it builds an empty database with neither header nor
// registration, the state of a first start.
void FlowTest::newWorkingFile()
{
    // The new folder is made before the old one is dropped. The model lets go of the old file in
    // the resetDb call that follows.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("db"));
    KEPMainModel::getModel()->resetDb(m_path, KEPOpenMode::ReadWrite);
    QVERIFY(KEPMainModel::getModel()->m_pStorageWapper);
}

// Builds a second file by switching the model to it, filling it and switching back. The switch
// back also lets go of the new file, so the caller can copy, hash or lock it. The declarer's name
// is stored only when a registration is wanted; otherwise it is ignored.
QString FlowTest::makeFile(const QString &name, const QStringList &kinds, bool registered,
                           const QString &declarer)
{
    // Copied now, because the next resetDb sets the global path to the new file.
    const QString working = currentDbFilePath;
    const QString path = m_dir->filePath(name);
    KEPMainModel *model = KEPMainModel::getModel();
    model->resetDb(path, KEPOpenMode::ReadWrite);
    for (const QString &kind : kinds) {
        put(header(kind));
    }
    if (registered) {
        // The viewing tests give their working file another item than this one, which shows them
        // whose registration a window was built for.
        put(registration(ProjectPlanIm, ProjectItemXianJinJiChuGongYi));
        Declarer_ImBasicInfo basic;
        basic.name = declarer;
        put(basic);
    }
    model->resetDb(working, KEPOpenMode::ReadWrite);
    return path;
}

// window() climbs from the page to its top-level widget. Without a page, or with a page that sits
// in no dialog, the result is null, which the tests read as no window open.
QDialog *FlowTest::mainWindow() const
{
    return m_page ? qobject_cast<QDialog *>(m_page->window()) : nullptr;
}

// Each row gives the stored header kinds and whether there is a registration, then the expected
// box, whether the registration dialog is asked for, whether the window opens, and the kinds left
// in the file. The headers are judged before the registration: three working headers, for
// instance, give the same box with and without one.
void FlowTest::headersDecideHowTheFileOpens_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("registrationAsked");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QStringList>("kindsAfter");

    const QString unsupportedTitle = QStringLiteral("文件格式不正确");
    const QString unsupported = QStringLiteral("不支持文件版本");
    const QString checkedTitle = QStringLiteral("文件格式校验失败");
    const QString checked = QStringLiteral("文件格式校验失败，请删除非法文件后重新填写!");
    const QStringList none;
    const QString noBox;
    const QString kindHeld = QStringLiteral("held");
    const QStringList one{kClient};

    // The test cancels the registration dialog, so a row that asks for a registration expects no
    // window and the headers unchanged.
    QTest::newRow("new file") << none << false << noBox << noBox << true << false << none;
    QTest::newRow("header without registration")
        << one << false << noBox << noBox << true << false << one;
    QTest::newRow("registration without header: header written")
        << none << true << noBox << noBox << false << true << one;
    QTest::newRow("working file") << one << true << noBox << noBox << false << true << one;
    // Two working headers are cut down to one only when the file is also registered. In the next
    // row both stay, since the start ends at the cancelled registration.
    QTest::newRow("two working headers: the newest stays")
        << QStringList{kClient, kClient} << true << noBox << noBox << false << true << one;
    QTest::newRow("two working headers without registration")
        << QStringList{kClient, kClient} << false << noBox << noBox << true << false
        << QStringList{kClient, kClient};
    QTest::newRow("three working headers")
        << QStringList{kClient, kClient, kClient} << true << unsupportedTitle << unsupported
        << false << false << QStringList{kClient, kClient, kClient};
    QTest::newRow("three headers without registration")
        << QStringList{kClient, kClient, kClient} << false << unsupportedTitle << unsupported
        << false << false << QStringList{kClient, kClient, kClient};
    QTest::newRow("generated declaration") << QStringList{kChecked} << true << checkedTitle
                                           << checked << false << false << QStringList{kChecked};
    QTest::newRow("generated declaration without registration")
        << QStringList{kChecked} << false << checkedTitle << checked << false << false
        << QStringList{kChecked};
    QTest::newRow("checked beside a working header")
        << QStringList{kClient, kChecked} << true << checkedTitle << checked << false << false
        << QStringList{kClient, kChecked};
    // Kinds are compared by case, so the same letters in lower case count as an unknown kind.
    QTest::newRow("kind in lower case")
        << QStringList{"kep_client"} << true << unsupportedTitle << unsupported << false << false
        << QStringList{"kep_client"};
    QTest::newRow("another kind without registration")
        << QStringList{"OTHER_CLIENT"} << false << unsupportedTitle << unsupported << false << false
        << QStringList{"OTHER_CLIENT"};
    // One unknown kind is enough to have the file refused, although the other header is a working
    // one.
    QTest::newRow("working header beside another kind")
        << QStringList{kClient, "OTHER_CLIENT"} << true << unsupportedTitle << unsupported << false
        << false << QStringList{kClient, "OTHER_CLIENT"};
}

// Puts the rows straight into the working file, starts once and compares everything the start may
// touch. The outcome is checked twice, on the answer of showEdit and on the window itself, so that
// the two cannot disagree unnoticed.
void FlowTest::headersDecideHowTheFileOpens()
{
    QFETCH(QStringList, kinds);
    QFETCH(bool, registered);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, registrationAsked);
    QFETCH(bool, opened);
    QFETCH(QStringList, kindsAfter);

    KEPMainModel *model = KEPMainModel::getModel();
    for (const QString &kind : kinds) {
        put(header(kind));
    }
    if (registered) {
        put(registration(ProjectPlanIm, ProjectItemXianJinJiChuGongYi));
    }
    // Read before the start, which may delete or add header rows; the ids are compared afterwards.
    const QList<KEP_Table_Header> before = KEP_FOUND(model->getAllRecords<KEP_Table_Header>());
    QStringList asked;
    // Pushed for all rows, also where no dialog should run: one that comes up anyway lands in the
    // list and fails the comparison below.
    KEPModalRunner::pushHandler([&asked](QDialog *dialog) {
        asked << className(dialog);
        return int(QDialog::Rejected);
    });

    QCOMPARE(KEPEdit::getEdit()->showEdit(ProjectPlanIm), opened);

    if (title.isEmpty()) {
        QVERIFY2(KEPMessageBox::shown().isEmpty(), qPrintable(FacadeTest::shownTexts().join('\n')));
    } else {
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().title, title);
        // The message's own words, then the file's path.
        QCOMPARE(KEPMessageBox::last().text, text + QLatin1Char('\n') + currentDbFilePath);
    }
    QCOMPARE(asked, registrationAsked ? QStringList{"ImRegisterDialog"} : QStringList());
    QCOMPARE(bool(mainWindow()), opened);
    if (opened) {
        QVERIFY(isMaximized(mainWindow()));
        QVERIFY(mainWindow()->isVisible());
        QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("制造业 - 测试"));
        QVERIFY(mainWindow()->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(KEPSingletonManager::getManager()->attachedWindows().contains(mainWindow()));
        QCOMPARE(m_builtFor.size(), 1);
        QCOMPARE(m_builtFor.first().ShenBaoLeiXingBianMa, qint64(ProjectItemXianJinJiChuGongYi));
        QCOMPARE(model->getRegistration().JiHuaLeiXingBianMa, qint64(ProjectPlanIm));
    }

    const QList<KEP_Table_Header> after = KEP_FOUND(model->getAllRecords<KEP_Table_Header>());
    QStringList kindsNow;
    for (const KEP_Table_Header &h : after) {
        kindsNow << h.ShuJuKuMingCheng;
    }
    QCOMPARE(kindsNow, kindsAfter);
    // The header that stays has to be the one written last. If the two rows had ids 1 and 2, the
    // one left must have id 2.
    if (kinds.size() == 2 && opened) {
        QCOMPARE(after.first().id, before.last().id);
    }
    // A header the start writes itself takes its creation time from the registration put above and
    // not from the clock. Its version is 2 for this plan; the special-support test expects 1 for
    // the other.
    if (kinds.isEmpty() && opened) {
        QCOMPARE(after.first().BanBenHao, QStringLiteral("2"));
        QCOMPARE(after.first().ChuangJianShiJian, QStringLiteral("2025-03-01 09:30:00"));
    }
}

void FlowTest::unreadableFileIsRefusedUntouched_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("title");
    // The box's text before the path.
    QTest::addColumn<QString>("text");
    // Ends in a line break, so the path stands on a line of its own. The texts for a pipe and a
    // folder have the path right after the colon.
    const QString damaged =
        QStringLiteral("无法读取申报文件，文件可能已损坏或不是本客户端的申报文件：\n");
    QTest::newRow("damaged") << "damaged"
                             << "文件无法读取" << damaged;
    QTest::newRow("under another key") << "other key"
                                       << "文件无法读取" << damaged;
    // Never handed to SQLite, and never called damaged.
    QTest::newRow("a pipe") << "pipe"
                            << "文件无法读取"
                            << "该路径不是普通文件：";
    QTest::newRow("a folder") << "folder"
                              << "文件无法读取"
                              << "该路径不是普通文件：";
}

// Puts something unreadable at the path, opens it through the model and starts. The model must be
// left without storage, the start must give the reason in a single box with the path and run no
// dialog, and the bytes must be the same as before.
void FlowTest::unreadableFileIsRefusedUntouched()
{
    QFETCH(QString, content);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const QString path = m_dir->filePath(QStringLiteral("unreadable"));
    if (content == QLatin1String("damaged")) {
        // The length matters: a file of zero length would pass for the remains of an unfinished
        // first start and be built anew.
        QVERIFY(KEPTest::writeFileBytes(path, QByteArray(8192, 'x')));
    } else if (content == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (content == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        // Creating a table makes SQLite write the file, encrypted with the key given here instead
        // of KEP_DATABASE_KEY. The table's name is one the client knows, so that the key is what
        // makes the file unreadable. The connection is closed before the hash is taken.
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_key(db, "Zz9-abc", 7), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE KEP_Table_Header(id INTEGER PRIMARY KEY)", nullptr,
                              nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
    }
    // A pipe is never opened here: it would wait for a writer.
    const auto hashOf = [&path] {
        // A folder has no bytes to hash either. Both yield an empty array, so for them the last
        // comparison only shows that no ordinary file has taken their place.
        return QFileInfo(path).isFile() ? KEPTest::fileHash(path) : QByteArray();
    };
    const QByteArray hash = hashOf();
    KEPMainModel::getModel()->resetDb(path, KEPOpenMode::ReadWrite);
    QVERIFY(!KEPMainModel::getModel()->m_pStorageWapper);

    QVERIFY(!KEPEdit::getEdit()->showEdit(ProjectPlanIm));
    QCOMPARE(KEPMessageBox::shown().size(), 1);
    QCOMPARE(KEPMessageBox::last().title, title);
    QCOMPARE(KEPMessageBox::last().text, text + path);
    QCOMPARE(KEPModalRunner::runCount(), 0);
    QCOMPARE(hashOf(), hash);
}

void FlowTest::aWriteTheFileSystemRefusesAtStartIsNamed_data()
{
    // The first column says what is put on the disk, the second how the disk refuses writes; the
    // last two are the box expected, with the path added to its text.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString readOnly = QStringLiteral("申报文件不可写入（只读）：");
    const QString full = QStringLiteral("磁盘空间不足，未能保存：");
    // Nothing to repair: the start would open a window whose saves fail.
    QTest::newRow("a good file on a read-only file system") << "good"
                                                            << "read-only"
                                                            << "文件无法写入" << readOnly;
    QTest::newRow("repair on a read-only file system") << "repair"
                                                       << "read-only"
                                                       << "文件无法写入" << readOnly;
    QTest::newRow("repair on a full disk") << "repair"
                                           << "full"
                                           << "磁盘空间不足" << full;
    QTest::newRow("damaged on a read-only file system")
        << "damaged"
        << "read-only"
        << "文件无法读取"
        << "无法读取申报文件，文件可能已损坏或不是本客户端的申报文件：\n";
}

// A good file, or one whose schema needs a repair at start, on a file
// system that refuses writes, is named as such with its path, and left as
// it was; a damaged file is still called damaged.
void FlowTest::aWriteTheFileSystemRefusesAtStartIsNamed()
{
    QFETCH(QString, file);
    QFETCH(QString, system);
    QFETCH(QString, title);
    QFETCH(QString, text);
    SmallFileSystem disk;
    // Mounting may not be possible on the machine at hand. The test then counts as skipped, not as
    // failed.
    if (!disk.isMounted()) {
        QSKIP("no small file system can be mounted here");
    }
    // Built in the temporary folder and copied over, because the disk is to refuse writes by the
    // time the start runs.
    const QString source = makeFile(QStringLiteral("source"), {kClient}, true);
    if (file == QLatin1String("repair")) {
        // A table the client defines is missing: the opening creates it.
        KEPMainModel::getModel()->resetDb(source, KEPOpenMode::ReadWrite);
        KEPMainModel::getModel()->m_pStorageWapper->storage()->exec(
            "DROP TABLE \"Declarer_Award\"");
        // Switching back closes the source, so that the copy below is taken from a file no longer
        // in use.
        KEPMainModel::getModel()->resetDb(m_path, KEPOpenMode::ReadWrite);
    } else if (file == QLatin1String("damaged")) {
        QVERIFY(KEPTest::writeFileBytes(source, QByteArray(8192, 'x')));
    }
    const QString path = disk.filePath(QStringLiteral("db"));
    QVERIFY(QFile::copy(source, path));
    // Any value but "full" means read-only. The disk is changed only after the copy is on it, and
    // the hash is taken after that, so it describes exactly what the start finds.
    QVERIFY(system == QLatin1String("full") ? disk.fill() : disk.makeReadOnly());
    const QByteArray hash = KEPTest::fileHash(path);

    KEPMainModel::getModel()->resetDb(path, KEPOpenMode::ReadWrite);
    QVERIFY(!KEPEdit::getEdit()->showEdit(ProjectPlanIm));
    QCOMPARE(KEPMessageBox::shown().size(), 1);
    QCOMPARE(KEPMessageBox::last().title, title);
    QCOMPARE(KEPMessageBox::last().text, text + path);
    QCOMPARE(KEPModalRunner::runCount(), 0);
    QVERIFY(mainWindow() == nullptr);
    QCOMPARE(KEPTest::fileHash(path), hash);
}

void FlowTest::aFirstStartThatCouldNotFinishBlocksNoLaterStart_data()
{
    // False stands for the other case: a disk with room and a file without content already at the
    // path.
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("a full file system, then one with room") << true;
    // Left by a first start that was ended before the file was built.
    QTest::newRow("a zero-length working file") << false;
}

// A first start that cannot build the working file says why and leaves
// nothing; the next start, with room, or over an empty file, registers.
void FlowTest::aFirstStartThatCouldNotFinishBlocksNoLaterStart()
{
    QFETCH(bool, fullDisk);
    SmallFileSystem disk;
    if (!disk.isMounted()) {
        QSKIP("no small file system can be mounted here");
    }
    const QString path = disk.filePath(QStringLiteral("db"));
    // Hidden entries are listed too, so that a journal or temporary file left beside the database
    // is noticed.
    const auto entries = [&disk] {
        return QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    if (fullDisk) {
        QVERIFY(disk.fill());
        KEPMainModel::getModel()->resetDb(path, KEPOpenMode::ReadWrite);
        QVERIFY(!KEPEdit::getEdit()->showEdit(ProjectPlanIm));
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("磁盘空间不足"));
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("磁盘空间不足，未能保存：") + path);
        // Only the file that filled the disk may be there: the failed build has to remove whatever
        // it began.
        QCOMPARE(entries(), QStringList{"filler"});
        // Removing the filler gives the room back. The recorded boxes are cleared as well, so that
        // the later check for no box covers the second start alone.
        QVERIFY(QFile::remove(disk.filePath(QStringLiteral("filler"))));
        KEPMessageBox::clear();
    } else {
        QVERIFY(KEPTest::writeFileBytes(path, QByteArray()));
    }
    QStringList asked;
    KEPModalRunner::pushHandler([&asked](QDialog *dialog) {
        asked << className(dialog);
        return int(QDialog::Rejected);
    });

    // From here both rows run alike: the opening must build a database, and the start gets as far
    // as the registration dialog, which the handler cancels. showEdit is false again, but this
    // time because of the cancelling and without a box.
    KEPMainModel::getModel()->resetDb(path, KEPOpenMode::ReadWrite);
    QVERIFY(KEPMainModel::getModel()->m_pStorageWapper);
    QVERIFY(!KEPEdit::getEdit()->showEdit(ProjectPlanIm));
    QVERIFY2(KEPMessageBox::shown().isEmpty(), qPrintable(FacadeTest::shownTexts().join('\n')));
    QCOMPARE(asked, QStringList{"ImRegisterDialog"});
    QCOMPARE(entries(), QStringList{"db"});
    // An entry named db alone would not do, since the second row began with one of zero length.
    QVERIFY(QFileInfo(path).size() > 0);
}

// A page save that the file system refuses says why, with the path: the
// stored row stays as it was and the typed text stays on screen. (A file
// system that is read-only from the start refuses the start itself.)
void FlowTest::aSaveTheFileSystemRefusesIsNamedAndKeepsTheInput()
{
    const QString text = QStringLiteral("磁盘空间不足，未能保存：");
    SmallFileSystem disk;
    if (!disk.isMounted()) {
        QSKIP("no small file system can be mounted here");
    }
    const QString path = disk.filePath(QStringLiteral("db"));
    // The stored name and the empty resume are what the refused save has to leave in the row.
    const QString source =
        makeFile(QStringLiteral("source"), {kClient}, true, QStringLiteral("李明"));
    QVERIFY(QFile::copy(source, path));
    KEPMainModel::getModel()->resetDb(path, KEPOpenMode::ReadWrite);
    QVERIFY(KEPMainModel::getModel()->m_pStorageWapper);
    QVERIFY(KEPEdit::getEdit()->showEdit(ProjectPlanIm));
    QVERIFY(m_page);
    // Filled only after the start, so that the page save is what meets the full disk. The hash is
    // taken after the start too, as the opening may have written.
    QVERIFY(disk.fill());
    const QByteArray hash = KEPTest::fileHash(path);
    KEPMessageBox::clear();
    // Longer than the room left, and more than one page of the file, within
    // the column's bound (a longer text is refused before any write).
    const QString typed = QStringLiteral("张").repeated(
        int(KEPDeclarationBounds::mostTextBytes(QStringLiteral("baseResume")) / 3));
    // The character repeated above takes three bytes in UTF-8, hence the division: a bound of 3000
    // bytes would give 1000 characters, which just fits.
    auto *resume = m_page->findChild<QTextEdit *>(QStringLiteral("baseResume"));
    resume->setPlainText(typed);
    m_page->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();

    QCOMPARE(FacadeTest::shownTexts(), QStringList{text + path});
    QCOMPARE(resume->toPlainText(), typed);
    QVERIFY(mainWindow() != nullptr && mainWindow()->isVisible());
    // Read through the model and not from the page: the row and the hash show that nothing was
    // stored, while the text edit checked above shows that nothing typed was lost.
    QCOMPARE(KEP_FOUND(KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>()).name,
             QStringLiteral("李明"));
    QVERIFY(KEP_FOUND(KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>())
                .baseResume.isEmpty());
    QCOMPARE(KEPTest::fileHash(path), hash);
    // The window closes over the stored row before its file system goes.
    resume->clear();
    mainWindow()->close();
    settle();
}

// With a header and a registration in place, the start gets as far as asking the factory, which
// returns no page. The box must name the declaration type and the path, and the one recorded call
// shows that the factory was really asked.
void FlowTest::missingMainWindowIsReported()
{
    put(header(kClient));
    put(registration(ProjectPlanIm, ProjectItemXianJinJiChuGongYi));
    m_noPages = true;
    QVERIFY(!KEPEdit::getEdit()->showEdit(ProjectPlanIm));
    QCOMPARE(m_builtFor.size(), 1);
    QCOMPARE(FacadeTest::shownTexts(),
             QStringList{"“先进基础工艺人才”的填报窗口尚未提供，无法打开：" + currentDbFilePath});
}

void FlowTest::aHeldFileIsNamedOnEveryRoad_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("the start") << "start";
    QTest::newRow("a page save") << "save";
}

// While another program holds the working file, the start and a page save
// each say once that it is held, with its path, and never that it is
// damaged: the file's bytes stay as they were and nothing is left beside
// it; once the other program lets go, the save goes through.
void FlowTest::aHeldFileIsNamedOnEveryRoad()
{
    QFETCH(QString, road);
    const QString path = makeFile(QStringLiteral("held"), {kClient}, true, QStringLiteral("李明"));
    const auto entries = [this] {
        return QDir(m_dir->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    KEPMainModel *model = KEPMainModel::getModel();
    QLineEdit *name = nullptr;
    const QString typed = QStringLiteral("Li Ming");
    std::unique_ptr<HeldFile> held;
    // For the start, the other program has to hold the file before the model opens it. For the
    // save, the window must be open first, so there the lock comes after the start.
    if (road == QLatin1String("start")) {
        held = std::make_unique<HeldFile>(path);
        QVERIFY(held->isHolding());
        model->resetDb(path, KEPOpenMode::ReadWrite);
    } else {
        model->resetDb(path, KEPOpenMode::ReadWrite);
        QVERIFY(KEPEdit::getEdit()->showEdit(ProjectPlanIm));
        QVERIFY(m_page);
        // A locked database is waited for until the busy timeout has passed; a short one keeps the
        // refused save from holding up the test.
        model->m_pStorageWapper->storage()->setBusyTimeoutForTesting(20);
        held = std::make_unique<HeldFile>(path);
        QVERIFY(held->isHolding());
        KEPMessageBox::clear();
    }
    // Taken while the lock is held, so that anything the holder itself keeps beside the database
    // belongs to the expected list.
    const QStringList before = entries();
    const QByteArray hash = KEPTest::fileHash(path);

    if (road == QLatin1String("start")) {
        QVERIFY(!KEPEdit::getEdit()->showEdit(ProjectPlanIm));
        QVERIFY(mainWindow() == nullptr);
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
    } else {
        name = m_page->findChild<KEPBaseLineEdit *>(QStringLiteral("name"));
        QVERIFY(name != nullptr);
        // The field still shows the stored name, and the key clicks would otherwise be added to
        // it.
        name->clear();
        // Typed as a user types, so that the page knows it holds input.
        QTest::keyClicks(name, typed);
        m_page->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        QCOMPARE(name->text(), typed);
    }
    QCOMPARE(FacadeTest::shownTexts(),
             QStringList{QStringLiteral("申报文件正被其他程序使用：") + path});
    QCOMPARE(KEPTest::fileHash(path), hash);
    QCOMPARE(entries(), before);

    // With the lock gone, a second click on the same button must store the text that the refused
    // save left in the field, without typing it again.
    held.reset();
    if (road == QLatin1String("save")) {
        KEPMessageBox::clear();
        m_page->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        QCOMPARE(FacadeTest::shownTexts(), QStringList{QStringLiteral("保存成功")});
        QCOMPARE(KEP_FOUND(model->getFirstRecord<Declarer_ImBasicInfo>()).name, typed);
    }
}

void FlowTest::manufacturingRegistrationWritesTheFirstRows_data()
{
    // The item is both the entry chosen in the dialog and the name expected in the stored rows.
    // The code beside it is what the registration has to turn it into, and the folder is where its
    // notices must come from.
    QTest::addColumn<QString>("item");
    QTest::addColumn<qint64>("itemCode");
    QTest::addColumn<QString>("noticesFolder");
    QTest::addColumn<bool>("leftovers");
    QTest::newRow("innovative entrepreneur")
        << "创新企业家" << qint64(ProjectItemChuangXinQiYeJia) << "cxqyj" << false;
    QTest::newRow("advanced manufacturing")
        << "先进制造技术人才" << qint64(ProjectItemXianJinZhiZao) << "xjzz" << false;
    QTest::newRow("advanced basic process, over an earlier attempt")
        << "先进基础工艺人才" << qint64(ProjectItemXianJinJiChuGongYi) << "xjjc" << true;
}

// Fills in the dialog as a user would and follows the answers into the registration, the header,
// the kept answers, the basic information and the enterprise row. Two handlers are pushed, the
// first for the registration dialog and the second for the notices, as the start opens them in
// that order.
void FlowTest::manufacturingRegistrationWritesTheFirstRows()
{
    QFETCH(QString, item);
    QFETCH(qint64, itemCode);
    QFETCH(QString, noticesFolder);
    QFETCH(bool, leftovers);

    KEPMainModel *model = KEPMainModel::getModel();
    if (leftovers) {
        // An earlier attempt left its answers and a header behind.
        Declarer_RegisterInformation earlier;
        // The old name has to be gone at the end: one row of answers with the new name and one
        // header are expected, so the leftovers are replaced and not added to.
        earlier.name = QStringLiteral("旧名字");
        put(earlier);
        put(header(kClient));
    }
    QString shownPlan;
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        dialog->show();
        choose(dialog, "type", item);
        setLine(dialog, "name", QStringLiteral("张三"));
        setLine(dialog, "enterpriseName", QStringLiteral("某某装备有限公司"));
        choose(dialog, "entNature", QStringLiteral("民营企业及其他"));
        choose(dialog, "departmentName", kUnit);
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        // Hands back the result the dialog set itself, so that a registration the dialog refuses
        // does not pass for an accepted one.
        return dialog->result();
    });
    NoticesSeen notices;
    KEPModalRunner::pushHandler(noticesReader(&notices));
    // Stored times have whole seconds. Begun at 10:00:00.700, the test could find a row stamped
    // 10:00:00, which lies before its own start; with one second taken off, 09:59:59.700 is
    // compared and the check holds.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);

    QVERIFY(KEPEdit::getEdit()->showEdit(ProjectPlanIm));
    QVERIFY2(KEPMessageBox::shown().isEmpty(), qPrintable(FacadeTest::shownTexts().join('\n')));
    QVERIFY(notices.shown);
    QVERIFY(!notices.specialSupport);
    QCOMPARE(notices.folder, noticesFolder);

    const QList<KEP_Table_Registration> rows =
        KEP_FOUND(model->getAllRecords<KEP_Table_Registration>());
    QCOMPARE(rows.size(), 1);
    const KEP_Table_Registration &r = rows.first();
    QCOMPARE(r.JiHuaLeiXingBianMa, qint64(ProjectPlanIm));
    QCOMPARE(r.JiHuaLeiXingMingCheng, QStringLiteral("制造业人才支持计划"));
    QCOMPARE(r.ShenBaoLeiXingBianMa, itemCode);
    QCOMPARE(r.ShenBaoLeiXingMingCheng, item);
    QCOMPARE(r.ShenBaoZiLeiXingBianMa, qint64(0));
    QVERIFY(r.ShenBaoZiLeiXingMingCheng.isEmpty());
    QCOMPARE(r.ShenBaoRenXingMing, QStringLiteral("张三"));
    QCOMPARE(r.QiYeMingCheng, QStringLiteral("某某装备有限公司"));
    QCOMPARE(r.departmentName, kUnit);
    QCOMPARE(r.ShenBaoSheng, kUnit);
    QCOMPARE(r.ShuJuKuBanBen, QStringLiteral("2025.01.01"));
    QCOMPARE(r.ChengXuBanBen, QStringLiteral("2025.01.01"));
    const QDateTime created =
        QDateTime::fromString(r.ChuangJianShiJian, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY(created.isValid());
    QVERIFY(created >= started);
    // Exactly 32 hexadecimal digits in either case: a form with dashes or braces fails.
    QVERIFY(
        QRegularExpression(QStringLiteral("^[0-9a-fA-F]{32}$")).match(r.ShenBaoBiaoShi).hasMatch());
    QCOMPARE(r.SheBeiShiBieMa, KEPUtils::getDeviceId());
    QVERIFY(!r.SheBeiShiBieMa.isEmpty());
    // The registration the model keeps in memory must equal the stored row in full, so that the
    // window now and the window after the next start work from the same values.
    QCOMPARE(model->getRegistration(), r);

    const QList<KEP_Table_Header> headers = KEP_FOUND(model->getAllRecords<KEP_Table_Header>());
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.first().ShuJuKuMingCheng, kClient);
    QCOMPARE(headers.first().BanBenHao, QStringLiteral("2"));

    const QList<Declarer_RegisterInformation> answers =
        KEP_FOUND(model->getAllRecords<Declarer_RegisterInformation>());
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().name, QStringLiteral("张三"));
    QCOMPARE(answers.first().type, item);
    QCOMPARE(answers.first().departmentProvince, kUnit);

    // The manufacturing plan gets one first row in each of its two tables, and the special-support
    // table further down must stay empty.
    QCOMPARE(countOf<Declarer_ImBasicInfo>(), 1);
    const auto basic = KEP_FOUND(model->getFirstRecord<Declarer_ImBasicInfo>());
    QCOMPARE(basic.name, QStringLiteral("张三"));
    QCOMPARE(basic.idName, QStringLiteral("张三"));
    QCOMPARE(basic.plan, QStringLiteral("制造业人才支持计划"));
    QCOMPARE(basic.plan_Id, qint64(ProjectPlanIm));
    QCOMPARE(basic.type, item);
    QCOMPARE(basic.type_Id, itemCode);
    QCOMPARE(basic.subType_Id, qint64(0));
    QCOMPARE(basic.enterpriseName, QStringLiteral("某某装备有限公司"));
    QCOMPARE(basic.departmentName, kUnit);
    QCOMPARE(basic.departmentProvince, kUnit);
    QCOMPARE(basic.entNature, QStringLiteral("民营企业及其他"));
    QVERIFY(QDateTime::fromString(basic.time, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
    QCOMPARE(countOf<Declarer_ImEntInfo>(), 1);
    const auto enterprise = KEP_FOUND(model->getFirstRecord<Declarer_ImEntInfo>());
    QCOMPARE(enterprise.enterpriseName, QStringLiteral("某某装备有限公司"));
    QCOMPARE(enterprise.entNature, QStringLiteral("民营企业及其他"));
    QCOMPARE(countOf<Declarer_TeltBasicInfo>(), 0);

    QVERIFY(mainWindow());
    QCOMPARE(m_builtFor.size(), 1);
    QCOMPARE(m_builtFor.first().ShenBaoLeiXingBianMa, itemCode);
    // The bound field shows the registered name, so the first row has to be stored before the page
    // loads its fields.
    QCOMPARE(m_page->findChild<QLineEdit *>(QStringLiteral("name"))->text(),
             QStringLiteral("张三"));

    // The next start opens the declaration at once.
    mainWindow()->close();
    settle();
    QVERIFY(KEPEdit::getEdit()->showEdit(ProjectPlanIm));
    // Still two: the registration dialog and the notices of the first start. The second start may
    // not run any dialog.
    QCOMPARE(KEPModalRunner::runCount(), 2);
    QVERIFY(mainWindow());
}

void FlowTest::specialSupportRegistrationCodesTheCategory_data()
{
    // The category is the object name of the check box to click, and the sub-item is the code it
    // must give. With no box clicked the code is 0 and the special-support notices appear; with
    // one, the notices come from the folder "default".
    QTest::addColumn<QString>("category");
    QTest::addColumn<qint64>("subItem");
    QTest::addColumn<bool>("specialNotices");
    QTest::newRow("no category") << QString() << qint64(0) << true;
    QTest::newRow("integrated circuits") << "checkBoxIc" << qint64(ProjectItemIc) << false;
    QTest::newRow("artificial intelligence") << "checkBoxAi" << qint64(ProjectItemAi) << false;
}

// Follows the same road as the manufacturing test with the other plan, which brings up another
// dialog class, fills another table of basic information and gives the header version 1 instead of
// 2.
void FlowTest::specialSupportRegistrationCodesTheCategory()
{
    QFETCH(QString, category);
    QFETCH(qint64, subItem);
    QFETCH(bool, specialNotices);

    QString dialogClass;
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        dialogClass = className(dialog);
        dialog->show();
        if (!category.isEmpty()) {
            // click() raises the clicked signal as a user's press does, which setChecked would
            // not.
            dialog->findChild<QCheckBox *>(category)->click();
        }
        setLine(dialog, "name", QStringLiteral("赵六"));
        setLine(dialog, "enterpriseName", QStringLiteral("某某芯片有限公司"));
        choose(dialog, "departmentName", kUnit);
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        return dialog->result();
    });
    NoticesSeen notices;
    KEPModalRunner::pushHandler(noticesReader(&notices));

    QVERIFY(KEPEdit::getEdit()->showEdit(ProjectPlanTelt));
    QCOMPARE(dialogClass, QStringLiteral("TeltRegisterDialog"));
    QVERIFY(notices.shown);
    QCOMPARE(notices.specialSupport, specialNotices);
    // Without a category the dialog is known by its special-support widget, and no folder is
    // expected of it.
    if (!specialNotices) {
        QCOMPARE(notices.folder, QStringLiteral("default"));
    }

    KEPMainModel *model = KEPMainModel::getModel();
    const auto r = KEP_FOUND(model->getFirstRecord<KEP_Table_Registration>());
    QCOMPARE(r.JiHuaLeiXingBianMa, qint64(ProjectPlanTelt));
    QCOMPARE(r.JiHuaLeiXingMingCheng, QStringLiteral("国家高层次人才特殊支持计划"));
    QCOMPARE(r.ShenBaoLeiXingBianMa, qint64(ProjectItemTelt));
    QCOMPARE(r.ShenBaoZiLeiXingBianMa, subItem);
    QCOMPARE(KEP_FOUND(model->getFirstRecord<KEP_Table_Header>()).BanBenHao, QStringLiteral("1"));
    const auto basic = KEP_FOUND(model->getFirstRecord<Declarer_TeltBasicInfo>());
    QCOMPARE(basic.name, QStringLiteral("赵六"));
    QCOMPARE(basic.type, QStringLiteral("科技创业领军人才"));
    QCOMPARE(basic.type_Id, qint64(ProjectItemTelt));
    QCOMPARE(basic.plan_Id, qint64(ProjectPlanTelt));
    QCOMPARE(basic.subType_Id, subItem);
    QCOMPARE(basic.departmentProvince, kUnit);
    // The tables of the plan that was not chosen must stay empty.
    QCOMPARE(countOf<Declarer_ImBasicInfo>(), 0);
    QCOMPARE(countOf<Declarer_ImEntInfo>(), 0);
    QCOMPARE(m_builtFor.size(), 1);
    QCOMPARE(m_builtFor.first().JiHuaLeiXingBianMa, qint64(ProjectPlanTelt));
}

// Cancels with the dialog's own button and passes on the result the dialog sets. The count of one
// shows that the notices are not shown after a cancelled registration, and the tables checked must
// hold no row.
void FlowTest::cancelledRegistrationWritesNothing()
{
    KEPModalRunner::pushHandler([](QDialog *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
        return dialog->result();
    });
    QVERIFY(!KEPEdit::getEdit()->showEdit(ProjectPlanIm));
    QCOMPARE(KEPModalRunner::runCount(), 1);
    QVERIFY(KEPMessageBox::shown().isEmpty());
    QCOMPARE(countOf<Declarer_RegisterInformation>(), 0);
    QCOMPARE(countOf<KEP_Table_Registration>(), 0);
    QCOMPARE(countOf<KEP_Table_Header>(), 0);
    QVERIFY(m_builtFor.isEmpty());
}

void FlowTest::failedRegistrationWriteOpensNoWindow_data()
{
    // Chooses how the write is made to fail: by a dropped table, by a lock or by a disk without
    // room.
    QTest::addColumn<QString>("cause");
    // What the box says before the file's path; an unknown cause names none.
    QTest::addColumn<QString>("text");
    QTest::newRow("a table the file lacks") << "unknown"
                                            << "注册信息保存失败";
    QTest::newRow("the file held by another program") << "held"
                                                      << "申报文件正被其他程序使用：";
    QTest::newRow("a full file system") << "full"
                                        << "磁盘空间不足，未能保存：";
}

// A registration that cannot be stored says why in one box: a known cause
// in the words of the table of causes with the file's path, any other as
// "注册信息保存失败" without SQLite's message. It opens no window and keeps
// nothing of the registration.
void FlowTest::failedRegistrationWriteOpensNoWindow()
{
    QFETCH(QString, cause);
    QFETCH(QString, text);
    // The failure it expects shows as a debug line.
    const KEPTest::DebugLinesOn debugLines;
    KEPMainModel *model = KEPMainModel::getModel();
    // Kept in a pointer so that only the full-disk row mounts anything; the other two also run
    // where mounting is not possible.
    std::unique_ptr<SmallFileSystem> disk;
    if (cause == QLatin1String("full")) {
        disk = std::make_unique<SmallFileSystem>();
        if (!disk->isMounted()) {
            QSKIP("no small file system can be mounted here");
        }
        model->resetDb(disk->filePath(QStringLiteral("db")), KEPOpenMode::ReadWrite);
        QVERIFY(model->m_pStorageWapper);
    }
    // The path the box has to name: the file on the small disk if there is one, otherwise the
    // usual working file.
    const QString path = currentDbFilePath;
    if (cause == QLatin1String("unknown")) {
        // The enterprise row cannot be read, so none is written in its place.
        model->m_pStorageWapper->storage()->exec("DROP TABLE Declarer_ImEntInfo");
    }
    // Lives outside the handler, so that the lock lasts beyond the dialog until showEdit has
    // returned.
    std::unique_ptr<HeldFile> held;
    bool filled = false;
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        dialog->show();
        setLine(dialog, "name", QStringLiteral("张三"));
        setLine(dialog, "enterpriseName", QStringLiteral("某某公司"));
        choose(dialog, "entNature", QStringLiteral("中央企业"));
        auto *units = dialog->findChild<QComboBox *>(QStringLiteral("departmentName"));
        units->setCurrentIndex(1);
        // The start has read the file; its registration meets the cause.
        if (cause == QLatin1String("held")) {
            model->m_pStorageWapper->storage()->setBusyTimeoutForTesting(20);
            held = std::make_unique<HeldFile>(path);
        } else if (disk) {
            filled = disk->fill();
        }
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        return dialog->result();
    });

    QVERIFY(!KEPEdit::getEdit()->showEdit(ProjectPlanIm));
    // Shows that the intended cause was really in place, since a failure for some other reason
    // could look alike. Both conditions hold at once for a row they do not concern: without a
    // disk, for example, the value of filled does not count.
    QVERIFY(cause != QLatin1String("held") || (held && held->isHolding()));
    QVERIFY(!disk || filled);
    // The counts below read the same file, so the lock has to go first.
    held.reset();
    const QString shown = cause == QLatin1String("unknown") ? text : text + path;
    QCOMPARE(FacadeTest::shownTexts(), QStringList{shown});
    // No notices, no window, and nothing of the registration kept.
    QCOMPARE(KEPModalRunner::runCount(), 1);
    QVERIFY(m_builtFor.isEmpty());
    QCOMPARE(countOf<Declarer_RegisterInformation>(), 0);
    QCOMPARE(countOf<KEP_Table_Registration>(), 0);
    QCOMPARE(countOf<KEP_Table_Header>(), 0);
    QCOMPARE(countOf<Declarer_ImBasicInfo>(), 0);
}

// Gives the working file a registration of its own and views a second file. What exists only while
// the viewing window is open is checked inside the handler; afterwards the model must be back on
// the working file, writable and with its own registration.
void FlowTest::viewingLeavesTheFileAndTheWorkingFileAsTheyWere()
{
    KEPMainModel *model = KEPMainModel::getModel();
    put(header(kClient));
    put(registration(ProjectPlanIm, ProjectItemXianJinZhiZao));
    // put writes past what the model keeps in memory, so the registration has to be loaded before
    // it can serve as the value to compare with.
    QVERIFY(model->loadRegistration().found());
    const KEP_Table_Registration working = model->getRegistration();
    const QString viewed =
        makeFile(QStringLiteral("declaration.KEP"), {kChecked}, true, QStringLiteral("被查看人"));
    const QByteArray hash = KEPTest::fileHash(viewed);

    bool readOnlyWhileOpen = false;
    QString shownName;
    QStringList editable;
    // Turns null when the viewing window is deleted, which must have happened by the time showEdit
    // returns.
    QPointer<QDialog> window;
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        window = dialog;
        readOnlyWhileOpen = KEPEdit::getEdit()->isReadOnlyMode();
        // The window is shown and events are let through before any widget is judged, so that the
        // read-only pass has been over the page.
        dialog->show();
        settle();
        shownName = m_page->findChild<QLineEdit *>(QStringLiteral("name"))->text();
        // The search goes down into compound widgets, so the line edit inside a combo or spin box
        // is judged on its own. The type test leaves out helper widgets such as viewports, and
        // what remains usable and is not one of the four spared buttons lands in the list, which
        // must be empty.
        for (QWidget *widget : m_page->findChildren<QWidget *>()) {
            const bool spared = widget->objectName() == QLatin1String("printPreviewButton") ||
                                widget->objectName() == QLatin1String("attachment00_ShowButton") ||
                                widget->objectName() == QLatin1String("viewButton") ||
                                widget->objectName() == QLatin1String("verifyButton");
            if (!spared && widget->isEnabled() && !isReadOnly(widget) &&
                (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget) ||
                 qobject_cast<QTextEdit *>(widget) || qobject_cast<QComboBox *>(widget))) {
                editable << widget->objectName();
            }
        }
        // A save attempted anyway writes nothing.
        auto *save = m_page->findChild<QPushButton *>(QStringLiteral("saveButton"));
        // The signal is raised directly, because click() does nothing on a disabled button.
        emit save->clicked();
        return int(QDialog::Rejected);
    });

    QVERIFY(KEPEdit::getEdit()->showEdit(viewed));
    QVERIFY2(KEPMessageBox::shown().isEmpty(), qPrintable(FacadeTest::shownTexts().join('\n')));
    QVERIFY(readOnlyWhileOpen);
    QCOMPARE(shownName, QStringLiteral("被查看人"));
    QCOMPARE(editable, QStringList());
    QCOMPARE(m_builtFor.size(), 1);
    // The page must be built for the item of the viewed file; the working file's registration has
    // another one.
    QCOMPARE(m_builtFor.first().ShenBaoLeiXingBianMa, qint64(ProjectItemXianJinJiChuGongYi));

    QVERIFY(window.isNull());
    QVERIFY(!KEPEdit::getEdit()->isReadOnlyMode());
    QCOMPARE(KEPTest::fileHash(viewed), hash);
    QCOMPARE(currentDbFilePath, m_path);
    QVERIFY(!model->m_pStorageWapper->isReadOnly());
    QCOMPARE(model->getRegistration(), working);
}

// The model comes back to the editor's file after a viewing: where the
// working file's registration cannot be read again (another program holds
// the file), the model keeps the editor's own, never the viewed file's, and
// one box says why.
void FlowTest::aWorkingFileHeldAfterViewingKeepsTheEditorsRegistration()
{
    KEPMainModel *model = KEPMainModel::getModel();
    put(header(kClient));
    put(registration(ProjectPlanIm, ProjectItemXianJinZhiZao));
    QVERIFY(model->loadRegistration().found());
    const KEP_Table_Registration working = model->getRegistration();
    const QString viewed =
        makeFile(QStringLiteral("declaration.KEP"), {kChecked}, true, QStringLiteral("被查看人"));
    model->m_pStorageWapper->storage()->setBusyTimeoutForTesting(20);
    std::unique_ptr<HeldFile> held;
    // The lock is taken while the viewing dialog runs: the viewed file has been opened by then,
    // and only the way back to the working file meets the lock.
    KEPModalRunner::pushHandler([&](QDialog *) {
        held = std::make_unique<HeldFile>(m_path);
        return int(QDialog::Rejected);
    });

    // Still true, since the viewing itself succeeded and only the return was hindered.
    QVERIFY(KEPEdit::getEdit()->showEdit(viewed));
    QVERIFY(held && held->isHolding());
    QCOMPARE(FacadeTest::shownTexts(),
             QStringList{QStringLiteral("申报文件正被其他程序使用：") + m_path});
    QCOMPARE(currentDbFilePath, m_path);
    QCOMPARE(model->getRegistration(), working);
}

// A viewed path without a file is reported by name, no dialog runs, and the model keeps the
// working file open.
void FlowTest::unreadableViewedFileIsReported()
{
    const QString path = m_dir->filePath(QStringLiteral("missing.KEP"));
    QVERIFY(!KEPEdit::getEdit()->showEdit(path));
    QCOMPARE(KEPMessageBox::last().title, QStringLiteral("无法查看申报文件"));
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("找不到文件：") + path);
    // Opening a missing database can create it, so the test makes sure that the attempt left no
    // file at the path.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(KEPModalRunner::runCount(), 0);
    QCOMPARE(currentDbFilePath, m_path);
    QVERIFY(KEPMainModel::getModel()->m_pStorageWapper);
}

void FlowTest::readOnlyPassSparesWhatOnlyShows_data()
{
    // Mode 1 is the viewing window meant to run modally, 2 the read-only window that is merely
    // shown, and 0 the editable window.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("readOnly");

    struct Row
    {
        const char *widget;
        // The two viewing windows differ only for the print preview and the first attachment
        // button, which stay usable in the modal one and are disabled in the other.
        bool enabledExec;
        bool enabledShow;
        // What isReadOnly answers, so it is false for widgets that are blocked by being disabled
        // or that have no such state.
        bool readOnly;
    };
    const Row rows[] = {
        {"printPreviewButton", true, false, false},
        {"attachment00_ShowButton", true, false, false},
        {"attachment01_ShowButton", false, false, false},
        {"viewButton", true, true, false},
        {"verifyButton", true, true, false},
        {"saveButton", false, false, false},
        {"name", true, true, true},
        {"baseResume", true, true, true},
        {"editableCombo", false, false, false},
        {"editableCombo.lineEdit", false, false, true},
        {"plainCombo", false, false, false},
        {"spin", true, true, false},
        {"spin.lineEdit", true, true, true},
        {"radio", false, false, false},
        {"check", false, false, false},
    };
    // Each of the fifteen entries is tried in the three modes, which makes 45 test rows.
    for (const Row &row : rows) {
        QTest::addRow("exec %s", row.widget) << 1 << row.widget << row.enabledExec << row.readOnly;
        QTest::addRow("show %s", row.widget) << 2 << row.widget << row.enabledShow << row.readOnly;
        // An editable window changes nothing.
        const bool disabledByItsPage = qstrcmp(row.widget, "attachment01_ShowButton") == 0;
        QTest::addRow("editable %s", row.widget) << 0 << row.widget << !disabledByItsPage << false;
    }
}

void FlowTest::readOnlyPassSparesWhatOnlyShows()
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    QFETCH(bool, enabled);
    QFETCH(bool, readOnly);

    KEPEditManager *manager = KEPEditManager::getManager();
    // Asks the edit manager directly, past showEdit. The working file holds neither header nor
    // registration, and the factory returns the fixture page whatever registration it is given.
    QDialog *window = mode == 1   ? manager->createExecReadOnlyEdit()
                      : mode == 2 ? manager->createShowReadOnlyEdit()
                                  : manager->createNormalEdit();
    QVERIFY(window);
    const Qt::WindowFlags buttons =
        Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    // Masking leaves out the other flags the window may have, so that just these three buttons are
    // required.
    QCOMPARE(window->windowFlags() & buttons, buttons);
    window->show();
    settle();
    QWidget *target = resolve(m_page, widget);
    QVERIFY(target);
    QCOMPARE(target->isEnabled(), enabled);
    QCOMPARE(isReadOnly(target), readOnly);
    // The page itself is left as it is.
    QVERIFY(m_page->isEnabled());
}

void FlowTest::rowDialogsFollowTheReadOnlyMode()
{
    KEPEditManager *manager = KEPEditManager::getManager();
    QDialog *normal = manager->createNormalEdit();
    // Kept aside, because m_page moves on to the page of the viewing window when that is built.
    QPointer<FixtureMainPage> normalPage = m_page;
    normal->show();
    settle();
    QDialog *row = normalPage->openRowDialog();
    settle();
    QVERIFY(!row->findChild<QLineEdit *>(QStringLiteral("rowField"))->isReadOnly());
    // Only closed, not deleted: the same dialog is shown again below under the read-only mode.
    row->close();

    QDialog *viewing = manager->createExecReadOnlyEdit();
    viewing->show();
    settle();
    QDialog *viewingRow = m_page->openRowDialog();
    settle();
    QVERIFY(viewingRow->findChild<QLineEdit *>(QStringLiteral("rowField"))->isReadOnly());

    // While the viewing window is open, a row dialog shown again from the
    // editable window is made read-only as well; nothing is undone later.
    row->show();
    settle();
    QVERIFY(row->findChild<QLineEdit *>(QStringLiteral("rowField"))->isReadOnly());
    // Both windows are closed here, since cleanup knows only the page built last.
    viewing->close();
    normal->close();
    settle();
}

// Counts the signals of the mode over two read-only windows and an editable one. The mode begins
// once, with the first read-only window, and ends once, when the last of them has gone; what
// happens to the editable window does not count.
void FlowTest::readOnlyModeLastsWhileAReadOnlyWindowIsOpen()
{
    KEPEditManager *manager = KEPEditManager::getManager();
    QSignalSpy begins(manager, &KEPEditManager::beginReadOnlyMode);
    QSignalSpy ends(manager, &KEPEditManager::endReadOnlyMode);

    QDialog *normal = manager->createNormalEdit();
    QDialog *first = manager->createShowReadOnlyEdit();
    QPointer<QDialog> second = manager->createExecReadOnlyEdit();
    // No window has been shown yet, so it is the creation that begins the mode, and the second
    // read-only window raises no further signal.
    QCOMPARE(begins.count(), 1);
    QVERIFY(KEPEdit::getEdit()->isReadOnlyMode());

    normal->show();
    // Closing the editable window, and then the first of the two read-only ones, must leave the
    // mode on while the second still exists.
    normal->close();
    QVERIFY(KEPEdit::getEdit()->isReadOnlyMode());
    first->show();
    first->close();
    QCOMPARE(ends.count(), 0);
    QVERIFY(KEPEdit::getEdit()->isReadOnlyMode());
    // A window deleted without a close leaves its set as well.
    delete second.data();
    QCOMPARE(ends.count(), 1);
    QVERIFY(!KEPEdit::getEdit()->isReadOnlyMode());
    settle();

    // A window that could not be built must not begin the mode, as there would be nothing whose
    // closing could end it.
    m_noPages = true;
    QVERIFY(!manager->createExecReadOnlyEdit());
    QCOMPARE(begins.count(), 1);
    QVERIFY(!KEPEdit::getEdit()->isReadOnlyMode());
}

// The check service finds a page's widget by field name. Its answer has to follow the page opened
// last and go back to the editable page once the viewing window has been deleted.
void FlowTest::checkJudgesTheEditableWindowAgainAfterViewing()
{
    KEPEditManager *manager = KEPEditManager::getManager();
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    const QString field = QStringLiteral("baseResume");
    QDialog *normal = manager->createNormalEdit();
    QPointer<FixtureMainPage> editable = m_page;
    normal->show();
    QCOMPARE(service->findPageWidget(field), editable->findChild<QWidget *>(field));

    QDialog *viewing = manager->createExecReadOnlyEdit();
    // A page of its own must have been built for the viewing, or the comparison below could not
    // tell the two windows apart.
    QVERIFY(m_page != editable);
    QCOMPARE(service->findPageWidget(field), m_page->findChild<QWidget *>(field));
    viewing->show();
    viewing->close();
    // close() leaves the deletion to a later event. Sending the deferred deletions now removes the
    // window with its page, so m_page turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_page.isNull());
    QCOMPARE(service->findPageWidget(field), editable->findChild<QWidget *>(field));
    // The comparison before would also hold with null on both sides, so the widget is checked on
    // its own.
    QVERIFY(service->findPageWidget(field));
    // Closed here, because m_page is null by now and cleanup would find no window.
    normal->close();
}

// Returns the test as a plain QObject, so that the caller can run it without seeing the class. The
// new object has no parent, so the caller takes it over.
QObject *makeFlowTest()
{
    return new FlowTest;
}

#include "FlowTest.moc"
