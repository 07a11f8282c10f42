/*
 * Checks how a report is bound to the open declaration file. A template is rewritten so that its
 * QString databaseName elements carry the file's path, and a request for a connection gets the
 * open storage's handle only if it names that same file. Both tests are data-driven: the slot runs
 * once for each row of its _data partner. The connection test needs a storage already open in
 * KEPMainModel.
 */
#include "CheckFixtures.h"

#include "KEPMainModel.h"
#include "KEPReportLoading.h"

#include <QtTest>

class ReportLoadingTest : public QObject
{
    Q_OBJECT

private slots:
    void templateIsPointedAtTheDeclarationFile_data();
    void templateIsPointedAtTheDeclarationFile();
    void onlyTheOpenFileIsLentToTheReport_data();
    void onlyTheOpenFileIsLentToTheReport();
};

void ReportLoadingTest::templateIsPointedAtTheDeclarationFile_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("after");

    const QString open = QStringLiteral("<databaseName Type=\"QString\">");
    const QString close = QStringLiteral("</databaseName>");
    QTest::newRow("path of the template's machine")
        << "<c>" + open + "D:/work/db" + close + "</c>"
        << "/home/a/KEPEditDatabase/db"
        << "<c>" + open + "/home/a/KEPEditDatabase/db" + close + "</c>";
    QTest::newRow("XML characters are escaped")
        << open + "x" + close << "/R&D/<a>/\"b\""
        << open + "/R&amp;D/&lt;a&gt;/&quot;b&quot;" + close;
    // The path holds \1 and $1, which a pattern replacement could read as group references, so it
    // has to go in literally.
    QTest::newRow("backslashes and dollars stay as typed")
        << open + "x" + close << "C:\\1\\$1\\db" << open + "C:\\1\\$1\\db" + close;
    QTest::newRow("every connection") << open + "a" + close + open + "b" + close << "/p"
                                      << open + "/p" + close + open + "/p" + close;
    // Only an element that already has text is rewritten; an empty one gains no path.
    QTest::newRow("empty element stays") << open + close << "/p" << open + close;
    QTest::newRow("no element") << "<c/>"
                                << "/p"
                                << "<c/>";
    QTest::newRow("other type stays") << "<databaseName Type=\"QByteArray\">x" + close << "/p"
                                      << "<databaseName Type=\"QByteArray\">x" + close;
}

void ReportLoadingTest::templateIsPointedAtTheDeclarationFile()
{
    QFETCH(QString, before);
    QFETCH(QString, path);
    QFETCH(QString, after);
    QCOMPARE(QString::fromUtf8(KEPReportLoading::pointAtDeclarationFile(before.toUtf8(), path)),
             after);
}

void ReportLoadingTest::onlyTheOpenFileIsLentToTheReport_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<bool>("lent");
    QTest::newRow("the open file") << "%1/%2" << true;
    QTest::newRow("the open file, spelt another way") << "%1/./%2" << true;
    QTest::newRow("another file beside it") << "%1/other-%2" << false;
    QTest::newRow("no file") << "" << false;
}

void ReportLoadingTest::onlyTheOpenFileIsLentToTheReport()
{
    QFETCH(QString, spelling);
    QFETCH(bool, lent);
    const std::shared_ptr<KEPStorageWrapper> wrapper = KEPMainModel::getModel()->m_pStorageWapper;
    QVERIFY(wrapper);
    const QFileInfo open(wrapper->filePath());
    // For a file /tmp/a.db the pattern "%1/./%2" gives /tmp/./a.db, another string for the same
    // file, so comparing plain strings would not be enough. The empty spelling bypasses arg(),
    // which has no place markers to fill there.
    const QString databaseName =
        spelling.isEmpty() ? QString() : spelling.arg(open.absolutePath(), open.fileName());
    KEPDbCredentialsProvider provider;
    // Handles are compared as pointers, so a second connection to the same file would fail the
    // row.
    QCOMPARE(provider.openConnection(QStringLiteral("PrintView"), databaseName),
             lent ? wrapper->storage()->handle() : nullptr);
}

CHECK_REGISTER_TEST(ReportLoadingTest)

#include "test_reportloading.moc"
