/*
 * Exercises the QSQLCIPHER driver of Qt SQL on real files: what it reads, what it refuses to write
 * or open, and what it leaves to the owner of a borrowed handle. Its driver tests prepare a
 * ReportFixture::Declaration through the fixture's own handle, then open the same file again
 * through Connection. The narrowing test goes another way: it fills a PlainDatabase, passes a
 * query through KEPReport::narrowedQuery, and measures rows and heap with the SQLite API.
 * Connection uses one fixed name, so a test holds one at a time.
 */
#include "KEPReportData.h"
#include "KEPSqlCipherDriver.h"
#include "KEPUntrustedDatabase.h"
#include "ReportFixture.h"
#include "ReportTests.h"

#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <sqlcipher/sqlite3.h>

#include <memory>

namespace {

// A connection of the test's own, removed when the scope ends.
class Connection
{
public:
    // A failed open doesn't stop the constructor. Result and error are kept in members, because
    // the tests of refused files read them after the local QSqlDatabase is gone.
    Connection(const QString &file, const QString &password)
    {
        KEPSqlCipherDriver::registerDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLCIPHER"), name());
        db.setDatabaseName(file);
        m_open = db.open(QString(), password);
        m_error = db.lastError();
    }
    // Reads through a connection its owner holds open.
    Connection(const QString &file, sqlite3 *borrowed)
    {
        // The driver gets its handle before open(), which needs no key here because the owner
        // already holds the file open. From addDatabase on, QSqlDatabase owns the driver, so
        // nothing in this class deletes it.
        auto *driver = new KEPSqlCipherDriver;
        driver->borrowConnection(borrowed);
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, name());
        db.setDatabaseName(file);
        m_open = db.open();
        m_error = db.lastError();
    }
    // Qt wants no QSqlDatabase or QSqlQuery of this name alive at removeDatabase. The
    // constructors' copies are gone by then, and the tests declare a query after its Connection or
    // in an inner block, so it is destroyed first.
    ~Connection() { QSqlDatabase::removeDatabase(name()); }

    static QString name() { return QStringLiteral("driver-test"); }
    bool isOpen() const { return m_open; }
    QSqlError error() const { return m_error; }

private:
    bool m_open = false;
    QSqlError m_error;
};

// A plain database file of the test's own, closed when the scope ends.
class PlainDatabase
{
public:
    // A failure shows up only in isValid(), which a test has to check before it uses handle() or
    // rows(). The && keeps the script from running on a handle that did not open.
    explicit PlainDatabase(const QByteArray &sql)
    {
        const QByteArray file = QFile::encodeName(m_dir.filePath(QStringLiteral("plain.db")));
        m_ok = sqlite3_open(file.constData(), &m_db) == SQLITE_OK &&
               sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // This body runs before m_dir is destroyed, so the file is closed before its temporary folder
    // is deleted.
    ~PlainDatabase() { sqlite3_close(m_db); }
    bool isValid() const { return m_ok; }
    sqlite3 *handle() const { return m_db; }

    // The result's column names and its rows' values as text, or the
    // statement's error; with *peak, how far SQLite's heap rose meanwhile.
    QStringList rows(const QString &query, qint64 *peak = nullptr) const
    {
        sqlite3_int64 before = 0;
        sqlite3_int64 highest = 0;
        // The last argument, 1, resets SQLite's high-water mark to what is in use now, so the mark
        // read after the query belongs to this call. With 300 KB in use before and 4,500 KB at the
        // highest, *peak becomes 4,200 KB. The counter covers the whole process, not just m_db.
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &before, &highest, 1);
        sqlite3_stmt *statement = nullptr;
        const QByteArray sql = query.toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), sql.size(), &statement, nullptr) !=
            SQLITE_OK) {
            // A query that doesn't compile leaves *peak untouched, and there is no statement to
            // finalize.
            return {QString::fromUtf8(sqlite3_errmsg(m_db))};
        }
        QStringList names;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            names << QString::fromUtf8(sqlite3_column_name(statement, c));
        }
        QStringList lines{names.join(QLatin1Char('|'))};
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // Each value is noted as its length in bytes: 'second' gives 6, and the integer 1
                // gives 1, its length as text. A selected blob has been loaded for this, which is
                // what lifts the peak.
                values << QString::number(sqlite3_column_bytes(statement, c));
            }
            lines << values.join(QLatin1Char('|'));
        }
        sqlite3_finalize(statement);
        sqlite3_int64 now = 0;
        sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &highest, 0);
        if (peak) {
            *peak = highest - before;
        }
        return lines;
    }

