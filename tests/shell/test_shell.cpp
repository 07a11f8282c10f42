/*
 * Checks the client's shell from outside and inside: how a start is accepted or refused, the
 * single-instance lock, where user files go, the wording of failures, file helpers, temporary
 * copies and file dialogs. Tests of starts and locks run real programs, copied by
 * KEPTest::AppFolder, and read exit codes and lines such as "held", "refused" and "raised"; the
 * others call the classes directly. Slots ending in _data supply the rows that the slot of the
 * same name fetches. The environment variables KEP_CLIENT, KEP_PROBE and KEP_COPY_PROBE have to
 * name the programs to run. main measures the platform font before it builds the KEPApplication
 * under which the tests run.
 */
#include "KEPApplication.h"
#include "KEPCauseTexts.h"
#include "KEPConfig.h"
#include "KEPDialogs.h"
#include "KEPFileUtils.h"
#include "KEPSingletonManager.h"
#include "KEPTemporaryCopies.h"
#include "KEPTestSupport.h"
#include "KEPUserFolders.h"
#include "KEPUtils.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <cerrno>
#include <unistd.h>

namespace {

// Point size of the default font before KEPApplication changes it, written once in main. Zero
// means it was not measured, and the font test rejects that value.
double g_platformPointSize = 0;

// QVERIFY returns from the function it stands in, so a failed write marks the running test as
// failed but the caller carries on with its next line.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QVERIFY(KEPTest::writeFileBytes(path, bytes));
}

// The test's environment with the xcb platform and no display to open:
// building the application object would abort.
QProcessEnvironment environmentWithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces whatever platform the test run itself was given. With an inherited platform that
    // needs no display, a program that reaches its application object too early would go
    // unnoticed.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

// Starts the probe, a copy of which is in the folder, and waits for its
// first line.
std::unique_ptr<QProcess> startProbe(const KEPTest::AppFolder &folder, const QString &key,
                                     QByteArray *firstLine)
{
    // The caller has to keep the returned pointer for as long as the probe should hold its lock,
    // since destroying a running QProcess kills the process.
    auto probe = std::make_unique<QProcess>();
    // The path is the bare file name of KEP_PROBE inside the folder, so installProgram must have
    // put the copy there first. The key is the probe's one argument.
    probe->start(folder.filePath(QFileInfo(qEnvironmentVariable("KEP_PROBE")).fileName()), {key});
    // The results of both waits are not looked at: a probe that does not start or stays silent
    // leaves firstLine empty, and the caller's comparison with "held" or "refused" then fails.
    probe->waitForStarted(10000);
    probe->waitForReadyRead(20000);
    *firstLine = probe->readLine().trimmed();
    return probe;
}

// A copy of the client in a temporary application folder, with its
// single-instance lock held: a probe copied beside it takes the lock under
// the client's key, so both compute the same names. The build's own
// application folder, where the user's working file lives, is never used.
class ClientLockHolder
{
public:
    // The initialisers copy both programs through m_folder, which therefore has to be declared,
    // and so built, before m_client and m_probe.
    ClientLockHolder()
        : m_client(m_folder.installProgram(qEnvironmentVariable("KEP_CLIENT"))),
          m_probe(m_folder.installProgram(qEnvironmentVariable("KEP_PROBE")))
    {
        // The key has to be the one the client itself uses. Under another key both would run side
        // by side, as secondStartIsRefusedAndRaisesTheFirst shows, and no start would be refused.
        m_holder.start(m_probe, {QStringLiteral("KEPEdit")});
        // Only records the outcome; a constructor cannot use QVERIFY to stop the test, so each
        // test checks held() before it relies on the lock.
        m_held = nextLine(20000) == "held";
    }
    ~ClientLockHolder()
    {
        // Closing its input is what tells the probe to finish. The kill is for a probe that has
        // not ended after 10 seconds, and the second wait keeps the process from outliving the
        // folder its program lies in.
        m_holder.closeWriteChannel();
        if (!m_holder.waitForFinished(10000)) {
            m_holder.kill();
            m_holder.waitForFinished(10000);
        }
    }
    bool held() const { return m_held; }
    QString client() const { return m_client; }
    const KEPTest::AppFolder &appFolder() const { return m_folder; }
    // Returns the holder's next line, or an empty array when none comes within waitMs. Tests use
    // the empty result as proof that no other start has knocked, so such a check takes the full
    // wait when it passes.
    QByteArray nextLine(int waitMs = 10000)
    {
        // waitForReadyRead waits for new data, even if a whole line is already buffered. Without
        // this test a line that came in together with an earlier one would cost the full wait.
        if (!m_holder.canReadLine()) {
            m_holder.waitForReadyRead(waitMs);
        }
        return m_holder.readLine().trimmed();
    }

private:
    // Declared first and so destroyed last: the process object and the two paths go before the
    // folder they refer to.
    KEPTest::AppFolder m_folder;
    QString m_client;
    QString m_probe;
    QProcess m_holder;
    bool m_held = false;
};

} // namespace

// The data tables carry these enumerations through QVariant, for which Qt has to know them as meta
// types. The macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(KEPCause)
Q_DECLARE_METATYPE(KEPFileKind)

class ShellTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs the private slots in the order they are declared here and calls a _data slot
    // before the slot it feeds, so a test added here without a definition does not link.
    void startTokenIsWholeArgumentAnywhere_data();
    void startTokenIsWholeArgumentAnywhere();
    void clientExitCodes();
    void aCopiedApplicationFolderRunsOnItsOwnLibraries();

    void applicationEnlargesTheFontByHalf();

    void folderCodeAndNames_data();
    void folderCodeAndNames();
    void longFolderStillGivesUsableNames_data();
    void longFolderStillGivesUsableNames();
    void secondStartIsRefusedAndRaisesTheFirst();
    void killedHolderLeavesNoLock();
    void normalExitLeavesNoLockOrSocket();
    void helpAndVersionAnswerWithoutADisplay_data();
    void helpAndVersionAnswerWithoutADisplay();
    void refusedOptionsAnswerBeforeTheLockAndTheDisplay_data();
    void refusedOptionsAnswerBeforeTheLockAndTheDisplay();
    void attachedWindowsAreRaisedOnceAndForgottenWhenDestroyed();
    void aMinimisedWindowComesBackAsItWas_data();
    void aMinimisedWindowComesBackAsItWas();

    void configPaths_data();
    void configPaths();
    void configEnableAddsPlans();

    void csvReading_data();
    void csvReading();
    void csvFileWithByteOrderMark();
    void aFullDiskIsNoSpaceOrAUsedUpQuota_data();
    void aFullDiskIsNoSpaceOrAUsedUpQuota();
    void everyCauseHasWordsThatNameItsPath();
    void aFolderThatRefusesAWriteIsNamed_data();
    void aFolderThatRefusesAWriteIsNamed();
    void everyCauseOfTheReportHasWordsOfItsOwn();
    void everyKindOfFileHasWordsForEveryCause_data();
    void everyKindOfFileHasWordsForEveryCause();
    void readFileFailuresGiveEmptyResults();
    void writeBinaryFileReportsAndKeepsEmptyBytesAway();
    void copyDirCases();
    void copyDirRefusesOverlappingFolders_data();
    void copyDirRefusesOverlappingFolders();
    void tempFileAndUniqueNames();
    void temporaryCopiesArePrivateAndKnownByName();
    void killedWritersCopyGoesAtTheNextStart();
    void privateFolderIsTheOwnersAloneAndGoesWithItsCopy();
    void userFilesStayInAWritableApplicationFolder();
    void userFilesGoToTheDataFolderOfAnInstalledClient_data();
    void userFilesGoToTheDataFolderOfAnInstalledClient();
    void fileDialogsStartAtHomeUnlessAskedOtherwise();

    void diskSerialCleaning_data();
    void diskSerialCleaning();
    void logFileOneLinePerMessage();
    void photoChooserUsesPictureFilter();
    void photoChooserOpensInAFolderWithAnEmptyName_data();
    void photoChooserOpensInAFolderWithAnEmptyName();
    void saveDialogAsksAboutTheFileItReturns_data();
    void saveDialogAsksAboutTheFileItReturns();
};

void ShellTest::startTokenIsWholeArgumentAnywhere_data()
{
    // The first element is what the client gets as its program name.
    QTest::addColumn<QStringList>("arguments");
    // Whether the token is found as an argument of its own; the test turns this into the exit code
    // it expects.
    QTest::addColumn<bool>("accepted");
    // Here the token stands in argv[0] itself, which shows that the search does not skip the
    // program name.
    QTest::newRow("first, in place of the program") << QStringList{"-$K7"} << true;
    QTest::newRow("after the program") << QStringList{"KEPClient", "-$K7"} << true;
    // Qt's own arguments are passed over, with their values.
    QTest::newRow("middle") << QStringList{"KEPClient", "-style", "fusion", "-$K7", "--plan=8"}
                            << true;
    QTest::newRow("end") << QStringList{"KEPClient", "-reverse", "--plan", "8", "-$K7"} << true;
    QTest::newRow("with a plan") << QStringList{"KEPClient", "--plan", "4", "-$K7"} << true;
    QTest::newRow("only contains it") << QStringList{"KEPClient", "x-$K7x"} << false;
    // The comparison is exact in letter case, so a small k is not the token.
    QTest::newRow("other case") << QStringList{"KEPClient", "-$k7"} << false;
    QTest::newRow("missing") << QStringList{"KEPClient"} << false;
}

void ShellTest::startTokenIsWholeArgumentAnywhere()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);
    // With the lock held elsewhere, a start that accepted its token ends at
    // once with -2; one that did not, with -1 before it looks at the lock.
    ClientLockHolder holder;
    QVERIFY(holder.held());
    QProcess client;
    // The shell lets the test choose the client's argv[0]. The first element of arguments becomes
    // $0 and is given to exec -a; the rest become "$@". For {"KEPClient", "-$K7"} the client sees
    // the name KEPClient and one argument. The shell does not expand the $K7, because it arrives
    // as a value and not as script text. The client's path is script text, so it has to be free of
    // spaces and shell characters. exec replaces the shell, so the exit code is the client's own.
    client.start(QStringLiteral("bash"),
                 QStringList{"-c", "exec -a \"$0\" " + holder.client() + " \"$@\""} + arguments);
    QVERIFY(client.waitForFinished(40000));
    // An exit status keeps the low eight bits: -2 arrives as 254 and -1 as 255.
    QCOMPARE(client.exitCode(), accepted ? 254 : 255);
}

