#include "BaseDataStore.h"

#include "KEPFileUtils.h"

#include <QSet>

namespace {

const QString rootCodeText = QStringLiteral("-1");
const QString otherUniversity = QStringLiteral("其他");

QString &testFolder()
{
    static QString folder;
    return folder;
}

int toInt(const QString &text)
{
    return text.toInt(); // a text that is no integer counts as 0
}

void appendOnce(QStringList &list, const QString &name)
{
    if (!list.contains(name)) {
        list.append(name);
    }
}

// Files whose rows name their parent by code: every node is appended to the
// list keyed by its ancestors' names, top first, in the map's key order. A
// node whose chain of parents does not reach the root (a parent that names no
// row, or a circle) belongs nowhere and is left out, so loading always ends.
template <typename Code>
void buildTree(const QMap<Code, QPair<QString, Code>> &nodes, const Code &root,
               QMap<QString, QStringList> &target)
{
    for (auto it = nodes.cbegin(); it != nodes.cend(); ++it) {
        QString key;
        QSet<Code> seen{it.key()};
        Code parent = it.value().second;
        while (parent != root && nodes.contains(parent) && !seen.contains(parent)) {
            seen.insert(parent);
            const QPair<QString, Code> above = nodes.value(parent);
            key.prepend(above.first);
            parent = above.second;
        }
        if (parent == root) {
            target[key].append(it.value().first);
        }
    }
}

// Industry classification and process classification share one layout:
// PARENTCODE, CODE, NAME, LEVEL; codes are texts, levels above 3 are left out.
void loadCodeTable(const QString &path, QMap<QString, QStringList> &target)
{
    QMap<QString, QPair<QString, QString>> nodes;
    const QList<QStringList> rows = KEPFileUtils::readCSVFile(path);
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        if (row.size() < 4 || toInt(row.at(3)) > 3) {
            continue;
        }
        nodes.insert(row.at(1), qMakePair(row.at(2), row.at(0)));
    }
    buildTree(nodes, rootCodeText, target);
}

} // namespace

const QVector<ProjectItemRow> &BaseDataStore::projectItems()
{
    static const QVector<ProjectItemRow> rows{
        {ProjectItemNone, ProjectPlanNone, QString()},
        {ProjectItemChuangXin, ProjectPlanQiMing, QStringLiteral("创新人才")},
        {ProjectItemChuangYe, ProjectPlanQiMing, QStringLiteral("创业人才")},
        {ProjectItemQingNian, ProjectPlanQiMing, QStringLiteral("青年人才")},
        {ProjectItemChuangXinQiYeJia, ProjectPlanIm, QStringLiteral("创新企业家")},
        {ProjectItemXianJinZhiZao, ProjectPlanIm, QStringLiteral("先进制造技术人才")},
        {ProjectItemXianJinJiChuGongYi, ProjectPlanIm, QStringLiteral("先进基础工艺人才")},
        {ProjectItemTelt, ProjectPlanTelt, QStringLiteral("科技创业领军人才")},
        {ProjectItemAi, ProjectPlanTelt, QStringLiteral("人工智能人才")},
        {ProjectItemIc, ProjectPlanTelt, QStringLiteral("集成电路人才")},
        {ProjectItemBoShiHou, ProjectPlanHaiWaiYinCai, QStringLiteral("回国来华工作的海外博士后")},
        {ProjectItemBoShi, ProjectPlanHaiWaiYinCai, QStringLiteral("回国来华从事博士后研究的海外博士")},
    };
    return rows;
}

const QVector<ProjectPlanRow> &BaseDataStore::projectPlans()
{
    static const QVector<ProjectPlanRow> rows{
        {ProjectPlanNone, QString()},
        {ProjectPlanQiMing, QStringLiteral("人才计划")},
        {ProjectPlanHaiWaiYinCai, QStringLiteral("博士后专项")},
        {ProjectPlanTelt, QStringLiteral("国家高层次人才特殊支持计划")},
        {ProjectPlanIm, QStringLiteral("制造业人才支持计划")},
    };
    return rows;
}

