#include "KEPKeyedOpens.h"
#include "KEPMainModel.h"
#include "KEPRecords.h"
#include "KEPStorageDefinition.h"
#include "KEPStorageManager.h"
#include "KEPTestSupport.h"
#include "KEPUtils.h"
#include "RawDatabase.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHostInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Every emission of the change monitor as "signal|path|table", in order.
class SignalLog : public QObject
{
public:
    SignalLog()
    {
        KEPDatabaseMonitor *m = KEPDatabaseMonitor::getMonitor();
        record(m, &KEPDatabaseMonitor::recordInsertFinished, "insert");
        record(m, &KEPDatabaseMonitor::recordDeleteFinished, "delete");
        record(m, &KEPDatabaseMonitor::recordUpdateFinished, "update");
        record(m, &KEPDatabaseMonitor::recordCountChanged, "count");
        record(m, &KEPDatabaseMonitor::recordCountentChanged, "content");
    }
    QStringList entries;

    // The signal names of one table, with the path checked.
    QStringList of(const QString &path) const
    {
        QStringList names;
        for (const QString &entry : entries) {
            const QStringList parts = entry.split(QLatin1Char('|'));
            names << (parts.at(1) == path ? parts.at(0) + QLatin1Char(' ') + parts.at(2)
                                          : QStringLiteral("other path ") + parts.at(1));
        }
        return names;
    }

private:
    template <class S> void record(KEPDatabaseMonitor *m, S signal, const char *name)
    {
        const QString label = QLatin1String(name);
        connect(m, signal, this, [this, label](const QString &path, const QString &table) {
            entries << label + QLatin1Char('|') + path + QLatin1Char('|') + table;
        });
    }
};

QStringList inserted(const QString &table)
{
    return {"insert " + table, "count " + table, "content " + table};
}

KEP_Table_Registration registrationFor(const QString &plan, const QString &item)
{
    KEP_Table_Registration r;
    r.JiHuaLeiXingMingCheng = plan;
    r.ShenBaoLeiXingMingCheng = item;
    r.ShenBaoRenXingMing = QStringLiteral("张三");
    r.QiYeMingCheng = QStringLiteral("某某科技有限公司");
    r.departmentName = QStringLiteral("推荐单位");
    r.ShenBaoSheng = QStringLiteral("江苏省");
    r.ShenBaoShi = QStringLiteral("南京市");
    r.ShenBaoQu = QStringLiteral("玄武区");
    r.GengXinShiJian = QStringLiteral("caller's time");
    return r;
}

template <class T> void verifyMainRecord(const KEP_Table_Registration &r)
{
    const QList<T> rows = KEPMainModel::getModel()->getAllRecords<T>();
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

    void registrationWritesHeaderAndFirstRecords_data();
    void registrationWritesHeaderAndFirstRecords();
    void registrationIsAllOrNothing_data();
    void registrationIsAllOrNothing();
    void listenersReadInsideAnOuterTransaction();
    void registrationKeepsADeviceIdAskedForBeforehand_data();
    void registrationKeepsADeviceIdAskedForBeforehand();

    void itemTestsReadTheRegistrationCopy_data();
    void itemTestsReadTheRegistrationCopy();

private:
    QString m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ModelTest::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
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
    const QStringList update{"update Declarer_Paper", "content Declarer_Paper"};
    const QStringList remove{"delete Declarer_Paper", "count Declarer_Paper",
                             "content Declarer_Paper"};
    QTest::newRow("insert") << "insert" << false << insert;
    QTest::newRow("update") << "update" << false << update;
    QTest::newRow("delete") << "delete" << false << remove;
    QTest::newRow("failed insert") << "insert" << true << insert;
    QTest::newRow("failed update") << "update" << true << update;
    QTest::newRow("failed delete") << "delete" << true << remove;
}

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
    QVERIFY(model->m_pStorageWapper->InsertRecord(paper));
    if (failing)
        QVERIFY(RawDatabase(m_path).exec(QStringLiteral("DROP TABLE Declarer_Paper")));

    SignalLog log;
    bool result = false;
    if (operation == QLatin1String("insert")) {
        if (failing)
            QTest::ignoreMessage(QtDebugMsg,
                                 QRegularExpression(QStringLiteral("^InsertRecord error: ")));
        Declarer_Paper added;
        result = model->insertRecord(added);
        QCOMPARE(added.id, failing ? qint64(0) : qint64(2));
    } else if (operation == QLatin1String("update")) {
        paper.titleChinese = QStringLiteral("改后");
        result = model->updateRecord(paper);
    } else {
        result = model->deleteRecord(paper);
    }
    QCOMPARE(result, !failing);
    QCOMPARE(log.of(m_path), expected);
    if (!failing) {
        const QList<Declarer_Paper> rows = model->getAllRecords<Declarer_Paper>();
        QCOMPARE(rows.size(), operation == QLatin1String("insert")   ? 2
                              : operation == QLatin1String("delete") ? 0
                                                                     : 1);
        if (operation == QLatin1String("update"))
            QCOMPARE(rows.first().titleChinese, QStringLiteral("改后"));
    }
}

