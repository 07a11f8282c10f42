// The client started as a process, each time from a copy in a temporary
// application folder of its own: what a file given to view opens, what it
// refuses and that it creates nothing; what the start says when the working
// file cannot be used; that a working file has one editor, whatever
// application folder leads to it. The copy is the client's program with its dialog
// seams answering (client_driver.cpp), which prints each message box and
// each window instead of showing it; the editor beside a viewer is the
// client itself.
#include "KEPAttachmentRecords.h"
#include "KEPBaseData.h"
#include "KEPClientMain.h"
#include "KEPDatabaseKey.h"
#include "KEPDatabaseMonitor.h"
#include "KEPDeclarationBounds.h"
#include "KEPDeclarationFile.h"
#include "KEPImPersonalRecords.h"
#include "KEPMainModel.h"
#include "KEPPageTestSupport.h"
#include "KEPPublicationRecords.h"
#include "KEPRegistrationRecords.h"
#include "KEPSanitized.h"
#include "KEPStorage.h"
#include "KEPStorageDefinition.h"
#include "KEPTestPictures.h"
#include "KEPTestSupport.h"
#include "KEPTextColumns.h"
#include "KEPUntrustedDatabase.h"
#include "KEPViewedFile.h"
#include "PageFixtures.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlcipher/sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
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
    QString homeFolder() const { return m_home.path(); }
    QString cacheFolder() const { return m_home.path() + QStringLiteral("/.cache"); }
    // Where the client takes the private copies of viewed files.
    QString viewedCopies() const
    {
        return cacheFolder() + QStringLiteral("/kep-client/viewed-copies");
    }
    QString driver() const { return m_driver; }
    QString client() const { return m_client; }

    ~ClientFolders()
    {
        // Writable again, so that it can be removed, with any folder a case
        // shut among the files.
        ::chmod(QFile::encodeName(m_app.path()).constData(), 0755);
        for (const QString &name :
             QDir(m_files.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            ::chmod(QFile::encodeName(m_files.filePath(name)).constData(), 0755);
        }
    }

    // The data, runtime and home folders belong to the user who runs the
    // client, who cannot write the application folder when the case asks
    // for another user: root runs the client as nobody then, a plain user
    // runs it itself with the folder made read-only.
    void prepareFor(bool otherUser)
    {
        if (otherUser && !runsAsRoot()) {
            setMode(m_app.path(), 0555);
        }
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
        for (auto it = m_changed.cbegin(); it != m_changed.cend(); ++it) {
            if (it.value().isNull()) {
                environment.remove(it.key());
            } else {
                environment.insert(it.key(), it.value());
            }
        }
        return environment;
    }
    // A variable the programs started get in place of the fixture's (a null
    // value removes it).
    void changeEnvironment(const QString &name, const QString &value)
    {
        m_changed.insert(name, value);
    }

    // Starts the program in the fixture's environment, as nobody where asked
    // and this process is root.
    void start(QProcess *process, const QString &program, const QStringList &arguments,
               bool otherUser, const QString &workingFolder = QString()) const
    {
        process->setProcessEnvironment(environment());
        process->setWorkingDirectory(workingFolder.isEmpty() ? m_files.path() : workingFolder);
        if (otherUser && runsAsRoot()) {
            process->start(QStringLiteral("setpriv"), QStringList{"--reuid=65534", "--regid=65534",
                                                                  "--clear-groups", program} +
                                                          arguments);
        } else {
            process->start(program, arguments);
        }
    }

    // Runs the program to its end (see start); a run that is not over within
    // the time is killed.
    ClientRun run(const QString &program, const QStringList &arguments, bool otherUser,
                  const QString &workingFolder = QString(), int waitMs = 60000) const
    {
        QProcess process;
        start(&process, program, arguments, otherUser, workingFolder);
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
    QMap<QString, QString> m_changed;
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

// The files a folder holds, any kind but folders.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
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
    // A handed-in file with a pipe beside it under its journal's name.
    PipeAsJournal,
    // A handed-in file whose header says it keeps a write-ahead log.
    WalMode,
    // A handed-in file with an endless view in place of a table: the
    // header, a list table, the registration.
    ViewAsHeader,
    ViewAsList,
    ViewAsRegistration,
    // A handed-in file whose header kind reads longer than any value of a
    // declaration.
    ValueBeyondLimit,
    // A handed-in file in a folder of root's that only root may enter.
    BehindClosedFolder,
    // A declaration whose plan code needs more than 32 bits: cut to them, it
    // would be the manufacturing plan's (8).
    PlanCodeBeyond32Bits,
};

// A view of no rows that never ends.
QByteArray endlessView(const char *table)
{
    return QByteArray("DROP TABLE \"") + table + "\"; CREATE VIEW \"" + table +
           "\" AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) "
           "SELECT x AS id FROM r WHERE x < 0";
}

// A registered declaration of item 64 at the path, made through the storage
// layer.
void writeDeclaration(const QString &path)
{
    Declaration declaration;
    declaration.registerItem(ProjectPlanIm, ProjectItemXianJinJiChuGongYi, QStringLiteral("张三"));
    QVERIFY(QFile::copy(declaration.path(), path));
}

// A handed-in declaration of item 64; `fill` adds rows before it is marked.
void writeHandedIn(const QString &path, const QString &declarer = QStringLiteral("张三"),
                   const std::function<void(Declaration &)> &fill = {})
{
    Declaration declaration;
    declaration.registerItem(ProjectPlanIm, ProjectItemXianJinJiChuGongYi, declarer);
    if (fill) {
        fill(declaration);
    }
    QCOMPARE(KEPDeclarationFile::generate(declaration.path(), path).cause, KEPCause::None);
}

// A handed-in declaration of item 64 whose basic information holds the photo.
void writeHandedInWithPhoto(const QString &path, const QByteArray &photo)
{
    Declaration declaration;
    declaration.registerItem(ProjectPlanIm, ProjectItemXianJinJiChuGongYi, QStringLiteral("张三"));
    Declarer_ImBasicInfo basic;
    basic.ZhengJianZhao = photo;
    declaration.storeFirst(basic);
    QCOMPARE(declaration.first<Declarer_ImBasicInfo>().ZhengJianZhao, photo);
    QCOMPARE(KEPDeclarationFile::generate(declaration.path(), path).cause, KEPCause::None);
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
        // A folder nobody but root may enter: the client's user is shut out
        // whether it is nobody or the plain user who made it.
        const QString folder = QFileInfo(path).absolutePath();
        QDir().mkpath(folder);
        writeHandedIn(path);
        setMode(folder, 0);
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
    case Given::PipeAsJournal:
        writeHandedIn(path);
        ::mkfifo(QFile::encodeName(path + "-journal").constData(), 0644);
        return path;
    case Given::WalMode:
    case Given::ViewAsHeader:
    case Given::ViewAsList:
    case Given::ViewAsRegistration:
    case Given::ValueBeyondLimit: {
        writeHandedIn(path);
        const QMap<Given, QByteArray> crafted{
            {Given::WalMode, "PRAGMA journal_mode = WAL"},
            {Given::ViewAsHeader, endlessView("KEP_Table_Header")},
            {Given::ViewAsList, endlessView("Declarer_Award")},
            {Given::ViewAsRegistration, endlessView("KEP_Table_Registration")},
            {Given::ValueBeyondLimit,
             "UPDATE KEP_Table_Header SET ShuJuKuMingCheng = printf('%.*c', 70000000, 'x')"},
        };
        KEPStorage storage(path, {});
        storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
        storage.exec(crafted.value(given));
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

// How a second application folder comes to the working file of the first.
enum class Shared {
    // Neither folder can be written by the client's user: both keep the
    // working file in that user's data folder.
    ReadOnlyFolders,
    LinkedDatabaseFolder,
    LinkedWorkingFile,
    // A hard link of the first's working file in the second's folder.
    HardLinkedWorkingFile,
    // The first's application folder mounted at another place (root only).
    BindMountedFolder,
    // The second keeps a working file of its own.
    Nothing,
};

// The environment of a second start of the same folder, against the
// fixture's of the first.
enum class SecondEnvironment {
    Same,
    OtherRuntimeFolder,
    // No XDG_RUNTIME_DIR, and another temporary folder.
    NoRuntimeFolderOtherTemporary,
    // The first start found runtime-<uid> in its temporary folder taken (a
    // file in the way, as another user's squat is) and went to its cache
    // folder; the squat went before the second start.
    SquatRemovedBetween,
    // Both starts have no private folder for a socket at all.
    NoPrivateFolderAtAll,
    // Both have a runtime folder whose path is of the row's length.
    RuntimeFolderOfLength,
};

// What a running client writes when a later start knocks (its utilities'
// debug line, switched on for the first start).
const QByteArray kKnocked = "a later start knocked";

// Waits for the running client's line that a later start knocked.
bool seesKnock(QProcess *client, QByteArray *errors)
{
    QElapsedTimer timer;
    timer.start();
    while (!errors->contains(kKnocked) && timer.elapsed() < 15000) {
        client->waitForReadyRead(500);
        *errors += client->readAllStandardError();
    }
    return errors->contains(kKnocked);
}

// What a crafted file holds beyond what a declaration can, or just at its
// bounds.
enum class Crafted {
    // The work-experience list's duties column generated from a formula of
    // 60,000,000 characters, over 30 rows.
    GeneratedColumn,
    // A column added with a literal default of 20 MB, over 30 rows.
    ForeignDefault,
    // A million short rows in the work-experience list.
    MillionRows,
    // An attachment at the longest one, and one byte more.
    AttachmentAtBound,
    AttachmentPastBound,
    // The other material, whose bound is an attachment's of its own.
    OtherMaterialAtBound,
    OtherMaterialPastBound,
    // A file a byte larger than any that is viewed (a sparse one: nothing
    // of it is read).
    FilePastLargest,
    // As many rows as a list page allows, and one more.
    RowsAtPageLimit,
    RowsPastPageLimit,
    // Rows of a list without a limit of its own, within the budget of the
    // whole viewing and past it.
    RowsWithinBudget,
    RowsPastBudget,
    // Work-experience rows of one 3,000-byte title each, within the budget
    // as the viewer holds them (each text in UTF-16, twice its bytes, each
    // row with its record and cells) and ten rows past it: far within it
    // by their bytes alone.
    TextsWithinBudget,
    TextsPastBudget,
    // The same rows with the texts in a column the list shows and the
    // report leaves out (the attachment's name): the report is whole.
    UnprintedTextsWithinBudget,
    // An index of the file's own on a list, pointed through the schema's
    // writable form at the b-tree of an index of another table's 3 rows
    // (that index then dropped from the schema), so that it
    // answers a count of the list with 3: over 5,011 rows of the 10-row
    // education list, and over 400,000 (133 MB) and 600,000 (316 MB)
    // work-experience rows.
    ForgedIndexOverPageLimit,
    ForgedIndexOverBudget,
    ForgedIndexOverMemory,
    // A virtual table whose schema text has a comment after CREATE.
    CommentedVirtualTable,
    // 200,000 rows of tables without a b-tree beside the declaration's in
    // its schema.
    SchemaObjects200000,
    // Work-experience rows whose titles print nothing: 500 of 10,000
    // zero-width spaces each (15 MB, within the viewing's budget with the
    // report's holdings, past the characters a report lays out), of word
    // joiners, of zero-width joiners, or of combining marks among zero-width
    // characters; and 1,000 rows of 1,000 spaces, within both; and 4 rows of
    // 64,000 characters (a text's 128 KB), a letter with its mark and a
    // zero-width space with a mark after it, within both (Qt shapes a
    // paragraph of those in time quadratic in its length).
    ZeroWidthSpaces,
    WordJoiners,
    ZeroWidthJoiners,
    MarksAmongZeroWidth,
    ZeroWidthSpacesWithinTheLayout,
    MarksAfterZeroWidthWithinTheLayout,
};

QString emptyValueSql(KEPColumnKind kind)
{
    switch (kind) {
    case KEPColumnKind::Integer:
        return QStringLiteral("0");
    case KEPColumnKind::Bytes:
        return QStringLiteral("X''");
    case KEPColumnKind::Text:
        break;
    }
    return QStringLiteral("''");
}

// Inserts `rows` rows into the table in one statement: every column empty
// but `column`, which gets the SQL `value`; `skipped` is left out.
QByteArray insertRows(const KEPTableDef &def, qint64 rows, const QString &column = QString(),
                      const QString &value = QString(), const QString &skipped = QString())
{
    QStringList names;
    QStringList values;
    for (const KEPColumnDef &defined : def.columns) {
        if (defined.name == skipped) {
            continue;
        }
        names << '"' + defined.name + '"';
        values << (defined.name == column ? value : emptyValueSql(defined.kind));
    }
    return QStringLiteral("WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r "
                          "WHERE x < %1) INSERT INTO \"%2\" (%3) SELECT %4 FROM r")
        .arg(rows)
        .arg(def.tableName, names.join(", "), values.join(", "))
        .toUtf8();
}

// Puts `rows` more rows into the schema, each a table of a name of its own
// without a b-tree, in one statement as only a forger can (SQLite parses
// none of them meanwhile).
void addSchemaObjects(KEPStorage &storage, qint64 rows)
{
    storage.exec(QStringLiteral("PRAGMA writable_schema = ON; BEGIN; WITH RECURSIVE r(i) AS "
                                "(SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < %1) INSERT INTO "
                                "sqlite_schema SELECT 'table', 'e' || i, 'e' || i, 0, "
                                "'CREATE TABLE e' || i || ' (x)' FROM r; COMMIT; "
                                "PRAGMA writable_schema = OFF")
                     .arg(rows)
                     .toUtf8());
}

// Names the column of the table as the schema's text says it otherwise.
void renameInSchema(KEPStorage &storage, const QString &table, const QString &column,
                    const QString &named)
{
    storage.exec(QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = "
                                "replace(sql, '\"%2\"', '\"%3\"') WHERE name = '%1'; "
                                "PRAGMA writable_schema = OFF")
                     .arg(table, column, named)
                     .toUtf8());
}

// Points the index at the b-tree of the other index and drops the other
// from the schema, as only a forger can: the index then holds the other's
// entries, and it is the only object on that b-tree.
void forgeIndex(KEPStorage &storage, const QString &index, const QString &other)
{
    storage.exec("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET rootpage = (SELECT "
                 "rootpage FROM sqlite_schema WHERE name = '" +
                 other.toUtf8() + "') WHERE name = '" + index.toUtf8() +
                 "'; DELETE FROM sqlite_schema WHERE name = '" + other.toUtf8() +
                 "'; PRAGMA writable_schema = OFF");
}

// A handed-in declaration of item 64 at the path, then crafted.
void writeCrafted(Crafted crafted, const QString &path)
{
    writeHandedIn(path);
    KEPStorage storage(path, {});
    storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
    const KEPTableDef &work = Declarer_ImWorkExperience::tableDef();
    const QString duties = QStringLiteral("responsibilitiesAndContributions");
    storage.exec("BEGIN");
    switch (crafted) {
    case Crafted::GeneratedColumn: {
        QString create = KEPStorage::createTableSql(work);
        const QString plain = '"' + duties + "\" TEXT NOT NULL ";
        QVERIFY(create.contains(plain));
        create.replace(plain, '"' + duties +
                                  "\" TEXT GENERATED ALWAYS AS (printf('%.*c', 60000000, 'x')) "
                                  "VIRTUAL ");
        storage.exec("DROP TABLE \"" + work.tableName.toUtf8() + '"');
        storage.exec(create.toUtf8());
        storage.exec(insertRows(work, 30, QString(), QString(), duties));
        break;
    }
    case Crafted::ForeignDefault:
        storage.exec(insertRows(work, 30));
        storage.exec("ALTER TABLE \"" + work.tableName.toUtf8() +
                     "\" ADD COLUMN extra TEXT NOT NULL DEFAULT '" + QByteArray(20000000, 'x') +
                     "'");
        break;
    case Crafted::MillionRows:
        storage.exec(insertRows(work, 1000000, duties, QStringLiteral("'负责'")));
        break;
    case Crafted::AttachmentAtBound:
    case Crafted::AttachmentPastBound:
    case Crafted::OtherMaterialAtBound:
    case Crafted::OtherMaterialPastBound: {
        // The other material has a bound of its own.
        const bool other =
            crafted == Crafted::OtherMaterialAtBound || crafted == Crafted::OtherMaterialPastBound;
        const bool past =
            crafted == Crafted::AttachmentPastBound || crafted == Crafted::OtherMaterialPastBound;
        storage.exec(insertRows(KEP_Table_FuJian::tableDef(), 1,
                                other ? QStringLiteral("QiTaCaiLiaoShuJu")
                                      : QStringLiteral("ShenFenZhengShuJu"),
                                QStringLiteral("zeroblob(%1)")
                                    .arg((other ? KEPDeclarationBounds::kMostOtherMaterialBytes
                                                : KEPDeclarationBounds::kMostAttachmentBytes) +
                                         (past ? 1 : 0))));
        break;
    }
    case Crafted::FilePastLargest:
        break;
    case Crafted::RowsAtPageLimit:
    case Crafted::RowsPastPageLimit: {
        const KEPTableDef &honours = Declarer_TeltEntHonor::tableDef();
        const qint64 limit = KEPDeclarationBounds::mostRows(honours.tableName);
        QCOMPARE(limit, qint64(5));
        storage.exec(insertRows(honours, limit + (crafted == Crafted::RowsPastPageLimit ? 1 : 0)));
        break;
    }
    case Crafted::RowsWithinBudget:
    case Crafted::RowsPastBudget: {
        const KEPTableDef &achievements = Declarer_WorkAchievements::tableDef();
        QCOMPARE(KEPDeclarationBounds::mostRows(achievements.tableName), qint64(0));
        const qint64 budgetRows =
            KEPUntrustedDatabase::kMostContentBytes /
            KEPUntrustedDatabase::rowCostOf(
                KEPDeclarationBounds::untrustedTables({&achievements}).first());
        storage.exec(insertRows(achievements, crafted == Crafted::RowsPastBudget
                                                  ? budgetRows + 1
                                                  : budgetRows * 9 / 10));
        break;
    }
    case Crafted::TextsWithinBudget:
    case Crafted::TextsPastBudget:
    case Crafted::UnprintedTextsWithinBudget: {
        const qint64 length = 3000;
        // A printed text is held by the window and kReportHoldings times
        // by the report.
        const qint64 holdings = crafted == Crafted::UnprintedTextsWithinBudget
                                    ? 1
                                    : 1 + KEPUntrustedDatabase::kReportHoldings;
        const qint64 rows = KEPUntrustedDatabase::kMostContentBytes /
                            (KEPUntrustedDatabase::rowCostOf(
                                 KEPDeclarationBounds::untrustedTables({&work}).first()) +
                             KEPUntrustedDatabase::kTextWeight * holdings * length);
        storage.exec(insertRows(work, crafted == Crafted::TextsPastBudget ? rows + 10 : rows - 100,
                                crafted == Crafted::UnprintedTextsWithinBudget
                                    ? QStringLiteral("FuJianMingCheng")
                                    : QStringLiteral("positionChinese"),
                                QStringLiteral("printf('%.*c', %1, 'x')").arg(length)));
        break;
    }
    case Crafted::ZeroWidthSpaces:
    case Crafted::WordJoiners:
    case Crafted::ZeroWidthJoiners:
    case Crafted::MarksAmongZeroWidth:
    case Crafted::ZeroWidthSpacesWithinTheLayout:
    case Crafted::MarksAfterZeroWidthWithinTheLayout: {
        const bool marksAfter = crafted == Crafted::MarksAfterZeroWidthWithinTheLayout;
        const QString characters =
            marksAfter                             ? "0x61, 0x301, 0x200b, 0x302"
            : crafted == Crafted::WordJoiners      ? "0x2060"
            : crafted == Crafted::ZeroWidthJoiners ? "0x200d"
            : crafted == Crafted::MarksAmongZeroWidth
                ? "0x200b, 0x301, 0x2060, 0x302, 0x200d, 0x303, 0x200b, 0x2060"
                : "0x200b";
        const bool within = crafted == Crafted::ZeroWidthSpacesWithinTheLayout;
        const int repeated = marksAfter ? 16000
                                        : (within ? 1000 : 10000) /
                                              (crafted == Crafted::MarksAmongZeroWidth ? 8 : 1);
        storage.exec(insertRows(work,
                                marksAfter ? 4
                                : within   ? 1000
                                           : 500,
                                QStringLiteral("positionChinese"),
                                QStringLiteral("replace(printf('%.*c', %1, 'x'), 'x', char(%2))")
                                    .arg(repeated)
                                    .arg(characters)));
        break;
    }
    case Crafted::ForgedIndexOverPageLimit:
    case Crafted::ForgedIndexOverBudget:
    case Crafted::ForgedIndexOverMemory: {
        const KEPTableDef &list = crafted == Crafted::ForgedIndexOverPageLimit
                                      ? Declarer_ImEduBackground::tableDef()
                                      : work;
        const KEPTableDef &papers = Declarer_Paper::tableDef();
        const qint64 rows = crafted == Crafted::ForgedIndexOverPageLimit ? 5011
                            : crafted == Crafted::ForgedIndexOverBudget  ? 400000
                                                                         : 600000;
        const int length = crafted == Crafted::ForgedIndexOverMemory ? 520 : 300;
        const QString column =
            crafted == Crafted::ForgedIndexOverPageLimit ? list.columns.first().name : duties;
        storage.exec(insertRows(papers, 3));
        storage.exec(
            insertRows(list, rows, column, QStringLiteral("printf('%.*c', %1, 'x')").arg(length)));
        storage.exec("CREATE INDEX small ON \"" + papers.tableName.toUtf8() + "\" (\"" +
                     papers.columns.first().name.toUtf8() + "\")");
        storage.exec("CREATE INDEX forged ON \"" + list.tableName.toUtf8() + "\" (\"" +
                     list.columns.first().name.toUtf8() + "\")");
        storage.exec("COMMIT");
        forgeIndex(storage, QStringLiteral("forged"), QStringLiteral("small"));
        return;
    }
    case Crafted::SchemaObjects200000:
        storage.exec("COMMIT");
        addSchemaObjects(storage, 200000);
        return;
    case Crafted::CommentedVirtualTable:
        storage.exec("CREATE VIRTUAL TABLE KEP_Table_Papers USING rtree(id, minX, maxX)");
        storage.exec("COMMIT");
        storage.exec("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE -- x' "
                     "|| char(10) || 'VIRTUAL TABLE KEP_Table_Papers USING rtree(id, minX, "
                     "maxX)' WHERE name = 'KEP_Table_Papers'; PRAGMA writable_schema = OFF");
        return;
    }
    storage.exec("COMMIT");
    if (crafted == Crafted::FilePastLargest) {
        QVERIFY(QFile::resize(path, KEPViewedFile::kMostBytes + 1));
    }
}

} // namespace

Q_DECLARE_METATYPE(Crafted)
Q_DECLARE_METATYPE(Given)
Q_DECLARE_METATYPE(Shared)
Q_DECLARE_METATYPE(SecondEnvironment)

class ClientProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void viewingOpensOnlyDeclarationsAndCreatesNothing_data();
    void viewingOpensOnlyDeclarationsAndCreatesNothing();
    void viewingRunsBesideTheEditorOfTheSameFolder();
    void refusedWorkingFileNamesItsCause_data();
    void refusedWorkingFileNamesItsCause();
    void aSaveNamesWhyTheFolderTookNothing_data();
    void aSaveNamesWhyTheFolderTookNothing();
    void aStartBesideAHolderNamesTheHeldFileAndOpensOnceReleased();
    void theLongestTextsFieldsTakeAreGeneratedAndViewedByProcess_data();
    void theLongestTextsFieldsTakeAreGeneratedAndViewedByProcess();
    void oneWorkingFileHasOneEditorWhateverItsFolder_data();
    void oneWorkingFileHasOneEditorWhateverItsFolder();
    void oneWorkingFileHasOneEditorWhateverTheEnvironment_data();
    void oneWorkingFileHasOneEditorWhateverTheEnvironment();
    void withoutALockOfTheWorkingFileNoEditorStarts();
    void twoFirstStartsAtOnceMakeOneEditor();
    void aFirstStartEndedAsItsFileAppearsBlocksNoLaterStart_data();
    void aFirstStartEndedAsItsFileAppearsBlocksNoLaterStart();
    void viewedFileIsReadOnlyThroughItsJudgedCopy_data();
    void viewedFileIsReadOnlyThroughItsJudgedCopy();
    void aViewedPhotoIsShownOrMissingWithinItsBound_data();
    void aViewedPhotoIsShownOrMissingWithinItsBound();
    void viewedCopyIsPrivateOnDiskAndAnyStartSweepsAKilledViewers_data();
    void viewedCopyIsPrivateOnDiskAndAnyStartSweepsAKilledViewers();
    void viewerNeverShowsTheUncommittedContentOfAFileWithAHotJournal_data();
    void viewerNeverShowsTheUncommittedContentOfAFileWithAHotJournal();
    void viewerBesideAWriterShowsWholeDeclarationsOrNamesTheCause();
    void aJournalBesideTheViewedFileNeverReachesSQLite_data();
    void aJournalBesideTheViewedFileNeverReachesSQLite();
    void viewingWithoutRoomOrPermissionForTheCopyNamesTheFolder_data();
    void viewingWithoutRoomOrPermissionForTheCopyNamesTheFolder();
    void theCopysFoldersAreTheUsersOwnAllTheWay_data();
    void theCopysFoldersAreTheUsersOwnAllTheWay();
    void viewedFileHoldsNoMoreThanADeclarationCan_data();
    void viewedFileHoldsNoMoreThanADeclarationCan();
    void viewedValuesAndListsStopAtTheirBounds_data();
    void viewedValuesAndListsStopAtTheirBounds();
    void viewedTextsStopAtTheirFieldsBounds_data();
    void viewedTextsStopAtTheirFieldsBounds();
    void everyTextColumnOnTheReportsRoadStopsAtItsFieldsBound_data();
    void everyTextColumnOnTheReportsRoadStopsAtItsFieldsBound();
    void theReportsOpeningTakesNoObjectOfTheFileForATable_data();
    void theReportsOpeningTakesNoObjectOfTheFileForATable();
    void theReportOfAViewedFileShowsWhatTheViewerShows_data();
    void theReportOfAViewedFileShowsWhatTheViewerShows();
    void aFileHeldDuringTheReportsLayoutGivesNoReport_data();
    void aFileHeldDuringTheReportsLayoutGivesNoReport();
    void aViewedFileReplacedOrRemovedIsShownAsItWasOpened_data();
    void aViewedFileReplacedOrRemovedIsShownAsItWasOpened();
    void aSchemaOfMoreObjectsThanADeclarationsIsRefusedAtOnce_data();
    void aSchemaOfMoreObjectsThanADeclarationsIsRefusedAtOnce();
    void theViewerAndItsReportReadTheSameColumns_data();
    void theViewerAndItsReportReadTheSameColumns();
    void oneBudgetHoldsTheViewingOfListsAndItsReport_data();
    void oneBudgetHoldsTheViewingOfListsAndItsReport();
    void oneBudgetHoldsTheViewingOfAttachmentsAndItsReport_data();
    void oneBudgetHoldsTheViewingOfAttachmentsAndItsReport();
    void aReportOfTextsThatPrintNothingIsWholeOrRefusedAtOnce_data();
    void aReportOfTextsThatPrintNothingIsWholeOrRefusedAtOnce();

private:
    void viewWithinTheBudget();
    void viewCraftedWithinLimits();
    void viewWithinLimits(const std::function<void(const QString &)> &write, int exitCode,
                          const QString &printed, bool reportBeyondItsBudget = false);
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
    // The editor's start goes on past its lock: the lock of its list of
    // temporary folders stands only while it sweeps them.
    const auto sweeping = [&folders] {
        return folders.snapshot().join('\n').contains(QLatin1String("temporary-folders.lock"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(!sweeping(), 30000);
    const QStringList snapshot = folders.snapshot();

    const ClientRun run = folders.run(folders.driver(), {kToken, handedIn}, false);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines, QStringList{"window\t制造业 - 先进基础工艺人才（只读查看：申报材料.KEP）\t"
                                    "QImAdvBasicTechTalentsMainPage\tread-only"});
    // The editor was neither ended nor disturbed, and nothing changed once
    // the editor has let go of its sweep's lock.
    QCOMPARE(editor.state(), QProcess::Running);
    QTRY_VERIFY_WITH_TIMEOUT(!sweeping(), 30000);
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
    // A mode given to the folder of the working file, -1 for none.
    QTest::addColumn<int>("folderMode");
    // The folder of the working file mounted read-only onto itself (root).
    QTest::addColumn<bool>("readOnlyMount");
    // The box; "%path" stands for the working file's path, "%folder" for
    // its folder's.
    QTest::addColumn<QString>("box");

    QTest::newRow("no permission") << Given::WorkingFile << true << 0 << -1 << false
                                   << "box\t没有权限\t没有读写申报文件的权限：%path";
    const QString readOnly = QStringLiteral("box\t文件无法写入\t申报文件不可写入（只读）：%path");
    QTest::newRow("read-only") << Given::WorkingFile << true << 0400 << -1 << false << readOnly;
    QTest::newRow("read-only, needing a repair")
        << Given::NeedsRepair << true << 0400 << -1 << false << readOnly;
    QTest::newRow("on a read-only mount")
        << Given::WorkingFile << false << -1 << -1 << true << readOnly;
    QTest::newRow("in a folder that takes no journal")
        << Given::WorkingFile << true << -1 << 0500 << false
        << "box\t没有权限\t没有读写申报文件所在文件夹的权限：%folder";
    const QString notRegular = QStringLiteral("box\t文件无法读取\t该路径不是普通文件：%path");
    QTest::newRow("a pipe") << Given::Pipe << false << -1 << -1 << false << notRegular;
    QTest::newRow("a folder") << Given::Folder << false << -1 << -1 << false << notRegular;
    QTest::newRow("a data folder that is a file")
        << Given::DataFolderIsAFile << true << -1 << -1 << false
        << "box\t文件夹无法创建\t无法创建存放申报文件的文件夹：%folder";
    QTest::newRow("a data folder its user cannot write")
        << Given::DataFolderNotWritable << true << -1 << -1 << false
        << "box\t文件夹无法创建\t无法创建存放申报文件的文件夹：%folder";
    QTest::newRow("damaged bytes")
        << Given::DamagedBytes << false << -1 << -1 << false
        << "box\t文件无法读取\t无法读取申报文件，文件可能已损坏或不是本客户端的申报文件： | %path";
    QTest::newRow("a handed-in file")
        << Given::HandedIn << false << -1 << -1 << false
        << "box\t文件格式校验失败\t文件格式校验失败，请删除非法文件后重新填写! | %path";
    QTest::newRow("another header kind") << Given::UnsupportedHeader << false << -1 << -1 << false
                                         << "box\t文件格式不正确\t不支持文件版本 | %path";
    QTest::newRow("a plan code beyond 32 bits")
        << Given::PlanCodeBeyond32Bits << false << -1 << -1 << false
        << "box\t提示\t该申报类型（计划代码4294967304）的填报窗口尚未提供，无法打开：%path";
    QTest::newRow("a plan without a window")
        << Given::PlanWithoutWindow << false << -1 << -1 << false
        << "box\t提示\t“回国来华从事博士后研究的海外博士”的填报窗口尚未提供，无法打开：%path";
}

void ClientProcessTest::refusedWorkingFileNamesItsCause()
{
    QFETCH(Given, given);
    QFETCH(bool, otherUser);
    QFETCH(int, mode);
    QFETCH(int, folderMode);
    QFETCH(bool, readOnlyMount);
    QFETCH(QString, box);
    if (otherUser && !canRunAsNobody()) {
        QSKIP("the case needs another user and setpriv is not installed");
    }
    if (readOnlyMount && !runsAsRoot()) {
        QSKIP("the case mounts a folder, which needs root");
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
        if (folderMode >= 0) {
            setMode(databaseFolder, mode_t(folderMode));
        }
    }
    // Writable again, so that it can be removed.
    const auto writable = qScopeGuard([&folderMode, &databaseFolder] {
        if (folderMode >= 0) {
            ::chmod(QFile::encodeName(databaseFolder).constData(), 0700);
        }
    });
    const auto unmount = qScopeGuard([&readOnlyMount, &databaseFolder] {
        if (readOnlyMount) {
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), databaseFolder});
        }
    });
    if (readOnlyMount) {
        QCOMPARE(
            QProcess::execute(QStringLiteral("mount"), {"--bind", databaseFolder, databaseFolder}),
            0);
        QCOMPARE(
            QProcess::execute(QStringLiteral("mount"), {"-o", "remount,bind,ro", databaseFolder}),
            0);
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

void ClientProcessTest::aSaveNamesWhyTheFolderTookNothing_data()
{
    // The mode the folder of the working file gets once the window is open.
    QTest::addColumn<QString>("folderMode");
    // The save's box; "%folder" stands for that folder's path.
    QTest::addColumn<QString>("box");
    QTest::newRow("the folder as it was") << "700"
                                          << "box\t提示\t保存成功";
    QTest::newRow("the folder made 500 after the start")
        << "500"
        << "box\t没有权限\t没有读写申报文件所在文件夹的权限：%folder";
}

// A save in a folder that lost its write permission after the start, where
// SQLite can make no journal, names the folder and that permission: the
// file itself could be written, and is not read-only.
void ClientProcessTest::aSaveNamesWhyTheFolderTookNothing()
{
    QFETCH(QString, folderMode);
    QFETCH(QString, box);
    if (!canRunAsNobody()) {
        QSKIP("the case needs another user and setpriv is not installed");
    }
    ClientFolders folders;
    folders.prepareFor(true);
    const QString userFolder = folders.dataFolder() + "/kep-client";
    const QString databaseFolder = userFolder + "/KEPEditDatabase";
    const QString workingFile = databaseFolder + "/db";
    QVERIFY(QDir().mkpath(databaseFolder));
    writeDeclaration(workingFile);
    for (const QString &path : {userFolder, databaseFolder, workingFile}) {
        giveToClientUser(path, true);
    }
    const auto writable = qScopeGuard(
        [&databaseFolder] { ::chmod(QFile::encodeName(databaseFolder).constData(), 0700); });
    const QByteArray hash = KEPTest::fileHash(workingFile);
    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_SAVE"), folderMode);

    const ClientRun run = folders.run(folders.driver(), {kToken}, true);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines,
             (QStringList{QString(box).replace("%folder", databaseFolder),
                          "open\t制造业 - 先进基础工艺人才\tQImAdvBasicTechTalentsMainPage"}));
    if (folderMode == QLatin1String("500")) {
        QCOMPARE(KEPTest::fileHash(workingFile), hash);
    }
}