private:
    QTemporaryDir m_dir;
    sqlite3 *m_db = nullptr;
    bool m_ok = false;
};

// Column b has the lengths 3, 6 and 5 and the quoted column 1, 2 and 0, so the expected lines tell
// them apart. A doubled quote inside a quoted name stands for one, hence the name q"q. Each x
// takes 4,194,304 bytes, 4 MiB, enough to stand out in the heap.
const QByteArray kPrintedTable =
    "CREATE TABLE t(id INTEGER PRIMARY KEY, a TEXT, b TEXT, \"q\"\"q\" TEXT, x BLOB);"
    "INSERT INTO t(a, b, \"q\"\"q\", x) VALUES ('x', 'one', 'q', zeroblob(4194304)),"
    " ('y', 'second', 'qq', zeroblob(4194304)), ('x', 'three', '', zeroblob(4194304));";

} // namespace

// QTest pairs a slot with its rows by the suffix _data, so both must be renamed together. Fixtures
// are built inside the slots, so each row of data starts with its own.
class SqlCipherDriverTests : public QObject
{
    Q_OBJECT

private slots:
    void readsAKeyedFileWithItsValueTypes()
    {
        ReportFixture::Declaration declaration;
        QVERIFY(declaration.isValid());
        // The length is given because the bytes contain a zero, at which the constructor would
        // otherwise stop after 4 of the 6.
        const QByteArray photo("\x89PNG\0\x01", 6);
        QVERIFY(declaration.execute(
            QStringLiteral("INSERT INTO Declarer_ImBasicInfo(id, name, ZhengJianZhao,"
                           " introduction) VALUES (7, ?, ?, ?)"),
            {QStringLiteral("张三"), photo, QVariant()}));
        Connection connection(declaration.path(), QString::fromLatin1(ReportFixture::kKey));
        QVERIFY2(connection.isOpen(), qPrintable(connection.error().text()));
        {
            QSqlQuery query(QSqlDatabase::database(Connection::name()));
            QVERIFY(query.exec(QStringLiteral(
                "SELECT id, name, ZhengJianZhao, introduction FROM Declarer_ImBasicInfo")));
            QCOMPARE(query.record().fieldName(1), QStringLiteral("name"));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toLongLong(), 7);
            QCOMPARE(query.value(1).toString(), QStringLiteral("张三"));
            QCOMPARE(query.value(2).toByteArray(), photo);
            QVERIFY(query.value(3).isNull());
            QVERIFY(!query.next());
        }
    }

    void neverWritesTheFile_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("borrowed");
        // Three statements in two modes give six rows. The borrowed handle can write, so in that
        // mode the way the file was opened can't be what stops the statement.
        for (const bool borrowed : {false, true}) {
            const char *how = borrowed ? ", borrowed writable connection" : ", own connection";
            QTest::addRow("insert%s", how)
                << QStringLiteral("INSERT INTO Declarer_ImEntHonor(name) VALUES ('x')") << borrowed;
            QTest::addRow("drop%s", how)
                << QStringLiteral("DROP TABLE Declarer_ImEntHonor") << borrowed;
            QTest::addRow("a second statement%s", how)
                << QStringLiteral("SELECT 1; DELETE FROM Declarer_ImEntHonor") << borrowed;
        }
    }

    void neverWritesTheFile()
    {
        QFETCH(QString, sql);
        QFETCH(bool, borrowed);
        ReportFixture::Declaration declaration;
        QVERIFY(declaration.execute(
            QStringLiteral("INSERT INTO Declarer_ImEntHonor(name) VALUES ('荣誉')")));
        // The constructor is chosen at run time, and the pointer keeps it to one object, as a copy
        // would remove the connection twice. Declared after declaration, it lets go of a borrowed
        // handle before the owner ends.
        std::unique_ptr<Connection> opened =
            borrowed ? std::make_unique<Connection>(declaration.path(), declaration.handle())
                     : std::make_unique<Connection>(declaration.path(),
                                                    QString::fromLatin1(ReportFixture::kKey));
        Connection &connection = *opened;
        QVERIFY(connection.isOpen());
        QSqlQuery query(QSqlDatabase::database(Connection::name()));
        QVERIFY(!query.exec(sql));
        QVERIFY(!query.lastError().text().isEmpty());
        // The fixture's one row must still be there; had the table been dropped, this exec() would
        // fail.
        QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM Declarer_ImEntHonor")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }

    // By default SQLite may take a double-quoted name that matches no column as text. A misspelt
    // column would then print its own name in each row instead of failing. The second query makes
    // sure that the quoted name of a real column still works.
    void quotedTextIsNeverAStringLiteral()
    {
        ReportFixture::Declaration declaration;
        QVERIFY(declaration.execute(
            QStringLiteral("INSERT INTO Declarer_ImEntHonor(name) VALUES ('荣誉')")));
        Connection connection(declaration.path(), QString::fromLatin1(ReportFixture::kKey));
        QVERIFY(connection.isOpen());
        QSqlQuery query(QSqlDatabase::database(Connection::name()));
        QVERIFY(!query.exec(QStringLiteral("SELECT \"grade\" FROM Declarer_ImEntHonor")));
        QVERIFY2(query.lastError().databaseText().contains(QLatin1String("no such column")),
                 qPrintable(query.lastError().databaseText()));
        QVERIFY(query.exec(QStringLiteral("SELECT \"name\" FROM Declarer_ImEntHonor")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("荣誉"));
    }

    void borrowedConnectionStaysWithItsOwner()
    {
        ReportFixture::Declaration declaration;
        QVERIFY(declaration.execute(
            QStringLiteral("INSERT INTO Declarer_ImEntHonor(name) VALUES ('荣誉')")));
        {
            Connection connection(declaration.path(), declaration.handle());
            QVERIFY2(connection.isOpen(), qPrintable(connection.error().text()));
            QSqlQuery query(QSqlDatabase::database(Connection::name()));
            QVERIFY(query.exec(QStringLiteral("SELECT name FROM Declarer_ImEntHonor")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QStringLiteral("荣誉"));
            // Closes explicitly while the query is still alive; the end of the block then removes
            // the connection.
            QSqlDatabase::database(Connection::name()).close();
        }
        // Closed and removed on the driver's side, still open on the owner's.
        QVERIFY(declaration.execute(
            QStringLiteral("INSERT INTO Declarer_ImEntHonor(name) VALUES ('又一项')")));
    }

    // A file the driver opens by name is read as the viewer reads one that
    // may come from anyone: nothing of its schema runs, nothing beyond a
    // declaration's bounds is read.
    void opensByNameOnlyWhatADeclarationCanHold_data()
    {
        // The test splits crafted at each semicolon followed by a space and runs the pieces one by
        // one, so no literal inside a statement may contain that pair. The refusal is compared as
        // a whole.
        QTest::addColumn<QString>("crafted");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a generated column")
            << "ALTER TABLE Declarer_ImEntHonor ADD COLUMN big TEXT GENERATED ALWAYS AS "
               "(printf('%.*c', 60000000, 'x')) VIRTUAL"
            << "not a table of a declaration: Declarer_ImEntHonor.big is generated or hidden";
        QTest::newRow("a default of the file's own")
            << "ALTER TABLE Declarer_ImEntHonor ADD COLUMN big TEXT DEFAULT 'x'"
            << "not a table of a declaration: Declarer_ImEntHonor.big has a default value";
        QTest::newRow("a view")
            << "CREATE VIEW endless AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
               "FROM r) SELECT x FROM r"
            << "not a table of a declaration: endless is a view";
        QTest::newRow("an index") << "CREATE INDEX byName ON Declarer_ImEntHonor (name)"
                                  << "not a table of a declaration: byName is an index";
        // The stored text becomes CREATE, a comment, a line break, then VIRTUAL TABLE. A check
        // that expects the words side by side would miss it.
        QTest::newRow("a virtual table whose text has a comment after CREATE")
            << "CREATE VIRTUAL TABLE boxes USING rtree(id, minX, maxX); "
               "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE -- x' || "
               "char(10) || 'VIRTUAL TABLE boxes USING rtree(id, minX, maxX)' "
               "WHERE name = 'boxes'; PRAGMA writable_schema = OFF"
            << "not a table of a declaration: boxes is a virtual table";
        // One statement adds e1 to e200000. The expected text takes its number from the constant,
        // so this row survives a changed limit as long as that stays below 200,000.
        QTest::newRow("200,000 objects in the schema")
            << "PRAGMA writable_schema = ON; WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT "
               "i + 1 FROM r WHERE i < 200000) INSERT INTO sqlite_schema SELECT 'table', 'e' || "
               "i, 'e' || i, 0, 'CREATE TABLE e' || i || ' (x)' FROM r; "
               "PRAGMA writable_schema = OFF"
            << QStringLiteral("not a table of a declaration: the schema holds more than %1 "
                              "objects")
                   .arg(KEPUntrustedDatabase::kMostSchemaObjects);
        QTest::newRow("a schema text longer than a declaration's")
            << "PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('table', 'long', "
               "'long', 0, printf('CREATE TABLE long (x /*%.*c*/)', 20000, 'x')); "
               "PRAGMA writable_schema = OFF"
            << "not a table of a declaration: an object of the schema is longer than 16 KiB";
        // One byte over the constant, so a limit that is off by one shows here. The message spells
        // the limit out as 20 MiB and has to change along with the constant.
        QTest::newRow("a value beyond the longest")
            << QStringLiteral("INSERT INTO Declarer_ImEntHonor(name) VALUES (zeroblob(%1))")
                   .arg(KEPUntrustedDatabase::kLongestValue + 1)
            << "beyond the limits of a declaration: Declarer_ImEntHonor.name holds a value "
               "longer than 20 MiB";
    }

    void opensByNameOnlyWhatADeclarationCanHold()
    {
        QFETCH(QString, crafted);
        QFETCH(QString, refusal);
        ReportFixture::Declaration declaration;
        QVERIFY(declaration.execute(
            QStringLiteral("INSERT INTO Declarer_ImEntHonor(name) VALUES ('荣誉')")));
        // Each piece must succeed: if one failed unnoticed, the file would stay ordinary and the
        // driver would be blamed for opening it.
        for (const QString &statement : crafted.split(QStringLiteral("; "))) {
            QVERIFY(declaration.execute(statement));
        }
        Connection connection(declaration.path(), QString::fromLatin1(ReportFixture::kKey));
        QVERIFY(!connection.isOpen());
        QCOMPARE(connection.error().type(), QSqlError::ConnectionError);
        QCOMPARE(connection.error().databaseText(), refusal);
    }

    void refusesToOpenWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("password");
        const QString key = QString::fromLatin1(ReportFixture::kKey);
        QTest::newRow("wrong key") << QString() << QStringLiteral("wrong12");
        QTest::newRow("no key") << QString() << QString();
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/folder/db") << key;
        QTest::newRow("no file name") << QStringLiteral("") << key;
    }

    // A report's query is narrowed to the columns its items print, in the
    // order of its result, over the same rows; what is not one statement
    // that reads stays as it is, to fail as it would.
    void aReportsQueryReadsOnlyTheColumnsItPrints_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("printed");
        // The narrowed result's lines (names, then each row's value
        // lengths); none where the query stays as it is.
        QTest::addColumn<QStringList>("lines");
        const QString all = QStringLiteral("SELECT * FROM t");
        QTest::newRow("two printed, in the result's order")
            << all << QStringList{"b", "a"} << QStringList{"a|b", "1|3", "1|6", "1|5"};
        // Only 'one' and 'three' have a = 'x', and descending order puts 'three' first, hence 5
        // before 3. The printed name B has to find the column b.
        QTest::newRow("a condition, an order and the closing semicolon")
            << "SELECT * FROM t WHERE a = 'x' ORDER BY b DESC;" << QStringList{"B"}
            << QStringList{"b", "5", "3"};
        QTest::newRow("a printed column the result lacks")
            << all << QStringList{"a", "missing"} << QStringList{"a", "1", "1", "1"};
        QTest::newRow("a name with a quote")
            << all << QStringList{"q\"q"} << QStringList{"q\"q", "1", "2", "0"};
        // Anything added behind the query on the same line would become part of its comment.
        QTest::newRow("a comment at its end")
            << "SELECT b FROM t -- all rows" << QStringList{"b"} << QStringList{"b", "3", "6", "5"};
        QTest::newRow("none printed keeps the rows")
            << all << QStringList() << QStringList{"kep row", "1", "1", "1"};
        QTest::newRow("two statements")
            << "SELECT a FROM t; SELECT b FROM t" << QStringList{"a"} << QStringList();
        QTest::newRow("a write") << "DELETE FROM t" << QStringList{"a"} << QStringList();
        QTest::newRow("no statement") << "SELEC a FROM t" << QStringList{"a"} << QStringList();
    }

    void aReportsQueryReadsOnlyTheColumnsItPrints()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, lines);
        PlainDatabase db(kPrintedTable);
        QVERIFY(db.isValid());
        QSet<QString> columns;
        for (const QString &column : printed) {
            columns.insert(column.toLower());
        }
        const QString narrowed = KEPReport::narrowedQuery(db.handle(), query, columns);
        // These queries are compared but not run, so the DELETE among them touches nothing.
        if (lines.isEmpty()) {
            QCOMPARE(narrowed, query);
            return;
        }
        qint64 peak = 0;
        QCOMPARE(db.rows(narrowed, &peak), lines);
        // The attachments of 4 MiB that nothing prints stay in the file.
        QVERIFY2(peak < (qint64(1) << 20), qPrintable(QString::number(peak)));
        // The original query serves as a counter-check: unless it lifts the heap by more than 4
        // MiB, the small peak above proves nothing. Queries with SELECT b are exempt because they
        // don't read x.
        qint64 whole = 0;
        db.rows(query, &whole);
        QVERIFY2(query.contains(QLatin1String("SELECT b")) || whole > (qint64(4) << 20),
                 qPrintable(QString::number(whole)));
    }

    void refusesToOpenWhatItCannotRead()
    {
        QFETCH(QString, file);
        QFETCH(QString, password);
        ReportFixture::Declaration declaration;
        // The path is put in here because the fixture doesn't exist yet when the rows are made.
        if (file.isNull()) {
            file = declaration.path();
        }
        Connection connection(file, password);
        QVERIFY(!connection.isOpen());
        QCOMPARE(connection.error().type(), QSqlError::ConnectionError);
        QVERIFY(!connection.error().driverText().isEmpty());
    }
};

QObject *newSqlCipherDriverTests()
{
    return new SqlCipherDriverTests;
}

#include "tst_sqlcipherdriver.moc"
