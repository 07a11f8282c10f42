/*
 * Checks the base data at three levels: the embedded files' raw shape, the lists built from them,
 * and the answers of the KEPBaseData getters. File tests read the resources directly and pin the
 * field counts, codes and parent links. One test compares the prebuilt lists with freshly parsed
 * ones and with the shared BaseDataStore instance. Getter tests mostly feed rows of arguments to
 * one call and compare a beginning, an end, a size or the whole list. The getters answer with a
 * leading empty entry in the lists tested here, so the expected sizes count it.
 */
#include "BaseDataStore.h"
#include "KEPBaseData.h"
#include "KEPFileUtils.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QResource>
#include <QSet>
#include <QtTest>

// The lists as the client ships them: the embedded files, read through the
// getters the form controls use.
class TestLists : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs the slot with the same name plus _data first and then calls the test once for
    // each row it added.
    void everyOptionListBeginsWithTheEmptyEntry_data();
    void everyOptionListBeginsWithTheEmptyEntry();
    void exactOptionLists_data();
    void exactOptionLists();
    void foreignNationalitiesLeaveOutChinaOnly();
    void optionListsAreCopies();
    void standaloneListsEqualTheirOptionLists();

    void shippedFilesHaveTheirFieldCount_data();
    void shippedFilesHaveTheirFieldCount();
    void universityCountriesAreNationalities();
    void dictionaryHoldsTwentyOneGroups();
    void regionFileShape();
    void builtListsAreTheFilesLists();

    void regionCascade_data();
    void regionCascade();
    void emptyRegionQuestionsAddNoKey();
    void regionKeysFollowTheCodeOrder();

    void industryLevels_data();
    void industryLevels();
    void technicalFieldLevels();
    void processDomainsInCodeTextOrder();
    void titleLists_data();
    void titleLists();
    void universitiesEndWithOther_data();
    void universitiesEndWithOther();
    void universityEnglishNames_data();
    void universityEnglishNames();
    void centralEnterprises();
    void defaultUserPictureIsAPicture();
    void treeCarriesTheSharedPictures_data();
    void treeCarriesTheSharedPictures();

private:
    KEPBaseData *data() const { return KEPBaseData::getData(); }
};

void TestLists::everyOptionListBeginsWithTheEmptyEntry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");

    // Indexed by group number, so slot 0 is only a filler that the loop skips. Each size includes
    // the empty entry: group 1 has 3, for "", 否 and 是.
    const int sizes[] = {0, 3, 3, 6, 5, 204, 11, 5, 10, 3, 4, 14, 5, 11, 5, 6, 17, 6, 5, 10, 4, 4};
    for (int type = 1; type <= 21; ++type) {
        QTest::addRow("group %d", type) << type << sizes[type];
    }
    QTest::newRow("nations") << 23 << 58;
    QTest::newRow("talent plans") << 24 << 8;
    QTest::newRow("enterprise nature") << 25 << 3;
    QTest::newRow("research category") << 26 << 3;
    QTest::newRow("position") << 27 << 7;
    QTest::newRow("position or not working") << 28 << 8;
    QTest::newRow("foreign nationality") << 29 << 204;
    QTest::newRow("education level") << 30 << 10;
    // This number and the three below have no list behind them; the getter must answer with the
    // single empty entry, not an empty list, because the test calls first() on the result.
    QTest::newRow("undefined 22") << 22 << 1;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("past the last") << 31 << 1;
    QTest::newRow("negative") << -1 << 1;
}

void TestLists::everyOptionListBeginsWithTheEmptyEntry()
{
    QFETCH(int, type);
    QFETCH(int, size);
    const QStringList list = data()->getOptions(EnOptionType(type));
    QCOMPARE(list.size(), size);
    QCOMPARE(list.first(), QString());
    // An exact count also catches a blank name further down a list. The foreign nationality list
    // is the exception with two, because the place of 中国 is blank there.
    QCOMPARE(list.count(QString()), type == OptionForeignNationality ? 2 : 1);
}