// While another program holds the working file, a start says that it is
// held, with the path, not that it is damaged; once the other program lets
// go, the same file opens.
void ClientProcessTest::aStartBesideAHolderNamesTheHeldFileAndOpensOnceReleased()
{
    ClientFolders folders;
    folders.prepareFor(false);
    const QString databaseFolder = folders.appFolder() + "/KEPEditDatabase";
    const QString workingFile = databaseFolder + "/db";
    QVERIFY(QDir().mkpath(databaseFolder));
    writeDeclaration(workingFile);
    // Taken before the hold: closing any descriptor of the file in this
    // process would let go of the hold's lock.
    const QStringList snapshot = folders.snapshot();
    KEPStorage holder(workingFile, {});
    holder.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
    holder.exec("BEGIN EXCLUSIVE");

    const ClientRun held = folders.run(folders.driver(), {kToken}, false);
    holder.exec("ROLLBACK");
    QVERIFY(held.finished);
    QCOMPARE(held.exitCode, 0);
    QCOMPARE(held.lines, QStringList{"box\t提示\t申报文件正被其他程序使用：" + workingFile});
    const QStringList changed = changes(snapshot, folders.snapshot());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));

    const ClientRun released = folders.run(folders.driver(), {kToken}, false);
    QVERIFY(released.finished);
    QCOMPARE(released.exitCode, 0);
    QCOMPARE(released.lines,
             QStringList{"open\t制造业 - 先进基础工艺人才\tQImAdvBasicTechTalentsMainPage"});
}

void ClientProcessTest::oneWorkingFileHasOneEditorWhateverItsFolder_data()
{
    QTest::addColumn<Shared>("shared");
    QTest::addColumn<bool>("refused");
    QTest::newRow("read-only application folders") << Shared::ReadOnlyFolders << true;
    QTest::newRow("a database folder linked to the other's")
        << Shared::LinkedDatabaseFolder << true;
    QTest::newRow("a working file linked to the other's") << Shared::LinkedWorkingFile << true;
    QTest::newRow("a hard link of the other's working file")
        << Shared::HardLinkedWorkingFile << true;
    QTest::newRow("the other's folder mounted elsewhere") << Shared::BindMountedFolder << true;
    QTest::newRow("a working file of its own") << Shared::Nothing << false;
}

