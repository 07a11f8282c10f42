// The client started as a process, each time from a copy in a temporary
// application folder of its own: what a file given to view opens, what it
// refuses and that it creates nothing; what the start says when the working
// file cannot be used. The copy is the client's program with its dialog
// seams answering (client_driver.cpp), which prints each message box and
// each window instead of showing it; the editor beside a viewer is the
// client itself.
#include "KEPBaseData.h"
#include "KEPClientMain.h"
#include "KEPDatabaseMonitor.h"
#include "KEPDeclarationFile.h"
#include "KEPMainModel.h"
#include "KEPPageTestSupport.h"
#include "KEPRegistrationRecords.h"
#include "KEPStorage.h"
#include "KEPTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

using KEPPageTest::Declaration;

const QString kToken = QString::fromLatin1(KEPClientMain::kStartToken);
constexpr uid_t kNobody = 65534;

// Whether a file's mode keeps this process out: root passes every mode, so
// a case that needs it runs the client as nobody.
bool runsAsRoot()
{
    return ::geteuid() == 0;
}

bool canRunAsNobody()
{
    return !runsAsRoot() || !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

// Hands the path to the user who runs the client.
void giveToClientUser(const QString &path, bool otherUser)
{
    if (otherUser && runsAsRoot()) {
        QVERIFY(::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0);
    }
}

void setMode(const QString &path, mode_t mode)
{
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

// What one run printed and how it ended.
struct ClientRun
{
    bool finished = false;
    int exitCode = -1;
    QStringList lines;
};

// A copy of the client's program in an application folder never used,
// with data, runtime and home folders of its own, and a folder for the
// files it is given. Every folder is listed, every file in them hashed.
class ClientFolders
{
public:
    ClientFolders()
    {
        // Laid out as never used: no working file, not even its folder.
        QDir(m_app.filePath(QStringLiteral("KEPEditDatabase"))).removeRecursively();
        m_driver = m_app.installProgram(qEnvironmentVariable("KEP_DRIVER"));
        m_client = m_app.installProgram(qEnvironmentVariable("KEP_CLIENT"));
        for (const QString &folder : {m_app.path(), m_files.path()}) {
            setMode(folder, 0755);
        }
    }

    QString appFolder() const { return QDir(m_app.path()).canonicalPath(); }
    QString file(const QString &name) const
    {
        return QDir(m_files.path()).canonicalPath() + '/' + name;
    }
    QString dataFolder() const { return m_data.path() + QStringLiteral("/share"); }
    QString runtimeFolder() const { return m_runtime.path(); }
    QString driver() const { return m_driver; }
    QString client() const { return m_client; }

    // The data, runtime and home folders belong to the user who runs the
    // client.
    void prepareFor(bool otherUser)
    {
        QDir().mkpath(dataFolder());
        QDir().mkpath(m_home.path());
        setMode(m_data.path(), 0755);
        for (const QString &folder : {dataFolder(), m_runtime.path(), m_home.path()}) {
            giveToClientUser(folder, otherUser);
        }
        setMode(m_runtime.path(), 0700);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.path() + "/.cache");
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        return environment;
    }

    // Runs the program to its end, as nobody where asked and this process
    // is root; a run that is not over within the time is killed.
    ClientRun run(const QString &program, const QStringList &arguments, bool otherUser,
                  const QString &workingFolder = QString(), int waitMs = 60000) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(workingFolder.isEmpty() ? m_files.path() : workingFolder);
        if (otherUser && runsAsRoot()) {
            process.start(QStringLiteral("setpriv"),
                          QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program} +
                              arguments);
        } else {
            process.start(program, arguments);
        }
        ClientRun run;
        run.finished = process.waitForFinished(waitMs);
        if (!run.finished) {
            process.kill();
            process.waitForFinished(10000);
        }
        run.exitCode = process.exitCode();
        run.lines =
            QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        return run;
    }

    // Every entry below the application, data and files folders, with its
    // kind and, for a regular file, the hash of its bytes (a pipe or device
    // is never opened).
    QStringList snapshot() const
    {
        QStringList entries;
        for (const QString &root : {m_app.path(), m_data.path(), m_files.path()}) {
            QDirIterator it(root,
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo info(it.next());
                const QString kind = info.isSymLink() ? QStringLiteral("link")
                                     : info.isDir()   ? QStringLiteral("folder")
                                     : info.isFile()
                                         ? QString::fromLatin1(KEPTest::fileHash(info.filePath()))
                                         : QStringLiteral("special");
                entries << info.filePath() + QLatin1Char(' ') + kind;
            }
        }
        entries.sort();
        return entries;
    }

