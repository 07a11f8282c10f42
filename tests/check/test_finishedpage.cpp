#include "CheckFixtures.h"
#include "KEPDatabaseKey.h"

#include "KEPCauseTexts.h"
#include "KEPDeclarationFile.h"
#include "KEPFieldCheckService.h"
#include "KEPKeyedOpens.h"
#include "KEPMainModel.h"
#include "KEPNewFile.h"
#include "KEPPrintPreviewDialog.h"
#include "KEPRecords.h"
#include "KEPReportLoading.h"
#include "KEPReportPreviewWidget.h"
#include "KEPResource.h"
#include "KEPResultReads.h"
#include "KEPStorageManager.h"
#include "KEPTemporaryCopies.h"
#include "KEPTestSupport.h"
#include "KEPUserFolders.h"
#include "KEPViewedFile.h"
#include "SharedFinishedPage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <QElapsedTimer>

#include <QProcess>
#include <QScopeGuard>
#include <atomic>
#include <csignal>
#include <thread>

#include <cstring>

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <sqlcipher/sqlite3.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using CheckFixture::FixtureMainWindow;
using CheckFixture::recordOps;

namespace {

enum class Action { Verify, Preview, Generate };

// What stands between the declaration and a passed check.
enum class Gap {
    None,
    // A required field empty in the stored row.
    Stored,
    // Input typed on the first page and not saved.
    Unsaved,
};

// Where a generation meets its cause.
enum class Place {
    // The target's folder is not there.
    MissingFolder,
    // The user may not make a file in the target's folder (mode 555).
    UnwritableFolder,
    // The target's folder is on a file system mounted read-only.
    ReadOnlyMount,
    // The cache folder, where the copy is made, has no room.
    FullCacheFolder,
    // The cache folder's name is a file: no private folder can be made.
    UnmadeCacheFolder,
    // The cache folder is there, of mode 555: the client's folder cannot be
    // made in it.
    UnwritableCacheFolder,
    // The target's name is longer than the file system takes (256 bytes).
    LongName,
    // Another user's pipe at the target, in a sticky folder of theirs.
    OtherUsersPipe,
};

const QString kIncomplete = QStringLiteral("填报数据不完整，请补充信息后再次校验。");
const QString kPreviewRefused =
    QStringLiteral("填报数据不完整，请补充信息后再次校验，通过校验后再打印预览。");
const QString kGenerationRefused =
    QStringLiteral("填报数据不完整，请补充信息后再次校验，通过校验后再生成。");
const QString kChangeTarget = QStringLiteral("\n请更换生成位置重新生成。");

using KEPTest::fileHash;

QString headerKind(const QString &path)
{
    const auto wrapper = KEPStorageManager::instance()->openStorageWrapper(path);
    KEP_Table_Header header;
    return wrapper && KEPTest::readFirst(*wrapper, header) ? header.ShuJuKuMingCheng : QString();
}

// The texts the report prints for an item name, page by page.
QStringList printedTexts(KEPReport::ReportEngine *engine, const QString &itemName)
{
    QStringList texts;
    const KEPReport::ReportLayout layout = engine->layout(96);
    for (const KEPReport::LayoutPage &page : layout.pages) {
        for (const KEPReport::LayoutBand &band : page.bands) {
            for (const KEPReport::LayoutItem &item : band.items) {
                if (item.name == itemName) {
                    texts << item.text;
                }
            }
        }
    }
    return texts;
}

// Makes another file the working file for the life of the object.
class WorkOn
{
public:
    explicit WorkOn(const QString &path) : m_previous(currentDbFilePath)
    {
        CheckFixture::useDeclarationFile(path);
    }
    ~WorkOn() { CheckFixture::useDeclarationFile(m_previous); }
    WorkOn(const WorkOn &) = delete;
    WorkOn &operator=(const WorkOn &) = delete;

private:
    QString m_previous;
};

// The declarer's name in the file's registration; empty when none is read.
QString declarerIn(const QString &path)
{
    const auto wrapper = KEPStorageManager::instance()->openStorageWrapper(path);
    KEP_Table_Registration registration;
    return wrapper && KEPTest::readFirst(*wrapper, registration) ? registration.ShenBaoRenXingMing
                                                                 : QString();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Every file and folder below the folder (links not followed), by its path
// inside it: a file's hash, a folder's empty text.
QMap<QString, QByteArray> treeOf(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QFileInfo entry = entries.fileInfo();
        tree.insert(path.mid(folder.size() + 1),
                    entry.isDir() && !entry.isSymLink() ? QByteArray() : KEPTest::fileHash(path));
    }
    return tree;
}

// The events of named entries the watch has seen so far, "<name> <mask>"
// each; the folder's own (a listing) are left out.
QStringList namedEventsOf(int watch)
{
    QStringList events;
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t size = 0;
    while ((size = ::read(watch, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < size;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->len > 0) {
                events << QFile::decodeName(event->name) + QLatin1Char(' ') +
                              QString::number(event->mask, 16);
            }
        }
    }
    return events;
}

// What the other user put under a name: a link to the folder, a folder of
// theirs that nothing entered, a pipe, or their file as they wrote it.
bool holdsWhatTheyPlanted(const QString &path, const QString &kind, const QString &linkTarget)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 ||
        status.st_uid == ::geteuid()) {
        return false;
    }
    if (kind == QLatin1String("link")) {
        return S_ISLNK(status.st_mode) && QFile::symLinkTarget(path) == linkTarget;
    }
    if (kind == QLatin1String("folder")) {
        return S_ISDIR(status.st_mode) && filesIn(path).isEmpty();
    }
    if (kind == QLatin1String("fifo")) {
        return S_ISFIFO(status.st_mode);
    }
    QFile file(path);
    return S_ISREG(status.st_mode) && file.open(QIODevice::ReadOnly) && file.readAll() == "theirs";
}

// Another user who watches a shared folder and, whenever a name appears,
// makes first what SQLite would open beside it: a pipe, which hangs the
// writer that opens it, or a link to a file of theirs that any user may
// write, which would receive the pages written into it. What it plants
// only appears (IN_CREATE, IN_ATTRIB); every other event is the client's.
class SharedFolderWatcher
{
public:
    SharedFolderWatcher(const QString &folder, bool pipes) : m_folder(folder), m_pipes(pipes)
    {
        m_theirs = m_own.filePath(QStringLiteral("theirs"));
        KEPTest::writeFileBytes(m_theirs, "another user's file");
        ::chmod(QFile::encodeName(m_theirs).constData(), 0666);
        KEPTest::giveToOtherUser(m_theirs);
        m_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(m_watch, QFile::encodeName(folder).constData(), IN_ALL_EVENTS);
    }
    ~SharedFolderWatcher() { ::close(m_watch); }

    bool isWatching() const { return m_watch >= 0; }
    void plant(const QString &name)
    {
        const QByteArray path = QFile::encodeName(m_folder + QLatin1Char('/') + name);
        if (m_planted.contains(name) ||
            (m_pipes ? ::mkfifo(path.constData(), 0666)
                     : ::link(QFile::encodeName(m_theirs).constData(), path.constData())) != 0) {
            return;
        }
        m_planted << name;
    }
    const QStringList &planted() const { return m_planted; }
    QByteArray theirsHash() const { return KEPTest::fileHash(m_theirs); }
    // Reads what happened meanwhile, planting beside each new name; each
    // event of the client's as "<name> <event>".
    void watch(int waitMs)
    {
        pollfd ready{m_watch, POLLIN, 0};
        ::poll(&ready, 1, waitMs);
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t size = 0;
        while ((size = ::read(m_watch, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
                record(name, event->mask);
            }
        }
    }
    const QStringList &events() const { return m_events; }

private:
    void record(const QString &name, uint32_t mask)
    {
        // The folder itself listed, as a sweep of it does.
        if (name.isEmpty()) {
            return;
        }
        if (m_planted.contains(name) && (mask & ~(IN_CREATE | IN_ATTRIB | IN_ISDIR)) == 0) {
            return;
        }
        static const QList<QPair<uint32_t, const char *>> kinds{
            {IN_CREATE, "created"},      {IN_OPEN, "opened"},
            {IN_MODIFY, "written"},      {IN_ACCESS, "read"},
            {IN_CLOSE_WRITE, "closed"},  {IN_CLOSE_NOWRITE, "closed"},
            {IN_MOVED_TO, "renamed to"}, {IN_MOVED_FROM, "renamed from"},
            {IN_DELETE, "removed"},      {IN_ATTRIB, "changed"}};
        for (const auto &kind : kinds) {
            if ((mask & kind.first) != 0) {
                m_events << name + QLatin1Char(' ') + QLatin1String(kind.second) +
                                ((mask & IN_ISDIR) != 0 ? QStringLiteral(" (folder)") : QString());
            }
        }
        if ((mask & IN_CREATE) != 0 && !m_planted.contains(name)) {
            for (const char *suffix : {"-journal", "-wal", "-shm"}) {
                plant(name + QLatin1String(suffix));
            }
        }
    }

    QTemporaryDir m_own;
    QString m_theirs;
    QString m_folder;
    bool m_pipes;
    int m_watch = -1;
    QStringList m_planted;
    QStringList m_events;
};

// For root, whom file modes do not bind: the capabilities that pass them
// are lowered from this thread's effective set for the life of the object,
// so that a folder of mode 555 refuses a new file as it does for any user.
class FileModesBind
{
public:
    FileModesBind()
    {
        if (::geteuid() != 0) {
            return;
        }
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, m_saved) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, m_saved, sizeof lowered);
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            lowered[capability / 32].effective &= ~(1u << (capability % 32));
        }
        m_lowered = ::syscall(SYS_capset, &header, lowered) == 0;
    }
    ~FileModesBind()
    {
        if (m_lowered) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            ::syscall(SYS_capset, &header, m_saved);
        }
    }
    FileModesBind(const FileModesBind &) = delete;
    FileModesBind &operator=(const FileModesBind &) = delete;

private:
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};

// The generation probe installed in an application folder of its own, as
// the client is installed: its program, and the folder, where it writes
// the lists it keeps.
struct InstalledProbe
{
    KEPTest::AppFolder folder;
    const QString program = folder.installProgram(qEnvironmentVariable("KEP_GENERATION_PROBE"));
};

// The system's environment with the cache folder a generation makes its
// private folder in.
QProcessEnvironment environmentWithCache(const QString &cache)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    return environment;
}

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Gap)
Q_DECLARE_METATYPE(Place)

class FinishedPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersFollowTheLastAction_data();
    void offersFollowTheLastAction();
    void leavingThePageWithdrawsTheOffers();
    void hiddenRegisterButtonNeverReacts();

    void previewShowsTheOpenDeclaration_data();
    void previewShowsTheOpenDeclaration();
    void specialSupportReportTicksTheSubItems_data();
    void specialSupportReportTicksTheSubItems();
    void itemWithoutTemplateWarnsAndOpensAnEmptyPreview();
    void reportOfTheOpenFileDerivesNoSecondKey();

    void generatedFileIsTheMarkedCopy_data();
    void generatedFileIsTheMarkedCopy();
    void existingTargetIsReplaced();
    void replacingAsksAboutTheFileWritten_data();
    void replacingAsksAboutTheFileWritten();
    void workingFileIsRefusedAsTarget_data();
    void workingFileIsRefusedAsTarget();
    void generationNamesItsCauseInOneBox_data();
    void generationNamesItsCauseInOneBox();
    void anyNameTheFileSystemTakesIsGenerated_data();
    void anyNameTheFileSystemTakesIsGenerated();
    void targetThatCannotBeReplacedIsLeftAlone();
    void copyThatCannotBeMarkedLeavesNoFile();
    void cancelledDialogGeneratesNothing();
    void generationOpensNothingInASharedFolderButItsRename_data();
    void generationOpensNothingInASharedFolderButItsRename();
    void generationBesideAnOwnerWhoSwapsEveryNameKeepsTheDeclarersFiles_data();
    void generationBesideAnOwnerWhoSwapsEveryNameKeepsTheDeclarersFiles();
    void newFileSwappedBeforeItTakesItsPlaceReplacesNothing_data();
    void newFileSwappedBeforeItTakesItsPlaceReplacesNothing();
    void generationOnAFullDiskNamesItAndLeavesNothing();
    void generationFromAViewedFileReadsOnlyItsCopy();
    void aViewedFileReplacedOrRemovedIsStillShownAsItWasOpened_data();
    void aViewedFileReplacedOrRemovedIsStillShownAsItWasOpened();
    void generationHandsInOnlyWhatWasCommitted();
    void aNewFileReplacedBeforeItTakesItsPlaceIsNamed();
    void anotherUsersFolderLosesOnlyTheGenerationsOwnFile_data();
    void anotherUsersFolderLosesOnlyTheGenerationsOwnFile();
    void aNotedFileGoesOnlyWhileItsNameLeadsToIt_data();
    void aNotedFileGoesOnlyWhileItsNameLeadsToIt();
    void aWorkingFileWithAWriteAheadLogIsHandedInWithARollbackJournal();
    void aGenerationKilledAsItsNewFileIsMadeLeavesNothing_data();
    void aCacheFolderAnotherUserSwapsLeadsNothingIntoTheirs_data();
    void aCacheFolderAnotherUserSwapsLeadsNothingIntoTheirs();
    void withoutProcACacheFolderOthersMayRenameInIsRefused_data();
    void withoutProcACacheFolderOthersMayRenameInIsRefused();
    void aGenerationKilledAsItsNewFileIsMadeLeavesNothing();

private:
    // A complete item-64 declaration in a shown fixture window whose last
    // tab is the real final page.
    void openWindow(qint64 item = 64);
    void openGap();
    void act(Action action);
    bool previewOffered() const;
    bool generationOffered() const;

    QTemporaryDir m_folder;
    std::unique_ptr<KEPTest::DialogAnswering> m_answering;
    std::unique_ptr<FixtureMainWindow> m_window;
    SharedFinishedPage *m_page = nullptr;
};

void FinishedPageTest::initTestCase()
{
    KEPResource::useTemplateFolderForTesting(QStringLiteral(KEP_CHECK_FIXTURES "/print"));
}

void FinishedPageTest::init()
{
    m_answering = std::make_unique<KEPTest::DialogAnswering>();
    CheckFixture::clearDeclaration();
}

void FinishedPageTest::cleanup()
{
    KEPFieldCheckService::getService()->clearInvalidMarks();
    m_window.reset();
    m_answering.reset();
}

void FinishedPageTest::openWindow(qint64 item)
{
    CheckFixture::registerItem(item);
    CheckFixture::writeWorkingHeader();
    CheckFixture::fillDeclaration(item);
    m_page = new SharedFinishedPage;
    m_window = std::make_unique<FixtureMainWindow>(item, QStringList(), m_page);
    m_window->show();
    KEPFieldCheckService::getService()->registerPageWidgets(m_window.get());
    m_window->topTabs()->setCurrentWidget(m_page);
}

void FinishedPageTest::openGap()
{
    const QVector<KEPCheckEntry> &chain = m_window->chain();
    recordOps(chain.first().tableName)
        .blankColumn(FixtureMainWindow::fieldColumnsFor(chain, 0).first());
}

void FinishedPageTest::act(Action action)
{
    switch (action) {
    case Action::Verify:
        m_page->onVerifyData();
        break;
    case Action::Preview:
        m_page->onPrintPreview();
        break;
    case Action::Generate:
        m_page->onCreateFile();
        break;
    }
}

bool FinishedPageTest::previewOffered() const
{
    return m_page->findChild<QPushButton *>(QStringLiteral("printPreviewButton"))->isEnabled();
}

bool FinishedPageTest::generationOffered() const
{
    return m_page->findChild<QPushButton *>(QStringLiteral("createFileButton"))->isEnabled();
}

void FinishedPageTest::offersFollowTheLastAction_data()
{
    QTest::addColumn<Gap>("gap");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("generation");
    QTest::addColumn<QString>("message");

    const QString unsaved = KEPFieldCheckService::unsavedPageMessage();
    QTest::newRow("verification passed")
        << Gap::None << Action::Verify << true << true << QStringLiteral("数据校验成功");
    QTest::newRow("verification failed")
        << Gap::Stored << Action::Verify << false << false << kIncomplete;
    QTest::newRow("verification stopped at unsaved input")
        << Gap::Unsaved << Action::Verify << false << false << unsaved;
    QTest::newRow("preview dialog closed")
        << Gap::None << Action::Preview << true << true << QString();
    QTest::newRow("preview refused by the check")
        << Gap::Stored << Action::Preview << true << false << kPreviewRefused;
    QTest::newRow("preview stopped at unsaved input")
        << Gap::Unsaved << Action::Preview << true << false << unsaved;
    QTest::newRow("generation cancelled")
        << Gap::None << Action::Generate << false << false << QString();
    QTest::newRow("generation refused by the check")
        << Gap::Stored << Action::Generate << false << false << kGenerationRefused;
    QTest::newRow("generation stopped at unsaved input")
        << Gap::Unsaved << Action::Generate << false << false << unsaved;
}

void FinishedPageTest::offersFollowTheLastAction()
{
    QFETCH(Gap, gap);
    QFETCH(Action, action);
    QFETCH(bool, preview);
    QFETCH(bool, generation);
    QFETCH(QString, message);
    openWindow();
    QVERIFY(!previewOffered());
    QVERIFY(!generationOffered());
    // The offers of an earlier passed verification are on.
    m_page->onVerifyData();
    QVERIFY(previewOffered() && generationOffered());
    KEPMessageBox::clear();
    if (gap == Gap::Stored) {
        openGap();
    } else if (gap == Gap::Unsaved) {
        KEPTest::typeInto(qobject_cast<QLineEdit *>(m_window->fields(0).first()),
                          QStringLiteral("typed"));
    }

    act(action);
    QCOMPARE(previewOffered(), preview);
    QCOMPARE(generationOffered(), generation);
    QCOMPARE(KEPMessageBox::last().text, message);
    if (!message.isEmpty()) {
        // One box says why, and only one.
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
        const bool informs = message == QStringLiteral("数据校验成功") || gap == Gap::Unsaved;
        QCOMPARE(KEPMessageBox::last().icon,
                 informs ? QMessageBox::Information : QMessageBox::Warning);
    }
    // A failed check leaves its page current; a passed one the final page.
    QCOMPARE(m_page->isVisible(), gap == Gap::None);
}

void FinishedPageTest::leavingThePageWithdrawsTheOffers()
{
    openWindow();
    m_page->onVerifyData();
    QVERIFY(previewOffered() && generationOffered());
    m_window->topTabs()->setCurrentIndex(0);
    QVERIFY(!previewOffered() && !generationOffered());
    m_window->topTabs()->setCurrentWidget(m_page);
    QVERIFY(!previewOffered() && !generationOffered());
}

void FinishedPageTest::hiddenRegisterButtonNeverReacts()
{
    openWindow();
    auto *button = m_page->findChild<QAbstractButton *>(QStringLiteral("modifyRegisterInfoButton"));
    QVERIFY(button != nullptr);
    QVERIFY(!button->isVisible());
    QVERIFY(m_page->onModifyRegisterInfo());
    QCOMPARE(KEPMessageBox::shown().size(), 0);
    QCOMPARE(KEPModalRunner::runCount(), 0);
}

void FinishedPageTest::previewShowsTheOpenDeclaration_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain folder") << QStringLiteral("plain");
    QTest::newRow("folder with XML and escape characters") << QStringLiteral("R&D <1> \\1 $1");
}

void FinishedPageTest::previewShowsTheOpenDeclaration()
{
    QFETCH(QString, folder);
    QVERIFY(QDir(m_folder.path()).mkpath(folder));
    const WorkOn working(m_folder.filePath(folder + QStringLiteral("/db")));
    openWindow();
    Declarer_ImBasicInfo declarer =
        KEP_FOUND(KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>());
    declarer.name = QStringLiteral("张三");
    QVERIFY(KEPMainModel::getModel()->updateRecord(declarer));

    QStringList printed;
    QString error;
    bool variablesSet = true;
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        auto *preview = qobject_cast<KEPPrintPreviewDialog *>(dialog);
        if (preview != nullptr) {
            printed = printedTexts(preview->getReportEngine(), QStringLiteral("declarer"));
            error = preview->getReportEngine()->lastError();
            variablesSet = preview->getReportEngine()->dataManager()->containsVariable(
                QStringLiteral("subTypeIc"));
        }
        return int(QDialog::Rejected);
    });
    QVERIFY(m_page->onPrintPreview());

    QCOMPARE(KEPModalRunner::runCount(), 1);
    QCOMPARE(error, QString());
    QCOMPARE(printed, QStringList{QStringLiteral("张三")});
    QVERIFY(!variablesSet);
}

// Deriving the key takes a large part of a second: the file the client
// holds open is keyed once, and the report reads through that connection.
void FinishedPageTest::reportOfTheOpenFileDerivesNoSecondKey()
{
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("keyed")));
    const QString path = m_folder.filePath(QStringLiteral("keyed/db"));
    KEPTest::resetKeyedOpens();
    const WorkOn working(path);
    openWindow();
    const QString pdf = m_folder.filePath(QStringLiteral("keyed/report.pdf"));
    int pages = 0;
    QString error;
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        auto *preview = qobject_cast<KEPPrintPreviewDialog *>(dialog);
        if (preview != nullptr) {
            // What the dialog's own exec shows, and its export.
            auto *view = new KEPReport::PreviewReportWidget(dialog);
            view->setReport(preview->getReportEngine());
            pages = view->pageCount();
            error = preview->getReportEngine()->lastError();
            KEPFileDialog::pushFileName(pdf);
            view->printToPDF();
        }
        return int(QDialog::Rejected);
    });
    QVERIFY(m_page->onPrintPreview());
    QCOMPARE(error, QString());
    QVERIFY(pages > 0);
    QVERIFY(QFileInfo(pdf).size() > 0);
    QCOMPARE(KEPMessageBox::shown().size(), 0);
    QCOMPARE(KEPTest::keyedOpens(path), 1);
    // The client's connection is still open and writable.
    Declarer_ImBasicInfo declarer =
        KEP_FOUND(KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>());
    declarer.name = QStringLiteral("李四");
    QVERIFY(KEPMainModel::getModel()->updateRecord(declarer));
}

void FinishedPageTest::specialSupportReportTicksTheSubItems_data()
{
    QTest::addColumn<qint64>("subItem");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("ic");
    QTest::addColumn<QString>("ai");
    QTest::newRow("integrated circuits") << qint64(0x1000) << "集成电路人才"
                                         << "☑集成电路人才"
                                         << "□人工智能人才";
    QTest::newRow("artificial intelligence") << qint64(0x2000) << "人工智能人才"
                                             << "□集成电路人才"
                                             << "☑人工智能人才";
    QTest::newRow("both") << qint64(0x3000) << "集成电路人才,人工智能人才"
                          << "☑集成电路人才"
                          << "☑人工智能人才";
    QTest::newRow("neither") << qint64(0) << ""
                             << "□集成电路人才"
                             << "□人工智能人才";
}