void ClientProcessTest::oneWorkingFileHasOneEditorWhateverItsFolder()
{
    QFETCH(Shared, shared);
    QFETCH(bool, refused);
    const bool readOnly = shared == Shared::ReadOnlyFolders;
    if (readOnly && !canRunAsNobody()) {
        QSKIP("the case needs another user and setpriv is not installed");
    }
    if (shared == Shared::BindMountedFolder && !runsAsRoot()) {
        QSKIP("the case mounts a folder, which needs root");
    }
    ClientFolders folders;
    folders.prepareFor(readOnly);
    KEPTest::AppFolder other;
    QVERIFY(QDir(other.filePath(QStringLiteral("KEPEditDatabase"))).removeRecursively());
    QString secondDriver = other.installProgram(qEnvironmentVariable("KEP_DRIVER"));
    QVERIFY(!secondDriver.isEmpty());
    const QString first = folders.appFolder() + "/KEPEditDatabase";
    const QString second = other.filePath(QStringLiteral("KEPEditDatabase"));
    QTemporaryDir mountPoint;
    if (shared == Shared::LinkedDatabaseFolder) {
        QVERIFY(QDir().mkpath(first));
        QVERIFY(QFile::link(first, second));
    } else if (shared == Shared::LinkedWorkingFile || shared == Shared::HardLinkedWorkingFile) {
        QVERIFY(QDir().mkpath(first));
        writeDeclaration(first + "/db");
        QVERIFY(QDir().mkpath(second));
        if (shared == Shared::LinkedWorkingFile) {
            QVERIFY(QFile::link(first + "/db", second + "/db"));
        } else {
            QVERIFY(::link(QFile::encodeName(first + "/db").constData(),
                           QFile::encodeName(second + "/db").constData()) == 0);
        }
    } else if (shared == Shared::BindMountedFolder) {
        QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                                   {"--bind", folders.appFolder(), mountPoint.path()}),
                 0);
        secondDriver = mountPoint.path() + '/' + QFileInfo(folders.driver()).fileName();
    }
    const auto unmount = qScopeGuard([&shared, &mountPoint] {
        if (shared == Shared::BindMountedFolder) {
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint.path()});
        }
    });
    // Root writes into any folder: a read-only case runs the client as
    // nobody.
    const QStringList appFolders{folders.appFolder(), other.path()};
    for (const QString &folder : appFolders) {
        setMode(folder, readOnly ? 0555 : 0755);
    }
    // The folders can be removed again, whatever the end of the case.
    const auto writable = qScopeGuard([&appFolders] {
        for (const QString &folder : appFolders) {
            ::chmod(QFile::encodeName(folder).constData(), 0755);
        }
    });

    // The first editor waits in its registration or its main window, the
    // lock of its working file held and its socket served.
    folders.changeEnvironment(QStringLiteral("QT_LOGGING_RULES"),
                              QStringLiteral("kep.utils.debug=true"));
    QProcess editor;
    folders.start(&editor, folders.client(), {kToken}, readOnly);
    QVERIFY(editor.waitForStarted(10000));
    QDir runtime(folders.runtimeFolder());
    QTRY_VERIFY_WITH_TIMEOUT(
        !runtime.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty(),
        60000);
    folders.changeEnvironment(QStringLiteral("QT_LOGGING_RULES"), QString());

    const ClientRun run = folders.run(secondDriver, {kToken}, readOnly);
    QVERIFY(run.finished);
    QByteArray errors;
    if (refused) {
        // As a second start in the same folder: nothing shown, nothing
        // opened, and the first comes to the front.
        QCOMPARE(run.exitCode, KEPClientMain::kExitOtherInstance & 0xff);
        QCOMPARE(run.lines, QStringList());
        QVERIFY2(seesKnock(&editor, &errors), errors.constData());
    } else {
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.lines.value(0).startsWith(QLatin1String("window\t")),
                 qPrintable(run.lines.join('\n')));
    }
    QCOMPARE(editor.state(), QProcess::Running);
    editor.kill();
    editor.waitForFinished(10000);
}

void ClientProcessTest::oneWorkingFileHasOneEditorWhateverTheEnvironment_data()
{
    QTest::addColumn<SecondEnvironment>("environment");
    // The length in bytes of the runtime folder's path, for the rows that
    // give one.
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("raised");
    QTest::newRow("the same environment") << SecondEnvironment::Same << 0 << true;
    QTest::newRow("another XDG_RUNTIME_DIR") << SecondEnvironment::OtherRuntimeFolder << 0 << true;
    QTest::newRow("none, and another TMPDIR")
        << SecondEnvironment::NoRuntimeFolderOtherTemporary << 0 << true;
    QTest::newRow("a squat of runtime-<uid> removed between the starts")
        << SecondEnvironment::SquatRemovedBetween << 0 << true;
    // Nothing to reach: the lock alone refuses.
    QTest::newRow("no private folder for a socket")
        << SecondEnvironment::NoPrivateFolderAtAll << 0 << false;
    for (const int length : {52, 53, 100}) {
        QTest::newRow(qPrintable(QStringLiteral("a runtime folder of %1 bytes").arg(length)))
            << SecondEnvironment::RuntimeFolderOfLength << length << true;
    }
}

void ClientProcessTest::oneWorkingFileHasOneEditorWhateverTheEnvironment()
{
    QFETCH(SecondEnvironment, environment);
    QFETCH(int, length);
    QFETCH(bool, raised);
    ClientFolders folders;
    folders.prepareFor(false);
    QTemporaryDir temporary;
    QTemporaryDir otherTemporary;
    QTemporaryDir otherRuntime;
    QTemporaryDir base;
    setMode(temporary.path(), 01777);
    setMode(otherTemporary.path(), 01777);
    const QString squat = temporary.filePath(QStringLiteral("runtime-%1").arg(::geteuid()));
    const auto inTheWay = [&folders, &squat] {
        folders.changeEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), QString());
        QVERIFY(KEPTest::writeFileBytes(squat, "in the way"));
    };
    switch (environment) {
    case SecondEnvironment::SquatRemovedBetween:
        inTheWay();
        folders.changeEnvironment(QStringLiteral("TMPDIR"), temporary.path());
        break;
    case SecondEnvironment::NoPrivateFolderAtAll: {
        inTheWay();
        folders.changeEnvironment(QStringLiteral("TMPDIR"), temporary.path());
        const QString cache = base.filePath(QStringLiteral("cache"));
        QVERIFY(QDir().mkpath(cache));
        QVERIFY(KEPTest::writeFileBytes(cache + "/kep-client", "in the way"));
        folders.changeEnvironment(QStringLiteral("XDG_CACHE_HOME"), cache);
        break;
    }
    case SecondEnvironment::RuntimeFolderOfLength: {
        const QString prefix = base.path() + '/';
        const QString folder = prefix + QString(length - prefix.size(), QLatin1Char('r'));
        QCOMPARE(QFile::encodeName(folder).size(), length);
        QVERIFY(QDir().mkpath(folder));
        setMode(folder, 0700);
        folders.changeEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        break;
    }
    default:
        break;
    }
    const QString databaseFolder = folders.appFolder() + "/KEPEditDatabase";
    const QString link = databaseFolder + "/KEPEdit_Server";

    folders.changeEnvironment(QStringLiteral("QT_LOGGING_RULES"),
                              QStringLiteral("kep.utils.debug=true"));
    QProcess editor;
    folders.start(&editor, folders.client(), {kToken}, false);
    QVERIFY(editor.waitForStarted(10000));
    // Serving once its working file is built and locked: the link to its
    // socket is there at once where it has one.
    const QString workingFile = databaseFolder + "/db";
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo(workingFile).size() > 0 && !QFileInfo::exists(workingFile + "-journal"), 60000);
    QElapsedTimer serving;
    serving.start();
    while (!QFileInfo(link).isSymLink() && serving.elapsed() < 5000) {
        QTest::qWait(100);
    }
    folders.changeEnvironment(QStringLiteral("QT_LOGGING_RULES"), QString());

    switch (environment) {
    case SecondEnvironment::OtherRuntimeFolder:
        setMode(otherRuntime.path(), 0700);
        folders.changeEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), otherRuntime.path());
        break;
    case SecondEnvironment::NoRuntimeFolderOtherTemporary:
        folders.changeEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), QString());
        folders.changeEnvironment(QStringLiteral("TMPDIR"), otherTemporary.path());
        break;
    case SecondEnvironment::SquatRemovedBetween:
        QVERIFY(QFile::remove(squat));
        break;
    default:
        break;
    }
    const ClientRun run = folders.run(folders.driver(), {kToken}, false);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, KEPClientMain::kExitOtherInstance & 0xff);
    QCOMPARE(run.lines, QStringList());
    QByteArray errors;
    QCOMPARE(seesKnock(&editor, &errors), raised);
    QCOMPARE(editor.state(), QProcess::Running);
    editor.kill();
    editor.waitForFinished(10000);
}

void ClientProcessTest::withoutALockOfTheWorkingFileNoEditorStarts()
{
    if (!canRunAsNobody()) {
        QSKIP("the case needs another user and setpriv is not installed");
    }
    ClientFolders folders;
    folders.prepareFor(true);
    // The folder of the working file can be neither entered nor listed by
    // its user: no lock can be had in it, and the box says why.
    const QString userFolder = folders.dataFolder() + "/kep-client";
    const QString databaseFolder = userFolder + "/KEPEditDatabase";
    QVERIFY(QDir().mkpath(databaseFolder));
    for (const QString &folder : {userFolder, databaseFolder}) {
        giveToClientUser(folder, true);
    }
    setMode(databaseFolder, 0);
    const auto open = qScopeGuard(
        [&databaseFolder] { ::chmod(QFile::encodeName(databaseFolder).constData(), 0700); });
    const QStringList snapshot = folders.snapshot();

    const ClientRun run = folders.run(folders.driver(), {kToken}, true);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, KEPClientMain::kExitNoLock);
    QCOMPARE(run.lines,
             QStringList{QStringLiteral("box\t没有权限\t没有读写申报文件所在文件夹的权限：") +
                         databaseFolder});
    // Nothing was opened or laid out, and no socket went elsewhere.
    const QStringList changed = changes(snapshot, folders.snapshot());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    const QStringList left =
        QDir(folders.runtimeFolder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
}

// Two first starts at once in an application folder never used: neither
// finds a working file to lock. The first is held after it found none and
// before it builds one; the second, starting meanwhile, must not build a
// file of its own (which the first would then rename over, or which would
// have a second editor beside the first): it ends as a second start ends.
// The first then builds the one working file and shows its registration.
void ClientProcessTest::twoFirstStartsAtOnceMakeOneEditor()
{
    ClientFolders folders;
    folders.prepareFor(false);
    QTemporaryDir hold;
    QVERIFY(hold.isValid());
    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_HOLD_FIRST_START"), hold.path());
    QProcess first;
    folders.start(&first, folders.driver(), {kToken}, false);
    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_HOLD_FIRST_START"), QString());
    const auto end = qScopeGuard([&first] {
        first.kill();
        first.waitForFinished(10000);
    });
    QVERIFY(first.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo::exists(hold.filePath("held")) || first.state() == QProcess::NotRunning, 60000);
    QVERIFY2(first.state() == QProcess::Running, first.readAllStandardOutput().constData());

    const ClientRun second = folders.run(folders.driver(), {kToken}, false);
    QVERIFY(second.finished);
    QCOMPARE(second.exitCode, KEPClientMain::kExitOtherInstance & 0xff);
    QCOMPARE(second.lines, QStringList());

    QFile go(hold.filePath("go"));
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.close();
    QVERIFY(first.waitForFinished(60000));
    const QStringList lines =
        QString::fromUtf8(first.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(first.exitCode(), 0);
    QVERIFY2(!lines.isEmpty() && lines.first().startsWith("window\t"),
             qPrintable(lines.join('\n')));
    QVERIFY2(!lines.join('\n').contains("box\t"), qPrintable(lines.join('\n')));
    QCOMPARE(QDir(folders.appFolder() + "/KEPEditDatabase")
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"db"});
}

void ClientProcessTest::aFirstStartEndedAsItsFileAppearsBlocksNoLaterStart_data()
{
    // The name in the working file's folder whose appearance ends the
    // first start.
    QTest::addColumn<QString>("pattern");
    QTest::newRow("the working file") << "^db$";
    QTest::newRow("the working file as it is built") << "^db\\.kep-\\d+-\\w{6}$";
}

// A first start killed as soon as a file appears in the working file's
// folder: the next start registers as a first start does, and what the
// killed one left beside the working file goes.
void ClientProcessTest::aFirstStartEndedAsItsFileAppearsBlocksNoLaterStart()
{
    QFETCH(QString, pattern);
    ClientFolders folders;
    folders.prepareFor(false);
    const QString databaseFolder = folders.appFolder() + "/KEPEditDatabase";
    const QRegularExpression appeared(pattern);
    QProcess first;
    first.setProcessEnvironment(folders.environment());
    first.start(folders.driver(), {kToken});
    QVERIFY(first.waitForStarted(10000));
    bool seen = false;
    QElapsedTimer timer;
    timer.start();
    while (!seen && first.state() != QProcess::NotRunning && timer.elapsed() < 60000) {
        const QStringList names = QDir(databaseFolder).entryList(QDir::Files | QDir::Hidden);
        seen = std::any_of(names.cbegin(), names.cend(), [&appeared](const QString &name) {
            return appeared.match(name).hasMatch();
        });
        if (!seen) {
            first.waitForFinished(0);
        }
    }
    first.kill();
    first.waitForFinished(10000);
    QVERIFY2(seen, qPrintable(QDir(databaseFolder).entryList(QDir::Files).join(' ')));

    const ClientRun run = folders.run(folders.driver(), {kToken}, false);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.lines.isEmpty() && run.lines.first().startsWith("window\t"),
             qPrintable(run.lines.join('\n')));
    QVERIFY2(!run.lines.join('\n').contains("box\t"), qPrintable(run.lines.join('\n')));
    QCOMPARE(QDir(databaseFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"db"});
}

void ClientProcessTest::viewedFileIsReadOnlyThroughItsJudgedCopy_data()
{
    QTest::addColumn<Given>("given");
    // Whether the file is replaced by a pipe right after its judgement.
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<int>("exitCode");
    // The line the run prints; "%path" stands for the file given.
    QTest::addColumn<QString>("printed");

    const QString window =
        QStringLiteral("window\t制造业 - 先进基础工艺人才（只读查看：申报材料.KEP）"
                       "\tQImAdvBasicTechTalentsMainPage\tread-only");
    const QString notDeclaration =
        QStringLiteral("box\t无法查看申报文件\t该文件不是申报文件，无法查看：%path");
    QTest::newRow("a pipe as its journal") << Given::PipeAsJournal << false << 0 << window;
    QTest::newRow("a pipe in its place after the judgement")
        << Given::HandedIn << true << 0 << window;
    QTest::newRow("a write-ahead log file") << Given::WalMode << false << 0 << window;
    QTest::newRow("an endless view as the header")
        << Given::ViewAsHeader << false << 2 << notDeclaration;
    QTest::newRow("an endless view as a list table")
        << Given::ViewAsList << false << 2 << notDeclaration;
    QTest::newRow("an endless view as the registration")
        << Given::ViewAsRegistration << false << 2 << notDeclaration;
    QTest::newRow("a value beyond the length limit")
        << Given::ValueBeyondLimit << false << 2
        << "box\t无法查看申报文件\t该文件超出申报文件的大小或内容限制（单项文字最长 128 KB），"
           "无法查看：%path";
}

void ClientProcessTest::viewedFileIsReadOnlyThroughItsJudgedCopy()
{
    QFETCH(Given, given);
    QFETCH(bool, swapped);
    QFETCH(int, exitCode);
    QFETCH(QString, printed);
    ClientFolders folders;
    folders.prepareFor(false);
    const QString path = makeGiven(given, folders.file("申报材料.KEP"));
    if (swapped) {
        folders.changeEnvironment(QStringLiteral("KEP_DRIVER_SWAP_JUDGED"), QStringLiteral("1"));
    }
    const QStringList snapshot = folders.snapshot();

    const ClientRun run = folders.run(folders.driver(), {kToken, path}, false, QString(), 30000);
    QVERIFY2(run.finished, "the client still ran after 30 s");
    if (swapped) {
        // The swap is the seam's; nothing else may have come.
        QVERIFY(QFileInfo(path).isFile() == false && QFile::remove(path));
        QVERIFY(QFile::rename(path + ".judged", path));
    }
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.lines, QStringList{QString(printed).replace("%path", path)});
    const QStringList changed = changes(snapshot, folders.snapshot());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    // The private copy went with the viewer.
    const QStringList copies = filesIn(folders.viewedCopies());
    QVERIFY2(copies.isEmpty(), qPrintable(copies.join(' ')));
}

void ClientProcessTest::aViewedPhotoIsShownOrMissingWithinItsBound_data()
{
    QTest::addColumn<QByteArray>("photo");
    // The box the viewing shows beside its window, if any.
    QTest::addColumn<QString>("box");
    const QByteArray jpeg = KEPTest::encodedPicture(QSize(600, 900), "JPEG");
    const QByteArray progressive = KEPTest::progressiveJpeg(QSize(10000, 2500));
    QTest::newRow("an icon bomb") << KEPTest::iconHolding(KEPTest::blackPng(QSize(30000, 30000), 1))
                                  << QString();
    QTest::newRow("14 000 scans more")
        << KEPTest::withLastScanRepeated(progressive, 14000) << QString();
    QTest::newRow("16-bit, 5000 x 5000")
        << KEPTest::blackPng(QSize(5000, 5000), 16, 6)
        << QStringLiteral("box\t提示\t证件照片尺寸过大（5000*5000），无法显示。 | "
                          "上传证件照片限制为413*626以上，文件大小1M以下。");
    QTest::newRow("16-bit at the limit")
        << KEPTest::blackPng(QSize(5000, 2500), 16, 6) << QString();
    QTest::newRow("progressive at the limits") << progressive << QString();
    const QByteArray photo = KEPTest::photoPng();
    QTest::newRow("a text running 2 GiB past the end after the pixels")
        << KEPTest::withRunawayTextChunk(photo, photo.size() - 12) << QString();
    QTest::newRow("a text running 2 GiB past the end before the pixels")
        << KEPTest::withRunawayTextChunk(photo, 8 + 12 + 13) << QString();
    QTest::newRow("a text running 272 MiB past the end before the pixels")
        << KEPTest::withRunawayTextChunk(photo, 8 + 12 + 13, 0x11000000) << QString();
    QTest::newRow("125 texts inflating to 7.9 MB each")
        << KEPTest::withInflatingTexts(photo, 125, 7900000) << QString();
    QTest::newRow("a scan for each component, 5000 x 5000")
        << KEPTest::jpegOfOneComponentScans()
        << QStringLiteral("box\t提示\t证件照片尺寸过大（5000*5000），无法显示。 | "
                          "上传证件照片限制为413*626以上，文件大小1M以下。");
    QTest::newRow("a header of 2^30 x 2^30 pixels of 16 bits")
        << KEPTest::pngHeaderOnly(1u << 30, 1u << 30, 16, 6)
        << QStringLiteral("box\t提示\t证件照片尺寸过大（1073741824*1073741824），无法显示。 | "
                          "上传证件照片限制为413*626以上，文件大小1M以下。");
    QTest::newRow("an ordinary JPEG") << jpeg << QString();
    // Pixels whose one zlib stream holds the rows and then zeros (8 GiB of
    // them in 8 MB), or a second stream: shown as missing at once.
    QTest::newRow("pixels and 8 GiB of zeros in their stream")
        << KEPTest::photoPngWithStream(qint64(8) << 30) << QString();
    QTest::newRow("pixels and 1 GiB of zeros in their stream")
        << KEPTest::photoPngWithStream(qint64(1) << 30) << QString();
    QTest::newRow("pixels and a second stream of them")
        << KEPTest::photoPngWithStream(0, true) << QString();
}