// Makes two starts against one held lock: with the token the start is refused at the lock and the
// holder is raised; without it the start ends earlier and the holder hears nothing. Both must
// leave the folder as it was.
void ShellTest::clientExitCodes()
{
    ClientLockHolder holder;
    QVERIFY(holder.held());
    // Makes sure the copied client is the one started. Run from the build's folder, the test would
    // work beside the user's own files.
    QVERIFY(QFileInfo(holder.client()).absolutePath() !=
            QFileInfo(qEnvironmentVariable("KEP_CLIENT")).absolutePath());
    // A refused start opens nothing and lays out nothing.
    const auto everything = [&holder] {
        QStringList entries;
        QDirIterator it(holder.appFolder().path(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            entries << it.next() + QLatin1Char(' ') + KEPTest::fileHash(it.filePath());
        }
        // QDirIterator promises no order, so the lists are sorted before they are compared.
        entries.sort();
        return entries;
    };
    const QStringList before = everything();
    // Guards the comparison below: a listing that found nothing would equal a second empty one and
    // prove nothing.
    QVERIFY(before.size() >= 4);

    QProcess second;
    second.start(holder.client(), {QStringLiteral("-$K7")});
    QVERIFY(second.waitForFinished(40000));
    QCOMPARE(second.exitCode(), 254);
    // The refused start did more than exit: it reached the holder, which printed this line.
    QCOMPARE(holder.nextLine(), QByteArray("raised"));
    QCOMPARE(everything(), before);

    // Without the token the lock is never looked at, so nobody is raised, and
    // the working file stays as it is.
    holder.appFolder().writeFile(QStringLiteral("KEPEditDatabase/db"), "working file");
    QProcess noToken;
    noToken.start(holder.client(), QStringList());
    QVERIFY(noToken.waitForFinished(30000));
    QCOMPARE(noToken.exitCode(), 255);
    // Waits two seconds for a knock that must not come; the empty array is the timeout.
    QCOMPARE(holder.nextLine(2000), QByteArray());
    QCOMPARE(KEPTest::readFileBytes(holder.appFolder().databasePath()), QByteArray("working file"));
}

// Installs the client with what it needs into a fresh folder, asks the dynamic loader where each
// library comes from, and then starts the copy for real.
void ShellTest::aCopiedApplicationFolderRunsOnItsOwnLibraries()
{
    KEPTest::AppFolder folder;
    const QString client = folder.installApplication(qEnvironmentVariable("KEP_CLIENT"));
    QVERIFY(!client.isEmpty());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With this variable set the loader could find the build's libraries, and the copy would seem
    // complete when it is not.
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));

    // The dynamic loader names the file it takes for every library; ours
    // come from the copy, whatever else is on the machine.
    QProcess trace;
    QProcessEnvironment tracing = environment;
    // With this variable the loader lists the libraries it resolves and ends with 0 without
    // running the program's main.
    tracing.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    trace.setProcessEnvironment(tracing);
    trace.start(client, QStringList());
    QVERIFY2(trace.waitForFinished(30000), qPrintable(trace.errorString()));
    QCOMPARE(trace.exitCode(), 0);
    // The canonical path is needed because the temporary folder may be reached through a link, and
    // the closing slash keeps a neighbour such as /tmp/ab from passing as a path inside /tmp/a.
    const QString copy = QDir(folder.path()).canonicalPath() + QLatin1Char('/');
    int ours = 0;
    for (const QString &line : QString::fromLocal8Bit(trace.readAllStandardOutput()).split('\n')) {
        QVERIFY2(!line.contains(QLatin1String("not found")), qPrintable(line));
        if (line.trimmed().startsWith(QLatin1String("libKEP"))) {
            ++ours;
            // For a line such as "libKEPx.so => /tmp/a/libKEPx.so (0x7f00)" the first section
            // leaves "/tmp/a/libKEPx.so (0x7f00)" and the second cuts at the space, leaving the
            // path.
            const QString path = line.section(QStringLiteral("=> "), 1).section(' ', 0, 0);
            // canonicalFilePath is empty for a file that does not exist, so a path that leads
            // nowhere fails here as well.
            QVERIFY2(QFileInfo(path).canonicalFilePath().startsWith(copy), qPrintable(line));
        }
    }
    // If no library name began with libKEP, the loop would have checked nothing and still passed.
    QVERIFY(ours > 0);

    // Started without its token, the copy runs and refuses at once.
    QProcess started;
    // Uses the environment without the tracing variable; with it the copy would list its libraries
    // again and end with 0.
    started.setProcessEnvironment(environment);
    started.start(client, QStringList());
    QVERIFY(started.waitForFinished(30000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(started.exitStatus(), QProcess::NormalExit);
    QCOMPARE(started.exitCode(), 255);
}

void ShellTest::applicationEnlargesTheFontByHalf()
{
    // Fails if main did not measure the size, and also for a platform font set in pixels, for
    // which Qt gives a point size of -1.
    QVERIFY(g_platformPointSize > 0);
    // A platform font of 10 points has to become 15. QCOMPARE compares floating-point values with
    // a small tolerance, so rounding in the product does no harm.
    QCOMPARE(QApplication::font().pointSizeF(), g_platformPointSize * 1.5);
    QCOMPARE(QApplication::font().family(), KEPApplication::defaultFamily());
}

void ShellTest::folderCodeAndNames_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("code");
    QTest::newRow("as given") << QStringLiteral("D:/Test/填报")
                              << QStringLiteral("RDovVGVzdC=loavmiqU=");
    // Another file where the file system keeps letter case.
    QTest::newRow("other case") << QStringLiteral("D:/TEST/填报")
                                << QStringLiteral("RDovVEVTVC=loavmiqU=");
}

// Pins the exact code for a folder and the way a server name is put together: key, then code, then
// "_Server". Two programs find each other only if both compute the same name, so a change in
// either part separates them.
void ShellTest::folderCodeAndNames()
{
    QFETCH(QString, folder);
    QFETCH(QString, code);
    QCOMPARE(KEPSingletonManager::folderCode(folder), code);
    QCOMPARE(KEPSingletonManager::serverName(QStringLiteral("KEPEdit"), folder),
             QStringLiteral("KEPEdit") + code + QStringLiteral("_Server"));
    // The socket lives in the user's runtime folder, not in the shared
    // temporary one.
    QVERIFY(KEPUserFolders::runtimeFolder() != QDir::tempPath());
    // In Qt's permission flags 0x0070 is the group and 0x0007 everyone else. The masked result has
    // to be empty, so the folder is open to its owner alone.
    QCOMPARE(QFile(KEPUserFolders::runtimeFolder()).permissions() & 0x0077,
             QFileDevice::Permissions());
}

void ShellTest::longFolderStillGivesUsableNames_data()
{
    // Length of each of the two long folder names in the path. With 40 the whole path takes 115
    // bytes in UTF-8, with 120 it takes 275, so neither fits as it stands into a name of 80 bytes.
    QTest::addColumn<int>("depth");
    QTest::newRow("deep") << 40;
    QTest::newRow("deeper") << 120;
}

void ShellTest::longFolderStillGivesUsableNames()
{
    QFETCH(int, depth);
    const QString deep = QStringLiteral("/home/user/") + QString(depth, QLatin1Char('x')) + "/" +
                         QString(depth, QLatin1Char('y')) + QStringLiteral("/填报/申报客户端");
    const QString key = QStringLiteral("KEPEdit");
    const QString name = KEPSingletonManager::serverName(key, deep);
    // A Unix socket address on Linux holds a path of 108 bytes at most. The bound on the name,
    // counted in bytes and not in characters, leaves room for the folder in front of it.
    QVERIFY(name.toUtf8().size() <= 80);
    QVERIFY(name.startsWith(key));
    QVERIFY(name.endsWith(QStringLiteral("_Server")));
    // The two folders differ in their last character alone. A name made by cutting the path off
    // would be the same for both, and two clients in different folders would shut each other out.
    QVERIFY(name != KEPSingletonManager::serverName(key, deep + "2"));
    // A working file's identity keeps its readable code.
    QCOMPARE(KEPSingletonManager::serverName(key, QStringLiteral("2049:1234567")),
             key + KEPSingletonManager::folderCode(QStringLiteral("2049:1234567")) +
                 QStringLiteral("_Server"));
}

// Runs three probes from one folder: the second with the first one's key is refused and raises it,
// the third with another key holds a lock of its own.
void ShellTest::secondStartIsRefusedAndRaisesTheFirst()
{
    const QString key = QStringLiteral("KEPProbe");
    KEPTest::AppFolder folder;
    // startProbe looks for the copy in this folder, so it has to be installed before the first
    // call.
    QVERIFY(!folder.installProgram(qEnvironmentVariable("KEP_PROBE")).isEmpty());
    QByteArray line;
    auto first = startProbe(folder, key, &line);
    QCOMPARE(line, QByteArray("held"));

    auto second = startProbe(folder, key, &line);
    QCOMPARE(line, QByteArray("refused"));
    QVERIFY(second->waitForFinished(10000));
    // The probe's own exit code for a refusal, not the client's, which is 254.
    QCOMPARE(second->exitCode(), 2);
    QVERIFY(first->waitForReadyRead(10000));
    // The first probe's "held" was already read by startProbe, so the next line is its answer to
    // the second start.
    QCOMPARE(first->readLine().trimmed(), QByteArray("raised"));

    // Another key (another working file) runs beside it.
    auto other = startProbe(folder, key + QStringLiteral("Other"), &line);
    QCOMPARE(line, QByteArray("held"));

    // Closing the input lets both probes end in the regular way; leaving it to the destructors
    // would kill them.
    for (auto *probe : {first.get(), other.get()}) {
        probe->closeWriteChannel();
        QVERIFY(probe->waitForFinished(10000));
    }
}

void ShellTest::killedHolderLeavesNoLock()
{
    const QString key = QStringLiteral("KEPKilled");
    KEPTest::AppFolder folder;
    QVERIFY(!folder.installProgram(qEnvironmentVariable("KEP_PROBE")).isEmpty());
    QByteArray line;
    auto first = startProbe(folder, key, &line);
    QCOMPARE(line, QByteArray("held"));
    // On Unix this is SIGKILL, which the probe cannot handle, so its socket and link stay behind
    // as after a crash.
    first->kill();
    // The next probe may start only when the first is gone for certain; a process still ending
    // could make it answer "refused".
    QVERIFY(first->waitForFinished(10000));

    // The stale socket and link are taken over; the new holder is reachable.
    auto next = startProbe(folder, key, &line);
    QCOMPARE(line, QByteArray("held"));
    // "held" alone shows that the lock was taken. The third start shows that the socket now leads
    // to the new holder, not to the dead one.
    auto knock = startProbe(folder, key, &line);
    QCOMPARE(line, QByteArray("refused"));
    QVERIFY(knock->waitForFinished(10000));
    QVERIFY(next->waitForReadyRead(10000));
    QCOMPARE(next->readLine().trimmed(), QByteArray("raised"));
    next->closeWriteChannel();
    QVERIFY(next->waitForFinished(10000));
}

