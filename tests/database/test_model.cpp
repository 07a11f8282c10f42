/*
 * Checks how the main model reads, writes, announces changes and opens files, using real database
 * files in temporary directories. The model from getModel() and the path in currentDbFilePath are
 * shared by all tests, so init() points both at a new file before each one. Tests write through
 * the model when its signals or held records matter. They write through m_pStorageWapper or a
 * RawDatabase when the model must not notice. Reads are checked for three separate outcomes:
 * found, none and failed.
 */
#include "KEPKeyedOpens.h"
#include "KEPMainModel.h"
#include "KEPRecords.h"
#include "KEPResultReads.h"
#include "KEPStorageDefinition.h"
#include "KEPStorageManager.h"
#include "KEPTestSupport.h"
#include "KEPViewedFile.h"
#include "ModelTestSupport.h"
#include "RawDatabase.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Qt Test runs the private slots in order: initTestCase() once, then init() before each test and
// before each row of its _data() slot. A column name in a _data() slot must match the QFETCH of
// its test.
class ModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void changesAreAnnounced_data();
    void changesAreAnnounced();
    void readsAnnounceNothing();
    void heldFirstRecordsAreReadOnceUntilAWrite_data();
    void heldFirstRecordsAreReadOnceUntilAWrite();
    void withoutAFileEveryOperationFails();
    void viewingIsReadOnly();
    void failedOpeningIsRememberedUntilTheFileChanges_data();
    void failedOpeningIsRememberedUntilTheFileChanges();

    void aWriteWithItsCompanionsNamesTheCauseOfTheOneThatFailed();
    void itemTestsReadTheRegistrationCopy_data();
    void itemTestsReadTheRegistrationCopy();

private:
    // The current test's working file, set by init().
    QString m_path;
    // Replacing the pointer removes the previous directory with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ModelTest::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Set before the first getModel(), which opens the file named here for reading and writing.
    currentDbFilePath = m_dir->filePath(QStringLiteral("working.db"));
    KEPMainModel *model = KEPMainModel::getModel();
    QVERIFY(model->m_pStorageWapper);
    QCOMPARE(model->m_pStorageWapper->filePath(), currentDbFilePath);
    QVERIFY(!model->m_pStorageWapper->isReadOnly());
}

// Each test works on a new file of its own.
void ModelTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("db"));
    // resetDb() also moves currentDbFilePath to the new file. Later getModel() calls compare
    // against that path, so the two have to agree.
    KEPMainModel::getModel()->resetDb(m_path, KEPOpenMode::ReadWrite);
    QVERIFY(KEPMainModel::getModel()->m_pStorageWapper);
    QCOMPARE(currentDbFilePath, m_path);
}

void ModelTest::changesAreAnnounced_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<QStringList>("expected");

    const QStringList insert = inserted(QStringLiteral("Declarer_Paper"));
    // An update leaves the number of rows as it was, so it has no count entry.
    const QStringList update{"update Declarer_Paper", "content Declarer_Paper"};
    const QStringList remove{"delete Declarer_Paper", "count Declarer_Paper",
                             "content Declarer_Paper"};
    QTest::newRow("insert") << "insert" << false << insert;
    QTest::newRow("update") << "update" << false << update;
    QTest::newRow("delete") << "delete" << false << remove;
    // A failed write is expected to announce the same signals as a successful one, so a listener
    // cannot take a signal as proof that something was stored.
    QTest::newRow("failed insert") << "insert" << true << insert;
    QTest::newRow("failed update") << "update" << true << update;
    QTest::newRow("failed delete") << "delete" << true << remove;
}

