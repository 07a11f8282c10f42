/*
 * Checks what KEPRegistration::storeRegistration leaves in a new database: the completed
 * registration row, the header and the first records that belong to the item. initTestCase() opens
 * the model once, then init() moves it to a new file, whose path m_path the tests use to read
 * results back. Rows are read both through the model and by plain SQL, and a SignalLog holds the
 * order of the change signals. The other tests drop a table so that an insert fails, put the store
 * inside an outer transaction, or give a device id beforehand.
 */
#include "KEPMainModel.h"
#include "KEPRecords.h"
#include "KEPRegistration.h"
#include "KEPResultReads.h"
#include "KEPTestSupport.h"
#include "KEPUtils.h"
#include "ModelTestSupport.h"
#include "RawDatabase.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Shared by the four record types that take name, time, department and enterprise from the
// registration. Declarer_ChuangYe is compared separately in the test, because its name and time
// stay empty. A failed QCOMPARE returns from this helper only; the calling test goes on, though it
// is marked as failed.
template <class T> void verifyMainRecord(const KEP_Table_Registration &r)
{
    const QList<T> rows = KEP_FOUND(KEPMainModel::getModel()->getAllRecords<T>());
    // Returns on a mismatch, so first() is not reached with an empty list.
    QCOMPARE(rows.size(), 1);
    const T &row = rows.first();
    QCOMPARE(row.name, r.ShenBaoRenXingMing);
    QCOMPARE(row.time, r.ChuangJianShiJian);
    QCOMPARE(row.departmentProvince, r.ShenBaoSheng);
    QCOMPARE(row.departmentCity, r.ShenBaoShi);
    QCOMPARE(row.departmentArea, r.ShenBaoQu);
    QCOMPARE(row.enterprieName, r.QiYeMingCheng);
    QCOMPARE(row.plan_Id, qint64(0));
    QVERIFY(row._USE_FOR_CHECK.isEmpty());
}

} // namespace

// The registration row as the registration stores it: completed, with the
// file's header and the item's first records, all or nothing.
class RegistrationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each data row as well, so no row sees the records of another.
    void init();

    void registrationWritesHeaderAndFirstRecords_data();
    void registrationWritesHeaderAndFirstRecords();
    void registrationIsAllOrNothing_data();
    void registrationIsAllOrNothing();
    void listenersReadInsideAnOuterTransaction();
    void registrationKeepsADeviceIdAskedForBeforehand_data();
    void registrationKeepsADeviceIdAskedForBeforehand();

private:
    // The file the model has open, set by init(); also the key by which the signal log is read.
    QString m_path;
    // Owns the folder of the current file; replacing it removes the previous folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void RegistrationTest::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The model's first open lands here instead of the application folder.
    currentDbFilePath = m_dir->filePath(QStringLiteral("working.db"));
    // A failure in initTestCase() keeps Qt Test from running the test functions, so a model
    // without storage is reported once.
    QVERIFY(KEPMainModel::getModel()->m_pStorageWapper);
}

// Each test works on a new file of its own.
void RegistrationTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("db"));
    // The model is a single shared object, so it has to be moved off the previous test's file. The
    // new file is also why ids start at 1 again.
    KEPMainModel::getModel()->resetDb(m_path, KEPOpenMode::ReadWrite);
    QVERIFY(KEPMainModel::getModel()->m_pStorageWapper);
}

