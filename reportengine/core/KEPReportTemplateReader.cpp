/*
 * Reads a report template from XML into a ReportDocument. readTemplate parses the bytes, finds the
 * engine object below the root, and lets Reader take the data sources and then each page with its
 * bands and items. Properties are child elements looked up by name, and a missing or unreadable
 * one falls back to a default instead of failing the template. Parts of an unknown class are left
 * out and noted in the list of problems; only an empty, malformed or pageless template is refused.
 */
#include "KEPReportDocument.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>

namespace KEPReport {

namespace {

const QString kType = QStringLiteral("Type");
const QString kValue = QStringLiteral("Value");
const QString kClassName = QStringLiteral("ClassName");

// Cuts off everything up to the last scope mark, so "A::B::TextItem" and "TextItem" name the same
// class.
QString className(const QDomElement &element)
{
    const QString name = element.attribute(kClassName);
    const int scope = name.lastIndexOf(QLatin1String("::"));
    return scope < 0 ? name : name.mid(scope + 2);
}

// Tells nested objects from plain properties, which are child elements too.
bool isObject(const QDomElement &element)
{
    return element.attribute(kType) == QLatin1String("Object") && element.hasAttribute(kClassName);
}

// Gives a null element when there is no such child. Qt lets a null element be asked for text,
// attributes and children, all of them empty, so callers can chain lookups without a check.
QDomElement property(const QDomElement &object, const QString &name)
{
    return object.firstChildElement(name);
}

QString text(const QDomElement &object, const QString &name)
{
    return property(object, name).text();
}

// The fallback counts only when the value is missing. A value that is present but is neither "1"
// nor "true" reads as false, even where the fallback is true.
bool boolean(const QDomElement &object, const QString &name, bool fallback)
{
    const QDomElement element = property(object, name);
    if (element.isNull() || !element.hasAttribute(kValue)) {
        return fallback;
    }
    const QString value = element.attribute(kValue).trimmed().toLower();
    return value == QLatin1String("1") || value == QLatin1String("true");
}

// A missing element gives an empty string, which does not convert, so it takes the fallback just
// as a malformed number does.
qreal number(const QDomElement &object, const QString &name, qreal fallback)
{
    const QDomElement element = property(object, name);
    bool ok = false;
    const qreal value = element.attribute(kValue).toDouble(&ok);
    return ok ? value : fallback;
}

// Each missing or malformed part becomes 0, so an object without a geometry has an empty rectangle
// at the origin.
QRectF rect(const QDomElement &object)
{
    const QDomElement element = property(object, QStringLiteral("geometry"));
    return QRectF(element.attribute(QStringLiteral("x")).toDouble(),
                  element.attribute(QStringLiteral("y")).toDouble(),
                  element.attribute(QStringLiteral("width")).toDouble(),
                  element.attribute(QStringLiteral("height")).toDouble());
}

QFont font(const QDomElement &object, const QFont &fallback)
{
    const QDomElement element = property(object, QStringLiteral("font"));
    // Parsed into a copy, so a description that fails halfway cannot leave a mixed font behind.
    QFont result = fallback;
    if (!element.isNull() && result.fromString(element.attribute(kValue))) {
        return result;
    }
    return fallback;
}

// Child objects, written directly inside an object or in its "children"
// collection.
QList<QDomElement> childObjects(const QDomElement &parent)
{
    // Goes down into "children" collections but not into the objects found: a layout's own
    // children are read when readItem reaches that layout. Document order is kept.
    QList<QDomElement> result;
    for (QDomElement child = parent.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (isObject(child)) {
            result.append(child);
        } else if (child.tagName() == QLatin1String("children")) {
            result.append(childObjects(child));
        }
    }
    return result;
}

// Takes just the objects directly inside the named property; without that property the list is
// empty.
QList<QDomElement> collection(const QDomElement &object, const QString &name)
{
    QList<QDomElement> result;
    const QDomElement element = property(object, name);
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (isObject(child)) {
            result.append(child);
        }
    }
    return result;
}

// Searches depth first, beginning with the element itself, and returns the first match in document
// order, so the page item may sit at any depth below the page object.
QDomElement findPageItem(const QDomElement &page)
{
    if (className(page) == QLatin1String("PageItem")) {
        return page;
    }
    for (QDomElement child = page.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QDomElement found = findPageItem(child);
        if (!found.isNull()) {
            return found;
        }
    }
    return QDomElement();
}

// Carries the list of problems through the recursive reading. The pointer may be null, in which
// case problem drops its messages; the list belongs to the caller.
class Reader
{
public:
    explicit Reader(QStringList *problems) : m_problems(problems) {}