void ModelTest::readsAnnounceNothing()
{
    // The failure it expects shows as a debug line.
    const KEPTest::DebugLinesOn debugLines;
    KEPMainModel *model = KEPMainModel::getModel();
    SignalLog log;
    QVERIFY(model->getAllRecords<KEP_Table_Header>().isEmpty());
    QCOMPARE(model->getFirstRecord<KEP_Table_Header>(), KEP_Table_Header());
    KEP_Table_Header untouched;
    untouched.ShuJuKuMingCheng = QStringLiteral("as passed");
    QVERIFY(!model->readFirstRecord(untouched));
    QCOMPARE(untouched.ShuJuKuMingCheng, QStringLiteral("as passed"));
    QCOMPARE(model->getRecordCount<KEP_Table_Header>(), 0);

    KEP_Table_Header first;
    first.ShuJuKuMingCheng = QStringLiteral("first");
    KEP_Table_Header second;
    second.ShuJuKuMingCheng = QStringLiteral("second");
    QVERIFY(model->m_pStorageWapper->InsertRecord(first));
    QVERIFY(model->m_pStorageWapper->InsertRecord(second));
    QCOMPARE(model->getFirstRecord<KEP_Table_Header>(), first);
    QVERIFY(model->readFirstRecord(untouched));
    QCOMPARE(untouched, first);
    QCOMPARE(model->getAllRecords<KEP_Table_Header>(), (QList<KEP_Table_Header>{first, second}));
    QCOMPARE(model->getRecordCount<KEP_Table_Header>(), 2);
    QVERIFY(log.entries.isEmpty());

    // A failed list read is told apart from an empty table.
    QVERIFY(RawDatabase(m_path).exec(QStringLiteral("DROP TABLE KEP_Table_Header")));
    QList<KEP_Table_Header> list;
    QVERIFY(!model->getAllRecords(list));
    QList<Declarer_Paper> papers;
    QVERIFY(model->getAllRecords(papers));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^ db error: ")));
    QCOMPARE(model->getRecordCount<KEP_Table_Header>(), -1);
}

void ModelTest::heldFirstRecordsAreReadOnceUntilAWrite_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<QString>("heldRead");
    QTest::addColumn<QString>("afterTheScope");

    // Between two reads in a scope the row is changed behind the model's
    // back; what the second read gives, and a read after the scope.
    QTest::newRow("nothing else") << "" << "first" << "changed";
    QTest::newRow("a write through the model") << "model write" << "written" << "written";
    QTest::newRow("an inner scope ends") << "inner scope" << "first" << "changed";
    QTest::newRow("another file") << "other file" << "" << "";
}

void ModelTest::heldFirstRecordsAreReadOnceUntilAWrite()
{
    QFETCH(QString, between);
    QFETCH(QString, heldRead);
    QFETCH(QString, afterTheScope);
    KEPMainModel *model = KEPMainModel::getModel();
    KEP_Table_Header header;
    header.ShuJuKuMingCheng = QStringLiteral("first");
    QVERIFY(model->m_pStorageWapper->InsertRecord(header));
    const auto changeBehindTheModel = [this] {
        QVERIFY(RawDatabase(m_path).exec(
            QStringLiteral("UPDATE KEP_Table_Header SET ShuJuKuMingCheng = 'changed'")));
    };
    {
        const KEPMainModel::FirstRecordsHeld held(model);
        QCOMPARE(model->getFirstRecord<KEP_Table_Header>().ShuJuKuMingCheng,
                 QStringLiteral("first"));
        changeBehindTheModel();
        if (between == QLatin1String("model write")) {
            header.ShuJuKuMingCheng = QStringLiteral("written");
            QVERIFY(model->updateRecord(header));
        } else if (between == QLatin1String("inner scope")) {
            const KEPMainModel::FirstRecordsHeld inner(model);
            QCOMPARE(model->getFirstRecord<KEP_Table_Header>().ShuJuKuMingCheng,
                     QStringLiteral("first"));
        } else if (between == QLatin1String("other file")) {
            model->resetDb(m_dir->filePath(QStringLiteral("other")), KEPOpenMode::ReadWrite);
        }
        QCOMPARE(model->getFirstRecord<KEP_Table_Header>().ShuJuKuMingCheng, heldRead);
    }
    QCOMPARE(model->getFirstRecord<KEP_Table_Header>().ShuJuKuMingCheng, afterTheScope);
}