// The plan and item names are the input; the codes, the header version and the tables with a first
// record are expected results. firstTables is in the order in which the signals are expected, not
// just a set.
void RegistrationTest::registrationWritesHeaderAndFirstRecords_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("item");
    QTest::addColumn<qint64>("planCode");
    QTest::addColumn<qint64>("itemCode");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("firstTables");

    // The one row whose header version is "2"; no first record belongs to it.
    QTest::newRow("manufacturing")
        << "制造业人才支持计划"
        << "先进制造技术人才" << qint64(8) << qint64(32) << "2" << QStringList();
    QTest::newRow("high-level talents")
        << "国家高层次人才特殊支持计划"
        << "科技创业领军人才" << qint64(4) << qint64(0x3000) << "1" << QStringList();
    QTest::newRow("innovation") << "人才计划"
                                << "创新人才" << qint64(1) << qint64(1) << "1"
                                << QStringList{"Declarer_ChuangXin"};
    // The one item with two first records: the enterprise's name goes to a table of its own.
    QTest::newRow("entrepreneurship") << "人才计划"
                                      << "创业人才" << qint64(1) << qint64(2) << "1"
                                      << QStringList{"Declarer_ChuangYe", "QMCY_Table_QiYeXinXi"};
    QTest::newRow("youth") << "人才计划"
                           << "青年人才" << qint64(1) << qint64(4) << "1"
                           << QStringList{"Declarer_QingNian"};
    QTest::newRow("overseas doctor") << "博士后专项"
                                     << "回国来华从事博士后研究的海外博士" << qint64(2)
                                     << qint64(0x100) << "1" << QStringList{"Declarer_BoShi"};
    QTest::newRow("overseas postdoc") << "博士后专项"
                                      << "回国来华工作的海外博士后" << qint64(2) << qint64(0x200)
                                      << "1" << QStringList{"Declarer_BoShiHou"};
    // Names that match nothing give codes of 0 and no first record, yet the registration and its
    // header are still stored.
    QTest::newRow("unknown names") << "制造业"
                                   << "未知" << qint64(0) << qint64(0) << "1" << QStringList();
}