void TestLists::exactOptionLists_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("list");

    QTest::newRow("yes or no") << 1 << QStringList{"", "否", "是"};
    QTest::newRow("sex") << 2 << QStringList{"", "男", "女"};
    QTest::newRow("id type") << 3 << QStringList{"",           "居民身份证", "香港身份证",
                                                 "澳门身份证", "台胞证",     "护照"};
    QTest::newRow("founder") << 21 << QStringList{"", "第一大股东", "最大自然人股东", "其他"};
    // Makes 58 entries with the empty one, as the size test expects. Names are compared as stored,
    // 毛难族 and 崩龙族 included, so changing a spelling in the data fails this row.
    QTest::newRow("nations")
        << 23
        << QStringList{"",         "汉族",     "蒙古族",   "回族",   "藏族",       "维吾尔族",
                       "苗族",     "彝族",     "壮族",     "布依族", "朝鲜族",     "满族",
                       "侗族",     "瑶族",     "白族",     "土家族", "哈尼族",     "哈萨克族",
                       "傣族",     "黎族",     "傈僳族",   "佤族",   "畲族",       "高山族",
                       "拉祜族",   "水族",     "东乡族",   "纳西族", "景颇族",     "柯尔克孜族",
                       "土族",     "布朗族",   "撒拉族",   "阿昌族", "乌孜别克族", "鄂温克族",
                       "仫佬族",   "毛难族",   "普米族",   "怒族",   "崩龙族",     "保安族",
                       "塔塔尔族", "鄂伦春族", "赫哲族",   "珞巴族", "达斡尔族",   "仡佬族",
                       "锡伯族",   "塔吉克族", "俄罗斯族", "裕固族", "京族",       "独龙族",
                       "门巴族",   "基诺族",   "羌族",     "穿青人"};
    QTest::newRow("position or not working")
        << 28
        << QStringList{"", "教授", "副教授", "讲师", "博士后", "企业高级职务", "未工作", "其他"};
}

void TestLists::exactOptionLists()
{
    QFETCH(int, type);
    QFETCH(QStringList, list);
    QCOMPARE(data()->getOptions(EnOptionType(type)), list);
}

// China's entry is blanked rather than removed, so both lists have 204 entries and every name from
// index 2 on keeps its index. A control that relied on the position would find the same country in
// either list.
void TestLists::foreignNationalitiesLeaveOutChinaOnly()
{
    const QStringList nationalities = data()->getOptions(OptionNationality);
    QCOMPARE(nationalities.mid(0, 6),
             (QStringList{"", "中国", "中国香港", "中国澳门", "中国台湾", "阿布哈兹"}));
    QCOMPARE(nationalities.mid(nationalities.size() - 5),
             (QStringList{"赞比亚", "扎伊尔", "乍得", "智利", "中非"}));

    const QStringList foreign = data()->getOptions(OptionForeignNationality);
    QCOMPARE(foreign.mid(0, 6),
             (QStringList{"", "", "中国香港", "中国澳门", "中国台湾", "阿布哈兹"}));
    // contains() compares whole entries, so 中国香港 and the other longer names do not count as a
    // match.
    QVERIFY(!foreign.contains("中国"));
    QCOMPARE(foreign.mid(2), nationalities.mid(2));
}

// Changes the returned lists by removing, appending and clearing, then asks again. The second
// answer must be unaffected, or one form control could alter the choices of another.
void TestLists::optionListsAreCopies()
{
    QStringList first = data()->getOptions(OptionNationality);
    const QStringList untouched = first;
    first.removeFirst();
    first.append("x");
    QCOMPARE(data()->getOptions(OptionNationality), untouched);

    QStringList nations = data()->getOptions(OptionNation);
    nations.clear();
    QCOMPARE(data()->getOptions(OptionNation).size(), 58);
}

void TestLists::standaloneListsEqualTheirOptionLists()
{
    QCOMPARE(data()->getNationsList(), data()->getOptions(OptionNation));
    QCOMPARE(data()->getPlanNames(), data()->getOptions(OptionTalentPlanName));
}

// The reader knows no quoting: a comma inside a name would shift every field
// after it, so each shipped line must have exactly its file's field count.
void TestLists::shippedFilesHaveTheirFieldCount_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QString>("header");

    QTest::newRow("dictionary") << "dic_dictionary.csv" << 7
                                << "REMARK,DATANO,DATAID,DATACODE,DATANAME,DATAPID,STATE";
    QTest::newRow("universities") << "university.csv" << 3 << "UNCOUNTRY,UNNAME_CN,UNNAME_EN";
    QTest::newRow("regions")
        << "xingzhengqu.csv" << 11
        << "REGIONCODE,REGIONNAME,PARENTCODE,SIMPLENAME,REGIONLEVEL,CITYCODE,ZIPCODE,MERNAME,"
           "LONGITUDE,LATITUDE,PINYIN";
    QTest::newRow("industries") << "guomingjingjihangye.csv" << 4
                                << "PARENTCODE,SECTORCODE,SECTORNAME,SECTORLEVEL";
    // An empty header column skips only the comparison of the first line; that line still has to
    // pass the field count and whitespace checks.
    QTest::newRow("technical fields") << "jishulingyu-1.csv" << 3 << QString();
    QTest::newRow("processes") << "jcgy.csv" << 4 << "PARENTCODE,CODE,NAME,LEVEL";
    QTest::newRow("titles") << "zhuanyejishuzhiwu.csv" << 2 << QString();
    QTest::newRow("reduced titles") << "zhuanyejishuzhiwu_2.csv" << 2 << QString();
    QTest::newRow("central enterprises") << "yangqi.txt" << 1 << QString();
}

