// What another local user can get at: the modes of the files and folders the
// shell makes, the runtime folder of the single-instance socket, and a file
// or socket another user planted under the socket's name.
#include "KEPConfig.h"
#include "KEPFileModes.h"
#include "KEPSingletonManager.h"
#include "KEPTestSupport.h"
#include "KEPUserFolders.h"
#include "KEPUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Environment variables for the life of the object (a null value unsets
// one); the old values come back at its end.
class PrivacyEnvironment
{
public:
    explicit PrivacyEnvironment(const QList<QPair<QByteArray, QString>> &values)
    {
        for (const auto &value : values) {
            m_old.append({value.first, qgetenv(value.first.constData())});
            if (value.second.isNull()) {
                qunsetenv(value.first.constData());
            } else {
                qputenv(value.first.constData(), QFile::encodeName(value.second));
            }
        }
    }
    ~PrivacyEnvironment()
    {
        for (const auto &value : m_old) {
            if (value.second.isNull()) {
                qunsetenv(value.first.constData());
            } else {
                qputenv(value.first.constData(), value.second);
            }
        }
    }

    // The process environment with the same changes, for a started program.
    static QProcessEnvironment forProcess(const QList<QPair<QByteArray, QString>> &values)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto &value : values) {
            if (value.second.isNull()) {
                environment.remove(QString::fromLatin1(value.first));
            } else {
                environment.insert(QString::fromLatin1(value.first), value.second);
            }
        }
        return environment;
    }

private:
    QList<QPair<QByteArray, QByteArray>> m_old;
};

// A shared temporary folder like /tmp: everyone may make entries in it.
bool makeSharedTemporaryFolder(const QString &path)
{
    return ::chmod(QFile::encodeName(path).constData(), 01777) == 0;
}

QString fallbackRuntimeName(const QString &temporaryFolder)
{
    return temporaryFolder + QStringLiteral("/runtime-") + QString::number(::geteuid());
}

// Starts the single-instance probe and returns its first line.
QByteArray startPrivacyProbe(QProcess *probe, const QString &program,
                             const QProcessEnvironment &environment)
{
    probe->setProcessEnvironment(environment);
    probe->start(program, {QStringLiteral("KEPEdit")});
    probe->waitForStarted(10000);
    probe->waitForReadyRead(20000);
    return probe->readLine().trimmed();
}

void endPrivacyProbe(QProcess *probe)
{
    probe->closeWriteChannel();
    if (!probe->waitForFinished(10000)) {
        probe->kill();
        probe->waitForFinished(10000);
    }
}

// The working file the probe of the client's key in that folder locks.
QString editedFile(const KEPTest::AppFolder &app)
{
    return KEPSingletonManager::editedFile(QStringLiteral("KEPEdit"), app.path());
}

} // namespace

class PrivacyTest : public QObject
{
    Q_OBJECT
private slots:
    void shellFilesAreTheOwnersAloneWhateverTheUmask_data();
    void shellFilesAreTheOwnersAloneWhateverTheUmask();
    void aStartMakesTheWorkingFileForItsOwnerAlone();

    void runtimeFolderIsTheUsersOwnAndPrivate_data();
    void runtimeFolderIsTheUsersOwnAndPrivate();
    void anotherUsersFileAtTheSocketKeepsNoClientFromStarting_data();
    void anotherUsersFileAtTheSocketKeepsNoClientFromStarting();
    void anotherUsersSocketIsNeverKnockedAt();
    void withoutAPrivateFolderTheLockStaysOnTheWorkingFile();
    void privateFileIsNeverOpenedOverWhatStandsAtItsName_data();
    void privateFileIsNeverOpenedOverWhatStandsAtItsName();
};

void PrivacyTest::shellFilesAreTheOwnersAloneWhateverTheUmask_data()
{
    QTest::addColumn<bool>("earlier");
    QTest::newRow("nothing there yet") << false;
    // An earlier client made its folders 755 and its log 644.
    QTest::newRow("left by an earlier client") << true;
}

