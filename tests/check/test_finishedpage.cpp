#include "CheckFixtures.h"
#include "KEPResultReads.h"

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
#include "KEPStorageManager.h"
#include "KEPTemporaryCopies.h"
#include "KEPTestSupport.h"
#include "SharedFinishedPage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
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

const QString kIncomplete = QStringLiteral("填报数据不完整，请补充信息后再次校验。");
const QString kPreviewRefused =
    QStringLiteral("填报数据不完整，请补充信息后再次校验，通过校验后再打印预览。");
const QString kGenerationRefused =
    QStringLiteral("填报数据不完整，请补充信息后再次校验，通过校验后再生成。");
const QString kOccupied = QStringLiteral("请检查生成文件是否被占用，或者更换生成位置。");
const QString kCopyFailed = QStringLiteral("生成失败，请更换生成位置重新生成。");
const QString kMarkFailed = QStringLiteral("文件复核异常，生成失败，请更换生成位置重新生成。");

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

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Gap)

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
    void targetThatCannotBeWrittenFailsCleanly_data();
    void targetThatCannotBeWrittenFailsCleanly();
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
        KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>().value();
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
        KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>().value();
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
    QCOMPARE(honours, KEPMainModel::getModel()->getAllRecords<Declarer_ImOrtherHonor>().value());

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
    QCOMPARE(KEPMessageBox::last().text, kOccupied);
    QCOMPARE(fileHash(currentDbFilePath), before);
    QCOMPARE(headerKind(currentDbFilePath), QStringLiteral("KEP_CLIENT"));
}

void FinishedPageTest::targetThatCannotBeWrittenFailsCleanly_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("missing folder") << false;
}

void FinishedPageTest::targetThatCannotBeWrittenFailsCleanly()
{
    QFETCH(bool, readOnlyFolder);
    openWindow();
    QTemporaryDir parent;
    QString folder = parent.filePath(QStringLiteral("target"));
    if (readOnlyFolder) {
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            // Permissions do not bind this user (root); the process file
            // system refuses new files to everyone.
            probe.remove();
            folder = QStringLiteral("/proc");
        }
    }
    const QString target = folder + QStringLiteral("/declaration.KEP");
    const QStringList before = filesIn(folder);
    const QByteArray hash = fileHash(currentDbFilePath);
    KEPTest::answerFileDialog(target);

    QVERIFY(m_page->onCreateFile());
    QCOMPARE(KEPMessageBox::last().text, kCopyFailed);
    QCOMPARE(KEPMessageBox::last().icon, QMessageBox::Warning);
    QVERIFY(!QFile::exists(target));
    if (folder != QLatin1String("/proc")) {
        QCOMPARE(filesIn(folder), before);
    }
    QCOMPARE(fileHash(currentDbFilePath), hash);
    QFile::setPermissions(parent.filePath(QStringLiteral("target")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
    QCOMPARE(KEPMessageBox::last().text, kOccupied);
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
    QCOMPARE(KEPMessageBox::last().text, kMarkFailed);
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
    const KEPTest::AppFolder probeFolder;
    const QString probe = probeFolder.installProgram(qEnvironmentVariable("KEP_GENERATION_PROBE"));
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
    QCOMPARE(generation.readAllStandardOutput().trimmed(),
             QByteArray::number(int(KEPDeclarationFile::Result::Written)));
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
        QVERIFY2(KEPTemporaryCopies::isCopyName(entry) &&
                     !what.endsWith(QStringLiteral("(folder)")),
                 qPrintable(other.events().join('\n')));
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
    const KEPTest::AppFolder probeFolder;
    const QString probe = probeFolder.installProgram(qEnvironmentVariable("KEP_GENERATION_PROBE"));
    QVERIFY(!probe.isEmpty());
    QTemporaryDir cache;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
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
                QVERIFY2(entry == name && result == int(KEPDeclarationFile::Result::Written),
                         qPrintable(told));
            }
        }
        if (result == int(KEPDeclarationFile::Result::Written)) {
            QCOMPARE(KEPTest::modeOf(target), 0600);
            QVERIFY(!KEPTest::otherUserCanRead(target));
            QTemporaryDir own;
            QVERIFY(QFile::copy(target, own.filePath(name)));
            QCOMPARE(headerKind(own.filePath(name)), KEPDeclarationFile::kCheckedKind);
            QVERIFY(QFile::remove(target));
        } else {
            QVERIFY2(result == int(KEPDeclarationFile::Result::TargetNotReplaced),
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
             kCopyFailed + QStringLiteral("\n磁盘空间不足，未能保存：") + target);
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
    QCOMPARE(KEPDeclarationFile::judge(viewed).verdict, KEPDeclarationFile::Judgement::Declaration);
    KEPMainModel::getModel()->resetDb(viewed, KEPOpenMode::ReadOnly);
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
    KEPStorageManager::instance()->forgetViewed(viewed);
    QVERIFY(generated);
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
    const QString written = target.filePath(QStringLiteral("abc.KEP"));
    QCOMPARE(headerKind(written), KEPDeclarationFile::kCheckedKind);
    const auto copy = KEPStorageManager::instance()->openStorageWrapper(written);
    QList<Declarer_ImOrtherHonor> honours;
    QVERIFY(copy && KEPTest::appendRows(*copy, honours));
    QVERIFY(!honours.isEmpty());
    QCOMPARE(honours, KEPMainModel::getModel()->getAllRecords<Declarer_ImOrtherHonor>().value());
    // Nothing of the generation beside the viewed file, at any time: no
    // name there was made, opened or read.
    QVERIFY2(touched.isEmpty(), qPrintable(touched.join('\n')));
    QCOMPARE(after, beside);
}

#include "test_finishedpage.moc"