void TestLists::shippedFilesHaveTheirFieldCount()
{
    QFETCH(QString, file);
    QFETCH(int, fields);
    QFETCH(QString, header);

    QFile input(":/csv/resources/csv/" + file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QByteArray bytes = input.readAll();
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), "UTF-8 byte-order mark");
    bytes.remove(0, 3);
    // With every CR LF pair taken out, a remaining LF must have stood alone: "a\r\nb\n" becomes
    // "ab\n" and fails. The replacement changes bytes in place, which is why the content is read
    // again below.
    QVERIFY2(!bytes.replace("\r\n", "").contains('\n'), "every line ends in CR LF");

    // Skips the three bytes of the byte-order mark, which would otherwise become part of the first
    // field and break the header comparison.
    input.seek(3);
    const QStringList lines = QString::fromUtf8(input.readAll()).split("\r\n", Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    if (!header.isEmpty()) {
        QCOMPARE(lines.first(), header);
    }
    for (const QString &line : lines) {
        // split() keeps empty fields here, so "a,,b" counts as three and a row may leave a value
        // blank without losing a column.
        QVERIFY2(line.split(',').size() == fields, qPrintable(line));
        // Blanks at either end of a line would end up inside the first or last field, and the
        // getters look names up by their exact text.
        QVERIFY2(line.trimmed() == line, qPrintable(line));
    }
}

// The university cascade keys on the nationality text.
void TestLists::universityCountriesAreNationalities()
{
    const QStringList nationalities = data()->getOptions(OptionNationality);
    // mid(1) drops the header row; the first column of the remaining rows is the country.
    const QList<QStringList> rows =
        KEPFileUtils::readCSVFile(":/csv/resources/csv/university.csv").mid(1);
    QVERIFY(!rows.isEmpty());
    for (const QStringList &row : rows) {
        QVERIFY2(nationalities.contains(row.first()), qPrintable(row.first()));
    }
}

void TestLists::dictionaryHoldsTwentyOneGroups()
{
    const QList<QStringList> rows =
        KEPFileUtils::readCSVFile(":/csv/resources/csv/dic_dictionary.csv").mid(1);
    QStringList groupCodes;
    int entries = 0;
    for (const QStringList &row : rows) {
        // Column 5 is DATAPID: "-1" marks a row that opens a group, and column 3 is then that
        // group's DATACODE. Other rows are entries.
        if (row.at(5) == "-1") {
            groupCodes.append(row.at(3));
        } else {
            ++entries;
        }
    }
    QCOMPARE(groupCodes.size(), 21);
    QCOMPARE(groupCodes.first(), QString("SF_YESORNO"));
    QCOMPARE(groupCodes.last(), QString("SF_FOUNDEN"));
    // Agrees with the sizes expected for groups 1 to 21: they add up to 341, and without one empty
    // entry per group 320 remain.
    QCOMPARE(entries, 320);
}