void RegistrationTest::registrationWritesHeaderAndFirstRecords()
{
    QFETCH(QString, plan);
    QFETCH(QString, item);
    QFETCH(qint64, planCode);
    QFETCH(qint64, itemCode);
    QFETCH(QString, version);
    QFETCH(QStringList, firstTables);

    KEPMainModel *model = KEPMainModel::getModel();
    KEP_Table_Registration r = registrationFor(plan, item);
    // The caller's codes are replaced by those of the names.
    r.JiHuaLeiXingBianMa = 8;
    // In the manufacturing row 8 already is the right plan code, so there only the item code shows
    // the replacement, from 16 to 32. In the other rows both codes change.
    r.ShenBaoLeiXingBianMa = 16;
    SignalLog log;
    QVERIFY(KEPRegistration::storeRegistration(r));

    // The header is announced first and the registration last. For the innovation row this gives
    // KEP_Table_Header, Declarer_ChuangXin, KEP_Table_Registration.
    QStringList expectedSignals = inserted(QStringLiteral("KEP_Table_Header"));
    for (const QString &table : firstTables)
        expectedSignals << inserted(table);
    expectedSignals << inserted(QStringLiteral("KEP_Table_Registration"));
    QCOMPARE(log.of(m_path), expectedSignals);

    // The store completes the caller's object in place, so the id, codes, versions and creation
    // time can be read from r itself.
    QCOMPARE(r.id, qint64(1));
    QCOMPARE(r.JiHuaLeiXingBianMa, planCode);
    QCOMPARE(r.ShenBaoLeiXingBianMa, itemCode);
    QCOMPARE(r.ShuJuKuBanBen, QStringLiteral("2025.01.01"));
    QCOMPARE(r.ChengXuBanBen, QStringLiteral("2025.01.01"));
    QVERIFY(QDateTime::fromString(r.ChuangJianShiJian, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                .isValid());
    QVERIFY(
        QRegularExpression(QStringLiteral("^[0-9a-fA-F]{32}$")).match(r.ShenBaoBiaoShi).hasMatch());
    QCOMPARE(r.GengXinShiJian, QStringLiteral("caller's time"));
    // Comparing whole rows proves that the values generated into r are the same ones that reached
    // the table.
    QCOMPARE(KEP_FOUND(model->getFirstRecord<KEP_Table_Registration>()), r);

    const QList<KEP_Table_Header> headers = KEP_FOUND(model->getAllRecords<KEP_Table_Header>());
    QCOMPARE(headers.size(), 1);
    const KEP_Table_Header &h = headers.first();
    QCOMPARE(h.ShuJuKuMingCheng, QStringLiteral("KEP_CLIENT"));
    QCOMPARE(h.ShuJuKuBanBenHao, version);
    QCOMPARE(h.BanBenHao, version);
    QCOMPARE(h.DianNaoMingCheng, QSysInfo::machineHostName());
    QVERIFY(QDateTime::fromString(h.ChuangJianShiJian, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                .isValid());
    QVERIFY(h._USE_FOR_CHECK.isEmpty());

    RawDatabase db(m_path);
    // Declarer_ImBasicInfo and Declarer_TeltBasicInfo are in no row's firstTables, so they must
    // stay empty for every item.
    const QStringList itemTables{"Declarer_ChuangXin",   "Declarer_ChuangYe",
                                 "QMCY_Table_QiYeXinXi", "Declarer_QingNian",
                                 "Declarer_BoShi",       "Declarer_BoShiHou",
                                 "Declarer_ImBasicInfo", "Declarer_TeltBasicInfo"};
    for (const QString &table : itemTables) {
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toLongLong(),
                 qlonglong(firstTables.contains(table) ? 1 : 0));
    }
    // The item code alone picks the check, since no two data rows share one.
    if (itemCode == 1)
        verifyMainRecord<Declarer_ChuangXin>(r);
    if (itemCode == 4)
        verifyMainRecord<Declarer_QingNian>(r);
    if (itemCode == 0x100)
        verifyMainRecord<Declarer_BoShi>(r);
    if (itemCode == 0x200)
        verifyMainRecord<Declarer_BoShiHou>(r);
    if (itemCode == 2) {
        const Declarer_ChuangYe main = KEP_FOUND(model->getFirstRecord<Declarer_ChuangYe>());
        QCOMPARE(main.departmentProvince, r.ShenBaoSheng);
        QCOMPARE(main.departmentCity, r.ShenBaoShi);
        QCOMPARE(main.departmentArea, r.ShenBaoQu);
        QVERIFY(main.name.isEmpty() && main.time.isEmpty());
        QCOMPARE(KEP_FOUND(model->getFirstRecord<QMCY_Table_QiYeXinXi>()).QiYeMingCheng,
                 r.QiYeMingCheng);
    }
}

// The signals expected although the store fails. The table whose insert fails is still announced,
// the steps after it are skipped, and the registration's signal comes last. Without the header
// table, for example, Declarer_ChuangXin is not announced. Without the registration table nothing
// else is, because that row is inserted before the header and the first records.
void RegistrationTest::registrationIsAllOrNothing_data()
{
    QTest::addColumn<QString>("droppedTable");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first record cannot be stored")
        << "Declarer_ChuangXin"
        << inserted(QStringLiteral("KEP_Table_Header")) +
               inserted(QStringLiteral("Declarer_ChuangXin")) +
               inserted(QStringLiteral("KEP_Table_Registration"));
    QTest::newRow("header cannot be stored")
        << "KEP_Table_Header"
        << inserted(QStringLiteral("KEP_Table_Header")) +
               inserted(QStringLiteral("KEP_Table_Registration"));
    QTest::newRow("registration cannot be stored")
        << "KEP_Table_Registration" << inserted(QStringLiteral("KEP_Table_Registration"));
}

void RegistrationTest::registrationIsAllOrNothing()
{
    // The failure it expects shows as a debug line.
    const KEPTest::DebugLinesOn debugLines;
    QFETCH(QString, droppedTable);
    QFETCH(QStringList, expected);

    KEPMainModel *model = KEPMainModel::getModel();
    QVERIFY(RawDatabase(m_path).exec(QStringLiteral("DROP TABLE \"%1\"").arg(droppedTable)));

    KEP_Table_Registration r =
        registrationFor(QStringLiteral("人才计划"), QStringLiteral("创新人才"));
    SignalLog log;
    // Has to be set before the store. It also makes the test fail if the message does not come.
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("^InsertRecord error: .*no such table")));
    QVERIFY(!KEPRegistration::storeRegistration(r));
    // The caller's object must not keep the id of a row that was rolled back.
    QCOMPARE(r.id, qint64(0));
    QCOMPARE(log.of(m_path), expected);

    RawDatabase db(m_path);
    const QStringList written{"KEP_Table_Header", "KEP_Table_Registration", "Declarer_ChuangXin"};
    for (const QString &table : written) {
        // The dropped table cannot be counted; the other two must have lost what was written
        // before the failure.
        if (table != droppedTable)
            QCOMPARE(
                db.value(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toLongLong(), 0);
    }
    // A transaction left open here would swallow the writes that follow.
    QCOMPARE(model->m_pStorageWapper->storage()->transactionDepth(), 0);
}

