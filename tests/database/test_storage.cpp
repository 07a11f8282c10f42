/*
 * Tests the encrypted declaration storage from its schema and repairs to cached, uncached and
 * viewed openings, limits, records, transactions, locks, failure causes and file modes. A test
 * usually makes a file with the storage, changes it through a separate raw connection, opens it
 * again through the manager or the viewing, and then judges the outcome by raw queries, a hash of
 * the file or a listing of its folder, so the storage is not its own witness. Qt Test runs init()
 * before every data row, which gives each row a folder of its own. The sweep of the text columns
 * keeps a second folder, a writer and its results in the test object from row to row. Guards put
 * back the process-wide settings, hooks and modules that some tests replace, so rows can run in
 * any order.
 */
#include "KEPDeclarationBounds.h"
#include "KEPFileUtils.h"
#include "KEPRecords.h"
#include "KEPResultReads.h"
#include "KEPStorageDefinition.h"
#include "KEPStorageFailure.h"
#include "KEPStorageManager.h"
#include "KEPTemporaryCopies.h"
#include "KEPTestSupport.h"
#include "KEPTextColumns.h"
#include "KEPUntrustedDatabase.h"
#include "KEPUntrustedPromises.h"
#include "KEPViewedCopy.h"
#include "KEPViewedFile.h"
#include "RawDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

// The generator is seeded with the size, so one size gives the same bytes on every run: two calls
// of randomBytes(17) are equal, and a failure can be repeated.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// The statements a storage's synchronisation runs that read a table's
// columns one table at a time.
int columnReadsOfSynchronisation(const QString &path)
{
    // The storage is opened and closed within one call, so a second call on the same path judges
    // what the first one left in the file.
    std::unique_ptr<KEPStorage> storage = initStorage(path);
    storage->open(KEPOpenMode::ReadWrite);
    int reads = 0;
    // The trace begins after open(), so the statements of the opening itself are not counted.
    // SQLite takes a plain function here, so the lambda captures nothing and reaches the counter
    // through the context pointer; for a statement event the last argument is the statement's SQL
    // text.
    sqlite3_trace_v2(
        storage->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *context, void *, void *sql) {
            if (std::strstr(static_cast<const char *>(sql), "pragma_table_xinfo"))
                ++*static_cast<int *>(context);
            return 0;
        },
        &reads);
    storage->syncSchema();
    // The trace is taken off before the return because the counter was declared after the storage
    // and so ends its life first: a statement traced while the storage closes would write to a
    // variable that is gone.
    sqlite3_trace_v2(storage->handle(), 0, nullptr, nullptr);
    return reads;
}

// A declaration file with every table and one row of Declarer_Paper, made
// and closed by the storage.
void createDeclarationFile(const QString &path, const QByteArray &attachment = QByteArray())
{
    // The storage is closed when this pointer goes at the end of the function, so a caller can
    // open the file at once by any other road.
    std::unique_ptr<KEPStorage> storage = initStorage(path);
    storage->open(KEPOpenMode::ReadWrite);
    storage->syncSchema();
    Declarer_Paper paper;
    paper.titleChinese = QStringLiteral("kept");
    // A failed QVERIFY in a helper marks the test as failed and returns from the helper alone; the
    // calling test goes on with whatever file there is.
    QVERIFY(storage->insertRecord(paper));
    // Without an attachment KEP_Table_FuJian stays empty. Tests that update an attachment column
    // must therefore pass some bytes, or their UPDATE would touch no row.
    if (!attachment.isEmpty()) {
        KEP_Table_FuJian files;
        files.ShenFenZhengShuJu = attachment;
        QVERIFY(storage->insertRecord(files));
    }
}

// Statements that add `count` copies of the file's one paper.
QString morePapers(int count)
{
    // The temporary table drops the constraints of Declarer_Paper, so its id can be set to NULL,
    // and the insert then gives each copy a new id. The recursive counter is joined with the
    // copied rows: with one paper in the file, morePapers(9) leaves 10 rows and morePapers(10)
    // leaves 11. The counter starts with a row of its own, so a count of 0 would still add one.
    // The temporary table lasts as long as its connection, so one connection can run these
    // statements once.
    return QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM Declarer_Paper; "
                          "UPDATE copied SET id = NULL; "
                          "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r "
                          "WHERE x < %1) INSERT INTO Declarer_Paper SELECT copied.* FROM copied, r")
        .arg(count);
}

// The fields not set here keep their defaults. The id in particular stays 0 until an insert sets
// it, which the tests of refused inserts rely on.
KEP_Table_Header header(const QString &kind)
{
    KEP_Table_Header h;
    h.ShuJuKuMingCheng = kind;
    h.BanBenHao = QStringLiteral("1");
    h.DianNaoMingCheng = QStringLiteral("host");
    return h;
}

// Puts each row into one string in id order, such as "1|KEP_CLIENT|1|pc1|text". A NULL and an
// empty text both print as nothing, so the last cell gives the stored type of DianNaoMingCheng to
// tell them apart.
QStringList headerRows(RawDatabase &db)
{
    QStringList rows;
    for (const QVariantList &row :
         db.rows(QStringLiteral("SELECT id, ShuJuKuMingCheng, BanBenHao, DianNaoMingCheng, "
                                "typeof(DianNaoMingCheng) FROM KEP_Table_Header ORDER BY id"))) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << v.toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Compared as a list, so a synchronised table must have these columns in this order, not merely
// the same set of names.
const QStringList kHeaderColumns{"id",
                                 "ShuJuKuMingCheng",
                                 "ShuJuKuBanBenHao",
                                 "BanBenHao",
                                 "DianNaoMingCheng",
                                 "ChuangJianShiJian",
                                 "_USE_FOR_CHECK"};

// The viewing's snapshot of the file and its judged, bounded opening, as a
// viewer gets them; `failure` says why it did not open.
std::shared_ptr<KEPStorageWrapper> viewFile(const QString &file, KEPFailure *failure = nullptr)
{
    // The refusal is copied out whether or not the file opened, so an earlier value in the
    // caller's failure is replaced. After an opening that succeeds the tests find its detail
    // empty.
    KEPViewedFile::Refusal refusal;
    std::shared_ptr<KEPStorageWrapper> wrapper = KEPViewedFile::openSnapshot(file, &refusal);
    if (failure != nullptr)
        *failure = refusal.failure;
    return wrapper;
}

// The statement that makes the column's text in its table's rows as many
// bytes long.
QString textLengthSql(const KEPTest::TextColumn &text, qint64 bytes)
{
    // The precision given to printf's %c repeats the character, and 'x' is one byte in UTF-8, so
    // characters and bytes are the same number here. QString::arg leaves '%.*c' alone because no
    // digit follows its percent sign. There is no WHERE, so each row of the table gets the text.
    return QStringLiteral("UPDATE \"%1\" SET \"%2\" = printf('%.*c', %3, 'x')")
        .arg(text.table->tableName, text.column)
        .arg(bytes);
}

// SQLCipher's default iterations of the key's derivation for the
// connections this process keys from now on, put back when it goes. The
// derivation is most of what an opening costs and nothing of what it
// judges: a sweep of a thousand openings keys its files with a short one.
class ShortKeyDerivation
{
public:
    ShortKeyDerivation()
    {
        // The count is read before it is changed, so guards that nest each put back what they
        // found.
        m_kept = iterations();
        // SQLCipher does not store the count in the file, so a file keyed under this guard opens
        // again under the same count and otherwise looks like one with a wrong key. A test must
        // hold the guard from before the file is made until its last opening.
        setIterations(2);
    }
    ~ShortKeyDerivation() { setIterations(m_kept); }
    // A copy would put the count back a second time, and possibly while another guard still needs
    // the short one.
    ShortKeyDerivation(const ShortKeyDerivation &) = delete;
    ShortKeyDerivation &operator=(const ShortKeyDerivation &) = delete;

    static qint64 iterations()
    {
        // The default belongs to the library and not to a file, so any connection can read or set
        // it; an unkeyed one in memory costs no derivation and leaves nothing on disk.
        RawDatabase db(QStringLiteral(":memory:"), QByteArray());
        return db.rows(QStringLiteral("PRAGMA cipher_default_kdf_iter"))
            .value(0)
            .value(0)
            .toLongLong();
    }

private:
    static void setIterations(qint64 count)
    {
        RawDatabase db(QStringLiteral(":memory:"), QByteArray());
        db.exec(QStringLiteral("PRAGMA cipher_default_kdf_iter = %1").arg(count));
    }

    qint64 m_kept = 0;
};

// Modules in place of SQLite's own fts4, fts5 and rtree on every connection
// the process opens while it stands, counting each time one of them is
// created or connected to a virtual table.
class CountingModules
{
public:
    // Build this after the fixture file is made and before the opening under test. Connections
    // opened earlier keep SQLite's own modules, and the fixture needs those to create its virtual
    // tables.
    CountingModules()
    {
        connects() = 0;
        // SQLite calls each registered entry point as a connection opens, after its built-in
        // modules are in place, so a module made there under the same name takes the built-in
        // one's place. The cast is the form this interface asks for: it takes a function without
        // arguments and calls it with three.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&registerModules));
    }
    ~CountingModules()
    {
        // Without this, connections of later tests would still get the counting modules, whose
        // tables cannot be read.
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&registerModules));
    }
    CountingModules(const CountingModules &) = delete;
    CountingModules &operator=(const CountingModules &) = delete;

    // SQLite calls the module's functions without an object, so the count has to be static. The
    // constructor sets it to 0, and two of these objects alive at once would share it.
    static int &connects()
    {
        static int count = 0;
        return count;
    }

private:
    static int connect(sqlite3 *db, void *, int, const char *const *, sqlite3_vtab **table, char **)
    {
        // Counted before anything can fail, so an attempt that goes wrong is seen as well.
        ++connects();
        // SQLite requires a module to declare the table's columns before it reports success; one
        // column is enough, as nothing is read from it.
        const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x (x)");
        if (rc != SQLITE_OK)
            return rc;
        *table = static_cast<sqlite3_vtab *>(sqlite3_malloc(sizeof(sqlite3_vtab)));
        if (*table == nullptr)
            return SQLITE_NOMEM;
        // SQLite itself reads and writes fields of this structure, its error message among them,
        // so they must start as zero. The memory comes from sqlite3_malloc and goes back through
        // sqlite3_free in disconnect.
        std::memset(*table, 0, sizeof(sqlite3_vtab));
        return SQLITE_OK;
    }
    static int disconnect(sqlite3_vtab *table)
    {
        sqlite3_free(table);
        return SQLITE_OK;
    }
    static int bestIndex(sqlite3_vtab *, sqlite3_index_info *) { return SQLITE_OK; }
    // A statement that tries to read such a table fails here instead of finding it empty, so a
    // read cannot pass unnoticed.
    static int open(sqlite3_vtab *, sqlite3_vtab_cursor **) { return SQLITE_ERROR; }
    static int registerModules(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        // Static because SQLite keeps the pointer to the module for as long as the connection
        // lives, well after this function has returned.
        static sqlite3_module module = {};
        // xCreate serves a new virtual table and xConnect one that is already in the schema. Both
        // count, so neither road to a module escapes.
        module.xCreate = connect;
        module.xConnect = connect;
        module.xBestIndex = bestIndex;
        module.xDisconnect = disconnect;
        module.xDestroy = disconnect;
        module.xOpen = open;
        for (const char *name : {"fts4", "fts5", "rtree"})
            sqlite3_create_module(db, name, &module, nullptr);
        return SQLITE_OK;
    }
};

} // namespace

// Qt Test keeps its data columns as variants, so a type that is not Qt's own must be declared to
// the meta-type system before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(KEPCause)
Q_DECLARE_METATYPE(KEPLimit)
Q_DECLARE_METATYPE(QVector<KEPUntrustedTable>)

class StorageTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void newFileHasTheDeclarationSchema();
    void synchronisationKeepsRows_data();
    void synchronisationKeepsRows();
    void rebuildKeepsTheIdCounter();
    void conformingTablesAreNotReadColumnByColumn_data();
    void conformingTablesAreNotReadColumnByColumn();
    void failedSynchronisationLeavesTheFileAsItWas();

    void unreadableFileFailsAtOpening_data();
    void unreadableFileFailsAtOpening();
    void aNewWorkingFileAppearsOnlyWhole_data();
    void aNewWorkingFileAppearsOnlyWhole();
    void openingRetriesAfterAFailure();
    void cacheKeepsTheRealPath();
    void readOnlyViewingChangesNothing();
    void uncachedOpeningIsNeitherSynchronisedNorShared();
    void uncachedOpeningOfAMissingFileLeavesNothing_data();
    void uncachedOpeningOfAMissingFileLeavesNothing();
    void unsynchronisedFileReadsMissingColumnsAsEmpty_data();
    void unsynchronisedFileReadsMissingColumnsAsEmpty();
    void quotedTextIsNeverAStringLiteral();
    void viewedFileIsReadWithinLimits_data();
    void viewedFileIsReadWithinLimits();
    void viewingHasOneWorkBudget();
    void noModuleAViewedFileNamesRunsWhileItIsJudged_data();
    void noModuleAViewedFileNamesRunsWhileItIsJudged();
    void viewedCopyHoldsOffAWriterUntilItIsWhole();
    void textColumnsAreBoundedByTheirFields();
    void viewedCopyIsTakenAgainWhenTheFileChangesUnderIt();
    void viewedFileAtTheBoundsOpens();
    void everyTextColumnIsReadAtItsBoundAndRefusedAByteBeyond_data();
    void everyTextColumnIsReadAtItsBoundAndRefusedAByteBeyond();
    void theFuzzSeedsTablesAreTheDeclarations();
    void aFileThatOnceFoundAFaultIsRefusedOrReadWithinTheBounds_data();
    void aFileThatOnceFoundAFaultIsRefusedOrReadWithinTheBounds();

    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void nullLeftByAnotherProgramReadsAsEmpty();
    void columnReadAgreesWithTheFullRead_data();
    void columnReadAgreesWithTheFullRead();

    void recordOperations();
    void failedOperationsAreResults();
    void idsAreSixtyFourBit();
    void transactionsNest();
    void aFileHeldPastTheWaitFailsAndNamesWhy();
    void storageCodesAndErrnoNameOneCause_data();
    void storageCodesAndErrnoNameOneCause();
    void aFailedOpeningNamesItsCause_data();
    void aFailedOpeningNamesItsCause();
    void savesWhileViewersLoadAllSucceed();
    void savesWaitForAnotherConnectionsLock_data();
    void savesWaitForAnotherConnectionsLock();
    void fileAndJournalAreTheOwnersAloneWhateverTheUmask_data();
    void fileAndJournalAreTheOwnersAloneWhateverTheUmask();

    void onlySqlCipherIsLoaded();

private:
    // Only builds the name. Nothing is created, which the tests of missing files and folders need.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    static std::unique_ptr<RawDatabase> writeRowInEveryTable(const QString &file);
    void readGroupAtItsBounds(const QVector<KEPTest::TextColumn> &columns, int group);

    std::unique_ptr<QTemporaryDir> m_dir;
    // The sweep of the text columns: its folder, its file with a row in
    // every table and that file's writer, each column's group at the
    // bounds ("table.column") and what the group's viewing read of it.
    std::unique_ptr<QTemporaryDir> m_textColumnsDir;
    QString m_textColumnsFile;
    // Stays open from row to row, so each row changes the file over a connection that is already
    // keyed.
    std::unique_ptr<RawDatabase> m_textColumnsWriter;
    // The number of the file in which a column is tried at its bound. Columns of one number share
    // a file and a viewing.
    QHash<QString, int> m_textColumnGroups;
    // The value is the count of bytes read, as decimal text, or the words of the refusal, so a
    // failed comparison prints the reason. A key that is present also means that the column's
    // group has been read and need not be read again.
    QHash<QString, QString> m_textColumnsRead;
};