private:
    KEPTest::AppFolder m_app;
    QTemporaryDir m_files;
    QTemporaryDir m_data;
    QTemporaryDir m_runtime;
    QTemporaryDir m_home;
    QString m_driver;
    QString m_client;
};

// What differs between two snapshots: "+" an entry that came, "-" one that
// went or changed.
QStringList changes(const QStringList &before, const QStringList &after)
{
    QStringList changed;
    for (const QString &entry : after) {
        if (!before.contains(entry)) {
            changed << QLatin1Char('+') + entry;
        }
    }
    for (const QString &entry : before) {
        if (!after.contains(entry)) {
            changed << QLatin1Char('-') + entry;
        }
    }
    return changed;
}

// The kinds of file a case gives the client.
enum class Given {
    Pipe,
    DevZero,
    Folder,
    Missing,
    PlainText,
    KeyedForeignDatabase,
    EmptyDeclaration,
    Unreadable,
    HandedIn,
    WorkingFile,
    PlanWithoutWindow,
    UnsupportedHeader,
    DamagedBytes,
    // A working file that lacks a table the client defines: its opening
    // for editing writes it.
    NeedsRepair,
    // The user's data folder, where an installed client keeps the working
    // file, is a file, or a folder its user cannot write.
    DataFolderIsAFile,
    DataFolderNotWritable,
    // A handed-in file in a folder of root's that only root may enter.
    BehindClosedFolder,
    // A declaration whose plan code needs more than 32 bits: cut to them, it
    // would be the manufacturing plan's (8).
    PlanCodeBeyond32Bits,
};

// A registered declaration of item 64 at the path, made through the storage
// layer.
void writeDeclaration(const QString &path)
{
    Declaration declaration;
    declaration.registerItem(ProjectPlanIm, ProjectItemXianJinJiChuGongYi, QStringLiteral("张三"));
    QVERIFY(QFile::copy(declaration.path(), path));
}

void writeHandedIn(const QString &path)
{
    Declaration declaration;
    declaration.registerItem(ProjectPlanIm, ProjectItemXianJinJiChuGongYi, QStringLiteral("张三"));
    QCOMPARE(KEPDeclarationFile::generate(declaration.path(), path),
             KEPDeclarationFile::Result::Written);
}

void writeKeyedDatabase(const QString &path, const QByteArray &sql)
{
    KEPStorage storage(path, {});
    storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Create);
    storage.exec(sql);
}