void PrivacyTest::shellFilesAreTheOwnersAloneWhateverTheUmask()
{
    QFETCH(bool, earlier);
    const KEPTest::CarelessUmask umask;
    QTemporaryDir home;
    QVERIFY(KEPTest::letOtherUsersThrough(home.path()));
    const QString local = home.filePath(QStringLiteral(".local"));
    const QString share = local + QStringLiteral("/share");
    const QString data = share + QStringLiteral("/kep-client");
    const QString database = data + QStringLiteral("/KEPEditDatabase");
    // The log lives beside the running program, here the test's.
    const QString log = KEPUtils::getLogPath();
    QFile::remove(log);
    if (earlier) {
        QVERIFY(QDir().mkpath(database));
        for (const QString &folder : {local, share, data, database}) {
            QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7755)));
        }
        QVERIFY(KEPTest::writeFileBytes(log, "earlier\n"));
        QCOMPARE(KEPTest::modeOf(log), 0644);
    }

    QString folder;
    {
        const PrivacyEnvironment environment({{"HOME", home.path()}, {"XDG_DATA_HOME", QString()}});
        folder =
            KEPUserFolders::userFilesFolderFor(home.filePath(QStringLiteral("no-such-folder")));
        KEPConfig::forFolder(folder, QStringLiteral("KEPEdit"));
    }
    KEPUtils::writeToLogFile(QStringLiteral("a line"));
    QCOMPARE(folder, data);

    // The user's own general folders are the user's affair; the client's
    // own folders are narrowed, an existing file keeps its mode.
    const QList<QPair<QString, int>> modes{{local, earlier ? 0755 : 0700},
                                           {share, earlier ? 0755 : 0700},
                                           {data, 0700},
                                           {database, 0700},
                                           {log, earlier ? 0644 : 0600}};
    for (const auto &mode : modes) {
        QVERIFY2(
            KEPTest::modeOf(mode.first) == mode.second,
            qPrintable(
                QStringLiteral("%1: %2").arg(mode.first).arg(KEPTest::modeOf(mode.first), 0, 8)));
    }

    const QString noOtherUser = KEPTest::noOtherUser();
    if (!noOtherUser.isEmpty()) {
        QFile::remove(log);
        QSKIP(qPrintable(noOtherUser));
    }
    // The folders that lead there let the other user through: what stops
    // that user is the mode of each.
    QVERIFY(KEPTest::otherUserCanRead(home.path()));
    QVERIFY(KEPTest::otherUserCanRead(QFileInfo(log).absolutePath()));
    QVERIFY(!KEPTest::otherUserCanRead(data));
    QVERIFY(!KEPTest::otherUserCanRead(database));
    QCOMPARE(KEPTest::otherUserCanRead(log), earlier);
    QFile::remove(log);
}

void PrivacyTest::aStartMakesTheWorkingFileForItsOwnerAlone()
{
    const KEPTest::CarelessUmask umask;
    KEPTest::AppFolder app;
    QVERIFY(QDir(app.filePath(QStringLiteral("KEPEditDatabase"))).removeRecursively());
    QVERIFY(KEPTest::letOtherUsersThrough(app.path()));
    const QString client = app.installProgram(qEnvironmentVariable("KEP_CLIENT"));
    QVERIFY(!client.isEmpty());
    const QString database = app.filePath(QStringLiteral("KEPEditDatabase"));
    const QString working = app.databasePath();
    QTemporaryDir runtime;

    // A first start lays out the working file and waits in the registration.
    QProcess started;
    started.setProcessEnvironment(
        PrivacyEnvironment::forProcess({{"XDG_RUNTIME_DIR", runtime.path()}}));
    started.start(client, {QStringLiteral("-$K7")});
    QVERIFY(started.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(working).size() > 0 &&
                                 !QFileInfo::exists(working + QStringLiteral("-journal")),
                             60000);
    QCOMPARE(started.state(), QProcess::Running);
    const QStringList made =
        QDir(database).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    started.kill();
    QVERIFY(started.waitForFinished(10000));

    QVERIFY(made.contains(QStringLiteral("db")));
    QCOMPARE(KEPTest::modeOf(database), 0700);
    for (const QString &name : made) {
        QVERIFY2(KEPTest::modeOf(database + QLatin1Char('/') + name) == 0600, qPrintable(name));
    }

    const QString noOtherUser = KEPTest::noOtherUser();
    if (!noOtherUser.isEmpty()) {
        QSKIP(qPrintable(noOtherUser));
    }
    QVERIFY(KEPTest::otherUserCanRead(client));
    QVERIFY(!KEPTest::otherUserCanRead(database));
    // Were the folder open, the file would still be refused.
    QVERIFY(QFile::setPermissions(database, QFileDevice::Permissions(0x7755)));
    QVERIFY(KEPTest::otherUserCanRead(database));
    QVERIFY(!KEPTest::otherUserCanRead(working));
}