void ModelTest::withoutAFileEveryOperationFails()
{
    KEPMainModel *model = KEPMainModel::getModel();
    const QString missing = m_dir->filePath(QStringLiteral("missing.db"));
    model->resetDb(missing);
    QVERIFY(!model->m_pStorageWapper);
    QVERIFY(!model->lastError().isEmpty());

    SignalLog log;
    KEP_Table_Header h;
    QVERIFY(!model->insertRecord(h));
    QVERIFY(!model->updateRecord(h));
    QVERIFY(!model->deleteRecord(h));
    QVERIFY(model->getAllRecords<KEP_Table_Header>().isEmpty());
    QCOMPARE(model->getFirstRecord<KEP_Table_Header>(), KEP_Table_Header());
    QVERIFY(!model->readFirstRecord(h));
    QCOMPARE(model->getRecordCount<KEP_Table_Header>(), -1);
    QVERIFY(!model->transaction().isActive());
    KEP_Table_Registration r =
        registrationFor(QStringLiteral("制造业人才支持计划"), QStringLiteral("创新企业家"));
    QVERIFY(!model->insertRecord(r));
    QCOMPARE(r.id, qint64(0));
    QCOMPARE(log.of(missing).size(), 11);
    QVERIFY(!QFileInfo::exists(missing));

    // Every later request tries the same file again.
    {
        std::unique_ptr<KEPStorage> storage = initStorage(missing);
        storage->open(KEPOpenMode::ReadWrite);
        storage->syncSchema();
    }
    QVERIFY(KEPMainModel::getModel()->m_pStorageWapper);
    QCOMPARE(model->m_pStorageWapper->filePath(), missing);
    QVERIFY(model->m_pStorageWapper->isReadOnly());
}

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
    const QByteArray before = fileDigest(viewed);
    model->resetDb(viewed);
    QVERIFY(model->m_pStorageWapper);
    QCOMPARE(currentDbFilePath, viewed);
    // The copy stays the previous file's until it is loaded again.
    QCOMPARE(model->getRegistration().id, qint64(0));
    QVERIFY(model->loadRegistration());
    QCOMPARE(model->getRegistration(), r);

    SignalLog log;
    Declarer_ImBasicInfo info;
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression(QStringLiteral("^InsertRecord error: .*readonly")));
    QVERIFY(!model->insertRecord(info));
    QCOMPARE(log.of(viewed), inserted(QStringLiteral("Declarer_ImBasicInfo")));
    QCOMPARE(fileDigest(viewed), before);
}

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
    const KEPOpenMode mode = viewed ? KEPOpenMode::ReadOnly : KEPOpenMode::ReadWrite;
    const QString broken = m_dir->filePath(QStringLiteral("broken.db"));
    QVERIFY(writeFileBytes(broken, QByteArray(3 * 4096, 'x')));
    KEPTest::resetKeyedOpens();
    KEPMainModel *model = KEPMainModel::getModel();
    model->resetDb(broken, mode);
    QVERIFY(!model->m_pStorageWapper);
    QCOMPARE(KEPTest::keyedOpens(broken), 1);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!KEPMainModel::getModel()->m_pStorageWapper);
        QCOMPARE(KEPMainModel::getModel()->getRecordCount<KEP_Table_Header>(), -1);
    }
    QCOMPARE(KEPTest::keyedOpens(broken), 1);

    // Another file asked for is tried, once.
    const QString other = m_dir->filePath(QStringLiteral("other.db"));
    QVERIFY(writeFileBytes(other, QByteArray(4096, 'y')));
    currentDbFilePath = other;
    QVERIFY(!KEPMainModel::getModel()->m_pStorageWapper);
    QVERIFY(!KEPMainModel::getModel()->m_pStorageWapper);
    QCOMPARE(KEPTest::keyedOpens(other), 1);

    // The file replaced by a readable one is tried again and opens.
    currentDbFilePath = broken;
    QVERIFY(QFile::remove(broken));
    {
        std::unique_ptr<KEPStorage> storage = initStorage(broken);
        storage->open(KEPOpenMode::ReadWrite);
        storage->syncSchema();
    }
    KEPTest::resetKeyedOpens();
    QVERIFY(KEPMainModel::getModel()->m_pStorageWapper);
    QCOMPARE(KEPMainModel::getModel()->m_pStorageWapper->isReadOnly(), viewed);
    QCOMPARE(KEPTest::keyedOpens(broken), 1);
    QCOMPARE(KEPMainModel::getModel()->getRecordCount<KEP_Table_Header>(), 0);
}

