#pragma once

#include "KEPCause.h"
#include "KEPUntrustedDatabase.h"

#include <QSqlDriver>
#include <QVector>

struct sqlite3;

// A Qt SQL driver over the SQLCipher C interface, registered as "QSQLCIPHER".
// It opens a declaration file as one that may come from anyone
// (KEPUntrustedDatabase: read-only, immutable, its tables judged, within the
// viewing's limits) and keys it with the password given to open(); a wrong
// key or a refused file fails the open itself, so a caller never reads
// garbage.
// It runs only statements that read, and double-quoted text is always a name,
// never a string literal. Every row of a statement is read when it runs; a
// statement that fails at any step gives no row at all, and its error
// carries SQLite's code (failureOf() gives its cause).
class KEPSqlCipherDriver : public QSqlDriver
{
    Q_OBJECT
public:
    explicit KEPSqlCipherDriver(QObject *parent = nullptr);
    ~KEPSqlCipherDriver() override;

    // Makes the next open() read through a connection its caller already
    // holds open (and keyed), instead of opening and keying the file again,
    // until close(), which leaves it open. The caller keeps it open as long.
    void borrowConnection(sqlite3 *db);

    // The table definitions a file the driver opens by name is judged
    // against (KEPUntrustedDatabase::open), so that it takes the verdict
    // the viewer's opening gives the same file. None: every table is judged
    // as a table of anyone's.
    void judgeAgainst(const QVector<KEPUntrustedTable> &tables);

    // Opens the file (or takes the borrowed connection) as open() does, and
    // answers with why it could not: SQLite's code mapped to its cause (a
    // missing file, a held or damaged one, a refused one, a bound crossed),
    // its path empty for the caller to name the file; None when open.
    // open() is this call for Qt's interface, with the failure's words in
    // lastError().
    KEPFailure openFile(const QString &db, const QString &password);
    // The cause of SQLite's code on one of the driver's connections.
    static KEPFailure failureOf(int code, int systemError);
    // The cause a failed statement's error carries (Failed where SQLite
    // gave no code: the driver itself refused the statement).
    static KEPFailure failureOf(const QSqlError &error);

    static QString driverName();
    // Registers the driver with QSqlDatabase once per process.
    static void registerDriver();

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host,
              int port, const QString &connectOptions) override;
    void close() override;
    QSqlResult *createResult() const override;
    QVariant handle() const override;

    sqlite3 *connection() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    sqlite3 *m_borrowed = nullptr;
    QVector<KEPUntrustedTable> m_tables;
};
