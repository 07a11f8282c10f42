/*
 * Checks the lists that KEPBaseData and BaseDataStore build from the fixture folder. The setup
 * points the store at that folder, and the lookup tests then go through the shared KEPBaseData
 * instance. The last tests load a BaseDataStore of their own instead, to check a missing folder,
 * the round trip through bytes and the refusal of altered bytes. Lists are compared whole, so
 * order, duplicates and the leading empty entry all count.
 */
#include "BaseDataStore.h"
#include "KEPBaseData.h"

#include <QtTest>

// The loader's rules, shown on small list files in tests/basedata/fixture
// (rows out of order, repeated codes, short rows, missing files).
class TestLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void dictionaryGroups_data();
    void dictionaryGroups();
    void regionsStandInCodeOrder();
    void regionsThatReachNoRootAreLeftOut();
    void codeTablesUseTextOrderAndLaterRows_data();
    void codeTablesUseTextOrderAndLaterRows();
    void pairListsKeepFirstAppearance_data();
    void pairListsKeepFirstAppearance();
    void missingFilesGiveTheEmptyEntryAlone();
    void universitiesOtherLastAndEnglishNameCutAtComma();
    void storeOfAMissingFolderIsEmpty();
    void listsComeBackFromTheirBytes();
    void bytesTheStoreDidNotWriteAreRefused_data();
    void bytesTheStoreDidNotWriteAreRefused();

private:
    KEPBaseData *data() const { return KEPBaseData::getData(); }
};

void TestLoader::initTestCase()
{
    // QtTest runs this slot before the tests, so the folder is already switched when data() is
    // first called.
    BaseDataStore::useFolderForTesting(QStringLiteral(KEP_FIXTURE_DIR));
}

void TestLoader::dictionaryGroups_data()
{
    // QFETCH finds a column by its text and checks its type, so both must match the variables in
    // dictionaryGroups().
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("list");

    QTest::newRow("state does not remove rows") << 1 << QStringList{"", "否", "是"};
    QTest::newRow("group without rows") << 4 << QStringList{""};
    QTest::newRow("duplicates stay") << 5 << QStringList{"", "中国", "德国", "中国"};
    // Group 5 above holds 中国, 德国, 中国. Without both 中国 an empty entry and 德国 are left, and group 29
    // is expected with one more empty entry in front.
    QTest::newRow("foreign drops every 中国") << 29 << QStringList{"", "", "德国"};
    // A row whose group number cannot be read is kept and found under 0.
    QTest::newRow("no number lands in group 0") << 0 << QStringList{"", "坏行"};
}

void TestLoader::dictionaryGroups()
{
    QFETCH(int, type);
    QFETCH(QStringList, list);
    QCOMPARE(data()->getOptions(EnOptionType(type)), list);
}

void TestLoader::regionsStandInCodeOrder()
{
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Lists with a single entry do without them.
    QCOMPARE(data()->getProvince(), (QStringList{"", "北京市", "天津市"}));
    QCOMPARE(data()->getCity("北京市"), (QStringList{"", "北京市"}));
    // An area is looked up by province name and city name together. Both are 北京市 here because the
    // city carries the province's name.
    QCOMPARE(data()->getArea("北京市", "北京市"), (QStringList{"", "东城区", "西城区"}));
    QCOMPARE(data()->getCity("天津市"), (QStringList{"", "天津市"}));
    // A built-in list wins over a dictionary group of the same number.
    QCOMPARE(data()->getOptions(OptionNation).size(), 58);
}

void TestLoader::regionsThatReachNoRootAreLeftOut()
{
    QVERIFY(!data()->getProvince().contains("孤城"));
    // A name that leads to no cities gives a list of one empty entry, not an empty list.
    QCOMPARE(data()->getCity("甲"), QStringList{QString()});
    QCOMPARE(data()->getCity("乙"), QStringList{QString()});
}

void TestLoader::codeTablesUseTextOrderAndLaterRows_data()
{
    QTest::addColumn<bool>("industry");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("list");

    QTest::newRow("sections") << true << QString()
                              << QStringList{"", "制造业", "信息传输、软件和信息技术服务业"};
    QTest::newRow("divisions") << true << "制造业"
                               << QStringList{"", "农副食品加工业", "食品制造业"};
    // The key is the section name and the division name joined without a separator, 制造业 and
    // 农副食品加工业. The list holds third-level names and nothing deeper.
    QTest::newRow("level 4 not loaded")
        << true << "制造业农副食品加工业" << QStringList{"", "谷物磨制"};
    // Codes sort as text, where "10" comes before "2", so the name of domain 10 stands between
    // those of 1 and 2.
    QTest::newRow("domains 1, 10, 2")
        << false << QString() << QStringList{"", "信息通信设备领域", "钢铁领域", "乙领域"};
    QTest::newRow("repeated code keeps the later name")
        << false << "信息通信设备领域" << QStringList{"", "工艺一", "工艺十一", "工艺二"};
}

void TestLoader::codeTablesUseTextOrderAndLaterRows()
{
    QFETCH(bool, industry);
    QFETCH(QString, key);
    QFETCH(QStringList, list);
    const QStringList result = industry ? data()->getIndustryClassification(key, QString())
                                        : data()->getAdvTechMasteredClassification(key);
    QCOMPARE(result, list);
}