// Prepares one row, runs one operation through the model and compares the signals, the answer and
// the remaining rows.
void ModelTest::changesAreAnnounced()
{
    // The failure it expects shows as a debug line.
    const KEPTest::DebugLinesOn debugLines;
    QFETCH(QString, operation);
    QFETCH(bool, failing);
    QFETCH(QStringList, expected);

    KEPMainModel *model = KEPMainModel::getModel();
    Declarer_Paper paper;
    paper.titleChinese = QStringLiteral("论文");
    // Stored below the model and before the log exists, so that only the tested operation is
    // logged. The same object is then updated or deleted.
    QVERIFY(model->m_pStorageWapper->insertRecord(paper));
    // Dropping the table over a second connection makes the model's next statement fail while its
    // file stays open.
    if (failing)
        QVERIFY(RawDatabase(m_path).exec(QStringLiteral("DROP TABLE Declarer_Paper")));

    SignalLog log;
    bool result = false;
    if (operation == QLatin1String("insert")) {
        // Only for the failing row: Qt Test fails a test whose ignored message never arrives.
        if (failing)
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression(QStringLiteral("^InsertRecord error: ")));
        Declarer_Paper added;
        result = bool(model->insertRecord(added));
        // The prepared row took id 1, so the added one gets 2. A failed insert leaves the id at 0.
        QCOMPARE(added.id, failing ? qint64(0) : qint64(2));
    } else if (operation == QLatin1String("update")) {
        paper.titleChinese = QStringLiteral("改后");
        result = bool(model->updateRecord(paper));
    } else {
        result = bool(model->deleteRecord(paper));
    }
    QCOMPARE(result, !failing);
    QCOMPARE(log.of(m_path), expected);
    // In the failing rows the table is gone and there is nothing to read back.
    if (!failing) {
        const QList<Declarer_Paper> rows = KEP_FOUND(model->getAllRecords<Declarer_Paper>());
        // Starting from one row, an insert gives 2, a delete 0 and an update 1.
        QCOMPARE(rows.size(), operation == QLatin1String("insert")   ? 2
                              : operation == QLatin1String("delete") ? 0
                                                                     : 1);
        if (operation == QLatin1String("update"))
            QCOMPARE(rows.first().titleChinese, QStringLiteral("改后"));
    }
}

// Runs each kind of read on an empty table, a filled one and a dropped one. The log has to stay
// empty through the first two.
void ModelTest::readsAnnounceNothing()
{
    // The failure it expects shows as a debug line.
    const KEPTest::DebugLinesOn debugLines;
    KEPMainModel *model = KEPMainModel::getModel();
    SignalLog log;
    QVERIFY(KEP_FOUND(model->getAllRecords<KEP_Table_Header>()).isEmpty());
    QVERIFY(model->getFirstRecord<KEP_Table_Header>().none());
    // When there is no row, readFirst() answers false and leaves the passed record as it was.
    KEP_Table_Header untouched;
    untouched.ShuJuKuMingCheng = QStringLiteral("as passed");
    QVERIFY(!KEPTest::readFirst(*model, untouched));
    QCOMPARE(untouched.ShuJuKuMingCheng, QStringLiteral("as passed"));
    QCOMPARE(KEP_FOUND(model->getRecordCount<KEP_Table_Header>()), 0);

    KEP_Table_Header first;
    first.ShuJuKuMingCheng = QStringLiteral("first");
    KEP_Table_Header second;
    second.ShuJuKuMingCheng = QStringLiteral("second");
    // Inserts made directly on the storage emit no signals, so they do not disturb the log.
    QVERIFY(model->m_pStorageWapper->insertRecord(first));
    QVERIFY(model->m_pStorageWapper->insertRecord(second));
    QCOMPARE(KEP_FOUND(model->getFirstRecord<KEP_Table_Header>()), first);
    QVERIFY(KEPTest::readFirst(*model, untouched));
    QCOMPARE(untouched, first);
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(KEP_FOUND(model->getAllRecords<KEP_Table_Header>()),
             (QList<KEP_Table_Header>{first, second}));
    QCOMPARE(KEP_FOUND(model->getRecordCount<KEP_Table_Header>()), 2);
    QVERIFY(log.entries.isEmpty());

    // A failed list read is told apart from an empty table.
    QVERIFY(RawDatabase(m_path).exec(QStringLiteral("DROP TABLE KEP_Table_Header")));
    // The dropped table makes appendRows() answer false, while the empty Declarer_Paper table
    // makes it answer true with no rows.
    QList<KEP_Table_Header> list;
    QVERIFY(!KEPTest::appendRows(*model, list));
    QList<Declarer_Paper> papers;
    QVERIFY(KEPTest::appendRows(*model, papers));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^ db error: ")));
    QVERIFY(model->getRecordCount<KEP_Table_Header>().failed());
}