// The region file keeps the client's shape, not the source package's: 31
// province-level rows, municipalities repeated at the city level, and the
// empty city-level rest of Chongqing as the last row.
// A start reads the lists the build wrote from the embedded files: they must
// be what parsing those files gives, and be there.
void TestLists::builtListsAreTheFilesLists()
{
    // What a start reads: the embedded bytes through fromBytes, without the
    // store's fallback to the files behind it.
    const QResource resource(QStringLiteral(":/basedata/lists"));
    QVERIFY(resource.isValid());
    // Reading through QFile gives the uncompressed content, whereas QResource::data() returns the
    // bytes as stored, which may be compressed.
    QFile file(resource.absoluteFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    BaseDataStore built;
    QVERIFY(BaseDataStore::fromBytes(file.readAll(), &built));
    // Guards the comparisons below, which two equally empty stores would also pass.
    QVERIFY(built.regionKeyCount() > 300);
    const QByteArray files = BaseDataStore::load(QStringLiteral(":/csv/resources/csv")).toBytes();
    // Comparing serialized bytes covers whatever toBytes() writes, including its order, so the
    // same lists must serialize the same way each time.
    QCOMPARE(built.toBytes(), files);
    QCOMPARE(BaseDataStore::instance().toBytes(), files);
}

// Works in two passes: the first indexes the rows by code and refuses duplicates, the second
// follows the parent codes. A parent may therefore stand after its children in the file.
void TestLists::regionFileShape()
{
    const QList<QStringList> rows =
        KEPFileUtils::readCSVFile(":/csv/resources/csv/xingzhengqu.csv").mid(1);
    QMap<QString, QStringList> byCode;
    int provinces = 0;
    for (const QStringList &row : rows) {
        QVERIFY2(!byCode.contains(row.at(0)), qPrintable(row.at(0)));
        byCode.insert(row.at(0), row);
        // Adds 1 for each row whose parent is "-1", as the comparison yields a bool.
        provinces += row.at(2) == "-1";
        QCOMPARE(row.at(0).size(), 6);
    }
    QCOMPARE(provinces, 31);
    QVERIFY(rows.size() > 3300);
    for (const QStringList &row : rows) {
        const int level = row.at(4).toInt();
        if (level == 0) {
            QCOMPARE(row.at(2), QString("-1"));
        } else {
            // Also keeps "-1" to level 0: codes have six characters, so a deeper row with that
            // parent finds nothing in the index.
            QVERIFY2(byCode.contains(row.at(2)), qPrintable(row.join(',')));
            QCOMPARE(byCode.value(row.at(2)).at(4).toInt(), level - 1);
        }
    }
    for (const char *code : {"110000", "120000", "310000", "500000"}) {
        const QString province = byCode.value(code).at(1);
        // The city-level row of a municipality has a code made from the same first three digits:
        // "110000" gives "110" + "100" = "110100", and its name must repeat the province's.
        const QString city = QString(code).left(3) + "100";
        QCOMPARE(byCode.value(city).at(1), province);
        QCOMPARE(byCode.value(city).at(2), QString(code));
    }
    QCOMPARE(rows.last().mid(0, 3), (QStringList{"500200", "重庆市县", "500000"}));
}

void TestLists::regionCascade_data()
{
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QStringList>("begin");
    QTest::addColumn<QString>("last");

    QTest::newRow("municipality repeats itself")
        << "北京市" << QString() << QStringList{"", "北京市"} << "北京市";
    QTest::newRow("municipality districts")
        << "北京市"
        << "北京市" << QStringList{"", "东城区", "西城区"} << QString();
    QTest::newRow("chongqing county-level rest last")
        << "重庆市" << QString() << QStringList{"", "重庆市"} << "重庆市县";
    // 重庆市县 is offered as a city, yet has nothing below it, so its area list is just the empty
    // entry.
    QTest::newRow("chongqing rest has no regions") << "重庆市"
                                                   << "重庆市县" << QStringList{""} << QString();
    QTest::newRow("chongqing counties under the city")
        << "重庆市"
        << "重庆市" << QStringList{"", "万州区"} << "彭水苗族土家族自治县";
    QTest::newRow("province cities")
        << "河北省" << QString() << QStringList{"", "石家庄市", "唐山市"} << QString();
    QTest::newRow("keys joined without separator")
        << "河北省"
        << "石家庄市" << QStringList{"", "长安区"} << QString();
    // 东城区 is a valid area under 北京市, but not a city; a name from the wrong level must find
    // nothing.
    QTest::newRow("district given as city") << "北京市"
                                            << "东城区" << QStringList{""} << QString();
    QTest::newRow("unknown province") << "火星" << QString() << QStringList{""} << QString();
}

// An empty city asks for the cities of the province, otherwise for the areas of the city. The
// begin column is compared as a prefix. The last column pins the end if it is set; without it, a
// begin of one entry means the list holds nothing more.
void TestLists::regionCascade()
{
    QFETCH(QString, province);
    QFETCH(QString, city);
    QFETCH(QStringList, begin);
    QFETCH(QString, last);

    const QStringList list =
        city.isEmpty() ? data()->getCity(province) : data()->getArea(province, city);
    QCOMPARE(list.mid(0, begin.size()), begin);
    if (!last.isEmpty()) {
        QCOMPARE(list.last(), last);
    } else if (begin.size() == 1) {
        QCOMPARE(list.size(), 1);
    }
}

// Questions without an answer must leave the shared store as it was. Looking up a missing key with
// operator[] on a non-const Qt map or hash would insert it, and the key count would grow.
void TestLists::emptyRegionQuestionsAddNoKey()
{
    const int keys = BaseDataStore::instance().regionKeyCount();
    QCOMPARE(data()->getCity(QString()), QStringList{QString()});
    // If a key is the two names joined without a separator, 北京市 and an empty city spell the
    // province's own key. The answer must still be the lone empty entry, not the province's
    // cities.
    QCOMPARE(data()->getArea("北京市", QString()), QStringList{QString()});
    QCOMPARE(data()->getArea(QString(), QString()), QStringList{QString()});
    QCOMPARE(data()->getArea("北京市", "东城区"), QStringList{QString()});
    QCOMPARE(BaseDataStore::instance().regionKeyCount(), keys);
}

void TestLists::regionKeysFollowTheCodeOrder()
{
    const QStringList provinces = data()->getProvince();
    // The 31 provinces of the region file and the empty entry.
    QCOMPARE(provinces.size(), 32);
    QCOMPARE(provinces.mid(0, 4), (QStringList{"", "北京市", "天津市", "河北省"}));
    QCOMPARE(provinces.last(), QString("新疆维吾尔自治区"));
}

void TestLists::industryLevels_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QStringList>("begin");
    QTest::addColumn<int>("size");

    QTest::newRow("sections although they stand last")
        << QString() << QString() << QStringList{"", "制造业", "信息传输、软件和信息技术服务业"}
        << 3;
    QTest::newRow("divisions of I") << "信息传输、软件和信息技术服务业" << QString()
                                    << QStringList{"", "电信、广播电视和卫星传输服务",
                                                   "互联网和相关服务", "软件和信息技术服务业"}
                                    << 4;
    QTest::newRow("divisions of C")
        << "制造业" << QString() << QStringList{"", "农副食品加工业", "食品制造业"} << 32;
    // Groups need both section and division. The row after this one passes the same division
    // without its section and expects only the empty entry.
    QTest::newRow("groups keyed by both names")
        << "制造业"
        << "农副食品加工业" << QStringList{"", "谷物磨制", "饲料加工"} << 9;
    QTest::newRow("division alone is no key")
        << QString() << "农副食品加工业" << QStringList{""} << 1;
}