// Looks up the holder's socket and link while it runs, lets it end, and checks that both are gone
// and the working file is not.
void ShellTest::normalExitLeavesNoLockOrSocket()
{
    const QString key = QStringLiteral("KEPExit");
    KEPTest::AppFolder folder;
    const QString probe = folder.installProgram(qEnvironmentVariable("KEP_PROBE"));
    QVERIFY(!probe.isEmpty());
    QByteArray line;
    auto holder = startProbe(folder, key, &line);
    QCOMPARE(line, QByteArray("held"));
    // The names are built from the edited file and not from the folder, so the test has to compute
    // that file first, as the holder does, to look in the right places.
    const QString edited = KEPSingletonManager::editedFile(key, folder.path());
    const QString socket = KEPSingletonManager::serverPath(key, edited);
    const QString link = KEPSingletonManager::serverLinkPath(key, edited);
    // The names have to exist while the lock is held; otherwise their absence after the exit would
    // prove nothing.
    QVERIFY(QFileInfo(socket).exists());
    QCOMPARE(QFileInfo(link).symLinkTarget(), socket);

    holder->closeWriteChannel();
    QVERIFY(holder->waitForFinished(10000));
    QCOMPARE(holder->exitCode(), 0);
    QVERIFY(!QFileInfo::exists(socket));
    // Asks for the link itself. exists() follows a link and is false for one whose target is gone,
    // so a link left behind would be missed.
    QVERIFY(!QFileInfo(link).isSymLink());
    // The working file stays, and nothing else is left beside it.
    QCOMPARE(QFileInfo(edited).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot),
             QStringList{"db"});
}

void ShellTest::helpAndVersionAnswerWithoutADisplay_data()
{
    QTest::addColumn<QString>("option");
    // Pieces of text that each have to be found somewhere in the output; neither their order nor
    // the rest of the output is checked.
    QTest::addColumn<QStringList>("printed");
    QTest::newRow("help") << "--help"
                          << QStringList{"用法：kep-client", "--plan 4", "Usage: kep-client",
                                         "declaration.KEP"};
    QTest::newRow("version") << "--version" << QStringList{QStringLiteral("kep-client 0.0.1.0")};
}

void ShellTest::helpAndVersionAnswerWithoutADisplay()
{
    QFETCH(QString, option);
    QFETCH(QStringList, printed);
    // No token and no display: building the application object would abort.
    QProcess client;
    client.setProcessEnvironment(environmentWithoutDisplay());
    client.start(qEnvironmentVariable("KEP_CLIENT"), {option});
    QVERIFY(client.waitForFinished(30000));
    // Tells a regular end from the abort that follows when an application object is built without
    // a display.
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    const QString output = QString::fromUtf8(client.readAllStandardOutput());
    // The whole output is shown when a piece is missing, so a failure can be read without running
    // the client by hand.
    for (const QString &text : printed) {
        QVERIFY2(output.contains(text), qPrintable(output));
    }
}

// Rows with the token end with 1 and name the option at fault; rows without it end with 255 and
// print nothing.
void ShellTest::refusedOptionsAnswerBeforeTheLockAndTheDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // What the error stream names; empty where it says nothing.
    QTest::addColumn<QString>("named");
    QTest::newRow("--plan 2") << QStringList{"-$K7", "--plan", "2"} << 1 << "--plan";
    QTest::newRow("--plan=x") << QStringList{"-$K7", "--plan=x"} << 1 << "--plan";
    QTest::newRow("--plan without value") << QStringList{"-$K7", "--plan"} << 1 << "--plan";
    QTest::newRow("two files") << QStringList{"-$K7", "a.KEP", "b.KEP"} << 1 << "一次只能查看一个";
    QTest::newRow("--bogus") << QStringList{"-$K7", "--bogus"} << 1 << "unknown option: --bogus";
    QTest::newRow("-x") << QStringList{"-$K7", "-x"} << 1 << "unknown option: -x";
    // Options are still recognised after a file name, so --bogus is not taken for a second file.
    QTest::newRow("unknown after a file")
        << QStringList{"-$K7", "a.KEP", "--bogus"} << 1 << "unknown option: --bogus";
    // The "--" does not hide the unknown option in front of it, and it is -x that is named, not
    // the -y that follows.
    QTest::newRow("unknown before --")
        << QStringList{"-$K7", "-x", "--", "-y"} << 1 << "unknown option: -x";
    QTest::newRow("no token") << QStringList() << 255 << "";
    // The missing token decides before the options are read: the code is 255 and not 1, and the
    // error stream stays empty.
    QTest::newRow("no token, an unknown option") << QStringList{"--bogus"} << 255 << "";
}

// Options the client refuses, and a start without its token, answer before
// the single-instance lock is looked at and before anything needs a
// display.
void ShellTest::refusedOptionsAnswerBeforeTheLockAndTheDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, named);
    ClientLockHolder holder;
    QVERIFY(holder.held());
    QProcess client;
    // Together with the held lock this shows the order of the steps: a start that got as far as
    // the lock would end with 254, and one that built its application object would abort.
    client.setProcessEnvironment(environmentWithoutDisplay());
    client.start(holder.client(), arguments);
    QVERIFY(client.waitForFinished(30000));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), exitCode);
    const QString errors = QString::fromUtf8(client.readAllStandardError());
    if (named.isEmpty()) {
        // An empty text is contained in every string, so silence has to be compared and not
        // searched for.
        QCOMPARE(errors, QString());
    } else {
        QVERIFY2(errors.contains(named), qPrintable(errors));
    }
    // Nobody was knocked at.
    QCOMPARE(holder.nextLine(1000), QByteArray());
}

// Attaches a plain widget and a dialog to the shared manager, sends the signal by hand as a knock
// from a second start would, and destroys the windows one after the other.
void ShellTest::attachedWindowsAreRaisedOnceAndForgottenWhenDestroyed()
{
    KEPSingletonManager *manager = KEPSingletonManager::getManager();
    auto window = std::make_unique<QWidget>();
    auto dialog = std::make_unique<QDialog>();
    dialog->resize(320, 200);
    QVERIFY(manager->attachWindow(window.get()));
    // Attaching a window again succeeds but adds nothing: after three calls the list holds two
    // windows.
    QVERIFY(manager->attachWindow(window.get()));
    QVERIFY(manager->attachWindow(dialog.get()));
    QCOMPARE(manager->attachedWindows().size(), 2);

    // Maximises the plain widget, while the dialog keeps its 320 by 200 pixels.
    emit manager->activeApp();
    QVERIFY(window->isMaximized());
    QVERIFY(!dialog->isMaximized());
    QCOMPARE(dialog->size(), QSize(320, 200));

    // The manager holds plain pointers to windows it does not own, so a destroyed window has to
    // leave the list by itself. If it stayed, the next signal would reach freed memory.
    window.reset();
    QCOMPARE(manager->attachedWindows().size(), 1);
    emit manager->activeApp();
    dialog.reset();
    QVERIFY(manager->attachedWindows().isEmpty());
    // With no window attached the signal has to pass without effect.
    emit manager->activeApp();
}

void ShellTest::aMinimisedWindowComesBackAsItWas_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("maximised") << true;
    QTest::newRow("normal") << false;
}

// A main window is a dialog: a knock brings it back from the task bar in the
// state it had, maximised as the editor shows it, or as the user sized it.
void ShellTest::aMinimisedWindowComesBackAsItWas()
{
    QFETCH(bool, maximised);
    KEPSingletonManager *manager = KEPSingletonManager::getManager();
    QDialog window;
    window.resize(320, 200);
    // The manager outlives this local window; the window leaves its list when it is destroyed at
    // the end of the test.
    manager->attachWindow(&window);
    if (maximised) {
        window.showMaximized();
    } else {
        window.show();
    }
    // The window system may handle showing a window later, so its state is read only once it has
    // been exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Confirms the starting state; if maximising had not worked, the comparison at the end would
    // check the wrong case.
    QCOMPARE(window.isMaximized(), maximised);
    window.showMinimized();
    QVERIFY(window.isMinimized());

    // showMinimized keeps the maximised flag beside the minimised one, so the knock has to clear
    // only the latter. Bringing the window back with showNormal would clear both, and the
    // maximised row would fail.
    emit manager->activeApp();
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QCOMPARE(window.isMaximized(), maximised);
}

void ShellTest::configPaths_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("cfg");
    // Separates a missing cfg.dat from one that lacks an entry, which give different regions:
    // "general" without the file, an empty text with a file that has no region.
    QTest::addColumn<bool>("writeCfg");
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("sq");
    QTest::newRow("no cfg.dat") << "KEPEdit" << QByteArray() << false << "KEPEditDatabase"
                                << "general"
                                << "";
    // The folder name is the key followed by "Database", so an empty key leaves "Database" alone.
    QTest::newRow("empty key") << "" << QByteArray() << false << "Database"
                               << "general"
                               << "";
    QTest::newRow("cfg without region")
        << "KEPEdit" << QByteArray("[Common]\nsq=abc\n") << true << "KEPEditDatabase"
        << ""
        << "abc";
    // Non-ASCII text in the file has to come back unchanged, which depends on it being read as
    // UTF-8.
    QTest::newRow("cfg with both, Chinese")
        << "KEPEdit" << QByteArray("[Common]\nregion=北京\nsq=1\n") << true << "KEPEditDatabase"
        << "北京"
        << "1";
    // Entries count only in the group [Common]; a region in another group is passed over.
    QTest::newRow("cfg other group")
        << "KEPEdit" << QByteArray("[Other]\nregion=x\n") << true << "KEPEditDatabase"
        << ""
        << "";
}

void ShellTest::configPaths()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, cfg);
    QFETCH(bool, writeCfg);
    QFETCH(QString, folderName);
    QFETCH(QString, region);
    QFETCH(QString, sq);
    QTemporaryDir app;
    if (writeCfg) {
        writeAll(app.filePath(QStringLiteral("cfg.dat")), cfg);
    }
    const KEPConfig config = KEPConfig::forFolder(app.path(), key);
    QCOMPARE(config.getDefDBFolder(), app.path() + "/" + folderName);
    QCOMPARE(config.getDefDBFilePath(), app.path() + "/" + folderName + "/db");
    // forFolder makes the folder of the working file, but the file itself must not appear merely
    // because the paths were worked out.
    QVERIFY(QDir(config.getDefDBFolder()).exists());
    QVERIFY(!QFile::exists(config.getDefDBFilePath()));
    QCOMPARE(config.getRegion(), region);
    QCOMPARE(config.getSq(), sq);
    QCOMPARE(config.getDefAttachmentFolder(), QString());
    QCOMPARE(config.getVersion(), QStringLiteral("0.0.1.0"));
    QCOMPARE(config.getAppName(), QStringLiteral("KEP"));
    // A fresh configuration supports no plans; they are switched on by the enable calls, checked
    // in configEnableAddsPlans.
    QCOMPARE(config.getSupportProjectPlans(), 0);
}