void StorageTest::init()
{
    // The new folder is made before the old one is deleted with its files, so two rows in a row
    // cannot get the same paths. This matters because the manager is one object for the whole
    // process and gives back a storage it already holds for a path.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The expected columns come from the conformance list written from the
// table documentation, not from the definitions that made the file.
void StorageTest::newFileHasTheDeclarationSchema()
{
    QFile list(QStringLiteral(KEP_TEST_DATA_DIR "/schema_columns.tsv"));
    QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines =
        QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QMap<QString, QStringList> expected;
    QStringList expectedOrder;
    // The first line holds the headings and is left out.
    for (const QString &line : lines.mid(1)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        // Six cells are read below; a shorter line would otherwise index past the end of the list.
        QVERIFY2(cells.size() >= 6, qPrintable(line));
        // The map sorts its tables by name, so the order in which the list names them is kept
        // apart for the check of the creation order.
        if (!expected.contains(cells[0]))
            expectedOrder << cells[0];
        // The cells are joined in the order the query below selects them: position from 1, name,
        // type, not null, key. The id of KEP_Table_Header, for one, becomes "1|id|INTEGER|1|1".
        expected[cells[0]] << QStringList{cells[1], cells[2], cells[3], cells[4], cells[5]}.join(
            QLatin1Char('|'));
    }
    QCOMPARE(expected.size(), 60);

    const QString file = path(QStringLiteral("db"));
    QVERIFY(KEPStorageManager::instance()->getStorageWrapper(file));
    RawDatabase db(file);
    const QStringList tables = db.tables();
    // The sets are compared first, so that a missing or surplus table is reported as such before
    // its columns or the order are looked at.
    QCOMPARE(QSet<QString>(tables.begin(), tables.end()),
             QSet<QString>(expectedOrder.begin(), expectedOrder.end()));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QStringList actual;
        // A column with a default value, or one that is generated or hidden, is left out by the
        // WHERE, so it shows as a missing line in the comparison. The position is cid + 1, because
        // SQLite counts columns from 0 and the list from 1.
        for (const QVariantList &row :
             db.rows(QStringLiteral(
                         "SELECT cid + 1, name, type, \"notnull\", pk FROM pragma_table_xinfo(?) "
                         "WHERE dflt_value IS NULL AND hidden = 0 ORDER BY cid"),
                     {it.key()})) {
            QStringList cells;
            for (const QVariant &v : row)
                cells << v.toString();
            actual << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(actual, it.value());
    }
    // The tables are created from the last definition to the first.
    std::reverse(expectedOrder.begin(), expectedOrder.end());
    QCOMPARE(tables, expectedOrder);
    QVERIFY(
        db.value(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'KEP_Table_Header'"))
            .toString()
            .contains(QLatin1String("\"id\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL")));
}

void StorageTest::synchronisationKeepsRows_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("hostType");

    // Names its columns, so that it also fits a table whose columns were made in another way, as
    // long as it has all of these.
    const QString twoRows = QStringLiteral(
        "INSERT INTO KEP_Table_Header (id, ShuJuKuMingCheng, ShuJuKuBanBenHao, BanBenHao, "
        "DianNaoMingCheng, "
        "ChuangJianShiJian, _USE_FOR_CHECK) VALUES (1, 'KEP_CLIENT', '1', '1', 'pc1', 't', ''), "
        "(2, '申报', '2', '2', 'pc2', 't', '')");
    const QStringList keptRows{"1|KEP_CLIENT|1|pc1|text", "2|申报|2|pc2|text"};

    // The dropped table comes back empty, and the other tables must still hold what they held.
    QTest::newRow("missing table created")
        << QStringList{"DROP TABLE KEP_Table_Header"} << QStringList() << "TEXT";
    QTest::newRow("extra column dropped, rows kept")
        << QStringList{twoRows, "ALTER TABLE KEP_Table_Header ADD COLUMN extra TEXT",
                       "UPDATE KEP_Table_Header SET extra = 'x'"}
        << keptRows << "TEXT";
    // The table here lacks BanBenHao. Its column is NOT NULL in the definition, so the rebuilt
    // rows hold an empty text there: "1|KEP_CLIENT||pc1|text".
    QTest::newRow("missing column, rows kept")
        << QStringList{"DROP TABLE KEP_Table_Header",
                       "CREATE TABLE KEP_Table_Header (id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
                       "NULL, "
                       "ShuJuKuMingCheng TEXT NOT NULL, ShuJuKuBanBenHao TEXT NOT NULL, "
                       "DianNaoMingCheng TEXT NOT NULL, ChuangJianShiJian TEXT NOT NULL, "
                       "_USE_FOR_CHECK TEXT NOT NULL)",
                       "INSERT INTO KEP_Table_Header VALUES (1, 'KEP_CLIENT', '1', 'pc1', 't', "
                       "''), "
                       "(2, '申报', '2', 'pc2', 't', '')"}
        << QStringList{"1|KEP_CLIENT||pc1|text", "2|申报||pc2|text"} << "TEXT";
    // DianNaoMingCheng lacks its NOT NULL, and one row holds a NULL there. Copied as it is, that
    // NULL would break the constraint of the new table; the trailing "text" in the expected row
    // shows that an empty text was stored instead.
    QTest::newRow("changed column, rows kept and NULL made empty")
        << QStringList{"DROP TABLE KEP_Table_Header",
                       "CREATE TABLE KEP_Table_Header (id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
                       "NULL, "
                       "ShuJuKuMingCheng TEXT NOT NULL, ShuJuKuBanBenHao TEXT NOT NULL, "
                       "BanBenHao TEXT NOT NULL, DianNaoMingCheng TEXT, ChuangJianShiJian TEXT NOT "
                       "NULL, "
                       "_USE_FOR_CHECK TEXT NOT NULL)",
                       "INSERT INTO KEP_Table_Header VALUES (1, 'KEP_CLIENT', '1', '1', NULL, 't', "
                       "''), "
                       "(2, '申报', '2', '2', 'pc2', 't', '')"}
        << QStringList{"1|KEP_CLIENT|1||text", "2|申报|2|pc2|text"} << "TEXT";
    // This table also lacks AUTOINCREMENT, and there are no rows to carry over.
    QTest::newRow("changed column of an empty table")
        << QStringList{"DROP TABLE KEP_Table_Header", "CREATE TABLE KEP_Table_Header (id INTEGER "
                                                      "PRIMARY KEY, ShuJuKuMingCheng TEXT)"}
        << QStringList() << "TEXT";
    // VARCHAR(20) and TEXT give a column the same affinity in SQLite, so values are stored alike
    // and no rebuild is needed. The expected type shows that the table was really left as it
    // stood.
    QTest::newRow("declared type alone differs: left alone")
        << QStringList{"DROP TABLE KEP_Table_Header",
                       "CREATE TABLE KEP_Table_Header (id INTEGER PRIMARY KEY AUTOINCREMENT NOT "
                       "NULL, "
                       "ShuJuKuMingCheng TEXT NOT NULL, ShuJuKuBanBenHao TEXT NOT NULL, "
                       "BanBenHao TEXT NOT NULL, DianNaoMingCheng VARCHAR(20) NOT NULL, "
                       "ChuangJianShiJian TEXT NOT NULL, _USE_FOR_CHECK TEXT NOT NULL)",
                       twoRows}
        << keptRows << "VARCHAR(20)";
}

void StorageTest::synchronisationKeepsRows()
{
    QFETCH(QStringList, setup);
    QFETCH(QStringList, rows);
    QFETCH(QString, hostType);

    const QString file = path(QStringLiteral("db"));
    createDeclarationFile(file);
    {
        // The raw connection ends with this block, so that it holds no lock when the storage opens
        // the file.
        RawDatabase db(file);
        for (const QString &sql : setup)
            QVERIFY2(db.exec(sql), qPrintable(db.error()));
    }

    QVERIFY(KEPStorageManager::instance()->getStorageWrapper(file));

    RawDatabase db(file);
    QCOMPARE(db.columns(QStringLiteral("KEP_Table_Header")), kHeaderColumns);
    QCOMPARE(headerRows(db), rows);
    QCOMPARE(db.value(QStringLiteral("SELECT type FROM pragma_table_xinfo('KEP_Table_Header') "
                                     "WHERE name = 'DianNaoMingCheng'"))
                 .toString(),
             hostType);
    // group_concat gives "kept" alone only if the table still has exactly its one row, so this
    // sees both a lost row and a doubled one.
    QCOMPARE(db.value(QStringLiteral("SELECT group_concat(titleChinese) FROM Declarer_Paper"))
                 .toString(),
             QStringLiteral("kept"));
    QCOMPARE(db.tables().size(), 60);
}

void StorageTest::rebuildKeepsTheIdCounter()
{
    const QString file = path(QStringLiteral("db"));
    createDeclarationFile(file);
    {
        RawDatabase db(file);
        // Ids 1 to 3 are given out and 3 is deleted, so the largest id in the table is 2 while
        // SQLite's counter stands at 3. A rebuild that copied the rows but not the counter would
        // hand out 3 again.
        QVERIFY(db.exec(QStringLiteral(
            "DROP TABLE KEP_Table_Header; "
            "CREATE TABLE KEP_Table_Header (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
            "ShuJuKuMingCheng TEXT NOT NULL); "
            "INSERT INTO KEP_Table_Header (ShuJuKuMingCheng) VALUES ('a'), ('b'), ('c'); "
            "DELETE FROM KEP_Table_Header WHERE id = 3")));
    }
    auto wrapper = KEPStorageManager::instance()->getStorageWrapper(file);
    QVERIFY(wrapper);
    KEP_Table_Header h = header(QStringLiteral("KEP_CLIENT"));
    QVERIFY(wrapper->insertRecord(h));
    // 4 follows the counter; 3 would follow the largest id left.
    QCOMPARE(h.id, qint64(4));
    QList<KEP_Table_Header> all;
    QVERIFY(KEPTest::appendRows(*wrapper, all));
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.at(1).ShuJuKuMingCheng, QStringLiteral("b"));
    // The old table had no such column, so its rows read it as empty after the rebuild.
    QCOMPARE(all.at(1).DianNaoMingCheng, QString());
}

// A file whose tables stand as their definitions create them is checked
// from the schema table alone; a table another program changed is read
// column by column and mended, and the next opening finds it conforming
// again.
void StorageTest::conformingTablesAreNotReadColumnByColumn_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("readAgain");

    // Without a change both synchronisations manage from the schema table, which is what keeps an
    // ordinary opening cheap.
    QTest::newRow("every table as made") << QString() << false << false;
    QTest::newRow("extra column") << QStringLiteral(
                                         "ALTER TABLE KEP_Table_Header ADD COLUMN extra TEXT")
                                  << true << false;
    QTest::newRow("missing column")
        << QStringLiteral("ALTER TABLE Declarer_Paper DROP COLUMN titleChinese") << true << false;
    // The names are written without quotes here, so the stored text differs from the definition's
    // although the columns agree. The text check fails, the columns are read and found right, and
    // the table is not rebuilt; its text therefore still differs the next time, and the columns
    // are read again.
    QTest::newRow("same columns, other text")
        << QStringLiteral("DROP TABLE KEP_Table_Header; "
                          "CREATE TABLE KEP_Table_Header (id INTEGER PRIMARY KEY AUTOINCREMENT "
                          "NOT NULL, ShuJuKuMingCheng TEXT NOT NULL, ShuJuKuBanBenHao TEXT NOT "
                          "NULL, BanBenHao TEXT NOT NULL, DianNaoMingCheng TEXT NOT NULL, "
                          "ChuangJianShiJian TEXT NOT NULL, _USE_FOR_CHECK TEXT NOT NULL)")
        << true << true;
}

void StorageTest::conformingTablesAreNotReadColumnByColumn()
{
    QFETCH(QString, change);
    QFETCH(bool, read);
    QFETCH(bool, readAgain);

    const QString file = path(QStringLiteral("db"));
    createDeclarationFile(file);
    if (!change.isEmpty()) {
        RawDatabase db(file);
        QVERIFY2(db.exec(change), qPrintable(db.error()));
    }
    // The order of these two matters: the first synchronisation mends the table, and the second
    // shows whether the file now conforms.
    QCOMPARE(columnReadsOfSynchronisation(file) > 0, read);
    QCOMPARE(columnReadsOfSynchronisation(file) > 0, readAgain);

    RawDatabase db(file);
    QCOMPARE(db.columns(QStringLiteral("KEP_Table_Header")), kHeaderColumns);
    QVERIFY(db.columns(QStringLiteral("Declarer_Paper")).contains(QStringLiteral("titleChinese")));
    QCOMPARE(db.tables().size(), 60);
}

void StorageTest::failedSynchronisationLeavesTheFileAsItWas()
{
    const QString file = path(QStringLiteral("db"));
    createDeclarationFile(file);
    {
        // Enterprise_Product is visited first and would be created; the
        // rebuild of Declarer_BoShi, visited last, cannot keep its
        // duplicate ids and fails.
        RawDatabase db(file);
        QVERIFY(db.exec(QStringLiteral("DROP TABLE Enterprise_Product; DROP TABLE Declarer_BoShi; "
                                       "CREATE TABLE Declarer_BoShi (id INTEGER, name TEXT); "
                                       "INSERT INTO Declarer_BoShi VALUES (1, 'a'), (1, 'b')")));
    }
    // Taken once the raw connection has closed, so later changes to the bytes come from the
    // refused opening.
    const QByteArray before = KEPTest::fileHash(file);

    const auto refused = KEPStorageManager::instance()->getStorageWrapper(file);
    QVERIFY(!refused);
    QVERIFY(!refused.failure().detail.isEmpty());

    // Creating Enterprise_Product had already been possible when the later table failed, so equal
    // bytes show that the whole synchronisation is one unit and was undone as one.
    QCOMPARE(KEPTest::fileHash(file), before);
    RawDatabase db(file);
    QVERIFY(!db.tables().contains(QStringLiteral("Enterprise_Product")));
    QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Declarer_BoShi")).toLongLong(), 2);
}

void StorageTest::unreadableFileFailsAtOpening_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // An empty working file is made anew (aNewWorkingFileAppearsOnlyWhole);
    // viewed or copied, it is refused as any other.
    QTest::addColumn<bool>("editingRefuses");
    // The key is checked only by reading: with the wrong one the first page does not decrypt, and
    // SQLite reports the file as no database. A file that was never encrypted and random bytes
    // meet the same end.
    QTest::newRow("wrong key") << "wrong key"
                               << "file is not a database" << true;
    QTest::newRow("plain SQLite file") << "plain"
                                       << "file is not a database" << true;
    QTest::newRow("random bytes") << "random"
                                  << "file is not a database" << true;
    QTest::newRow("empty file") << "empty"
                                << "file is not a database" << false;
    // The first page is whole here and opens with the key. The fault shows when pages the file
    // should have are not there, hence the other message.
    QTest::newRow("truncated file") << "truncated"
                                    << "malformed" << true;
}

