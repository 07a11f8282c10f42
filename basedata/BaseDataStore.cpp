#include "BaseDataStore.h"

#include "KEPFileUtils.h"

#include <QDataStream>
#include <QDebug>
#include <QHash>
#include <QResource>

#include <functional>
#include <optional>

namespace {

const QString rootCodeText = QStringLiteral("-1");
const QString otherUniversity = QStringLiteral("其他");

QString &testFolder()
{
    static QString folder;
    return folder;
}

int toInt(const QStringRef &text)
{
    return text.toInt(); // a text that is no integer counts as 0
}

using Fields = QVector<QStringRef>;

// The records of a list file below its header line.
void readDataRecords(const QString &path, const std::function<void(const Fields &)> &reader)
{
    bool header = true;
    KEPFileUtils::readCSVRecords(path, [&](const Fields &fields) {
        if (!header) {
            reader(fields);
        }
        header = false;
    });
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
// Siblings share their parent's key, so each node's key for its children is
// worked out once.
template <typename Code>
void buildTree(const QMap<Code, QPair<QString, Code>> &nodes, const Code &root,
               QMap<QString, QStringList> &target)
{
    // The key a node's children are listed under; none for a node that
    // belongs nowhere.
    QHash<Code, std::optional<QString>> childKeys;
    const auto keyOfChildrenOf = [&](const Code &parent) -> std::optional<QString> {
        // Up the chain to the root or to a node already worked out; a code
        // met twice on the way is a circle.
        QVector<Code> chain;
        Code at = parent;
        while (at != root && !childKeys.contains(at) && nodes.contains(at) && !chain.contains(at)) {
            chain.append(at);
            at = nodes.value(at).second;
        }
        std::optional<QString> key =
            at == root ? std::optional<QString>(QString()) : childKeys.value(at);
        for (int i = chain.size() - 1; i >= 0; --i) {
            if (key) {
                *key += nodes.value(chain.at(i)).first;
            }
            childKeys.insert(chain.at(i), key);
        }
        return key;
    };
    for (auto it = nodes.cbegin(); it != nodes.cend(); ++it) {
        if (const std::optional<QString> key = keyOfChildrenOf(it.value().second)) {
            target[*key].append(it.value().first);
        }
    }
}

// Industry classification and process classification share one layout:
// PARENTCODE, CODE, NAME, LEVEL; codes are texts, levels above 3 are left out.
void loadCodeTable(const QString &path, QMap<QString, QStringList> &target)
{
    QMap<QString, QPair<QString, QString>> nodes;
    readDataRecords(path, [&nodes](const Fields &row) {
        if (row.size() >= 4 && toInt(row.at(3)) <= 3) {
            nodes.insert(row.at(1).toString(),
                         qMakePair(row.at(2).toString(), row.at(0).toString()));
        }
    });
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
        {ProjectItemBoShi, ProjectPlanHaiWaiYinCai,
         QStringLiteral("回国来华从事博士后研究的海外博士")},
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

namespace {

// The lists of the embedded files as the build wrote them (lists.bin), read
// in place; empty where the tree does not carry them.
QByteArray builtLists()
{
    const QResource resource(QStringLiteral(":/basedata/lists"));
    if (!resource.isValid()) {
        return {};
    }
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        return resource.uncompressedData();
    }
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                   int(resource.size()));
}

} // namespace

const BaseDataStore &BaseDataStore::instance()
{
    static const BaseDataStore store = [] {
        registerBaseDataResources();
        const QString folder = testFolder();
        if (!folder.isEmpty()) {
            return load(folder);
        }
        BaseDataStore built;
        if (fromBytes(builtLists(), &built)) {
            return built;
        }
        // The build verified the lists it embedded, so this is a library
        // that did not come out of that build step: still usable, but the
        // start parses every list file.
        qWarning("base data: the built-in lists cannot be read; parsing the list files");
        return load(QStringLiteral(":/csv/resources/csv"));
    }();
    return store;
}

namespace {

// "KEPL", then the version of this layout: bytes of another layout are
// refused, not misread.
constexpr quint32 kListsMagic = 0x4b45504c;
constexpr quint32 kListsLayout = 1;

void setUpStream(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_5_15);
    // The machine's own order: strings are copied, not turned byte by byte.
    stream.setByteOrder(QSysInfo::ByteOrder == QSysInfo::BigEndian ? QDataStream::BigEndian
                                                                   : QDataStream::LittleEndian);
}

} // namespace