void TestLoader::pairListsKeepFirstAppearance_data()
{
    QTest::addColumn<int>("getter");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("list");

    // Getter 0 passes both keys to getTechFields(); getter 1 passes the first to getTechDuties()
    // and ignores the second. An empty first key asks for the top level.
    QTest::newRow("first-level fields")
        << 0 << QString() << QString() << QStringList{"", "甲产业", "乙产业"};
    QTest::newRow("short row skipped") << 0 << "乙产业" << QString() << QStringList{"", "乙二"};
    QTest::newRow("third level once") << 0 << "甲产业"
                                      << "甲一" << QStringList{"", "甲一一", "甲一二"};
    QTest::newRow("series from the first row on")
        << 1 << QString() << QString() << QStringList{"", "高等学校教师", "无"};
    QTest::newRow("titles once") << 1 << "高等学校教师" << QString()
                                 << QStringList{"", "教授", "副教授"};
}

void TestLoader::pairListsKeepFirstAppearance()
{
    QFETCH(int, getter);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, list);
    const QStringList result =
        getter == 0 ? data()->getTechFields(first, second) : data()->getTechDuties(first);
    QCOMPARE(result, list);
}

void TestLoader::missingFilesGiveTheEmptyEntryAlone()
{
    // The list must have size 1 here, while a store loaded from a missing folder returns lists of
    // size 0.
    QCOMPARE(data()->getTechDutiesPart(QString()), QStringList{QString()});
    QCOMPARE(data()->getYangQi(), QStringList{QString()});
}

void TestLoader::universitiesOtherLastAndEnglishNameCutAtComma()
{
    QCOMPARE(data()->getUniversitys("美国"),
             (QStringList{"", "加州大学伯克利分校", "哈佛大学", "哈佛大学", "其他"}));
    // 其他 is offered even when the country has no university rows to show.
    QCOMPARE(data()->getUniversitys("德国"), (QStringList{"", "其他"}));
    QCOMPARE(data()->getUniversityEnglishName("哈佛大学"), QString("Harvard University"));
    // The cut falls at the first comma even inside a quoted name, so the opening quote stays part
    // of the result.
    QCOMPARE(data()->getUniversityEnglishName("加州大学伯克利分校"),
             QString("\"University of California"));
    QCOMPARE(data()->getUniversityEnglishName("北京大学"), QString());
}

void TestLoader::storeOfAMissingFolderIsEmpty()
{
    // filePath() only joins the path and creates nothing, so the test relies on no such folder
    // being there.
    const BaseDataStore store = BaseDataStore::load(QDir::temp().filePath("kep-no-such-folder"));
    QCOMPARE(store.regionChildren(QString()), QStringList());
    QCOMPARE(store.dictionaryGroup(1), QStringList());
    // The store adds 其他 itself, even without rows, but no leading empty entry. That entry appears
    // only in the lists asked through KEPBaseData.
    QCOMPARE(store.universities("中国"), QStringList{"其他"});
    QCOMPARE(store.englishName("北京大学"), QString());
    QCOMPARE(store.centralEnterprises(), QStringList());
}

void TestLoader::listsComeBackFromTheirBytes()
{
    const BaseDataStore loaded = BaseDataStore::load(QStringLiteral(KEP_FIXTURE_DIR));
    BaseDataStore read;
    // QVERIFY leaves the function on failure, so the comparisons below run only on a store that
    // was read.
    QVERIFY(BaseDataStore::fromBytes(loaded.toBytes(), &read));
    QCOMPARE(read.toBytes(), loaded.toBytes());
    QCOMPARE(read.regionChildren(QString()), loaded.regionChildren(QString()));
    // Two empty lists would also pass the comparison above, so the list must be shown to have
    // entries.
    QVERIFY(!read.regionChildren(QString()).isEmpty());
    QCOMPARE(read.universities("美国"), loaded.universities("美国"));
    QCOMPARE(read.englishName("哈佛大学"), QString("Harvard University"));
    QCOMPARE(read.dictionaryGroup(1), loaded.dictionaryGroup(1));
}

void TestLoader::bytesTheStoreDidNotWriteAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = BaseDataStore::load(QStringLiteral(KEP_FIXTURE_DIR)).toBytes();
    QByteArray otherMagic = good;
    // Flipping one bit changes the byte whatever its value was. Writing to the copy detaches it,
    // so good keeps the loaded bytes for the other rows.
    otherMagic[0] = char(otherMagic.at(0) ^ 0x20);
    QByteArray otherLayout = good;
    otherLayout[4] = char(otherLayout.at(4) + 1);
    QTest::newRow("none") << QByteArray();
    QTest::newRow("another file's first bytes") << otherMagic;
    QTest::newRow("another layout") << otherLayout;
    QTest::newRow("cut short") << good.left(good.size() - 3);
    QTest::newRow("header alone") << good.left(8);
    // The char appends exactly one zero byte. A string literal "\0" would append nothing, because
    // it ends at its first zero.
    QTest::newRow("a byte more") << good + '\0';
}

void TestLoader::bytesTheStoreDidNotWriteAreRefused()
{
    QFETCH(QByteArray, bytes);
    // The target starts filled, so a refused read that had already cleared or replaced something
    // would show against before.
    BaseDataStore store = BaseDataStore::load(QStringLiteral(KEP_FIXTURE_DIR));
    const QByteArray before = store.toBytes();
    QVERIFY(!BaseDataStore::fromBytes(bytes, &store));
    QCOMPARE(store.toBytes(), before);
}

QTEST_GUILESS_MAIN(TestLoader)
#include "test_loader.moc"