// Takes the same bad file on three roads, for editing, for viewing and uncached. Each must refuse
// it while it opens and not at some later read, give SQLite's words, and leave the file alone.
void StorageTest::unreadableFileFailsAtOpening()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(bool, editingRefuses);

    const QString file = path(QStringLiteral("declaration.db"));
    if (kind == QLatin1String("wrong key") || kind == QLatin1String("plain")) {
        // The plain file is written with an empty key, which leaves it unencrypted; the other one
        // is encrypted with a key that is not the storage's.
        RawDatabase db(file, kind == QLatin1String("plain") ? QByteArray() : QByteArray("other!!"));
        QVERIFY(db.exec(
            QStringLiteral("CREATE TABLE KEP_Table_Header (id INTEGER PRIMARY KEY, x TEXT); "
                           "INSERT INTO KEP_Table_Header (x) VALUES ('row')")));
    } else if (kind == QLatin1String("random")) {
        // Three times 4096 bytes, so the file has a believable length and is judged by its
        // content.
        QVERIFY(KEPTest::writeFileBytes(file, randomBytes(3 * 4096)));
    } else if (kind == QLatin1String("empty")) {
        QVERIFY(KEPTest::writeFileBytes(file, QByteArray()));
    } else {
        // The large attachment spreads the file over many pages, so that cutting it in half takes
        // away pages and leaves the first one whole.
        createDeclarationFile(file, randomBytes(200000));
        const QByteArray whole = KEPTest::readFileBytes(file);
        QVERIFY(KEPTest::writeFileBytes(file, whole.left(whole.size() / 2)));
    }
    const QByteArray before = KEPTest::fileHash(file);

    KEPStorageManager *manager = KEPStorageManager::instance();
    if (editingRefuses) {
        const auto refused = manager->getStorageWrapper(file);
        QVERIFY(!refused);
        QVERIFY2(refused.failure().detail.contains(message), qPrintable(refused.failure().detail));
    }
    KEPFailure viewing;
    QVERIFY(!viewFile(file, &viewing));
    QVERIFY2(viewing.detail.contains(message), qPrintable(viewing.detail));
    const auto uncached = manager->openStorageWrapper(file);
    QVERIFY(!uncached);
    QVERIFY2(uncached.failure().detail.contains(message), qPrintable(uncached.failure().detail));

    QCOMPARE(KEPTest::fileHash(file), before);
    // The listing shows that no journal, snapshot or half-built file was left beside the refused
    // one.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"declaration.db"});
}

void StorageTest::aNewWorkingFileAppearsOnlyWhole_data()
{
    QTest::addColumn<bool>("emptyFileLeft");
    QTest::newRow("no file") << false;
    // What a start ended before the file was built used to leave.
    QTest::newRow("a zero-length file") << true;
}

// A working file is built under a name of its own and renamed into place
// with every table: nothing else is left beside it, and an empty file at
// its path is taken as a file never made.
void StorageTest::aNewWorkingFileAppearsOnlyWhole()
{
    QFETCH(bool, emptyFileLeft);
    const KEPTest::CarelessUmask umask;
    const QString file = path(QStringLiteral("db"));
    if (emptyFileLeft) {
        QVERIFY(KEPTest::writeFileBytes(file, QByteArray()));
        // The empty file is given a mode other than the 0600 expected below. The storage leaves
        // the mode of an existing declaration as it is, so 0600 at the end shows that a new file
        // took this one's place.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0644) == 0);
    }
    QStringList built;
    KEPStorageManager *manager = KEPStorageManager::instance();
    {
        const auto wrapper = manager->getStorageWrapper(file);
        QVERIFY2(wrapper, qPrintable(wrapper.failure().detail));
        QVERIFY(KEP_FOUND(wrapper->getRecordCount<KEP_Table_Header>()) == 0);
        // Listed while the storage is still open, hidden names included, so a building name or a
        // journal would be seen here.
        built =
            QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QCOMPARE(built, QStringList{"db"});
    QCOMPARE(KEPTest::modeOf(file), 0600);
    QCOMPARE(RawDatabase(file).tables().size(), 60);
}

void StorageTest::openingRetriesAfterAFailure()
{
    // The folder "later" does not exist yet, so the first opening has nowhere to put the file.
    const QString file = path(QStringLiteral("later/db"));
    KEPStorageManager *manager = KEPStorageManager::instance();
    const auto refused = manager->getStorageWrapper(file);
    QVERIFY(!refused);
    QVERIFY(!refused.failure().detail.isEmpty());
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("later")));
    // The same manager is asked for the same path: a failure must not be kept in its cache, or
    // this would be refused as well.
    auto wrapper = manager->getStorageWrapper(file);
    QVERIFY(wrapper);
    QCOMPARE(RawDatabase(file).tables().size(), 60);
}

void StorageTest::cacheKeepsTheRealPath()
{
    KEPStorageManager *manager = KEPStorageManager::instance();
    const QString mixed = path(QStringLiteral("Work.db"));
    auto first = manager->getStorageWrapper(mixed);
    QVERIFY(first);
    QCOMPARE(first->filePath(), mixed);
    QVERIFY(QFileInfo::exists(mixed));

    // A second request is served from the cache, without a new
    // synchronisation.
    QVERIFY(RawDatabase(mixed).exec(
        QStringLiteral("ALTER TABLE KEP_Table_Header ADD COLUMN later TEXT")));
    // A synchronisation drops a column that is not defined, so the column added just before is a
    // marker: it survives only if the cached storage was handed out without another one.
    QCOMPARE(manager->getStorageWrapper(mixed).get(), first.get());
    QVERIFY(RawDatabase(mixed)
                .columns(QStringLiteral("KEP_Table_Header"))
                .contains(QStringLiteral("later")));

#ifndef Q_OS_WIN
    // Two names that differ only in case are two files on such a file system. A cache that ignored
    // the case would give the first storage back here and mix the two declarations.
    const QString lower = path(QStringLiteral("work.db"));
    auto other = manager->getStorageWrapper(lower);
    QVERIFY(other);
    QVERIFY(other.get() != first.get());
    QStringList files = QDir(m_dir->path()).entryList(QDir::Files);
    files.sort(Qt::CaseSensitive);
    QCOMPARE(files, (QStringList{"Work.db", "work.db"}));
#endif
}

void StorageTest::readOnlyViewingChangesNothing()
{
    KEPStorageManager *manager = KEPStorageManager::instance();
    const QString missing = path(QStringLiteral("missing.db"));
    // An opening for editing would make the file; a viewing must not, and the next line checks
    // that.
    QVERIFY(!viewFile(missing));
    QVERIFY(!QFileInfo::exists(missing));

    const QString file = path(QStringLiteral("viewed.db"));
    createDeclarationFile(file);
    {
        RawDatabase db(file);
        // The file lacks a table and a column, both of which an opening for editing would mend. An
        // unchanged hash below therefore shows that the viewing left it unsynchronised.
        QVERIFY(db.exec(
            QStringLiteral("DROP TABLE Declarer_Paper; "
                           "ALTER TABLE KEP_Table_Header DROP COLUMN _USE_FOR_CHECK; "
                           "INSERT INTO KEP_Table_Header (ShuJuKuMingCheng, ShuJuKuBanBenHao, "
                           "BanBenHao, DianNaoMingCheng, ChuangJianShiJian) "
                           "VALUES ('KEP_CLIENT', '1', '1', 'pc', 't')")));
    }
    const QByteArray before = KEPTest::fileHash(file);

    auto viewed = viewFile(file);
    QVERIFY(viewed);
    QVERIFY(viewed->isReadOnly());
    QCOMPARE(KEP_FOUND(viewed->getRecordCount<KEP_Table_Header>()), 1);
    QList<KEP_Table_Header> rows;
    QVERIFY(KEPTest::appendRows(*viewed, rows));
    QCOMPARE(rows.size(), 1);
    KEP_Table_Header h = header(QStringLiteral("KEP_CLIENT"));
    // A refused insert leaves the record as it was, so its id is still 0 and the same record can
    // be used for the insert that succeeds further down.
    QVERIFY(!viewed->insertRecord(h));
    QCOMPARE(h.id, qint64(0));
    QCOMPARE(KEPTest::fileHash(file), before);
    // Each viewing reads a snapshot of its own.
    const auto again = viewFile(file);
    QVERIFY(again && again->storage() != viewed->storage());

    // A later request for editing gets a writable storage of its own.
    auto edited = manager->getStorageWrapper(file);
    QVERIFY(edited);
    QVERIFY(edited.get() != viewed);
    QVERIFY(!edited->isReadOnly());
    QVERIFY(edited->insertRecord(h));
    RawDatabase db(file);
    // The opening for editing did what the viewing did not: the table is back and the header has
    // all its columns again.
    QVERIFY(db.tables().contains(QStringLiteral("Declarer_Paper")));
    QCOMPARE(db.columns(QStringLiteral("KEP_Table_Header")), kHeaderColumns);
}

void StorageTest::uncachedOpeningIsNeitherSynchronisedNorShared()
{
    KEPStorageManager *manager = KEPStorageManager::instance();
    const QString file = path(QStringLiteral("copy.KEP"));
    createDeclarationFile(file);
    // The missing table is a marker: a synchronisation would create it again, and counting its
    // rows below would not fail.
    QVERIFY(RawDatabase(file).exec(QStringLiteral("DROP TABLE Declarer_Paper")));

    auto first = manager->openStorageWrapper(file);
    auto second = manager->openStorageWrapper(file);
    QVERIFY(first && second);
    QVERIFY(first->storage() != second->storage());
    QVERIFY(!first->isReadOnly());
    QVERIFY(first->getRecordCount<Declarer_Paper>().failed());

    KEP_Table_Header h = header(QStringLiteral("QRV2025_CLIENT_CHECKED"));
    // Written through the first storage and read through the second, which shows that both are
    // connections to the same file and not copies of it.
    QVERIFY(first->insertRecord(h));
    KEP_Table_Header read;
    QVERIFY(KEPTest::readFirst(*second, read));
    QCOMPARE(read, h);

    auto cached = manager->getStorageWrapper(file);
    QVERIFY(cached);
    // An uncached storage must not enter the cache either, or closing it would concern whoever
    // edits the file.
    QVERIFY(cached.get() != first.get() && cached.get() != second.get());
}

void StorageTest::uncachedOpeningOfAMissingFileLeavesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "copy.KEP";
    QTest::newRow("missing folder") << "gone/copy.KEP";
}

void StorageTest::uncachedOpeningOfAMissingFileLeavesNothing()
{
    QFETCH(QString, name);
    KEPStorageManager *manager = KEPStorageManager::instance();
    const auto refused = manager->openStorageWrapper(path(name));
    QVERIFY(!refused);
    QVERIFY(!refused.failure().detail.isEmpty());
    // openStorage is the lower road to the same opening and has to refuse in the same way.
    QVERIFY(!manager->openStorage(path(name)));
    // An empty listing covers both rows: neither the file nor the folder it was to lie in has been
    // created.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void StorageTest::unsynchronisedFileReadsMissingColumnsAsEmpty_data()
{
    QTest::addColumn<bool>("viewed");
    QTest::newRow("viewed read-only") << true;
    QTest::newRow("uncached copy") << false;
}

// An older file lacks columns that later versions added; viewing it never
// synchronises it, and its other values must show as they are.
void StorageTest::unsynchronisedFileReadsMissingColumnsAsEmpty()
{
    // The failure it expects shows as a debug line.
    const KEPTest::DebugLinesOn debugLines;
    QFETCH(bool, viewed);
    const QString file = path(QStringLiteral("older.KEP"));
    {
        std::unique_ptr<KEPStorage> storage = initStorage(file);
        storage->open(KEPOpenMode::ReadWrite);
        storage->syncSchema();
        Declarer_ImBasicInfo stored;
        stored.name = QStringLiteral("Zhang");
        stored.idNumber = QStringLiteral("11010119800101001X");
        stored.type_Id = 64;
        stored.time = QStringLiteral("kept");
        stored.duties = QStringLiteral("dropped");
        QVERIFY(storage->insertRecord(stored));
    }
    {
        RawDatabase db(file);
        // A text, an integer and a bytes column are dropped, one of each kind, since each has an
        // empty value of its own: an empty string, 0 and no bytes.
        QVERIFY2(
            db.exec(QStringLiteral("ALTER TABLE Declarer_ImBasicInfo DROP COLUMN duties; "
                                   "ALTER TABLE Declarer_ImBasicInfo DROP COLUMN plan_Id; "
                                   "ALTER TABLE Declarer_ImBasicInfo DROP COLUMN ZhengJianZhao; "
                                   "DROP TABLE Declarer_Paper")),
            qPrintable(db.error()));
    }
    const QByteArray before = KEPTest::fileHash(file);

    KEPStorageManager *manager = KEPStorageManager::instance();
    auto wrapper = viewed ? viewFile(file) : manager->openStorageWrapper(file).take();
    QVERIFY(wrapper);
    Declarer_ImBasicInfo row;
    // The three fields start with other values, so the read has to empty them. A read that merely
    // passed over a missing column would leave "before" and 5 in place.
    row.duties = QStringLiteral("before");
    row.plan_Id = 5;
    row.ZhengJianZhao = "before";
    QVERIFY(KEPTest::readFirst(*wrapper, row));
    QCOMPARE(row.duties, QString());
    QCOMPARE(row.plan_Id, qint64(0));
    QCOMPARE(row.ZhengJianZhao, QByteArray());
    QCOMPARE(row.name, QStringLiteral("Zhang"));
    QCOMPARE(row.idNumber, QStringLiteral("11010119800101001X"));
    QCOMPARE(row.type_Id, qint64(64));
    QCOMPARE(row.time, QStringLiteral("kept"));
    QList<Declarer_ImBasicInfo> rows;
    QVERIFY(KEPTest::appendRows(*wrapper, rows));
    QCOMPARE(rows.size(), 1);
    // The read of one record and the read of a list must agree on what a missing column gives.
    QCOMPARE(rows.first(), row);

    // A table the file lacks is no empty table: its read fails.
    const KEPResult<QList<Declarer_Paper>> papers = wrapper->getAllRecords<Declarer_Paper>();
    QVERIFY(papers.failed());
    QVERIFY2(papers.failure().detail.contains(QLatin1String("no such table")),
             qPrintable(papers.failure().detail));
    // Writing a row the table cannot hold fails instead of dropping values.
    if (!viewed) {
        // Qt Test fails the test if this message does not come, so the line also checks that the
        // failure is logged.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                             "^InsertRecord error: .*has no column named")));
        QVERIFY(!wrapper->insertRecord(row));
    }
    // The connection is closed before the hash is taken, so anything it would still write on
    // closing is counted too.
    wrapper.reset();
    QCOMPARE(KEPTest::fileHash(file), before);
}

void StorageTest::quotedTextIsNeverAStringLiteral()
{
    const QString file = path(QStringLiteral("db"));
    createDeclarationFile(file);
    KEPStorageManager *manager = KEPStorageManager::instance();
    // Takes a storage from each of the three roads, since the setting belongs to a connection and
    // one road could lack it.
    for (const auto &wrapper : {manager->getStorageWrapper(file).take(), viewFile(file),
                                manager->openStorageWrapper(file).take()}) {
        QVERIFY(wrapper);
        KEPStorage &storage = *wrapper->storage();
        try {
            // SQLite by default reads a double-quoted name it does not know as a string literal.
            // KEP_Table_Header has no column duties, so with that habit the query would give the
            // word itself for each row, and a missing column would pass for data.
            storage.exec("SELECT \"duties\" FROM KEP_Table_Header");
            QFAIL("an unknown quoted name was read as text");
        } catch (const KEPStorageError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("no such column")),
                     e.what());
        }
    }
}

