#include "KEPSqlCipherDriver.h"
#include "KEPUntrustedDatabase.h"
#include "ReportFixture.h"
#include "ReportTests.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

namespace {

// A connection of the test's own, removed when the scope ends.
class Connection
{
public:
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
        auto *driver = new KEPSqlCipherDriver;
        driver->borrowConnection(borrowed);
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, name());
        db.setDatabaseName(file);
        m_open = db.open();
        m_error = db.lastError();
    }
    ~Connection() { QSqlDatabase::removeDatabase(name()); }

    static QString name() { return QStringLiteral("driver-test"); }
    bool isOpen() const { return m_open; }
    QSqlError error() const { return m_error; }

private:
    bool m_open = false;
    QSqlError m_error;
};

} // namespace

class SqlCipherDriverTests : public QObject
{
    Q_OBJECT

private slots:
    void readsAKeyedFileWithItsValueTypes()
    {
        ReportFixture::Declaration declaration;
        QVERIFY(declaration.isValid());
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
        std::unique_ptr<Connection> opened =
            borrowed ? std::make_unique<Connection>(declaration.path(), declaration.handle())
                     : std::make_unique<Connection>(declaration.path(),
                                                    QString::fromLatin1(ReportFixture::kKey));
        Connection &connection = *opened;
        QVERIFY(connection.isOpen());
        QSqlQuery query(QSqlDatabase::database(Connection::name()));
        QVERIFY(!query.exec(sql));
        QVERIFY(!query.lastError().text().isEmpty());
        QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM Declarer_ImEntHonor")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }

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
        QTest::newRow("a virtual table whose text has a comment after CREATE")
            << "CREATE VIRTUAL TABLE boxes USING rtree(id, minX, maxX); "
               "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE -- x' || "
               "char(10) || 'VIRTUAL TABLE boxes USING rtree(id, minX, maxX)' "
               "WHERE name = 'boxes'; PRAGMA writable_schema = OFF"
            << "not a table of a declaration: boxes is a virtual table";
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

    void refusesToOpenWhatItCannotRead()
    {
        QFETCH(QString, file);
        QFETCH(QString, password);
        ReportFixture::Declaration declaration;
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
