/*
 * Answers the lookups of forms from three sources: the fixed item and plan tables, option lists
 * written out here, and the lists of the process-wide BaseDataStore, which is loaded on first use.
 * Lists meant for choosing get an empty entry in front, while the names of a plan's items and the
 * declaration types come without one. Multi-level lists are reached by joining the names of the
 * levels above into one key, with the empty key for the top level. A name, code or key that is not
 * found gives a none value, an empty text or a short list, not an error.
 */
#include "KEPBaseData.h"

#include "BaseDataStore.h"

#include <QFile>
#include <QMap>

namespace {

const QStringList emptyEntry{QString()};

QStringList withEmptyEntry(const QStringList &list)
{
    // The sum is a new list, so the caller's list is not changed. An empty list still gives one
    // blank entry, so a result is never without entries.
    return emptyEntry + list;
}

const BaseDataStore &store()
{
    return BaseDataStore::instance();
}

// Lists built into the library; each already begins with the empty entry.
const QMap<int, QStringList> &builtInOptions()
{
    // Built on the first call and kept until exit. getOptions looks here before the dictionary, so
    // a type listed here hides a dictionary group with the same number.
    static const QMap<int, QStringList> lists{
        {OptionNation,
         withEmptyEntry({
             QStringLiteral("汉族"),       QStringLiteral("蒙古族"),     QStringLiteral("回族"),
             QStringLiteral("藏族"),       QStringLiteral("维吾尔族"),   QStringLiteral("苗族"),
             QStringLiteral("彝族"),       QStringLiteral("壮族"),       QStringLiteral("布依族"),
             QStringLiteral("朝鲜族"),     QStringLiteral("满族"),       QStringLiteral("侗族"),
             QStringLiteral("瑶族"),       QStringLiteral("白族"),       QStringLiteral("土家族"),
             QStringLiteral("哈尼族"),     QStringLiteral("哈萨克族"),   QStringLiteral("傣族"),
             QStringLiteral("黎族"),       QStringLiteral("傈僳族"),     QStringLiteral("佤族"),
             QStringLiteral("畲族"),       QStringLiteral("高山族"),     QStringLiteral("拉祜族"),
             QStringLiteral("水族"),       QStringLiteral("东乡族"),     QStringLiteral("纳西族"),
             QStringLiteral("景颇族"),     QStringLiteral("柯尔克孜族"), QStringLiteral("土族"),
             QStringLiteral("布朗族"),     QStringLiteral("撒拉族"),     QStringLiteral("阿昌族"),
             QStringLiteral("乌孜别克族"), QStringLiteral("鄂温克族"),   QStringLiteral("仫佬族"),
             QStringLiteral("毛难族"),     QStringLiteral("普米族"),     QStringLiteral("怒族"),
             QStringLiteral("崩龙族"),     QStringLiteral("保安族"),     QStringLiteral("塔塔尔族"),
             QStringLiteral("鄂伦春族"),   QStringLiteral("赫哲族"),     QStringLiteral("珞巴族"),
             QStringLiteral("达斡尔族"),   QStringLiteral("仡佬族"),     QStringLiteral("锡伯族"),
             QStringLiteral("塔吉克族"),   QStringLiteral("俄罗斯族"),   QStringLiteral("裕固族"),
             QStringLiteral("京族"),       QStringLiteral("独龙族"),     QStringLiteral("门巴族"),
             QStringLiteral("基诺族"),     QStringLiteral("羌族"),       QStringLiteral("穿青人"),
         })},
        {OptionTalentPlanName, withEmptyEntry({
                                   QStringLiteral("人才计划"),
                                   QStringLiteral("长江学者奖励计划"),
                                   QStringLiteral("火炬计划"),
                                   QStringLiteral("海外优青计划"),
                                   QStringLiteral("长城计划"),
                                   QStringLiteral("昆仑计划"),
                                   QStringLiteral("瑞金计划"),
                               })},
        {OptionEntNature, withEmptyEntry({QStringLiteral("地方国企"), QStringLiteral("民营企业")})},
        {OptionResearchCategory,
         withEmptyEntry({QStringLiteral("基础研究类"), QStringLiteral("应用研究类")})},
        {OptionPosition, withEmptyEntry({
                             QStringLiteral("教授"),
                             QStringLiteral("副教授"),
                             QStringLiteral("讲师"),
                             QStringLiteral("博士后"),
                             QStringLiteral("企业高级职务"),
                             QStringLiteral("其他"),
                         })},
        {OptionPositionOrNotWorking, withEmptyEntry({
                                         QStringLiteral("教授"),
                                         QStringLiteral("副教授"),
                                         QStringLiteral("讲师"),
                                         QStringLiteral("博士后"),
                                         QStringLiteral("企业高级职务"),
                                         QStringLiteral("未工作"),
                                         QStringLiteral("其他"),
                                     })},
        {OptionEducationLevel, withEmptyEntry({
                                   QStringLiteral("研究生"),
                                   QStringLiteral("大学本科"),
                                   QStringLiteral("本科"),
                                   QStringLiteral("大学专科和专科学校"),
                                   QStringLiteral("中等专业学校或中等技术学校"),
                                   QStringLiteral("技工学校"),
                                   QStringLiteral("高中"),
                                   QStringLiteral("初中"),
                                   QStringLiteral("小学"),
                               })},
    };
    return lists;
}

// Lists derived from another: foreign nationalities are the nationalities
// without "中国".
const QMap<int, int> &optionAliases()
{
    // The key is the derived type and the value its source. getOptions resolves the source by
    // calling itself, so a circle of aliases would never end.
    static const QMap<int, int> aliases{{OptionForeignNationality, OptionNationality}};
    return aliases;
}

} // namespace