void StorageTest::viewedFileIsReadWithinLimits_data()
{
    // What is done to the file before it is viewed.
    QTest::addColumn<QString>("crafted");
    // What then runs on the viewing connection; empty where the opening
    // itself is refused.
    QTest::addColumn<QByteArray>("statement");
    QTest::addColumn<QString>("error");
    // The cause the failure gives, and the bound it names with its figure.
    QTest::addColumn<KEPCause>("cause");
    QTest::addColumn<KEPLimit>("limit");
    QTest::addColumn<qint64>("most");

    const QByteArray longest = QByteArray::number(KEPUntrustedDatabase::kLongestValue);
    const QString attachment = QString::number(KEPDeclarationBounds::kMostAttachmentBytes);
    const qint64 titleBytes = KEPDeclarationBounds::mostTextBytes(QStringLiteral("titleChinese"));
    const QString text = QString::number(titleBytes);
    const KEPCause foreign = KEPCause::NotDeclaration;
    const KEPCause beyond = KEPCause::BeyondLimits;
    QTest::newRow("a view in place of a table")
        << "DROP TABLE Declarer_Award; CREATE VIEW Declarer_Award AS SELECT 1 AS id" << QByteArray()
        << "not a table of a declaration: Declarer_Award is a view" << foreign << KEPLimit::None
        << qint64(0);
    QTest::newRow("a view under another letter case")
        << "DROP TABLE KEP_Table_Header; CREATE VIEW kep_table_header AS SELECT 1 AS id"
        << QByteArray() << "not a table of a declaration: kep_table_header is a view" << foreign
        << KEPLimit::None << qint64(0);
    QTest::newRow("a virtual table in place of a table")
        << "DROP TABLE Declarer_Paper; CREATE VIRTUAL TABLE Declarer_Paper USING fts4(x)"
        << QByteArray() << "not a table of a declaration: Declarer_Paper is a virtual table"
        << foreign << KEPLimit::None << qint64(0);
    QTest::newRow("an index on a table of the declaration")
        << "CREATE INDEX byName ON Declarer_Award (name)" << QByteArray()
        << "not a table of a declaration: Declarer_Award has an index: byName" << foreign
        << KEPLimit::None << qint64(0);
    // The root page of Declarer_Award is pointed at that of KEP_Table_Header, so reading one table
    // would give the other's rows. writable_schema permits this edit of the schema table and is
    // turned off again at the end.
    QTest::newRow("a table read through another table's b-tree")
        << "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET rootpage = (SELECT rootpage "
           "FROM sqlite_schema WHERE name = 'KEP_Table_Header') WHERE name = 'Declarer_Award'; "
           "PRAGMA writable_schema = OFF"
        << QByteArray() << "%shares" << foreign << KEPLimit::None << qint64(0);
    // A generated column is computed when it is read, so a small file could yield 60,000,000 bytes
    // here without storing them.
    QTest::newRow("a generated column in place of a defined one")
        << "DROP TABLE Declarer_Award; CREATE TABLE Declarer_Award (id INTEGER PRIMARY KEY, "
           "name TEXT GENERATED ALWAYS AS (printf('%.*c', 60000000, 'x')) VIRTUAL)"
        << QByteArray()
        << "not a table of a declaration: Declarer_Award.name is generated or hidden" << foreign
        << KEPLimit::None << qint64(0);
    QTest::newRow("a column the definition does not have")
        << "ALTER TABLE Declarer_Award ADD COLUMN extra TEXT" << QByteArray()
        << "not a table of a declaration: Declarer_Award.extra is not defined" << foreign
        << KEPLimit::None << qint64(0);
    QTest::newRow("a default of the file's own")
        << "ALTER TABLE Declarer_Award ADD COLUMN extra TEXT NOT NULL DEFAULT 'x'" << QByteArray()
        << "not a table of a declaration: Declarer_Award.extra has a default value" << foreign
        << KEPLimit::None << qint64(0);
    // Synchronisation lets a type of the same affinity stand, but BLOB in place of TEXT changes
    // how values are kept, so the viewing refuses it.
    QTest::newRow("a defined column of another declared type")
        << "DROP TABLE Declarer_Award; CREATE TABLE Declarer_Award (id INTEGER PRIMARY KEY, "
           "name BLOB)"
        << QByteArray() << "not a table of a declaration: Declarer_Award.name is declared BLOB"
        << foreign << KEPLimit::None << qint64(0);
    // SQLite compares column names without regard to case and would accept this one; the judgement
    // compares them exactly and says that NAME is not defined.
    QTest::newRow("a defined column under another letter case")
        << "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, '\"name\"', "
           "'\"NAME\"') WHERE name = 'Declarer_Award'; PRAGMA writable_schema = OFF"
        << QByteArray() << "not a table of a declaration: Declarer_Award.NAME is not defined"
        << foreign << KEPLimit::None << qint64(0);
    // Objects beside the declaration's, each a table of a name of its own
    // without a b-tree, which the judgement itself would leave alone.
    const QString objects = QString::number(KEPUntrustedDatabase::kMostSchemaObjects);
    // The number to add is worked out first and kept in a temporary table, because the count would
    // grow while the rows go in. If the schema held 70 objects and 100 were wanted, 30 would be
    // added, extra1 to extra30. Their root page is 0, which is how an object without a b-tree
    // stands in the schema.
    const QString manySchemaObjects =
        QStringLiteral("CREATE TEMP TABLE wanted AS SELECT %1 - count(*) AS n FROM sqlite_schema; "
                       "PRAGMA writable_schema = ON; WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL "
                       "SELECT i + 1 FROM r WHERE i < (SELECT n FROM temp.wanted)) "
                       "INSERT INTO sqlite_schema SELECT 'table', 'extra' || i, 'extra' || i, 0, "
                       "'CREATE TABLE extra' || i || ' (x)' FROM r; PRAGMA writable_schema = OFF");
    const QString schemaBound = QStringLiteral("not a table of a declaration: the schema holds "
                                               "more than %1 objects")
                                    .arg(objects);
    QTest::newRow("as many schema objects as a declaration may have")
        << manySchemaObjects.arg(objects) << QByteArray("SELECT count(*) FROM sqlite_schema")
        << QString() << KEPCause::None << KEPLimit::None << qint64(0);
    // One object more than the row above, so the two together fix the bound on both sides.
    QTest::newRow("a schema object past the most a declaration may have")
        << manySchemaObjects.arg(KEPUntrustedDatabase::kMostSchemaObjects + 1) << QByteArray()
        << schemaBound << foreign << KEPLimit::SchemaObjects
        << qint64(KEPUntrustedDatabase::kMostSchemaObjects);
    QTest::newRow("20,000 schema objects")
        << manySchemaObjects.arg(20000) << QByteArray() << schemaBound << foreign
        << KEPLimit::SchemaObjects << qint64(KEPUntrustedDatabase::kMostSchemaObjects);
    // An object's text of the schema's longest, and a byte longer.
    const QString longSchemaText =
        QStringLiteral("PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('table', "
                       "'long', 'long', 0, printf('CREATE TABLE long (x /*%.*c*/)', %1 - 26, "
                       "'x')); PRAGMA writable_schema = OFF");
    QTest::newRow("a schema text at its bound")
        << longSchemaText.arg(KEPUntrustedDatabase::kLongestSchemaText)
        << QByteArray("SELECT count(*) FROM sqlite_schema WHERE length(sql) = ") +
               QByteArray::number(KEPUntrustedDatabase::kLongestSchemaText)
        << QString() << KEPCause::None << KEPLimit::None << qint64(0);
    QTest::newRow("a schema text a byte past its bound")
        << longSchemaText.arg(KEPUntrustedDatabase::kLongestSchemaText + 1) << QByteArray()
        << "not a table of a declaration: an object of the schema is longer than 16 KiB" << foreign
        << KEPLimit::SchemaText << KEPUntrustedDatabase::kLongestSchemaText;
    // The file has one paper and ten are added, so it holds 11 where 10 are allowed.
    QTest::newRow("a list a row past its page's limit")
        << morePapers(10) << QByteArray()
        << "beyond the limits of a declaration: Declarer_Paper holds more than 10 rows" << beyond
        << KEPLimit::ListRows << qint64(10);
    QTest::newRow("a text a byte past its bound")
        << "UPDATE Declarer_Paper SET titleChinese = printf('%.*c', " + text + " + 1, 'x')"
        << QByteArray()
        << "beyond the limits of a declaration: Declarer_Paper.titleChinese holds a value longer "
           "than 128 KiB"
        << beyond << KEPLimit::Text << titleBytes;
    // zeroblob makes the long value without its bytes being written out in the statement.
    QTest::newRow("an attachment a byte past its bound")
        << "UPDATE KEP_Table_FuJian SET ShenFenZhengShuJu = zeroblob(" + attachment + " + 1)"
        << QByteArray()
        << "beyond the limits of a declaration: KEP_Table_FuJian.ShenFenZhengShuJu holds a value "
           "longer than 8 MiB"
        << beyond << KEPLimit::Attachment << KEPDeclarationBounds::kMostAttachmentBytes;
    QTest::newRow("the other material a byte past its bound")
        << "UPDATE KEP_Table_FuJian SET QiTaCaiLiaoShuJu = zeroblob(" +
               QString::number(KEPDeclarationBounds::kMostOtherMaterialBytes) + " + 1)"
        << QByteArray()
        << "beyond the limits of a declaration: KEP_Table_FuJian.QiTaCaiLiaoShuJu holds a value "
           "longer than 20 MiB"
        << beyond << KEPLimit::OtherMaterial << KEPDeclarationBounds::kMostOtherMaterialBytes;
    // The statement has no end of its own, so it stops only when the work budget is spent. The
    // figure is the number of checks times the steps between two of them, multiplied as 64-bit
    // numbers so that it cannot overflow an int.
    QTest::newRow("an endless statement")
        << QString()
        << QByteArray("WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r) "
                      "SELECT count(*) FROM r")
        << "interrupted" << beyond << KEPLimit::Work
        << qint64(KEPUntrustedDatabase::kMostChecks) * KEPUntrustedDatabase::kStepsPerCheck;
    QTest::newRow("a value beyond the longest")
        << QString() << QByteArray("SELECT zeroblob(") + longest + " + 1)"
        << "string or blob too big" << beyond << KEPLimit::Value
        << KEPUntrustedDatabase::kLongestValue;
    // 400,000 distinct values of about 1,000 bytes each come to some 400 MB. temp_store = MEMORY
    // keeps the set of values already seen in memory instead of a temporary file, so the heap
    // limit is what it meets.
    QTest::newRow("a statement beyond the heap")
        << QString()
        << QByteArray("PRAGMA temp_store = MEMORY; WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL "
                      "SELECT x + 1 FROM r WHERE x < 400000) "
                      "SELECT count(DISTINCT zeroblob(1000) || x) FROM r")
        << "out of memory" << beyond << KEPLimit::Heap << KEPUntrustedDatabase::kMostHeapBytes;
}

void StorageTest::viewedFileIsReadWithinLimits()
{
    QFETCH(QString, crafted);
    QFETCH(QByteArray, statement);
    QFETCH(QString, error);
    QFETCH(KEPCause, cause);
    QFETCH(KEPLimit, limit);
    QFETCH(qint64, most);
    const QString file = path(QStringLiteral("viewed.db"));
    // The few bytes give KEP_Table_FuJian a row, which the cases that lengthen an attachment need.
    createDeclarationFile(file, "%PDF-");
    if (!crafted.isEmpty()) {
        RawDatabase db(file);
        QVERIFY2(db.exec(crafted), qPrintable(db.error()));
    }
    KEPFailure failure;
    const auto viewed = viewFile(file, &failure);
    // An empty statement marks a case that the opening must refuse. Otherwise the file has to
    // open, and the statement is what may fail.
    if (statement.isEmpty()) {
        QVERIFY(!viewed);
    } else {
        QVERIFY(viewed);
        try {
            viewed->storage()->exec(statement);
        } catch (const KEPStorageError &) {
            // The failure is taken from the storage after it has thrown, since the exception alone
            // does not carry the cause and the bound compared below. If the statement succeeds,
            // the failure stays as the opening left it, with an empty detail and no cause.
            failure = viewed->storage()->caughtFailure();
        }
    }
    // Which of the two comes first in the schema is SQLite's to say.
    if (error == QLatin1String("%shares")) {
        // The row that shares a b-tree has a marker for its message, because the two table names
        // can come in either order; the parts of the message are looked for one by one.
        QVERIFY2(failure.detail.startsWith(QLatin1String("not a table of a declaration: ")) &&
                     failure.detail.contains(QLatin1String(" shares its b-tree with ")) &&
                     failure.detail.contains(QLatin1String("KEP_Table_Header")) &&
                     failure.detail.contains(QLatin1String("Declarer_Award")),
                 qPrintable(failure.detail));
    } else {
        QCOMPARE(failure.detail, error);
    }
    QCOMPARE(failure.cause, cause);
    QCOMPARE(failure.limit, limit);
    QCOMPARE(failure.most, most);
}

// A writer that would commit between any two pieces of a viewed file's copy
// is held off until the copy is whole, so that the viewing shows the one
// state the file had; its save goes in once the copy is taken.
void StorageTest::viewedCopyHoldsOffAWriterUntilItIsWhole()
{
    const QString file = path(QStringLiteral("viewed.db"));
    // 4 MiB, so that the copy takes more than two pieces and the writer gets a chance between
    // them.
    constexpr int kBytes = 4 << 20;
    const QByteArray before(kBytes, 'A');
    createDeclarationFile(file, before);
    KEPStorage writer(file, {});
    writer.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
    // The hook runs in the middle of the copy, so a writer that waited for the copy's lock would
    // hold up the very copy it waits for. With no timeout its save fails at once.
    writer.setBusyTimeoutForTesting(0);
    // Each save writes other bytes: SQLite writes no page whose bytes stay.
    const auto save = [kBytes](int round) {
        // The letter is 'B' plus the round modulo 24, so it runs from B to Y and is never the A
        // the file began with. BEGIN IMMEDIATE takes the write lock at the start, and COMMIT then
        // needs the file to itself, which a reader's lock denies.
        return "BEGIN IMMEDIATE; UPDATE KEP_Table_FuJian SET ShenFenZhengShuJu = "
               "CAST(printf('%.*c', " +
               QByteArray::number(kBytes) + ", '" + QByteArray(1, char('B' + round % 24)) +
               "') AS BLOB); COMMIT";
    };
    int pieces = 0;
    int saved = 0;
    KEPViewedCopy::setCopiedPieceHookForTesting([&](qint64) {
        ++pieces;
        try {
            writer.exec(save(pieces));
            ++saved;
        } catch (const KEPStorageError &) {
            // The failed save leaves its transaction open; without this the next BEGIN would fail
            // for that reason and not because of the copy.
            writer.exec("ROLLBACK");
        }
    });
    // The hook refers to local variables of this test, and a failing QVERIFY leaves the function
    // early, so a guard takes the hook away on every road out.
    const auto unhook = qScopeGuard([] { KEPViewedCopy::setCopiedPieceHookForTesting({}); });
    KEPFailure failure;
    const auto viewed = viewFile(file, &failure);
    KEPViewedCopy::setCopiedPieceHookForTesting({});
    QVERIFY2(viewed, qPrintable(failure.detail));
    // Without several pieces the hook would have had no chance to disturb the copy, and the zero
    // below would prove nothing.
    QVERIFY2(pieces > 2, qPrintable(QString::number(pieces)));
    QCOMPARE(saved, 0);
    const KEPResult<KEP_Table_FuJian> shown = viewed->getFirstRecord<KEP_Table_FuJian>();
    QVERIFY(shown.found());
    QVERIFY2(shown->ShenFenZhengShuJu == before,
             qPrintable(QString::fromLatin1(shown->ShenFenZhengShuJu.left(8))));
    // This throws if the save is refused. The viewing is still open at this point, so it also
    // shows that a viewing holds no lock on the file it came from.
    writer.exec(save(0));
}

// A viewed file that a writer holds, so that no reader's lock can be had,
// and that the writer changes while its copy is taken: the copy is taken
// once more, and the viewing shows the one state the file had after the
// change, whole.
void StorageTest::viewedCopyIsTakenAgainWhenTheFileChangesUnderIt()
{
    const QString file = path(QStringLiteral("viewed.db"));
    constexpr int kBytes = 4 << 20;
    createDeclarationFile(file, QByteArray(kBytes, 'A'));
    KEPStorage writer(file, {});
    writer.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
    writer.setBusyTimeoutForTesting(0);
    writer.exec("BEGIN EXCLUSIVE");
    // Declared after the writer, so it runs before the writer is destroyed and ends the exclusive
    // transaction that is open at that time.
    const auto letGo = qScopeGuard([&writer] { writer.exec("COMMIT"); });
    int pieces = 0;
    KEPViewedCopy::setCopiedPieceHookForTesting([&](qint64) {
        // Only the first piece triggers the change. The transaction is committed and the exclusive
        // lock taken again at once, so the first copy is out of date while later pieces, those of
        // the second copy among them, find the file at rest.
        if (++pieces == 1) {
            writer.exec("UPDATE KEP_Table_FuJian SET ShenFenZhengShuJu = CAST(printf('%.*c', " +
                        QByteArray::number(kBytes) + ", 'B') AS BLOB); COMMIT; BEGIN EXCLUSIVE");
        }
    });
    const auto unhook = qScopeGuard([] { KEPViewedCopy::setCopiedPieceHookForTesting({}); });
    KEPFailure failure;
    const auto viewed = viewFile(file, &failure);
    KEPViewedCopy::setCopiedPieceHookForTesting({});
    QVERIFY2(viewed, qPrintable(failure.detail));
    QVERIFY2(pieces > 2, qPrintable(QString::number(pieces)));
    const KEPResult<KEP_Table_FuJian> shown = viewed->getFirstRecord<KEP_Table_FuJian>();
    QVERIFY(shown.found());
    // A copy made of pieces from both states would hold some A; all B means that the copy was
    // taken afresh after the commit.
    QVERIFY2(shown->ShenFenZhengShuJu == QByteArray(kBytes, 'B'),
             qPrintable(QString::fromLatin1(shown->ShenFenZhengShuJu.left(8))));
}