void PrivacyTest::runtimeFolderIsTheUsersOwnAndPrivate_data()
{
    // What is at runtime-<uid> in the temporary folder before the start.
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("used");
    QTest::newRow("nothing") << "nothing" << true;
    QTest::newRow("the user's own private folder") << "own 700" << true;
    QTest::newRow("another user's folder open to all") << "other's 777" << false;
    QTest::newRow("another user's private folder") << "other's 700" << false;
    QTest::newRow("the user's own folder open to all") << "own 777" << false;
    QTest::newRow("the user's own folder others may read") << "own 755" << false;
    QTest::newRow("a link to a private folder of the user's") << "link" << false;
    QTest::newRow("a file") << "file" << false;
}

void PrivacyTest::runtimeFolderIsTheUsersOwnAndPrivate()
{
    QFETCH(QString, found);
    QFETCH(bool, used);
    const KEPTest::CarelessUmask umask;
    QTemporaryDir temporary;
    QTemporaryDir home;
    QTemporaryDir linked;
    QVERIFY(makeSharedTemporaryFolder(temporary.path()));
    const QString name = fallbackRuntimeName(temporary.path());
    const QString cache = home.filePath(QStringLiteral("cache"));
    if (found.startsWith(QLatin1String("other's"))) {
        const QString noOtherUser = KEPTest::noOtherUser();
        if (!noOtherUser.isEmpty()) {
            QSKIP(qPrintable(noOtherUser));
        }
        QCOMPARE(KEPTest::runAsOtherUser(QStringLiteral("mkdir"),
                                         {QStringLiteral("-m"), found.section(' ', 1), name}),
                 0);
    } else if (found.startsWith(QLatin1String("own"))) {
        QVERIFY(QDir().mkdir(name));
        QVERIFY(::chmod(QFile::encodeName(name).constData(),
                        mode_t(found.section(' ', 1).toInt(nullptr, 8))) == 0);
    } else if (found == QLatin1String("link")) {
        QVERIFY(QFile::link(linked.path(), name));
    } else if (found == QLatin1String("file")) {
        QVERIFY(KEPTest::writeFileBytes(name, "x"));
    }
    const int modeBefore = KEPTest::modeOf(name);
    const uint ownerBefore = QFileInfo(name).ownerId();

    QString folder;
    {
        const PrivacyEnvironment environment({{"TMPDIR", temporary.path()},
                                              {"XDG_RUNTIME_DIR", QString()},
                                              {"XDG_CACHE_HOME", cache}});
        folder = KEPUserFolders::runtimeFolder();
    }
    // Never the shared temporary folder itself, nor another user's folder.
    QCOMPARE(folder, used ? name : cache + QStringLiteral("/kep-client"));
    const QFileInfo info(folder);
    QVERIFY(info.isDir() && !info.isSymLink());
    QCOMPARE(info.ownerId(), uint(::geteuid()));
    QCOMPARE(KEPTest::modeOf(folder), 0700);
    if (!used) {
        // What was found is left as it was.
        QCOMPARE(KEPTest::modeOf(name), modeBefore);
        QCOMPARE(QFileInfo(name).ownerId(), ownerBefore);
        QCOMPARE(KEPTest::modeOf(cache), 0700);
    }
}

