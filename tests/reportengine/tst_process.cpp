#include "ReportTests.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTest>

// Run after the reports of this program's entry have been laid out and
// printed.
class ProcessTests : public QObject
{
    Q_OBJECT

private slots:
    void neitherSqliteNorQtsSqlitePluginIsLoaded()
    {
        QVERIFY(QSqlDatabase::drivers().contains(QStringLiteral("QSQLCIPHER")));
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libsqlcipher"));
        QVERIFY(!mapped.contains("libsqlite3"));
        QVERIFY(!mapped.contains("libqsqlite"));
    }
};

QObject *newProcessTests()
{
    return new ProcessTests;
}

#include "tst_process.moc"