// The beginning pins the order of the first names and the size pins the total, so names beyond the
// beginning are counted but not compared.
void TestLists::industryLevels()
{
    QFETCH(QString, section);
    QFETCH(QString, division);
    QFETCH(QStringList, begin);
    QFETCH(int, size);
    const QStringList list = data()->getIndustryClassification(section, division);
    QCOMPARE(list.mid(0, begin.size()), begin);
    QCOMPARE(list.size(), size);
}

// Goes down three levels: no argument gives the first level, one name the second, two names the
// third.
void TestLists::technicalFieldLevels()
{
    const QString first = "新一代信息技术产业-电子核心产业";
    const QStringList top = data()->getTechFields(QString(), QString());
    QCOMPARE(top.first(), QString());
    QCOMPARE(top.size(), 24);
    QVERIFY(top.contains(first));
    // Guards against a first-level name being listed again for each of its second-level fields.
    QCOMPARE(top.count(first), 1);

    const QStringList second = data()->getTechFields(first, QString());
    QCOMPARE(second.mid(0, 2), (QStringList{"", "集成电路设计"}));
    QVERIFY(data()->getTechFields(first, "集成电路设计").contains("多核/系统芯片设计方法"));
    // A second-level name passed in the first position is no key and gives only the empty entry.
    QCOMPARE(data()->getTechFields("集成电路设计", QString()), QStringList{QString()});
}

void TestLists::processDomainsInCodeTextOrder()
{
    // Comparing the whole list fixes the order of the three domains as well as their names.
    QCOMPARE(data()->getAdvTechMasteredClassification(QString()),
             (QStringList{"", "信息通信设备领域", "钢铁领域", "有色领域"}));
    const QStringList steel = data()->getAdvTechMasteredClassification("钢铁领域");
    QCOMPARE(steel.first(), QString());
    QVERIFY(steel.size() > 1);
    QCOMPARE(data()->getAdvTechMasteredClassification("不存在的领域"), QStringList{QString()});
}