void ClientProcessTest::aViewedPhotoIsShownOrMissingWithinItsBound()
{
    QFETCH(QByteArray, photo);
    QFETCH(QString, box);
    const QString window =
        QStringLiteral("window\t制造业 - 先进基础工艺人才（只读查看：申报材料.KEP）"
                       "\tQImAdvBasicTechTalentsMainPage\tread-only");
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    QVERIFY2(!prlimit.isEmpty(), "prlimit (util-linux) is needed to bound the viewer");
    ClientFolders folders;
    folders.prepareFor(false);
    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_PEAK"), QStringLiteral("1"));
    // What the same window takes without the photo, and with it, each in 2
    // GiB of address space (none in a sanitized build, KEPSanitized.h).
    QList<QStringList> peaks;
    for (const QByteArray &stored : {QByteArray(), photo}) {
        const QString path = folders.file(stored.isEmpty() ? "无照片.KEP" : "申报材料.KEP");
        writeHandedInWithPhoto(path, stored);
        const QStringList viewing{folders.driver(), kToken, path};
        const ClientRun run =
            KEPTest::kAddressSanitized
                ? folders.run(viewing.first(), viewing.mid(1), false, QString(), 60000)
                : folders.run(prlimit,
                              QStringList{QStringLiteral("--as=%1").arg(qint64(2) << 30),
                                          QStringLiteral("--")} +
                                  viewing,
                              false, QString(), 60000);
        QVERIFY2(run.finished, "the client still ran after 60 s");
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!run.lines.isEmpty());
        peaks.append(run.lines.last().split('\t'));
        QCOMPARE(peaks.last().value(0), QStringLiteral("peak"));
        QStringList said = run.lines.mid(0, run.lines.size() - 1);
        if (!stored.isEmpty()) {
            const QStringList expected =
                box.isEmpty() ? QStringList{window} : QStringList{window, box};
            QCOMPARE(said, expected);
        }
    }
    const qint64 grew = peaks.at(1).value(1).toLongLong() - peaks.at(0).value(1).toLongLong();
    const qint64 tookMs = peaks.at(1).value(2).toLongLong() - peaks.at(0).value(2).toLongLong();
    qInfo("peak %lld KiB above the window without the photo, %lld ms of processor time more", grew,
          tookMs);
    // A sanitized build's peak says nothing of the code (KEPSanitized.h).
    QVERIFY2(KEPTest::kAddressSanitized || grew <= 150000000 / 1024,
             qPrintable(QString::number(grew)));
}

void ClientProcessTest::viewedCopyIsPrivateOnDiskAndAnyStartSweepsAKilledViewers_data()
{
    // Whether the start after the kill edits (else it views a file).
    QTest::addColumn<bool>("editor");
    QTest::newRow("an editor's start") << true;
    QTest::newRow("a viewer's start") << false;
}

// A viewer that stays open, killed once its copy is there: the copy was a
// private file in a private folder of the cache folder, never in the runtime
// folder, and the next start of either kind removes it.
void ClientProcessTest::viewedCopyIsPrivateOnDiskAndAnyStartSweepsAKilledViewers()
{
    QFETCH(bool, editor);
    ClientFolders folders;
    folders.prepareFor(false);
    const QString path = makeGiven(Given::HandedIn, folders.file("申报材料.KEP"));
    QProcess viewer;
    folders.start(&viewer, folders.client(), {kToken, path}, false);
    QVERIFY(viewer.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(!filesIn(folders.viewedCopies()).isEmpty(), 60000);
    const QStringList copies = filesIn(folders.viewedCopies());
    QCOMPARE(copies.size(), 1);
    // The copy is made under its name, then filled: once the viewer has
    // taken it, it holds the file's bytes.
    QTRY_VERIFY2_WITH_TIMEOUT(KEPTest::fileHash(folders.viewedCopies() + '/' + copies.first()) ==
                                  KEPTest::fileHash(path),
                              "the copy holds other bytes than the file", 30000);
    QCOMPARE(KEPTest::modeOf(folders.viewedCopies() + '/' + copies.first()), 0600);
    QCOMPARE(KEPTest::modeOf(folders.viewedCopies()), 0700);
    QCOMPARE(KEPTest::modeOf(folders.cacheFolder() + "/kep-client"), 0700);
    QVERIFY2(filesIn(folders.runtimeFolder()).isEmpty() &&
                 !QFileInfo::exists(folders.runtimeFolder() + "/viewed-copies"),
             qPrintable(filesIn(folders.runtimeFolder()).join(' ')));
    viewer.kill();
    QVERIFY(viewer.waitForFinished(10000));
    QCOMPARE(filesIn(folders.viewedCopies()), copies);

    const QString other = makeGiven(Given::HandedIn, folders.file("其他.KEP"));
    const ClientRun run = folders.run(
        folders.driver(), editor ? QStringList{kToken} : QStringList{kToken, other}, false);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.lines.value(0).startsWith("window\t"), qPrintable(run.lines.join('\n')));
    QVERIFY2(filesIn(folders.viewedCopies()).isEmpty(),
             qPrintable(filesIn(folders.viewedCopies()).join(' ')));
}

namespace {

// Runs the statements on the file through a connection of its own; false,
// with SQLite's message in the log, when one fails.
bool runSql(KEPStorage &storage, const QByteArray &sql)
{
    try {
        storage.exec(sql);
        return true;
    } catch (const std::exception &e) {
        qWarning() << "statement failed:" << e.what();
        return false;
    }
}

// Changes the declarer's name to "HOT" in a transaction that outgrows the
// writer's cache, so that its pages are written into the file before any
// commit, and leaves it open.
bool holdUncommittedName(KEPStorage &writer)
{
    return runSql(writer, "CREATE TABLE filler(x); WITH RECURSIVE r(i) AS (SELECT 1 UNION "
                          "ALL SELECT i + 1 FROM r WHERE i < 2000) INSERT INTO filler "
                          "SELECT randomblob(2000) FROM r") &&
           runSql(writer, "PRAGMA cache_size = 10; BEGIN; UPDATE KEP_Table_Registration SET "
                          "ShenBaoRenXingMing = 'HOT'; UPDATE filler SET x = randomblob(2000)");
}

// Run as a child with KEP_TEST_HOLD_TRANSACTION naming a file: a writer in
// that transaction, which says "held" and keeps it until its input closes.
int holdTransaction(const QString &path)
{
    KEPStorage writer(path, {});
    writer.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
    if (!holdUncommittedName(writer)) {
        return 1;
    }
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return runSql(writer, "ROLLBACK") ? 0 : 1;
}

// The declarer's name as the file alone holds it (no journal is looked at);
// SQLite's message when it cannot be read.
QString registeredName(const QString &path)
{
    try {
        KEPStorage storage(path, {&KEP_Table_Registration::tableDef()});
        storage.open(KEPOpenMode::ReadOnly, KEPMissingFile::Fail);
        const KEPResult<KEP_Table_Registration> registration =
            storage.getFirstRecord<KEP_Table_Registration>();
        if (registration.failed()) {
            return registration.failure().detail;
        }
        return registration.found() ? registration.value().ShenBaoRenXingMing : QString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

void ClientProcessTest::viewerNeverShowsTheUncommittedContentOfAFileWithAHotJournal_data()
{
    // Whether the writer still holds its transaction while the file is
    // viewed (longer than a reader waits), rather than having been ended.
    QTest::addColumn<bool>("writerAlive");
    QTest::newRow("a writer that was ended") << false;
    QTest::newRow("a writer that holds its transaction") << true;
}

// A writer's uncommitted change reached the file, and the journal beside it
// holds what was committed: the viewer never shows the uncommitted name. A
// journal no writer holds any longer refuses the file as one whose last
// write was not finished; a writer that still holds its transaction holds
// the file.
void ClientProcessTest::viewerNeverShowsTheUncommittedContentOfAFileWithAHotJournal()
{
    QFETCH(bool, writerAlive);
    ClientFolders folders;
    folders.prepareFor(false);
    QTemporaryDir written;
    const QString path = folders.file("申报材料.KEP");
    const QString original = writerAlive ? path : written.filePath("original.KEP");
    writeHandedIn(original, QStringLiteral("李明"));
    // A writer that lives holds its locks in a process of its own: this one
    // opens the file to copy and hash it, and a close of any descriptor
    // would let go of a POSIX lock this process held.
    QProcess holder;
    const auto ended = qScopeGuard([&holder] {
        holder.closeWriteChannel();
        holder.waitForFinished(10000);
    });
    if (writerAlive) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KEP_TEST_HOLD_TRANSACTION"), path);
        holder.setProcessEnvironment(environment);
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        holder.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(holder.waitForStarted(10000));
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += holder.readAllStandardOutput()).contains("held") ||
                                     holder.state() == QProcess::NotRunning,
                                 30000);
        QCOMPARE(holder.state(), QProcess::Running);
    } else {
        KEPStorage writer(original, {});
        writer.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
        QVERIFY(holdUncommittedName(writer));
        QVERIFY(QFile::copy(original, path));
        QVERIFY(QFile::copy(original + "-journal", path + "-journal"));
        QVERIFY(runSql(writer, "ROLLBACK"));
        QCOMPARE(registeredName(original), QStringLiteral("李明"));
    }
    // The file alone holds the uncommitted name.
    const QString fileAlone = written.filePath("alone.KEP");
    QVERIFY(QFile::copy(path, fileAlone));
    QCOMPARE(registeredName(fileAlone), QStringLiteral("HOT"));
    folders.changeEnvironment("KEP_DRIVER_QUERY",
                              "SELECT ShenBaoRenXingMing FROM KEP_Table_Registration");
    const QStringList snapshot = folders.snapshot();

    const ClientRun run = folders.run(folders.driver(), {kToken, path}, false);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.lines,
             QStringList{writerAlive
                             ? "box\t无法查看申报文件\t申报文件正被其他程序使用，无法查看：" + path
                             : "box\t无法查看申报文件\t文件正在写入或上次写入未完成，无法查看：" +
                                   path});
    // The writer held its transaction throughout.
    QCOMPARE(holder.state(), writerAlive ? QProcess::Running : QProcess::NotRunning);
    const QStringList changed = changes(snapshot, folders.snapshot());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    QVERIFY2(filesIn(folders.viewedCopies()).isEmpty(),
             qPrintable(filesIn(folders.viewedCopies()).join(' ')));
}

namespace {

// What the super-journal trailer of a planted journal names.
enum class Named {
    // A file in the client user's own documents, by absolute path.
    SentinelByAbsolutePath,
    // The working file, relative to the application folder the client runs
    // in.
    WorkingFileByRelativePath,
    Pipe,
    Folder,
    // A file in a folder of another user's that the client's user may
    // write.
    FileInAnotherUsersFolder,
};

// What lies beside the viewed file.
enum class Journal {
    // A journal of 512 bytes of 0x01 whose trailer names a file.
    PlantedJournal,
    // A write-ahead log with content.
    WriteAheadLog,
    // A journal emptied, or zeroed at its start, as SQLite leaves one after
    // a commit in its truncating or persisting modes.
    EmptyJournal,
    ZeroedJournal,
    // A journal of another user's that the client's user may not read.
    UnreadableJournal,
};

// A journal whose super-journal trailer names the path: what SQLite would
// follow, open and remove when it plays the journal back.
QByteArray plantedJournal(const QByteArray &named)
{
    QByteArray journal(512, '\x01');
    journal += named;
    quint32 sum = 0;
    for (const char byte : named) {
        sum += quint8(byte);
    }
    for (const quint32 word : {quint32(named.size()), sum}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            journal += char((word >> shift) & 0xff);
        }
    }
    return journal + QByteArray::fromHex("d9d505f920a163d7");
}

} // namespace

Q_DECLARE_METATYPE(Named)
Q_DECLARE_METATYPE(Journal)

void ClientProcessTest::aJournalBesideTheViewedFileNeverReachesSQLite_data()
{
    QTest::addColumn<Journal>("beside");
    QTest::addColumn<Named>("named");
    // Run as another user (nobody, through setpriv) rather than as the
    // test's own user.
    QTest::addColumn<bool>("otherUser");
    QTest::addColumn<bool>("shown");
    const QPair<const char *, Named> names[] = {
        {"a sentinel by absolute path", Named::SentinelByAbsolutePath},
        {"the working file by relative path", Named::WorkingFileByRelativePath},
        {"a pipe", Named::Pipe},
        {"a folder", Named::Folder},
        {"a file in another user's folder", Named::FileInAnotherUsersFolder},
    };
    for (const bool otherUser : {false, true}) {
        const char *user = otherUser ? "as another user" : "as its own user";
        for (const auto &name : names) {
            QTest::addRow("a journal naming %s, %s", name.first, user)
                << Journal::PlantedJournal << name.second << otherUser << false;
        }
        QTest::addRow("a write-ahead log, %s", user)
            << Journal::WriteAheadLog << Named::SentinelByAbsolutePath << otherUser << false;
    }
    QTest::newRow("an emptied journal")
        << Journal::EmptyJournal << Named::SentinelByAbsolutePath << false << true;
    QTest::newRow("a journal zeroed at its start")
        << Journal::ZeroedJournal << Named::SentinelByAbsolutePath << false << true;
    QTest::newRow("a journal its user may not read, as another user")
        << Journal::UnreadableJournal << Named::SentinelByAbsolutePath << true << false;
}

// Whatever a journal or write-ahead log beside a viewed file names, the
// viewing opens, writes and removes nothing but its own copy: a journal
// with something to play back refuses the file with its cause, one that
// holds nothing is no reason to refuse it. Either way within seconds, and
// nothing is left of the copy.
void ClientProcessTest::aJournalBesideTheViewedFileNeverReachesSQLite()
{
    QFETCH(Journal, beside);
    QFETCH(Named, named);
    QFETCH(bool, otherUser);
    QFETCH(bool, shown);
    const bool needsAnotherUser = otherUser || named == Named::FileInAnotherUsersFolder;
    if (needsAnotherUser && !KEPTest::noOtherUser().isEmpty()) {
        QSKIP(qPrintable(KEPTest::noOtherUser()));
    }
    ClientFolders folders;
    folders.prepareFor(otherUser);
    const QString path = folders.file("申报材料.KEP");
    writeHandedIn(path, QStringLiteral("李明"));
    giveToClientUser(path, otherUser);

    // The files a played journal would remove: each the client's user may
    // remove.
    const QString documents = folders.homeFolder() + "/Documents";
    QVERIFY(QDir().mkpath(documents));
    giveToClientUser(documents, otherUser);
    const QString sentinel = QDir(documents).canonicalPath() + "/sentinel.txt";
    QVERIFY(KEPTest::writeFileBytes(sentinel, "the user's own document"));
    giveToClientUser(sentinel, otherUser);
    QVERIFY(QDir().mkpath(folders.appFolder() + "/KEPEditDatabase"));
    const QString workingFile = folders.appFolder() + "/KEPEditDatabase/db";
    writeDeclaration(workingFile);
    for (const QString &own : {folders.appFolder() + "/KEPEditDatabase", workingFile}) {
        giveToClientUser(own, otherUser);
    }
    QTemporaryDir othersFolder;
    const QString othersFile = othersFolder.filePath("others.txt");
    QVERIFY(KEPTest::writeFileBytes(othersFile, "another user's file"));
    if (named == Named::FileInAnotherUsersFolder) {
        // Root's own folder for a client run as nobody, nobody's for a
        // client run as root; open to the client's user either way.
        setMode(othersFolder.path(), 0777);
        if (!otherUser) {
            for (const QString &other : {othersFolder.path(), othersFile}) {
                QVERIFY(::chown(QFile::encodeName(other).constData(), kNobody, kNobody) == 0);
            }
        }
    }
    const QString pipe = folders.file("pipe");
    const QString folder = folders.file("folder");
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0666) == 0);
    QVERIFY(QDir().mkpath(folder));
    const QMap<Named, QString> paths{
        {Named::SentinelByAbsolutePath, sentinel},
        {Named::WorkingFileByRelativePath, QStringLiteral("KEPEditDatabase/db")},
        {Named::Pipe, pipe},
        {Named::Folder, folder},
        {Named::FileInAnotherUsersFolder, othersFile},
    };
    const QMap<Journal, QPair<QString, QByteArray>> besides{
        {Journal::PlantedJournal,
         {"-journal", plantedJournal(QFile::encodeName(paths.value(named)))}},
        {Journal::WriteAheadLog, {"-wal", QByteArray(4096, '\x37')}},
        {Journal::EmptyJournal, {"-journal", QByteArray()}},
        {Journal::ZeroedJournal, {"-journal", QByteArray(28, '\0') + QByteArray(1000, '\x01')}},
        {Journal::UnreadableJournal,
         {"-journal", plantedJournal(QFile::encodeName(paths.value(named)))}},
    };
    const QString besideFile = path + besides.value(beside).first;
    QVERIFY(KEPTest::writeFileBytes(besideFile, besides.value(beside).second));
    if (beside == Journal::UnreadableJournal) {
        setMode(besideFile, 0600);
    } else {
        giveToClientUser(besideFile, otherUser);
    }
    const QStringList kept{path, besideFile, sentinel, workingFile, othersFile};
    QStringList hashes;
    for (const QString &file : kept) {
        hashes << QString::fromLatin1(KEPTest::fileHash(file));
    }
    QVERIFY(!hashes.contains(QString()));
    folders.changeEnvironment("KEP_DRIVER_QUERY",
                              "SELECT ShenBaoRenXingMing FROM KEP_Table_Registration");
    const QStringList snapshot = folders.snapshot();

    // Run in the application folder, which a relative name inside the
    // journal would be resolved against.
    QElapsedTimer timer;
    timer.start();
    const ClientRun run =
        folders.run(folders.driver(), {kToken, path}, otherUser, folders.appFolder(), 10000);
    QVERIFY2(run.finished, "the viewing still ran after 10 s");
    qInfo() << "the viewing took" << timer.elapsed() << "ms";
    QStringList hashesAfter;
    for (const QString &file : kept) {
        hashesAfter << QString::fromLatin1(KEPTest::fileHash(file));
    }
    // Nothing the journal named was removed or written.
    QCOMPARE(hashesAfter, hashes);
    if (shown) {
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.lines,
                 (QStringList{"window\t制造业 - 先进基础工艺人才（只读查看：申报材料.KEP）\t"
                              "QImAdvBasicTechTalentsMainPage\tread-only",
                              "row\t李明"}));
    } else {
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(
            run.lines,
            QStringList{"box\t无法查看申报文件\t文件正在写入或上次写入未完成，无法查看：" + path});
    }
    const QStringList changed = changes(snapshot, folders.snapshot());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    QVERIFY2(filesIn(folders.viewedCopies()).isEmpty(),
             qPrintable(filesIn(folders.viewedCopies()).join(' ')));
}