// A registration stores the answers and the row inside a transaction of its
// own; the listeners read while it is open and see the rows written so far.
void RegistrationTest::listenersReadInsideAnOuterTransaction()
{
    KEPMainModel *model = KEPMainModel::getModel();
    QStringList seen;
    const QMetaObject::Connection connection = QObject::connect(
        KEPDatabaseMonitor::getMonitor(), &KEPDatabaseMonitor::recordCountChanged,
        [&seen, model](const QString &, const QString &table) {
            // Notes the table announced, then the number of headers and of registrations visible
            // at that moment.
            seen << QStringLiteral("%1 %2 %3")
                        .arg(table)
                        .arg(KEP_FOUND(model->getRecordCount<KEP_Table_Header>()))
                        .arg(KEP_FOUND(model->getAllRecords<KEP_Table_Registration>()).size());
        });

    // The rollback pass has to come first: it leaves the file empty, so the second pass starts
    // from the same counts of 0. After a commit the first entry would read 1 1.
    for (bool keep : {false, true}) {
        seen.clear();
        KEPTransactionGuard outer = model->transaction();
        QVERIFY(outer.isActive());
        Declarer_RegisterInformation answers;
        QVERIFY(model->insertRecord(answers));
        KEP_Table_Registration r =
            registrationFor(QStringLiteral("人才计划"), QStringLiteral("青年人才"));
        QVERIFY(KEPRegistration::storeRegistration(r));
        // The answers are announced before any registration exists, hence 0 0. By the header's
        // signal both counts are 1, so the registration row is already in, although its own signal
        // comes last.
        QCOMPARE(seen, (QStringList{"Declarer_RegisterInformation 0 0", "KEP_Table_Header 1 1",
                                    "Declarer_QingNian 1 1", "KEP_Table_Registration 1 1"}));
        if (keep)
            QVERIFY(outer.commit());
        else
            outer.rollback();
        // storeRegistration has returned true in both passes, but its rows stay only if the outer
        // transaction commits.
        RawDatabase db(m_path);
        QCOMPARE(
            db.value(QStringLiteral("SELECT count(*) FROM KEP_Table_Registration")).toLongLong(),
            keep ? 1 : 0);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Declarer_QingNian")).toLongLong(),
                 keep ? 1 : 0);
    }
    // The lambda refers to the local list, so it must not be called after this function returns.
    QObject::disconnect(connection);
}

void RegistrationTest::registrationKeepsADeviceIdAskedForBeforehand_data()
{
    QTest::addColumn<QString>("given");
    QTest::newRow("asked for beforehand") << QStringLiteral("caller-device");
    // An empty id asks the insert to fill in the device's own.
    QTest::newRow("left to the insert") << QString();
}

void RegistrationTest::registrationKeepsADeviceIdAskedForBeforehand()
{
    QFETCH(QString, given);
    KEP_Table_Registration r =
        registrationFor(QStringLiteral("制造业人才支持计划"), QStringLiteral("先进基础工艺人才"));
    r.SheBeiShiBieMa = given;
    QVERIFY(KEPRegistration::storeRegistration(r));
    const QString stored =
        KEP_FOUND(KEPMainModel::getModel()->getFirstRecord<KEP_Table_Registration>())
            .SheBeiShiBieMa;
    QCOMPARE(stored, given.isEmpty() ? KEPUtils::getDeviceId() : given);
    QVERIFY(!stored.isEmpty());
}

// Starts a QCoreApplication without a GUI, so no test here may create a widget. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(RegistrationTest)
#include "RegistrationTest.moc"