// The work budget is the viewing's, not one for each call: once a
// statement has spent it, the next read on the same connection is refused
// too, and a new viewing has it whole again.
// A virtual table of the file names a module of SQLite's (fts4, fts5,
// rtree); none of them is created or connected while the file is judged or
// read, on the viewer's road or the report's by name: virtual tables of
// names of their own are left aside, one under a declaration's name is
// refused.
void StorageTest::noModuleAViewedFileNamesRunsWhileItIsJudged_data()
{
    QTest::addColumn<QString>("crafted");
    // Why the viewer refuses it; empty where it opens.
    QTest::addColumn<QString>("error");
    QTest::newRow("virtual tables of names of their own")
        << "CREATE VIRTUAL TABLE own4 USING fts4(x); CREATE VIRTUAL TABLE own5 USING fts5(x); "
           "CREATE VIRTUAL TABLE ownr USING rtree(id, a, b)"
        << QString();
    // For each of the three modules the virtual table takes the name of a defined table, which the
    // viewer must refuse by reading the schema and without asking the module.
    for (const char *module : {"fts4(x)", "fts5(x)", "rtree(id, a, b)"}) {
        QTest::addRow("%s under a declaration's name", module)
            << QStringLiteral("DROP TABLE Declarer_Paper; CREATE VIRTUAL TABLE Declarer_Paper "
                              "USING %1")
                   .arg(QLatin1String(module))
            << "not a table of a declaration: Declarer_Paper is a virtual table";
    }
}

void StorageTest::noModuleAViewedFileNamesRunsWhileItIsJudged()
{
    QFETCH(QString, crafted);
    QFETCH(QString, error);
    const QString file = path(QStringLiteral("viewed.db"));
    createDeclarationFile(file);
    {
        RawDatabase db(file);
        QVERIFY2(db.exec(crafted), qPrintable(db.error()));
    }
    // Stands only from here, since the statements above needed the real modules to make their
    // tables.
    const CountingModules counting;
    KEPFailure failure;
    const auto viewed = viewFile(file, &failure);
    QCOMPARE(failure.detail, error);
    QCOMPARE(bool(viewed), error.isEmpty());
    if (viewed) {
        // Reading a table of the declaration must not wake the file's virtual tables either. In
        // the rows that are refused there is nothing to read.
        QVERIFY(!viewed->getAllRecords<Declarer_Paper>().failed());
    }
    sqlite3 *db = nullptr;
    QString refused;
    // Here no table is named to the opening, and it refuses the file in every row, even where the
    // viewer leaves the virtual tables aside. No connection comes back, so there is none to close.
    QCOMPARE(KEPUntrustedDatabase::open(file, QByteArray(KEP_DATABASE_KEY), {}, &db, &refused),
             SQLITE_NOTADB);
    QVERIFY(db == nullptr);
    QVERIFY2(refused.contains(QLatin1String(" is a virtual table")), qPrintable(refused));
    QCOMPARE(CountingModules::connects(), 0);
}