void ModelTest::heldFirstRecordsAreReadOnceUntilAWrite_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<QString>("heldRead");
    QTest::addColumn<QString>("afterTheScope");

    // Between two reads in a scope the row is changed behind the model's
    // back; what the second read gives, and a read after the scope.
    QTest::newRow("nothing else") << ""
                                  << "first"
                                  << "changed";
    // The model's write drops the held record. It also overwrites 'changed' in the file, so both
    // reads give 'written'.
    QTest::newRow("a write through the model") << "model write"
                                               << "written"
                                               << "written";
    // The end of an inner scope must not release what the outer one still holds.
    QTest::newRow("an inner scope ends") << "inner scope"
                                         << "first"
                                         << "changed";
    // An empty string stands for no row, which is what the new file's table has.
    QTest::newRow("another file") << "other file"
                                  << ""
                                  << "";
}

// While a KEPMainModel::Act lives, the first record read is kept and answers later reads. The raw
// UPDATE is therefore visible only once the held record is dropped, by a write through the model,
// a change of file or the end of the outermost scope.
void ModelTest::heldFirstRecordsAreReadOnceUntilAWrite()
{
    QFETCH(QString, between);
    QFETCH(QString, heldRead);
    QFETCH(QString, afterTheScope);
    KEPMainModel *model = KEPMainModel::getModel();
    KEP_Table_Header header;
    header.ShuJuKuMingCheng = QStringLiteral("first");
    QVERIFY(model->m_pStorageWapper->insertRecord(header));
    // The other file's table has no row, and so no kind.
    const auto storedKind = [model] {
        const KEPResult<KEP_Table_Header> read = model->getFirstRecord<KEP_Table_Header>();
        return read.none() ? QString() : KEP_FOUND(read).ShuJuKuMingCheng;
    };
    // Goes past the model, which gets no sign that its held record is out of date.
    const auto changeBehindTheModel = [this] {
        QVERIFY(RawDatabase(m_path).exec(
            QStringLiteral("UPDATE KEP_Table_Header SET ShuJuKuMingCheng = 'changed'")));
    };
    {
        const KEPMainModel::Act held(model);
        // This first read is the one that fills the held record.
        QCOMPARE(KEP_FOUND(model->getFirstRecord<KEP_Table_Header>()).ShuJuKuMingCheng,
                 QStringLiteral("first"));
        changeBehindTheModel();
        if (between == QLatin1String("model write")) {
            // header still has the id from its insert, so the update reaches the same row.
            header.ShuJuKuMingCheng = QStringLiteral("written");
            QVERIFY(model->updateRecord(header));
        } else if (between == QLatin1String("inner scope")) {
            const KEPMainModel::Act inner(model);
            QCOMPARE(KEP_FOUND(model->getFirstRecord<KEP_Table_Header>()).ShuJuKuMingCheng,
                     QStringLiteral("first"));
        } else if (between == QLatin1String("other file")) {
            // A record held from the previous file must not answer for this one.
            model->resetDb(m_dir->filePath(QStringLiteral("other")), KEPOpenMode::ReadWrite);
        }
        QCOMPARE(storedKind(), heldRead);
    }
    QCOMPARE(storedKind(), afterTheScope);
}