    void readPage(const QDomElement &pageObject, ReportDocument *document)
    {
        const QDomElement item = findPageItem(pageObject);
        if (item.isNull()) {
            problem(QStringLiteral("a page without a page item is left out"));
            return;
        }
        PageDesc page;
        page.name = text(item, QStringLiteral("objectName"));
        const QRectF geometry = rect(item);
        // Without a usable geometry the page keeps the size PageDesc starts with.
        if (geometry.width() > 0 && geometry.height() > 0) {
            page.size = geometry.size();
        }
        // Margins are written in millimetres.
        page.margins = QMarginsF(number(item, QStringLiteral("leftMargin"), 0) * 10,
                                 number(item, QStringLiteral("topMargin"), 0) * 10,
                                 number(item, QStringLiteral("rightMargin"), 0) * 10,
                                 number(item, QStringLiteral("bottomMargin"), 0) * 10);
        page.resetPageNumber = boolean(item, QStringLiteral("resetPageNumber"), false);
        // The fallback for each text on the page that names no font of its own, including texts
        // inside bands and layouts.
        const QFont pageFont = font(item, QFont(QStringLiteral("SimSun"), 9));
        for (const QDomElement &child : childObjects(item)) {
            BandKind kind;
            // What is not a band is tried as an item lying on the page itself, and readItem
            // reports it if it is not that either.
            if (bandKind(className(child), &kind)) {
                page.bands.push_back(readBand(child, kind, pageFont));
            } else {
                readItem(child, pageFont, &page.items);
            }
        }
        // The layout places bands in this order, whatever their position in the file. The sort
        // must be stable: bands with the same index, such as those that have none and read as 0,
        // keep their document order.
        std::stable_sort(page.bands.begin(), page.bands.end(),
                         [](const BandDesc &a, const BandDesc &b) { return a.index < b.index; });
        document->pages.push_back(std::move(page));
    }

    // Needs no Reader, as it reports no problems. A null manager yields empty collections, so a
    // template without data sources passes.
    static void readDataSources(const QDomElement &manager, ReportDocument *document)
    {
        for (const QDomElement &element : collection(manager, QStringLiteral("connections"))) {
            document->connections.push_back({text(element, QStringLiteral("name")),
                                             text(element, QStringLiteral("databaseName"))});
        }
        for (const QDomElement &element : collection(manager, QStringLiteral("queries"))) {
            document->queries.push_back({text(element, QStringLiteral("queryName")),
                                         text(element, QStringLiteral("queryText")),
                                         text(element, QStringLiteral("connectionName"))});
        }
        for (const QDomElement &element : collection(manager, QStringLiteral("variables"))) {
            document->variables.push_back(
                {text(element, QStringLiteral("name")), text(element, QStringLiteral("value"))});
        }
    }

private:
    // Leaves kind unset when it returns false, so the caller may read it only after true.
    static bool bandKind(const QString &name, BandKind *kind)
    {
        static const struct
        {
            const char *name;
            BandKind kind;
        } kinds[] = {
            {"ReportHeader", BandKind::ReportHeader},
            {"DataHeader", BandKind::DataHeader},
            {"Data", BandKind::Data},
            {"PageFooter", BandKind::PageFooter},
            {"ReportFooter", BandKind::ReportFooter},
        };
        for (const auto &entry : kinds) {
            if (name == QLatin1String(entry.name)) {
                *kind = entry.kind;
                return true;
            }
        }
        return false;
    }

    void problem(const QString &text)
    {
        if (m_problems) {
            m_problems->append(text);
        }
    }

    // Of the geometry only the height is kept, since the layout stacks bands by itself. The two
    // footer flags default to true: a footer that says nothing is printed on all its pages.
    BandDesc readBand(const QDomElement &element, BandKind kind, const QFont &pageFont)
    {
        BandDesc band;
        band.kind = kind;
        band.name = text(element, QStringLiteral("objectName"));
        band.height = rect(element).height();
        band.index = int(number(element, QStringLiteral("bandIndex"), 0));
        // Trimmed because the layout looks the table up by this name and takes an empty one to
        // mean a band without a source.
        band.datasource = text(element, QStringLiteral("datasource")).trimmed();
        band.parentBand = text(element, QStringLiteral("parentBand")).trimmed();
        band.printIfEmpty = boolean(element, QStringLiteral("printIfEmpty"), false);
        band.printAlways = boolean(element, QStringLiteral("printAlways"), false);
        band.splittable = boolean(element, QStringLiteral("splittable"), false);
        band.autoHeight = boolean(element, QStringLiteral("autoHeight"), false);
        band.printOnFirstPage = boolean(element, QStringLiteral("printOnFirstPage"), true);
        band.printOnLastPage = boolean(element, QStringLiteral("printOnLastPage"), true);
        for (const QDomElement &child : childObjects(element)) {
            readItem(child, pageFont, &band.items);
        }
        return band;
    }