void PrivacyTest::anotherUsersFileAtTheSocketKeepsNoClientFromStarting_data()
{
    QTest::addColumn<bool>("squatted");
    // The other user made the fallback folder first and planted a file under
    // the socket's name there and in the shared temporary folder itself.
    QTest::newRow("in the fallback folder that user made") << true;
    // The user's runtime folder was once open to others.
    QTest::newRow("in the user's own runtime folder") << false;
}

void PrivacyTest::anotherUsersFileAtTheSocketKeepsNoClientFromStarting()
{
    QFETCH(bool, squatted);
    const QString noOtherUser = KEPTest::noOtherUser();
    if (!noOtherUser.isEmpty()) {
        QSKIP(qPrintable(noOtherUser));
    }
    QTemporaryDir temporary;
    QTemporaryDir home;
    QTemporaryDir runtime;
    QVERIFY(makeSharedTemporaryFolder(temporary.path()));
    KEPTest::AppFolder app;
    const QString probe = app.installProgram(qEnvironmentVariable("KEP_PROBE"));
    QVERIFY(!probe.isEmpty());
    // The working file is there, so that the socket's name is known before
    // the start.
    app.writeFile(QStringLiteral("KEPEditDatabase/db"), QByteArray());
    const QString socketName = KEPSingletonManager::serverName(
        QStringLiteral("KEPEdit"), KEPSingletonManager::fileIdentity(editedFile(app)));

    QList<QPair<QByteArray, QString>> values{{"TMPDIR", temporary.path()},
                                             {"XDG_CACHE_HOME", home.filePath("cache")}};
    QStringList planted;
    if (squatted) {
        values.append({"XDG_RUNTIME_DIR", QString()});
        const QString name = fallbackRuntimeName(temporary.path());
        QCOMPARE(KEPTest::runAsOtherUser(QStringLiteral("mkdir"), {"-m", "777", name}), 0);
        planted << name + QLatin1Char('/') + socketName << temporary.filePath(socketName);
        for (const QString &file : planted) {
            QCOMPARE(KEPTest::runAsOtherUser(QStringLiteral("sh"),
                                             {"-c", "printf x > \"$1\"", "sh", file}),
                     0);
        }
    } else {
        values.append({"XDG_RUNTIME_DIR", runtime.path()});
        const QString file = runtime.filePath(socketName);
        QVERIFY(KEPTest::writeFileBytes(file, "x"));
        QVERIFY(KEPTest::giveToOtherUser(file));
    }
    const QProcessEnvironment environment = PrivacyEnvironment::forProcess(values);

    QProcess first;
    QCOMPARE(startPrivacyProbe(&first, probe, environment), QByteArray("held"));
    QString socket;
    {
        const PrivacyEnvironment inProcess(values);
        socket = KEPSingletonManager::serverPath(QStringLiteral("KEPEdit"), editedFile(app));
    }
    // The socket served is the user's own, in a folder of the user's alone.
    const QFileInfo served(socket);
    QVERIFY2(served.exists(), qPrintable(socket));
    QCOMPARE(served.ownerId(), uint(::geteuid()));
    QCOMPARE(QFileInfo(served.absolutePath()).ownerId(), uint(::geteuid()));
    QCOMPARE(KEPTest::modeOf(served.absolutePath()), 0700);
    // The other user's files elsewhere are left alone.
    for (const QString &other : planted) {
        QVERIFY2(QFileInfo(other).ownerId() != uint(::geteuid()), qPrintable(other));
    }

    // One client still runs per working file: the next start knocks and
    // gives up.
    QProcess second;
    QCOMPARE(startPrivacyProbe(&second, probe, environment), QByteArray("refused"));
    QVERIFY(second.waitForFinished(10000));
    QVERIFY(first.waitForReadyRead(10000));
    QCOMPARE(first.readLine().trimmed(), QByteArray("raised"));
    endPrivacyProbe(&first);
}