// The tree registers itself when the library loads; this makes sure of it
// where the library is linked statically.
static void registerBaseDataResources()
{
    Q_INIT_RESOURCE(KEPBaseData);
}

const BaseDataStore &BaseDataStore::instance()
{
    static const BaseDataStore store = [] {
        registerBaseDataResources();
        const QString folder = testFolder();
        return load(folder.isEmpty() ? QStringLiteral(":/csv/resources/csv") : folder);
    }();
    return store;
}

void BaseDataStore::useFolderForTesting(const QString &folder)
{
    testFolder() = folder;
}

BaseDataStore BaseDataStore::load(const QString &folder)
{
    const auto file = [&folder](const char *name) {
        return folder + QLatin1Char('/') + QLatin1String(name);
    };
    BaseDataStore store;
    store.loadDictionary(file("dic_dictionary.csv"));
    store.loadUniversities(file("university.csv"));
    store.loadRegions(file("xingzhengqu.csv"));
    loadCodeTable(file("guomingjingjihangye.csv"), store.m_industries);
    store.loadTechFields(file("jishulingyu-1.csv"));
    loadCodeTable(file("jcgy.csv"), store.m_processes);
    store.loadTitles(file("zhuanyejishuzhiwu.csv"), store.m_titles);
    store.loadTitles(file("zhuanyejishuzhiwu_2.csv"), store.m_reducedTitles);
    store.loadCentralEnterprises(file("yangqi.txt"));
    return store;
}

QStringList BaseDataStore::universities(const QString &country) const
{
    return m_universities.value(country, QStringList{otherUniversity});
}

void BaseDataStore::loadDictionary(const QString &path)
{
    const QList<QStringList> rows = KEPFileUtils::readCSVFile(path);
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        if (row.size() < 6) {
            continue;
        }
        const int group = toInt(row.at(5));
        if (group != -1) {
            m_dictionary[group].append(row.at(4));
        }
    }
}

void BaseDataStore::loadUniversities(const QString &path)
{
    const QList<QStringList> rows = KEPFileUtils::readCSVFile(path);
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        if (row.size() >= 2 && !row.at(0).isEmpty()) {
            m_universities[row.at(0)].append(row.at(1));
        }
        if (row.size() >= 3 && !row.at(1).isEmpty() && !row.at(2).isEmpty()) {
            m_englishNames.insert(row.at(1), row.at(2));
        }
    }
    // "其他" closes every country's list exactly once.
    for (QStringList &names : m_universities) {
        names.removeAll(otherUniversity);
        names.append(otherUniversity);
    }
}

void BaseDataStore::loadRegions(const QString &path)
{
    QMap<int, QPair<QString, int>> nodes;
    const QList<QStringList> rows = KEPFileUtils::readCSVFile(path);
    for (int i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        if (row.size() < 3) {
            continue;
        }
        nodes.insert(toInt(row.at(0)), qMakePair(row.at(1), toInt(row.at(2))));
    }
    buildTree(nodes, -1, m_regions);
}

void BaseDataStore::loadTitles(const QString &path, QMap<QString, QStringList> &target)
{
    const QList<QStringList> rows = KEPFileUtils::readCSVFile(path);
    for (const QStringList &row : rows) {
        if (row.size() < 2) {
            continue;
        }
        appendOnce(target[QString()], row.at(0));
        appendOnce(target[row.at(0)], row.at(1));
    }
}

void BaseDataStore::loadTechFields(const QString &path)
{
    const QList<QStringList> rows = KEPFileUtils::readCSVFile(path);
    for (const QStringList &row : rows) {
        if (row.size() < 3) {
            continue;
        }
        appendOnce(m_techFields[QString()], row.at(0));
        appendOnce(m_techFields[row.at(0)], row.at(1));
        appendOnce(m_techFields[row.at(0) + row.at(1)], row.at(2));
    }
}

void BaseDataStore::loadCentralEnterprises(const QString &path)
{
    m_centralEnterprises = KEPFileUtils::readFileText(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
