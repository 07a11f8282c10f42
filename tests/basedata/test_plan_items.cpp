/*
 * Pins the numbers and names of plans and items, and the lookups between them, to fixed tables.
 * Most rows are checked in both directions, from name to number and back, through the shared
 * KEPBaseData instance. The static projectItemNameToEnum() and projectPlanNameToEnum() are held
 * against the instance's own lookups, because the two do not accept the same names. The remaining
 * tests fix which item names a plan or a declaration key yields, and in which order.
 */
#include "KEPBaseData.h"

#include <QtTest>

// Plan and item numbers are shared by registration, the window choice, the
// check chains and the printed templates, so every name must match exactly.
class TestPlanItems : public QObject
{
    Q_OBJECT

private slots:
    void itemTableLookups_data();
    void itemTableLookups();
    void itemNameToCode_data();
    void itemNameToCode();
    void planTableLookups_data();
    void planTableLookups();
    void planNameToCode_data();
    void planNameToCode();
    void planItemNames_data();
    void planItemNames();
    void declarationTypes_data();
    void declarationTypes();
    void getDataIsOneInstance();
};

void TestPlanItems::itemTableLookups_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("plan");

    // Zero and the empty name stand for each other in both directions, and the item belongs to
    // plan 0.
    QTest::newRow("none") << 0 << QString() << 0;
    QTest::newRow("chuangxin") << 0x1 << "创新人才" << 1;
    QTest::newRow("chuangye") << 0x2 << "创业人才" << 1;
    QTest::newRow("qingnian") << 0x4 << "青年人才" << 1;
    QTest::newRow("qiyejia") << 0x10 << "创新企业家" << 8;
    QTest::newRow("zhizao") << 0x20 << "先进制造技术人才" << 8;
    QTest::newRow("gongyi") << 0x40 << "先进基础工艺人才" << 8;
    // 0x3000 is 0x2000 | 0x1000, the codes of the next two rows together. The lookup must compare
    // the whole number: a test for shared bits could answer 0x1000 with this row's name.
    QTest::newRow("telt") << 0x3000 << "科技创业领军人才" << 4;
    QTest::newRow("ai") << 0x2000 << "人工智能人才" << 4;
    QTest::newRow("ic") << 0x1000 << "集成电路人才" << 4;
    QTest::newRow("boshihou") << 0x200 << "回国来华工作的海外博士后" << 2;
    QTest::newRow("boshi") << 0x100 << "回国来华从事博士后研究的海外博士" << 2;
}

void TestPlanItems::itemTableLookups()
{
    QFETCH(int, item);
    QFETCH(QString, name);
    QFETCH(int, plan);
    KEPBaseData *data = KEPBaseData::getData();
    QCOMPARE(int(data->getProjectItemId(name)), item);
    QCOMPARE(data->getProjectItemName(EnumProjectItem(item)), name);
    // The casts to int give QCOMPARE two operands of one type, since the expected numbers are
    // fetched as int.
    QCOMPARE(int(data->getProjectItemPlan(EnumProjectItem(item))), plan);
}

// Texts and values that are no row of the table: combined bits, near misses.
void TestPlanItems::itemNameToCode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tableCode");
    QTest::addColumn<int>("registrationCode");

    QTest::newRow("empty") << QString() << 0 << 0;
    QTest::newRow("chuangxin") << "创新人才" << 0x1 << 0x1;
    QTest::newRow("telt") << "科技创业领军人才" << 0x3000 << 0x3000;
    QTest::newRow("boshi") << "回国来华从事博士后研究的海外博士" << 0x100 << 0x100;
    QTest::newRow("gongyi") << "先进基础工艺人才" << 0x40 << 0x40;
    // The instance's table knows this name, but projectItemNameToEnum() answers 0 for it and for
    // the next row. Swapping one lookup for the other would change the result.
    QTest::newRow("ai only in table") << "人工智能人才" << 0x2000 << 0;
    QTest::newRow("ic only in table") << "集成电路人才" << 0x1000 << 0;
    // Names are not trimmed, so one blank at the end makes the name unknown and gives 0.
    QTest::newRow("trailing blank") << "创新人才 " << 0 << 0;
    QTest::newRow("plan name is no item") << "人才计划" << 0 << 0;
}

void TestPlanItems::itemNameToCode()
{
    QFETCH(QString, name);
    QFETCH(int, tableCode);
    QFETCH(int, registrationCode);
    QCOMPARE(int(KEPBaseData::getData()->getProjectItemId(name)), tableCode);
    QCOMPARE(int(KEPBaseData::projectItemNameToEnum(name)), registrationCode);
}

void TestPlanItems::planTableLookups_data()
{
    QTest::addColumn<int>("plan");
    QTest::addColumn<QString>("name");

    QTest::newRow("none") << 0 << QString();
    QTest::newRow("qiming") << 1 << "人才计划";
    QTest::newRow("haiwai") << 2 << "博士后专项";
    QTest::newRow("telt") << 4 << "国家高层次人才特殊支持计划";
    QTest::newRow("im") << 8 << "制造业人才支持计划";
}