void FinishedPageTest::specialSupportReportTicksTheSubItems()
{
    QFETCH(qint64, subItem);
    QFETCH(QString, names);
    QFETCH(QString, ic);
    QFETCH(QString, ai);
    openWindow(0x3000);
    CheckFixture::registerItem(0x3000, subItem, names);

    QStringList printed;
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        auto *preview = qobject_cast<KEPPrintPreviewDialog *>(dialog);
        if (preview != nullptr) {
            KEPReport::ReportEngine *engine = preview->getReportEngine();
            printed << printedTexts(engine, QStringLiteral("ic"))
                    << printedTexts(engine, QStringLiteral("ai"));
        }
        return int(QDialog::Rejected);
    });
    QVERIFY(m_page->onPrintPreview());
    QCOMPARE(printed, QStringList({ic, ai}));
}

void FinishedPageTest::itemWithoutTemplateWarnsAndOpensAnEmptyPreview()
{
    // The fixture templates hold none for item 16; the message names the
    // item code, not the code combined with the sub-item.
    openWindow(16);
    CheckFixture::registerItem(16, 0x1000, QString());
    int pages = -1;
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        auto *preview = qobject_cast<KEPPrintPreviewDialog *>(dialog);
        if (preview != nullptr) {
            pages = preview->getReportEngine()->layout(96).pages.size();
        }
        return int(QDialog::Rejected);
    });
    QVERIFY(m_page->onPrintPreview());
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("没有找到type=16的报表资源"));
    QCOMPARE(KEPModalRunner::runCount(), 1);
    QCOMPARE(pages, 0);
    QVERIFY(previewOffered() && generationOffered());
}

void FinishedPageTest::generatedFileIsTheMarkedCopy_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "abc"
                               << "abc.KEP";
    QTest::newRow("suffix") << "abc.KEP"
                            << "abc.KEP";
    QTest::newRow("suffix in other letter case") << "abc.kep"
                                                 << "abc.kep";
    QTest::newRow("dotted name without suffix") << "abc.v2"
                                                << "abc.v2.KEP";
}

void FinishedPageTest::generatedFileIsTheMarkedCopy()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    openWindow();
    QTemporaryDir target;
    // A working file left by an earlier client, readable by all, under a
    // careless umask.
    QVERIFY(QFile::setPermissions(currentDbFilePath, QFileDevice::Permissions(0x6644)));
    const KEPTest::CarelessUmask umask;
    const QByteArray before = fileHash(currentDbFilePath);
    KEPTest::answerFileDialog(target.filePath(typed));

    QVERIFY(m_page->onCreateFile());
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
    QCOMPARE(KEPMessageBox::last().icon, QMessageBox::Information);
    QCOMPARE(filesIn(target.path()), QStringList{written});
    const QString generated = target.filePath(written);
    QCOMPARE(headerKind(generated), KEPDeclarationFile::kCheckedKind);
    QCOMPARE(headerKind(currentDbFilePath), QStringLiteral("KEP_CLIENT"));
    QCOMPARE(fileHash(currentDbFilePath), before);
    QVERIFY(!previewOffered() && !generationOffered());
    // The file handed in is its owner's alone, whatever the working file's
    // mode.
    QCOMPARE(KEPTest::modeOf(generated), 0600);
    QCOMPARE(KEPTest::modeOf(currentDbFilePath), 0644);

    // The rest of the declaration is the working file's.
    const auto copy = KEPStorageManager::instance()->openStorageWrapper(generated);
    QList<Declarer_ImOrtherHonor> honours;
    QVERIFY(copy && KEPTest::appendRows(*copy, honours));
    QCOMPARE(honours, KEP_FOUND(KEPMainModel::getModel()->getAllRecords<Declarer_ImOrtherHonor>()));

    const QString noOtherUser = KEPTest::noOtherUser();
    if (!noOtherUser.isEmpty()) {
        QSKIP(qPrintable(noOtherUser));
    }
    QVERIFY(KEPTest::letOtherUsersThrough(target.path()));
    QVERIFY(KEPTest::otherUserCanRead(target.path()));
    QVERIFY(!KEPTest::otherUserCanRead(generated));
}

void FinishedPageTest::existingTargetIsReplaced()
{
    openWindow();
    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("old.KEP"));
    QVERIFY(KEPTest::writeFileBytes(path, "an earlier file"));
    KEPTest::answerFileDialog(path);

    QVERIFY(m_page->onCreateFile());
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
    QCOMPARE(headerKind(path), KEPDeclarationFile::kCheckedKind);
    QCOMPARE(filesIn(target.path()), QStringList{QStringLiteral("old.KEP")});
    // The new file is private, whatever the mode of the one it replaced.
    QCOMPARE(KEPTest::modeOf(path), 0600);
}

// A name typed over an earlier declaration file: the question names the
// file that is then written, and "取消" leaves it as it was.
void FinishedPageTest::replacingAsksAboutTheFileWritten_data()
{
    KEPTest::addReplaceQuestionRows({
        {"without suffix", "old", "old.KEP"},
        {"with suffix", "old.KEP", "old.KEP"},
        {"suffix in other letter case", "old.kep", "old.kep"},
    });
}

void FinishedPageTest::replacingAsksAboutTheFileWritten()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, replace);
    openWindow();
    QTemporaryDir target;
    const QString path = target.filePath(written);
    QVERIFY(KEPTest::writeFileBytes(path, "an earlier file"));
    const QByteArray before = fileHash(path);
    KEPTest::answerFileDialog(target.filePath(typed));
    KEPMessageBox::clear();
    KEPMessageBox::pushAnswer(replace);

    QCOMPARE(m_page->onCreateFile(), replace);
    const KEPMessageBox::Shown question = KEPMessageBox::shown().value(0);
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.text, QStringLiteral("文件“%1”已存在，是否替换？").arg(written));
    QCOMPARE(filesIn(target.path()), QStringList{written});
    if (replace) {
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
        QCOMPARE(headerKind(path), KEPDeclarationFile::kCheckedKind);
    } else {
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(fileHash(path), before);
    }
}

void FinishedPageTest::workingFileIsRefusedAsTarget_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("the working file's own path") << false;
    QTest::newRow("a link to the working file") << true;
}

void FinishedPageTest::workingFileIsRefusedAsTarget()
{
    QFETCH(bool, throughLink);
    // A working file named like a declaration file, so that the chosen name
    // is taken as it is.
    const WorkOn working(m_folder.filePath(QStringLiteral("working.KEP")));
    openWindow();
    QString target = currentDbFilePath;
    if (throughLink) {
        target = m_folder.filePath(QStringLiteral("link.KEP"));
        QFile::remove(target);
        QVERIFY(QFile::link(currentDbFilePath, target));
    }
    const QByteArray before = fileHash(currentDbFilePath);
    KEPTest::answerFileDialog(target);

    QVERIFY(!m_page->onCreateFile());
    QCOMPARE(KEPMessageBox::last().text,
             QStringLiteral("生成位置是正在填报的申报文件本身：") + target + kChangeTarget);
    QCOMPARE(fileHash(currentDbFilePath), before);
    QCOMPARE(headerKind(currentDbFilePath), QStringLiteral("KEP_CLIENT"));
}

void FinishedPageTest::generationNamesItsCauseInOneBox_data()
{
    QTest::addColumn<Place>("place");
    // %1 the target's folder, %2 the private folder of generations, %3 the
    // cache folder it lies in, %4 the target.
    QTest::addColumn<QString>("text");
    QTest::newRow("missing target folder")
        << Place::MissingFolder << "找不到文件夹，未能生成申报文件：%1" + kChangeTarget;
    QTest::newRow("target folder of mode 555")
        << Place::UnwritableFolder
        << "没有在该文件夹中写入文件的权限，未能生成申报文件：%1" + kChangeTarget;
    QTest::newRow("read-only file system at the target")
        << Place::ReadOnlyMount << "文件夹不可写入（只读），未能生成申报文件：%1" + kChangeTarget;
    QTest::newRow("full cache folder")
        << Place::FullCacheFolder << QStringLiteral("磁盘空间不足，未能生成申报文件：%2");
    // A file where the cache folder should be: the first folder that cannot
    // be made is named.
    QTest::newRow("cache folder that cannot be made")
        << Place::UnmadeCacheFolder << QStringLiteral("无法创建生成申报文件所用的文件夹：%3");
    // The folder that refuses the write is named, not the one that could not
    // be made in it.
    QTest::newRow("cache folder of mode 555")
        << Place::UnwritableCacheFolder
        << QStringLiteral("没有在该文件夹中写入文件的权限，未能生成申报文件：%3");
    QTest::newRow("a name of 256 bytes")
        << Place::LongName << "文件名过长，未能生成申报文件：%4" + kChangeTarget;
    QTest::newRow("another user's pipe at the target in their sticky folder")
        << Place::OtherUsersPipe
        << "生成位置已有其他用户的同名文件，没有替换它的权限，未能生成申报文件：%4" + kChangeTarget;
}