KEPBaseData *KEPBaseData::getData()
{
    // Created on the first call and owned by this function: callers share the one object and must
    // not delete it.
    static KEPBaseData data;
    return &data;
}

EnumProjectItem KEPBaseData::getProjectItemId(const QString &name) const
{
    store();
    // The first row with exactly this name wins. An empty name meets the first row, which has no
    // name, and so also gives ProjectItemNone.
    for (const ProjectItemRow &row : BaseDataStore::projectItems()) {
        if (row.name == name) {
            return row.item;
        }
    }
    return ProjectItemNone;
}

QString KEPBaseData::getProjectItemName(EnumProjectItem item) const
{
    return getProjectItemName(qint64(item));
}

// Takes a plain number so that a code need not be a value of the enum: one that no row carries
// gives an empty text. ProjectItemNone has an empty name too, so the result does not tell the two
// apart.
QString KEPBaseData::getProjectItemName(qint64 code) const
{
    store();
    for (const ProjectItemRow &row : BaseDataStore::projectItems()) {
        if (row.item == code) {
            return row.name;
        }
    }
    return QString();
}

EnumProjectPlan KEPBaseData::getProjectItemPlan(EnumProjectItem item) const
{
    return getProjectItemPlan(qint64(item));
}

// An unknown code gives ProjectPlanNone, the same answer as the row of ProjectItemNone.
EnumProjectPlan KEPBaseData::getProjectItemPlan(qint64 code) const
{
    store();
    for (const ProjectItemRow &row : BaseDataStore::projectItems()) {
        if (row.item == code) {
            return row.plan;
        }
    }
    return ProjectPlanNone;
}

EnumProjectPlan KEPBaseData::getProjectPlanId(const QString &name) const
{
    store();
    // Only the plan's own name matches; the name of one of its items gives ProjectPlanNone here.
    // projectPlanNameToEnum is wider by one such name.
    for (const ProjectPlanRow &row : BaseDataStore::projectPlans()) {
        if (row.name == name) {
            return row.plan;
        }
    }
    return ProjectPlanNone;
}