    // Appends the item to items, or reports it and leaves it out together with whatever it
    // contains. Layouts call this again for their children, so they nest to any depth.
    void readItem(const QDomElement &element, const QFont &pageFont, std::vector<ItemDesc> *items)
    {
        static const struct
        {
            const char *name;
            ItemKind kind;
        } kinds[] = {
            {"TextItem", ItemKind::Text},
            {"ImageItem", ItemKind::Image},
            {"HLayout", ItemKind::HLayout},
            {"VLayout", ItemKind::VLayout},
        };
        const QString name = className(element);
        const auto found = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto &entry) {
            return name == QLatin1String(entry.name);
        });
        if (found == std::end(kinds)) {
            problem(QStringLiteral("unsupported item class left out: %1").arg(name));
            return;
        }
        ItemDesc item;
        item.kind = found->kind;
        item.name = text(element, QStringLiteral("objectName"));
        item.geometry = rect(element);
        switch (item.kind) {
        case ItemKind::Text:
            // Compiled once here and evaluated later against the current row, so a long list does
            // not parse it again for each one.
            item.content =
                Expression::compile(text(element, QStringLiteral("content")), m_problems);
            item.font = font(element, pageFont);
            // The number is a sum of Qt alignment flags: 132 is 128 for the vertical centre plus 4
            // for the horizontal one.
            item.alignment = Qt::Alignment(
                int(number(element, QStringLiteral("alignment"), Qt::AlignLeft | Qt::AlignTop)));
            item.borders = int(number(element, QStringLiteral("borders"), 0));
            item.autoHeight = boolean(element, QStringLiteral("autoHeight"), false);
            item.html = boolean(element, QStringLiteral("allowHTML"), false);
            item.hideIfEmpty = boolean(element, QStringLiteral("hideIfEmpty"), false);
            item.trimValue = boolean(element, QStringLiteral("trimValue"), true);
            item.margin = number(element, QStringLiteral("marginSize"), 4);
            item.lineSpacing = number(element, QStringLiteral("lineSpacing"), 0);
            break;
        case ItemKind::Image:
            item.datasource = text(element, QStringLiteral("datasource")).trimmed();
            item.field = text(element, QStringLiteral("field")).trimmed();
            item.variable =
                Expression::compile(text(element, QStringLiteral("variable")), m_problems);
            break;
        case ItemKind::HLayout:
        case ItemKind::VLayout:
            // The children go into the item's own list before the item is moved into its parent's.
            for (const QDomElement &child : childObjects(element)) {
                readItem(child, pageFont, &item.children);
            }
            break;
        }
        items->push_back(std::move(item));
    }

    QStringList *m_problems;
};

} // namespace

// Returns false with a message in error, which must not be null, and leaves the document empty on
// each failure. On success error is not touched. problems may be null and collects what was left
// out of a template that could still be read.
bool readTemplate(const QByteArray &bytes, ReportDocument *document, QString *error,
                  QStringList *problems)
{
    *document = ReportDocument();
    if (bytes.trimmed().isEmpty()) {
        *error = QStringLiteral("报表模板为空");
        return false;
    }
    // Read as UTF-8 whatever the declaration names: templates write "UTF8".
    QDomDocument dom;
    QString xmlError;
    int line = 0;
    if (!dom.setContent(QString::fromUtf8(bytes), &xmlError, &line)) {
        *error = QStringLiteral("报表模板无法读取（第%1行：%2）").arg(line).arg(xmlError);
        return false;
    }
    const QDomElement root = dom.documentElement();
    QDomElement engine;
    // The engine is the first object directly below the root; the loop ends as soon as it has one.
    for (QDomElement child = root.firstChildElement(); !child.isNull() && engine.isNull();
         child = child.nextSiblingElement()) {
        if (isObject(child)) {
            engine = child;
        }
    }
    if (root.tagName() != QLatin1String("Report") || engine.isNull()) {
        *error = QStringLiteral("报表模板的格式不正确");
        return false;
    }
    Reader reader(problems);
    // The data sources are in the document before any page is read, which is why the check for
    // pages below has to clear it again.
    Reader::readDataSources(property(engine, QStringLiteral("datasourcesManager")), document);
    for (const QDomElement &page : collection(engine, QStringLiteral("pages"))) {
        reader.readPage(page, document);
    }
    // Also reached when pages were listed but none had a page item, since readPage adds nothing
    // for those.
    if (document->pages.empty()) {
        *document = ReportDocument();
        *error = QStringLiteral("报表模板没有页面");
        return false;
    }
    return true;
}

} // namespace KEPReport