// Each cause is told in one box, in its own words with the folder where it
// lies; another place is advised only where the target's place is the
// cause; nothing is left at the target and the working file is as it was.
void FinishedPageTest::generationNamesItsCauseInOneBox()
{
    QFETCH(Place, place);
    QFETCH(QString, text);
    openWindow();
    QTemporaryDir parent;
    QString folder = parent.filePath(QStringLiteral("target"));
    const QByteArray cacheBefore = qgetenv("XDG_CACHE_HOME");
    const auto restoreCache =
        qScopeGuard([&cacheBefore] { qputenv("XDG_CACHE_HOME", cacheBefore); });
    std::unique_ptr<KEPTest::SmallFileSystem> disk;
    std::unique_ptr<FileModesBind> modes;
    if (place == Place::OtherUsersPipe && !KEPTest::noOtherUser().isEmpty()) {
        QSKIP(qPrintable(KEPTest::noOtherUser()));
    }
    if (place == Place::ReadOnlyMount || place == Place::FullCacheFolder) {
        disk = std::make_unique<KEPTest::SmallFileSystem>();
        if (!disk->isMounted()) {
            QSKIP("no small file system can be mounted here");
        }
    }
    if (place != Place::MissingFolder) {
        QVERIFY(QDir().mkpath(folder));
    }
    switch (place) {
    case Place::MissingFolder:
        break;
    case Place::UnwritableFolder:
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // File modes bind root too, for as long as the generation runs.
        modes = std::make_unique<FileModesBind>();
        break;
    case Place::ReadOnlyMount:
        folder = disk->path();
        QVERIFY(disk->makeReadOnly());
        break;
    case Place::FullCacheFolder:
        qputenv("XDG_CACHE_HOME", QFile::encodeName(disk->path()));
        QVERIFY(!KEPUserFolders::privateCacheFolder(QStringLiteral("generations")).isEmpty());
        QVERIFY(disk->fill());
        break;
    case Place::UnmadeCacheFolder:
        QVERIFY(KEPTest::writeFileBytes(parent.filePath(QStringLiteral("cache")), "a file"));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(parent.filePath(QStringLiteral("cache"))));
        break;
    case Place::UnwritableCacheFolder:
        QVERIFY(QDir().mkpath(parent.filePath(QStringLiteral("cache"))));
        QVERIFY(QFile::setPermissions(parent.filePath(QStringLiteral("cache")),
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(parent.filePath(QStringLiteral("cache"))));
        modes = std::make_unique<FileModesBind>();
        break;
    case Place::LongName:
        break;
    case Place::OtherUsersPipe:
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(folder + QStringLiteral("/申报材料.KEP")).constData(),
                         0666) == 0);
        QVERIFY(KEPTest::giveToOtherUser(folder + QStringLiteral("/申报材料.KEP")));
        QVERIFY(KEPTest::giveToOtherUser(folder));
        // Root keeps no power over another user's file in a sticky folder.
        modes = std::make_unique<FileModesBind>();
        break;
    }
    const QString target =
        folder + (place == Place::LongName
                      ? QLatin1Char('/') + QString(252, QLatin1Char('a')) + QStringLiteral(".KEP")
                      : QStringLiteral("/申报材料.KEP"));
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString generations = cache + QStringLiteral("/kep-client/generations");
    const QStringList before = filesIn(folder);
    const QByteArray hash = fileHash(currentDbFilePath);
    KEPTest::answerFileDialog(target);
    KEPMessageBox::clear();

    // A target that is no file of the user's to replace is not written at
    // all.
    QCOMPARE(m_page->onCreateFile(), place != Place::OtherUsersPipe);
    modes.reset();
    // Asked first about a pipe that stands at the name, then told why.
    QCOMPARE(KEPMessageBox::shown().size(), place == Place::OtherUsersPipe ? 2 : 1);
    QCOMPARE(KEPMessageBox::last().text, QString(text)
                                             .replace(QLatin1String("%1"), folder)
                                             .replace(QLatin1String("%2"), generations)
                                             .replace(QLatin1String("%3"), cache)
                                             .replace(QLatin1String("%4"), target));
    QCOMPARE(KEPMessageBox::last().icon, QMessageBox::Warning);
    QCOMPARE(QFileInfo(target).isFile(), false);
    QCOMPARE(filesIn(folder), before);
    QCOMPARE(fileHash(currentDbFilePath), hash);
    QFile::setPermissions(parent.filePath(QStringLiteral("target")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(parent.filePath(QStringLiteral("cache")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Any name the file system takes, up to its longest, Chinese or not, is
// generated: the private folder and the copy have short names of their
// own, and the target's name is used only in the target's folder.
void FinishedPageTest::anyNameTheFileSystemTakesIsGenerated_data()
{
    QTest::addColumn<QString>("name");
    const auto named = [](int bytes, bool chinese) {
        const QString suffix = QStringLiteral(".KEP");
        const int room = bytes - int(suffix.size());
        const int characters = chinese ? room / 3 : 0;
        return QString(characters, QChar(0x7533)) +
               QString(room - 3 * characters, QLatin1Char('a')) + suffix;
    };
    for (const int bytes : {200, 232, 244, 255}) {
        for (const bool chinese : {false, true}) {
            const QString name = named(bytes, chinese);
            QCOMPARE(name.toUtf8().size(), bytes);
            QTest::newRow(qPrintable(
                QStringLiteral("%1 bytes, %2").arg(bytes).arg(chinese ? "Chinese" : "ASCII")))
                << name;
        }
    }
    // A name that would part a line of the list of what generations leave.
    QTest::newRow("a line feed and a tab in the name") << QStringLiteral("申报\n材料\t.KEP");
}

void FinishedPageTest::anyNameTheFileSystemTakesIsGenerated()
{
    QFETCH(QString, name);
    openWindow();
    QTemporaryDir target;
    const QString path = target.filePath(name);
    KEPTest::answerFileDialog(path);
    KEPMessageBox::clear();

    QVERIFY(m_page->onCreateFile());
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
    QCOMPARE(filesIn(target.path()), QStringList{name});
    QCOMPARE(headerKind(path), KEPDeclarationFile::kCheckedKind);
    QCOMPARE(filesIn(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                     QStringLiteral("/kep-client/generations")),
             QStringList());
    // Nothing of it stays on the list of what generations leave.
    QVERIFY(!KEPTest::readFileBytes(KEPDeclarationFile::temporaryFolderList())
                 .contains(QFile::encodeName(target.path())));
}

void FinishedPageTest::targetThatCannotBeReplacedIsLeftAlone()
{
    openWindow();
    QTemporaryDir target;
    // A folder holding a file takes the target's name: no rename replaces it.
    const QString path = target.filePath(QStringLiteral("busy.KEP"));
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    KEPTest::answerFileDialog(path);

    QVERIFY(!m_page->onCreateFile());
    QCOMPARE(KEPMessageBox::last().text,
             QStringLiteral("生成位置已有同名的文件夹，无法替换：") + path + kChangeTarget);
    QCOMPARE(filesIn(target.path()), QStringList{QStringLiteral("busy.KEP")});
    QCOMPARE(filesIn(path), QStringList{QStringLiteral("inside")});
}

void FinishedPageTest::copyThatCannotBeMarkedLeavesNoFile()
{
    openWindow();
    recordOps(KEP_Table_Header::tableName()).removeAll();
    QTemporaryDir target;
    KEPTest::answerFileDialog(target.filePath(QStringLiteral("unmarked.KEP")));

    QVERIFY(m_page->onCreateFile());
    // The cause lies in the private copy, not at the target: no other place
    // is advised.
    QCOMPARE(KEPMessageBox::last().text,
             QStringLiteral("生成申报文件失败：") +
                 QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                 QStringLiteral("/kep-client/generations"));
    QCOMPARE(filesIn(target.path()), QStringList());
}

void FinishedPageTest::cancelledDialogGeneratesNothing()
{
    openWindow();
    // No name is given: the dialog is cancelled.
    QVERIFY(!m_page->onCreateFile());
    QCOMPARE(KEPFileDialog::askedFilters(), QStringList{"选择生成位置|申报文件(*.KEP)"});
    QCOMPARE(KEPFileDialog::askedFolders(), QStringList{QDir::homePath()});
    QCOMPARE(KEPMessageBox::shown().size(), 0);
}

void FinishedPageTest::generationOpensNothingInASharedFolderButItsRename_data()
{
    QTest::addColumn<bool>("pipes");
    QTest::newRow("pipes under every name") << true;
    QTest::newRow("another user's files under every name") << false;
}

// A generation into a folder every user may write (mode 1777), which
// another user watches: under every name the client may open there, and
// beside every name that appears, something of theirs waits. The
// generation ends, writes the declaration file, and nothing of it is
// opened in that folder but its one new file, renamed onto the target.
void FinishedPageTest::generationOpensNothingInASharedFolderButItsRename()
{
    QFETCH(bool, pipes);
    openWindow();
    QTemporaryDir shared;
    QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
    const QString name = QStringLiteral("申报材料.KEP");
    const QString target = shared.filePath(name);
    SharedFolderWatcher other(shared.path(), pipes);
    QVERIFY(other.isWatching());
    for (const QString &planted :
         {name + "-journal", name + "-wal", name + "-shm", QStringLiteral("temporary-folders")}) {
        other.plant(planted);
    }
    const QByteArray theirs = other.theirsHash();

    // The generation notes the target's folder in the list of its program's
    // folder: a copy of the probe of its own, so that no other program of
    // the suite, started meanwhile, sweeps the shared folder the list names
    // and takes a planted name that looks like a journal of the probe's.
    const InstalledProbe installed;
    const QString &probe = installed.program;
    QVERIFY(!probe.isEmpty());
    QProcess generation;
    generation.start(probe, {currentDbFilePath, target});
    QVERIFY(generation.waitForStarted(10000));
    QElapsedTimer timer;
    timer.start();
    while (!generation.waitForFinished(10) && timer.elapsed() < 30000) {
        other.watch(10);
    }
    other.watch(0);
    const bool ended = generation.state() == QProcess::NotRunning;
    if (!ended) {
        generation.kill();
        generation.waitForFinished(10000);
    }
    QVERIFY2(ended, qPrintable(other.events().join('\n')));
    QCOMPARE(generation.readAllStandardOutput().trimmed(), QByteArray::number(int(KEPCause::None)));
    QCOMPARE(KEPTest::modeOf(target), 0600);
    // Read where no pipe of theirs waits beside it.
    QTemporaryDir own;
    QVERIFY(QFile::copy(target, own.filePath(name)));
    QCOMPARE(headerKind(own.filePath(name)), KEPDeclarationFile::kCheckedKind);

    // One new file, made under a name of the client's copies and renamed
    // onto the target: nothing else is made or opened there.
    QStringList copies;
    for (const QString &event : other.events()) {
        const QString entry = event.section(QLatin1Char(' '), 0, 0);
        const QString what = event.section(QLatin1Char(' '), 1);
        if (entry == name) {
            QVERIFY2(what == QLatin1String("renamed to") || what == QLatin1String("closed"),
                     qPrintable(other.events().join('\n')));
            continue;
        }
        // Before it has a name, the new file is known by its inode alone.
        const bool unnamed =
            QRegularExpression(QStringLiteral("\\A#\\d+\\z")).match(entry).hasMatch();
        QVERIFY2((unnamed || KEPTemporaryCopies::isCopyName(entry)) &&
                     !what.endsWith(QStringLiteral("(folder)")),
                 qPrintable(other.events().join('\n')));
        if (unnamed) {
            continue;
        }
        if (!copies.contains(entry)) {
            copies << entry;
        }
    }
    QCOMPARE(copies.size(), 1);
    QVERIFY(other.events().contains(copies.first() + QStringLiteral(" created")));
    QVERIFY(other.events().contains(copies.first() + QStringLiteral(" renamed from")));
    QVERIFY(other.events().contains(name + QStringLiteral(" renamed to")));
    // Theirs stayed theirs, untouched.
    QCOMPARE(other.theirsHash(), theirs);
    QStringList left = other.planted();
    left << name;
    left.sort();
    QCOMPARE(QDir(shared.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             left);
    for (const QString &planted : other.planted()) {
        struct stat status;
        QVERIFY(::lstat(QFile::encodeName(shared.filePath(planted)).constData(), &status) == 0);
        QCOMPARE(S_ISFIFO(status.st_mode), pipes);
    }
}

void FinishedPageTest::generationBesideAnOwnerWhoSwapsEveryNameKeepsTheDeclarersFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a folder of the declarer's") << "link";
    QTest::newRow("a folder of theirs open to all") << "folder";
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("a file of theirs any user may write") << "file";
}

// A generation into a sticky folder (1777) of another user's, who watches
// it: whatever appears there they rename away, and under its name they put
// something of theirs. The declarer's own files elsewhere stay as they were,
// the result says what happened (Written only with the whole declaration
// at the target), the other user can read nothing of it, and nothing of the
// declarer's stays in their folder but a declaration written.
void FinishedPageTest::generationBesideAnOwnerWhoSwapsEveryNameKeepsTheDeclarersFiles()
{
    QFETCH(QString, kind);
    const QString noOtherUser = KEPTest::noOtherUser();
    if (!noOtherUser.isEmpty()) {
        QSKIP(qPrintable(noOtherUser));
    }
    openWindow();
    QTemporaryDir documents;
    QVERIFY(QDir().mkpath(documents.filePath(QStringLiteral("项目/附件"))));
    QVERIFY(KEPTest::writeFileBytes(documents.filePath(QStringLiteral("简历.txt")), "简历"));
    QVERIFY(KEPTest::writeFileBytes(documents.filePath(QStringLiteral("项目/计划.txt")), "计划"));
    QVERIFY(KEPTest::writeFileBytes(documents.filePath(QStringLiteral("项目/附件/a.bin")),
                                    QByteArray(70000, 'a')));
    const QMap<QString, QByteArray> before = treeOf(documents.path());
    QCOMPARE(before.size(), 5);

    // Their folder and their program, where they can reach both.
    QTemporaryDir place;
    QVERIFY(KEPTest::letOtherUsersThrough(place.path()));
    const QString shared = place.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
    QVERIFY(KEPTest::giveToOtherUser(shared));
    const QString owner = place.filePath(QStringLiteral("owner"));
    QVERIFY(QFile::copy(qEnvironmentVariable("KEP_SHARED_FOLDER_OWNER"), owner));

    // The generation in a process of its own, with a cache folder of the
    // test's, where its private folder is made.
    const InstalledProbe installed;
    const QString &probe = installed.program;
    QVERIFY(!probe.isEmpty());
    QTemporaryDir cache;
    QProcessEnvironment environment = environmentWithCache(cache.path());
    // The new file under its name while it is written, as on a file system
    // without unnamed files: the road that gives the other user time.
    environment.insert(QStringLiteral("KEP_PROBE_NAMED_AT_ONCE"), QStringLiteral("1"));
    const QString name = QStringLiteral("申报材料.KEP");
    const QString target = shared + QLatin1Char('/') + name;

    // A run in which they were slower than the whole generation swapped
    // nothing; the next one is tried.
    int swaps = 0;
    for (int run = 0; run < 5 && swaps == 0; ++run) {
        QProcess other;
        const auto command = KEPTest::asOtherUser(owner, {shared, kind, documents.path()});
        other.start(command.first, command.second);
        QVERIFY(other.waitForStarted(10000));
        QVERIFY(other.waitForReadyRead(10000));
        QCOMPARE(other.readLine().trimmed(), QByteArray("watching"));
        QProcess generation;
        generation.setProcessEnvironment(environment);
        generation.start(probe, {currentDbFilePath, target});
        const bool ended = generation.waitForFinished(30000);
        other.kill();
        other.waitForFinished(10000);
        if (!ended) {
            generation.kill();
            generation.waitForFinished(10000);
        }
        QVERIFY(ended);
        const QStringList swapped =
            QString::fromUtf8(other.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        swaps = swapped.size();
        const int result = generation.readAllStandardOutput().trimmed().toInt();
        const QString told = QStringLiteral("result %1, swapped: %2\n")
                                 .arg(result)
                                 .arg(swapped.join(QLatin1Char(' '))) +
                             filesIn(shared).join(QLatin1Char('\n'));

        QCOMPARE(treeOf(documents.path()), before);
        // Of the declarer's, only a declaration written stays there.
        const QStringList entries = filesIn(shared);
        for (const QString &entry : entries) {
            struct stat status;
            QVERIFY(::lstat(QFile::encodeName(shared + '/' + entry).constData(), &status) == 0);
            if (status.st_uid == ::geteuid()) {
                QVERIFY2(entry == name && result == int(KEPCause::None), qPrintable(told));
            }
        }
        if (result == int(KEPCause::None)) {
            QCOMPARE(KEPTest::modeOf(target), 0600);
            QVERIFY(!KEPTest::otherUserCanRead(target));
            QTemporaryDir own;
            QVERIFY(QFile::copy(target, own.filePath(name)));
            QCOMPARE(headerKind(own.filePath(name)), KEPDeclarationFile::kCheckedKind);
            QVERIFY(QFile::remove(target));
        } else {
            // Their file under the new file's name, or their folder or pipe
            // at the target's.
            QVERIFY2(result == int(KEPCause::Replaced) || result == int(KEPCause::NotRegular) ||
                         result == int(KEPCause::IsFolder),
                     qPrintable(told));
            QVERIFY2(!entries.contains(name), qPrintable(told));
        }
        // What they put there is as they put it.
        for (const QString &line : swapped) {
            const QString planted = shared + QLatin1Char('/') + line.section(QLatin1Char(' '), 1);
            QVERIFY2(holdsWhatTheyPlanted(planted, kind, documents.path()), qPrintable(told));
        }
        QCOMPARE(filesIn(cache.filePath(QStringLiteral("kep-client/generations"))), QStringList());
    }
    QVERIFY2(swaps > 0, "the other user swapped nothing in five generations");
}

void FinishedPageTest::newFileSwappedBeforeItTakesItsPlaceReplacesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a folder of the user's") << "link";
    QTest::newRow("a folder open to all") << "folder";
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("a file any user may write") << "file";
}

// The owner of a shared folder renames the new file away while it is being
// written and puts something else under its name: that never takes the
// target's place, what was put there and what a link leads to stay as they
// were, and the new file goes under whatever name it was given.
void FinishedPageTest::newFileSwappedBeforeItTakesItsPlaceReplacesNothing()
{
    QFETCH(QString, kind);
    QTemporaryDir documents;
    QVERIFY(KEPTest::writeFileBytes(documents.filePath(QStringLiteral("简历.txt")), "简历"));
    const QMap<QString, QByteArray> before = treeOf(documents.path());
    QTemporaryDir shared;
    QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
    const QString target = shared.filePath(QStringLiteral("申报书.pdf"));
    QVERIFY(KEPTest::writeFileBytes(target, "the report there before"));
    const QByteArray targetBefore = fileHash(target);

    // The new file under its name while it is written, as on a file system
    // without unnamed files: the road that gives the other user time.
    KEPNewFile::setUnnamedFilesForTesting(false);
    const auto unnamedAgain = qScopeGuard([] { KEPNewFile::setUnnamedFilesForTesting(true); });
    KEPNewFile file(target);
    QVERIFY(file.isOpen());
    QStringList made = filesIn(shared.path());
    made.removeAll(QStringLiteral("申报书.pdf"));
    QCOMPARE(made.size(), 1);
    QVERIFY(KEPTemporaryCopies::isCopyName(made.first()));
    QCOMPARE(KEPTest::modeOf(shared.filePath(made.first())), 0600);
    const QString swapped = shared.filePath(made.first());
    QVERIFY(QFile::rename(swapped, swapped + QStringLiteral(".taken")));
    const QByteArray planted = QFile::encodeName(swapped);
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(documents.path(), swapped));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(::mkdir(planted.constData(), 0777) == 0);
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(planted.constData(), 0666) == 0);
    } else {
        QVERIFY(KEPTest::writeFileBytes(swapped, "theirs"));
    }
    QVERIFY(file.device()->write(QByteArray(100000, 'x')) == 100000);

    QVERIFY(!file.commit());
    QCOMPARE(file.failedStep(), KEPNewFile::Step::Place);
    QCOMPARE(file.failure().path, target);
    // Told as taken away, in the report file's words.
    QCOMPARE(file.failure().cause, KEPCause::Replaced);
    QCOMPARE(causeText(file.failure(), KEPFileKind::ReportFile).text,
             QStringLiteral("无法写入报表文件：文件已被其他程序移走或替换：") + target);
    QCOMPARE(fileHash(target), targetBefore);
    QCOMPARE(treeOf(documents.path()), before);
    // Only the new file went, under the name it was renamed to.
    QStringList left{QStringLiteral("申报书.pdf"), made.first()};
    left.sort();
    QCOMPARE(QDir(shared.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             left);
    struct stat status;
    QVERIFY(::lstat(planted.constData(), &status) == 0);
    if (kind == QLatin1String("link")) {
        QVERIFY(S_ISLNK(status.st_mode));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(S_ISDIR(status.st_mode) && filesIn(swapped).isEmpty());
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(S_ISFIFO(status.st_mode));
    } else {
        QFile theirs(swapped);
        QVERIFY(theirs.open(QIODevice::ReadOnly));
        QCOMPARE(theirs.readAll(), QByteArray("theirs"));
    }
}

// A target on a file system with no room: the box names the full disk and
// the path, and neither a copy, a private folder nor a list is left.
void FinishedPageTest::generationOnAFullDiskNamesItAndLeavesNothing()
{
    KEPTest::SmallFileSystem disk;
    if (!disk.isMounted()) {
        QSKIP("no small file system can be mounted here");
    }
    openWindow();
    const QString target = disk.filePath(QStringLiteral("申报材料.KEP"));
    QVERIFY(disk.fill());
    const QString list = KEPDeclarationFile::temporaryFolderList();
    KEPTest::answerFileDialog(target);

    QVERIFY(m_page->onCreateFile());
    QCOMPARE(KEPMessageBox::last().text,
             QStringLiteral("磁盘空间不足，未能生成申报文件：") + disk.path() + kChangeTarget);
    QCOMPARE(KEPMessageBox::last().icon, QMessageBox::Warning);
    QCOMPARE(filesIn(disk.path()), QStringList{"filler"});
    // Other tests' generations may share the list; this one's folder is off
    // it, and no empty list stays.
    if (QFileInfo::exists(list)) {
        QVERIFY(QFileInfo(list).size() > 0);
        QFile file(list);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!QString::fromUtf8(file.readAll()).contains(disk.path()));
    }
}

CHECK_REGISTER_TEST(FinishedPageTest)

void FinishedPageTest::generationFromAViewedFileReadsOnlyItsCopy()
{
    openWindow();
    const QString working = currentDbFilePath;
    QTemporaryDir folder;
    const QString viewed = folder.filePath(QStringLiteral("申报材料.KEP"));
    QVERIFY(QFile::copy(working, viewed));
    KEPViewedFile::Refusal refusal;
    const std::shared_ptr<KEPViewedFile> viewing = KEPViewedFile::open(viewed, &refusal);
    QVERIFY(viewing);
    KEPMainModel::getModel()->view(viewing->wrapper());
    // Another program puts other bytes under the name once it was judged.
    QVERIFY(QFile::rename(viewed, viewed + ".judged"));
    QVERIFY(KEPTest::writeFileBytes(viewed, "not a declaration"));
    const QStringList beside = filesIn(folder.path());
    QTemporaryDir target;
    KEPTest::answerFileDialog(target.filePath(QStringLiteral("abc.KEP")));
    // The folder is watched for as long as the generation runs, while its
    // list of temporary folders exists, not only looked at once it is gone.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_ALL_EVENTS) >=
            0);

    const bool generated = m_page->onCreateFile();
    const QStringList touched = namedEventsOf(watch);
    const QStringList after = filesIn(folder.path());
    CheckFixture::useDeclarationFile(working);
    QVERIFY(generated);
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
    const QString written = target.filePath(QStringLiteral("abc.KEP"));
    QCOMPARE(headerKind(written), KEPDeclarationFile::kCheckedKind);
    const auto copy = KEPStorageManager::instance()->openStorageWrapper(written);
    QList<Declarer_ImOrtherHonor> honours;
    QVERIFY(copy && KEPTest::appendRows(*copy, honours));
    QVERIFY(!honours.isEmpty());
    QCOMPARE(honours, KEP_FOUND(KEPMainModel::getModel()->getAllRecords<Declarer_ImOrtherHonor>()));
    // Nothing of the generation beside the viewed file, at any time: no
    // name there was made, opened or read.
    QVERIFY2(touched.isEmpty(), qPrintable(touched.join('\n')));
    QCOMPARE(after, beside);
}