void ShellTest::configEnableAddsPlans()
{
    // The first call fixes the key for the whole process. A call with another key gives the same
    // object, so code that asks for "KEPEdit" has to come before any other.
    KEPConfig *config = KEPConfig::getConfig(QStringLiteral("KEPEdit"));
    QCOMPARE(KEPConfig::getConfig(QStringLiteral("Other")), config);
    QCOMPARE(config->getDefDBFolder(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/KEPEditDatabase"));
    QVERIFY(QDir(config->getDefDBFolder()).exists());
    // Works on a copy, because plans switched on in the shared object would stay on for the tests
    // that follow.
    KEPConfig copy = *config;
    copy.enableQiMingPlan();
    copy.enableAllProjectPlans();
    // After both calls the value is 8. Supporting the next plan adds 4 once, giving 12; a second
    // call changes nothing, where plain addition would give 16.
    QCOMPARE(copy.getSupportProjectPlans(), 8);
    copy.enableHaiWaiYinCaiPlan();
    copy.enableHaiWaiYinCaiPlan();
    QCOMPARE(copy.getSupportProjectPlans(), 12);
}

void ShellTest::csvReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("records");
    // An empty field between commas or after the last one is kept, while an empty line gives no
    // record: "c," becomes two fields, and the blank line before it disappears.
    QTest::newRow("empty fields and lines")
        << QStringLiteral("a,,b\n\nc,\n") << QList<QStringList>{{"a", "", "b"}, {"c", ""}};
    // A quoted comma still separates, so the text gives three fields with the quotation marks left
    // in them. Files with quoted commas cannot be read by this reader.
    QTest::newRow("quotes are not special")
        << QStringLiteral("\"x,y\",z") << QList<QStringList>{{"\"x", "y\"", "z"}};
    QTest::newRow("no trimming") << QStringLiteral(" a , b ") << QList<QStringList>{{" a ", " b "}};
    QTest::newRow("nothing") << QString() << QList<QStringList>{};
}

void ShellTest::csvReading()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, records);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    // CR LF line ends read as LF.
    writeAll(path, text.toUtf8().replace("\n", "\r\n"));
    // The file has CR LF line ends and the text below has LF; both have to give the same records,
    // so no CR may stay in a last field.
    QCOMPARE(KEPFileUtils::readCSVFile(path), records);
    QCOMPARE(KEPFileUtils::parseCSVText(text), records);
}

void ShellTest::csvFileWithByteOrderMark()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bom.csv"));
    // The three bytes are the UTF-8 byte order mark. If it were kept, it would be part of the
    // first field, and the comparison with the first heading would fail although both look alike
    // when printed.
    writeAll(path, QByteArray("\xEF\xBB\xBF") + QStringLiteral("代码,名称\n1,北京").toUtf8());
    const QList<QStringList> records = KEPFileUtils::readCSVFile(path);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).at(0), QStringLiteral("代码"));
    QCOMPARE(records.at(1).at(1), QStringLiteral("北京"));
    // Reading the file as plain text drops the mark too, not just the CSV reader.
    QCOMPARE(KEPFileUtils::readFileText(path), QStringLiteral("代码,名称\n1,北京"));
}

void ShellTest::aFullDiskIsNoSpaceOrAUsedUpQuota_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<KEPCause>("cause");
    QTest::newRow("no space") << ENOSPC << KEPCause::DiskFull;
    QTest::newRow("quota used up") << EDQUOT << KEPCause::DiskFull;
    QTest::newRow("read-only file system") << EROFS << KEPCause::ReadOnly;
    QTest::newRow("no permission") << EACCES << KEPCause::NoPermission;
    QTest::newRow("not permitted") << EPERM << KEPCause::NoPermission;
    QTest::newRow("missing") << ENOENT << KEPCause::Missing;
    // ENOTDIR means that a part of the path is a file, so what was asked for cannot be there; it
    // is told like a missing file.
    QTest::newRow("a file where a folder was expected") << ENOTDIR << KEPCause::Missing;
    QTest::newRow("a folder") << EISDIR << KEPCause::NotRegular;
    QTest::newRow("a name too long") << ENAMETOOLONG << KEPCause::NameTooLong;
    QTest::newRow("an input/output error") << EIO << KEPCause::Failed;
    // Zero is no error and has to map to None, so that a result without a failure shows no
    // message.
    QTest::newRow("none") << 0 << KEPCause::None;
}

// One test tells a full disk, whichever of the two errno values the file
// system gives for it.
void ShellTest::aFullDiskIsNoSpaceOrAUsedUpQuota()
{
    QFETCH(int, error);
    QFETCH(KEPCause, cause);
    // Both functions are checked against the same column: isDiskFull has to be true for ENOSPC and
    // EDQUOT and false for the other nine rows.
    QCOMPARE(isDiskFull(error), cause == KEPCause::DiskFull);
    QCOMPARE(causeOfErrno(error), cause);
}

// Every cause, in every road's wording, has a title and a text that names
// the file or folder.
void ShellTest::everyCauseHasWordsThatNameItsPath()
{
    const QString path = QStringLiteral("/home/张三/KEPEditDatabase/db");
    // The four verdicts here are the roads on which a declaration is refused. Generated is tried
    // in the test of the report's causes.
    const KEPVerdict verdicts[] = {KEPVerdict::Refused, KEPVerdict::NotViewed, KEPVerdict::HandedIn,
                                   KEPVerdict::Unsupported};
    int named = 0;
    // Walks the enumeration by its numbers, so None has to stay first, Failed last, and the values
    // between them without gaps. A cause added in between is covered by itself, but the counts
    // below then have to be raised.
    for (int c = int(KEPCause::None) + 1; c <= int(KEPCause::Failed); ++c) {
        for (const KEPVerdict verdict : verdicts) {
            const KEPCauseText words = causeText(KEPFailure::of(KEPCause(c), path), verdict);
            QVERIFY2(!words.title.isEmpty(), qPrintable(QString::number(c)));
            QVERIFY2(words.text.endsWith(path), qPrintable(words.text));
            ++named;
        }
    }
    // A file beyond the limits is told the bound it crossed, each bound in
    // words of its own on each road.
    QSet<QString> boundWords;
    // The same walk over the limits, from the one after None to SchemaText. The size of 5 MB, 5
    // shifted left by 20 bits, is an arbitrary value to be put into the words.
    for (int l = int(KEPLimit::None) + 1; l <= int(KEPLimit::SchemaText); ++l) {
        for (const KEPVerdict verdict : verdicts) {
            const KEPCauseText words =
                causeText(KEPFailure::beyond(KEPLimit(l), qint64(5) << 20, path), verdict);
            QVERIFY2(words.text.endsWith(path), qPrintable(words.text));
            boundWords.insert(words.text);
            ++named;
        }
    }
    // 20 causes and 15 limits, each on four verdicts, make 80 and 60, together 140. The sum shows
    // that no loop ended early.
    QCOMPARE(named, 20 * 4 + 15 * 4);
    // Viewing has words of its own; every other road says the common ones.
    QCOMPARE(boundWords.size(), 15 * 2);
    const QString beyond = QStringLiteral("该文件超出申报文件的大小或内容限制");
    // The limit decides how its number is shown: 8 shifted left by 20 bits is 8,388,608 bytes and
    // reads "8 MB", the rows of a list are a plain count, and the amount of work gets separators
    // between the thousands.
    QCOMPARE(causeText(KEPFailure::beyond(KEPLimit::Attachment, qint64(8) << 20, path),
                       KEPVerdict::NotViewed)
                 .text,
             beyond + QStringLiteral("（单个附件最大 8 MB），无法查看：") + path);
    QCOMPARE(causeText(KEPFailure::beyond(KEPLimit::FileSize, qint64(1) << 30, path),
                       KEPVerdict::NotViewed)
                 .text,
             beyond + QStringLiteral("（文件最大 1 GB），无法查看：") + path);
    QCOMPARE(causeText(KEPFailure::beyond(KEPLimit::ListRows, 5, path), KEPVerdict::NotViewed).text,
             beyond + QStringLiteral("（每个列表最多 5 条记录），无法查看：") + path);
    QCOMPARE(causeText(KEPFailure::beyond(KEPLimit::Number, 32, path)).text,
             beyond + QStringLiteral("（单项数值最长 32 字节）：") + path);
    QCOMPARE(causeText(KEPFailure::beyond(KEPLimit::Work, 1000000000, path)).text,
             beyond + QStringLiteral("（读取的运算量最多 1,000,000,000 步）：") + path);
    // Without a known bound the words name none; a "%2" in a path stays.
    QCOMPARE(causeText(KEPFailure::of(KEPCause::BeyondLimits, path), KEPVerdict::NotViewed).text,
             beyond + QStringLiteral("，无法查看：") + path);
    // The path holds text that looks like a placeholder. If the path were put in before the other
    // values, a later replacement would change it, and the user would read a name that does not
    // exist.
    QVERIFY(causeText(KEPFailure::beyond(KEPLimit::Text, 1 << 20, QStringLiteral("/tmp/%2%1")),
                      KEPVerdict::NotViewed)
                .text.endsWith(QStringLiteral("（单项文字最长 1 MB），无法查看：/tmp/%2%1")));
    // None gives empty words, which is why the loops above start one after it.
    QVERIFY(causeText(KEPFailure::of(KEPCause::None, path)).text.isEmpty());
    QCOMPARE(causeText(KEPFailure::of(KEPCause::Held, path)).text,
             QStringLiteral("申报文件正被其他程序使用：") + path);
    QCOMPARE(causeText(KEPFailure::of(KEPCause::NotDeclaration, path), KEPVerdict::NotViewed).text,
             QStringLiteral("该文件不是申报文件，无法查看：") + path);
    // A viewing that failed for no known cause says so, never "damaged".
    QCOMPARE(causeText(KEPFailure::of(KEPCause::Failed, path), KEPVerdict::NotViewed).text,
             QStringLiteral("读取该文件失败，无法查看：") + path);
    QCOMPARE(causeText(KEPFailure::of(KEPCause::NotDeclaration, path), KEPVerdict::HandedIn).title,
             QStringLiteral("文件格式校验失败"));
    // A road without words of its own for a cause says the common ones.
    QCOMPARE(causeText(KEPFailure::of(KEPCause::DiskFull, path), KEPVerdict::NotViewed).text,
             QStringLiteral("磁盘空间不足，未能保存：") + path);
    // Every refusal of a viewing bears the viewing's title, whatever its
    // cause and whether or not it has words of the viewing's own.
    int viewingTitles = 0;
    // Walks the causes again for the viewing's title alone; the loop above only asked that some
    // title be there.
    for (int c = int(KEPCause::None) + 1; c <= int(KEPCause::Failed); ++c) {
        const KEPCauseText words =
            causeText(KEPFailure::of(KEPCause(c), path), KEPVerdict::NotViewed);
        QVERIFY2(words.title == QStringLiteral("无法查看申报文件"), qPrintable(QString::number(c)));
        ++viewingTitles;
    }
    QCOMPARE(viewingTitles, 20);
    QCOMPARE(causeText(KEPFailure::of(KEPCause::Held, path), KEPVerdict::NotViewed).text,
             QStringLiteral("申报文件正被其他程序使用，无法查看：") + path);
}