// Puts the kind of file at the path (a path other than the one given where
// the kind is a fixed one); returns the path the client is to be given.
QString makeGiven(Given given, const QString &path)
{
    switch (given) {
    case Given::Pipe:
        ::mkfifo(QFile::encodeName(path).constData(), 0644);
        return path;
    case Given::DevZero:
        return QStringLiteral("/dev/zero");
    case Given::Folder:
        QDir().mkpath(path);
        return path;
    case Given::Missing:
    case Given::DataFolderIsAFile:
    case Given::DataFolderNotWritable:
        return path;
    case Given::PlainText:
        KEPTest::writeFileBytes(path, "not a declaration");
        return path;
    case Given::KeyedForeignDatabase:
        writeKeyedDatabase(path, "CREATE TABLE other_program(name TEXT)");
        return path;
    case Given::EmptyDeclaration:
        writeKeyedDatabase(path, KEPStorage::createTableSql(KEP_Table_Header::tableDef()).toUtf8());
        return path;
    case Given::Unreadable:
        writeHandedIn(path);
        setMode(path, 0);
        return path;
    case Given::HandedIn:
        writeHandedIn(path);
        return path;
    case Given::WorkingFile:
        writeDeclaration(path);
        return path;
    case Given::PlanWithoutWindow: {
        // Item 64's declaration with the codes of the postdoctoral plan's
        // item 256: the names stored beside the codes are item 64's.
        writeDeclaration(path);
        KEPStorage storage(path, {});
        storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
        storage.exec(QStringLiteral("UPDATE KEP_Table_Registration SET JiHuaLeiXingBianMa = %1, "
                                    "ShenBaoLeiXingBianMa = %2")
                         .arg(int(ProjectPlanHaiWaiYinCai))
                         .arg(int(ProjectItemBoShi))
                         .toUtf8());
        return path;
    }
    case Given::BehindClosedFolder: {
        const QString folder = QFileInfo(path).absolutePath();
        QDir().mkpath(folder);
        setMode(folder, 0700);
        writeHandedIn(path);
        return path;
    }
    case Given::PlanCodeBeyond32Bits: {
        writeDeclaration(path);
        KEPStorage storage(path, {});
        storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
        storage.exec("UPDATE KEP_Table_Registration SET JiHuaLeiXingBianMa = 4294967304");
        return path;
    }
    case Given::UnsupportedHeader: {
        writeDeclaration(path);
        KEPStorage storage(path, {});
        storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
        storage.exec("UPDATE KEP_Table_Header SET ShuJuKuMingCheng = 'kep_client'");
        return path;
    }
    case Given::NeedsRepair: {
        writeDeclaration(path);
        KEPStorage storage(path, {});
        storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
        storage.exec("DROP TABLE \"Declarer_Award\"");
        return path;
    }
    case Given::DamagedBytes: {
        writeDeclaration(path);
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.seek(100);
        file.write(QByteArray(64, '\x5a'));
        return path;
    }
    }
    return path;
}

} // namespace

Q_DECLARE_METATYPE(Given)

class ClientProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void viewingOpensOnlyDeclarationsAndCreatesNothing_data();
    void viewingOpensOnlyDeclarationsAndCreatesNothing();
    void viewingRunsBesideTheEditorOfTheSameFolder();
    void refusedWorkingFileNamesItsCause_data();
    void refusedWorkingFileNamesItsCause();
};

void ClientProcessTest::viewingOpensOnlyDeclarationsAndCreatesNothing_data()
{
    QTest::addColumn<Given>("given");
    // Arguments before the file, and whether it is given by its name alone.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("otherUser");
    QTest::addColumn<int>("exitCode");
    // The line the run prints; "%path" stands for the argument given.
    QTest::addColumn<QString>("printed");

    const QString notRegular =
        QStringLiteral("box\t无法查看申报文件\t该路径不是普通文件，无法查看：%path");
    const QString window = QStringLiteral(
        "window\t制造业 - 先进基础工艺人才（%1）\tQImAdvBasicTechTalentsMainPage\tread-only");
    QTest::newRow("a pipe, within the time")
        << Given::Pipe << QStringList() << "申报.KEP" << false << 2 << notRegular;
    QTest::newRow("/dev/zero") << Given::DevZero << QStringList() << "" << false << 2 << notRegular;
    QTest::newRow("a folder") << Given::Folder << QStringList() << "申报.KEP" << false << 2
                              << notRegular;
    QTest::newRow("missing") << Given::Missing << QStringList() << "申报.KEP" << false << 2
                             << "box\t无法查看申报文件\t找不到文件：%path";
    QTest::newRow("no permission") << Given::Unreadable << QStringList() << "申报.KEP" << true << 2
                                   << "box\t无法查看申报文件\t没有读取该文件的权限：%path";
    QTest::newRow("behind a folder its user may not enter")
        << Given::BehindClosedFolder << QStringList() << "closed/申报.KEP" << true << 2
        << "box\t无法查看申报文件\t没有读取该文件的权限：%path";
    QTest::newRow("a plan code beyond 32 bits")
        << Given::PlanCodeBeyond32Bits << QStringList() << "申报.KEP" << false << 2
        << "box\t无法查看申报文件\t该文件不是申报文件，无法查看：%path";
    QTest::newRow("a text file") << Given::PlainText << QStringList() << "申报.KEP" << false << 2
                                 << "box\t无法查看申报文件\t无法读取申报文件，文件可能已损坏或不是"
                                    "本客户端的申报文件： | %path";
    QTest::newRow("another database keyed with the client's key")
        << Given::KeyedForeignDatabase << QStringList() << "申报.KEP" << false << 2
        << "box\t无法查看申报文件\t该文件不是申报文件，无法查看：%path";
    QTest::newRow("a header table without rows")
        << Given::EmptyDeclaration << QStringList() << "申报.KEP" << false << 2
        << "box\t无法查看申报文件\t该文件不是申报文件，无法查看：%path";
    QTest::newRow("a plan without a window")
        << Given::PlanWithoutWindow << QStringList() << "申报.KEP" << false << 2
        << "box\t提示\t“回国来华从事博士后研究的海外博士”的填报窗口尚未提供，无法打开：%path";
    QTest::newRow("a handed-in file") << Given::HandedIn << QStringList() << "申报材料.KEP" << false
                                      << 0 << window.arg(QStringLiteral("只读查看：申报材料.KEP"));
    QTest::newRow("a working file") << Given::WorkingFile << QStringList() << "db" << false << 0
                                    << window.arg(QStringLiteral("工作文件，只读查看：db"));
    QTest::newRow("after --, a name beginning with -")
        << Given::HandedIn << QStringList{"--"} << "-dash.KEP" << false << 0
        << window.arg(QStringLiteral("只读查看：-dash.KEP"));
}