// Puts the model in the state left by a refused viewing, with no storage but a remembered failure,
// and checks that operations report failure and that none creates the file.
void ModelTest::withoutAFileEveryOperationFails()
{
    KEPMainModel *model = KEPMainModel::getModel();
    const QString missing = m_dir->filePath(QStringLiteral("missing.db"));
    KEPViewedFile::Refusal refusal;
    QVERIFY(!KEPViewedFile::openSnapshot(missing, &refusal));
    // With no snapshot to show, the model is given the reason, which openFailure() then returns
    // along with the path.
    model->view(nullptr, refusal.failure);
    QVERIFY(!model->m_pStorageWapper);
    QVERIFY(model->openFailure().failed());
    QCOMPARE(model->openFailure().path, missing);

    SignalLog log;
    KEP_Table_Header h;
    QVERIFY(!model->insertRecord(h));
    QVERIFY(!model->updateRecord(h));
    QVERIFY(!model->deleteRecord(h));
    QVERIFY(model->getAllRecords<KEP_Table_Header>().failed());
    QVERIFY(model->getFirstRecord<KEP_Table_Header>().failed());
    QVERIFY(!KEPTest::readFirst(*model, h));
    QVERIFY(model->getRecordCount<KEP_Table_Header>().failed());
    QVERIFY(!model->transaction().isActive());
    KEP_Table_Registration r =
        registrationFor(QStringLiteral("制造业人才支持计划"), QStringLiteral("创新企业家"));
    QVERIFY(!model->insertRecord(r));
    QCOMPARE(r.id, qint64(0));
    // Failed writes are still announced: 3 entries for the insert, 2 for the update, 3 for the
    // delete and 3 for the registration insert make 11.
    QCOMPARE(log.of(missing).size(), 11);
    QVERIFY(!QFileInfo::exists(missing));

    // A viewing that failed is not tried again by the path: a file made
    // there meanwhile stays unopened until the model is given a file.
    {
        // The block closes this storage before the counter is reset, so only openings by the model
        // could be counted below.
        std::unique_ptr<KEPStorage> storage = initStorage(missing);
        storage->open(KEPOpenMode::ReadWrite);
        storage->syncSchema();
    }
    KEPTest::resetKeyedOpens();
    QVERIFY(!KEPMainModel::getModel()->m_pStorageWapper);
    QVERIFY(KEPMainModel::getModel()->getRecordCount<KEP_Table_Header>().failed());
    QCOMPARE(KEPTest::keyedOpensOfAnyFile(), 0);
}

// Loads a registration from a viewed copy of the working file, then tries a write, which must be
// refused without changing a byte of the copy.
void ModelTest::viewingIsReadOnly()
{
    // The failure it expects shows as a debug line.
    const KEPTest::DebugLinesOn debugLines;
    KEPMainModel *model = KEPMainModel::getModel();
    KEP_Table_Registration r =
        registrationFor(QStringLiteral("制造业人才支持计划"), QStringLiteral("创新企业家"));
    QVERIFY(model->insertRecord(r));

    const QString viewed = m_dir->filePath(QStringLiteral("viewed.KEP"));
    QVERIFY(QFile::copy(m_path, viewed));
    // Taken before the viewing and compared at the end, so any change to the file would show.
    const QByteArray before = KEPTest::fileHash(viewed);
    KEPViewedFile::Refusal refusal;
    model->view(KEPViewedFile::openSnapshot(viewed, &refusal));
    QVERIFY(model->m_pStorageWapper);
    QCOMPARE(currentDbFilePath, viewed);
    // The copy stays the previous file's until it is loaded again.
    QCOMPARE(model->getRegistration().id, qint64(0));
    QVERIFY(model->loadRegistration().found());
    QCOMPARE(model->getRegistration(), r);

    SignalLog log;
    Declarer_ImBasicInfo info;
    // The pattern requires "readonly", so an insert failing for another reason does not pass.
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression(QStringLiteral("^InsertRecord error: .*readonly")));
    QVERIFY(!model->insertRecord(info));
    // The refused insert is announced under the viewed file's path, not the working file's.
    QCOMPARE(log.of(viewed), inserted(QStringLiteral("Declarer_ImBasicInfo")));
    QCOMPARE(KEPTest::fileHash(viewed), before);
}