void StorageTest::viewingHasOneWorkBudget()
{
    const QString file = path(QStringLiteral("viewed.db"));
    createDeclarationFile(file);
    auto viewed = viewFile(file);
    QVERIFY(viewed);
    // Opening, judging and this small read must leave most of the budget for the statements that
    // follow.
    QCOMPARE(KEP_FOUND(viewed->getRecordCount<KEP_Table_Header>()), 0);
    // Each statement spends a tenth of the budget and a little more.
    const QByteArray tenth =
        "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r WHERE x < " +
        QByteArray::number(qint64(KEPUntrustedDatabase::kMostChecks) *
                           KEPUntrustedDatabase::kStepsPerCheck / 10 / 4) +
        ") SELECT count(*) FROM r";
    int statements = 0;
    QString failure;
    // The count is raised after the statement that fails as well, so it includes that one. The
    // limit of 20 ends the loop if the budget never ran out.
    for (; statements < 20 && failure.isEmpty(); ++statements) {
        try {
            viewed->storage()->exec(tenth);
        } catch (const KEPStorageError &e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    QCOMPARE(failure, QStringLiteral("interrupted"));
    // At a tenth of the budget and more for each statement, about ten are enough. More than 2
    // shows that the budget is not gone at once, and at most 12 that the statements draw on one
    // budget between them.
    QVERIFY2(statements > 2 && statements <= 12, qPrintable(QString::number(statements)));
    // Any statement that does work at all is refused now; a new viewing
    // runs it.
    const QByteArray little = "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r "
                              "WHERE x < 10000) SELECT count(*) FROM r";
    // Tells by an exception whether the small statement was let through, so the same check serves
    // the spent viewing and the new one.
    const auto runs = [&little](const std::shared_ptr<KEPStorageWrapper> &wrapper) {
        try {
            wrapper->storage()->exec(little);
            return true;
        } catch (const KEPStorageError &) {
            return false;
        }
    };
    QVERIFY(!runs(viewed));
    viewed.reset();
    viewed = viewFile(file);
    QVERIFY(viewed);
    QVERIFY(runs(viewed));
}

void StorageTest::aFileThatOnceFoundAFaultIsRefusedOrReadWithinTheBounds_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QVector<KEPUntrustedTable>>("tables");
    // The fuzz target's viewer road takes the declaration's tables.
    QCOMPARE(KEPUntrustedPromises::viewerTables().size(), declarationTables().size());
    // The same bytes are judged once with no table known and once with the tables of the
    // declaration, since each road takes its own decisions about the file.
    const QList<QPair<const char *, QVector<KEPUntrustedTable>>> roads{
        {"no tables", {}},
        {"the declaration's tables", KEPDeclarationBounds::untrustedTables(declarationTables())},
    };
    const auto found = KEPTest::foundFuzzInputs(QStringLiteral("fuzz_untrusted"));
    for (const auto &input : found) {
        // The fuzz target's first byte chose its road; here the file is
        // taken on every road.
        for (const auto &road : roads) {
            // The first byte belongs to the fuzz target and not to the file, so it is cut off
            // before the bytes are written.
            QTest::addRow("%s, %s", qPrintable(input.first), road.first)
                << input.second.mid(1) << road.second;
        }
    }
    // If no input was found, this empty row makes the test fail with its message; with no rows at
    // all there would be nothing to fail.
    if (found.isEmpty())
        QTest::newRow("none found") << QByteArray() << QVector<KEPUntrustedTable>();
}

// The fuzz target's seeds are declarations of the tables the client makes:
// fuzz/declaration.sql holds each table's text as the storage writes it.
void StorageTest::theFuzzSeedsTablesAreTheDeclarations()
{
    QFile file(QStringLiteral(KEP_SOURCE_DIR "/fuzz/declaration.sql"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList seeds;
    // One line is one statement here, so each table's text has to stand on a single line of the
    // file. Blank lines and SQL comments are passed over.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.startsWith(QLatin1String("--")))
            seeds << line;
    }
    QStringList defined;
    for (const KEPTableDef *def : declarationTables())
        defined << KEPStorage::createTableSql(*def);
    // Both lists are sorted because the order of the tables does not matter. They stay lists and
    // not sets, so a table written twice is still noticed.
    seeds.sort();
    defined.sort();
    QCOMPARE(seeds, defined);
}

// Each file the untrusted opening's fuzz target once found a fault with is
// refused or, opened, holds no view, trigger or virtual table for a table
// and reads within the bounds, as the target judges it.
void StorageTest::aFileThatOnceFoundAFaultIsRefusedOrReadWithinTheBounds()
{
    QFETCH(QByteArray, file);
    QFETCH(QVector<KEPUntrustedTable>, tables);
    QVERIFY2(!file.isEmpty(),
             qPrintable(QStringLiteral("no found file in ") +
                        KEPTest::fuzzCorpusFolder(QStringLiteral("fuzz_untrusted"))));
    const QString found = path(QStringLiteral("found.KEP"));
    QVERIFY(KEPTest::writeFileBytes(found, file));
    const QByteArray hash = KEPTest::fileHash(found);
    // The answer says which promise the opening broke and is empty if it kept them all. A refusal
    // counts as keeping them.
    const QString broken = KEPUntrustedPromises::broken(found, tables);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    QCOMPARE(KEPTest::fileHash(found), hash);
}

// Every text field of the forms holds no more than the bound its column is
// judged by in a viewed file, and the bound is what the forms give: a
// column's bound is that of the highest limit any form gives its fields (8
// bytes a counted character, in whole KiB), a free text field's 1 MiB, and
// every other column's that of a one-line field (no form raises a line
// edit's limit past Qt's 32767 code units, three bytes each at most). A
// column edited in a text edit is edited in no other kind of field. The
// forms are read as they are built, from their .ui files, and every column
// the bounds name as a text field has such a field.
void StorageTest::textColumnsAreBoundedByTheirFields()
{
    // Kept by name alone: a column name that occurs in several tables has one bound for all of
    // them, as mostTextBytes takes nothing but the name.
    QSet<QString> textColumns;
    for (const KEPTableDef *def : declarationTables()) {
        for (const KEPColumnDef &column : def->columns) {
            if (column.kind == KEPColumnKind::Text) {
                textColumns.insert(column.name);
            }
        }
    }
    // The forms are searched as text. A field belongs to a column when its object name is the
    // column's name.
    const QRegularExpression widget(QStringLiteral("<widget class=\"([^\"]+)\" name=\"([^\"]+)\""));
    // The limit is part of the widget's class name, either straight after it or as a template
    // argument. In the XML the opening bracket is written as &lt;, so a class with the argument
    // 200 is matched with 200 as its number.
    const QRegularExpression limited(
        QStringLiteral("^KEPLengthLimitTextEdit(?:Template&lt;)?(\\d+)"));
    const QRegularExpression maxLength(
        QStringLiteral("<property name=\"maxLength\">\\s*<number>(\\d+)</number>"));
    QHash<QString, qint64> highestLimit;
    QSet<QString> freeFields;
    QSet<QString> otherFields;
    int judged = 0;
    int lineLimits = 0;
    QDirIterator forms(QStringLiteral(KEP_SOURCE_DIR "/edit"), {QStringLiteral("*.ui")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (forms.hasNext()) {
        QFile form(forms.next());
        QVERIFY(form.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(form.readAll());
        for (auto it = maxLength.globalMatch(text); it.hasNext();) {
            QVERIFY2(it.next().captured(1).toInt() <= 32767, qPrintable(form.fileName()));
            ++lineLimits;
        }
        for (auto it = widget.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString kind = match.captured(1);
            const QString name = match.captured(2);
            // Labels, buttons and layouts have names that no text column has and are passed over.
            if (!textColumns.contains(name)) {
                continue;
            }
            // Line edits, combo boxes and the like. They are remembered so that the end of the
            // test can find a column that is edited in both kinds of field.
            if (!kind.contains(QLatin1String("TextEdit"))) {
                otherFields.insert(name);
                continue;
            }
            const qint64 bound = KEPDeclarationBounds::mostTextBytes(name);
            const QString where = form.fileName() + QLatin1Char(' ') + name;
            const QRegularExpressionMatch limit = limited.match(kind);
            if (limit.hasMatch()) {
                const qint64 counted = limit.captured(1).toInt();
                // The bound must hold what the field can take and still be smaller than that of a
                // one-line field. Forms may give one column different limits, so each form is only
                // compared here; whether the bound is the highest limit is judged after the loop.
                QVERIFY2(KEPDeclarationBounds::textFieldBytes(counted) <= bound &&
                             bound < KEPDeclarationBounds::kMostLineTextBytes,
                         qPrintable(where));
                highestLimit[name] = qMax(highestLimit.value(name), counted);
            } else {
                QVERIFY2(bound == KEPDeclarationBounds::kMostTextBytes, qPrintable(where));
                freeFields.insert(name);
            }
            ++judged;
        }
    }
    // If the patterns stopped matching the forms, every check in the loop would pass for want of
    // anything to check. This count and the next one make that a failure.
    QVERIFY2(judged >= 40, qPrintable(QString::number(judged)));
    QVERIFY(lineLimits > 0);
    // 32,767 code units of at most three UTF-8 bytes each are 98,301 bytes. A character of four
    // bytes takes two code units, so it stays below that rate.
    QVERIFY(qint64(32767) * 3 <= KEPDeclarationBounds::kMostLineTextBytes);
    // The figures the fields, the saves, the check and the viewing share.
    QCOMPARE(KEPDeclarationBounds::textFieldBytes(50), qint64(1024));
    // 200 characters at 8 bytes are 1,600, which in whole KiB is 2,048. In the same way 50 give
    // 400 and so 1,024, 300 give 2,400 and so 3,072, and 2,000 give 16,000 and so 16,384.
    QCOMPARE(KEPDeclarationBounds::textFieldBytes(200), qint64(2048));
    QCOMPARE(KEPDeclarationBounds::textFieldBytes(300), qint64(3072));
    QCOMPARE(KEPDeclarationBounds::textFieldBytes(2000), qint64(16384));
    QCOMPARE(KEPDeclarationBounds::textFieldBytes(300), KEPTextBounds::limitedTextBytes(300));
    QCOMPARE(KEPDeclarationBounds::mostTextBytes(QStringLiteral("avoidancePersonnel")), qint64(1)
                                                                                            << 20);
    QCOMPARE(KEPDeclarationBounds::mostTextBytes(QStringLiteral("titleChinese")), qint64(128)
                                                                                      << 10);
    for (auto it = highestLimit.cbegin(); it != highestLimit.cend(); ++it) {
        // Equality, where the loop over the forms asked for no more than room: a bound larger than
        // any form needs is found here.
        QVERIFY2(KEPDeclarationBounds::mostTextBytes(it.key()) ==
                     KEPDeclarationBounds::textFieldBytes(it.value()),
                 qPrintable(it.key()));
        QVERIFY2(!freeFields.contains(it.key()) && !otherFields.contains(it.key()),
                 qPrintable(it.key()));
    }
    for (const QString &column : qAsConst(freeFields)) {
        QVERIFY2(!otherFields.contains(column), qPrintable(column));
    }
    for (const QString &column : textColumns) {
        // A column whose bound is not the usual one of a line must owe it to a text edit in some
        // form; otherwise the bound has outlived its field.
        if (KEPDeclarationBounds::mostTextBytes(column) !=
            KEPDeclarationBounds::kMostLineTextBytes) {
            QVERIFY2(highestLimit.contains(column) || freeFields.contains(column),
                     qPrintable(column));
        }
    }
}

// A file at every bound of a declaration opens and reads whole.
void StorageTest::viewedFileAtTheBoundsOpens()
{
    const QString file = path(QStringLiteral("viewed.db"));
    createDeclarationFile(file, "%PDF-");
    {
        RawDatabase db(file);
        // Nine papers are added to the one in the file, so the list is at its limit of 10, while
        // each title and the two attachments are at their bounds in the same file. The bounds must
        // therefore also fit together within the viewing's budget.
        QVERIFY2(
            db.exec(morePapers(9) +
                    QStringLiteral("; UPDATE Declarer_Paper SET titleChinese = printf('%.*c', "
                                   "%1, 'x'); UPDATE KEP_Table_FuJian SET ShenFenZhengShuJu "
                                   "= zeroblob(%2), QiTaCaiLiaoShuJu = zeroblob(%3)")
                        .arg(KEPDeclarationBounds::mostTextBytes(QStringLiteral("titleChinese")))
                        .arg(KEPDeclarationBounds::kMostAttachmentBytes)
                        .arg(KEPDeclarationBounds::kMostOtherMaterialBytes)),
            qPrintable(db.error()));
    }
    KEPFailure failure;
    const auto viewed = viewFile(file, &failure);
    QVERIFY2(viewed, qPrintable(failure.detail));
    const QList<Declarer_Paper> papers = KEP_FOUND(viewed->getAllRecords<Declarer_Paper>());
    QCOMPARE(papers.size(), 10);
    // The title is made of 'x' alone, so its length in characters is also its length in bytes.
    QCOMPARE(papers.last().titleChinese.size(),
             int(KEPDeclarationBounds::mostTextBytes(QStringLiteral("titleChinese"))));
    const KEP_Table_FuJian attachments = KEP_FOUND(viewed->getFirstRecord<KEP_Table_FuJian>());
    QCOMPARE(attachments.QiTaCaiLiaoShuJu.size(),
             int(KEPDeclarationBounds::kMostOtherMaterialBytes));
}

// A declaration file with a row of empty values in every table; its
// writer is kept open, its writes waiting for no disk.
std::unique_ptr<RawDatabase> StorageTest::writeRowInEveryTable(const QString &file)
{
    createDeclarationFile(file);
    auto writer = std::make_unique<RawDatabase>(file);
    // Gives up the protection against a crash for speed, which is fair for a file that is thrown
    // away after the test.
    QStringList statements{QStringLiteral("PRAGMA synchronous = OFF"),
                           QStringLiteral("PRAGMA journal_mode = MEMORY")};
    for (const KEPTableDef *def : declarationTables()) {
        QStringList names;
        QStringList empty;
        for (const KEPColumnDef &column : def->columns) {
            names << QLatin1Char('"') + column.name + QLatin1Char('"');
            // Each kind gets its own empty value, so no column is NULL and a column changed later
            // is the only one with content.
            empty << (column.kind == KEPColumnKind::Integer ? QStringLiteral("0")
                      : column.kind == KEPColumnKind::Bytes ? QStringLiteral("X''")
                                                            : QStringLiteral("''"));
        }
        // Declarer_Paper already has a row from the making of the file. The condition keeps it at
        // one row, so that an update of a whole table stays an update of one row.
        statements << QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 WHERE NOT EXISTS "
                                     "(SELECT 1 FROM \"%1\")")
                          .arg(def->tableName, names.join(QStringLiteral(", ")),
                               empty.join(QStringLiteral(", ")));
    }
    // The statements run as one text. If any fails the caller gets no writer and must check for
    // that.
    if (!writer->exec(statements.join(QStringLiteral("; ")))) {
        qWarning("%s", qPrintable(writer->error()));
        return nullptr;
    }
    return writer;
}

// The columns of a group, each at its bound in one file of their own, read
// through the viewing: each column's bytes read, or the refusal's words.
void StorageTest::readGroupAtItsBounds(const QVector<KEPTest::TextColumn> &columns, int group)
{
    const QString file = m_textColumnsDir->filePath(QStringLiteral("group.KEP"));
    // Declared before the writer, so the writer's connection is closed first and the file is
    // removed after it.
    const auto removed = qScopeGuard([&file] { QFile::remove(file); });
    const std::unique_ptr<RawDatabase> writer = writeRowInEveryTable(file);
    // A table's columns in one statement: each update writes the row anew.
    QMap<QString, QStringList> sets;
    // Collects the assignments of this group by table; columns of other groups stay empty in this
    // file.
    for (const KEPTest::TextColumn &text : columns) {
        if (m_textColumnGroups.value(text.table->tableName + QLatin1Char('.') + text.column) ==
            group)
            sets[text.table->tableName] << QStringLiteral("\"%1\" = printf('%.*c', %2, 'x')")
                                               .arg(text.column)
                                               .arg(text.most);
    }
    // One transaction for all tables, so the file is committed once.
    QStringList statements{QStringLiteral("BEGIN")};
    for (auto table = sets.cbegin(); table != sets.cend(); ++table)
        statements << QStringLiteral("UPDATE \"%1\" SET %2")
                          .arg(table.key(), table->join(QStringLiteral(", ")));
    statements << QStringLiteral("COMMIT");
    // Nothing is recorded on this road, so the caller compares an empty text with the expected
    // number and fails, and the next column of the group tries again.
    if (!writer || !writer->exec(statements.join(QStringLiteral("; "))))
        return;
    KEPFailure failure;
    const auto viewed = viewFile(file, &failure);
    // A table's columns of the group in one read, as a page reads them.
    QMap<const KEPTableDef *, QVector<const KEPTest::TextColumn *>> tables;
    for (const KEPTest::TextColumn &text : columns) {
        const QString named = text.table->tableName + QLatin1Char('.') + text.column;
        if (m_textColumnGroups.value(named) != group)
            continue;
        // A refused file gives no column to read, so each column of the group gets the words of
        // the refusal as its result.
        if (!viewed)
            m_textColumnsRead.insert(named, failure.detail);
        else
            tables[text.table].append(&text);
    }
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        QVector<int> positions;
        for (const KEPTest::TextColumn *text : *table)
            positions << text->position;
        // The index given to textAt counts within the positions asked for, not within the table.
        // The text is measured again in UTF-8, since the bound is in bytes. Returning false ends
        // the read after the one row there is.
        viewed->storage()->readColumns(*table.key(), positions, [&](const KEPStatement &row) {
            for (int i = 0; i < table->size(); ++i) {
                const KEPTest::TextColumn *text = table->at(i);
                m_textColumnsRead.insert(text->table->tableName + QLatin1Char('.') + text->column,
                                         QString::number(row.textAt(i).toUtf8().size()));
            }
            return false;
        });
    }
}

// Every text column of every declaration table, each one row: at the
// longest text its field is judged by, a viewed file opens and the column
// reads whole through the pages' road; a byte past it, the file is refused
// as beyond the limits, naming that column and its bound. Past the bound,
// each row writes its column into one file with a row in every table,
// judges it and empties the column again; at the bounds, the columns are
// read in groups, a file each, well within the viewing's budget. The rows
// come from the definitions and are counted against the table
// documentation's list of columns, so that no text column goes unjudged.
void StorageTest::everyTextColumnIsReadAtItsBoundAndRefusedAByteBeyond_data()
{
    // Only the index travels with the row. The test takes the same list from the same function, so
    // the index means the same column there.
    QTest::addColumn<int>("index");
    const QVector<KEPTest::TextColumn> columns = KEPTest::textColumns();
    QSet<QString> swept;
    for (int i = 0; i < columns.size(); ++i) {
        const KEPTest::TextColumn &text = columns.at(i);
        const QString named = text.table->tableName + QLatin1Char('.') + text.column;
        swept.insert(named);
        QTest::addRow("%s, %lld bytes", qPrintable(named), text.most) << i;
    }
    QFile list(QStringLiteral(KEP_TEST_DATA_DIR "/schema_columns.tsv"));
    QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QSet<QString> documented;
    const QStringList lines =
        QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // The seventh cell tells what kind of value a column holds; the first and the third are
        // the table and the column, joined in the same way as the names above.
        if (fields.value(6) == QLatin1String("text"))
            documented.insert(fields.value(0) + QLatin1Char('.') + fields.value(2));
    }
    // A set drops duplicates, so equal sizes show that no column was swept twice under one name.
    QCOMPARE(swept.size(), int(columns.size()));
    QCOMPARE(swept, documented);
    // If both sources came back empty they would agree, and this keeps that from passing.
    QVERIFY(columns.size() > 1000);
}

void StorageTest::everyTextColumnIsReadAtItsBoundAndRefusedAByteBeyond()
{
    QFETCH(int, index);
    // Static, so the list is built once and its entries stay where they are for all rows of the
    // sweep.
    static const QVector<KEPTest::TextColumn> columns = KEPTest::textColumns();
    const KEPTest::TextColumn &text = columns.at(index);
    const QString named = text.table->tableName + QLatin1Char('.') + text.column;
    // Must stand in every row before a file is opened, as the files made in the first row were
    // keyed with the short count and open only with it.
    const ShortKeyDerivation shortKey;
    QVERIFY(ShortKeyDerivation::iterations() < 10);
    // Done by whichever row comes first, so a single row can also be run alone. The folder then
    // stays for the rest of the sweep.
    if (!m_textColumnsDir) {
        m_textColumnsDir = std::make_unique<QTemporaryDir>();
        m_textColumnsFile = m_textColumnsDir->filePath(QStringLiteral("columns.KEP"));
        m_textColumnsWriter = writeRowInEveryTable(m_textColumnsFile);
        // The groups at the bounds, in the definitions' order.
        const qint64 mostPerGroup = KEPUntrustedDatabase::kMostContentBytes / 2;
        qint64 held = 0;
        int group = 0;
        // Fills one group after another and begins a new one when the next column would go beyond
        // the limit. With a limit of 10 and costs of 6, 5 and 4, the first group holds 6 and the
        // second 5 and 4. Half the viewing's content is the limit, which leaves room for whatever
        // else the file holds.
        for (const KEPTest::TextColumn &column : columns) {
            const qint64 cost = KEPTest::heldAtMost(column);
            if (held + cost > mostPerGroup) {
                ++group;
                held = 0;
            }
            m_textColumnGroups.insert(column.table->tableName + QLatin1Char('.') + column.column,
                                      group);
            held += cost;
        }
    }
    QVERIFY(m_textColumnsWriter);

    // The default of -1 tells a column that was left out of the grouping from one in group 0.
    const int group = m_textColumnGroups.value(named, -1);
    QVERIFY(group >= 0);
    // A group is read when its first column comes up, and the other columns of it find their
    // results ready.
    if (!m_textColumnsRead.contains(named))
        readGroupAtItsBounds(columns, group);
    QCOMPARE(m_textColumnsRead.value(named), QString::number(text.most));

    // The next row finds the column empty again, whatever this one met.
    const auto emptied = qScopeGuard([&] { m_textColumnsWriter->exec(textLengthSql(text, 0)); });
    // The text is one byte longer than allowed, in this column alone, so the refusal can have no
    // other reason.
    QVERIFY2(m_textColumnsWriter->exec(textLengthSql(text, text.most + 1)),
             qPrintable(m_textColumnsWriter->error()));
    KEPFailure failure;
    QVERIFY(!viewFile(m_textColumnsFile, &failure));
    // Follows the wording of the message, whole MiB from 1 MiB on and KiB below: 131,072 bytes
    // become "128 KiB" and 1,048,576 become "1 MiB".
    const QString bound = text.most >= (qint64(1) << 20)
                              ? QStringLiteral("%1 MiB").arg(text.most >> 20)
                              : QStringLiteral("%1 KiB").arg(text.most >> 10);
    QCOMPARE(failure.detail, QStringLiteral("beyond the limits of a declaration: ") + named +
                                 QStringLiteral(" holds a value longer than ") + bound);
    QCOMPARE(failure.cause, KEPCause::BeyondLimits);
    QCOMPARE(failure.limit, KEPLimit::Text);
    QCOMPARE(failure.most, text.most);
}

void StorageTest::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty text, empty bytes") << QString(QLatin1String("")) << QByteArray("");
    QTest::newRow("null text, null bytes") << QString() << QByteArray();
    QTest::newRow("Chinese text") << QStringLiteral("制造业人才支持计划：张三的专利证书.pdf")
                                  << QByteArray("%PDF-1.4");
    // The length is given for the bytes because a C string would end at the zero. Both values must
    // come back with what follows the zero.
    QTest::newRow("text with an embedded zero")
        << QString(QStringLiteral("before") + QChar(0) + QStringLiteral("after"))
        << QByteArray("a\0b", 3);
    // Each of the two characters takes two code units in a QString and four bytes in UTF-8, so a
    // conversion that went unit by unit would spoil them.
    QTest::newRow("character beyond the basic plane") << QStringLiteral("𠀀𠀁") << randomBytes(17);
    // The 7 odd bytes keep the length from being a multiple of a page or a block, so the last
    // piece is a partial one.
    QTest::newRow("multi-megabyte bytes")
        << QStringLiteral("big.pdf") << randomBytes(3 * 1024 * 1024 + 7);
}

void StorageTest::valuesRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    const QString file = path(QStringLiteral("db"));
    auto wrapper = KEPStorageManager::instance()->getStorageWrapper(file);
    QVERIFY(wrapper);
    KEP_Table_HaiWaiChuangYeJingLi row;
    row.FuJianMingCheng = text;
    row.FuJianShuJu = bytes;
    QVERIFY(wrapper->insertRecord(row));

    KEP_Table_HaiWaiChuangYeJingLi read;
    QVERIFY(KEPTest::readFirst(*wrapper, read));
    // Qt holds a null and an empty string equal, so the row with null text passes as well; how it
    // was stored is judged by the raw query below.
    QCOMPARE(read.FuJianMingCheng, text);
    QCOMPARE(read.FuJianMingCheng.size(), text.size());
    QCOMPARE(read.FuJianShuJu.size(), bytes.size());
    QVERIFY(read.FuJianShuJu == bytes);
    // A field that was never set is stored and read as an empty text.
    QCOMPARE(read.KaiShiShiJian, QString(QLatin1String("")));

    RawDatabase db(file);
    // typeof sees what a comparison of values would not: a null or empty field must be stored as
    // text or blob and not as NULL, which the NOT NULL columns would refuse. The cast to BLOB
    // gives the text's bytes as they lie in the file, beyond an embedded zero too.
    const QVariantList stored =
        db
            .rows(QStringLiteral(
                "SELECT typeof(FuJianMingCheng), CAST(FuJianMingCheng AS BLOB), "
                "typeof(FuJianShuJu), "
                "length(FuJianShuJu), typeof(KaiShiShiJian) FROM KEP_Table_HaiWaiChuangYeJingLi"))
            .value(0);
    QCOMPARE(stored.value(0).toString(), QStringLiteral("text"));
    QVERIFY(stored.value(1).toByteArray() == text.toUtf8());
    QCOMPARE(stored.value(2).toString(), QStringLiteral("blob"));
    QCOMPARE(stored.value(3).toLongLong(), qlonglong(bytes.size()));
    QCOMPARE(stored.value(4).toString(), QStringLiteral("text"));
}

void StorageTest::nullLeftByAnotherProgramReadsAsEmpty()
{
    const QString file = path(QStringLiteral("other.db"));
    {
        RawDatabase db(file);
        // The table is made by hand without NOT NULL, and only the id is given, so each other
        // column holds a NULL. The column for the bytes is declared TEXT, as another program might
        // do.
        QVERIFY(db.exec(
            QStringLiteral("CREATE TABLE KEP_Table_HaiWaiChuangYeJingLi (id INTEGER PRIMARY KEY, "
                           "KaiShiShiJian TEXT, JieShuShiJian TEXT, SuoZaiGuoJia TEXT, "
                           "GongZuoDanWeiZhongWen TEXT, GongZuoDangWeiYingWen TEXT, "
                           "ZhiWuZhiZeHeGongXian TEXT, FuJianMingCheng TEXT, FuJianShuJu TEXT, "
                           "_USE_FOR_CHECK TEXT); "
                           "INSERT INTO KEP_Table_HaiWaiChuangYeJingLi (id) VALUES (7)")));
    }
    auto wrapper = KEPStorageManager::instance()->openStorageWrapper(file);
    QVERIFY(wrapper);
    KEP_Table_HaiWaiChuangYeJingLi read;
    // Both fields start filled, so that a NULL which was merely passed over would show.
    read.FuJianMingCheng = QStringLiteral("before");
    read.FuJianShuJu = "before";
    QVERIFY(KEPTest::readFirst(*wrapper, read));
    QCOMPARE(read.id, qint64(7));
    QVERIFY(read.FuJianMingCheng.isNull());
    QVERIFY(read.FuJianShuJu.isEmpty());
}