namespace {

constexpr int kAttachmentBytes = 4 << 20;
const char *const kAttachmentColumns[] = {"ShenFenZhengShuJu", "GongZuoHeTongShuJu",
                                          "XiangMuCaiLiaoShuJu", "KeYanChengGuoShuJu"};

// What the driver prints for a whole declaration of one writer's round: the
// declarer's name is the round's letter, and every attachment is that letter
// throughout.
QString wholeRound(char letter)
{
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray(kAttachmentBytes, letter), QCryptographicHash::Sha256)
            .toHex();
    QString line = QStringLiteral("row\t") + QLatin1Char(letter);
    for (int i = 0; i < 4; ++i) {
        line += QStringLiteral("\tblob:%1:").arg(kAttachmentBytes) + QString::fromLatin1(hash);
    }
    return line;
}

} // namespace

// An editor saves 16 MiB of attachments over and over while the file is
// viewed: each viewing shows one committed state whole, or says that the
// file is in use; never a mixture of two saves, never a damaged file.
void ClientProcessTest::viewerBesideAWriterShowsWholeDeclarationsOrNamesTheCause()
{
    ClientFolders folders;
    folders.prepareFor(false);
    const QString path = folders.file("申报材料.KEP");
    writeHandedIn(path, QStringLiteral("A"), [](Declaration &declaration) {
        KEP_Table_FuJian attachments;
        attachments.ShenFenZhengShuJu = QByteArray(kAttachmentBytes, 'A');
        attachments.GongZuoHeTongShuJu = attachments.ShenFenZhengShuJu;
        attachments.XiangMuCaiLiaoShuJu = attachments.ShenFenZhengShuJu;
        attachments.KeYanChengGuoShuJu = attachments.ShenFenZhengShuJu;
        declaration.store(attachments);
    });
    QByteArray query = "SELECT r.ShenBaoRenXingMing";
    for (const char *column : kAttachmentColumns) {
        query += QByteArray(", f.") + column;
    }
    query += " FROM KEP_Table_Registration r, KEP_Table_FuJian f";
    folders.changeEnvironment("KEP_DRIVER_QUERY", QString::fromLatin1(query));
    QMap<char, QString> whole;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        whole.insert(letter, wholeRound(letter));
    }
    const QString window =
        QStringLiteral("window\t制造业 - 先进基础工艺人才（只读查看：申报材料.KEP）"
                       "\tQImAdvBasicTechTalentsMainPage\tread-only");
    const QString inUse =
        QStringLiteral("box\t无法查看申报文件\t申报文件正被其他程序使用，无法查看：") + path;

    KEPStorage writer(path, {});
    writer.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
    int saves = 0;
    int shown = 0;
    QStringList faults;
    constexpr int kViewings = 20;
    for (int viewing = 0; viewing < kViewings; ++viewing) {
        QProcess viewer;
        folders.start(&viewer, folders.driver(), {kToken, path}, false);
        QVERIFY(viewer.waitForStarted(10000));
        QElapsedTimer timer;
        timer.start();
        while (viewer.state() != QProcess::NotRunning && timer.elapsed() < 60000) {
            const char letter = char('A' + (saves + 1) % 26);
            QByteArray round = "BEGIN IMMEDIATE; UPDATE KEP_Table_Registration SET "
                               "ShenBaoRenXingMing = '" +
                               QByteArray(1, letter) + "'; UPDATE KEP_Table_FuJian SET ";
            for (const char *column : kAttachmentColumns) {
                round += QByteArray(column) + " = CAST(printf('%.*c', " +
                         QByteArray::number(kAttachmentBytes) + ", '" + QByteArray(1, letter) +
                         "') AS BLOB)" + (column == kAttachmentColumns[3] ? "" : ", ");
            }
            if (runSql(writer, round + "; COMMIT")) {
                ++saves;
            } else {
                runSql(writer, "ROLLBACK");
            }
            viewer.waitForFinished(0);
        }
        QVERIFY2(viewer.state() == QProcess::NotRunning, "a viewing still ran after 60 s");
        const QStringList lines =
            QString::fromUtf8(viewer.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        const bool wholeWindow =
            lines.size() == 2 && lines.first() == window && whole.values().contains(lines.last());
        if (wholeWindow) {
            ++shown;
        } else if (lines != QStringList{inUse}) {
            faults << QStringLiteral("viewing %1: %2")
                          .arg(viewing)
                          .arg(QString(lines.join(" / ")).left(300));
        }
    }
    qInfo() << shown << "of" << kViewings << "viewings shown whole beside" << saves << "saves";
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QVERIFY2(saves >= kViewings, "the writer did not save while the file was viewed");
    QVERIFY2(shown > 0, "no viewing showed the file");
    QVERIFY2(filesIn(folders.viewedCopies()).isEmpty(),
             qPrintable(filesIn(folders.viewedCopies()).join(' ')));
}

namespace {

// What the cache folder, where the copies of viewed files go, cannot take.
enum class CopyFolder {
    // A small file system of its own, too small for the file.
    TooSmall,
    // The same, full before the viewing.
    Full,
    ReadOnly,
};

} // namespace

Q_DECLARE_METATYPE(CopyFolder)

void ClientProcessTest::viewingWithoutRoomOrPermissionForTheCopyNamesTheFolder_data()
{
    QTest::addColumn<CopyFolder>("folder");
    // The box; "%folder" stands for the copies' folder.
    QTest::addColumn<QString>("box");
    const QString copyNotMade = QStringLiteral("box\t无法查看申报文件\t无法建立查看用的临时副本：");
    const QString noRoom = copyNotMade + QStringLiteral("磁盘空间不足：%folder");
    QTest::newRow("too small for the file") << CopyFolder::TooSmall << noRoom;
    QTest::newRow("full") << CopyFolder::Full << noRoom;
    QTest::newRow("read-only") << CopyFolder::ReadOnly << copyNotMade + "文件或文件夹只读：%folder";
}

// The viewed file is readable, but its private copy cannot be written: the
// box names the real cause and the folder (not a damaged file), and no part
// of the copy is left.
void ClientProcessTest::viewingWithoutRoomOrPermissionForTheCopyNamesTheFolder()
{
    QFETCH(CopyFolder, folder);
    QFETCH(QString, box);
    KEPTest::SmallFileSystem small;
    if (!small.isMounted()) {
        QSKIP("no small file system can be mounted here");
    }
    ClientFolders folders;
    folders.prepareFor(false);
    const QString path = folders.file("申报材料.KEP");
    // Larger than the small file system, when the case needs it.
    writeHandedIn(path, QStringLiteral("张三"), [folder](Declaration &declaration) {
        if (folder == CopyFolder::TooSmall) {
            KEP_Table_FuJian attachments;
            attachments.ShenFenZhengShuJu = QByteArray(3 << 20, 'A');
            declaration.store(attachments);
        }
    });
    setMode(path, 0644);
    folders.changeEnvironment("XDG_CACHE_HOME", small.path());
    // The folder named is the one that refused the write: on a read-only
    // file system the cache folder, where the client's own could not be
    // made.
    const QString copies = small.path() + "/kep-client/viewed-copies";
    const QString named = folder == CopyFolder::ReadOnly ? small.path() : copies;
    if (folder == CopyFolder::Full) {
        QVERIFY(small.fill());
    } else if (folder == CopyFolder::ReadOnly) {
        QVERIFY(small.makeReadOnly());
    }
    const QStringList snapshot = folders.snapshot();

    const ClientRun run = folders.run(folders.driver(), {kToken, path}, false);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.lines, QStringList{QString(box).replace("%folder", named)});
    const QStringList changed = changes(snapshot, folders.snapshot());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    QVERIFY2(filesIn(copies).isEmpty(), qPrintable(filesIn(copies).join(' ')));
}

namespace {

// What lies in a shared cache folder (mode 1777) where the client makes
// the folders of its copies, kep-client and kep-client/viewed-copies.
enum class Planted {
    // Another user's link as kep-client, to a folder of that user's.
    OthersLinkAsClientFolder,
    // Another user's kep-client of mode 777, with viewed-copies inside.
    OthersOpenClientFolder,
    // Another user's kep-client of mode 700.
    OthersClosedClientFolder,
    // Another user's viewed-copies of mode 777 in the user's own kep-client.
    OthersOpenCopiesFolder,
    // The user's own link as kep-client, to a folder of the user's own.
    OwnLinkAsClientFolder,
    // The user's own viewed-copies of mode 755 (left by another tool), and
    // of mode 500.
    OwnLooseCopiesFolder,
    OwnUnwritableCopiesFolder,
};

} // namespace

Q_DECLARE_METATYPE(Planted)

void ClientProcessTest::theCopysFoldersAreTheUsersOwnAllTheWay_data()
{
    QTest::addColumn<Planted>("planted");
    // The folder below the cache folder that the box names, or, for a
    // viewing that is shown, the copies' folder made 700.
    QTest::addColumn<QString>("folder");
    // The cause's words in the box; empty when the viewing is shown.
    QTest::addColumn<QString>("cause");
    QTest::newRow("another user's link as kep-client")
        << Planted::OthersLinkAsClientFolder << "kep-client"
        << "文件夹是链接";
    QTest::newRow("another user's kep-client of mode 777")
        << Planted::OthersOpenClientFolder << "kep-client"
        << "文件夹属于其他用户";
    QTest::newRow("another user's kep-client of mode 700")
        << Planted::OthersClosedClientFolder << "kep-client"
        << "文件夹属于其他用户";
    QTest::newRow("another user's viewed-copies of mode 777")
        << Planted::OthersOpenCopiesFolder << "kep-client/viewed-copies"
        << "文件夹属于其他用户";
    QTest::newRow("the user's own link as kep-client")
        << Planted::OwnLinkAsClientFolder << "kep-client"
        << "文件夹是链接";
    QTest::newRow("the user's own viewed-copies of mode 755")
        << Planted::OwnLooseCopiesFolder << "kep-client/viewed-copies" << QString();
    QTest::newRow("the user's own viewed-copies of mode 500")
        << Planted::OwnUnwritableCopiesFolder << "kep-client/viewed-copies" << QString();
}

// The folders of the copies are entered one by one below a cache folder
// that others may write: each must be the user's own folder, no link, of
// mode 700. A folder of the user's own with another mode is made 700 and
// used; anything else refuses the viewing with the cause and that folder,
// and nothing is made or written in what another user planted.
void ClientProcessTest::theCopysFoldersAreTheUsersOwnAllTheWay()
{
    QFETCH(Planted, planted);
    QFETCH(QString, folder);
    QFETCH(QString, cause);
    const bool others = planted != Planted::OwnLinkAsClientFolder &&
                        planted != Planted::OwnLooseCopiesFolder &&
                        planted != Planted::OwnUnwritableCopiesFolder;
    // Root runs the client as nobody, so that the folders of root's are
    // another user's; a plain user has no other user to plant them.
    if (others && !KEPTest::noOtherUser().isEmpty()) {
        QSKIP(qPrintable(KEPTest::noOtherUser()));
    }
    const bool asNobody = runsAsRoot();
    ClientFolders folders;
    folders.prepareFor(asNobody);
    const QString path = folders.file("申报材料.KEP");
    writeHandedIn(path, QStringLiteral("李明"));
    setMode(path, 0644);
    QTemporaryDir shared;
    QTemporaryDir elsewhere;
    setMode(shared.path(), 01777);
    setMode(elsewhere.path(), 0777);
    const QString cache = QDir(shared.path()).canonicalPath();
    const QString clientFolder = cache + "/kep-client";
    const QString copies = clientFolder + "/viewed-copies";
    switch (planted) {
    case Planted::OthersLinkAsClientFolder:
        QVERIFY(QFile::link(elsewhere.path(), clientFolder));
        break;
    case Planted::OthersOpenClientFolder:
    case Planted::OthersClosedClientFolder:
        QVERIFY(QDir().mkpath(copies));
        setMode(copies, 0777);
        setMode(clientFolder, planted == Planted::OthersOpenClientFolder ? 0777 : 0700);
        break;
    case Planted::OthersOpenCopiesFolder:
        QVERIFY(QDir().mkpath(copies));
        setMode(copies, 0777);
        setMode(clientFolder, 0700);
        giveToClientUser(clientFolder, asNobody);
        break;
    case Planted::OwnLinkAsClientFolder:
        giveToClientUser(elsewhere.path(), asNobody);
        setMode(elsewhere.path(), 0700);
        QVERIFY(QFile::link(elsewhere.path(), clientFolder));
        if (asNobody) {
            QVERIFY(::lchown(QFile::encodeName(clientFolder).constData(), kNobody, kNobody) == 0);
        }
        break;
    case Planted::OwnLooseCopiesFolder:
    case Planted::OwnUnwritableCopiesFolder:
        QVERIFY(QDir().mkpath(copies));
        for (const QString &own : {clientFolder, copies}) {
            giveToClientUser(own, asNobody);
        }
        setMode(clientFolder, 0700);
        setMode(copies, planted == Planted::OwnLooseCopiesFolder ? 0755 : 0500);
        break;
    }
    folders.changeEnvironment("XDG_CACHE_HOME", cache);
    folders.changeEnvironment("KEP_DRIVER_QUERY",
                              "SELECT ShenBaoRenXingMing FROM KEP_Table_Registration");
    const QStringList elsewhereBefore =
        QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const ClientRun run = folders.run(folders.driver(), {kToken, path}, asNobody);
    QVERIFY(run.finished);
    if (cause.isEmpty()) {
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.lines.value(1), QStringLiteral("row\t李明"));
        QCOMPARE(KEPTest::modeOf(cache + '/' + folder), 0700);
        QVERIFY2(filesIn(copies).isEmpty(), qPrintable(filesIn(copies).join(' ')));
    } else {
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.lines, QStringList{"box\t无法查看申报文件\t无法建立查看用的临时副本：" +
                                        cause + QStringLiteral("：") + cache + '/' + folder});
        // Nothing went into the planted folders, and none of them changed.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 elsewhereBefore);
        if (QFileInfo(copies).isDir() && !QFileInfo(clientFolder).isSymLink()) {
            QVERIFY2(filesIn(copies).isEmpty(), qPrintable(filesIn(copies).join(' ')));
            QCOMPARE(KEPTest::modeOf(copies), 0777);
        }
    }
}

namespace {

// The columns of the crafted viewings, and what each one prints: the line
// the run prints, where "%path" stands for the file given.
void craftedViewingColumns()
{
    QTest::addColumn<Crafted>("crafted");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("printed");
    // The file is shown, but its report runs to more pages than the
    // report's layout lays out within its budget.
    QTest::addColumn<bool>("reportBeyondItsBudget");
}

QString viewingWindowLine()
{
    return QStringLiteral("window\t制造业 - 先进基础工艺人才（只读查看：申报材料.KEP）"
                          "\tQImAdvBasicTechTalentsMainPage\tread-only");
}

QString notDeclarationLine()
{
    return QStringLiteral("box\t无法查看申报文件\t该文件不是申报文件，无法查看：%path");
}

// The box names the bound the file crossed.
QString beyondLine(const char *bound)
{
    return QStringLiteral("box\t无法查看申报文件\t该文件超出申报文件的大小或内容限制（%1），"
                          "无法查看：%path")
        .arg(QString::fromUtf8(bound));
}

// The driver's run with the report of its first window (KEP_DRIVER_REPORT),
// within 2 GiB of address space and the time (10 s unless given).
ClientRun runWithReport(ClientFolders &folders, const QStringList &arguments,
                        const QString &reportFolder, int givenMs = 10000)
{
    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_REPORT"), reportFolder);
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    const QStringList run = QStringList{folders.driver(), kToken} + arguments;
    const int waitMs = KEPTest::kAddressSanitized ? 120000 : givenMs;
    return KEPTest::kAddressSanitized
               ? folders.run(run.first(), run.mid(1), false, QString(), waitMs)
               : folders.run(prlimit,
                             QStringList{QStringLiteral("--as=%1").arg(qint64(2) << 30),
                                         QStringLiteral("--")} +
                                 run,
                             false, QString(), waitMs);
}

} // namespace

// Files of another make than a declaration's, and files whose whole is
// beyond what a viewing reads.
void ClientProcessTest::viewedFileHoldsNoMoreThanADeclarationCan_data()
{
    craftedViewingColumns();
    QTest::newRow("a generated column of 60,000,000 characters over 30 rows")
        << Crafted::GeneratedColumn << 2 << notDeclarationLine() << false;
    // Its schema's text is longer than any of a declaration's: refused before
    // SQLite parses it.
    QTest::newRow("a column added with a 20 MB default over 30 rows")
        << Crafted::ForeignDefault << 2
        << QStringLiteral(
               "box\t无法查看申报文件\t该文件不是申报文件（数据库对象的定义最长 16 KB），"
               "无法查看：%path")
        << false;
    QTest::newRow("a million short rows")
        << Crafted::MillionRows << 2 << beyondLine("全部内容最大 256 MB") << false;
    QTest::newRow("an unlimited list within the viewing's budget")
        << Crafted::RowsWithinBudget << 0 << viewingWindowLine() << false;
    QTest::newRow("an unlimited list a row past the viewing's budget")
        << Crafted::RowsPastBudget << 2 << beyondLine("全部内容最大 256 MB") << false;
    QTest::newRow("texts within the budget as the viewer holds them")
        << Crafted::TextsWithinBudget << 0 << viewingWindowLine() << true;
    QTest::newRow("texts within the budget in a column the report leaves out")
        << Crafted::UnprintedTextsWithinBudget << 0 << viewingWindowLine() << false;
    QTest::newRow("texts past the budget as the viewer holds them, within it by their bytes")
        << Crafted::TextsPastBudget << 2 << beyondLine("全部内容最大 256 MB") << false;
    QTest::newRow("a file a byte larger than any viewed")
        << Crafted::FilePastLargest << 2 << beyondLine("文件最大 1 GB") << false;
    QTest::newRow("a forged index over 5,011 rows of a 10-row list")
        << Crafted::ForgedIndexOverPageLimit << 2 << notDeclarationLine() << false;
    QTest::newRow("a forged index over 400,000 rows")
        << Crafted::ForgedIndexOverBudget << 2 << notDeclarationLine() << false;
    QTest::newRow("a forged index over 600,000 rows")
        << Crafted::ForgedIndexOverMemory << 2 << notDeclarationLine() << false;
}