// The two rows reach the failure differently: resetDb() tries the path itself, while a viewed file
// is refused by openSnapshot() before the model sees it.
void ModelTest::failedOpeningIsRememberedUntilTheFileChanges_data()
{
    QTest::addColumn<bool>("viewed");
    QTest::newRow("working file") << false;
    QTest::newRow("viewed file") << true;
}

// Every opening of an unreadable file derives the key again; the model
// must not pay that on each of the many getModel() calls of a page.
void ModelTest::failedOpeningIsRememberedUntilTheFileChanges()
{
    QFETCH(bool, viewed);
    const QString broken = m_dir->filePath(QStringLiteral("broken.db"));
    // 12288 bytes of 'x' cannot be read as a database with the key.
    QVERIFY(KEPTest::writeFileBytes(broken, QByteArray(3 * 4096, 'x')));
    // A viewed file is opened through a private copy of its own each time.
    const auto keyedOpens = [viewed](const QString &path) {
        // The path of the private copy is not known here, so for a viewed file all keyed openings
        // are counted.
        return viewed ? KEPTest::keyedOpensOfAnyFile() : KEPTest::keyedOpens(path);
    };
    KEPTest::resetKeyedOpens();
    KEPMainModel *model = KEPMainModel::getModel();
    if (viewed) {
        KEPViewedFile::Refusal refusal;
        QVERIFY(!KEPViewedFile::openSnapshot(broken, &refusal));
        model->view(nullptr, refusal.failure);
    } else {
        model->resetDb(broken, KEPOpenMode::ReadWrite);
    }
    QVERIFY(!model->m_pStorageWapper);
    QCOMPARE(keyedOpens(broken), 1);
    // Ten getModel() calls in five rounds must leave the count at the single opening made above.
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!KEPMainModel::getModel()->m_pStorageWapper);
        QVERIFY(KEPMainModel::getModel()->getRecordCount<KEP_Table_Header>().failed());
    }
    QCOMPARE(keyedOpens(broken), 1);
    if (viewed) {
        // A viewed file was opened once, by its viewing: the model opens no
        // file by path, whichever is named or however it changes.
        currentDbFilePath = m_dir->filePath(QStringLiteral("other.db"));
        QVERIFY(!KEPMainModel::getModel()->m_pStorageWapper);
        QCOMPARE(keyedOpens(broken), 1);
        return;
    }

    // Another file asked for is tried, once.
    const QString other = m_dir->filePath(QStringLiteral("other.db"));
    QVERIFY(KEPTest::writeFileBytes(other, QByteArray(4096, 'y')));
    KEPTest::resetKeyedOpens();
    // Only the global path changes here; the next getModel() notices that and tries the new file.
    // The second call finds the failure remembered, so the count stays at 1.
    currentDbFilePath = other;
    QVERIFY(!KEPMainModel::getModel()->m_pStorageWapper);
    QVERIFY(!KEPMainModel::getModel()->m_pStorageWapper);
    QCOMPARE(keyedOpens(other), 1);

    // The file replaced by a readable one is tried again and opens.
    currentDbFilePath = broken;
    // The unreadable file has to go first, or the new storage would open its bytes instead of
    // creating a database.
    QVERIFY(QFile::remove(broken));
    {
        std::unique_ptr<KEPStorage> storage = initStorage(broken);
        storage->open(KEPOpenMode::ReadWrite);
        storage->syncSchema();
    }
    // Starts the count after the file was prepared, so the 1 expected below is the model's own
    // opening, shared by both getModel() calls.
    KEPTest::resetKeyedOpens();
    QVERIFY(KEPMainModel::getModel()->m_pStorageWapper);
    QVERIFY(!KEPMainModel::getModel()->m_pStorageWapper->isReadOnly());
    QCOMPARE(keyedOpens(broken), 1);
    QCOMPARE(KEP_FOUND(KEPMainModel::getModel()->getRecordCount<KEP_Table_Header>()), 0);
}