void PrivacyTest::anotherUsersSocketIsNeverKnockedAt()
{
    const QString noOtherUser = KEPTest::noOtherUser();
    if (!noOtherUser.isEmpty()) {
        QSKIP(qPrintable(noOtherUser));
    }
    QTemporaryDir runtime;
    KEPTest::AppFolder app;
    const QString probe = app.installProgram(qEnvironmentVariable("KEP_PROBE"));
    QVERIFY(!probe.isEmpty());
    const QList<QPair<QByteArray, QString>> values{{"XDG_RUNTIME_DIR", runtime.path()}};
    const QProcessEnvironment environment = PrivacyEnvironment::forProcess(values);
    QProcess holder;
    QCOMPARE(startPrivacyProbe(&holder, probe, environment), QByteArray("held"));
    QString socket;
    {
        const PrivacyEnvironment inProcess(values);
        socket = KEPSingletonManager::serverPath(QStringLiteral("KEPEdit"), editedFile(app));
    }
    // Another user's server takes the place of the holder's socket.
    QVERIFY(QLocalServer::removeServer(socket));
    QLocalServer other;
    QVERIFY(other.listen(socket));
    QVERIFY(KEPTest::giveToOtherUser(socket));
    QSignalSpy knocks(&other, &QLocalServer::newConnection);

    QProcess second;
    QCOMPARE(startPrivacyProbe(&second, probe, environment), QByteArray("refused"));
    QVERIFY(second.waitForFinished(40000));
    QTest::qWait(500);
    QCOMPARE(knocks.count(), 0);
    endPrivacyProbe(&holder);
}

void PrivacyTest::withoutAPrivateFolderTheLockStaysOnTheWorkingFile()
{
    QTemporaryDir temporary;
    QTemporaryDir home;
    QVERIFY(makeSharedTemporaryFolder(temporary.path()));
    QVERIFY(KEPTest::writeFileBytes(fallbackRuntimeName(temporary.path()), "in the way"));
    const QString cache = home.filePath(QStringLiteral("cache"));
    QVERIFY(QDir().mkpath(cache));
    QVERIFY(KEPTest::writeFileBytes(cache + QStringLiteral("/kep-client"), "in the way"));
    const QList<QPair<QByteArray, QString>> values{
        {"TMPDIR", temporary.path()}, {"XDG_RUNTIME_DIR", QString()}, {"XDG_CACHE_HOME", cache}};
    {
        const PrivacyEnvironment inProcess(values);
        QCOMPARE(KEPUserFolders::runtimeFolder(), QString());
    }
    KEPTest::AppFolder app;
    const QString probe = app.installProgram(qEnvironmentVariable("KEP_PROBE"));
    QVERIFY(!probe.isEmpty());
    // The lock is held on the working file, so one client still edits it;
    // with no private folder for a socket none is made, neither in the
    // shared temporary folder nor anywhere else.
    const QProcessEnvironment environment = PrivacyEnvironment::forProcess(values);
    QProcess holder;
    QCOMPARE(startPrivacyProbe(&holder, probe, environment), QByteArray("held"));
    QProcess second;
    QCOMPARE(startPrivacyProbe(&second, probe, environment), QByteArray("refused"));
    QVERIFY(second.waitForFinished(40000));
    int looked = 0;
    for (const QString &root : {temporary.path(), home.path()}) {
        QDirIterator entries(root,
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            entries.next();
            ++looked;
            QVERIFY2(!entries.fileName().startsWith(QLatin1String("KEPEdit")),
                     qPrintable(entries.filePath()));
        }
    }
    QVERIFY(looked >= 3);
    const QString name = KEPSingletonManager::serverName(
        QStringLiteral("KEPEdit"), KEPSingletonManager::fileIdentity(editedFile(app)));
    QVERIFY(!QFileInfo::exists(QDir::rootPath() + name));
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + QLatin1Char('/') + name));
    QVERIFY(
        !QFileInfo(KEPSingletonManager::serverLinkPath(QStringLiteral("KEPEdit"), editedFile(app)))
             .isSymLink());
    endPrivacyProbe(&holder);
}