void ModelTest::registrationWritesHeaderAndFirstRecords_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("item");
    QTest::addColumn<qint64>("planCode");
    QTest::addColumn<qint64>("itemCode");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("firstTables");

    QTest::newRow("manufacturing")
        << "制造业人才支持计划"
        << "先进制造技术人才" << qint64(8) << qint64(32) << "2" << QStringList();
    QTest::newRow("high-level talents")
        << "国家高层次人才特殊支持计划"
        << "科技创业领军人才" << qint64(4) << qint64(0x3000) << "1" << QStringList();
    QTest::newRow("innovation") << "人才计划"
                                << "创新人才" << qint64(1) << qint64(1) << "1"
                                << QStringList{"Declarer_ChuangXin"};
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
    QTest::newRow("unknown names") << "制造业"
                                   << "未知" << qint64(0) << qint64(0) << "1" << QStringList();
}

void ModelTest::registrationWritesHeaderAndFirstRecords()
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
    r.ShenBaoLeiXingBianMa = 16;
    SignalLog log;
    QVERIFY(model->insertRecord(r));

    QStringList expectedSignals = inserted(QStringLiteral("KEP_Table_Header"));
    for (const QString &table : firstTables)
        expectedSignals << inserted(table);
    expectedSignals << inserted(QStringLiteral("KEP_Table_Registration"));
    QCOMPARE(log.of(m_path), expectedSignals);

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
    QCOMPARE(model->getFirstRecord<KEP_Table_Registration>(), r);

    const QList<KEP_Table_Header> headers = model->getAllRecords<KEP_Table_Header>();
    QCOMPARE(headers.size(), 1);
    const KEP_Table_Header &h = headers.first();
    QCOMPARE(h.ShuJuKuMingCheng, QStringLiteral("KEP_CLIENT"));
    QCOMPARE(h.ShuJuKuBanBenHao, version);
    QCOMPARE(h.BanBenHao, version);
    QCOMPARE(h.DianNaoMingCheng, QHostInfo::localHostName());
    QVERIFY(QDateTime::fromString(h.ChuangJianShiJian, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                .isValid());
    QVERIFY(h._USE_FOR_CHECK.isEmpty());

    RawDatabase db(m_path);
    const QStringList itemTables{"Declarer_ChuangXin",   "Declarer_ChuangYe",
                                 "QMCY_Table_QiYeXinXi", "Declarer_QingNian",
                                 "Declarer_BoShi",       "Declarer_BoShiHou",
                                 "Declarer_ImBasicInfo", "Declarer_TeltBasicInfo"};
    for (const QString &table : itemTables) {
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toLongLong(),
                 qlonglong(firstTables.contains(table) ? 1 : 0));
    }
    if (itemCode == 1)
        verifyMainRecord<Declarer_ChuangXin>(r);
    if (itemCode == 4)
        verifyMainRecord<Declarer_QingNian>(r);
    if (itemCode == 0x100)
        verifyMainRecord<Declarer_BoShi>(r);
    if (itemCode == 0x200)
        verifyMainRecord<Declarer_BoShiHou>(r);
    if (itemCode == 2) {
        const Declarer_ChuangYe main = model->getFirstRecord<Declarer_ChuangYe>();
        QCOMPARE(main.departmentProvince, r.ShenBaoSheng);
        QCOMPARE(main.departmentCity, r.ShenBaoShi);
        QCOMPARE(main.departmentArea, r.ShenBaoQu);
        QVERIFY(main.name.isEmpty() && main.time.isEmpty());
        QCOMPARE(model->getFirstRecord<QMCY_Table_QiYeXinXi>().QiYeMingCheng, r.QiYeMingCheng);
    }
}

void ModelTest::registrationIsAllOrNothing_data()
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

void ModelTest::registrationIsAllOrNothing()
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
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("^InsertRecord error: .*no such table")));
    QVERIFY(!model->insertRecord(r));
    QCOMPARE(r.id, qint64(0));
    QCOMPARE(log.of(m_path), expected);

    RawDatabase db(m_path);
    const QStringList written{"KEP_Table_Header", "KEP_Table_Registration", "Declarer_ChuangXin"};
    for (const QString &table : written) {
        if (table != droppedTable)
            QCOMPARE(
                db.value(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toLongLong(), 0);
    }
    QCOMPARE(model->m_pStorageWapper->storage()->transactionDepth(), 0);
}