// A write with the writes that belong with it answers with the cause of the
// one that failed, as that one gave it: never with a failure the model met
// before, which no later success clears.
void ModelTest::aWriteWithItsCompanionsNamesTheCauseOfTheOneThatFailed()
{
    KEPMainModel *model = KEPMainModel::getModel();
    // Gives the model an earlier failure of another kind, which the write below must not report as
    // its own.
    model->m_pStorageWapper->storage()->exec("DROP TABLE Declarer_Paper");
    QVERIFY(model->getAllRecords<Declarer_Paper>().failed());
    KEP_Table_Header header;
    const KEPResult<> stored =
        model->insertRecordWith<KEP_Table_Header>(header, [this](const KEP_Table_Header &) {
            return KEPResult<>::fail(KEPFailure::of(KEPCause::DiskFull, m_path));
        });
    QVERIFY(stored.failed());
    QCOMPARE(stored.failure().cause, KEPCause::DiskFull);
    QCOMPARE(stored.failure().path, m_path);
    // The header's insert is undone with its companion's failure: its id is back at 0 and the
    // table is empty.
    QCOMPARE(header.id, qint64(0));
    QCOMPARE(KEP_FOUND(model->getRecordCount<KEP_Table_Header>()), 0);
}

void ModelTest::itemTestsReadTheRegistrationCopy_data()
{
    QTest::addColumn<qint64>("item");
    QTest::addColumn<bool>("chuangXin");
    QTest::addColumn<bool>("chuangYe");
    QTest::addColumn<bool>("icAndAi");
    QTest::newRow("innovation") << qint64(1) << true << false << false;
    QTest::newRow("entrepreneurship") << qint64(2) << false << true << false;
    // 0x3000 is 0x1000 and 0x2000 together. The next two rows show that neither part alone is
    // enough.
    QTest::newRow("ic and ai") << qint64(0x3000) << false << false << true;
    QTest::newRow("ic alone") << qint64(0x1000) << false << false << false;
    QTest::newRow("ai alone") << qint64(0x2000) << false << false << false;
    // An item for which none of the three tests holds.
    QTest::newRow("manufacturing") << qint64(16) << false << false << false;
}

void ModelTest::itemTestsReadTheRegistrationCopy()
{
    QFETCH(qint64, item);
    QFETCH(bool, chuangXin);
    QFETCH(bool, chuangYe);
    QFETCH(bool, icAndAi);

    KEPMainModel *model = KEPMainModel::getModel();
    // With no row stored, loading gives none and leaves a default registration, for which all
    // three tests answer false.
    QVERIFY(model->loadRegistration().none());
    QCOMPARE(model->getRegistration(), KEP_Table_Registration());
    QVERIFY(!model->isChuangXinItem() && !model->isChuangYeItem() && !model->isIcAndAiItem());

    KEP_Table_Registration r;
    r.ShenBaoLeiXingBianMa = item;
    // The row is stored below the model, so it reaches the copy the item tests read through
    // loadRegistration().
    QVERIFY(model->m_pStorageWapper->insertRecord(r));
    QVERIFY(model->loadRegistration().found());
    QCOMPARE(model->isChuangXinItem(), chuangXin);
    QCOMPARE(model->isChuangYeItem(), chuangYe);
    QCOMPARE(model->isIcAndAiItem(), icAndAi);
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include has to follow
// the class because its Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(ModelTest)
#include "test_model.moc"