QTEST_GUILESS_MAIN(PrivacyTest)

#include "test_privacy.moc"

void PrivacyTest::privateFileIsNeverOpenedOverWhatStandsAtItsName_data()
{
    QTest::addColumn<bool>("append");
    QTest::addColumn<QString>("standing");
    QTest::addColumn<bool>("opened");
    for (const bool append : {false, true}) {
        const char *how = append ? "append" : "new file";
        QTest::addRow("%s, nothing there", how) << append << "nothing" << true;
        // Only an append writes into a file of the user's own.
        QTest::addRow("%s, a file of the user's", how) << append << "file" << append;
        QTest::addRow("%s, a link to a file of the user's", how) << append << "link" << false;
        QTest::addRow("%s, a link to nothing", how) << append << "dangling" << false;
        QTest::addRow("%s, a pipe", how) << append << "fifo" << false;
        QTest::addRow("%s, another user's file", how) << append << "theirs" << false;
    }
}

// A private file is opened for writing (a generation's copy, the daily log)
// only as a file the client makes, or, for an append, as a regular file of
// the user's own reached without a link: whatever else stands at the name
// keeps its bytes, and nothing is made where a link points.
void PrivacyTest::privateFileIsNeverOpenedOverWhatStandsAtItsName()
{
    QFETCH(bool, append);
    QFETCH(QString, standing);
    QFETCH(bool, opened);
    if (standing == QLatin1String("theirs") && !KEPTest::noOtherUser().isEmpty()) {
        QSKIP(qPrintable(KEPTest::noOtherUser()));
    }
    const KEPTest::CarelessUmask umask;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("private"));
    const QString pointed = dir.filePath(QStringLiteral("thesis.txt"));
    const QString nowhere = dir.filePath(QStringLiteral("made-through-the-link"));
    QVERIFY(KEPTest::writeFileBytes(pointed, "the user's own"));
    if (standing == QLatin1String("file") || standing == QLatin1String("theirs")) {
        QVERIFY(KEPTest::writeFileBytes(name, "before"));
        if (standing == QLatin1String("theirs")) {
            QVERIFY(::chmod(QFile::encodeName(name).constData(), 0666) == 0);
            QVERIFY(KEPTest::giveToOtherUser(name));
        }
    } else if (standing == QLatin1String("link")) {
        QVERIFY(QFile::link(pointed, name));
    } else if (standing == QLatin1String("dangling")) {
        QVERIFY(QFile::link(nowhere, name));
    } else if (standing == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(QFile::encodeName(name).constData(), 0600) == 0);
    }

    QFile file(name);
    const QIODevice::OpenMode mode =
        append ? QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text : QIODevice::WriteOnly;
    QCOMPARE(KEPFileModes::openPrivate(&file, mode), opened);
    if (opened) {
        QVERIFY(file.write("written") == 7);
        file.close();
    }

    QCOMPARE(KEPTest::readFileBytes(pointed), QByteArray("the user's own"));
    QVERIFY(!QFileInfo::exists(nowhere));
    if (standing == QLatin1String("nothing")) {
        QCOMPARE(KEPTest::readFileBytes(name), QByteArray("written"));
        QCOMPARE(KEPTest::modeOf(name), 0600);
    } else if (standing == QLatin1String("file")) {
        QCOMPARE(KEPTest::readFileBytes(name), append ? QByteArray("beforewritten") : "before");
    } else if (standing == QLatin1String("theirs")) {
        QCOMPARE(KEPTest::readFileBytes(name), QByteArray("before"));
    } else if (standing != QLatin1String("fifo")) {
        QVERIFY(QFileInfo(name).isSymLink());
    }
}