QByteArray BaseDataStore::toBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    setUpStream(stream);
    stream << kListsMagic << kListsLayout << m_dictionary << m_regions << m_techFields
           << m_processes << m_titles << m_reducedTitles << m_industries << m_universities
           << m_englishNames << m_centralEnterprises;
    return bytes;
}

bool BaseDataStore::fromBytes(const QByteArray &bytes, BaseDataStore *store)
{
    QDataStream stream(bytes);
    setUpStream(stream);
    quint32 magic = 0;
    quint32 layout = 0;
    stream >> magic >> layout;
    if (stream.status() != QDataStream::Ok || magic != kListsMagic || layout != kListsLayout) {
        return false;
    }
    BaseDataStore read;
    stream >> read.m_dictionary >> read.m_regions >> read.m_techFields >> read.m_processes >>
        read.m_titles >> read.m_reducedTitles >> read.m_industries >> read.m_universities >>
        read.m_englishNames >> read.m_centralEnterprises;
    if (stream.status() != QDataStream::Ok || !stream.atEnd()) {
        return false;
    }
    *store = std::move(read);
    return true;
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
    readDataRecords(path, [this](const Fields &row) {
        if (row.size() < 6) {
            return;
        }
        const int group = toInt(row.at(5));
        if (group != -1) {
            m_dictionary[group].append(row.at(4).toString());
        }
    });
}

void BaseDataStore::loadUniversities(const QString &path)
{
    readDataRecords(path, [this](const Fields &row) {
        if (row.size() >= 2 && !row.at(0).isEmpty()) {
            m_universities[row.at(0).toString()].append(row.at(1).toString());
        }
        if (row.size() >= 3 && !row.at(1).isEmpty() && !row.at(2).isEmpty()) {
            m_englishNames.insert(row.at(1).toString(), row.at(2).toString());
        }
    });
    // "其他" closes every country's list exactly once.
    for (QStringList &names : m_universities) {
        names.removeAll(otherUniversity);
        names.append(otherUniversity);
    }
}

void BaseDataStore::loadRegions(const QString &path)
{
    QMap<int, QPair<QString, int>> nodes;
    readDataRecords(path, [&nodes](const Fields &row) {
        if (row.size() >= 3) {
            nodes.insert(toInt(row.at(0)), qMakePair(row.at(1).toString(), toInt(row.at(2))));
        }
    });
    buildTree(nodes, -1, m_regions);
}

void BaseDataStore::loadTitles(const QString &path, QMap<QString, QStringList> &target)
{
    KEPFileUtils::readCSVRecords(path, [&target](const Fields &row) {
        if (row.size() < 2) {
            return;
        }
        const QString series = row.at(0).toString();
        appendOnce(target[QString()], series);
        appendOnce(target[series], row.at(1).toString());
    });
}

void BaseDataStore::loadTechFields(const QString &path)
{
    KEPFileUtils::readCSVRecords(path, [this](const Fields &row) {
        if (row.size() < 3) {
            return;
        }
        const QString first = row.at(0).toString();
        const QString second = row.at(1).toString();
        appendOnce(m_techFields[QString()], first);
        appendOnce(m_techFields[first], second);
        appendOnce(m_techFields[first + second], row.at(2).toString());
    });
}

void BaseDataStore::loadCentralEnterprises(const QString &path)
{
    m_centralEnterprises =
        KEPFileUtils::readFileText(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