void ClientProcessTest::viewingOpensOnlyDeclarationsAndCreatesNothing()
{
    QFETCH(Given, given);
    QFETCH(QStringList, before);
    QFETCH(QString, name);
    QFETCH(bool, otherUser);
    QFETCH(int, exitCode);
    QFETCH(QString, printed);
    if (otherUser && !canRunAsNobody()) {
        QSKIP("the case needs another user and setpriv is not installed");
    }
    ClientFolders folders;
    folders.prepareFor(otherUser);
    const QString path = makeGiven(given, folders.file(name));
    // A name that begins with "-" is given relative, from its own folder.
    const QString argument = name.startsWith('-') ? name : path;
    const QStringList snapshot = folders.snapshot();

    const ClientRun run =
        folders.run(folders.driver(), QStringList{kToken} + before + QStringList{argument},
                    otherUser, QString(), 45000);
    QVERIFY2(run.finished, "the client still ran after 45 s");
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.lines, QStringList{QString(printed).replace("%path", argument)});
    const QStringList changed = changes(snapshot, folders.snapshot());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    QVERIFY(!QFileInfo::exists(folders.appFolder() + "/KEPEditDatabase"));
    QVERIFY(!QFileInfo::exists(folders.dataFolder() + "/kep-client"));
}

void ClientProcessTest::viewingRunsBesideTheEditorOfTheSameFolder()
{
    ClientFolders folders;
    folders.prepareFor(false);
    QDir().mkpath(folders.appFolder() + "/KEPEditDatabase");
    const QString workingFile = folders.appFolder() + "/KEPEditDatabase/db";
    writeDeclaration(workingFile);
    const QString handedIn = makeGiven(Given::HandedIn, folders.file("申报材料.KEP"));

    // The editor opens its main window and holds the folder's lock.
    QProcess editor;
    editor.setProcessEnvironment(folders.environment());
    editor.start(folders.client(), {kToken});
    QVERIFY(editor.waitForStarted(10000));
    QDir runtime(folders.runtimeFolder());
    QTRY_VERIFY_WITH_TIMEOUT(
        !runtime.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty(),
        60000);
    const QStringList snapshot = folders.snapshot();

    const ClientRun run = folders.run(folders.driver(), {kToken, handedIn}, false);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines, QStringList{"window\t制造业 - 先进基础工艺人才（只读查看：申报材料.KEP）\t"
                                    "QImAdvBasicTechTalentsMainPage\tread-only"});
    // The editor was neither ended nor disturbed, and nothing changed.
    QCOMPARE(editor.state(), QProcess::Running);
    const QStringList changed = changes(snapshot, folders.snapshot());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    editor.kill();
    editor.waitForFinished(10000);
}

