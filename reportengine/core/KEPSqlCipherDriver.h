#pragma once

#include <QSqlDriver>

struct sqlite3;

// A Qt SQL driver over the SQLCipher C interface, registered as "QSQLCIPHER".
// It opens a declaration file as one that may come from anyone
// (KEPUntrustedDatabase: read-only, immutable, its tables judged, within the
// viewing's limits) and keys it with the password given to open(); a wrong
// key or a refused file fails the open itself, so a caller never reads
// garbage.
// It runs only statements that read, and double-quoted text is always a name,
// never a string literal. Every row of a statement is read when it runs.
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
};