void FinishedPageTest::aViewedFileReplacedOrRemovedIsStillShownAsItWasOpened_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::newRow("another declaration renamed over it") << true;
    QTest::newRow("removed") << false;
}

// Once the viewing has opened the file, the model, the check and the report
// read its one connection: what another program then puts at the path, or
// its removal, changes nothing that is shown, and no file is opened again.
void FinishedPageTest::aViewedFileReplacedOrRemovedIsStillShownAsItWasOpened()
{
    QFETCH(bool, replaced);
    openWindow();
    const QString working = currentDbFilePath;
    Declarer_ImBasicInfo declarer =
        KEP_FOUND(KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>());
    declarer.name = QStringLiteral("张三");
    QVERIFY(KEPMainModel::getModel()->updateRecord(declarer));
    QTemporaryDir folder;
    const QString viewed = folder.filePath(QStringLiteral("申报材料.KEP"));
    const QString other = folder.filePath(QStringLiteral("另一份.KEP"));
    QVERIFY(QFile::copy(working, viewed));
    QVERIFY(QFile::copy(working, other));
    {
        const auto otherFile = KEPStorageManager::instance()->openStorageWrapper(other);
        declarer.name = QStringLiteral("李四");
        QVERIFY(otherFile && otherFile->updateRecord(declarer));
    }

    KEPViewedFile::Refusal refusal;
    std::shared_ptr<KEPViewedFile> viewing = KEPViewedFile::open(viewed, &refusal);
    QVERIFY2(viewing, qPrintable(refusal.failure.detail));
    KEPMainModel::getModel()->view(viewing->wrapper());
    const auto restore = qScopeGuard([&working, &viewing] {
        KEPMainModel::getModel()->endViewing();
        viewing.reset();
        CheckFixture::useDeclarationFile(working);
    });
    if (replaced) {
        QVERIFY(QFile::remove(viewed));
        QVERIFY(QFile::rename(other, viewed));
    } else {
        QVERIFY(QFile::remove(viewed));
    }
    KEPTest::resetKeyedOpens();

    QCOMPARE(KEP_FOUND(KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>()).name,
             QStringLiteral("张三"));
    KEPMessageBox::clear();
    QVERIFY(m_page->onVerifyData());
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("数据校验成功"));
    QStringList printed;
    QString error = QStringLiteral("not previewed");
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        auto *preview = qobject_cast<KEPPrintPreviewDialog *>(dialog);
        if (preview != nullptr) {
            printed = printedTexts(preview->getReportEngine(), QStringLiteral("declarer"));
            error = preview->getReportEngine()->lastError();
        }
        return int(QDialog::Rejected);
    });
    QVERIFY(m_page->onPrintPreview());
    QCOMPARE(error, QString());
    QCOMPARE(printed, QStringList{QStringLiteral("张三")});
    QCOMPARE(KEPTest::keyedOpensOfAnyFile(), 0);
}