void ShellTest::aFolderThatRefusesAWriteIsNamed_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<KEPCause>("cause");
    // Whether the folder that refuses (rather than the one to be made) is
    // named.
    QTest::addColumn<bool>("refusing");
    QTest::newRow("no permission") << EACCES << KEPCause::NoPermission << true;
    QTest::newRow("not permitted") << EPERM << KEPCause::NoPermission << true;
    QTest::newRow("read-only file system") << EROFS << KEPCause::ReadOnly << true;
    QTest::newRow("no space") << ENOSPC << KEPCause::DiskFull << true;
    QTest::newRow("quota used up") << EDQUOT << KEPCause::DiskFull << true;
    // Differs from causeOfErrno, which calls ENOTDIR Missing and EIO Failed: when a folder is
    // being made, both become FolderNotMade and the folder to be made is named.
    QTest::newRow("a file where a folder was expected")
        << ENOTDIR << KEPCause::FolderNotMade << false;
    QTest::newRow("an input/output error") << EIO << KEPCause::FolderNotMade << false;
}

// One rule names where a file or folder could not be made: room,
// permission and a read-only file system are the folder's that refuses the
// write; anything else is the folder that could not be made.
void ShellTest::aFolderThatRefusesAWriteIsNamed()
{
    QFETCH(int, error);
    QFETCH(KEPCause, cause);
    QFETCH(bool, refusing);
    const QString folder = QStringLiteral("/home/张三/.cache");
    const QString made = folder + QStringLiteral("/kep-client");
    const KEPFailure failure = KEPFailure::inFolder(folder, error, made);
    QCOMPARE(failure.cause, cause);
    QCOMPARE(failure.path, refusing ? folder : made);
    // The errno itself is kept beside the cause, so it can still be told after several errors have
    // been joined into one cause.
    QCOMPARE(failure.error, error);
    // Without the third argument there is no other path to name, so the folder is named whatever
    // the error is.
    QCOMPARE(KEPFailure::inFolder(folder, error).path, folder);
}

// A report's own failure is told in words of its own, in the client's
// language, on every road; it names no file, not even one its failure
// carries.
void ShellTest::everyCauseOfTheReportHasWordsOfItsOwn()
{
    const QString path = QStringLiteral("/home/zhang/report.pdf");
    QSet<QString> texts;
    // Walks by number from ReportTemplate to NoFileName. One value in this stretch is skipped, and
    // the six others each have to have a text, counted in the set at the end.
    for (int c = int(KEPCause::ReportTemplate); c <= int(KEPCause::NoFileName); ++c) {
        // The report's bound names the file the report was to show (below).
        if (KEPCause(c) == KEPCause::ReportBeyondLimits) {
            continue;
        }
        const KEPFailure failure = KEPFailure::of(KEPCause(c), path);
        const KEPCauseText words = causeText(failure);
        QVERIFY2(!words.title.isEmpty() && !words.text.isEmpty(), qPrintable(QString::number(c)));
        // A Latin letter would mean untranslated words or the path, which contains "home"; a
        // percent sign would mean a placeholder that was not filled in.
        QVERIFY2(!words.text.contains(QRegularExpression(QStringLiteral("[A-Za-z%]"))),
                 qPrintable(words.text));
        texts.insert(words.text);
        // The words must not depend on the verdict, nor on the kind of file in the check below.
        for (const KEPVerdict verdict : {KEPVerdict::NotViewed, KEPVerdict::Generated}) {
            QCOMPARE(causeText(failure, verdict).text, words.text);
        }
        QCOMPARE(causeText(failure, KEPFileKind::ReportFile).text, words.text);
    }
    // Fewer than six would mean that two causes share a text.
    QCOMPARE(texts.size(), 6);
    // A report beyond its own bounds is no file beyond a declaration's: the
    // file was read, the report is what cannot be made.
    const QString file = QStringLiteral("/home/zhang/申报材料.KEP");
    // The number is read by the limit: 1000 pages appear as "1,000", and the 6 of ReportTime as
    // seconds.
    const KEPCauseText beyond =
        causeText(KEPFailure::reportBeyond(KEPLimit::ReportPages, 1000, file));
    QCOMPARE(beyond.title, QStringLiteral("报表无法生成"));
    QCOMPARE(beyond.text,
             QStringLiteral("报表超出排版限制（报表最多 1,000 页），无法生成报表：") + file);
    QCOMPARE(
        causeText(KEPFailure::reportBeyond(KEPLimit::ReportTime, 6, file), KEPVerdict::NotViewed)
            .text,
        QStringLiteral("报表超出排版限制（报表排版最长 6 秒），无法生成报表：") + file);
}

namespace {

// A kind's own texts of causes, by cause.
using OwnTexts = QMap<int, QString>;

} // namespace

// Gives for each kind the title and first words of its box, and those causes that do not follow
// the pattern of first words, cause and path.
void ShellTest::everyKindOfFileHasWordsForEveryCause_data()
{
    QTest::addColumn<KEPFileKind>("kind");
    // What each box of the kind says first, and its title.
    QTest::addColumn<QString>("lead");
    QTest::addColumn<QString>("title");
    // The causes the kind tells in words of its own, not after its lead;
    // "%path" stands for the path, "%name" for the file's name.
    QTest::addColumn<OwnTexts>("own");
    QTest::newRow("the copy of a viewed file")
        << KEPFileKind::ViewingCopy << QStringLiteral("无法建立查看用的临时副本：")
        << QStringLiteral("无法查看申报文件") << OwnTexts();
    QTest::newRow("the report's file")
        << KEPFileKind::ReportFile << QStringLiteral("无法写入报表文件：")
        << QStringLiteral("无法写入报表文件") << OwnTexts();
    // The chooser's own words, as it always said them.
    const QString unreadable = QStringLiteral("文件读取失败，请重新选择！");
    // Four causes have whole sentences here, and Missing and Failed share one. They are compared
    // in full and left out of the count of distinct causes.
    QTest::newRow("an attachment")
        << KEPFileKind::Attachment << QStringLiteral("无法读取所选文件：") << QStringLiteral("错误")
        << OwnTexts{
               {int(KEPCause::NotRegular), QStringLiteral("文件“%name”不是普通文件，请重新选择！")},
               {int(KEPCause::NoPermission), QStringLiteral("没有读取该文件的权限：%path")},
               {int(KEPCause::Missing), unreadable},
               {int(KEPCause::Failed), unreadable}};
}

// Each kind of file other than a declaration says what could not be done,
// the cause in words of its own and the path, in one box through the seam:
// never the declaration's words ("申报文件", "保存") for a file that is no
// declaration, never a cause told as another.
void ShellTest::everyKindOfFileHasWordsForEveryCause()
{
    QFETCH(KEPFileKind, kind);
    QFETCH(QString, lead);
    QFETCH(QString, title);
    // The alias OwnTexts is needed because QFETCH is a macro: the comma in QMap<int, QString>
    // would split it into a third argument.
    QFETCH(OwnTexts, own);
    const QString path = QStringLiteral("/home/张三/.cache/kep-client/viewed-copies");
    // While this object lives, message boxes are recorded instead of waiting for a user, so the
    // loop can read each box from KEPMessageBox.
    KEPTest::DialogAnswering answering;
    QSet<QString> causes;
    int shown = 0;
    for (int c = int(KEPCause::None) + 1; c <= int(KEPCause::Failed); ++c) {
        showFailure(nullptr, KEPFailure::of(KEPCause(c), path), kind);
        ++shown;
        // One more box after each call: a failure is told once, neither silently nor in two boxes.
        QCOMPARE(KEPMessageBox::shown().size(), shown);
        const KEPMessageBox::Shown box = KEPMessageBox::last();
        QCOMPARE(box.title, title);
        if (own.contains(c)) {
            // Fills in the expected text in the same way as the row describes it. "%name" is the
            // last part of the path, here "viewed-copies".
            QCOMPARE(box.text,
                     QString(own.value(c))
                         .replace(QStringLiteral("%path"), path)
                         .replace(QStringLiteral("%name"), QStringLiteral("viewed-copies")));
            continue;
        }
        QVERIFY2(box.text.startsWith(lead) && box.text.endsWith(QStringLiteral("：") + path),
                 qPrintable(box.text));
        // Cuts the cause out of the box: what follows the lead, without the path and the one
        // full-width colon before it. With a lead of 13 characters and the text for a full disk,
        // this leaves the six characters "磁盘空间不足".
        const QString words =
            box.text.mid(lead.size(), box.text.size() - lead.size() - path.size() - 1);
        QVERIFY2(!words.isEmpty() && !words.contains(QStringLiteral("申报文件")) &&
                     !words.contains(QStringLiteral("保存")),
                 qPrintable(box.text));
        causes.insert(words);
    }
    // One box for each cause, each cause in words of its own.
    QCOMPARE(shown, 20);
    // The three sets of words have to be distinct within a kind: 20 texts for the copy and the
    // report, 16 for an attachment, whose four own sentences are not in the set.
    QCOMPARE(causes.size(), shown - own.size());
    // None says nothing; a bound crossed is named.
    showFailure(nullptr, KEPFailure::of(KEPCause::None, path), kind);
    // The number of boxes is unchanged, so None opened none.
    QCOMPARE(KEPMessageBox::shown().size(), shown);
    QCOMPARE(causeText(KEPFailure::beyond(KEPLimit::Attachment, qint64(8) << 20, path), kind).text,
             lead + QStringLiteral("超出大小或内容限制（单个附件最大 8 MB）：") + path);
    // A "%1" or "%2" in the path stays as it is.
    const QString odd = QStringLiteral("/tmp/%1%2");
    // The first values put into the text must not treat the path as a template, or "%1" and "%2"
    // would be filled in.
    QCOMPARE(causeText(KEPFailure::of(KEPCause::DiskFull, odd), kind).text,
             lead + QStringLiteral("磁盘空间不足：") + odd);
    // A declaration keeps its own words.
    QCOMPARE(causeText(KEPFailure::of(KEPCause::DiskFull, path), KEPFileKind::Declaration).text,
             QStringLiteral("磁盘空间不足，未能保存：") + path);
    // The photo's refusals are the chooser's, in its own box.
    if (kind == KEPFileKind::Attachment) {
        QCOMPARE(causeText(KEPFailure::of(KEPCause::PhotoOutsideLimits, path), kind).text,
                 QStringLiteral("上传证件照片限制为413*626以上，文件大小1M以下。"));
        QCOMPARE(causeText(KEPFailure::of(KEPCause::PhotoFormat, path), kind).text,
                 QStringLiteral("文件格式不正确"));
        QCOMPARE(causeText(KEPFailure::of(KEPCause::PhotoFormat, path), kind).title, title);
    }
}