void ClientProcessTest::refusedWorkingFileNamesItsCause_data()
{
    QTest::addColumn<Given>("given");
    // Where the working file lies: the application folder, or the data
    // folder of an application folder the client's user cannot write.
    QTest::addColumn<bool>("otherUser");
    // A mode given to the working file, -1 for none.
    QTest::addColumn<int>("mode");
    // The box; "%path" stands for the working file's path, "%folder" for
    // its folder's.
    QTest::addColumn<QString>("box");

    QTest::newRow("no permission")
        << Given::WorkingFile << true << 0 << "box\t没有权限\t没有读写申报文件的权限：%path";
    QTest::newRow("read-only, needing a repair")
        << Given::NeedsRepair << true << 0400
        << "box\t文件无法写入\t申报文件不可写入（只读）：%path";
    QTest::newRow("a data folder that is a file")
        << Given::DataFolderIsAFile << true << -1
        << "box\t文件夹无法创建\t无法创建存放申报文件的文件夹：%folder";
    QTest::newRow("a data folder its user cannot write")
        << Given::DataFolderNotWritable << true << -1
        << "box\t文件夹无法创建\t无法创建存放申报文件的文件夹：%folder";
    QTest::newRow("damaged bytes")
        << Given::DamagedBytes << false << -1
        << "box\t文件无法读取\t无法读取申报文件，文件可能已损坏或不是本客户端的申报文件： | %path";
    QTest::newRow("a handed-in file")
        << Given::HandedIn << false << -1
        << "box\t文件格式校验失败\t文件格式校验失败，请删除非法文件后重新填写! | %path";
    QTest::newRow("another header kind")
        << Given::UnsupportedHeader << false << -1 << "box\t文件格式不正确\t不支持文件版本 | %path";
    QTest::newRow("a plan code beyond 32 bits")
        << Given::PlanCodeBeyond32Bits << false << -1
        << "box\t提示\t该申报类型（计划代码4294967304）的填报窗口尚未提供，无法打开：%path";
    QTest::newRow("a plan without a window")
        << Given::PlanWithoutWindow << false << -1
        << "box\t提示\t“回国来华从事博士后研究的海外博士”的填报窗口尚未提供，无法打开：%path";
}

void ClientProcessTest::refusedWorkingFileNamesItsCause()
{
    QFETCH(Given, given);
    QFETCH(bool, otherUser);
    QFETCH(int, mode);
    QFETCH(QString, box);
    if (otherUser && !canRunAsNobody()) {
        QSKIP("the case needs another user and setpriv is not installed");
    }
    ClientFolders folders;
    folders.prepareFor(otherUser);
    // The client's user cannot write the application folder, so the working
    // file lies in the data folder, as for an installed client.
    const QString userFolder =
        otherUser ? folders.dataFolder() + "/kep-client" : folders.appFolder();
    const QString databaseFolder = userFolder + "/KEPEditDatabase";
    const QString workingFile = databaseFolder + "/db";
    if (given == Given::DataFolderIsAFile) {
        // No folder can be made below it.
        QDir(folders.dataFolder()).removeRecursively();
        QVERIFY(KEPTest::writeFileBytes(folders.dataFolder(), "a file"));
    } else if (given == Given::DataFolderNotWritable) {
        setMode(folders.dataFolder(), 0555);
    } else {
        QVERIFY(QDir().mkpath(databaseFolder));
        makeGiven(given, workingFile);
        for (const QString &path : {userFolder, databaseFolder, workingFile}) {
            giveToClientUser(path, otherUser);
        }
        if (mode >= 0) {
            setMode(workingFile, mode_t(mode));
        }
    }
    const QStringList snapshot = folders.snapshot();

    const ClientRun run = folders.run(folders.driver(), {kToken}, otherUser);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(
        run.lines,
        QStringList{QString(box).replace("%path", workingFile).replace("%folder", databaseFolder)});
    const QStringList changed = changes(snapshot, folders.snapshot());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    currentDbFilePath = dir.filePath(QStringLiteral("db"));
    KEPTest::DialogAnswering answering;
    ClientProcessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_client_process.moc"