// Another program writes the working file and holds its transaction open,
// its small cache spilled into the file, and is killed before it commits.
// What is handed in is a committed state of the working file, never a page
// of that transaction: while it is held the generation waits once and names
// the held file, leaving nothing at the target, and once the writer is gone
// the generation hands in what was committed.
void FinishedPageTest::generationHandsInOnlyWhatWasCommitted()
{
    openWindow();
    const auto editor = KEPStorageManager::instance()->getStorageWrapper(currentDbFilePath);
    KEP_Table_Registration registration;
    QVERIFY(editor && KEPTest::readFirst(*editor, registration));
    registration.ShenBaoRenXingMing = QStringLiteral("李明");
    QVERIFY(editor->updateRecord(registration));
    const qint64 committedSize = QFileInfo(currentDbFilePath).size();

    QProcess writer;
    writer.start(qEnvironmentVariable("KEP_SPILLED_WRITER"), {currentDbFilePath});
    const auto killWriter = qScopeGuard([&writer] {
        writer.kill();
        writer.waitForFinished(10000);
    });
    QVERIFY(writer.waitForReadyRead(20000));
    QCOMPARE(writer.readLine().trimmed(), QByteArray("held"));
    // Its uncommitted pages lie in the working file, beside its journal.
    QVERIFY(QFileInfo(currentDbFilePath).size() > committedSize + 1000000);
    QVERIFY(QFileInfo::exists(currentDbFilePath + QStringLiteral("-journal")));

    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("申报材料.KEP"));
    const QString held = QStringLiteral("申报文件正被其他程序使用：") + currentDbFilePath;
    KEPTest::answerFileDialog(path);
    KEPMessageBox::clear();
    m_page->onCreateFile();
    QStringList told;
    for (const KEPMessageBox::Shown &box : KEPMessageBox::shown()) {
        told << box.text;
    }
    if (QFileInfo::exists(path)) {
        QCOMPARE(told, QStringList{QStringLiteral("生成完成。")});
        QCOMPARE(declarerIn(path), QStringLiteral("李明"));
        QVERIFY(QFile::remove(path));
    } else {
        QVERIFY2(told.contains(held), qPrintable(told.join('\n')));
        QCOMPARE(filesIn(target.path()), QStringList());
    }
    // The generation itself, whatever the check before it met.
    const KEPFailure whileHeld = KEPDeclarationFile::generate(currentDbFilePath, path);
    QCOMPARE(whileHeld.cause, KEPCause::Held);
    QCOMPARE(whileHeld.path, currentDbFilePath);
    QCOMPARE(filesIn(target.path()), QStringList());

    writer.kill();
    QVERIFY(writer.waitForFinished(10000));
    // Killed before its commit: its journal is left hot beside the file.
    QVERIFY(QFileInfo::exists(currentDbFilePath + QStringLiteral("-journal")));
    KEPTest::answerFileDialog(path);
    KEPMessageBox::clear();
    QVERIFY(m_page->onCreateFile());
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
    QCOMPARE(declarerIn(path), QStringLiteral("李明"));
    QCOMPARE(headerKind(path), KEPDeclarationFile::kCheckedKind);
    QVERIFY(!KEPMessageBox::last().text.contains(held));
}

// Whoever may rename in the target's folder renames the new file away as
// soon as it appears and puts a file of theirs under its name: the page
// says the generation's file was replaced there, in one box, with the
// target, and theirs stays as they put it.
void FinishedPageTest::aNewFileReplacedBeforeItTakesItsPlaceIsNamed()
{
    openWindow();
    // The new file under its name while it is written, as on a file system
    // without unnamed files: the road that gives the other user time.
    KEPNewFile::setUnnamedFilesForTesting(false);
    const auto unnamedAgain = qScopeGuard([] { KEPNewFile::setUnnamedFilesForTesting(true); });
    QTemporaryDir shared;
    const QString name = QStringLiteral("申报材料.KEP");
    const QString target = shared.filePath(name);
    QString swapped;
    for (int run = 0; run < 3 && swapped.isEmpty(); ++run) {
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(shared.path()).constData(), IN_CREATE) >=
                0);
        std::atomic<bool> done{false};
        std::thread other([&] {
            alignas(inotify_event) char buffer[64 * 1024];
            while (!done) {
                pollfd ready{watch, POLLIN, 0};
                if (::poll(&ready, 1, 20) <= 0) {
                    continue;
                }
                const ssize_t size = ::read(watch, buffer, sizeof buffer);
                for (ssize_t at = 0; at < size;) {
                    const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                    at += ssize_t(sizeof(inotify_event) + event->len);
                    const QString made =
                        event->len > 0 ? QFile::decodeName(event->name) : QString();
                    if (!swapped.isEmpty() || !made.startsWith(name + QStringLiteral(".kep-"))) {
                        continue;
                    }
                    const QByteArray path = QFile::encodeName(shared.filePath(made));
                    if (::rename(path.constData(), (path + ".taken").constData()) == 0) {
                        const int theirs =
                            ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                        if (theirs >= 0) {
                            const bool written = ::write(theirs, "theirs", 6) == 6;
                            ::close(theirs);
                            if (written) {
                                swapped = made;
                            }
                        }
                    }
                }
            }
        });
        KEPTest::answerFileDialog(target);
        KEPMessageBox::clear();
        const bool generated = m_page->onCreateFile();
        done = true;
        other.join();
        ::close(watch);
        if (swapped.isEmpty()) {
            // The generation was done before they could swap it.
            QVERIFY(generated);
            QVERIFY(QFile::remove(target));
            continue;
        }
        QVERIFY(!generated);
    }
    QVERIFY2(!swapped.isEmpty(), "every generation was done before its file could be swapped");
    QCOMPARE(KEPMessageBox::shown().size(), 1);
    QCOMPARE(KEPMessageBox::last().text,
             QStringLiteral("生成的文件在放入生成位置前被其他用户或程序移走或替换：") + target +
                 kChangeTarget);
    // Theirs stays, and the generation's own file went under the name it
    // was renamed to.
    QCOMPARE(filesIn(shared.path()), QStringList{swapped});
    QCOMPARE(KEPTest::readFileBytes(shared.filePath(swapped)), QByteArray("theirs"));
}

void FinishedPageTest::anotherUsersFolderLosesOnlyTheGenerationsOwnFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::newRow("the copy names of a writer that is gone") << "dead";
    QTest::newRow("the copy names of pid 1") << "1";
    QTest::newRow("the copy names of a living writer") << "living";
}