void ShellTest::readFileFailuresGiveEmptyResults()
{
    // The failure it expects shows as a debug line.
    const KEPTest::DebugLinesOn debugLines;
    const QString missing = QDir::tempPath() + QStringLiteral("/kep-no-such-file");
    // Has to be set before the call that prints. It also fails the test if the message does not
    // come, so the failed read is shown to be logged. The pattern wants "fail" and 17 exclamation
    // marks at the end of the line.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("readFileBinary:.*fail!{17}$"));
    QVERIFY(KEPFileUtils::readFileBinary(missing).isEmpty());
    // An empty result is all the caller gets: it cannot tell a missing file from an empty one.
    QVERIFY(KEPFileUtils::readFileText(missing).isEmpty());
    QVERIFY(KEPFileUtils::readCSVFile(missing).isEmpty());
}

void ShellTest::writeBinaryFileReportsAndKeepsEmptyBytesAway()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    // Empty bytes count as success but write nothing: no file appears, and further down an
    // existing file keeps its content. A caller cannot empty a file in this way.
    QVERIFY(KEPFileUtils::writeBinaryFile(path, QByteArray()));
    QVERIFY(!QFile::exists(path));

    QVERIFY(KEPFileUtils::writeBinaryFile(path, QByteArray("first content")));
    QVERIFY(KEPFileUtils::writeBinaryFile(path, QByteArray()));
    QCOMPARE(KEPTest::readFileBytes(path), QByteArray("first content"));
    // The new content is shorter than the 13 bytes before it, so a write that did not cut the file
    // first would leave the old tail behind "2nd".
    QVERIFY(KEPFileUtils::writeBinaryFile(path, QByteArray("2nd")));
    QCOMPARE(KEPFileUtils::readFileBinary(path), QByteArray("2nd"));

    // A folder that does not exist cannot hold the file: a failure, not true.
    QVERIFY(!KEPFileUtils::writeBinaryFile(dir.filePath(QStringLiteral("no/such/f.bin")),
                                           QByteArray("x")));
}

void ShellTest::copyDirCases()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("src"));
    const QString target = dir.filePath(QStringLiteral("dst"));
    QDir().mkpath(source + QStringLiteral("/sub"));
    writeAll(source + QStringLiteral("/a.txt"), "a");
    writeAll(source + QStringLiteral("/sub/b.txt"), "b");
    QDir().mkpath(target);
    writeAll(target + QStringLiteral("/old.txt"), "old");

    // A missing source has to be noticed before the target is cleared, otherwise the failed call
    // would cost the files already there.
    QVERIFY(!KEPFileUtils::copyDir(dir.filePath(QStringLiteral("missing")), target));
    QCOMPARE(KEPTest::readFileBytes(target + QStringLiteral("/old.txt")), QByteArray("old"));

    QVERIFY(KEPFileUtils::copyDir(source, target));
    // The target is replaced, not merged: a file that the source does not have is gone after the
    // copy.
    QVERIFY(!QFile::exists(target + QStringLiteral("/old.txt")));
    QCOMPARE(KEPTest::readFileBytes(target + QStringLiteral("/a.txt")), QByteArray("a"));
    QCOMPARE(KEPTest::readFileBytes(target + QStringLiteral("/sub/b.txt")), QByteArray("b"));
}

// copyDir clears the target before it copies, so a target that is, holds or lies in the source
// could destroy what is to be copied. The rows reach such targets directly, through ".." and
// through links.
void ShellTest::copyDirRefusesOverlappingFolders_data()
{
    // Paths below a fresh folder holding top/src (with a.txt and sub/b.txt),
    // top/keep.txt, and the links viaSrc -> top/src and viaTop -> top.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::newRow("the source itself") << "top/src"
                                       << "top/src";
    QTest::newRow("inside the source") << "top/src"
                                       << "top/src/sub/deeper";
    // Resolves to top/src/sub. A comparison of the paths as written has to see through the detour.
    QTest::newRow("inside, through ..") << "top/src"
                                        << "top/src/../src/sub";
    QTest::newRow("the folder holding the source") << "top/src"
                                                   << "top";
    // The dot is the temporary folder itself, two levels above the source.
    QTest::newRow("an ancestor further up") << "top/src"
                                            << ".";
    // Two steps up from top/src/sub lead to top, which holds the source.
    QTest::newRow("the folder holding it, through ..") << "top/src/sub"
                                                       << "top/src/sub/../..";
    // As text, viaSrc has nothing in common with top/src; the overlap shows only after the links
    // are resolved.
    QTest::newRow("a link to the source") << "top/src"
                                          << "viaSrc";
    QTest::newRow("a link to the folder holding it") << "top/src"
                                                     << "viaTop";
    QTest::newRow("source through a link, target holds it") << "viaSrc"
                                                            << "top";
    // Here the source is the path with the link, and the target inside it is written without one.
    QTest::newRow("source through a link, target inside") << "viaTop/src"
                                                          << "top/src/sub";
}

void ShellTest::copyDirRefusesOverlappingFolders()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QTemporaryDir dir;
    // Makes top and top/src on the way, so the files and links below have somewhere to go.
    QDir().mkpath(dir.filePath(QStringLiteral("top/src/sub")));
    writeAll(dir.filePath(QStringLiteral("top/src/a.txt")), "a");
    writeAll(dir.filePath(QStringLiteral("top/src/sub/b.txt")), "b");
    writeAll(dir.filePath(QStringLiteral("top/keep.txt")), "keep");
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("top/src")), dir.filePath("viaSrc")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("top")), dir.filePath("viaTop")));

    QVERIFY(!KEPFileUtils::copyDir(dir.filePath(source), dir.filePath(target)));

    // A refusal has to come before anything is touched: both source files, the file beside the
    // source and the list of entries are all as before.
    QCOMPARE(KEPTest::readFileBytes(dir.filePath(QStringLiteral("top/src/a.txt"))),
             QByteArray("a"));
    QCOMPARE(KEPTest::readFileBytes(dir.filePath(QStringLiteral("top/src/sub/b.txt"))),
             QByteArray("b"));
    QCOMPARE(KEPTest::readFileBytes(dir.filePath(QStringLiteral("top/keep.txt"))),
             QByteArray("keep"));
    // The row whose target is top/src/sub/deeper must not leave that folder behind, even empty.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("top/src/sub/deeper"))));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("top/src")))
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList({"a.txt", "sub"}));
}

void ShellTest::tempFileAndUniqueNames()
{
    const QString temp = KEPFileUtils::getTempFile();
    QVERIFY(temp.startsWith(QDir::tempPath() + QStringLiteral("/{")));
    QVERIFY(temp.endsWith(QLatin1Char('}')));
    // The function makes up a path and creates nothing; the caller has to make the file.
    QVERIFY(!QFile::exists(temp));
    const QString name = KEPUtils::generateUniqueName();
    // 32 lower-case hexadecimal digits without braces or dashes, unlike the temporary name above
    // with its braces.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(name).hasMatch());
    // Two calls in a row give different names, so the name does not rest on the clock's seconds
    // alone.
    QVERIFY(name != KEPUtils::generateUniqueName());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                .match(KEPUtils::getCurDateTime())
                .hasMatch());
    QCOMPARE(KEPUtils::getCurVersion(), QStringLiteral("110"));
}

// Checks a temporary copy from its creation to its removal, and then which file names count as
// such copies. The second part matters because removeStale deletes files by their names.
void ShellTest::temporaryCopiesArePrivateAndKnownByName()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("申报材料.KEP"));
    QString name;
    {
        const auto copy = KEPTemporaryCopies::create(target);
        QVERIFY(copy);
        name = copy->fileName();
        // The copy lies beside its target and not in the shared temporary folder.
        QCOMPARE(QFileInfo(name).absolutePath(), dir.path());
        // For a file of the current user Qt reports the owner's rights twice, as owner and as
        // user. The four flags together are mode 0600, and the mask also shows any right given to
        // the group or others.
        QCOMPARE(QFile(name).permissions() & 0x7777,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                     QFileDevice::WriteUser);
        qint64 owner = 0;
        // The name carries the process id of its writer, which lets a later start tell a living
        // writer from a dead one.
        QVERIFY(KEPTemporaryCopies::isCopyName(QFileInfo(name).fileName(), &owner));
        QCOMPARE(owner, QCoreApplication::applicationPid());
    }
    // A writer that fails takes its copy with it.
    QVERIFY(!QFileInfo::exists(name));
    // Names that only resemble a copy must be refused, because a file accepted here by mistake
    // could be deleted as a leftover.
    QVERIFY(!KEPTemporaryCopies::isCopyName(QStringLiteral("申报材料.KEP.a1b2c3")));
    QVERIFY(!KEPTemporaryCopies::isCopyName(QStringLiteral("申报材料.KEP")));
    QVERIFY(!KEPTemporaryCopies::isCopyName(QStringLiteral("x.kep-12-abc")));
    // The journal the storage keeps beside a copy while writing it.
    qint64 journalOwner = 0;
    // The accepted shape is the target's name, ".kep-", the process id, a dash and six characters,
    // with "-journal" allowed after them. For this name the owner is 12.
    QVERIFY(KEPTemporaryCopies::isCopyName(QStringLiteral("x.KEP.kep-12-Ab12Cd-journal"),
                                           &journalOwner));
    QCOMPARE(journalOwner, qint64(12));
    // Nothing may follow "-journal", and another ending such as "-wal" is not accepted.
    QVERIFY(!KEPTemporaryCopies::isCopyName(QStringLiteral("x.KEP.kep-12-Ab12Cd-journal.bak")));
    QVERIFY(!KEPTemporaryCopies::isCopyName(QStringLiteral("x.KEP.kep-12-Ab12Cd-wal")));
    // A folder that is not there gives a null result, so callers have to test the copy before they
    // use it.
    QVERIFY(!KEPTemporaryCopies::create(dir.filePath(QStringLiteral("no/such/x.KEP"))));
}