void StorageTest::columnReadAgreesWithTheFullRead_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("NULL") << "NULL";
    QTest::newRow("empty text") << "''";
    QTest::newRow("text") << "'张三'";
    QTest::newRow("a number as text") << "'0'";
    QTest::newRow("zero") << "0";
    QTest::newRow("a number") << "7";
    QTest::newRow("a real zero") << "0.0";
    QTest::newRow("empty blob") << "X''";
    QTest::newRow("a zero byte") << "X'00'";
}

// The check reads only some columns and tests their emptiness without
// building values: whatever another program left in a column, that must
// agree with the full read. The file's table has no declared types, so each
// value keeps its own, and lacks most columns, which read as empty.
void StorageTest::columnReadAgreesWithTheFullRead()
{
    QFETCH(QString, stored);
    const QString file = path(QStringLiteral("other.db"));
    {
        RawDatabase db(file);
        // The same value goes into a column defined as text, one defined as an integer and one
        // defined as bytes, so each kind meets each stored type.
        const QString row = QStringLiteral("(%1, %1, %1)").arg(stored);
        QVERIFY2(
            db.exec(QStringLiteral("CREATE TABLE Declarer_ImBasicInfo (id INTEGER PRIMARY KEY, "
                                   "name, type_Id, ZhengJianZhao); "
                                   "INSERT INTO Declarer_ImBasicInfo (name, type_Id, "
                                   "ZhengJianZhao) VALUES ") +
                    row + QLatin1Char(',') + row),
            qPrintable(db.error()));
    }
    auto wrapper = KEPStorageManager::instance()->openStorageWrapper(file);
    QVERIFY(wrapper);
    Declarer_ImBasicInfo full;
    QVERIFY(KEPTest::readFirst(*wrapper, full));

    const KEPTableDef &def = Declarer_ImBasicInfo::tableDef();
    const auto &meta = Declarer_ImBasicInfo::kepMeta();
    // In another order than the table's, with a column the file lacks.
    const QVector<int> columns{
        meta.indexOf(QStringLiteral("ZhengJianZhao")), meta.indexOf(QStringLiteral("duties")),
        meta.indexOf(QStringLiteral("name")), meta.indexOf(QStringLiteral("type_Id"))};
    int rows = 0;
    QVERIFY2(wrapper->readColumns(
                 def, columns,
                 [&](const KEPStatement &st) {
                     ++rows;
                     // Two indexes are at work: i is the place within the columns asked for and
                     // addresses the statement, column is the place in the definition and
                     // addresses the record and the kind.
                     for (int i = 0; i < columns.size(); ++i) {
                         const int column = columns.at(i);
                         const bool empty = KEPRecordDetail::isEmptyAt(full, column);
                         if (st.isEmptyAt(i, def.columns.at(column).kind) != empty) {
                             qWarning() << "emptiness differs:" << meta.columns.at(column);
                             return false;
                         }
                     }
                     // Place 2 is the name in the order asked for above. Returning false ends the
                     // read without making it a failure, so a difference shows in the row count
                     // below and not in the result of the call.
                     return st.textAt(2) == full.name;
                 }),
             "the columns could not be read");
    // Both rows were seen, so no comparison ended the read early.
    QCOMPARE(rows, 2);

    // The reader ends the read after a row.
    rows = 0;
    QVERIFY(wrapper->readColumns(def, columns, [&rows](const KEPStatement &) {
        ++rows;
        return false;
    }));
    QCOMPARE(rows, 1);
}

void StorageTest::recordOperations()
{
    auto wrapper = KEPStorageManager::instance()->getStorageWrapper(path(QStringLiteral("db")));
    QVERIFY(wrapper);
    QCOMPARE(KEP_FOUND(wrapper->getRecordCount<Declarer_Paper>()), 0);

    KEP_Table_Header empty;
    QVERIFY(!KEPTest::readFirst(*wrapper, empty));
    // A read that finds no row leaves the record as it was given.
    QCOMPARE(empty, KEP_Table_Header());

    KEP_Table_Header a = header(QStringLiteral("a"));
    KEP_Table_Header b = header(QStringLiteral("b"));
    QVERIFY(wrapper->insertRecord(a));
    b.id = a.id; // a set id is not used: the insert adds a new row
    QVERIFY(wrapper->insertRecord(b));
    QCOMPARE(a.id, qint64(1));
    QCOMPARE(b.id, qint64(2));

    b.BanBenHao = QStringLiteral("2");
    QVERIFY(wrapper->updateRecord(b));
    KEP_Table_Header absent = header(QStringLiteral("absent"));
    absent.id = 99;
    // An update or a deletion that meets no row is not a failure: the statement ran and changed
    // nothing. A caller that must know whether the row existed has to look for it.
    QVERIFY(wrapper->updateRecord(absent));
    QVERIFY(wrapper->deleteRecord(absent));

    QList<KEP_Table_Header> all{header(QStringLiteral("already there"))};
    QVERIFY(KEPTest::appendRows(*wrapper, all));
    // The two rows are added behind the entry that was already there; the list is not cleared
    // first.
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.at(0).ShuJuKuMingCheng, QStringLiteral("already there"));
    QCOMPARE(all.at(1), a);
    QCOMPARE(all.at(2), b);

    KEP_Table_Header first;
    QVERIFY(KEPTest::readFirst(*wrapper, first));
    QCOMPARE(first, a);

    QVERIFY(wrapper->deleteRecord(b));
    QCOMPARE(KEP_FOUND(wrapper->getRecordCount<KEP_Table_Header>()), 1);
    KEP_Table_Header c = header(QStringLiteral("c"));
    QVERIFY(wrapper->insertRecord(c));
    QCOMPARE(c.id, qint64(3)); // ids of deleted rows are not handed out again
}

void StorageTest::failedOperationsAreResults()
{
    // The failure it expects shows as a debug line.
    const KEPTest::DebugLinesOn debugLines;
    const QString file = path(QStringLiteral("db"));
    auto wrapper = KEPStorageManager::instance()->getStorageWrapper(file);
    QVERIFY(wrapper);
    // The table goes away behind the storage's back, over another connection, so the statements of
    // the open storage meet a schema that has changed.
    QVERIFY(RawDatabase(file).exec(QStringLiteral("DROP TABLE KEP_Table_Header")));

    KEP_Table_Header h = header(QStringLiteral("KEP_CLIENT"));
    h.id = 5;
    const KEP_Table_Header original = h;
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("^InsertRecord error: .*no such table")));
    const KEPResult<> inserted = wrapper->insertRecord(h);
    QVERIFY(!inserted);
    // After a failed insert the record is unchanged, its id of 5 included, so the caller can try
    // again with it.
    QCOMPARE(h, original);
    QVERIFY(inserted.failure().detail.contains(QLatin1String("no such table")));
    QVERIFY(!wrapper->updateRecord(h));
    QVERIFY(!wrapper->deleteRecord(h));

    QList<KEP_Table_Header> list{original};
    QVERIFY(!KEPTest::appendRows(*wrapper, list));
    // A failed read leaves the list as it was, with its one entry, and does not empty it.
    QCOMPARE(list.size(), 1);
    KEP_Table_Header first = original;
    QVERIFY(!KEPTest::readFirst(*wrapper, first));
    QCOMPARE(first, original);
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression(QStringLiteral("^ db error: .*no such table")));
    QVERIFY(wrapper->getRecordCount<KEP_Table_Header>().failed());

    // A wrapper without a storage fails the same way instead of crashing.
    KEPStorageWrapper none(file, nullptr);
    QVERIFY(!none.updateRecord(h));
    QVERIFY(!KEPTest::appendRows(none, list));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^ db error: ")));
    QVERIFY(none.getRecordCount<KEP_Table_Header>().failed());
    // A caller can ask this guard whether a transaction was really begun; without a storage there
    // is none.
    QVERIFY(!none.transaction().isActive());
}

void StorageTest::idsAreSixtyFourBit()
{
    const QString file = path(QStringLiteral("db"));
    auto wrapper = KEPStorageManager::instance()->getStorageWrapper(file);
    QVERIFY(wrapper);
    KEP_Table_Header h = header(QStringLiteral("a"));
    QVERIFY(wrapper->insertRecord(h));
    // Moves the counter past the 32-bit range, since inserting that many rows is out of the
    // question. The next id is 5,000,000,001; cut to 32 bits it would be 705,032,705.
    QVERIFY(RawDatabase(file).exec(QStringLiteral(
        "UPDATE sqlite_sequence SET seq = 5000000000 WHERE name = 'KEP_Table_Header'")));
    QVERIFY(wrapper->insertRecord(h));
    QCOMPARE(h.id, qint64(5000000001));
    // The deletion must carry the full id as well. Cut short it would match no row, still succeed,
    // and leave two rows for the count below.
    QVERIFY(wrapper->deleteRecord(h));
    QCOMPARE(KEP_FOUND(wrapper->getRecordCount<KEP_Table_Header>()), 1);
}

void StorageTest::transactionsNest()
{
    const QString file = path(QStringLiteral("db"));
    auto wrapper = KEPStorageManager::instance()->getStorageWrapper(file);
    QVERIFY(wrapper);
    KEP_Table_Header kept = header(QStringLiteral("kept"));
    KEP_Table_Header undone = header(QStringLiteral("undone"));
    {
        KEPTransactionGuard outer = wrapper->transaction();
        QVERIFY(outer.isActive());
        QVERIFY(wrapper->insertRecord(kept));
        {
            // A second level inside the first. It ends without a commit at the close of this
            // block, which undoes its own insert and leaves the outer level's.
            KEPTransactionGuard inner = wrapper->transaction();
            QVERIFY(inner.isActive());
            QVERIFY(wrapper->insertRecord(undone));
            // A list read inside the open levels sees their rows and leaves
            // them open.
            QList<KEP_Table_Header> seen;
            QVERIFY(KEPTest::appendRows(*wrapper, seen));
            QCOMPARE(seen.size(), 2);
        }
        QCOMPARE(KEP_FOUND(wrapper->getRecordCount<KEP_Table_Header>()), 1);
        // Another connection sees nothing yet: the end of the inner level has not written the
        // outer one to the file.
        QCOMPARE(RawDatabase(file)
                     .value(QStringLiteral("SELECT count(*) FROM KEP_Table_Header"))
                     .toLongLong(),
                 0);
        QVERIFY(outer.commit());
        // A guard commits once; a second commit has nothing to act on and says so.
        QVERIFY(!outer.commit());
    }
    QCOMPARE(
        RawDatabase(file)
            .value(QStringLiteral("SELECT group_concat(ShuJuKuMingCheng) FROM KEP_Table_Header"))
            .toString(),
        QStringLiteral("kept"));
    {
        KEPTransactionGuard outer = wrapper->transaction();
        KEPTransactionGuard inner = wrapper->transaction();
        QVERIFY(wrapper->insertRecord(undone));
        // The inner commit only hands its rows to the outer level. The outer guard then goes
        // without a commit, and the row is undone with it.
        QVERIFY(inner.commit());
    }
    QCOMPARE(KEP_FOUND(wrapper->getRecordCount<KEP_Table_Header>()), 1);
    // Every level was closed, so the next transaction begins a real one and not a level within a
    // forgotten one.
    QCOMPARE(wrapper->storage()->transactionDepth(), 0);
}

// A read of a file another program keeps locked fails once the wait is
// over, as SQLITE_BUSY, and is named so; a read after it lets go succeeds.
void StorageTest::aFileHeldPastTheWaitFailsAndNamesWhy()
{
    const QString file = path(QStringLiteral("db"));
    createDeclarationFile(file);
    auto wrapper = KEPStorageManager::instance()->getStorageWrapper(file);
    QVERIFY(wrapper);
    // A short wait keeps the test quick, as the lock is not released until the wait has run out.
    wrapper->storage()->setBusyTimeoutForTesting(20);
    RawDatabase other(file);
    // An exclusive transaction shuts out readers as well, so a plain read is enough to meet it.
    QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));

    const KEPResult<Declarer_Paper> held = wrapper->getFirstRecord<Declarer_Paper>();
    QVERIFY(held.failed());
    // SQLite's extended codes keep the primary code in their low byte, so the mask accepts
    // SQLITE_BUSY and its variants alike.
    QCOMPARE(held.failure().code & 0xff, SQLITE_BUSY);
    QCOMPARE(held.failure().cause, KEPCause::Held);
    QCOMPARE(held.failure().path, file);
    Declarer_Paper paper;
    const KEPResult<> inserted = wrapper->insertRecord(paper);
    QVERIFY(!inserted);
    QCOMPARE(inserted.failure().cause, KEPCause::Held);
    QCOMPARE(inserted.failure().path, file);
    QCOMPARE(paper.id, qint64(0));

    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    // The same wrapper reads on after the failures, so they left no broken statement or open
    // transaction behind.
    const KEPResult<Declarer_Paper> free = wrapper->getFirstRecord<Declarer_Paper>();
    QVERIFY(free.found());
    QCOMPARE(free->titleChinese, QStringLiteral("kept"));
}

// Viewers that load the working file (each opens it read-only and reads
// every table in one read transaction) and an editor that saves meanwhile
// wait for each other instead of failing each other.
void StorageTest::storageCodesAndErrnoNameOneCause_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("error");
    QTest::addColumn<KEPCause>("cause");
    QTest::newRow("done") << SQLITE_DONE << 0 << KEPCause::None;
    QTest::newRow("busy") << SQLITE_BUSY << 0 << KEPCause::Held;
    QTest::newRow("busy, a snapshot") << SQLITE_BUSY_SNAPSHOT << 0 << KEPCause::Held;
    QTest::newRow("locked") << SQLITE_LOCKED << 0 << KEPCause::Held;
    // The family of input and output errors says little by itself, so the errno decides: no room
    // and no quota both mean a full disk, while a failing device stays a plain failure.
    QTest::newRow("full") << SQLITE_FULL << ENOSPC << KEPCause::DiskFull;
    QTest::newRow("a write without room") << SQLITE_IOERR_WRITE << ENOSPC << KEPCause::DiskFull;
    QTest::newRow("a sync beyond the quota") << SQLITE_IOERR_FSYNC << EDQUOT << KEPCause::DiskFull;
    QTest::newRow("a read the device failed") << SQLITE_IOERR_READ << EIO << KEPCause::Failed;
    QTest::newRow("read-only") << SQLITE_READONLY << 0 << KEPCause::ReadOnly;
    QTest::newRow("no journal in the folder")
        << SQLITE_READONLY_DIRECTORY << 0 << KEPCause::FolderNoPermission;
    // SQLITE_CANTOPEN covers the most different cases, and each takes its cause from the errno.
    // Where that is 0 there is nothing to go by and the cause is the general one.
    QTest::newRow("no permission to open") << SQLITE_CANTOPEN << EACCES << KEPCause::NoPermission;
    QTest::newRow("a read-only file system") << SQLITE_CANTOPEN << EROFS << KEPCause::ReadOnly;
    QTest::newRow("no room for a new file") << SQLITE_CANTOPEN << ENOSPC << KEPCause::DiskFull;
    QTest::newRow("no folder") << SQLITE_CANTOPEN << ENOENT << KEPCause::Missing;
    QTest::newRow("cannot open, nothing said") << SQLITE_CANTOPEN << 0 << KEPCause::Failed;
    QTest::newRow("damaged") << SQLITE_CORRUPT << 0 << KEPCause::Damaged;
    QTest::newRow("no database") << SQLITE_NOTADB << 0 << KEPCause::Damaged;
    QTest::newRow("a failed statement") << SQLITE_ERROR << 0 << KEPCause::Failed;
}

// A cause comes from SQLite's code, extended ones included, and the errno
// behind it: never from its message.
void StorageTest::storageCodesAndErrnoNameOneCause()
{
    QFETCH(int, code);
    QFETCH(int, error);
    QFETCH(KEPCause, cause);
    const QString file = path(QStringLiteral("db"));
    // The message speaks of a full disk in every row, whatever the code, so a cause drawn from the
    // words would be wrong in most of them.
    const KEPFailure failure =
        storageFailure(code, error, QStringLiteral("database or disk is full"), file);
    QCOMPARE(failure.cause, cause);
    // A folder that takes no journal is named itself.
    QCOMPARE(failure.path,
             cause == KEPCause::FolderNoPermission ? QFileInfo(file).absolutePath() : file);
    QCOMPARE(failure.code, code);
    QCOMPARE(failure.error, error);
}