void TestPlanItems::planTableLookups()
{
    QFETCH(int, plan);
    QFETCH(QString, name);
    KEPBaseData *data = KEPBaseData::getData();
    // A name that is wrong in one direction only would still fail, because the same row is read
    // from name to number here and from number to name below.
    QCOMPARE(int(data->getProjectPlanId(name)), plan);
    QCOMPARE(data->getProjectPlanName(EnumProjectPlan(plan)), name);
}

void TestPlanItems::planNameToCode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tableCode");
    QTest::addColumn<int>("registrationCode");

    QTest::newRow("empty") << QString() << 0 << 0;
    QTest::newRow("qiming") << "人才计划" << 1 << 1;
    QTest::newRow("haiwai") << "博士后专项" << 2 << 2;
    QTest::newRow("telt") << "国家高层次人才特殊支持计划" << 4 << 4;
    QTest::newRow("im") << "制造业人才支持计划" << 8 << 8;
    // Here the static lookup accepts more than the table: the item name 科技创业领军人才 gives plan 4,
    // while getProjectPlanId() gives 0.
    QTest::newRow("telt item names the plan") << "科技创业领军人才" << 0 << 4;
    QTest::newRow("trailing blank") << "人才计划 " << 0 << 0;
    // 智造 is a key of getDeclarationType() only; both plan lookups answer 0 for it.
    QTest::newRow("group key is no plan") << "智造" << 0 << 0;
}

void TestPlanItems::planNameToCode()
{
    QFETCH(QString, name);
    QFETCH(int, tableCode);
    QFETCH(int, registrationCode);
    QCOMPARE(int(KEPBaseData::getData()->getProjectPlanId(name)), tableCode);
    QCOMPARE(int(KEPBaseData::projectPlanNameToEnum(name)), registrationCode);
}

void TestPlanItems::planItemNames_data()
{
    QTest::addColumn<int>("plan");
    QTest::addColumn<QStringList>("names");

    // No plan gives a list without entries, not one with an empty entry.
    QTest::newRow("none") << 0 << QStringList();
    // The order is that of the table, not of the codes: the item with 0x200 comes before the one
    // with 0x100.
    QTest::newRow("haiwai") << 2
                            << QStringList{"回国来华工作的海外博士后",
                                           "回国来华从事博士后研究的海外博士"};
    QTest::newRow("telt") << 4 << QStringList{"科技创业领军人才", "人工智能人才", "集成电路人才"};
    // Plan numbers are bits and can be combined. 8 | 4 is 12 and collects the three items of plan
    // 8, then the three of plan 4, although 4 is the smaller number.
    QTest::newRow("im and telt in table order")
        << (8 | 4) << QStringList{"创新企业家",       "先进制造技术人才", "先进基础工艺人才",
                                  "科技创业领军人才", "人工智能人才",     "集成电路人才"};
}

void TestPlanItems::planItemNames()
{
    QFETCH(int, plan);
    QFETCH(QStringList, names);
    QCOMPARE(KEPBaseData::getData()->getProjectPlanItemNames(EnumProjectPlan(plan)), names);
}

void TestPlanItems::declarationTypes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("names");

    // An empty key asks for the top level, which holds two of the four plans by name.
    QTest::newRow("plans") << QString() << QStringList{"人才计划", "博士后专项"};
    QTest::newRow("qiming") << "人才计划" << QStringList{"创新人才", "创业人才", "青年人才"};
    QTest::newRow("haiwai") << "博士后专项"
                            << QStringList{"回国来华工作的海外博士后",
                                           "回国来华从事博士后研究的海外博士"};
    // The items of plan 8 are reached through this key and not through the plan's name, as the
    // last row shows.
    QTest::newRow("zhizao") << "智造"
                            << QStringList{"创新企业家", "先进制造技术人才", "先进基础工艺人才"};
    // An unknown key gives an empty list, even when it is a valid plan name elsewhere.
    QTest::newRow("telt plan is no key") << "国家高层次人才特殊支持计划" << QStringList();
    QTest::newRow("im plan is no key") << "制造业人才支持计划" << QStringList();
}

void TestPlanItems::declarationTypes()
{
    QFETCH(QString, key);
    QFETCH(QStringList, names);
    QCOMPARE(KEPBaseData::getData()->getDeclarationType(key), names);
}

void TestPlanItems::getDataIsOneInstance()
{
    // Two null pointers would compare equal below, so null is ruled out first.
    QVERIFY(KEPBaseData::getData() != nullptr);
    QCOMPARE(KEPBaseData::getData(), KEPBaseData::getData());
}

QTEST_GUILESS_MAIN(TestPlanItems)
#include "test_plan_items.moc"