// A second user who owns a sticky folder the declarer generates into
// renames the declarer's private folders and files there to names of the
// client's copies: before a generation, after a killed one and between two
// starts. Every file of the declarer's keeps its bytes; the one file the
// killed generation made there goes at the next start, and nothing keeps
// the folder on the list of what is to be removed.
void FinishedPageTest::anotherUsersFolderLosesOnlyTheGenerationsOwnFile()
{
    QFETCH(QString, writer);
    const QString noOtherUser = KEPTest::noOtherUser();
    if (!noOtherUser.isEmpty()) {
        QSKIP(qPrintable(noOtherUser));
    }
    openWindow();
    QProcess living;
    qint64 pid = 1;
    if (writer == QLatin1String("dead")) {
        QProcess ended;
        ended.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
        QVERIFY(ended.waitForFinished(10000));
        pid = ended.readAllStandardOutput().trimmed().toLongLong();
    } else if (writer == QLatin1String("living")) {
        living.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        QVERIFY(living.waitForStarted(10000));
        pid = living.processId();
    }
    const auto endLiving = qScopeGuard([&living] {
        living.kill();
        living.waitForFinished(10000);
    });
    const auto copyName = [pid](const QString &name, const char *random) {
        return name + QStringLiteral(".kep-%1-").arg(pid) + QLatin1String(random);
    };

    QTemporaryDir place;
    QVERIFY(KEPTest::letOtherUsersThrough(place.path()));
    const QString shared = place.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
    // The declarer's own there: private folders and files.
    const auto privateFolder = [&shared](const QString &name) {
        return QDir().mkpath(shared + '/' + name) &&
               ::chmod(QFile::encodeName(shared + '/' + name).constData(), 0700) == 0;
    };
    QVERIFY(privateFolder(QStringLiteral("mine")) && privateFolder(QStringLiteral("mine/sub")) &&
            privateFolder(QStringLiteral("reports")));
    QVERIFY(KEPTest::writeFileBytes(shared + QStringLiteral("/mine/plan.txt"), "计划"));
    QVERIFY(KEPTest::writeFileBytes(shared + QStringLiteral("/mine/budget.xlsx"),
                                    QByteArray(70000, 'b')));
    QVERIFY(KEPTest::writeFileBytes(shared + QStringLiteral("/mine/sub/deep.txt"), "deep"));
    QVERIFY(KEPTest::writeFileBytes(shared + QStringLiteral("/reports/r.txt"), "报告"));
    QVERIFY(KEPTest::writeFileBytes(shared + QStringLiteral("/notes.txt"), "notes"));
    QVERIFY(KEPTest::writeFileBytes(shared + QStringLiteral("/budget.xlsx"), "budget"));
    QVERIFY(KEPTest::giveToOtherUser(shared));
    QMap<QString, QByteArray> declarers = treeOf(shared);
    QCOMPARE(declarers.size(), 9);
    // What the other user renames, and the declarer's tree as it then is.
    const auto renameAway = [&shared, &declarers](const QString &from, const QString &to) {
        if (KEPTest::runAsOtherUser(QStringLiteral("mv"),
                                    {shared + '/' + from, shared + '/' + to}) != 0) {
            return false;
        }
        QMap<QString, QByteArray> renamed;
        for (auto entry = declarers.cbegin(); entry != declarers.cend(); ++entry) {
            const QString &key = entry.key();
            renamed.insert(key == from || key.startsWith(from + '/') ? to + key.mid(from.size())
                                                                     : key,
                           entry.value());
        }
        declarers = renamed;
        return true;
    };
    const QString name = QStringLiteral("申报材料.KEP");
    const QString target = shared + '/' + name;
    const auto declarersNow = [&shared, &name]() {
        QMap<QString, QByteArray> tree = treeOf(shared);
        tree.remove(name);
        return tree;
    };

    const InstalledProbe installed;
    const QString &probe = installed.program;
    QVERIFY(!probe.isEmpty());
    const QString list = installed.folder.filePath(QStringLiteral("temporary-folders"));
    QTemporaryDir cache;
    QProcessEnvironment environment = environmentWithCache(cache.path());
    // The new file under its name while it is written, as on a file system
    // without unnamed files: the road that gives the other user time.
    environment.insert(QStringLiteral("KEP_PROBE_NAMED_AT_ONCE"), QStringLiteral("1"));
    const auto runProbe = [&](const QStringList &arguments) {
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(probe, arguments);
        return run.waitForFinished(60000) ? run.readAllStandardOutput().trimmed() : QByteArray();
    };

    // Before a generation.
    QVERIFY(renameAway(QStringLiteral("mine"), copyName(QStringLiteral("mine"), "AbCdEf")));
    QVERIFY(
        renameAway(QStringLiteral("notes.txt"), copyName(QStringLiteral("notes.txt"), "Zz9Zz9")));
    QCOMPARE(runProbe({currentDbFilePath, target}), QByteArray::number(int(KEPCause::None)));
    QCOMPARE(headerKind(target), KEPDeclarationFile::kCheckedKind);
    QCOMPARE(declarersNow(), declarers);

    // A generation killed once its new file is in the folder.
    QString leftOver;
    for (int run = 0; run < 5 && leftOver.isEmpty(); ++run) {
        const int watch = inotify_init1(IN_CLOEXEC);
        QVERIFY(watch >= 0);
        const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(shared).constData(), IN_CREATE) >= 0);
        QProcess killed;
        killed.setProcessEnvironment(environment);
        killed.start(probe, {currentDbFilePath, target});
        QVERIFY(killed.waitForStarted(10000));
        alignas(inotify_event) char buffer[64 * 1024];
        pollfd ready{watch, POLLIN, 0};
        bool stopped = false;
        while (!stopped && ::poll(&ready, 1, 30000) > 0) {
            const ssize_t size = ::read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                const QString made = event->len > 0 ? QFile::decodeName(event->name) : QString();
                if (!stopped && made.startsWith(name + QStringLiteral(".kep-"))) {
                    // Stopped, and let on in small steps until it has noted
                    // its new file, then killed.
                    const pid_t generation = pid_t(killed.processId());
                    ::kill(generation, SIGSTOP);
                    const auto noted = [&list, &made] {
                        return QString::fromUtf8(KEPTest::readFileBytes(list)).contains(made);
                    };
                    for (int step = 0; step < 50000 && !noted(); ++step) {
                        ::kill(generation, SIGCONT);
                        ::usleep(100);
                        ::kill(generation, SIGSTOP);
                    }
                    ::kill(generation, SIGKILL);
                    stopped = true;
                    // On a loaded machine the generation may not have come
                    // as far as noting its file: that run proves nothing,
                    // and its file, which no start can know, goes here.
                    if (noted()) {
                        leftOver = made;
                    } else {
                        QFile::remove(shared + '/' + made);
                    }
                }
            }
        }
        killed.waitForFinished(10000);
        if (!QFileInfo::exists(shared + '/' + leftOver)) {
            leftOver.clear();
        }
    }
    QVERIFY2(!leftOver.isEmpty(), "every generation ended before it could be killed");
    QVERIFY(renameAway(QStringLiteral("reports"), copyName(QStringLiteral("reports"), "Qq1Qq1")));

    // The next start removes the killed generation's own file, and only it;
    // so does a start after the next rename.
    QVERIFY(runProbe({QStringLiteral("--sweep"), currentDbFilePath}).toInt() >= 1);
    QVERIFY(!QFileInfo::exists(shared + '/' + leftOver));
    QCOMPARE(declarersNow(), declarers);
    QVERIFY(renameAway(QStringLiteral("budget.xlsx"),
                       copyName(QStringLiteral("budget.xlsx"), "Yy8Yy8")));
    QCOMPARE(runProbe({QStringLiteral("--sweep"), currentDbFilePath}), QByteArray("0"));
    QCOMPARE(declarersNow(), declarers);
    QVERIFY2(!QString::fromUtf8(KEPTest::readFileBytes(list)).contains(shared),
             KEPTest::readFileBytes(list).constData());
}

void FinishedPageTest::aNotedFileGoesOnlyWhileItsNameLeadsToIt_data()
{
    QTest::addColumn<QString>("under");
    QTest::addColumn<bool>("byInode");
    QTest::addColumn<bool>("removed");
    QTest::newRow("the noted file") << "noted" << true << true;
    QTest::newRow("another file of the declarer's, moved under its name")
        << "another" << true << false;
    QTest::newRow("the noted file written to by the declarer after it was noted, in place")
        << "rewritten" << true << true;
    // Noted by its name before it was made: only a file never written goes.
    QTest::newRow("named before it was made, empty and private") << "empty" << false << true;
    QTest::newRow("named before it was made, another file of the declarer's under it")
        << "another" << false << false;
}

// A start removes a file a killed generation noted in a folder of another
// user's only while the noted name leads to that very file: the folder's
// owner may have renamed another file of the declarer's under that name.
void FinishedPageTest::aNotedFileGoesOnlyWhileItsNameLeadsToIt()
{
    QFETCH(QString, under);
    QFETCH(bool, byInode);
    QFETCH(bool, removed);
    QProcess ended;
    ended.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    QVERIFY(ended.waitForFinished(10000));
    const qint64 gone = ended.readAllStandardOutput().trimmed().toLongLong();
    QVERIFY(gone > 1);

    QTemporaryDir place;
    const QString noted = place.filePath(QStringLiteral("申报材料.KEP.kep-%1-AbCdEf").arg(gone));
    const QString other = place.filePath(QStringLiteral("thesis.txt"));
    QVERIFY(KEPTest::writeFileBytes(noted, under == QLatin1String("empty") ? "" : "partly"));
    QVERIFY(::chmod(QFile::encodeName(noted).constData(), 0600) == 0);
    QVERIFY(KEPTest::writeFileBytes(other, "the declarer's own"));
    QVERIFY(::chmod(QFile::encodeName(other).constData(), 0600) == 0);
    struct stat status;
    QVERIFY(::stat(QFile::encodeName(noted).constData(), &status) == 0);
    const QString list = place.filePath(QStringLiteral("temporary-folders"));
    QVERIFY(KEPTest::writeFileBytes(list, QStringLiteral("file\t%1\t%2\t%3\t%4\n")
                                              .arg(gone)
                                              .arg(quint64(status.st_dev))
                                              .arg(byInode ? quint64(status.st_ino) : 0)
                                              .arg(noted)
                                              .toUtf8()));
    QByteArray left;
    if (under == QLatin1String("another")) {
        // What another user who owns the folder can do: move one file of
        // the declarer's onto another's name.
        QVERIFY(::rename(QFile::encodeName(other).constData(),
                         QFile::encodeName(noted).constData()) == 0);
        left = "the declarer's own";
    } else if (under == QLatin1String("rewritten")) {
        QFile same(noted);
        QVERIFY(same.open(QIODevice::Append));
        QVERIFY(same.write(" more") == 5);
    }

    QCOMPARE(KEPTemporaryCopies::removeStale(list), removed ? 1 : 0);
    QCOMPARE(QFileInfo::exists(noted), !removed);
    if (!removed) {
        QCOMPARE(KEPTest::readFileBytes(noted), left);
    }
    // The entry of a writer that is gone leaves the list either way.
    QVERIFY(!QFileInfo::exists(list));
}