void StorageTest::aFailedOpeningNamesItsCause_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<KEPCause>("cause");
    QTest::newRow("no folder for a new file") << "no folder" << KEPCause::Missing;
    QTest::newRow("damaged bytes") << "damaged" << KEPCause::Damaged;
    QTest::newRow("held by another program") << "held" << KEPCause::Held;
    QTest::newRow("a new file on a read-only file system") << "read-only" << KEPCause::ReadOnly;
    QTest::newRow("a file on a read-only file system") << "file, read-only" << KEPCause::ReadOnly;
    QTest::newRow("a folder at the path") << "folder" << KEPCause::NotRegular;
    QTest::newRow("a pipe at the path") << "pipe" << KEPCause::NotRegular;
    QTest::newRow("a new file on a full file system") << "full" << KEPCause::DiskFull;
    QTest::newRow("a repair on a full file system") << "repair, full" << KEPCause::DiskFull;
}

// An opening that fails names its cause on the file it was to open, and
// leaves the file and its folder as they were.
void StorageTest::aFailedOpeningNamesItsCause()
{
    QFETCH(QString, given);
    QFETCH(KEPCause, cause);
    std::unique_ptr<KEPTest::SmallFileSystem> disk;
    QString folder = m_dir->path();
    // The cases that need a disk of their own are known by the end of their name, which takes in
    // "file, read-only" and "repair, full" as well. The small file system keeps them from filling
    // or locking the real one.
    if (given.endsWith(QLatin1String("read-only")) || given.endsWith(QLatin1String("full"))) {
        disk = std::make_unique<KEPTest::SmallFileSystem>();
        if (!disk->isMounted())
            QSKIP("no small file system can be mounted here");
        folder = disk->path();
    }
    QString file = folder + QStringLiteral("/db");
    // Declared after the disk, so the connection is closed before the file system goes away.
    std::unique_ptr<RawDatabase> holder;
    if (given == QLatin1String("no folder")) {
        file = folder + QStringLiteral("/missing/db");
    } else if (given == QLatin1String("damaged")) {
        // Long enough for two pages of 4,096 bytes, so the file is judged by its content and not
        // as an empty one.
        QVERIFY(KEPTest::writeFileBytes(file, QByteArray(8192, 'x')));
    } else if (given == QLatin1String("held")) {
        createDeclarationFile(file);
        holder = std::make_unique<RawDatabase>(file);
        QVERIFY(holder->exec(QStringLiteral("BEGIN EXCLUSIVE")));
    } else if (given == QLatin1String("read-only")) {
        QVERIFY(disk->makeReadOnly());
    } else if (given == QLatin1String("file, read-only")) {
        // The file has to exist before the file system takes no more writes; the same holds for
        // filling the disk in the case of the repair.
        createDeclarationFile(file);
        QVERIFY(disk->makeReadOnly());
    } else if (given == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    } else if (given == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (given == QLatin1String("full")) {
        QVERIFY(disk->fill());
    } else if (given == QLatin1String("repair, full")) {
        createDeclarationFile(file);
        // With a table missing the opening has to write to mend the file, and on a full disk that
        // is where it fails.
        QVERIFY(RawDatabase(file).exec(QStringLiteral("DROP TABLE Declarer_Award")));
        QVERIFY(disk->fill());
    }
    const auto entries = [&folder] {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    // Listing and hash are taken after the obstacle is set up, so they describe the state the
    // refused opening has to leave behind.
    const QStringList before = entries();
    // A pipe is never opened: it would wait for a writer.
    const auto hashOf = [&file] {
        return QFileInfo(file).isFile() ? KEPTest::fileHash(file) : QByteArray();
    };
    const QByteArray hash = hashOf();

    KEPStorageManager *manager = KEPStorageManager::instance();
    const auto refused = manager->getStorageWrapper(file);
    QVERIFY(!refused);
    QCOMPARE(refused.failure().cause, cause);
    QCOMPARE(refused.failure().path, file);
    holder.reset();
    QCOMPARE(entries(), before);
    QCOMPARE(hashOf(), hash);
}

// Viewers of the working file take the viewing road while the editor
// saves: each copies the file under a reader's lock into a private copy and
// reads the copy whole. A save that meets a copy being taken waits for it,
// and a copy that meets a commit waits for that, so that every save and
// every viewing succeeds. A viewing never reads the file being written: its
// opening takes the copy as unchanging and holds no lock on it. The file
// holds an attachment of 4 MiB, so that a copy takes long enough for saves
// to meet it.
void StorageTest::savesWhileViewersLoadAllSucceed()
{
    const QString file = path(QStringLiteral("db"));
    createDeclarationFile(file, randomBytes(4 << 20));
    auto editor = KEPStorageManager::instance()->getStorageWrapper(file);
    QVERIFY(editor);

    const int viewers = 2;
    const int saves = 120;
    const int loadsEach = 2000;
    std::atomic<bool> saving{true};
    std::atomic<int> loads{0};
    std::atomic<int> failedLoads{0};
    std::mutex failureLock;
    QString firstFailure;
    const auto failLoad = [&](const QString &why) {
        // The atomic count lets exactly one thread see the value 1, so only the first failure's
        // words are kept. The main thread reads them after the threads have been joined.
        if (++failedLoads == 1) {
            const std::lock_guard<std::mutex> locked(failureLock);
            firstFailure = why;
        }
    };
    std::vector<std::thread> threads;
    for (int v = 0; v < viewers; ++v) {
        const QString copies = path(QStringLiteral("viewed%1").arg(v));
        // The name is captured by value because it belongs to this turn of the loop and is gone
        // when the next thread is started.
        threads.emplace_back([&, copies] {
            for (int load = 0; load < loadsEach && saving; ++load) {
                std::unique_ptr<QTemporaryFile> copy = KEPTemporaryCopies::create(copies);
                if (!copy) {
                    failLoad(QStringLiteral("no copy made"));
                    continue;
                }
                const KEPChosenCopy copied =
                    KEPViewedCopy::take(file, KEPViewedFile::kMostBytes, copy.get());
                // Closes the handle but leaves the file, which is deleted when the pointer goes at
                // the end of the turn. The storage below opens it by its name.
                copy->close();
                if (!copied.isCopied()) {
                    failLoad(QStringLiteral("not copied: chosen file's cause %1, cause %2")
                                 .arg(int(copied.chosen.failure.cause))
                                 .arg(int(copied.failure.cause)));
                    continue;
                }
                try {
                    std::unique_ptr<KEPStorage> viewed = initStorage(copy->fileName());
                    viewed->open(KEPOpenMode::ReadOnly, KEPMissingFile::Fail);
                    // One read transaction around all tables, as a viewer loads them.
                    const int level = viewed->beginTransaction();
                    for (const KEPTableDef *def : viewed->tables())
                        viewed->readColumns(*def, {}, [](const KEPStatement &) { return true; });
                    viewed->commitTransaction(level);
                    ++loads;
                } catch (const KEPStorageError &e) {
                    failLoad(QString::fromUtf8(e.what()));
                }
            }
        });
    }
    // At least `saves`, and on until the viewers have loaded a few times. A
    // user's saves come one at a time, never back to back, so that a viewer
    // waiting for the file meets it free between two of them.
    int failedSaves = 0;
    int save = 0;
    // Makes 120 saves in any case and goes on to at most 2,400 while the viewers have not yet
    // loaded 4 times, so a slow machine gets more time but the loop still ends. Nothing between
    // the start of the threads and their joining may leave the function, because destroying a
    // thread that was not joined ends the program.
    for (; save < 20 * saves && (save < saves || loads < 2 * viewers); ++save) {
        // A list without a row limit of its own, so that every viewer may
        // read what the saves wrote.
        Declarer_ImWorkExperience work;
        work.responsibilitiesAndContributions = QString::number(save);
        if (!editor->insertRecord(work))
            ++failedSaves;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Ends the viewers' loops; without it the joining would wait until each had made all its 2,000
    // loads.
    saving = false;
    for (std::thread &thread : threads)
        thread.join();

    qInfo("%d saves, %d viewings", save, loads.load());
    QCOMPARE(failedSaves, 0);
    QVERIFY2(failedLoads == 0, qPrintable(QStringLiteral("%1 viewings failed, the first: %2")
                                              .arg(failedLoads.load())
                                              .arg(firstFailure)));
    QVERIFY(save >= saves);
    // Every save was a new row, so an equal count shows that none was reported as done and then
    // lost.
    QCOMPARE(KEP_FOUND(editor->getRecordCount<Declarer_ImWorkExperience>()), save);
    // The viewers did load meanwhile, so the saves met them.
    QVERIFY2(loads >= 2 * viewers, qPrintable(QString::number(loads)));
}

void StorageTest::savesWaitForAnotherConnectionsLock_data()
{
    QTest::addColumn<bool>("waiting");
    QTest::newRow("with the busy timeout") << true;
    QTest::newRow("without it") << false;
}

// Another connection (a second program) keeps taking a read lock on the
// working file for a moment, shorter than the busy timeout, while the
// editor saves: with the timeout every save waits for it and succeeds;
// without it the saves it meets fail.
void StorageTest::savesWaitForAnotherConnectionsLock()
{
    QFETCH(bool, waiting);
    const QString file = path(QStringLiteral("db"));
    createDeclarationFile(file);
    auto editor = KEPStorageManager::instance()->getStorageWrapper(file);
    QVERIFY(editor);
    if (!waiting)
        editor->storage()->setBusyTimeoutForTesting(0);

    std::atomic<bool> saving{true};
    std::atomic<bool> ready{false};
    std::atomic<bool> keyed{false};
    std::atomic<int> locks{0};
    std::thread other([&] {
        // The connection is made within the thread that uses it and closes there too.
        RawDatabase reader(file);
        // The key is derived once, before the saves begin.
        keyed = reader.exec(QStringLiteral("SELECT count(*) FROM Declarer_Paper"));
        // Set whether or not the read succeeded, so that the main thread does not wait for ever;
        // the success itself is checked after the join.
        ready = true;
        // A plain BEGIN takes no lock yet. The SELECT takes the read lock, which then stays for
        // the 40 ms until the COMMIT and keeps a save from committing.
        while (saving) {
            // Fails now and then while a save commits.
            if (reader.exec(QStringLiteral("BEGIN")) &&
                reader.exec(QStringLiteral("SELECT count(*) FROM Declarer_Paper")))
                ++locks;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            // Also run when the SELECT failed, so that the next turn's BEGIN does not find a
            // transaction still open.
            reader.exec(QStringLiteral("COMMIT"));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    while (!ready)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // At least 60 saves, and more, for up to a minute, while the other
    // connection has not yet taken its locks: a loaded machine or a slowed
    // build gives its thread few turns.
    const int needed = waiting ? 5 : 1;
    // Limits the wait for the other connection to a minute. The first 60 saves are made however
    // long they take.
    QElapsedTimer elapsed;
    elapsed.start();
    int saves = 0;
    int failedSaves = 0;
    while (saves < 60 || (locks < needed && elapsed.elapsed() < 60000)) {
        Declarer_Paper paper;
        paper.titleChinese = QString::number(saves++);
        if (!editor->insertRecord(paper))
            ++failedSaves;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    // The other thread is stopped and joined before the first check, since a failing check would
    // return and destroy a running thread.
    saving = false;
    other.join();

    qInfo("%d locks taken by the other connection, %d saves of %d failed", locks.load(),
          failedSaves, saves);
    QVERIFY(keyed);
    // The saves met the other connection's locks.
    QVERIFY(locks >= needed);
    if (waiting) {
        QCOMPARE(failedSaves, 0);
        // One more than the saves, for the paper the file was made with.
        QCOMPARE(KEP_FOUND(editor->getRecordCount<Declarer_Paper>()), saves + 1);
    } else {
        // The counterpart to the first row: without the timeout some saves do fail, which shows
        // that the locks were met and that the timeout is what helps.
        QVERIFY(failedSaves > 0);
    }
}

void StorageTest::fileAndJournalAreTheOwnersAloneWhateverTheUmask_data()
{
    // The mode of the file before the storage opens it, -1 for none.
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("expected");
    QTest::newRow("a new file") << -1 << 0600;
    // A file's mode is never widened, nor changed.
    QTest::newRow("an existing file of mode 640") << 0640 << 0640;
    QTest::newRow("an existing file of mode 600") << 0600 << 0600;
}

void StorageTest::fileAndJournalAreTheOwnersAloneWhateverTheUmask()
{
    QFETCH(int, existing);
    QFETCH(int, expected);
    const KEPTest::CarelessUmask umask;
    const QString file = path(QStringLiteral("db"));
    if (existing >= 0) {
        createDeclarationFile(file);
        // Set explicitly, as the file was made by the storage and so has a mode of the storage's
        // choosing.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(existing)) == 0);
    }
    auto wrapper = KEPStorageManager::instance()->getStorageWrapper(file);
    QVERIFY(wrapper);
    QCOMPARE(KEPTest::modeOf(file), expected);
    {
        // The journal exists only while a transaction has changes, so its mode is looked at after
        // the insert and before the commit.
        KEPTransactionGuard transaction = wrapper->transaction();
        KEP_Table_Header saved = header(QStringLiteral("saved"));
        QVERIFY(wrapper->insertRecord(saved));
        // SQLite gives the journal the mode of its file.
        QCOMPARE(KEPTest::modeOf(file + QStringLiteral("-journal")), expected);
        QVERIFY(transaction.commit());
    }
    QCOMPARE(KEPTest::modeOf(file), expected);
    // What follows tries the new file from another user's side; an existing file keeps the mode it
    // was given, and that has been checked.
    if (existing >= 0) {
        return;
    }
    // Gives the reason why no other user can be tried here and is empty if one can.
    const QString noOtherUser = KEPTest::noOtherUser();
    if (!noOtherUser.isEmpty()) {
        QSKIP(qPrintable(noOtherUser));
    }
    // The temporary folder itself would keep others out. It is opened so that the file's own mode
    // is the only thing left to refuse them, and the next line checks that they can really get
    // that far.
    QVERIFY(KEPTest::letOtherUsersThrough(m_dir->path()));
    QVERIFY(KEPTest::otherUserCanRead(m_dir->path()));
    QVERIFY(!KEPTest::otherUserCanRead(file));
}

void StorageTest::onlySqlCipherIsLoaded()
{
    const QString file = path(QStringLiteral("db"));
    QVERIFY(KEPStorageManager::instance()->getStorageWrapper(file));
    QVERIFY(RawDatabase(file)
                .value(QStringLiteral("PRAGMA cipher_version"))
                .toString()
                .startsWith(QLatin1String("4.")));
    // An unkeyed look at the file sees no SQLite header: it is encrypted.
    QVERIFY(!KEPTest::readFileBytes(file).startsWith("SQLite format 3"));

    // Linux lists here every library mapped into the process. A second SQLite would bring the same
    // function names, and calls could then end up in a library that cannot read the encrypted
    // file.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QString mapped = QString::fromUtf8(maps.readAll());
    QVERIFY(mapped.contains(QLatin1String("libsqlcipher")));
    QVERIFY(!mapped.contains(QLatin1String("libsqlite3")));
    // Qt's own SQLite driver would bring such a second library along.
    QVERIFY(!mapped.contains(QLatin1String("libqsqlite")));
}

// No window system is needed, so a core application is enough. The test class is handed over as a
// function that makes it, and the runner decides when. The moc file is included below because a
// class with Q_OBJECT that is defined in a source file needs its generated code in the same unit.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return KEPTest::runTestClasses({[] { return std::make_unique<StorageTest>(); }}, argc, argv);
}
#include "test_storage.moc"