void ClientProcessTest::viewedFileHoldsNoMoreThanADeclarationCan()
{
    viewCraftedWithinLimits();
}

// One value or one list at its own bound and a byte or a row past it.
void ClientProcessTest::viewedValuesAndListsStopAtTheirBounds_data()
{
    craftedViewingColumns();
    QTest::newRow("an attachment at its bound")
        << Crafted::AttachmentAtBound << 0 << viewingWindowLine() << false;
    QTest::newRow("an attachment a byte past its bound")
        << Crafted::AttachmentPastBound << 2 << beyondLine("单个附件最大 8 MB") << false;
    QTest::newRow("the other material at its bound")
        << Crafted::OtherMaterialAtBound << 0 << viewingWindowLine() << false;
    QTest::newRow("the other material a byte past its bound")
        << Crafted::OtherMaterialPastBound << 2 << beyondLine("其他材料附件最大 20 MB") << false;
    QTest::newRow("a list at its page's limit")
        << Crafted::RowsAtPageLimit << 0 << viewingWindowLine() << false;
    QTest::newRow("a list a row past its page's limit")
        << Crafted::RowsPastPageLimit << 2 << beyondLine("每个列表最多 5 条记录") << false;
}

void ClientProcessTest::viewedValuesAndListsStopAtTheirBounds()
{
    viewCraftedWithinLimits();
}

// Each viewing, and then the report of the same file (its preview, export
// and print), runs with 2 GiB of address space and is given 10 s: a file
// beyond a bound is refused in time, never ended by the limit. A sanitized
// build has neither limit (KEPSanitized.h) and is judged on the rest.
void ClientProcessTest::viewCraftedWithinLimits()
{
    QFETCH(Crafted, crafted);
    QFETCH(int, exitCode);
    QFETCH(QString, printed);
    QFETCH(bool, reportBeyondItsBudget);
    viewWithinLimits([crafted](const QString &path) { writeCrafted(crafted, path); }, exitCode,
                     printed, reportBeyondItsBudget);
}

// A text of each kind of field at the longest its column is judged by, and
// a byte past it: a one-line field, fields with limits of their own, a free
// text field.
void ClientProcessTest::viewedTextsStopAtTheirFieldsBounds_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("past");
    QTest::addColumn<QString>("bound");
    const struct
    {
        const char *field;
        const KEPTableDef &table;
        const char *column;
        const char *bound;
    } fields[] = {
        {"a one-line field", Declarer_TeltCoreTech::tableDef(), "name", "单项文字最长 128 KB"},
        {"a field of 200 characters", Declarer_ImWorkExperience::tableDef(),
         "responsibilitiesAndContributions", "单项文字最长 2 KB"},
        {"a field of 2000 characters", Declarer_ChuangXin::tableDef(), "workAim",
         "单项文字最长 16 KB"},
        {"a free text field", Declarer_ImBasicInfo::tableDef(), "avoidancePersonnel",
         "单项文字最长 1 MB"},
    };
    for (const auto &field : fields) {
        for (const bool past : {false, true}) {
            QTest::addRow("%s%s", field.field, past ? ", a byte past its bound" : " at its bound")
                << field.table.tableName << QString::fromLatin1(field.column) << past
                << QString::fromUtf8(field.bound);
        }
    }
}

void ClientProcessTest::theLongestTextsFieldsTakeAreGeneratedAndViewedByProcess_data()
{
    QTest::addColumn<bool>("past");
    QTest::newRow("the longest texts the fields take") << false;
    QTest::newRow("申报人基本情况 a byte past its column's bound") << true;
}

// A complete working file of item 64 whose 申报人基本情况 holds the longest
// text its field takes (300 counted characters and blanks to 3 KiB) and
// whose work experience holds its dialog's longest 主要职责 (50 and blanks
// to 1 KiB): the client's 数据校验 passes, its generation writes the file
// and the client views it, every text whole. A byte past the column's
// bound, the check stops there by name and nothing is generated.
void ClientProcessTest::theLongestTextsFieldsTakeAreGeneratedAndViewedByProcess()
{
    QFETCH(bool, past);
    const auto textOf = [](int counted, qint64 bytes) {
        QString text(counted, QChar(0x7533));
        for (qint64 at = qint64(counted) * 3; at < bytes; ++at) {
            text += at % 61 == 60 ? QLatin1Char('\n') : QLatin1Char(' ');
        }
        return text;
    };
    const qint64 resume =
        past ? KEPDeclarationBounds::mostTextBytes(QStringLiteral("baseResume")) + 1
             : KEPDeclarationBounds::textFieldBytes(300);
    const qint64 duty = KEPDeclarationBounds::textFieldBytes(50);
    ClientFolders folders;
    folders.prepareFor(false);
    const QString databaseFolder = folders.appFolder() + "/KEPEditDatabase";
    QVERIFY(QDir().mkpath(databaseFolder));
    {
        Declaration declaration;
        declaration.registerItem(ProjectPlanIm, ProjectItemXianJinJiChuGongYi,
                                 QStringLiteral("张三"));
        PageFixture::storeItemPages(64);
        PageFixture::storeItem64Lists(declaration);
        Declarer_ImBasicInfo person = declaration.first<Declarer_ImBasicInfo>();
        person.baseResume = textOf(past ? 2 : 300, resume);
        declaration.storeFirst(person);
        Declarer_ImWorkExperience work = declaration.first<Declarer_ImWorkExperience>();
        work.responsibilitiesAndContributions = textOf(50, duty);
        QVERIFY(KEPMainModel::getModel()->updateRecord(work));
        QVERIFY(QFile::copy(declaration.path(), databaseFolder + "/db"));
    }
    const QString target = folders.file(QStringLiteral("申报材料.KEP"));
    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_GENERATE"), target);
    const ClientRun run = folders.run(folders.driver(), {kToken}, false);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    const QString generated = QStringLiteral("box\t提示\t生成完成。");
    if (past) {
        QVERIFY2(run.lines.contains(
                     QStringLiteral("box\t提示\t申报人基本情况 (300字以内) 超出长度限制")),
                 qPrintable(run.lines.join('\n')));
        QVERIFY2(!run.lines.contains(generated), qPrintable(run.lines.join('\n')));
        QVERIFY(!QFile::exists(target));
        return;
    }
    QVERIFY2(run.lines.contains(QStringLiteral("box\t提示\t数据校验成功")) &&
                 run.lines.contains(generated),
             qPrintable(run.lines.join('\n')));

    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_GENERATE"), QString());
    folders.changeEnvironment(
        QStringLiteral("KEP_DRIVER_QUERY"),
        QStringLiteral(
            "SELECT length(CAST(baseResume AS BLOB)) FROM Declarer_ImBasicInfo UNION ALL "
            "SELECT length(CAST(responsibilitiesAndContributions AS BLOB)) FROM "
            "Declarer_ImWorkExperience"));
    const ClientRun view = folders.run(folders.driver(), {kToken, target}, false);
    QVERIFY(view.finished);
    QCOMPARE(view.exitCode, 0);
    QCOMPARE(view.lines, QStringList({viewingWindowLine(), QStringLiteral("row\t%1").arg(resume),
                                      QStringLiteral("row\t%1").arg(duty)}));
}

void ClientProcessTest::viewedTextsStopAtTheirFieldsBounds()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, past);
    QFETCH(QString, bound);
    const KEPTableDef *def = nullptr;
    for (const KEPTableDef *known : declarationTables()) {
        if (known->tableName == table) {
            def = known;
        }
    }
    QVERIFY(def);
    const qint64 most = KEPDeclarationBounds::mostTextBytes(column);
    viewWithinLimits(
        [def, column, most, past](const QString &path) {
            writeHandedIn(path);
            KEPStorage storage(path, {});
            storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
            storage.exec(insertRows(*def, 1, column,
                                    QStringLiteral("printf('%.*c', %1, 'x')").arg(most + past)));
        },
        past ? 2 : 0, past ? beyondLine(bound.toUtf8().constData()) : viewingWindowLine());
}

namespace {

using KEPTest::TextColumn;
using KEPTest::textColumns;

// The bound of a text as a refusal names it.
QString textBoundWords(qint64 most)
{
    return most >= (qint64(1) << 20) ? QStringLiteral("单项文字最长 %1 MB").arg(most >> 20)
                                     : QStringLiteral("单项文字最长 %1 KB").arg(most >> 10);
}

using TextLengths = QMap<QString, QMap<QString, qint64>>; // table -> column -> bytes

// A handed-in declaration of item 64 whose texts of the columns named are
// as many bytes long: a table's row where it has one (its own value kept
// at the front, so that the file stays a declaration of its kind), else a
// new row of the columns alone.
void writeTexts(const QString &path, const TextLengths &lengths)
{
    static QByteArray handedIn;
    if (handedIn.isEmpty()) {
        QTemporaryDir dir;
        writeHandedIn(dir.filePath(QStringLiteral("base.KEP")));
        handedIn = KEPTest::readFileBytes(dir.filePath(QStringLiteral("base.KEP")));
        QVERIFY(!handedIn.isEmpty());
    }
    QVERIFY(KEPTest::writeFileBytes(path, handedIn));
    KEPStorage storage(path, {});
    storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
    storage.exec("BEGIN");
    for (auto table = lengths.cbegin(); table != lengths.cend(); ++table) {
        const QByteArray name = '"' + table.key().toUtf8() + '"';
        QStringList sets;
        for (auto column = table->cbegin(); column != table->cend(); ++column) {
            const QString quoted = '"' + column.key() + '"';
            sets << QStringLiteral("%1 = %1 || printf('%.*c', %2 - length(CAST(%1 AS BLOB)), 'x')")
                        .arg(quoted)
                        .arg(column.value());
        }
        const auto def =
            std::find_if(declarationTables().cbegin(), declarationTables().cend(),
                         [&](const KEPTableDef *known) { return known->tableName == table.key(); });
        QVERIFY(def != declarationTables().cend());
        QStringList names;
        QStringList empty;
        for (const KEPColumnDef &defined : (*def)->columns) {
            names << '"' + defined.name + '"';
            empty << emptyValueSql(defined.kind);
        }
        storage.exec("INSERT INTO " + name + " (" + names.join(", ").toUtf8() + ") SELECT " +
                     empty.join(", ").toUtf8() + " WHERE NOT EXISTS (SELECT 1 FROM " + name + ")");
        storage.exec("UPDATE " + name + " SET " + sets.join(", ").toUtf8());
    }
    storage.exec("COMMIT");
}

} // namespace

Q_DECLARE_METATYPE(TextLengths)

// Every text column of the declaration's tables, each at the longest text
// its field is judged by, on the report's road (the viewing, then the
// preview, export and print of its report) within 2 GiB and 10 s. The
// columns at their bounds are packed into a few files, each well within
// the viewing's budget of the whole; a text a byte past its bound is a file
// of its own, of the first column of each table with that bound, since a
// refusal names the bound it found first. A file at the bounds is shown,
// and its report is whole or, where its texts need more pages than a report
// may have, refused for its pages at once; one past is refused with its
// bound named, without a window, a report or a PDF.
void ClientProcessTest::everyTextColumnOnTheReportsRoadStopsAtItsFieldsBound_data()
{
    QTest::addColumn<TextLengths>("lengths");
    QTest::addColumn<qint64>("pastBound");
    const QVector<TextColumn> columns = textColumns();
    const qint64 mostPerFile = KEPUntrustedDatabase::kMostContentBytes / 2;
    // Each file's columns, and its first and last as "table.column".
    QVector<TextLengths> files(1);
    QVector<QStringList> ends(1);
    qint64 held = 0;
    int atBound = 0;
    for (const TextColumn &text : columns) {
        const qint64 cost = KEPTest::heldAtMost(text);
        if (held + cost > mostPerFile) {
            files.append(TextLengths());
            ends.append(QStringList());
            held = 0;
        }
        files.last()[text.table->tableName][text.column] = text.most;
        const QString named = text.table->tableName + '.' + text.column;
        ends.last() = QStringList{ends.last().value(0, named), named};
        held += cost;
        ++atBound;
    }
    for (int i = 0; i < files.size(); ++i) {
        QTest::addRow("texts at their bounds, file %d of %d: %s to %s", i + 1, int(files.size()),
                      qPrintable(ends.at(i).first()), qPrintable(ends.at(i).last()))
            << files.at(i) << qint64(0);
    }
    int past = 0;
    QSet<QString> tablesBounds;
    for (const TextColumn &text : columns) {
        const QString key = text.table->tableName + QString::number(text.most);
        if (tablesBounds.contains(key)) {
            continue;
        }
        tablesBounds.insert(key);
        TextLengths lengths;
        lengths[text.table->tableName][text.column] = text.most + 1;
        QTest::addRow("%s.%s a byte past %s", qPrintable(text.table->tableName),
                      qPrintable(text.column), qPrintable(textBoundWords(text.most)))
            << lengths << text.most;
        ++past;
    }
    // Every text column of every table, and each bound of each table.
    QCOMPARE(atBound, int(columns.size()));
    QVERIFY(atBound > 1000);
    QVERIFY(past >= declarationTables().size());
}

void ClientProcessTest::everyTextColumnOnTheReportsRoadStopsAtItsFieldsBound()
{
    QFETCH(TextLengths, lengths);
    QFETCH(qint64, pastBound);
    ClientFolders folders;
    folders.prepareFor(false);
    const QString path = folders.file("申报材料.KEP");
    writeTexts(path, lengths);
    const QByteArray hash = KEPTest::fileHash(path);
    QTemporaryDir reports;
    const int waitMs = KEPTest::kAddressSanitized ? 120000 : 10000;
    const ClientRun run = runWithReport(folders, {path}, reports.path(), waitMs);
    QVERIFY2(run.finished,
             qPrintable(QStringLiteral("the client still ran after %1 s").arg(waitMs / 1000)));
    // Written only where the report is whole, and then both.
    const QStringList written = QDir(reports.path()).entryList(QDir::Files);
    QCOMPARE(written.size(), run.lines.size() == 2 && pastBound == 0 ? 2 : 0);
    if (pastBound > 0) {
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.lines,
                 QStringList{QStringLiteral("box\t无法查看申报文件\t该文件超出申报文件的大小或内容"
                                            "限制（%1），无法查看：%2")
                                 .arg(textBoundWords(pastBound), path)});
    } else {
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.lines.size() == 2 || run.lines.size() == 5, qPrintable(run.lines.join('\n')));
        QCOMPARE(run.lines.first(), viewingWindowLine());
        const QStringList report = run.lines.at(1).split('\t');
        QCOMPARE(report.value(0), QStringLiteral("report"));
        if (run.lines.size() == 2) {
            QVERIFY2(report.value(1).toInt() > 0, qPrintable(run.lines.at(1)));
            QCOMPARE(report.mid(2), (QStringList{"1", "1"}));
        } else {
            QCOMPARE(report.mid(1), (QStringList{"0", "0", "0"}));
            const QString box = QStringLiteral("box\t报表无法生成\t报表超出排版限制"
                                               "（报表最多 1,000 页），无法生成报表：") +
                                path;
            QCOMPARE(run.lines.mid(2), (QStringList{box, box, box}));
        }
    }
    QCOMPARE(KEPTest::fileHash(path), hash);
    const QStringList copies = filesIn(folders.viewedCopies());
    QVERIFY2(copies.isEmpty(), qPrintable(copies.join(' ')));
}

void ClientProcessTest::viewWithinLimits(const std::function<void(const QString &)> &write,
                                         int exitCode, const QString &printed,
                                         bool reportBeyondItsBudget)
{
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    QVERIFY2(!prlimit.isEmpty(), "prlimit (util-linux) is needed to bound the viewer");
    ClientFolders folders;
    folders.prepareFor(false);
    const QString path = folders.file("申报材料.KEP");
    write(path);
    const QByteArray hash = KEPTest::fileHash(path);
    const QStringList snapshot = folders.snapshot();

    const QStringList viewing{folders.driver(), kToken, path};
    const int waitMs = KEPTest::kAddressSanitized ? 120000 : 10000;
    const ClientRun run =
        KEPTest::kAddressSanitized
            ? folders.run(viewing.first(), viewing.mid(1), false, QString(), waitMs)
            : folders.run(prlimit,
                          QStringList{QStringLiteral("--as=%1").arg(qint64(2) << 30),
                                      QStringLiteral("--")} +
                              viewing,
                          false, QString(), waitMs);
    QVERIFY2(run.finished,
             qPrintable(QStringLiteral("the viewer still ran after %1 s").arg(waitMs / 1000)));
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.lines, QStringList{QString(printed).replace("%path", path)});
    QCOMPARE(KEPTest::fileHash(path), hash);
    QStringList changed = changes(snapshot, folders.snapshot());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    QStringList copies = filesIn(folders.viewedCopies());
    QVERIFY2(copies.isEmpty(), qPrintable(copies.join(' ')));

    // The same file on the report's road, its preview, export and print
    // within the same limits: a file the viewer refuses gives its refusal
    // and no window, no report and no PDF; a file it shows gives its report
    // whole, or, where its texts need more pages than a report may have,
    // no pages and that bound, found before the layout, in the preview and
    // at each refusal of the export and the print.
    // A report that is shown is laid out three times, for its preview, its
    // export and its print: each of them within the viewer's time. One
    // refused for its pages is refused before any layout.
    QTemporaryDir reports;
    const int reportMs = exitCode == 0 && !reportBeyondItsBudget ? 3 * waitMs : waitMs;
    const ClientRun reported = runWithReport(folders, {path}, reports.path(), reportMs);
    QVERIFY2(reported.finished,
             qPrintable(QStringLiteral("the report still ran after %1 s").arg(reportMs / 1000)));
    QCOMPARE(reported.exitCode, exitCode);
    if (exitCode != 0) {
        QCOMPARE(reported.lines, QStringList{QString(printed).replace("%path", path)});
        QVERIFY(QDir(reports.path()).entryList(QDir::Files).isEmpty());
    } else if (reportBeyondItsBudget) {
        QVERIFY2(reported.lines.size() == 5, qPrintable(reported.lines.join('\n')));
        QCOMPARE(reported.lines.mid(0, 2),
                 (QStringList{QString(printed).replace("%path", path), "report\t0\t0\t0"}));
        const QString box = QStringLiteral("box\t报表无法生成\t报表超出排版限制"
                                           "（报表最多 1,000 页），无法生成报表：") +
                            path;
        QCOMPARE(reported.lines.mid(2), (QStringList{box, box, box}));
        QVERIFY(QDir(reports.path()).entryList(QDir::Files).isEmpty());
    } else {
        QVERIFY2(reported.lines.size() == 2, qPrintable(reported.lines.join('\n')));
        QCOMPARE(reported.lines.first(), QString(printed).replace("%path", path));
        const QStringList report = reported.lines.last().split('\t');
        QCOMPARE(report.value(0), QStringLiteral("report"));
        QVERIFY2(report.value(1).toInt() > 0, qPrintable(reported.lines.last()));
        QCOMPARE(report.mid(2), (QStringList{"1", "1"}));
    }
    QCOMPARE(KEPTest::fileHash(path), hash);
    changed = changes(snapshot, folders.snapshot());
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    copies = filesIn(folders.viewedCopies());
    QVERIFY2(copies.isEmpty(), qPrintable(copies.join(' ')));
}