QString KEPBaseData::getProjectPlanName(EnumProjectPlan plan) const
{
    return getProjectPlanName(qint64(plan));
}

QString KEPBaseData::getProjectPlanName(qint64 code) const
{
    store();
    for (const ProjectPlanRow &row : BaseDataStore::projectPlans()) {
        if (row.plan == code) {
            return row.name;
        }
    }
    return QString();
}

QStringList KEPBaseData::getProjectPlanItemNames(EnumProjectPlan plan) const
{
    store();
    QStringList names;
    for (const ProjectItemRow &row : BaseDataStore::projectItems()) {
        // A shared bit is enough, so plans combined with | give the items of each of them, in
        // table order. A plan of value 0 shares no bit and gives an empty list.
        if (row.plan & plan) {
            names.append(row.name);
        }
    }
    return names;
}

EnumProjectItem KEPBaseData::projectItemNameToEnum(QString name)
{
    // A table of its own, apart from the item rows, so the two lookups can differ: "人工智能人才" gives
    // ProjectItemNone here and ProjectItemAi in getProjectItemId.
    static const QMap<QString, EnumProjectItem> items{
        {QStringLiteral("创新人才"), ProjectItemChuangXin},
        {QStringLiteral("创业人才"), ProjectItemChuangYe},
        {QStringLiteral("青年人才"), ProjectItemQingNian},
        {QStringLiteral("回国来华工作的海外博士后"), ProjectItemBoShiHou},
        {QStringLiteral("回国来华从事博士后研究的海外博士"), ProjectItemBoShi},
        {QStringLiteral("科技创业领军人才"), ProjectItemTelt},
        {QStringLiteral("创新企业家"), ProjectItemChuangXinQiYeJia},
        {QStringLiteral("先进制造技术人才"), ProjectItemXianJinZhiZao},
        {QStringLiteral("先进基础工艺人才"), ProjectItemXianJinJiChuGongYi},
    };
    return items.value(name, ProjectItemNone);
}

EnumProjectPlan KEPBaseData::projectPlanNameToEnum(QString name)
{
    // Two names lead to ProjectPlanTelt: the plan's own and that of its item "科技创业领军人才".
    static const QMap<QString, EnumProjectPlan> plans{
        {QStringLiteral("人才计划"), ProjectPlanQiMing},
        {QStringLiteral("博士后专项"), ProjectPlanHaiWaiYinCai},
        {QStringLiteral("科技创业领军人才"), ProjectPlanTelt},
        {QStringLiteral("国家高层次人才特殊支持计划"), ProjectPlanTelt},
        {QStringLiteral("制造业人才支持计划"), ProjectPlanIm},
    };
    return plans.value(name, ProjectPlanNone);
}

QStringList KEPBaseData::getDeclarationType(QString key) const
{
    // The empty key lists the top level, and each name in that list is itself a key for the next.
    // "智造" is not in the top list and is found only by asking for it directly. An unknown key
    // gives an empty list.
    static const QMap<QString, QStringList> groups{
        {QString(), {QStringLiteral("人才计划"), QStringLiteral("博士后专项")}},
        {QStringLiteral("人才计划"),
         {QStringLiteral("创新人才"), QStringLiteral("创业人才"), QStringLiteral("青年人才")}},
        {QStringLiteral("博士后专项"),
         {QStringLiteral("回国来华工作的海外博士后"),
          QStringLiteral("回国来华从事博士后研究的海外博士")}},
        {QStringLiteral("智造"),
         {QStringLiteral("创新企业家"), QStringLiteral("先进制造技术人才"),
          QStringLiteral("先进基础工艺人才")}},
    };
    return groups.value(key);
}