void TestLists::titleLists_data()
{
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QStringList>("list");

    QTest::newRow("reduced series")
        << true << QString()
        << QStringList{"", "高等学校教师", "自然科学研究人员", "工程技术人员", "无"};
    QTest::newRow("reduced engineers")
        << true << "工程技术人员"
        << QStringList{"", "正高级工程师", "高级工程师", "工程师", "助理工程师", "技术员"};
    // The series 无 holds a title of the same name, so choosing it still leaves something to pick;
    // an unknown series gives the empty entry alone.
    QTest::newRow("reduced none") << true << "无" << QStringList{"", "无"};
    QTest::newRow("full university teachers")
        << false << "高等学校教师" << QStringList{"", "教授", "副教授", "讲师", "助教"};
    QTest::newRow("unknown series") << false << "宇航员" << QStringList{""};
}

void TestLists::titleLists()
{
    QFETCH(bool, reduced);
    QFETCH(QString, series);
    QFETCH(QStringList, list);
    // The same kind of question goes to one of two getters: the reduced column selects
    // getTechDutiesPart(), otherwise getTechDuties() answers.
    QCOMPARE(reduced ? data()->getTechDutiesPart(series) : data()->getTechDuties(series), list);
}

void TestLists::universitiesEndWithOther_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("onlyOther");

    QTest::newRow("china") << "中国"
                           << "北京大学" << false;
    QTest::newRow("hong kong") << "中国香港"
                               << "香港大学" << false;
    // 乍得 is a valid nationality with no university, so its list is "" and 其他, the same as for an
    // empty country.
    QTest::newRow("country without universities") << "乍得"
                                                  << "其他" << true;
    QTest::newRow("empty country") << QString() << "其他" << true;
}

void TestLists::universitiesEndWithOther()
{
    QFETCH(QString, country);
    QFETCH(QString, second);
    QFETCH(bool, onlyOther);
    const QStringList list = data()->getUniversitys(country);
    QCOMPARE(list.first(), QString());
    QCOMPARE(list.at(1), second);
    QCOMPARE(list.last(), QString("其他"));
    QCOMPARE(list.count("其他"), 1);
    // Works in both directions: a country with universities must have more than two entries, one
    // without must have exactly two.
    QCOMPARE(list.size() == 2, onlyOther);
}

void TestLists::universityEnglishNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");

    QTest::newRow("known") << "清华大学"
                           << "Tsinghua University";
    QTest::newRow("apostrophe kept") << "西安交通大学"
                                     << "Xi'an Jiaotong University";
    // A university without an English name and an unknown one both give an empty string, so a
    // caller cannot tell them apart by the result.
    QTest::newRow("no english name") << "中国石油大学（北京）" << QString();
    QTest::newRow("not in the file") << "不存在大学" << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestLists::universityEnglishNames()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QCOMPARE(data()->getUniversityEnglishName(name), english);
}

void TestLists::centralEnterprises()
{
    const QStringList list = data()->getYangQi();
    QCOMPARE(list.size(), 99);
    QCOMPARE(list.mid(0, 2), (QStringList{"", "中国核工业集团有限公司"}));
    // A set drops duplicates, so an equal size proves that the 98 names and the empty entry are
    // all different.
    QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), 99);
}

void TestLists::defaultUserPictureIsAPicture()
{
    const QByteArray bytes = data()->getDefaultUserPicture();
    QVERIFY(bytes.startsWith("\x89PNG"));
    // The signature covers only the first bytes; fromData() must also be able to decode the
    // picture, and returns a null image if it cannot.
    QVERIFY(!QImage::fromData(bytes).isNull());
}

// This process loads no resource library: the pictures come from the base
// data's own tree (the loading dialog reads the background through it).
void TestLists::treeCarriesTheSharedPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("icon") << ":/icon/resources/icon/app.png" << QSize(256, 256);
    QTest::newRow("background") << ":/image/resources/image/bk.png" << QSize(300, 300);
    QTest::newRow("loading") << ":/image/resources/image/loading.gif" << QSize(800, 600);
}

void TestLists::treeCarriesTheSharedPictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // A missing or unreadable file gives a null image of size 0 x 0, so this also checks that the
    // picture is present. For the GIF, the size is that of the first frame.
    QCOMPARE(QImage(path).size(), size);
}

// Runs with a QCoreApplication and no display. QImage works without a GUI application; a QPixmap
// in these tests would not.
QTEST_GUILESS_MAIN(TestLists)
#include "test_lists.moc"