// What the report's opening of a file by name (no table definitions given)
// takes from it, as the report driver opens it: its refusal, or, once
// opened, every row of every table kept as the report's data keeps them.
void ClientProcessTest::theReportsOpeningTakesNoObjectOfTheFileForATable_data()
{
    QTest::addColumn<Crafted>("crafted");
    QTest::addColumn<QString>("printed");
    const QString refused = QStringLiteral("refused\tnot a table of a declaration: ");
    QTest::newRow("a forged index over 400,000 rows")
        << Crafted::ForgedIndexOverBudget << refused + QStringLiteral("forged is an index");
    QTest::newRow("a forged index over 600,000 rows")
        << Crafted::ForgedIndexOverMemory << refused + QStringLiteral("forged is an index");
    QTest::newRow("a virtual table whose text has a comment after CREATE")
        << Crafted::CommentedVirtualTable
        << refused + QStringLiteral("KEP_Table_Papers is a virtual table");
    QTest::newRow("200,000 objects in the schema")
        << Crafted::SchemaObjects200000
        << refused + QStringLiteral("the schema holds more than %1 objects")
                         .arg(KEPUntrustedDatabase::kMostSchemaObjects);
}

void ClientProcessTest::theReportsOpeningTakesNoObjectOfTheFileForATable()
{
    QFETCH(Crafted, crafted);
    QFETCH(QString, printed);
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    QVERIFY2(!prlimit.isEmpty(), "prlimit (util-linux) is needed to bound the reader");
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("申报材料.KEP"));
    writeCrafted(crafted, path);
    const QByteArray hash = KEPTest::fileHash(path);

    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KEP_TEST_REPORT_OPENING"), path);
    reader.setProcessEnvironment(environment);
    const QStringList arguments{QCoreApplication::applicationFilePath()};
    if (KEPTest::kAddressSanitized) {
        reader.start(arguments.first(), QStringList());
    } else {
        reader.start(prlimit, QStringList{QStringLiteral("--as=%1").arg(qint64(2) << 30),
                                          QStringLiteral("--")} +
                                  arguments);
    }
    const int waitMs = KEPTest::kAddressSanitized ? 120000 : 10000;
    const bool finished = reader.waitForFinished(waitMs);
    if (!finished) {
        reader.kill();
        reader.waitForFinished(10000);
    }
    QVERIFY2(finished,
             qPrintable(QStringLiteral("the reader still ran after %1 s").arg(waitMs / 1000)));
    QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), printed);
    QCOMPARE(reader.exitCode(), 2);
    QCOMPARE(KEPTest::fileHash(path), hash);
    QCOMPARE(QDir(files.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("申报材料.KEP")});
}

// Run as a child with KEP_TEST_REPORT_OPENING naming a file: opens it as
// the report driver opens a file by name and prints "refused<TAB>why"
// (exit code 2), or reads every row of every table into memory and prints
// "read<TAB>rows" (exit code 0).
int openAsTheReport(const QString &path)
{
    sqlite3 *db = nullptr;
    QString error;
    if (KEPUntrustedDatabase::open(path, QByteArray(KEP_DATABASE_KEY), {}, &db, &error) !=
        SQLITE_OK) {
        std::printf("refused\t%s\n", error.toUtf8().constData());
        return 2;
    }
    QStringList tables;
    sqlite3_stmt *names = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &names,
                       nullptr);
    while (sqlite3_step(names) == SQLITE_ROW) {
        tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(names, 0)));
    }
    sqlite3_finalize(names);
    QVector<QVariantList> rows;
    for (const QString &table : tables) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + '"';
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            std::printf("failed\t%s\n", sqlite3_errmsg(db));
            return 1;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                         sqlite3_column_bytes(st, c));
            }
            rows << row;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    std::printf("read\t%d\n", int(rows.size()));
    return 0;
}

namespace {

// What a handed-in file holds beside a declaration's own, which the viewer
// shows all the same.
enum class Beside {
    // A table of its own, with a default and a generated column.
    TableWithDefaultAndGenerated,
    View,
    Trigger,
    // A table of its own that makes up most of a file of almost 1 GiB.
    BulkTable,
    // A work experience whose duties are one text as long as their field
    // takes, without a break opportunity, or of line breaks.
    DutiesWithoutBreaks,
    DutiesOfLineBreaks,
    // An unlimited list of as many rows as the viewing's budget allows.
    RowsWithinBudget,
    // The work experience at its page's limit of rows, the duties of each
    // Chinese as long as their field takes.
    ChineseDutiesInEveryRow,
};

void writeBeside(Beside beside, const QString &path)
{
    if (beside == Beside::RowsWithinBudget) {
        writeCrafted(Crafted::RowsWithinBudget, path);
        return;
    }
    writeHandedIn(path);
    KEPStorage storage(path, {});
    storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
    const KEPTableDef &work = Declarer_ImWorkExperience::tableDef();
    const QString duties = QStringLiteral("responsibilitiesAndContributions");
    const qint64 dutyBytes = KEPDeclarationBounds::mostTextBytes(duties);
    switch (beside) {
    case Beside::TableWithDefaultAndGenerated:
        storage.exec(
            "CREATE TABLE extra(a TEXT DEFAULT 'x', b TEXT GENERATED ALWAYS AS (a || 'y'));"
            " INSERT INTO extra(a) VALUES ('z')");
        break;
    case Beside::View:
        storage.exec("CREATE VIEW extraview AS SELECT 1 AS x");
        break;
    case Beside::Trigger:
        storage.exec("CREATE TRIGGER extratrigger AFTER INSERT ON KEP_Table_Registration "
                     "BEGIN SELECT 1; END");
        break;
    case Beside::BulkTable:
        storage.exec("CREATE TABLE bulk(x BLOB); WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL "
                     "SELECT i + 1 FROM r WHERE i < 950) INSERT INTO bulk SELECT "
                     "zeroblob(1048576) FROM r");
        break;
    case Beside::DutiesWithoutBreaks:
        storage.exec(
            insertRows(work, 1, duties, QStringLiteral("printf('%.*c', %1, 'x')").arg(dutyBytes)));
        break;
    case Beside::RowsWithinBudget:
        break;
    case Beside::ChineseDutiesInEveryRow:
        storage.exec(insertRows(
            work, KEPDeclarationBounds::mostRows(work.tableName), duties,
            QStringLiteral("replace(printf('%.*c', %1, 'x'), 'x', '职责')").arg(dutyBytes / 6)));
        break;
    case Beside::DutiesOfLineBreaks:
        storage.exec(insertRows(
            work, 1, duties, QStringLiteral("printf('x%.*cx', %1, char(10))").arg(dutyBytes - 2)));
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Beside)

// The report reads through the viewer's own judged connection: what the
// viewer shows, the preview, the export and the print show too, within the
// viewer's bounds of memory and time.
void ClientProcessTest::theReportOfAViewedFileShowsWhatTheViewerShows_data()
{
    QTest::addColumn<Beside>("beside");
    // Where the report is beyond its own bound: the box that says so.
    QTest::addColumn<QString>("refused");
    QTest::newRow("a table with a default and a generated column")
        << Beside::TableWithDefaultAndGenerated << QString();
    QTest::newRow("a view") << Beside::View << QString();
    QTest::newRow("a trigger") << Beside::Trigger << QString();
    QTest::newRow("a file of almost 1 GiB, most of it a table of its own")
        << Beside::BulkTable << QString();
    // The duties at their field's bound: one line of the cell holds a few
    // characters, so the report runs to many lines, within the time.
    QTest::newRow("duties at their bound without a break")
        << Beside::DutiesWithoutBreaks << QString();
    QTest::newRow("a list as long as the viewing's budget allows")
        << Beside::RowsWithinBudget << QString();
    QTest::newRow("the work experience's rows each with Chinese duties at their bound")
        << Beside::ChineseDutiesInEveryRow << QString();
    QTest::newRow("duties at their bound of line breaks")
        << Beside::DutiesOfLineBreaks << QString();
}

void ClientProcessTest::theReportOfAViewedFileShowsWhatTheViewerShows()
{
    QFETCH(Beside, beside);
    QFETCH(QString, refused);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty(),
             "prlimit (util-linux) is needed to bound the viewer");
    ClientFolders folders;
    folders.prepareFor(false);
    const QString path = folders.file("申报材料.KEP");
    writeBeside(beside, path);
    QVERIFY(QFileInfo(path).size() <= KEPViewedFile::kMostBytes);
    QVERIFY(beside != Beside::BulkTable || QFileInfo(path).size() > (qint64(900) << 20));
    QTemporaryDir reports;
    // The viewing of almost 1 GiB copies and judges it whole first: on a
    // machine the suite loads, that alone can take several seconds.
    const int waitMs = beside == Beside::BulkTable ? 30000 : 10000;
    const ClientRun run = runWithReport(folders, {path}, reports.path(), waitMs);
    QVERIFY2(run.finished,
             qPrintable(QStringLiteral("the viewer still ran after %1 s").arg(waitMs / 1000)));
    QCOMPARE(run.exitCode, 0);
    if (!refused.isEmpty()) {
        // Once in the preview, once for each of the export and the print.
        const QString box = refused.replace("%path", path);
        QCOMPARE(run.lines, (QStringList{viewingWindowLine(), "report\t0\t0\t0", box, box, box}));
        QVERIFY(QDir(reports.path()).entryList(QDir::Files).isEmpty());
        return;
    }
    QVERIFY2(run.lines.size() == 2, qPrintable(run.lines.join('\n')));
    QCOMPARE(run.lines.first(), viewingWindowLine());
    const QStringList report = run.lines.last().split('\t');
    QCOMPARE(report.value(0), QStringLiteral("report"));
    QVERIFY2(report.value(1).toInt() > 0, qPrintable(run.lines.last()));
    QCOMPARE(report.mid(2), (QStringList{"1", "1"}));
    const QStringList copies = filesIn(folders.viewedCopies());
    QVERIFY2(copies.isEmpty(), qPrintable(copies.join(' ')));
}

// Another program holds the file from after the window opened until the
// report is done. The editor's report reads the working file itself: it
// is no report, and says why, once in the preview and at each refusal of
// the export and the print, which write nothing. The viewer's report reads
// the private copy, which no other program holds: it is whole.
void ClientProcessTest::aFileHeldDuringTheReportsLayoutGivesNoReport_data()
{
    QTest::addColumn<bool>("viewing");
    QTest::newRow("in the editor") << false;
    QTest::newRow("in viewing") << true;
}

void ClientProcessTest::aFileHeldDuringTheReportsLayoutGivesNoReport()
{
    QFETCH(bool, viewing);
    ClientFolders folders;
    folders.prepareFor(false);
    QString path = folders.file("申报材料.KEP");
    if (viewing) {
        writeHandedIn(path);
    } else {
        QDir().mkpath(folders.appFolder() + "/KEPEditDatabase");
        path = folders.appFolder() + "/KEPEditDatabase/db";
        writeDeclaration(path);
    }
    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_HOLDER"),
                              QCoreApplication::applicationFilePath());
    QTemporaryDir reports;
    // The holder's start and the editor's wait for a held file (3 s) come
    // on top of the report's own work.
    const ClientRun run =
        runWithReport(folders, viewing ? QStringList{path} : QStringList(), reports.path(), 20000);
    QVERIFY2(run.finished, "the client still ran after 20 s");
    QCOMPARE(run.exitCode, 0);
    if (viewing) {
        QVERIFY2(run.lines.size() == 3, qPrintable(run.lines.join('\n')));
        QCOMPARE(run.lines.at(0), viewingWindowLine());
        QCOMPARE(run.lines.at(1), QStringLiteral("holder\theld"));
        QVERIFY2(run.lines.at(2).startsWith(QStringLiteral("report\t")) &&
                     run.lines.at(2).endsWith(QStringLiteral("\t1\t1")) &&
                     !run.lines.at(2).startsWith(QStringLiteral("report\t0")),
                 qPrintable(run.lines.at(2)));
        return;
    }
    const QString box = QStringLiteral("box\t提示\t申报文件正被其他程序使用：") + path;
    QCOMPARE(run.lines,
             (QStringList{"holder\theld", "report\t0\t0\t0", box, box, box,
                          "open\t制造业 - 先进基础工艺人才\tQImAdvBasicTechTalentsMainPage"}));
    QVERIFY(QDir(reports.path()).entryList(QDir::Files).isEmpty());
}

namespace {

// The text of every page of a PDF.
QString pdfText(const QString &path)
{
    QPdfDocument document;
    document.load(path);
    QString text;
    for (int page = 0; page < document.pageCount(); ++page) {
        text += document.getAllText(page).text();
    }
    return text;
}

} // namespace

void ClientProcessTest::aViewedFileReplacedOrRemovedIsShownAsItWasOpened_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::newRow("another declaration renamed over it") << true;
    QTest::newRow("removed") << false;
}

// Once the viewer has opened the file, another program renames another
// declaration over it, or removes it, while the window is open: the rows
// the window reads and its report (preview, export and print) are the
// first file's, and its copy goes with the viewer.
void ClientProcessTest::aViewedFileReplacedOrRemovedIsShownAsItWasOpened()
{
    QFETCH(bool, replaced);
    ClientFolders folders;
    folders.prepareFor(false);
    const QString path = folders.file("申报材料.KEP");
    const QString other = folders.file("另一份.KEP");
    const auto named = [](const QString &name) {
        return [name](Declaration &declaration) {
            Declarer_ImBasicInfo basic;
            basic.name = name;
            declaration.storeFirst(basic);
        };
    };
    writeHandedIn(path, QStringLiteral("张三"), named(QStringLiteral("张三")));
    writeHandedIn(other, QStringLiteral("李四"), named(QStringLiteral("李四")));
    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_REPLACE_VIEWED"),
                              replaced ? other : QStringLiteral("-"));
    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_QUERY"),
                              QStringLiteral("SELECT name FROM Declarer_ImBasicInfo"));
    QTemporaryDir reports;
    const ClientRun run = runWithReport(folders, {path}, reports.path());
    QVERIFY2(run.finished, "the viewer still ran after 10 s");
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.lines.size() == 4, qPrintable(run.lines.join('\n')));
    QCOMPARE(run.lines.at(0), viewingWindowLine());
    QCOMPARE(run.lines.at(1), replaced ? QStringLiteral("replaced") : QStringLiteral("removed"));
    QCOMPARE(run.lines.at(2), QStringLiteral("row\t张三"));
    QVERIFY2(run.lines.at(3).startsWith(QStringLiteral("report\t")) &&
                 run.lines.at(3).endsWith(QStringLiteral("\t1\t1")) &&
                 !run.lines.at(3).startsWith(QStringLiteral("report\t0")),
             qPrintable(run.lines.at(3)));
    for (const char *pdf : {"exported.pdf", "printed.pdf"}) {
        const QString text = pdfText(QDir(reports.path()).filePath(QLatin1String(pdf)));
        QVERIFY2(text.contains(QStringLiteral("张三")) && !text.contains(QStringLiteral("李四")),
                 qPrintable(text));
    }
    QCOMPARE(QFileInfo::exists(path), replaced);
    const QStringList copies = filesIn(folders.viewedCopies());
    QVERIFY2(copies.isEmpty(), qPrintable(copies.join(' ')));
}

void ClientProcessTest::aSchemaOfMoreObjectsThanADeclarationsIsRefusedAtOnce_data()
{
    // The rows put into the schema beside a handed-in declaration's.
    QTest::addColumn<qint64>("rows");
    QTest::newRow("a declaration as it was handed in") << qint64(0);
    QTest::newRow("20,000 more objects") << qint64(20000);
    QTest::newRow("200,000 more objects") << qint64(200000);
    QTest::newRow("2,000,000 more objects") << qint64(2000000);
}

// SQLite parses a file's whole schema before its first statement runs;
// 200,000 rows of it took a minute, and the time grew with the square of the
// rows. A schema of more objects than a declaration has is refused as no
// declaration, with its bound named, at once whatever its size (in well
// under a second on an idle machine; the bound below leaves room for the
// private copy of the 114 MB file on a loaded one); a declaration's own
// opens as it did.
void ClientProcessTest::aSchemaOfMoreObjectsThanADeclarationsIsRefusedAtOnce()
{
    QFETCH(qint64, rows);
    ClientFolders folders;
    folders.prepareFor(false);
    const QString path = folders.file("申报材料.KEP");
    writeHandedIn(path);
    if (rows > 0) {
        KEPStorage storage(path, {});
        storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
        addSchemaObjects(storage, rows);
    }
    const QByteArray hash = KEPTest::fileHash(path);
    const int waitMs = KEPTest::kAddressSanitized ? 120000 : 60000;
    QElapsedTimer timer;
    timer.start();
    const ClientRun run = folders.run(folders.driver(), {kToken, path}, false, QString(), waitMs);
    const qint64 elapsed = timer.elapsed();
    QVERIFY2(run.finished, "the viewer still ran after its wait");
    qInfo("%lld schema rows more: the viewer ended after %lld ms", rows, elapsed);
    if (rows == 0) {
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.lines, QStringList{viewingWindowLine()});
    } else {
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.lines,
                 QStringList{QStringLiteral("box\t无法查看申报文件\t该文件不是申报文件（数据库对象"
                                            "最多 %1 个），无法查看：%2")
                                 .arg(KEPUntrustedDatabase::kMostSchemaObjects)
                                 .arg(path)});
        // A sanitized build runs several times slower.
        QVERIFY2(elapsed < (KEPTest::kAddressSanitized ? 30000 : 10000),
                 qPrintable(QStringLiteral("refused after %1 ms").arg(elapsed)));
    }
    QCOMPARE(KEPTest::fileHash(path), hash);
    const QStringList copies = filesIn(folders.viewedCopies());
    QVERIFY2(copies.isEmpty(), qPrintable(copies.join(' ')));
}