// A working file that another program put into write-ahead-log mode is
// handed in with SQLite's rollback journal: a reader opens it read-only in
// a folder it may not write, and none leaves a log beside it.
void FinishedPageTest::aWorkingFileWithAWriteAheadLogIsHandedInWithARollbackJournal()
{
    openWindow();
    sqlite3 *editor = KEPMainModel::getModel()->m_pStorageWapper->storage()->handle();
    const auto journalMode = [](sqlite3 *db) {
        sqlite3_stmt *statement = nullptr;
        QString mode;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            mode = QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return mode;
    };
    const auto setMode = [](sqlite3 *db, const char *mode) {
        return sqlite3_exec(db, QByteArray("PRAGMA journal_mode = ").append(mode).constData(),
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    QVERIFY(setMode(editor, "WAL"));
    const auto back = qScopeGuard([editor, &setMode] { setMode(editor, "DELETE"); });
    QCOMPARE(journalMode(editor), QStringLiteral("wal"));
    QTemporaryDir target;
    const QString generated = target.filePath(QStringLiteral("wal.KEP"));
    KEPTest::answerFileDialog(generated);

    QVERIFY(m_page->onCreateFile());
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
    QCOMPARE(headerKind(generated), KEPDeclarationFile::kCheckedKind);

    // Read as a reader would, in a folder nobody may write.
    QTemporaryDir readerFolder;
    const QString handedIn = readerFolder.filePath(QStringLiteral("handed-in.KEP"));
    QVERIFY(QFile::copy(generated, handedIn));
    QVERIFY(::chmod(QFile::encodeName(readerFolder.path()).constData(), 0555) == 0);
    const auto writable = qScopeGuard(
        [&readerFolder] { ::chmod(QFile::encodeName(readerFolder.path()).constData(), 0700); });
    sqlite3 *reader = nullptr;
    static const char key[] = KEP_DATABASE_KEY;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(handedIn).constData(), &reader, SQLITE_OPEN_READONLY,
                             nullptr),
             SQLITE_OK);
    const auto closeReader = qScopeGuard([&reader] { sqlite3_close_v2(reader); });
    QCOMPARE(sqlite3_key(reader, key, int(sizeof key - 1)), SQLITE_OK);
    QCOMPARE(sqlite3_exec(reader, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
             SQLITE_OK);
    QCOMPARE(journalMode(reader), QStringLiteral("delete"));
    QVERIFY(!QFileInfo::exists(handedIn + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(handedIn + QStringLiteral("-shm")));
    QVERIFY(!QFileInfo::exists(generated + QStringLiteral("-wal")));
}

void FinishedPageTest::aGenerationKilledAsItsNewFileIsMadeLeavesNothing_data()
{
    QTest::addColumn<bool>("namedAtOnce");
    QTest::newRow("a file without a name until it is whole") << false;
    QTest::newRow("a file system without unnamed files") << true;
}

// A generation killed the moment its new file in the target's folder is
// made: the next start leaves nothing of it there, nor in the cache, and
// every other file of the user's as it was.
void FinishedPageTest::aGenerationKilledAsItsNewFileIsMadeLeavesNothing()
{
    QFETCH(bool, namedAtOnce);
    openWindow();
    QTemporaryDir place;
    const QString name = QStringLiteral("申报材料.KEP");
    QVERIFY(KEPTest::writeFileBytes(place.filePath(name), "an earlier declaration"));
    QVERIFY(KEPTest::writeFileBytes(place.filePath(QStringLiteral("thesis.txt")), "论文"));
    QVERIFY(KEPTest::writeFileBytes(place.filePath(QStringLiteral("empty.txt")), ""));
    QVERIFY(::chmod(QFile::encodeName(place.filePath(QStringLiteral("empty.txt"))).constData(),
                    0600) == 0);
    const QMap<QString, QByteArray> before = treeOf(place.path());

    const InstalledProbe installed;
    const QString &probe = installed.program;
    QVERIFY(!probe.isEmpty());
    const QString list = installed.folder.filePath(QStringLiteral("temporary-folders"));
    QTemporaryDir cache;
    QProcessEnvironment environment = environmentWithCache(cache.path());
    QProcessEnvironment stopping = environment;
    stopping.insert(QStringLiteral("KEP_PROBE_STOP_WHEN_MADE"), QStringLiteral("1"));
    if (namedAtOnce) {
        stopping.insert(QStringLiteral("KEP_PROBE_NAMED_AT_ONCE"), QStringLiteral("1"));
    }

    QProcess killed;
    killed.setProcessEnvironment(stopping);
    killed.start(probe, {currentDbFilePath, place.filePath(name)});
    QVERIFY(killed.waitForStarted(10000));
    const QString stat = QStringLiteral("/proc/%1/stat").arg(killed.processId());
    const auto isStopped = [&stat] {
        const QByteArray line = KEPTest::readFileBytes(stat);
        const int end = line.lastIndexOf(')');
        return end > 0 && line.mid(end + 2, 1) == "T";
    };
    QTRY_VERIFY_WITH_TIMEOUT(isStopped(), 60000);
    QCOMPARE(filesIn(place.path()).size(), namedAtOnce ? 4 : 3);
    QVERIFY(::kill(pid_t(killed.processId()), SIGKILL) == 0);
    QVERIFY(killed.waitForFinished(10000));

    QProcess sweep;
    sweep.setProcessEnvironment(environment);
    sweep.start(probe, {QStringLiteral("--sweep"), currentDbFilePath});
    QVERIFY(sweep.waitForFinished(60000));
    QCOMPARE(treeOf(place.path()), before);
    const QString generations = cache.filePath(QStringLiteral("kep-client/generations"));
    QCOMPARE(filesIn(generations), QStringList());
    QVERIFY2(!QString::fromUtf8(KEPTest::readFileBytes(list)).contains(place.path()),
             KEPTest::readFileBytes(list).constData());
}

void FinishedPageTest::aCacheFolderAnotherUserSwapsLeadsNothingIntoTheirs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("viewing");
    QTest::newRow("a sticky folder of theirs, a generation") << 01777 << false;
    QTest::newRow("a sticky folder of theirs, a viewing") << 01777 << true;
    QTest::newRow("a folder of theirs open to all, a generation") << 0777 << false;
    QTest::newRow("a folder of theirs open to all, a viewing") << 0777 << true;
}

// The declarer's cache folder lies in a folder another user owns and may
// rename in. That user watches it and, the moment the client opens its
// kep-client there, swaps it for a link into a tree of their own, where
// generations, viewed-copies and every private folder made in them are
// swapped in turn for links to a folder of theirs. The client works on in
// its own folders, or refuses with the cause: nothing of the declarer's
// enters their tree, their files keep their bytes, and so do the
// declarer's.
void FinishedPageTest::aCacheFolderAnotherUserSwapsLeadsNothingIntoTheirs()
{
    QFETCH(int, mode);
    QFETCH(bool, viewing);
    const QString noOtherUser = KEPTest::noOtherUser();
    if (!noOtherUser.isEmpty()) {
        QSKIP(qPrintable(noOtherUser));
    }
    openWindow();
    QTemporaryDir place;
    QVERIFY(KEPTest::letOtherUsersThrough(place.path()));
    const QString swapper = place.filePath(QStringLiteral("swapper"));
    QVERIFY(QFile::copy(qEnvironmentVariable("KEP_CACHE_SWAPPER"), swapper));
    const InstalledProbe installed;
    const QString &probe = installed.program;
    QVERIFY(!probe.isEmpty());

    // The declarer's: the working file, a document beside the target and,
    // for a viewing, a declaration handed in earlier.
    QTemporaryDir own;
    QVERIFY(KEPTest::writeFileBytes(own.filePath(QStringLiteral("thesis.txt")), "论文"));
    const QString target = own.filePath(QStringLiteral("申报材料.KEP"));
    const QString viewed = own.filePath(QStringLiteral("earlier.KEP"));
    if (viewing) {
        QCOMPARE(KEPDeclarationFile::generate(currentDbFilePath, viewed).cause, KEPCause::None);
    }
    const QMap<QString, QByteArray> ownBefore = treeOf(own.path());
    const QByteArray workingBefore = fileHash(currentDbFilePath);

    int swaps = 0;
    for (int run = 0; run < 5; ++run) {
        // Theirs: the folder that holds the declarer's cache folder, and a
        // tree ready for the swaps, with a file any user may write.
        const QString shared = place.filePath(QStringLiteral("shared-%1").arg(run));
        const QString theirs = place.filePath(QStringLiteral("theirs-%1").arg(run));
        for (const QString &folder : {shared, theirs, theirs + QStringLiteral("/kep-client"),
                                      theirs + QStringLiteral("/kep-client/generations"),
                                      theirs + QStringLiteral("/kep-client/viewed-copies"),
                                      theirs + QStringLiteral("/loot")}) {
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(),
                            folder == shared ? mode : 0777) == 0);
            QVERIFY(KEPTest::giveToOtherUser(folder));
        }
        const QString planted = theirs + QStringLiteral("/loot/declaration");
        QVERIFY(KEPTest::writeFileBytes(planted, "theirs"));
        QVERIFY(::chmod(QFile::encodeName(planted).constData(), 0666) == 0);
        QVERIFY(KEPTest::giveToOtherUser(planted));
        const QMap<QString, QByteArray> theirsBefore = treeOf(theirs);

        QProcess other;
        const auto command = KEPTest::asOtherUser(swapper, {shared, theirs});
        other.start(command.first, command.second);
        QVERIFY(other.waitForStarted(10000));
        QVERIFY(other.waitForReadyRead(10000));
        QCOMPARE(other.readLine().trimmed(), QByteArray("watching"));

        QProcess client;
        QProcessEnvironment environment = environmentWithCache(shared);
        client.setProcessEnvironment(environment);
        client.start(probe, viewing ? QStringList{QStringLiteral("--view"), viewed}
                                    : QStringList{currentDbFilePath, target});
        QVERIFY(client.waitForFinished(60000));
        const int cause = client.readAllStandardOutput().trimmed().toInt();
        QTest::qWait(100);
        other.kill();
        other.waitForFinished(10000);
        const QByteArray said = other.readAllStandardOutput();
        swaps += said.count("swapped");

        // Theirs is as they made it, the link they put in the declarer's
        // place aside: nothing of the declaration went there.
        QVERIFY2(treeOf(theirs) == theirsBefore,
                 qPrintable(QStringList(treeOf(theirs).keys()).join(' ') + QStringLiteral("; ") +
                            QString::fromUtf8(said)));
        QCOMPARE(KEPTest::readFileBytes(planted), QByteArray("theirs"));
        QVERIFY2(
            cause == int(KEPCause::None) || cause == int(KEPCause::Linked) ||
                cause == int(KEPCause::NotOwn),
            qPrintable(QStringLiteral("cause %1; %2").arg(cause).arg(QString::fromUtf8(said))));
        QMap<QString, QByteArray> ownNow = treeOf(own.path());
        if (!viewing && cause == int(KEPCause::None)) {
            QCOMPARE(headerKind(target), KEPDeclarationFile::kCheckedKind);
            ownNow.remove(QStringLiteral("申报材料.KEP"));
        }
        QCOMPARE(ownNow, ownBefore);
        QCOMPARE(fileHash(currentDbFilePath), workingBefore);
        // The declarer's own folder, under the name it was renamed to,
        // keeps nothing of the run.
        const QString taken = shared + QStringLiteral("/kep-client.taken");
        for (const QString &inside :
             {QStringLiteral("/generations"), QStringLiteral("/viewed-copies")}) {
            QCOMPARE(filesIn(taken + inside), QStringList());
        }
    }
    QVERIFY2(swaps > 0, "the other user swapped nothing in five runs");
}

void FinishedPageTest::withoutProcACacheFolderOthersMayRenameInIsRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("theirs");
    QTest::addColumn<int>("cause");
    QTest::newRow("a sticky folder of another user's") << 01777 << true << int(KEPCause::NotOwn);
    QTest::newRow("a folder open to all") << 0777 << false << int(KEPCause::NotOwn);
    QTest::newRow("a folder of the user's own") << 0700 << false << int(KEPCause::None);
}

// Where /proc is not mounted, no name through a folder's descriptor can be
// handed to SQLite: a generation whose cache folder lies where another user
// may rename things is refused with that folder before anything is made in
// it; in a folder of the user's own it works by the paths.
void FinishedPageTest::withoutProcACacheFolderOthersMayRenameInIsRefused()
{
    QFETCH(int, mode);
    QFETCH(bool, theirs);
    QFETCH(int, cause);
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty()) {
        QSKIP("needs root and unshare to hide /proc from the generation");
    }
    if (theirs && !KEPTest::noOtherUser().isEmpty()) {
        QSKIP(qPrintable(KEPTest::noOtherUser()));
    }
    openWindow();
    QTemporaryDir place;
    QVERIFY(KEPTest::letOtherUsersThrough(place.path()));
    const QString cache = place.filePath(QStringLiteral("cache"));
    QVERIFY(QDir().mkdir(cache));
    QVERIFY(::chmod(QFile::encodeName(cache).constData(), mode) == 0);
    if (theirs) {
        QVERIFY(KEPTest::giveToOtherUser(cache));
    }
    const InstalledProbe installed;
    const QString &probe = installed.program;
    QVERIFY(!probe.isEmpty());
    QTemporaryDir own;
    const QString target = own.filePath(QStringLiteral("申报材料.KEP"));

    QProcess generation;
    QProcessEnvironment environment = environmentWithCache(cache);
    generation.setProcessEnvironment(environment);
    generation.start(QStringLiteral("unshare"),
                     {QStringLiteral("--mount"), QStringLiteral("--propagation"),
                      QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("mount -t tmpfs none /proc && exec \"$0\" \"$@\""), probe,
                      currentDbFilePath, target});
    QVERIFY(generation.waitForFinished(60000));
    QCOMPARE(generation.readAllStandardOutput().trimmed(), QByteArray::number(cause));
    if (cause == int(KEPCause::None)) {
        QCOMPARE(headerKind(target), KEPDeclarationFile::kCheckedKind);
        QCOMPARE(filesIn(cache + QStringLiteral("/kep-client/generations")), QStringList());
    } else {
        QCOMPARE(filesIn(cache), QStringList());
        QCOMPARE(filesIn(own.path()), QStringList());
    }
}

#include "test_finishedpage.moc"