// Leaves the copy of a killed process and that of a living one in the same folder, and checks that
// the cleanup takes the first and keeps the second.
void ShellTest::killedWritersCopyGoesAtTheNextStart()
{
    QTemporaryDir dir;
    // The list is kept outside the folder it names, so it does not show in the final listing of
    // that folder.
    const QString list = dir.filePath(QStringLiteral("temporary-folders"));
    const QString target = dir.filePath(QStringLiteral("out/申报材料.KEP"));
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    // Names are trusted only in a private folder of the user's own.
    QVERIFY(QFile::setPermissions(QFileInfo(target).absolutePath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    KEPTemporaryCopies::rememberFolder(list, QFileInfo(target).absolutePath());
    // Remembering the same folder again must not upset the cleanup, whose count below stays 2.
    KEPTemporaryCopies::rememberFolder(list, QFileInfo(target).absolutePath());

    QProcess killed;
    killed.start(qEnvironmentVariable("KEP_COPY_PROBE"), {target});
    QVERIFY(killed.waitForReadyRead(20000));
    // The probe prints the path of the copy it has made, so the test does not have to guess the
    // name.
    const QString leftOver = QString::fromLocal8Bit(killed.readLine().trimmed());
    // A killed process runs no destructors, so the copy that would otherwise be removed stays on
    // disk.
    killed.kill();
    // Until the process has been waited for, its id still exists and its copy could pass for that
    // of a living writer.
    QVERIFY(killed.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(leftOver));
    QCOMPARE(QFile(leftOver).permissions() & 0x0077, QFileDevice::Permissions());

    // A living writer's copy in the same folder stays, and so does the
    // folder in the list, until that writer is gone too.
    auto living = KEPTemporaryCopies::create(target);
    QVERIFY(living);
    // Until asked for its name, a copy may have none on disk yet.
    const QString livingName = living->fileName();
    // Each copy with the journal the storage keeps beside it while it marks.
    writeAll(leftOver + QStringLiteral("-journal"), "journal");
    writeAll(livingName + QStringLiteral("-journal"), "journal");
    // Counts the removed files: the dead writer's copy and its journal. The living writer's two
    // files are not counted.
    QCOMPARE(KEPTemporaryCopies::removeStale(list), 2);
    QVERIFY(!QFileInfo::exists(leftOver));
    QVERIFY(!QFileInfo::exists(leftOver + QStringLiteral("-journal")));
    QVERIFY(QFileInfo::exists(livingName));
    QVERIFY(QFileInfo::exists(livingName + QStringLiteral("-journal")));
    // The test wrote this journal itself, so it has to remove it before the folder can be expected
    // to be empty.
    QFile::remove(livingName + QStringLiteral("-journal"));
    // The list stays as long as a folder in it still holds a living writer's copy, since that
    // writer may yet be killed.
    QVERIFY(QFileInfo::exists(list));
    living.reset();
    QCOMPARE(KEPTemporaryCopies::removeStale(list), 0);
    // With no copy left there is nothing to come back for, and the list file goes as well.
    QVERIFY(!QFileInfo::exists(list));
    QCOMPARE(QDir(QFileInfo(target).absolutePath())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// Covers a private folder's life in its own process, then the cleanup after a killed writer,
// including entries whose names fit but which must stay.
void ShellTest::privateFolderIsTheOwnersAloneAndGoesWithItsCopy()
{
    QTemporaryDir dir;
    const KEPTest::CarelessUmask umask;
    const QString target = dir.filePath(QStringLiteral("申报材料.KEP"));
    {
        const auto folder = KEPTemporaryCopies::PrivateFolder::create(target);
        QVERIFY(folder);
        QCOMPARE(QFileInfo(folder->path()).absolutePath(), dir.path());
        // The mode has to be exactly 0700 under the umask object made above, so the folder's
        // rights do not depend on the user's setting.
        QCOMPARE(KEPTest::modeOf(folder->path()), 0700);
        qint64 owner = 0;
        // A folder's name follows the same pattern as that of a copy, so one function recognises
        // both.
        QVERIFY(KEPTemporaryCopies::isCopyName(QFileInfo(folder->path()).fileName(), &owner));
        QCOMPARE(owner, QCoreApplication::applicationPid());
        writeAll(folder->filePath(QStringLiteral("申报材料.KEP")), "a whole declaration");
        writeAll(folder->filePath(QStringLiteral("申报材料.KEP-journal")), "journal");
    }
    // A writer that fails takes the folder with what it holds.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    int error = 0;
    QVERIFY(!KEPTemporaryCopies::PrivateFolder::create(dir.filePath(QStringLiteral("no/x.KEP")),
                                                       &error));
    // The reason comes back as the errno through the pointer; the result itself is just null.
    QCOMPARE(error, ENOENT);

    // A killed writer's folder goes at the next start with its contents;
    // names of the client's kind that are links, or another user's, stay.
    const QString list = dir.filePath(QStringLiteral("temporary-folders"));
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    QVERIFY(QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(KEPTemporaryCopies::rememberFolder(list, out));
    QProcess killed;
    // The second argument makes the probe create a private folder instead of a single copy.
    killed.start(qEnvironmentVariable("KEP_COPY_PROBE"),
                 {out + QStringLiteral("/申报材料.KEP"), QStringLiteral("folder")});
    QVERIFY(killed.waitForReadyRead(20000));
    const QString leftOver = QString::fromLocal8Bit(killed.readLine().trimmed());
    // Has to be read while the process runs: QProcess gives 0 once it has ended.
    const qint64 deadPid = killed.processId();
    killed.kill();
    QVERIFY(killed.waitForFinished(10000));
    // Shows that the folder was not empty when its writer died, so its removal below includes its
    // contents.
    QCOMPARE(QDir(leftOver).entryList(QDir::Files).size(), 2);
    // The link has a fitting name and the id of a dead process, so it has to be kept for being a
    // link. It leads to the folder that is removed, and the cleanup must not follow it.
    const QString link = out + QStringLiteral("/x.KEP.kep-%1-Ab12Cd").arg(deadPid);
    QVERIFY(QFile::link(leftOver, link));
    QStringList kept{QFileInfo(link).fileName()};
    // Giving a folder to another user takes root's rights, so this case is added only when the
    // test runs as root.
    if (::geteuid() == 0) {
        const QString others = out + QStringLiteral("/y.KEP.kep-%1-Ab12Cd").arg(deadPid);
        QVERIFY(QDir().mkpath(others));
        QVERIFY(::chown(QFile::encodeName(others).constData(), 65534, 65534) == 0);
        kept << QFileInfo(others).fileName();
    }
    // The folder counts as one, although it held two files.
    QCOMPARE(KEPTemporaryCopies::removeStale(list), 1);
    kept.sort();
    // After the cleanup the link leads nowhere, and QDir::System is needed for such a link to be
    // listed.
    QCOMPARE(
        QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        kept);
    // Unlike a living writer's copy, the entries that stay here do not keep the folder in the
    // list.
    QVERIFY(!QFileInfo::exists(list));
}

void ShellTest::userFilesStayInAWritableApplicationFolder()
{
    // A build or a copied folder keeps today's places.
    QTemporaryDir app;
    // The temporary folder can be written, so it is returned as it is and no data folder is used.
    QCOMPARE(KEPUserFolders::userFilesFolderFor(app.path()), app.path());
    QCOMPARE(KEPUserFolders::userFilesFolder(), QCoreApplication::applicationDirPath());
    QCOMPARE(QFileInfo(KEPUtils::getLogPath()).absolutePath(),
             QCoreApplication::applicationDirPath());
}

void ShellTest::userFilesGoToTheDataFolderOfAnInstalledClient_data()
{
    QTest::addColumn<bool>("xdgDataHome");
    QTest::newRow("XDG_DATA_HOME set") << true;
    QTest::newRow("only HOME") << false;
}

void ShellTest::userFilesGoToTheDataFolderOfAnInstalledClient()
{
    QFETCH(bool, xdgDataHome);
    QTemporaryDir home;
    // Both variables have to be changed before the first call below. For the second row
    // XDG_DATA_HOME is given no value, so the place has to come from HOME.
    const KEPTest::EnvironmentChanged environment{
        {"HOME", QFile::encodeName(home.path())},
        {"XDG_DATA_HOME",
         xdgDataHome ? QFile::encodeName(home.filePath(QStringLiteral("data"))) : QByteArray()}};
    // With XDG_DATA_HOME the client's folder lies right in that folder, without it under
    // .local/share in the home folder, as the XDG rules have it.
    const QString expected = home.filePath(xdgDataHome ? QStringLiteral("data/kep-client")
                                                       : QStringLiteral(".local/share/kep-client"));
    // A folder that cannot be written (root writes everywhere that exists).
    const QString installed = home.filePath(QStringLiteral("no-such-folder"));
    const QString folder = KEPUserFolders::userFilesFolderFor(installed);
    const KEPConfig config = KEPConfig::forFolder(folder, QStringLiteral("KEPEdit"));
    QCOMPARE(folder, expected);
    // The data folder did not exist in the fresh home, so it was made by the calls above.
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(config.getDefDBFilePath(), expected + QStringLiteral("/KEPEditDatabase/db"));
    // Finding out that the application folder cannot be used must not create it.
    QVERIFY(!QFileInfo::exists(installed));
}

void ShellTest::fileDialogsStartAtHomeUnlessAskedOtherwise()
{
    KEPTest::DialogAnswering answering;
    // No answers are queued, and the returned names are of no interest: the test reads the folders
    // the dialogs were asked to start in, in the order of the calls.
    KEPFileDialog::getOpenFileName(nullptr, QStringLiteral("选择附件"), QString(), QString());
    KEPFileDialog::getSaveFileName(nullptr, QStringLiteral("导出PDF"), QStringLiteral("."),
                                   QString(), QStringLiteral("pdf"));
    KEPFileDialog::getOpenFileName(nullptr, QStringLiteral("选择文件"), QStringLiteral("/tmp"),
                                   QString());
    // An empty folder and "." both become the home folder, and a folder given by name is kept.
    QCOMPARE(KEPFileDialog::askedFolders(),
             QStringList({QDir::homePath(), QDir::homePath(), QStringLiteral("/tmp")}));
}

void ShellTest::diskSerialCleaning_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("serial");
    // The output ends its lines with two CRs and an LF. The heading, the padding and these line
    // ends all have to go.
    QTest::newRow("wmic layout") << QStringLiteral(
                                        "SerialNumber  \r\r\nWD-WX12345678  \r\r\n\r\r\n")
                                 << QStringLiteral("WD-WX12345678");
    // A heading without a number is no serial: the result is empty, and deviceIdFrom then falls
    // back to the machine's id.
    QTest::newRow("header only") << QStringLiteral("SerialNumber  \r\r\n") << QString();
    QTest::newRow("nothing") << QString() << QString();
    QTest::newRow("inner spaces collapse") << QStringLiteral("  AB   12 \n") << "AB 12";
    QTest::newRow("header in any case") << QStringLiteral("SERIALNUMBER x") << "x";
}

void ShellTest::diskSerialCleaning()
{
    QFETCH(QString, output);
    QFETCH(QString, serial);
    const QString cleaned = KEPUtils::cleanDiskSerial(output);
    QCOMPARE(cleaned, serial);
    // Three bytes that appear as "0aff10" when the serial is empty: two lower-case digits each,
    // with the leading zero kept.
    const QByteArray machine = QByteArray::fromHex("0aff10");
    QCOMPARE(KEPUtils::deviceIdFrom(cleaned, machine),
             serial.isEmpty() ? QStringLiteral("0aff10") : serial);
    // The id of the machine running the test cannot be known here, so the check is that it stays
    // on one line.
    QVERIFY(!KEPUtils::getDeviceId().contains(QLatin1Char('\n')));
}

void ShellTest::logFileOneLinePerMessage()
{
    const QString path = KEPUtils::getLogPath();
    QVERIFY(path.endsWith(QDate::currentDate().toString("yyyy-MM-dd") + ".log"));
    QCOMPARE(QFileInfo(path).absolutePath(), QCoreApplication::applicationDirPath());
    // The file is the log of the day in the application folder and may hold lines from earlier
    // tests or runs, which would spoil the count.
    QFile::remove(path);
    KEPUtils::writeToLogFile(QStringLiteral("first"));
    KEPUtils::writeToLogFile(QStringLiteral("第二"));
    const QStringList lines =
        QString::fromLocal8Bit(KEPTest::readFileBytes(path)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // Each message has the time in front of it and one space between them.
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d first$").match(lines.at(0)).hasMatch());
    QVERIFY(lines.at(1).endsWith(QStringLiteral(" 第二")));
    // Leaves no log behind in the build's folder.
    QFile::remove(path);
}

void ShellTest::photoChooserUsesPictureFilter()
{
    KEPTest::DialogAnswering answering;
    KEPFileDialog::pushFileName(QStringLiteral("/tmp/me.png"));
    QCOMPARE(KEPFileDialog::selectPhoto(nullptr, QStringLiteral("/tmp")),
             QStringLiteral("/tmp/me.png"));
    // The one queued name was used by the call before, so this one ends like a cancelled dialog,
    // with an empty text.
    QCOMPARE(KEPFileDialog::selectPhoto(nullptr, QStringLiteral("/tmp")), QString());
    // The recorded entry is the title and the filter joined by a bar. value(0) gives an empty text
    // if nothing was recorded, where at(0) would stop the program.
    QCOMPARE(KEPFileDialog::askedFilters().value(0),
             QStringLiteral("选择文件|图片(*.jpg *.jpeg *.png)"));
}

// The photo chooser starts in the folder it is given when that folder is
// there, else in the home folder, and the dialog opened there starts with an
// empty file-name box: a folder that is not there would stand in the box as
// a file name.
void ShellTest::photoChooserOpensInAFolderWithAnEmptyName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("start");
    QTest::newRow("folder that is there") << QDir::tempPath() << QDir::tempPath();
    // The folder must not exist, so that the fallback to the home folder is what is tested.
    QTest::newRow("pictures folder never made")
        << QStringLiteral("/nonexistent-kep-folder/Pictures") << QDir::homePath();
    QTest::newRow("no folder") << QString() << QDir::homePath();
}

void ShellTest::photoChooserOpensInAFolderWithAnEmptyName()
{
    QFETCH(QString, folder);
    QFETCH(QString, start);
    KEPTest::DialogAnswering answering;
    KEPFileDialog::selectPhoto(nullptr, folder);
    // Exactly one dialog was asked for, and it was to start in the expected folder.
    QCOMPARE(KEPFileDialog::askedFolders(), QStringList{start});
    // The dialog the chooser opens from there, as Qt builds it.
    QFileDialog dialog(nullptr, QString(), KEPFileDialog::askedFolders().first());
    // A native dialog would have no Qt widgets inside, and the search for the name box would find
    // nothing.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name != nullptr);
    // Given a path that is not a folder, QFileDialog selects its last part as a file name. The
    // empty box shows that the start was taken as a folder.
    QCOMPARE(name->text(), QString());
    QCOMPARE(dialog.directory().absolutePath(), QDir(start).absolutePath());
}

// The save dialog Qt builds, a name typed into it and accepted, and in
// answering mode the same name queued: either road returns the name with
// the suffix, letter case aside, and asks before it replaces a file, about
// that very file. "取消" to the question returns nothing.
void ShellTest::saveDialogAsksAboutTheFileItReturns_data()
{
    QTest::addColumn<bool>("realDialog");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("replace");
    // Relative to the test's folder; an empty text stands for no name returned, as after a refused
    // replacement.
    QTest::addColumn<QString>("returned");
    QTest::addColumn<bool>("asked");
    // Plain C strings keep the table short. They hold UTF-8 and are turned into QString as the
    // rows are added.
    const struct
    {
        const char *name;
        const char *typed;
        const char *existing;
        bool replace;
        const char *returned;
        bool asked;
    } rows[] = {
        {"new name without suffix", "report", "", true, "report.pdf", false},
        {"without suffix over a file, 确定", "report", "report.pdf", true, "report.pdf", true},
        {"without suffix over a file, 取消", "report", "report.pdf", false, "", true},
        {"with suffix over a file", "report.pdf", "report.pdf", true, "report.pdf", true},
        {"suffix in capitals over a file", "report.PDF", "report.PDF", true, "report.PDF", true},
        {"dotted name without suffix", "report.v2", "report.v2.pdf", true, "report.v2.pdf", true},
        {"a file of the name as typed is not asked about", "report", "report", true, "report.pdf",
         false},
    };
    // Runs the seven cases on both roads, which makes 14 rows. In the dotted case "report.v2" does
    // not end in ".pdf", so it becomes "report.v2.pdf", and that is the file asked about.
    for (const bool realDialog : {true, false}) {
        for (const auto &row : rows) {
            // The road is part of the row's name, so the same case on both roads stays apart in
            // the results.
            QTest::addRow("%s, %s", realDialog ? "dialog" : "answered", row.name)
                << realDialog << QString::fromUtf8(row.typed) << QString::fromUtf8(row.existing)
                << row.replace << QString::fromUtf8(row.returned) << row.asked;
        }
    }
}

void ShellTest::saveDialogAsksAboutTheFileItReturns()
{
    QFETCH(bool, realDialog);
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(bool, replace);
    QFETCH(QString, returned);
    QFETCH(bool, asked);
    QTemporaryDir folder;
    if (!existing.isEmpty()) {
        // The content does not matter; the file has to be there when the name is returned.
        QVERIFY(KEPTest::writeFileBytes(folder.filePath(existing), "earlier"));
    }
    KEPTest::DialogAnswering answering;
    // Queued for every row. Where no question is expected the answer stays unused, and the list of
    // shown boxes below proves that.
    KEPMessageBox::pushAnswer(replace);
    QString nameBox;
    if (realDialog) {
        // DialogAnswering has switched the file dialogs to queued answers; this switches them back
        // to a real dialog, while the question about replacing is still answered from the queue.
        KEPFileDialog::setAnswering(false);
        // The handler is given the dialog in place of a user. It refers to this function's
        // variables, which is allowed because it runs inside the getSaveFileName call below.
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (name == nullptr) {
                // Without the name box the dialog counts as cancelled, so the test fails at the
                // comparison of paths and not on a null pointer.
                return int(QDialog::Rejected);
            }
            // Read before the name is typed, to see what the dialog itself put there.
            nameBox = name->text();
            name->setText(typed);
            dialog->accept();
            // Takes the result from the dialog and does not assume that accept succeeded, since
            // the dialog may decline the name and stay open.
            return dialog->result();
        });
    } else {
        KEPFileDialog::pushFileName(folder.filePath(typed));
    }
    const QString path =
        KEPFileDialog::getSaveFileName(nullptr, QStringLiteral("导出PDF"), folder.path(),
                                       QStringLiteral("PDF文件(*.pdf)"), QStringLiteral("pdf"));
    // The empty case is kept apart because filePath of an empty name gives the folder and not an
    // empty text.
    QCOMPARE(path, returned.isEmpty() ? QString() : folder.filePath(returned));
    // The real dialog has to open with an empty name box. On the other road the variable was never
    // set, so the check holds by itself.
    QCOMPARE(nameBox, QString());
    QStringList shown;
    for (const KEPMessageBox::Shown &box : KEPMessageBox::shown()) {
        shown << box.text;
    }
    // Compares the whole list: one question, naming the file that would be replaced with its
    // letters as they are on disk, or none at all.
    QCOMPARE(shown, asked ? QStringList{QStringLiteral("文件“%1”已存在，是否替换？").arg(existing)}
                          : QStringList());
    // Choosing a name changes nothing on disk: no file is created, and the existing one is still
    // there even after its replacement was agreed to.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             existing.isEmpty() ? QStringList() : QStringList{existing});
}

int main(int argc, char *argv[])
{
    {
        // The block ends the plain application before the next one is built, because a process can
        // have only one application object at a time. It has to come first: once KEPApplication
        // has enlarged the font, the platform's own size can no longer be read.
        QApplication plain(argc, argv);
        g_platformPointSize = QApplication::font().pointSizeF();
    }
    // Has to outlive the tests, which create widgets and read the application's font and folder.
    KEPApplication app(argc, argv);
    ShellTest test;
    // Returns 0 if every test passed and another value otherwise, which becomes the exit code of
    // the program.
    return QTest::qExec(&test, argc, argv);
}

#include "test_shell.moc"