void ClientProcessTest::theViewerAndItsReportReadTheSameColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // What the schema names it; empty where the column is dropped.
    QTest::addColumn<QString>("named");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("printed");
    QTest::newRow("NAME for the basic information's name") << "Declarer_ImBasicInfo"
                                                           << "name"
                                                           << "NAME" << 2 << notDeclarationLine();
    QTest::newRow("SHENBAORENXINGMING for the registration's ShenBaoRenXingMing")
        << "KEP_Table_Registration"
        << "ShenBaoRenXingMing"
        << "SHENBAORENXINGMING" << 2 << notDeclarationLine();
    QTest::newRow("the basic information without its name") << "Declarer_ImBasicInfo"
                                                            << "name"
                                                            << "" << 0 << viewingWindowLine();
}

// SQLite takes a column in any letter case, the reads of the viewer's pages
// only as its definition names it: a column named otherwise (the name 李明
// under it) is refused by the viewer and by its report alike, never shown
// empty in the window and printed in the report. A column missing reads
// empty in both, and the report is whole.
void ClientProcessTest::theViewerAndItsReportReadTheSameColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, named);
    QFETCH(int, exitCode);
    QFETCH(QString, printed);
    const auto write = [&](const QString &path) {
        writeHandedIn(path, QStringLiteral("李明"), [](Declaration &declaration) {
            Declarer_ImBasicInfo basic;
            basic.name = QStringLiteral("李明");
            declaration.storeFirst(basic);
        });
        KEPStorage storage(path, {});
        storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
        if (named.isEmpty()) {
            storage.exec(QStringLiteral("ALTER TABLE \"%1\" DROP COLUMN \"%2\"")
                             .arg(table, column)
                             .toUtf8());
        } else {
            renameInSchema(storage, table, column, named);
        }
    };
    viewWithinLimits(write, exitCode, printed);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("KEP_TEST_REPORT_OPENING")) {
        return openAsTheReport(qEnvironmentVariable("KEP_TEST_REPORT_OPENING"));
    }
    if (qEnvironmentVariableIsSet("KEP_TEST_HOLD_TRANSACTION")) {
        return holdTransaction(qEnvironmentVariable("KEP_TEST_HOLD_TRANSACTION"));
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    currentDbFilePath = dir.filePath(QStringLiteral("db"));
    KEPTest::DialogAnswering answering;
    return KEPTest::runTestClasses({[] { return std::make_unique<ClientProcessTest>(); }}, argc,
                                   argv);
}

namespace {

// Files within every bound of a value and of a list, as the viewing's one
// budget of memory takes them with their report.
enum class Budgeted {
    // 47,000 work-experience rows of empty values.
    EmptyWorkRows,
    // 25,000 work-experience rows, each with an attachment of 3,000 bytes.
    WorkRowsWithAttachments,
    // 19,000 work-experience rows, each with a 3,000-character attachment
    // name, which the report does not print (over 800 pages).
    WorkRowsWithLongAttachmentNames,
    // Nine attachments of 8 MiB: a short report that prints none of them.
    AttachmentsOfAShortReport,
    // Every attachment at its bound: fifteen of 8 MiB and the other material
    // of 20 MiB.
    AttachmentsAtTheirBounds,
    // A work-experience table holding only `id`, with 49,500 rows, beside
    // three attachments of 8 MiB: within the budget were its rows priced by
    // the file's one column.
    WorkRowsOfOnlyAnId,
    // As many work-experience rows as the budget takes with their report
    // (a hundred fewer): of empty values, and each with a 3,000-character
    // attachment name.
    EmptyWorkRowsAtTheBudget,
    WorkRowsWithLongAttachmentNamesAtTheBudget,
};

// The rows of the work experience the budget takes with their report, each
// holding that many bytes of text in columns no report prints, a hundred
// rows fewer for the declaration's other rows.
qint64 workRowsAtTheBudget(qint64 unprintedText)
{
    const KEPTableDef &work = Declarer_ImWorkExperience::tableDef();
    const KEPUntrustedTable judged = KEPDeclarationBounds::untrustedTables({&work}).first();
    return KEPUntrustedDatabase::kMostContentBytes /
               (KEPUntrustedDatabase::rowCostOf(judged) +
                KEPUntrustedDatabase::kTextWeight * unprintedText) -
           100;
}

// A row of `rows` rows in the table, the columns given their SQL values and
// every other column empty.
QByteArray insertValues(const KEPTableDef &def, qint64 rows, const QHash<QString, QString> &values)
{
    QStringList names;
    QStringList given;
    for (const KEPColumnDef &defined : def.columns) {
        names << '"' + defined.name + '"';
        given << values.value(defined.name, emptyValueSql(defined.kind));
    }
    return QStringLiteral("WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r "
                          "WHERE x < %1) INSERT INTO \"%2\" (%3) SELECT %4 FROM r")
        .arg(rows)
        .arg(def.tableName, names.join(", "), given.join(", "))
        .toUtf8();
}

// Attachments at their bound in the first `count` slots of the
// manufacturing plan's attachment row, the other material (20 MiB) among
// them only where every slot is filled.
QHash<QString, QString> attachmentValues(int count)
{
    QHash<QString, QString> values;
    const QVector<KEPColumnDef> &columns = KEP_Table_FuJian_Im::tableDef().columns;
    const bool every = count >= std::count_if(columns.cbegin(), columns.cend(), [](const auto &c) {
                           return c.kind == KEPColumnKind::Bytes;
                       });
    for (const KEPColumnDef &column : columns) {
        const bool other = column.name == QLatin1String("QiTaCaiLiaoShuJu");
        if (column.kind != KEPColumnKind::Bytes || values.size() == count || (other && !every)) {
            continue;
        }
        values.insert(column.name, QStringLiteral("randomblob(%1)")
                                       .arg(other ? KEPDeclarationBounds::kMostOtherMaterialBytes
                                                  : KEPDeclarationBounds::kMostAttachmentBytes));
    }
    return values;
}

void writeBudgeted(Budgeted budgeted, const QString &path)
{
    writeHandedIn(path);
    KEPStorage storage(path, {});
    storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
    const KEPTableDef &work = Declarer_ImWorkExperience::tableDef();
    const KEPTableDef &attachments = KEP_Table_FuJian_Im::tableDef();
    storage.exec("BEGIN");
    switch (budgeted) {
    case Budgeted::EmptyWorkRows:
        storage.exec(insertValues(work, 47000, {}));
        break;
    case Budgeted::WorkRowsWithAttachments:
        storage.exec(insertValues(work, 25000, {{"FuJianShuJu", "randomblob(3000)"}}));
        break;
    case Budgeted::WorkRowsWithLongAttachmentNames:
        storage.exec(insertValues(work, 19000, {{"FuJianMingCheng", "printf('%.*c', 3000, 'x')"}}));
        break;
    case Budgeted::AttachmentsOfAShortReport:
        storage.exec(insertValues(attachments, 1, attachmentValues(9)));
        break;
    case Budgeted::AttachmentsAtTheirBounds:
        storage.exec(insertValues(attachments, 1, attachmentValues(16)));
        break;
    case Budgeted::WorkRowsOfOnlyAnId:
        storage.exec("DROP TABLE \"" + work.tableName.toUtf8() + "\"");
        storage.exec("CREATE TABLE \"" + work.tableName.toUtf8() +
                     "\" (id INTEGER PRIMARY KEY AUTOINCREMENT)");
        storage.exec("WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r WHERE x < "
                     "49500) INSERT INTO \"" +
                     work.tableName.toUtf8() + "\" (id) SELECT x FROM r");
        storage.exec(insertValues(attachments, 1, attachmentValues(3)));
        break;
    case Budgeted::EmptyWorkRowsAtTheBudget:
        storage.exec(insertValues(work, workRowsAtTheBudget(0), {}));
        break;
    case Budgeted::WorkRowsWithLongAttachmentNamesAtTheBudget:
        storage.exec(insertValues(work, workRowsAtTheBudget(3000),
                                  {{"FuJianMingCheng", "printf('%.*c', 3000, 'x')"}}));
        break;
    }
    storage.exec("COMMIT");
}

// The peak line of a run (KEP_DRIVER_PEAK): resident KiB, processor ms and
// address space KiB; the run's other lines stay in *lines.
QList<qint64> takePeak(QStringList *lines)
{
    const QStringList peak = lines->isEmpty() ? QStringList() : lines->takeLast().split('\t');
    if (peak.value(0) != QLatin1String("peak")) {
        return {};
    }
    return {peak.value(1).toLongLong(), peak.value(2).toLongLong(), peak.value(3).toLongLong()};
}

} // namespace

Q_DECLARE_METATYPE(Budgeted)

namespace {

// The columns of the budgeted viewings: the file, and whether it is shown
// with its report whole (else refused for the budget before any read).
void budgetedViewingColumns()
{
    QTest::addColumn<Budgeted>("budgeted");
    QTest::addColumn<bool>("shown");
    // Where shown: its report runs to more pages than a report may have.
    QTest::addColumn<bool>("reportBeyondItsPages");
}

} // namespace

void ClientProcessTest::oneBudgetHoldsTheViewingOfListsAndItsReport_data()
{
    budgetedViewingColumns();
    QTest::newRow("47,000 work rows of empty values") << Budgeted::EmptyWorkRows << false << false;
    QTest::newRow("19,000 work rows of unprinted 3,000-character names")
        << Budgeted::WorkRowsWithLongAttachmentNames << false << false;
    QTest::newRow("25,000 work rows with 75 MB of attachments")
        << Budgeted::WorkRowsWithAttachments << false << false;
    QTest::newRow("as many work rows of empty values as the budget takes")
        << Budgeted::EmptyWorkRowsAtTheBudget << true << false;
    QTest::newRow("as many work rows of unprinted 3,000-character names as the budget takes")
        << Budgeted::WorkRowsWithLongAttachmentNamesAtTheBudget << true << false;
}

void ClientProcessTest::oneBudgetHoldsTheViewingOfListsAndItsReport()
{
    viewWithinTheBudget();
}

void ClientProcessTest::oneBudgetHoldsTheViewingOfAttachmentsAndItsReport_data()
{
    budgetedViewingColumns();
    QTest::newRow("a short report beside 72 MiB of attachments")
        << Budgeted::AttachmentsOfAShortReport << true << false;
    QTest::newRow("every attachment at its bound")
        << Budgeted::AttachmentsAtTheirBounds << false << false;
    QTest::newRow("49,500 work rows of only an id beside 24 MiB of attachments")
        << Budgeted::WorkRowsOfOnlyAnId << false << false;
}

void ClientProcessTest::oneBudgetHoldsTheViewingOfAttachmentsAndItsReport()
{
    viewWithinTheBudget();
}

// The file viewed, and viewed with its report (preview, export and print),
// each in the address space an empty declaration's viewing with its report
// takes beyond what it holds, plus the viewing's whole budget: shown whole
// or refused for the budget, the peak it held within the budget.
void ClientProcessTest::viewWithinTheBudget()
{
    QFETCH(Budgeted, budgeted);
    QFETCH(bool, shown);
    QFETCH(bool, reportBeyondItsPages);
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    QVERIFY2(!prlimit.isEmpty(), "prlimit (util-linux) is needed to bound the viewer");
    ClientFolders folders;
    folders.prepareFor(false);
    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_PEAK"), QStringLiteral("1"));
    QTemporaryDir reports;
    const QString empty = folders.file("空白.KEP");
    writeHandedIn(empty);
    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_REPORT"), reports.path());
    ClientRun run = KEPTest::kAddressSanitized
                        ? folders.run(folders.driver(), {kToken, empty}, false, QString(), 120000)
                        : folders.run(prlimit,
                                      {QStringLiteral("--as=%1").arg(qint64(2) << 30),
                                       QStringLiteral("--"), folders.driver(), kToken, empty},
                                      false, QString(), 30000);
    QVERIFY(run.finished);
    const QList<qint64> emptyPeak = takePeak(&run.lines);
    QCOMPARE(emptyPeak.size(), 3);
    QVERIFY2(run.lines.size() == 2, qPrintable(run.lines.join('\n')));
    // What the process reserves beyond what it holds.
    const qint64 ownAddressSpace = (emptyPeak.at(2) - emptyPeak.at(0)) * 1024;
    const qint64 addressSpace = ownAddressSpace + KEPUntrustedDatabase::kMostReadBytes;

    const QString path = folders.file("申报材料.KEP");
    writeBudgeted(budgeted, path);
    const QString refused =
        QStringLiteral("box\t无法查看申报文件\t该文件超出申报文件的大小或内容限制（全部内容最大 "
                       "256 MB），无法查看：") +
        path;
    for (const bool withReport : {false, true}) {
        QDir(reports.path()).removeRecursively();
        QDir().mkpath(reports.path());
        folders.changeEnvironment(QStringLiteral("KEP_DRIVER_REPORT"),
                                  withReport ? reports.path() : QString());
        // A sanitized build has no such limit, and its peak says nothing of
        // the code's (KEPSanitized.h).
        run = KEPTest::kAddressSanitized
                  ? folders.run(folders.driver(), {kToken, path}, false, QString(), 120000)
                  : folders.run(prlimit,
                                {QStringLiteral("--as=%1").arg(addressSpace), QStringLiteral("--"),
                                 folders.driver(), kToken, path},
                                false, QString(), 60000);
        QVERIFY2(run.finished, "the viewer still ran after its time");
        const QList<qint64> peak = takePeak(&run.lines);
        qInfo("%s: peak %lld KiB, %lld ms of processor, address space %lld KiB (empty: %lld KiB, "
              "%lld KiB; given %lld KiB)",
              withReport ? "with its report" : "viewed", peak.value(0), peak.value(1),
              peak.value(2), emptyPeak.at(0), emptyPeak.at(2), addressSpace / 1024);
        QVERIFY2(peak.size() == 3, qPrintable(run.lines.join('\n')));
        if (!shown) {
            QCOMPARE(run.exitCode, 2);
            QCOMPARE(run.lines, QStringList{refused});
        } else {
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.lines.value(0), viewingWindowLine());
            if (!withReport) {
                QCOMPARE(run.lines.size(), 1);
            } else if (reportBeyondItsPages) {
                QVERIFY2(run.lines.size() == 5, qPrintable(run.lines.join('\n')));
                QCOMPARE(run.lines.value(1), QStringLiteral("report\t0\t0\t0"));
            } else {
                QVERIFY2(run.lines.size() == 2, qPrintable(run.lines.join('\n')));
                const QStringList report = run.lines.value(1).split('\t');
                QCOMPARE(report.value(0), QStringLiteral("report"));
                QVERIFY2(report.value(1).toInt() > 0, qPrintable(run.lines.value(1)));
                QCOMPARE(report.mid(2), (QStringList{"1", "1"}));
            }
        }
        QVERIFY2(KEPTest::kAddressSanitized ||
                     peak.at(0) * 1024 <= KEPUntrustedDatabase::kMostReadBytes,
                 qPrintable(QString::number(peak.at(0))));
    }
}

// A viewed file whose texts print nothing, on the report's road (the
// viewing, then the preview, export and print of its report) within 2 GiB:
// every character of them counts against the characters a report lays out,
// so that a report of 5,000,000 of them is refused at once, before its
// layout, in each of the three, naming that bound, and one of 1,000,000 is
// whole; within 10 s, its peak far below what laying the 5,000,000 out takes.
void ClientProcessTest::aReportOfTextsThatPrintNothingIsWholeOrRefusedAtOnce_data()
{
    QTest::addColumn<Crafted>("crafted");
    QTest::addColumn<bool>("whole");
    QTest::newRow("zero-width spaces") << Crafted::ZeroWidthSpaces << false;
    QTest::newRow("word joiners") << Crafted::WordJoiners << false;
    QTest::newRow("zero-width joiners") << Crafted::ZeroWidthJoiners << false;
    QTest::newRow("combining marks among zero-width characters")
        << Crafted::MarksAmongZeroWidth << false;
    QTest::newRow("zero-width spaces within the layout's characters")
        << Crafted::ZeroWidthSpacesWithinTheLayout << true;
    QTest::newRow("marks after zero-width spaces within the layout's characters")
        << Crafted::MarksAfterZeroWidthWithinTheLayout << true;
}

void ClientProcessTest::aReportOfTextsThatPrintNothingIsWholeOrRefusedAtOnce()
{
    QFETCH(Crafted, crafted);
    QFETCH(bool, whole);
    ClientFolders folders;
    folders.prepareFor(false);
    const QString path = folders.file("申报材料.KEP");
    writeCrafted(crafted, path);
    folders.changeEnvironment(QStringLiteral("KEP_DRIVER_PEAK"), QStringLiteral("1"));
    QTemporaryDir reports;
    QElapsedTimer clock;
    clock.start();
    const ClientRun run = runWithReport(folders, {path}, reports.path(), 10000);
    const qint64 tookMs = clock.elapsed();
    QVERIFY2(run.finished, "the report still ran after 10 s");
    QVERIFY2(run.exitCode == 0, qPrintable(run.lines.join(QLatin1Char('\n'))));
    QVERIFY2(run.lines.size() == (whole ? 3 : 6), qPrintable(run.lines.join('\n')));
    QCOMPARE(run.lines.first(), viewingWindowLine());
    const QStringList report = run.lines.at(1).split('\t');
    QCOMPARE(report.value(0), QStringLiteral("report"));
    if (whole) {
        QVERIFY2(report.value(1).toInt() > 0, qPrintable(run.lines.at(1)));
        QCOMPARE(report.mid(2), (QStringList{"1", "1"}));
    } else {
        QCOMPARE(report.mid(1), (QStringList{"0", "0", "0"}));
        const QString box = QStringLiteral("box\t报表无法生成\t报表超出排版限制（报表最多排版 "
                                           "4,000,000 个字符），无法生成报表：") +
                            path;
        QCOMPARE(run.lines.mid(2, 3), (QStringList{box, box, box}));
        QVERIFY(QDir(reports.path()).entryList(QDir::Files).isEmpty());
    }
    const QStringList peak = run.lines.last().split('\t');
    QCOMPARE(peak.value(0), QStringLiteral("peak"));
    qInfo("%lld ms, peak %s KiB, %s ms of processor time", tookMs, qPrintable(peak.value(1)),
          qPrintable(peak.value(2)));
    // A sanitized build's peak says nothing of the code (KEPSanitized.h).
    QVERIFY2(KEPTest::kAddressSanitized || peak.value(1).toLongLong() <= 400000,
             qPrintable(peak.value(1)));
}

#include "test_client_process.moc"