QStringList KEPBaseData::getOptions(EnOptionType type) const
{
    // The order decides which source wins: built-in list, then alias, then dictionary. Both calls
    // return the same static map, so its end can be compared with the iterator found.
    const auto builtIn = builtInOptions().constFind(type);
    if (builtIn != builtInOptions().constEnd()) {
        return builtIn.value();
    }
    const auto alias = optionAliases().constFind(type);
    if (alias != optionAliases().constEnd()) {
        QStringList list = emptyEntry + getOptions(static_cast<EnOptionType>(alias.value()));
        // Works on this call's own list, so the source nationalities keep "中国". Only entries equal
        // to the whole word go.
        list.removeAll(QStringLiteral("中国"));
        return list;
    }
    // A type without a dictionary group gives just the empty entry.
    return withEmptyEntry(store().dictionaryGroup(type));
}

QStringList KEPBaseData::getNationsList() const
{
    // Copied from the map once; later calls hand out the same list, which Qt shares until a caller
    // changes its copy.
    static const QStringList nations = builtInOptions().value(OptionNation);
    return nations;
}

QStringList KEPBaseData::getPlanNames() const
{
    static const QStringList plans = builtInOptions().value(OptionTalentPlanName);
    return plans;
}

QStringList KEPBaseData::getProvince() const
{
    return withEmptyEntry(store().regionChildren(QString()));
}

QStringList KEPBaseData::getCity(const QString &province) const
{
    // The empty key stands for the top level, so without this check an unchosen province would
    // list the provinces as its cities.
    if (province.isEmpty()) {
        return emptyEntry;
    }
    return withEmptyEntry(store().regionChildren(province));
}

QStringList KEPBaseData::getArea(const QString &province, const QString &city) const
{
    // With no city the joined key would be the province alone, and its cities would appear as
    // areas.
    if (city.isEmpty()) {
        return emptyEntry;
    }
    // The names are joined without a separator, as buildTree makes its keys: "浙江省" and "杭州市" look
    // up "浙江省杭州市".
    return withEmptyEntry(store().regionChildren(province + city));
}

QStringList KEPBaseData::getIndustryClassification(const QString &section,
                                                   const QString &division) const
{
    // Empty arguments are wanted here: both empty give the sections, a section alone its
    // divisions, both names the level below. Levels past the third were dropped on loading.
    return withEmptyEntry(store().industryClassification(section + division));
}

QStringList KEPBaseData::getTechFields(const QString &first, const QString &second) const
{
    // Follows the keys loadTechFields writes: empty for the first level, the first name for the
    // second, both names joined for the third.
    return withEmptyEntry(store().techFields(first + second));
}

QStringList KEPBaseData::getAdvTechMasteredClassification(const QString &domain) const
{
    // An empty domain gives the top level. A list two levels down is stored under both names
    // joined, so the lower name alone does not find it.
    return withEmptyEntry(store().processClassification(domain));
}

QStringList KEPBaseData::getTechDuties(const QString &series) const
{
    // An empty series gives the names of the series, a series its titles.
    return withEmptyEntry(store().titles(series));
}

QStringList KEPBaseData::getTechDutiesPart(const QString &series) const
{
    // Same keys as getTechDuties, but read from the separate, reduced title list.
    return withEmptyEntry(store().reducedTitles(series));
}

QStringList KEPBaseData::getUniversitys(const QString &country) const
{
    // A country the store does not know still gives a choice: the empty entry and "其他".
    return withEmptyEntry(store().universities(country));
}

QString KEPBaseData::getUniversityEnglishName(const QString &name) const
{
    // An unknown university gives an empty text. Where the list names one twice with an English
    // name, the later row counts.
    return store().englishName(name);
}

QStringList KEPBaseData::getYangQi() const
{
    return withEmptyEntry(store().centralEnterprises());
}

QByteArray KEPBaseData::getDefaultUserPicture() const
{
    QFile file(QStringLiteral(":/icon/resources/image/user.png"));
    // The file is read anew on each call and returned as its encoded bytes, not as a decoded
    // image. If it cannot be opened the result is empty, so callers must be ready for no picture.
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return file.readAll();
}