// The facade wraps its registration writes in a transaction of its own; the
// listeners read while it is open and see the rows written so far.
void ModelTest::listenersReadInsideAnOuterTransaction()
{
    KEPMainModel *model = KEPMainModel::getModel();
    QStringList seen;
    const QMetaObject::Connection connection = QObject::connect(
        KEPDatabaseMonitor::getMonitor(), &KEPDatabaseMonitor::recordCountChanged,
        [&seen, model](const QString &, const QString &table) {
            seen << QStringLiteral("%1 %2 %3")
                        .arg(table)
                        .arg(model->getRecordCount<KEP_Table_Header>())
                        .arg(model->getAllRecords<KEP_Table_Registration>().size());
        });

    for (bool keep : {false, true}) {
        seen.clear();
        KEPTransactionGuard outer = model->transaction();
        QVERIFY(outer.isActive());
        Declarer_RegisterInformation answers;
        QVERIFY(model->insertRecord(answers));
        KEP_Table_Registration r =
            registrationFor(QStringLiteral("人才计划"), QStringLiteral("青年人才"));
        QVERIFY(model->insertRecord(r));
        QCOMPARE(seen, (QStringList{"Declarer_RegisterInformation 0 0", "KEP_Table_Header 1 1",
                                    "Declarer_QingNian 1 1", "KEP_Table_Registration 1 1"}));
        if (keep)
            QVERIFY(outer.commit());
        else
            outer.rollback();
        RawDatabase db(m_path);
        QCOMPARE(
            db.value(QStringLiteral("SELECT count(*) FROM KEP_Table_Registration")).toLongLong(),
            keep ? 1 : 0);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Declarer_QingNian")).toLongLong(),
                 keep ? 1 : 0);
    }
    QObject::disconnect(connection);
}

void ModelTest::registrationKeepsADeviceIdAskedForBeforehand_data()
{
    QTest::addColumn<QString>("given");
    QTest::newRow("asked for beforehand") << QStringLiteral("caller-device");
    QTest::newRow("left to the insert") << QString();
}

void ModelTest::registrationKeepsADeviceIdAskedForBeforehand()
{
    QFETCH(QString, given);
    KEP_Table_Registration r =
        registrationFor(QStringLiteral("制造业人才支持计划"), QStringLiteral("先进基础工艺人才"));
    r.SheBeiShiBieMa = given;
    QVERIFY(KEPMainModel::getModel()->insertRecord(r));
    const QString stored =
        KEPMainModel::getModel()->getFirstRecord<KEP_Table_Registration>().SheBeiShiBieMa;
    QCOMPARE(stored, given.isEmpty() ? KEPUtils::getDeviceId() : given);
    QVERIFY(!stored.isEmpty());
}

void ModelTest::itemTestsReadTheRegistrationCopy_data()
{
    QTest::addColumn<qint64>("item");
    QTest::addColumn<bool>("chuangXin");
    QTest::addColumn<bool>("chuangYe");
    QTest::addColumn<bool>("icAndAi");
    QTest::newRow("innovation") << qint64(1) << true << false << false;
    QTest::newRow("entrepreneurship") << qint64(2) << false << true << false;
    QTest::newRow("ic and ai") << qint64(0x3000) << false << false << true;
    QTest::newRow("ic alone") << qint64(0x1000) << false << false << false;
    QTest::newRow("ai alone") << qint64(0x2000) << false << false << false;
    QTest::newRow("manufacturing") << qint64(16) << false << false << false;
}

void ModelTest::itemTestsReadTheRegistrationCopy()
{
    QFETCH(qint64, item);
    QFETCH(bool, chuangXin);
    QFETCH(bool, chuangYe);
    QFETCH(bool, icAndAi);

    KEPMainModel *model = KEPMainModel::getModel();
    QVERIFY(!model->loadRegistration());
    QCOMPARE(model->getRegistration(), KEP_Table_Registration());
    QVERIFY(!model->isChuangXinItem() && !model->isChuangYeItem() && !model->isIcAndAiItem());

    KEP_Table_Registration r;
    r.ShenBaoLeiXingBianMa = item;
    QVERIFY(model->m_pStorageWapper->InsertRecord(r));
    QVERIFY(model->loadRegistration());
    QCOMPARE(model->isChuangXinItem(), chuangXin);
    QCOMPARE(model->isChuangYeItem(), chuangYe);
    QCOMPARE(model->isIcAndAiItem(), icAndAi);
}

QTEST_GUILESS_MAIN(ModelTest)
#include "test_model.moc"
