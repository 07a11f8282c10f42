/*
 * Tests report templates in two ways. Some cases parse a template with readTemplate() and compare
 * its pages, connections, variables and fields with fixed expectations or the schema; the others
 * write a fixture database into a temporary directory, put its path into the template, lay it out
 * with the report engine and inspect the pages, bands and items. render() joins the last steps and
 * hands back a Report, whose helpers gather printed texts by page title. Most fixture files are
 * cached by a key, so altered rows need a key or path of their own. Qt Test runs each _data slot
 * before the test of the same name, and the two must agree on column names and types.
 */
#include "KEPApplication.h"
#include "KEPDatabaseKey.h"
#include "KEPDeclarationBounds.h"
#include "KEPReportData.h"
#include "KEPReportDocument.h"
#include "KEPReportEngine.h"
#include "KEPReportLayout.h"
#include "KEPReportTextBlock.h"
#include "KEPResource.h"
#include "KEPStorageDefinition.h"
#include "KEPTestSupport.h"
#include "ReportFixtures.h"

#include <QFontMetricsF>

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <memory>

using namespace ReportFixtures;

namespace {

// The template of each item, by item code.
const QList<QPair<QString, int>> kTemplateItems = {
    {"cxqyj", 16}, {"xjzzrc", 32}, {"xjjcgyrc", 64}, {"telt", 0x3000},
    {"cxrc", 1},   {"cyrc", 2},    {"qnrc", 4}};
// Derived from the pairs above, so the two lists cannot drift apart. Objects at namespace scope in
// one source file are initialised in the order of their definitions, so this has to stay below
// kTemplateItems; placed above it, the loop would read a list not yet constructed.
const QStringList kItemTemplates = [] {
    QStringList names;
    for (const auto &templateItem : kTemplateItems) {
        names << templateItem.first;
    }
    return names;
}();
// Summaries have no item code, so addTemplateItemRows() does not yield them. Tests that cover them
// loop over this list or name them one by one.
const QStringList kSummaryTemplates = {"approval_sum",  "approval_sum1", "approval_sum2",
                                       "approval_sum3", "decla_reg_sum", "telt_sum"};
// The summaries that read the recommending unit's own database.
const QSet<QString> kOutsideSchema = {"approval_sum", "approval_sum1", "approval_sum2",
                                      "approval_sum3"};

// A table of cases over templates: the columns name and item, a row for
// each template of the items given (all where none are), named by it.
void addTemplateItemRows(const QList<int> &items = {})
{
    // The columns have to be declared before the first newRow(), and their types must match the
    // QFETCH types in the tests fed from here. A test that fetches only one of the two columns is
    // fine.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("item");
    for (const auto &[name, item] : kTemplateItems) {
        // An empty list selects all seven templates, while {16, 32, 64, 0x3000} leaves out cxrc,
        // cyrc and qnrc. A code that stands in no pair adds no row and gives no warning.
        if (items.isEmpty() || items.contains(item)) {
            QTest::newRow(qPrintable(name)) << name << item;
        }
    }
}

// The element the report loading rewrites with the open declaration file.
const QRegularExpression
    kDatabaseName(QStringLiteral("<databaseName Type=\"QString\">[^<]+</databaseName>"));

// Reads a template by its name. itemCodesServeTheirTemplates() calls getPrintTemplate() with an
// item code instead and uses this function to check that both ways lead to the same bytes.
QByteArray templateBytes(const QString &name)
{
    return KEPResource::getResource()->getPrintTemplate(name);
}

// What the report loading does before the engine reads a template.
QByteArray pointedAt(const QString &name, const QString &databasePath)
{
    // The template is decoded, changed as text and encoded again, both times as UTF-8; its
    // captions are Chinese, and a different codec on either side would spoil them.
    QString text = QString::fromUtf8(templateBytes(name));
    // Escaping turns "&" in the path into "&amp;", without which the result would no longer be
    // well-formed XML. The pattern wants at least one character between the tags, so an empty
    // placeholder would be left as it is. A template without the element, such as decla_reg_sum,
    // passes through unchanged.
    text.replace(kDatabaseName, QStringLiteral("<databaseName Type=\"QString\">%1</databaseName>")
                                    .arg(databasePath.toHtmlEscaped()));
    return text.toUtf8();
}

// Gives the same answer for any connection name, since the templates use several (PrintView, KEP,
// def). The key has to come from here because the password element in the templates is empty,
// which connectionIsReplaceableAndHoldsNoSecret() checks.
class KeyProvider : public KEPReport::IDbCredentialsProvider
{
public:
    QString getUserName(const QString &) override { return QString(); }
    QString getPassword(const QString &) override { return QStringLiteral(KEP_DATABASE_KEY); }
};

// Keeps the engine beside the layout it made, so a test can inspect the pages first and then print
// the same report to PDF. It is created on the heap and passed on by unique_ptr: the provider is
// registered by its address and so must not move.
struct Report
{
    // Members are destroyed in reverse order, so the engine goes before the provider whose address
    // it was given. With the two swapped, the engine would hold a dangling pointer during its own
    // destruction.
    KeyProvider provider;
    KEPReport::ReportEngine engine;
    KEPReport::ReportLayout layout;

    // Every text of the pages with this title, in print order.
    QStringList texts(const QString &page) const
    {
        // A section that runs over several pages repeats its title, so the texts of all its pages
        // end up in one list. Footers are bands too, which puts printed page numbers among the
        // texts. Empty cells are dropped: a missing value shortens the list and shifts what
        // follows, which matters where a test compares the whole list.
        QStringList result;
        for (const KEPReport::LayoutPage &p : layout.pages) {
            if (p.name != page) {
                continue;
            }
            for (const KEPReport::LayoutBand &band : p.bands) {
                for (const KEPReport::LayoutItem &item : band.items) {
                    if (item.kind == KEPReport::LayoutItem::Kind::Text && !item.text.isEmpty()) {
                        result << item.text;
                    }
                }
            }
        }
        return result;
    }

    QStringList allTexts() const
    {
        QStringList result;
        QSet<QString> seen;
        for (const KEPReport::LayoutPage &p : layout.pages) {
            if (!seen.contains(p.name)) {
                seen.insert(p.name);
                result += texts(p.name);
            }
        }
        return result;
    }

    // The parts of one item's text on all pages, joined again.
    QString joined(const QString &page, const QString &startsWith) const
    {
        QString result;
        // Stays empty until an item whose text begins with startsWith is met; from then on the
        // item's name picks out the parts. The parts on later pages begin in the middle of the
        // text, so the prefix could not find them. If no item matches, the result is empty.
        QString itemName;
        for (const KEPReport::LayoutPage &p : layout.pages) {
            if (p.name != page) {
                continue;
            }
            for (const KEPReport::LayoutBand &band : p.bands) {
                for (const KEPReport::LayoutItem &item : band.items) {
                    if (itemName.isEmpty() && item.text.startsWith(startsWith)) {
                        itemName = item.name;
                    }
                    // Comes after the check that sets itemName, so the first part is added in the
                    // same pass. In the other order the result would lack the opening of the text.
                    if (!itemName.isEmpty() && item.name == itemName) {
                        result += item.text;
                    }
                }
            }
        }
        return result;
    }

    int pagesNamed(const QString &page) const
    {
        // The cast gives a plain int, because QCOMPARE wants both sides to have one type and the
        // tests compare this count with integer literals.
        return int(std::count_if(layout.pages.begin(), layout.pages.end(),
                                 [&](const KEPReport::LayoutPage &p) { return p.name == page; }));
    }

    // An image item with a null picture does not count, so a frame that the database left without
    // a picture gives false. Looks through all pages with the title, in any band.
    bool hasImage(const QString &page) const
    {
        for (const KEPReport::LayoutPage &p : layout.pages) {
            for (const KEPReport::LayoutBand &band : p.bands) {
                for (const KEPReport::LayoutItem &item : band.items) {
                    if (p.name == page && item.kind == KEPReport::LayoutItem::Kind::Image &&
                        !item.image.isNull()) {
                        return true;
                    }
                }
            }
        }
        return false;
    }
};

// Takes the bytes by value because loadFromByteArray() wants a pointer to an array it may modify.
// The result is never null: if loading fails, the report comes back with its layout as
// constructed, which has no pages.
std::unique_ptr<Report> renderBytes(QByteArray bytes, const QVariantHash &variables = {})
{
    auto report = std::make_unique<Report>();
    // Registered before loading, so the key is at hand whenever the engine comes to open the
    // encrypted database.
    report->engine.dataManager()->registerDbCredentialsProvider(&report->provider);
    if (!report->engine.loadFromByteArray(&bytes)) {
        return report;
    }
    // Set between loading and layout. The template brings its own defaults, such as
    // subTypeIc=□集成电路人才, and layout() builds the texts from the values it finds, so a variable set
    // after it would not show in the pages.
    for (auto it = variables.constBegin(); it != variables.constEnd(); ++it) {
        report->engine.dataManager()->setReportVariable(it.key(), it.value());
    }
    report->layout = report->engine.layout(KEPReport::ReportEngine::kPreviewResolution);
    return report;
}

// The variables are optional; without them the template's own defaults print. The database path
// goes into the text of the template before the engine sees it, so the engine itself is given no
// path.
std::unique_ptr<Report> render(const QString &name, const QString &databasePath,
                               const QVariantHash &variables = {})
{
    return renderBytes(pointedAt(name, databasePath), variables);
}

// The names of the text items that print the template's own text alone.
void collectCaptions(const std::vector<KEPReport::ItemDesc> &items, QSet<QString> *names)
{
    for (const KEPReport::ItemDesc &item : items) {
        // Empty content prints nothing, so there is no caption to keep whole. Content with a field
        // or a variable in it is not literal and is left out, as its length depends on the data.
        if (item.kind == KEPReport::ItemKind::Text && !item.content.isEmpty() &&
            item.content.isLiteral()) {
            names->insert(item.name);
        }
        // Runs for items of any kind, because a caption may sit inside a container. The names
        // gathered here are later compared with LayoutItem::name, so a caption is recognised by
        // its item's name and not by its words.
        collectCaptions(item.children, names);
    }
}

// Maps a table's name to the set of its columns, both in lower case, since SQL names compare
// without case and a template may spell them differently. If the file can't be opened the result
// is empty; fieldsNameColumnsOfTheSchema() turns that into a failure of its own.
QHash<QString, QSet<QString>> readSchema()
{
    QHash<QString, QSet<QString>> columns;
    QFile file(QStringLiteral(KEP_SCHEMA_TSV));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return columns;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // Skips the heading line, whose titles would otherwise enter the result as a table with a
    // column.
    stream.readLine();
    while (!stream.atEnd()) {
        const QStringList fields = stream.readLine().split(QLatin1Char('\t'));
        // The table stands in field 0 and the column in field 2, so a line needs at least three
        // fields. A blank line splits into a single empty field and is passed over.
        if (fields.size() >= 3) {
            columns[fields.at(0).toLower()].insert(fields.at(2).toLower());
        }
    }
    return columns;
}

// The filled fixture of an item of any plan.
QVector<Row> itemRows(int item)
{
    // 0x3000 has to be picked out before the last branch, which takes any other code from 16 up as
    // manufacturing. A further plan would need a branch here and in TestReports::itemFile(), which
    // makes the same choice.
    return item == 0x3000 ? specialSupport(Lists::Filled)
           : item < 16    ? talent(item)
                          : manufacturing(item, Lists::Filled);
}

// The rows with each month of a period made a whole day ("2003-09" becomes
// "2003-09-15"), as the date fields of the plans outside manufacturing store
// them: the widest text a period cell prints.
QVector<Row> withWholeDates(QVector<Row> rows)
{
    // The anchors ask for the whole string to be a month: "2003-09" matches, while "2003-09-15"
    // and "至今" do not. Running the function twice therefore changes nothing more.
    static const QRegularExpression month(QStringLiteral("^\\d{4}-\\d{2}$"));
    for (Row &row : rows) {
        for (auto it = row.values.begin(); it != row.values.end(); ++it) {
            // The type is checked before toString(), which keeps numbers and the bytes of the
            // photo away from the pattern. The rows are the function's own copy, so the caller's
            // fixture stays as it was.
            if (it.value().type() == QVariant::String &&
                month.match(it.value().toString()).hasMatch()) {
                it.value() = it.value().toString() + QStringLiteral("-15");
            }
        }
    }
    return rows;
}

// The lines of the part of a text item printed on one page.
QStringList printedLines(const KEPReport::LayoutItem &item, int dpi)
{
    QStringList lines;
    const QFontMetricsF metrics(item.font, KEPReport::MetricsDevice::forResolution(dpi));
    qreal from = item.from;
    // from and end are heights within the item's block. Each pass asks for a break within 1.2 line
    // heights, room for one line but not for two. If a line is taller than that, end does not
    // advance and the allowance grows to 1.6, 2.0 and so on while it is below 4. The 0.01 absorbs
    // rounding of the heights.
    while (from < item.to - 0.01) {
        qreal end = from;
        for (qreal limit = 1.2; end <= from + 0.01 && limit < 4; limit += 0.4) {
            end = item.block->breakBefore(from, limit * metrics.lineSpacing());
        }
        // Not even the largest allowance moved the position, so the walk stops here; the outer
        // loop would otherwise never end. The lines found so far are still returned.
        if (end <= from + 0.01) {
            break;
        }
        lines << item.block->text(from, end);
        from = end;
    }
    return lines;
}

// For the manufacturing codes 16, 32 and 64 alone. Any code other than 16 and 32 falls through to
// xjjcgyrc, so a talent or special-support code would get the wrong template without notice.
QString itemTemplate(int item)
{
    return item == 16   ? QStringLiteral("cxqyj")
           : item == 32 ? QStringLiteral("xjzzrc")
                        : QStringLiteral("xjjcgyrc");
}

} // namespace

// Files written by one test stay listed in the members for those that run later on the same
// object. The class is declared in a source file, which is why test_reports.moc is included at the
// end; without it the code behind Q_OBJECT would be missing when linking.
class TestReports : public QObject
{
    Q_OBJECT

private:
    // Deleted with its content when the test object is destroyed, so a PDF or database to be kept
    // has to be copied out first.
    QTemporaryDir m_dir;
    // From key to full path, for files that were written without an error.
    QHash<QString, QString> m_files;

    // The rows count on the first call with a key only: a later call gets the first file, whatever
    // rows it passes. Changed rows therefore need a new key, such as "no-time" or "cxrc-dates".
    // The key also serves as the file's name and has to be fit for one.
    QString declaration(const QString &key, const QVector<Row> &rows)
    {
        if (!m_files.contains(key)) {
            const QString path = m_dir.filePath(key + QStringLiteral(".db"));
            QString error;
            if (!writeDeclaration(path, rows, &error)) {
                // A failed write is logged and gives an empty path. Nothing is stored under the
                // key, so the next call tries to write the file again.
                qWarning() << "fixture" << key << error;
                return QString();
            }
            m_files.insert(key, path);
        }
        return m_files.value(key);
    }

    QString manufacturingFile(int item, Lists lists)
    {
        // Item 64 gets the key "im64" with filled lists and "im64-empty" without. Both arguments
        // of manufacturing() have to show in the key, or two different declarations would share
        // one file.
        return declaration(
            QStringLiteral("im%1%2").arg(item).arg(lists == Lists::Filled ? "" : "-empty"),
            manufacturing(item, lists));
    }

    // The filled declaration of an item of any plan.
    QString itemFile(const QString &name, int item)
    {
        // The same choice of plan as itemRows(), but giving a cached file. The name serves as key
        // for the talent items alone; the other plans go through helpers with keys of their own,
        // so they share files with the tests that call those helpers directly.
        return item == 0x3000 ? specialSupportFile(Lists::Filled)
               : item < 16    ? declaration(name, talent(item))
                              : manufacturingFile(item, Lists::Filled);
    }

    QString specialSupportFile(Lists lists)
    {
        // The keys are spelled out here, and "telt" is also the template's name. No test may store
        // other rows under "telt" or "telt-empty", as the first file written would then serve
        // both.
        return declaration(lists == Lists::Filled ? QStringLiteral("telt")
                                                  : QStringLiteral("telt-empty"),
                           specialSupport(lists));
    }

private slots:
    // Qt Test runs this slot before the others and skips them if it fails. Without a valid
    // directory no fixture could be written, and each test would fail for a reason of no interest.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // ------------------------------------------------------------ documents

    void everyTemplateReadsWithoutProblems_data()
    {
        // The titles as the templates spell them, in page order. They are also the keys by which
        // texts(), joined() and pagesNamed() find pages in other tests, so a renamed page has to
        // be changed there as well; a title that no longer exists simply gives an empty list.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("pages");
        // Shared by the three manufacturing templates. The telt row does not build on it, because
        // its page of notes is titled "0-填表须知" and not "填表须知".
        const QStringList manufacturingStart = {"0-封面", "填表须知", "1-基本信息"};
        QTest::newRow("cxqyj") << "cxqyj"
                               << manufacturingStart +
                                      QStringList{"2-经营管理业绩", "三、任申报岗位期间情况简介",
                                                  "四、主要事迹材料", "6-个人承诺"};
        QTest::newRow("xjzzrc") << "xjzzrc"
                                << manufacturingStart + QStringList{"2-主要技术贡献",
                                                                    "3-主要工作成果及业绩",
                                                                    "6-个人承诺", "Reportpage8"};
        QTest::newRow("xjjcgyrc") << "xjjcgyrc"
                                  << manufacturingStart + QStringList{"2-主要技术贡献",
                                                                      "3-主要工作成果及业绩",
                                                                      "四、技能大师工作室建设计划",
                                                                      "6-个人承诺", "Reportpage8"};
        QTest::newRow("telt") << "telt"
                              << QStringList{"0-封面",
                                             "0-填表须知",
                                             "1-基本信息",
                                             "2-企业情况",
                                             "3-创业项目情况",
                                             "4-企业发展现状",
                                             "五．个人承诺和企业意见"};
        // Six pages in common. After them cyrc closes with one page, cxrc and qnrc with two.
        const QStringList talentStart = {"0-封面",     "1-基本信息",       "2-主要学历",
                                         "3-工作经历", "4-工作成果及业绩", "5-技术专长"};
        QTest::newRow("cxrc") << "cxrc"
                              << talentStart +
                                     QStringList{"6-工作计划及个人承诺", "7-用人单位情况及承诺"};
        QTest::newRow("cyrc") << "cyrc" << talentStart + QStringList{"6-企业情况及个人承诺"};
        QTest::newRow("qnrc") << "qnrc"
                              << talentStart +
                                     QStringList{"6-工作计划及个人承诺", "7-用人单位情况及承诺"};
        for (const QString &name : kSummaryTemplates) {
            QTest::newRow(qPrintable(name)) << name << QStringList{"Reportpage1"};
        }
    }

    void everyTemplateReadsWithoutProblems()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, pages);
        KEPReport::ReportDocument document;
        QString error;
        QStringList problems;
        // A false result means the template could not be read, with the reason in error. Problems
        // are reported apart from that and may exist for a template that was read, so both checks
        // are needed.
        QVERIFY2(KEPReport::readTemplate(templateBytes(name), &document, &error, &problems),
                 qPrintable(error));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QStringList titles;
        for (const KEPReport::PageDesc &page : document.pages) {
            titles << page.name;
            // Sizes are in tenths of a millimetre: 2100 by 2970 is A4, 210 by 297 mm. The layout
            // tests use the same unit when they convert with dpi / 254.
            QCOMPARE(page.size, QSizeF(2100, 2970));
        }
        // Compared after the loop as one list, so a missing, extra or moved page fails, with the
        // position of the first difference in the message.
        QCOMPARE(titles, pages);
    }

    // The viewing's budget counts a column of a declaration's table as held
    // again by the report wherever a template's items print it, and no
    // template prints an attachment's bytes or name (which the budget counts
    // once): every printed column of every query's table, counted.
    void theBudgetCountsWhatEveryTemplatePrints_data() { addTemplateItemRows(); }

    void theBudgetCountsWhatEveryTemplatePrints()
    {
        QFETCH(QString, name);
        KEPReport::ReportDocument document;
        QString error;
        QStringList problems;
        QVERIFY2(KEPReport::readTemplate(templateBytes(name), &document, &error, &problems),
                 qPrintable(error));
        QHash<QString, KEPUntrustedTable> tables;
        for (const KEPUntrustedTable &table :
             KEPDeclarationBounds::untrustedTables(declarationTables())) {
            // Keyed in lower case, like the names taken from the queries below, so that a
            // difference in spelling can't make a table look absent.
            tables.insert(table.name.toLower(), table);
        }
        const QHash<QString, QSet<QString>> printed = KEPReport::columnsPrinted(document);
        static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
        int counted = 0;
        for (const KEPReport::QueryDesc &query : document.queries) {
            // The first word after FROM ties the query to its table. A query without one gives an
            // empty name, which is not among the tables, and fails on the next line with the
            // query's text.
            const QString table = from.match(query.text).captured(1).toLower();
            QVERIFY2(tables.contains(table), qPrintable(query.text));
            for (const KEPUntrustedColumn &column : tables.value(table).columns) {
                // The way goes from the query's name, which the printed fields use as their
                // source, to the query's table and on to the column's flag. It is checked in one
                // direction: a column flagged as printed that this template does not print is
                // accepted, since another template may print it.
                if (printed.value(query.name.toLower()).contains(column.name.toLower())) {
                    QVERIFY2(column.printed, qPrintable(table + '.' + column.name));
                    ++counted;
                }
            }
        }
        qInfo("%d columns printed", counted);
        // Without this, an empty result from columnsPrinted() would let the loop above pass with
        // nothing compared.
        QVERIFY(counted > 0);
        for (const KEPUntrustedTable &table : qAsConst(tables)) {
            for (const KEPUntrustedColumn &column : table.columns) {
                const bool attachment =
                    column.limit == KEPLimit::Attachment || column.limit == KEPLimit::OtherMaterial;
                const bool photo = column.name == QLatin1String("ZhengJianZhao");
                // Rules out one combination: an attachment's limit, not the photo, and flagged as
                // printed. The photo is exempt because the templates do print it, and a column
                // with another kind of limit passes whatever its flag says.
                QVERIFY2(!(attachment && !photo && column.printed),
                         qPrintable(table.name + '.' + column.name));
            }
        }
    }

    void connectionIsReplaceableAndHoldsNoSecret_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("connection");
        // decla_reg_sum has no entry here, so connections.value() gives an empty string for it,
        // which the test takes to mean a template without a connection. A new template left out of
        // this table would be judged by that rule too.
        const QHash<QString, QString> connections = {
            {"cxqyj", "PrintView"},   {"xjzzrc", "PrintView"},  {"xjjcgyrc", "PrintView"},
            {"telt", "KEP"},          {"cxrc", "PrintView"},    {"cyrc", "KEP"},
            {"qnrc", "PrintView"},    {"approval_sum", "def"},  {"approval_sum1", "def"},
            {"approval_sum2", "def"}, {"approval_sum3", "def"}, {"telt_sum", "def"}};
        for (const QString &name : kItemTemplates + kSummaryTemplates) {
            QTest::newRow(qPrintable(name)) << name << connections.value(name);
        }
    }

    void connectionIsReplaceableAndHoldsNoSecret()
    {
        QFETCH(QString, name);
        QFETCH(QString, connection);
        const QString text = QString::fromUtf8(templateBytes(name));
        KEPReport::ReportDocument document;
        QString error;
        QVERIFY(KEPReport::readTemplate(templateBytes(name), &document, &error, nullptr));
        // The raw text is searched as well as the parsed document, because pointedAt() works on
        // the text and would write a path into any element it finds there.
        if (connection.isEmpty()) {
            QVERIFY(document.connections.empty());
            QVERIFY(!text.contains(QLatin1String("<databaseName")));
            return;
        }
        // The cast makes both sides int, as QCOMPARE does not take two different types.
        QCOMPARE(int(document.connections.size()), 1);
        QCOMPARE(document.connections.front().name, connection);
        // Exactly one match: with none, pointedAt() would change nothing and the report would go
        // on looking for the placeholder.
        QCOMPARE(text.count(kDatabaseName), 1);
        // The placeholder can't be empty, since kDatabaseName wants at least one character to
        // replace. It may hold no slash, backslash or colon, so that no path from somebody's
        // machine stays behind in a template.
        const QString placeholder = document.connections.front().databaseName;
        QVERIFY(!placeholder.isEmpty());
        QVERIFY2(!placeholder.contains(QLatin1Char('/')) &&
                     !placeholder.contains(QLatin1Char('\\')) &&
                     !placeholder.contains(QLatin1Char(':')),
                 qPrintable(placeholder));
        QVERIFY(text.contains(QLatin1String("<driver Type=\"QString\">QSQLCIPHER</driver>")));
        QVERIFY(text.contains(QLatin1String("<password Type=\"QString\"></password>")));
        // Searches the whole template and not just the password element, so the key can't stand in
        // a script or a caption either.
        QVERIFY(!text.contains(QStringLiteral(KEP_DATABASE_KEY)));
        // A query on any other connection name would not read from the database whose path was put
        // in.
        for (const KEPReport::QueryDesc &query : document.queries) {
            QCOMPARE(query.connectionName, connection);
        }
    }

    void variablesHaveTheirDefaults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("variables");
        // Expectations are written as "name=value", so "photoFilePath=" stands for a variable with
        // an empty value. The telt template has two more, whose defaults are the unticked boxes
        // that specialSupportCoverTicksTheSubTypes() prints.
        for (const QString &name : kItemTemplates) {
            QTest::newRow(qPrintable(name))
                << name
                << (name == QLatin1String("telt")
                        ? QStringList{"photoFilePath=", "subTypeIc=□集成电路人才",
                                      "subTypeAi=□人工智能人才"}
                        : QStringList{"photoFilePath="});
        }
        QTest::newRow("telt_sum") << "telt_sum" << QStringList{"Title=创新项目申报人员汇总表"};
    }

    void variablesHaveTheirDefaults()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, variables);
        KEPReport::ReportDocument document;
        QString error;
        QVERIFY(KEPReport::readTemplate(templateBytes(name), &document, &error, nullptr));
        QStringList found;
        for (const KEPReport::VariableDesc &variable : document.variables) {
            found << variable.name + QLatin1Char('=') + variable.value;
        }
        // Compared as a list, so the order and the number of variables count as well as their
        // values. A variable added to a template has to be added to the rows above.
        QCOMPARE(found, variables);
    }

    // Every query reads a table of the declaration schema and every field
    // names a column of its source's table.
    void fieldsNameColumnsOfTheSchema_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : kItemTemplates + kSummaryTemplates) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    void fieldsNameColumnsOfTheSchema()
    {
        QFETCH(QString, name);
        // Static, so the schema file is read for the first template and reused for the rest.
        static const QHash<QString, QSet<QString>> schema = readSchema();
        QVERIFY(!schema.isEmpty());
        const QString text = QString::fromUtf8(templateBytes(name));
        KEPReport::ReportDocument document;
        QString error;
        QVERIFY(KEPReport::readTemplate(templateBytes(name), &document, &error, nullptr));
        const bool outside = kOutsideSchema.contains(name);
        QHash<QString, QString> tables; // source (lower case) -> table (lower case)
        // Stricter than the pattern in theBudgetCountsWhatEveryTemplatePrints(): the query has to
        // begin with "SELECT *" and go straight on to FROM. With a star select a source offers all
        // columns of its table under their own names, so comparing field names with the schema is
        // enough.
        const QRegularExpression from(QStringLiteral("^SELECT \\*\\s+FROM (\\w+)"),
                                      QRegularExpression::CaseInsensitiveOption);
        for (const KEPReport::QueryDesc &query : document.queries) {
            const QRegularExpressionMatch match = from.match(query.text);
            QVERIFY2(match.hasMatch(), qPrintable(query.text));
            const QString table = match.captured(1).toLower();
            // The summaries in kOutsideSchema may read tables that the schema doesn't list; for
            // the others an unknown table is an error.
            QVERIFY2(outside || schema.contains(table), qPrintable(query.text));
            tables.insert(query.name.toLower(), table);
        }
        QStringList unknown;
        // A field such as "$D{person.name}" gives the source "person" and the column "name". The
        // search runs over the raw text of the template and not the parsed document, so it finds a
        // field wherever it stands.
        const QRegularExpression field(QStringLiteral("\\$D\\{(\\w+)\\.(\\w+)\\}"));
        auto it = field.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            const QString source = match.captured(1).toLower();
            const QString column = match.captured(2).toLower();
            // No query supplies this source. The field is reported, except in the outside
            // summaries, and skipped either way because there is no table to look its column up
            // in.
            if (!tables.contains(source)) {
                if (!outside) {
                    unknown << match.captured(0);
                }
                continue;
            }
            const QString table = tables.value(source);
            // A table the schema doesn't know gets this far in an outside summary only, and its
            // columns can't be judged.
            if (schema.contains(table) && !schema.value(table).contains(column)) {
                unknown << match.captured(0);
            }
        }
        // A field used in several cells is named once in the message.
        unknown.removeDuplicates();
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char(' '))));
    }

    void itemCodesServeTheirTemplates_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("创新人才") << 1 << "cxrc";
        QTest::newRow("创业人才") << 2 << "cyrc";
        QTest::newRow("青年人才") << 4 << "qnrc";
        QTest::newRow("创新企业家") << 16 << "cxqyj";
        QTest::newRow("先进制造技术人才") << 32 << "xjzzrc";
        QTest::newRow("先进基础工艺人才") << 64 << "xjjcgyrc";
        QTest::newRow("科技创业领军人才") << 0x3000 << "telt";
    }

    void itemCodesServeTheirTemplates()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        // The argument is an int here, so the resource picks the template from the item's code.
        // The check for emptiness comes first, because two empty results would compare as equal.
        const QByteArray bytes = KEPResource::getResource()->getPrintTemplate(code);
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(bytes, templateBytes(name));
    }

    // ------------------------------------------------------------ manufacturing

    void manufacturingCoverShowsTheDeclarer_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("itemName");
        QTest::newRow("16") << 16 << "（创新企业家）";
        QTest::newRow("32") << 32 << "（先进制造技术人才）";
        QTest::newRow("64") << 64 << "（先进基础工艺人才）";
    }

    void manufacturingCoverShowsTheDeclarer()
    {
        QFETCH(int, item);
        QFETCH(QString, itemName);
        const auto report = render(itemTemplate(item), manufacturingFile(item, Lists::Filled));
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        QCOMPARE(report->layout.pages.first().name, QStringLiteral("0-封面"));
        QCOMPARE(report->pagesNamed(QStringLiteral("0-封面")), 1);
        const QStringList cover = report->texts(QStringLiteral("0-封面"));
        // The whole cover in print order, compared as one list, so an extra, missing or moved text
        // fails. Year, month and day are cells of their own, apart from their units, which is why
        // the date takes six entries.
        const QStringList expected = {"申  报  书",  itemName,
                                      "申 报 人",    "张三",
                                      "申报企业",    "示范精密制造有限公司",
                                      "企业类型",    "民营企业及其他",
                                      "推荐单位",    "北京市经济和信息化局",
                                      "(盖公章)",    "申报日期",
                                      "2025",        "年",
                                      "03",          "月",
                                      "07",          "日",
                                      "二〇二五年制"};
        QCOMPARE(cover, expected);
    }

    void manufacturingCoverLeavesTheDateUnitsWithoutADate()
    {
        QVector<Row> rows = manufacturing(64, Lists::Empty);
        // Blanks the declaration date in rows[0], so the record that holds "time" has to stay
        // first in what manufacturing() returns. The rows are a private copy, and the key
        // "no-time" keeps them apart from the cached "im64-empty" file.
        rows[0].values.insert(QStringLiteral("time"), QString());
        const auto report =
            render(QStringLiteral("xjjcgyrc"), declaration(QStringLiteral("no-time"), rows));
        const QStringList cover = report->texts(QStringLiteral("0-封面"));
        const int date = cover.indexOf(QStringLiteral("申报日期"));
        // indexOf() gives -1 for a caption that is not there, and mid(-1) below would then not
        // start at the date.
        QVERIFY(date >= 0);
        // The three cells for year, month and day are empty and texts() drops them, so the units
        // follow the caption directly.
        QCOMPARE(cover.mid(date), (QStringList{"申报日期", "年", "月", "日", "二〇二五年制"}));
    }

    void manufacturingPagesPrintTheirSections_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("expected");
        // Four blocks follow that the basic pages of all three manufacturing templates print; the
        // rows "16 basic", "32 basic" and "64 basic" add what belongs to one template. Entries are
        // looked up one by one, so their order here is free.
        const QStringList personal = {
            "一、基本情况", "（一）个人基本信息", "姓名",     "张三",     "性别",     "男",
            "出生日期",     "1980-05-06",         "国籍地区", "中国",     "民族",     "汉族",
            "籍贯",         "湖南省长沙市",       "政治面貌", "中共党员", "证件类型", "居民身份证",
            "证件号码",     "110101198005060011"};
        // A period prints as one text with its ends joined by "到", as in "1998-09到2002-07". A
        // choice of "其他" prints with its detail after a colon, as in "其他:某某工学院".
        const QStringList study = {"（二）主要学习经历", "起止年月",         "所在国家(地区)",
                                   "院校名称",           "专业领域",         "学位/学历",
                                   "是否全日制",         "1998-09到2002-07", "清华大学",
                                   "学士/本科",          "其他:某某工学院"};
        // Three values print in one cell, joined by commas. The second summary table prints its
        // technical field in the same form.
        const QStringList fields = {"申报人所属技术领域", "高端装备,数控机床,五轴联动"};
        const QStringList enterprise = {"企业名称",
                                        "示范精密制造有限公司",
                                        "企业统一社会信用代码",
                                        "91110000123456789X",
                                        "企业所属区域",
                                        "北京市北京市海淀区",
                                        "企业认定情况",
                                        "高新技术企业,其他;瞪羚企业"};
        QTest::newRow("16 basic") << 16 << "1-基本信息"
                                  << personal + study + fields + enterprise +
                                         QStringList{"手机号",
                                                     "13800001111",
                                                     "办公电话",
                                                     "010-66668888",
                                                     "最高学位",
                                                     "博士",
                                                     "专业技术职务",
                                                     "工程技术-正高级工程师",
                                                     "（三）主要工作经历",
                                                     "与申报企业关系",
                                                     "总工程师/工程技术-正高级工程师",
                                                     "（四）荣誉奖项情况",
                                                     "1.企业曾获荣誉奖项情况（限5项）",
                                                     "制造业单项冠军",
                                                     "国家级1/1",
                                                     "2.个人曾获荣誉奖项情况（限5项）",
                                                     "中国专利奖/金奖",
                                                     "其他:省优秀企业家",
                                                     "（五）社会组织任职情况（限5项）",
                                                     "2015-01到至今",
                                                     "中国机械工程学会",
                                                     "（六）企业基本信息",
                                                     "企业管理体系认证情况",
                                                     "ISO9001",
                                                     "企业基本情况（限500字）",
                                                     "企业专注高端数控装备。"};
        QTest::newRow("32 basic") << 32 << "1-基本信息"
                                  << personal + study + fields + enterprise +
                                         QStringList{"答辩手机号",
                                                     "13900002222",
                                                     "电子邮箱",
                                                     "zhangsan@example.com",
                                                     "从事技术领域年限",
                                                     "18.5",
                                                     "技术专长",
                                                     "精密加工，误差补偿，智能产线",
                                                     "申报人基本情况（300字以内）",
                                                     "长期从事精密加工技术研究。",
                                                     "（四）企业基本信息",
                                                     "2024年末资产总额（万元）",
                                                     "12000.5",
                                                     "2024年研发经费占主营业务收入比重（%）",
                                                     "7.8",
                                                     "企业基本情况（限800字）"};
        QTest::newRow("64 basic") << 64 << "1-基本信息"
                                  << personal + study + fields + enterprise +
                                         QStringList{"职务/职业（工种）",
                                                     "总工程师/数控车工",
                                                     "专业技术职务/职业资格（技能）等级",
                                                     "工程技术-正高级工程师/高级技师",
                                                     "文化程度",
                                                     "研究生",
                                                     "所掌握的先进基础工艺",
                                                     "精密锻造，热处理",
                                                     "税后年收入（万元）",
                                                     "52.5",
                                                     "职务/职业资格\n（技能）等级",
                                                     "总工程师/高级技师",
                                                     "（四）企业基本信息",
                                                     "企业开户行",
                                                     "某银行海淀支行",
                                                     "银行账号",
                                                     "6222000011112222"};
        QTest::newRow("16 management")
            << 16 << "2-经营管理业绩"
            << QStringList{"二、经营管理业绩",
                           "（一）企业经济效益",
                           "近三年效益指标",
                           "2022年",
                           "2024年",
                           "企业总资产\n（万元）",
                           "10000.1",
                           "12000.3",
                           "是否设有海外\n分支机构",
                           "是",
                           "海外研发人数（人）",
                           "5",
                           "（二）企业研发与知识产权情况",
                           "企业研发机构等级",
                           "国家级",
                           "主持和参与制定的国际、国家、行业、团体标准数量",
                           "6",
                           "（三）企业自主创新产品",
                           "五轴联动加工中心",
                           "自主研发数控系统。",
                           "（四）企业承担的主要项目（工程）",
                           "2018-01到2020-12",
                           "高档数控机床专项"};
        QTest::newRow("32 achievements")
            << 32 << "3-主要工作成果及业绩"
            << QStringList{"三、主要工作成果及业绩",
                           "（一）承担的主要项目（工程）",
                           "2017-03到2019-06",
                           "智能产线示范工程",
                           "项目负责人（排名第一）",
                           "1/9",
                           "（二）知识产权情况（限5项）",
                           "ZL201810000001.1",
                           "（三）制定标准情况（包括国际、国内，限5项）",
                           "GB/T 00001-2021",
                           "国家标准",
                           "（四）荣誉奖项情况",
                           "1.曾获所在工程技术方面的荣誉奖项情况（限5项）",
                           "其他:全国技术能手",
                           "2.曾获其他方面的荣誉奖项情况（限5项）",
                           "其他:五一劳动奖章",
                           "省级\n1/1",
                           "（五）社会组织任职情况（限5项）",
                           "机床工具工业协会"};
        QTest::newRow("64 achievements")
            << 64 << "3-主要工作成果及业绩"
            << QStringList{"三、主要工作成果及业绩",
                           "（一）承担的主要基础工艺项目",
                           "精密锻造工艺攻关",
                           "项目负责人（排名第一）/锻造工",
                           "（二）重要专利情况",
                           "一种锻件热处理方法",
                           "（三）制定标准情况（包括国际、国内，限5项）",
                           "JB/T 00002-2020",
                           "1.曾获技能大赛及基础工艺等方面荣誉奖项情况（限5项）",
                           "全国技能大赛/金牌",
                           "2.曾获其他方面的荣誉奖项情况（限5项）",
                           "劳动模范",
                           "市级无",
                           "（五）带徒传艺情况（限5项）",
                           "赵六",
                           "共同完成锻造工艺改进。"};
        QTest::newRow("64 studio")
            << 64 << "四、技能大师工作室建设计划"
            << QStringList{"四、技能大师工作室建设计划",
                           "是否已由中央财政高技能人才培养补助经费支持建设国家级技能大师工作室",
                           "是",
                           "工作室名称",
                           "张三技能大师工作室",
                           "工作室面积(㎡)",
                           "320.50",
                           "工作目标（限800字）",
                           "三年培养高技能人才二十名。",
                           "企业支持情况（限300字）",
                           "提供场地与经费。"};
        // The longer entries are written as adjacent literals, which the compiler joins into one
        // string. Their leading spaces and line breaks are part of the cell's text and have to
        // match, so reflowing a literal must not add or drop a character.
        QTest::newRow("16 commitment")
            << 16 << "6-个人承诺"
            << QStringList{
                   "五、个人承诺及推荐意见",
                   "  本人承诺：\n  "
                   "（一）申报材料符合国家保密有关规定，所有内容真实、完整、有效，不存在任何违背科"
                   "研诚信、知识产权、竞业禁止等方面要求的行为。\n"
                   "  （二）本人未违反党纪、触犯国家法律法规，不存在重大法律纠纷。\n"
                   "  "
                   "（三）在管理申报企业期间，履职尽责，诚信经营，近五年未出现安全事故、环境事故、"
                   "责任事故等。\n"
                   "  如有虚假信息，本人愿意承担一切责任和后果，接受相关部门做出的各项处理决定。",
                   "申报人签字:",
                   "年  月  日",
                   "    申报人和本企业有关信息属实，特推荐申报。",
                   "企业主要负责人签字:",
                   "年  月  日:",
                   "单位公章："};
        QTest::newRow("32 commitment")
            << 32 << "6-个人承诺"
            << QStringList{"四、个人承诺",
                           "在匿名评审过程中是否有需要回避的专家和单位，如果有，请详细列出：",
                           "李四；某某研究院",
                           "  本人承诺：\n  "
                           "（一）申报材料真实、完整、有效，不存在任何违背科研诚信、知识产权、竞业"
                           "禁止等方面要求的行为。\n"
                           "  "
                           "（二）未发生过抄袭、剽窃他人成果，骗取项目经费，虚假标注获得奖励、荣誉"
                           "等行为。\n"
                           "  （三）入选后全职在申报企业工作不少于三年。\n  "
                           "如有虚假信息，本人愿意承担一切法律责任。",
                           "申报人签字:",
                           "年  月  日"};
        QTest::newRow("32 opinion")
            << 32 << "Reportpage8"
            << QStringList{"五、企业意见",
                           "推荐意见（限300字）",
                           "申报人技术过硬，同意推荐。",
                           "    "
                           "申报材料真实、完整、有效，申报人在科研诚信、知识产权、竞业禁止等方面不"
                           "存在任何违规行为，特推荐申报。",
                           "用人单位主要负责人签字:",
                           "          年  月  日",
                           "单位公章："};
        QTest::newRow("64 opinion")
            << 64 << "Reportpage8"
            << QStringList{"六、企业意见", "推荐理由（限300字）", "申报人技术过硬，同意推荐。",
                           "用人单位主要负责人签字：", "单位公章："};
    }

    void manufacturingPagesPrintTheirSections()
    {
        QFETCH(int, item);
        QFETCH(QString, page);
        QFETCH(QStringList, expected);
        const auto report = render(itemTemplate(item), manufacturingFile(item, Lists::Filled));
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        const QStringList texts = report->texts(page);
        QStringList missing;
        // contains() asks for a cell whose full text equals the entry; being part of a longer cell
        // is not enough. Misses are collected so that one run names them all, together with what
        // the page did print.
        for (const QString &text : expected) {
            if (!texts.contains(text)) {
                missing << text;
            }
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("missing: ") + missing.join(QStringLiteral(" | ")) +
                            QStringLiteral("\nprinted: ") + texts.join(QStringLiteral(" | "))));
    }

    void manufacturingBasicPageShowsThePhoto_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("16") << 16;
        QTest::newRow("32") << 32;
        QTest::newRow("64") << 64;
    }

    void manufacturingBasicPageShowsThePhoto()
    {
        QFETCH(int, item);
        // The file with empty lists will do, since the photo belongs to a single record and not to
        // a list.
        const auto report = render(itemTemplate(item), manufacturingFile(item, Lists::Empty));
        QVERIFY(report->hasImage(QStringLiteral("1-基本信息")));
    }

    // The photo lies in its framed cell under the section's heading: the
    // grid line between them stays drawn over the picture.
    void manufacturingBasicPageDrawsTheGridLineOverThePhoto_data()
    {
        // Borrows the rows of the test before it, so a manufacturing item added there is checked
        // here too.
        manufacturingBasicPageShowsThePhoto_data();
    }

    void manufacturingBasicPageDrawsTheGridLineOverThePhoto()
    {
        QFETCH(int, item);
        const auto report = render(itemTemplate(item), manufacturingFile(item, Lists::Empty));
        int pageIndex = -1;
        QRectF photo;
        // Stops after the first page that has a picture. Within that page a later picture replaces
        // an earlier one, so the rectangle kept is that of the last picture printed there.
        for (int i = 0; i < report->layout.pages.size() && pageIndex < 0; ++i) {
            for (const KEPReport::LayoutBand &band : report->layout.pages.at(i).bands) {
                for (const KEPReport::LayoutItem &printed : band.items) {
                    if (printed.kind == KEPReport::LayoutItem::Kind::Image &&
                        !printed.image.isNull()) {
                        pageIndex = i;
                        photo = printed.rect;
                    }
                }
            }
        }
        QVERIFY(pageIndex >= 0);
        // A strip along the photo's top edge, at the layout's own resolution.
        const qreal pixels = report->layout.dpi / 254.0; // per 0.1 mm
        // Converts the photo's rectangle to pixels and takes a strip from 20 pixels above its top
        // edge to 20 below, so the edge lies at about row 20 of the strip. toAlignedRect() rounds
        // outwards to whole pixels.
        const QRect edge =
            QRectF(photo.left() * pixels, photo.top() * pixels - 20, photo.width() * pixels, 40)
                .toAlignedRect();
        QImage strip(edge.size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels. White makes any place that nothing is painted on
        // read as having no line.
        strip.fill(Qt::white);
        QPainter painter(&strip);
        // Shifts the page so that the strip's corner falls on the image's origin. The whole page
        // is then painted, and what lies outside the strip is clipped.
        painter.translate(-edge.topLeft());
        KEPReport::paintPage(&painter, report->layout, pageIndex);
        // Painting has to be finished before the pixels are read.
        painter.end();
        // Just inside the edge, the line and not the picture.
        const int inside = 20 + 1;
        bool drawn = true;
        // Goes along row 21, where each pixel has to be nearly black, below 60 of 255 in red,
        // green and blue. A single lighter pixel fails the test, as it would where the picture
        // covers the line. Ten pixels at either end are left out to keep away from the corners.
        for (int x = 10; x < strip.width() - 10; ++x) {
            const QRgb pixel = strip.pixel(x, inside);
            drawn = drawn && qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
        }
        QVERIFY2(drawn, "no grid line above the photo");
    }

    // An empty list keeps its heading and captions and prints no rows (a
    // print-if-empty band one row of empty cells).
    void emptyListsKeepTheirCaptions_data()
    {
        // The captions have to be printed; the absent texts are values that the filled fixture
        // prints on the same page, as in manufacturingPagesPrintTheirSections(), so they would
        // show if a row were printed from somewhere. A value changed in the fixture has to be
        // changed here too, or its absence proves nothing.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("16 honours")
            << 16 << "1-基本信息"
            << QStringList{"（二）主要学习经历",
                           "院校名称",
                           "（三）主要工作经历",
                           "（四）荣誉奖项情况",
                           "1.企业曾获荣誉奖项情况（限5项）",
                           "2.个人曾获荣誉奖项情况（限5项）",
                           "荣誉奖项名称",
                           "（五）社会组织任职情况（限5项）",
                           "社会组织名称",
                           "（六）企业基本信息"}
            << QStringList{"清华大学", "制造业单项冠军", "中国专利奖/金奖", "中国机械工程学会"};
        QTest::newRow("16 products")
            << 16 << "2-经营管理业绩"
            << QStringList{"（三）企业自主创新产品", "产品名称", "（四）企业承担的主要项目（工程）",
                           "项目（工程）名称"}
            << QStringList{"五轴联动加工中心", "高档数控机床专项"};
        QTest::newRow("32 lists") << 32 << "3-主要工作成果及业绩"
                                  << QStringList{"（一）承担的主要项目（工程）",
                                                 "（二）知识产权情况（限5项）",
                                                 "授权编号",
                                                 "（三）制定标准情况（包括国际、国内，限5项）",
                                                 "标准编号",
                                                 "1.曾获所在工程技术方面的荣誉奖项情况（限5项）",
                                                 "（五）社会组织任职情况（限5项）"}
                                  << QStringList{"智能产线示范工程", "ZL201810000001.1",
                                                 "GB/T 00001-2021", "机床工具工业协会"};
        QTest::newRow("64 lists") << 64 << "3-主要工作成果及业绩"
                                  << QStringList{"（一）承担的主要基础工艺项目",
                                                 "（二）重要专利情况", "证书编号",
                                                 "（五）带徒传艺情况（限5项）", "徒弟姓名"}
                                  << QStringList{"精密锻造工艺攻关", "赵六"};
    }

    void emptyListsKeepTheirCaptions()
    {
        QFETCH(int, item);
        QFETCH(QString, page);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, absent);
        // Lists::Empty keeps the single-record forms, so the report has its ordinary pages and
        // just the lists have nothing to print.
        const auto report = render(itemTemplate(item), manufacturingFile(item, Lists::Empty));
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        const QStringList texts = report->texts(page);
        for (const QString &caption : captions) {
            QVERIFY2(texts.contains(caption), qPrintable(caption));
        }
        for (const QString &value : absent) {
            QVERIFY2(!texts.contains(value), qPrintable(value));
        }
    }

    // Free texts longer than a page continue on the next pages and print
    // whole.
    void longStatementsPrintWholeAcrossPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("label");
        QTest::newRow("16 introduction") << "cxqyj" << 16 << "三、任申报岗位期间情况简介"
                                         << "introduction"
                                         << "任职";
        QTest::newRow("16 story") << "cxqyj" << 16 << "四、主要事迹材料"
                                  << "mainStory"
                                  << "事迹";
        QTest::newRow("32 contribution") << "xjzzrc" << 32 << "2-主要技术贡献"
                                         << "mainTechContri"
                                         << "贡献";
        QTest::newRow("64 process level") << "xjjcgyrc" << 64 << "2-主要技术贡献"
                                          << "mainTechLevel"
                                          << "工艺";
        QTest::newRow("telt plans") << "telt" << 0x3000 << "4-企业发展现状"
                                    << "aimAndPlan"
                                    << "规划";
    }

    void longStatementsPrintWholeAcrossPages()
    {
        QFETCH(QString, name);
        QFETCH(int, item);
        QFETCH(QString, page);
        QFETCH(QString, label);
        const auto report = render(name, itemFile(name, item));
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        // Built with the same call, label and 60 paragraphs that the fixture has to use for this
        // column. A change in the length on one side alone breaks the comparison.
        const QString whole = longText(label, 60);
        // At least two pages, as a text that fits on one would not test continuation at all.
        QVERIFY(report->pagesNamed(page) >= 2);
        // The opening, for example "任职第001段", finds the first part, and joined() adds the
        // continuations from the later pages. Equality with the whole shows that no line was lost
        // or printed twice at a page break.
        QCOMPARE(report->joined(page, label + QStringLiteral("第001段")), whole);
    }

    void pageNumbersRestartAtTheBasicInformation_data()
    {
        addTemplateItemRows({16, 32, 64, 0x3000});
    }

    void pageNumbersRestartAtTheBasicInformation()
    {
        QFETCH(QString, name);
        QFETCH(int, item);
        const auto report = render(name, itemFile(name, item));
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        const QVector<KEPReport::LayoutPage> &pages = report->layout.pages;
        int first = -1;
        for (int i = 0; i < pages.size(); ++i) {
            if (pages.at(i).name == QStringLiteral("1-基本信息")) {
                first = i;
                break;
            }
        }
        // Greater than 0 and not merely found: the cover has to come before this page, or the loop
        // over the unnumbered pages below would have nothing to check.
        QVERIFY(first > 0);
        // Pages count on from 1 there, each footer printing its own number;
        // the cover and the notes print none.
        for (int i = first; i < pages.size(); ++i) {
            // With the basic information at index 3, the page at index 3 has number 1 and the page
            // at index 7 number 5. The number goes on across the titles that follow and does not
            // start again with each section.
            QCOMPARE(pages.at(i).number, i - first + 1);
            QStringList footer;
            for (const KEPReport::LayoutBand &band : pages.at(i).bands) {
                if (band.kind == KEPReport::BandKind::PageFooter) {
                    for (const KEPReport::LayoutItem &text : band.items) {
                        footer << text.text;
                    }
                }
            }
            // The list has to hold exactly one text, so a page without a footer fails, and so does
            // one with a second footer item.
            QCOMPARE(footer, QStringList{QString::number(i - first + 1)});
        }
        for (int i = 0; i < first; ++i) {
            for (const KEPReport::LayoutBand &band : pages.at(i).bands) {
                QVERIFY(band.kind != KEPReport::BandKind::PageFooter);
            }
        }
        // A declaration of a few lists fills a sensible number of pages.
        QVERIFY2(pages.size() >= 8 && pages.size() <= 30,
                 qPrintable(QString::number(pages.size())));
    }

    // ------------------------------------------------------------ special support

    void specialSupportCoverTicksTheSubTypes_data()
    {
        QTest::addColumn<QVariantHash>("variables");
        QTest::addColumn<QString>("ic");
        QTest::addColumn<QString>("ai");
        // Passes no variables, so the template's own defaults print: both boxes unticked.
        QTest::newRow("defaults") << QVariantHash() << "□集成电路人才"
                                  << "□人工智能人才";
        QTest::newRow("integrated circuits")
            << QVariantHash{{"subTypeIc", "☑集成电路人才"}, {"subTypeAi", "□人工智能人才"}}
            << "☑集成电路人才"
            << "□人工智能人才";
        QTest::newRow("artificial intelligence")
            << QVariantHash{{"subTypeIc", "□集成电路人才"}, {"subTypeAi", "☑人工智能人才"}}
            << "□集成电路人才"
            << "☑人工智能人才";
        QTest::newRow("both") << QVariantHash{{"subTypeIc", "☑集成电路人才"},
                                              {"subTypeAi", "☑人工智能人才"}}
                              << "☑集成电路人才"
                              << "☑人工智能人才";
    }

    void specialSupportCoverTicksTheSubTypes()
    {
        QFETCH(QVariantHash, variables);
        QFETCH(QString, ic);
        QFETCH(QString, ai);
        // All four cases read the same file. The ticks come from the report variables and not from
        // the database, so the caller of the engine has to set them.
        const auto report =
            render(QStringLiteral("telt"), specialSupportFile(Lists::Filled), variables);
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        const QStringList cover = report->texts(QStringLiteral("0-封面"));
        // The full cover in print order; the title is a single cell with line breaks in it. The
        // two texts from the variables stand between the declarer's name and the enterprise.
        const QStringList expected = {"国家高层次人才特殊支持计划\n科技创业领军人才\n申  报  书",
                                      "申 报 人",
                                      "李雷",
                                      ic,
                                      ai,
                                      "申报企业",
                                      "芯创微电子有限公司",
                                      "推荐单位",
                                      "上海市科学技术委员会",
                                      "(盖公章)",
                                      "申报日期",
                                      "2025",
                                      "年",
                                      "04",
                                      "月",
                                      "18",
                                      "日",
                                      "中华人民共和国科学技术部",
                                      "二〇二五年制"};
        QCOMPARE(cover, expected);
    }

    void specialSupportPagesPrintTheirSections_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("notes") << "0-填表须知" << QStringList{"填表须知"};
        QTest::newRow("personal") << "1-基本信息"
                                  << QStringList{"一、个人情况",
                                                 "（一）个人基本信息",
                                                 "李雷",
                                                 "办公电话",
                                                 "021-12345678",
                                                 "电子邮箱",
                                                 "lilei@example.com",
                                                 "申报人从事技术领域",
                                                 "电子信息,集成电路,芯片设计",
                                                 "技术专长",
                                                 "模拟电路，射频，封装",
                                                 "（二）学习经历",
                                                 "是否为全日制",
                                                 "北京大学",
                                                 "其他:某某理工学院",
                                                 "（三）工作经历",
                                                 "职务职责和贡献（200字以内）",
                                                 "某某半导体公司",
                                                 "（四）个人荣誉奖项情况（限5项）",
                                                 "科技创新创业人才",
                                                 "（五）申报人创业情况（限500字）"};
        QTest::newRow("enterprise") << "2-企业情况"
                                    << QStringList{"二、企业情况",
                                                   "（一）企业基本信息",
                                                   "统一社会信用代码",
                                                   "91310000765432109Y",
                                                   "持股排名",
                                                   "第3 名",
                                                   "是否中方\n控股",
                                                   "是",
                                                   "（二）企业股权及融资情况",
                                                   "自然人,境内",
                                                   "已获投资的投资机构名称",
                                                   "某某创投",
                                                   "（三）企业研发投入和经济效益",
                                                   "近三年效益\n指标",
                                                   "2022",
                                                   "20000.1",
                                                   "26000.3",
                                                   "9000.2",
                                                   "研发经费占主营\n业务收入\n比重（%）",
                                                   "22.2",
                                                   "（四）企业主要核心技术、知识产权（限10项）",
                                                   "低噪声放大电路",
                                                   "（五）企业主要产品（限5项）",
                                                   "射频前端模组",
                                                   "（六）企业荣誉（限5项）",
                                                   "专精特新“小巨人”企业",
                                                   "（七）创始团队背景（限500字）",
                                                   "创始团队来自国际知名芯片企业。"};
        QTest::newRow("project") << "3-创业项目情况"
                                 << QStringList{"三、创业项目情况",
                                                "创业项目名称",
                                                "高性能射频芯片",
                                                "申报人是否为创业项目技术所有者",
                                                "是",
                                                "电子信息,集成电路,射频芯片",
                                                "集成电路（EDA）",
                                                "创业项目介绍\n（限800字）",
                                                "项目面向5G通信。"};
        QTest::newRow("commitment")
            << "五．个人承诺和企业意见"
            << QStringList{"五、个人承诺及推荐意见",
                           "在匿名评审过程中是否有需要回避的专家和单位，如果有，请详细列出：",
                           "韩梅梅；某某大学",
                           "申报人签字:",
                           "年    月    日",
                           "    申报人和本企业有关信息属实，特推荐申报。",
                           "企业主要负责人签字:",
                           "年  月  日",
                           "单位公章:"};
    }

    void specialSupportPagesPrintTheirSections()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, expected);
        const auto report = render(QStringLiteral("telt"), specialSupportFile(Lists::Filled));
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        const QStringList texts = report->texts(page);
        QStringList missing;
        // Looks for whole cells, and gathers the misses so that one run names them all.
        for (const QString &text : expected) {
            if (!texts.contains(text)) {
                missing << text;
            }
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("missing: ") + missing.join(QStringLiteral(" | ")) +
                            QStringLiteral("\nprinted: ") + texts.join(QStringLiteral(" | "))));
        // The school's detail may print with the choice "其他" only, as in "其他:某某理工学院". contains()
        // compares whole cells, so the detail is looked for both alone and joined to the name of a
        // listed school.
        QVERIFY(!texts.contains(QStringLiteral("不应打印的名称")));
        QVERIFY(!texts.contains(QStringLiteral("北京大学:不应打印的名称")));
    }

    void specialSupportWithoutCoreTechnologiesKeepsTheCaptions()
    {
        const auto report = render(QStringLiteral("telt"), specialSupportFile(Lists::Empty));
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        const QStringList texts = report->texts(QStringLiteral("2-企业情况"));
        for (const char *caption :
             {"（四）企业主要核心技术、知识产权（限10项）", "核心技术/知识产权名称", "授权\n编号",
              "产业化应用\n情况", "（五）企业主要产品（限5项）", "（六）企业荣誉（限5项）"}) {
            // The caption is a plain UTF-8 literal: decoded for the comparison, and used as it is
            // for the failure message.
            QVERIFY2(texts.contains(QString::fromUtf8(caption)), caption);
        }
        QVERIFY(!texts.contains(QStringLiteral("低噪声放大电路")));
        QVERIFY(
            report->texts(QStringLiteral("1-基本信息")).contains(QStringLiteral("（三）工作经历")));
        QVERIFY(report->hasImage(QStringLiteral("1-基本信息")));
    }

    // ------------------------------------------------------------ talent plan

    void talentTemplatesRenderTheirDeclaration_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("cover");
        QTest::addColumn<QStringList>("lists");
        // One text for the whole date, unlike the manufacturing and special-support covers, where
        // year, month, day and their units are separate cells.
        const QStringList date = {"申报日期", "2025年02月14日"};
        QTest::newRow("cxrc") << "cxrc" << 1
                              << QStringList{"（创新人才）", "韩梅梅", "启明科技有限公司",
                                             "浙江省杭州市西湖区"} +
                                     date
                              << QStringList{"（一）全日制学历",   "浙江大学",
                                             "（二）非全日制学历", "在职研修学院",
                                             "（一）全职工作经历", "海外研究所",
                                             "（二）兼职工作经历", "兼职顾问公司"};
        QTest::newRow("cyrc") << "cyrc" << 2
                              << QStringList{"（创业人才）", "韩梅梅", "启明科技有限公司",
                                             "浙江省杭州市西湖区"} +
                                     date
                              << QStringList{"（一）全日制学历",
                                             "浙江大学",
                                             "（二）非全日制学历",
                                             "在职研修学院",
                                             "（一）海外创业经历",
                                             "硅谷初创公司",
                                             "（二）其他工作经历（海外创业经历除外）",
                                             "海外研究所"};
        QTest::newRow("qnrc") << "qnrc" << 4
                              << QStringList{"（青年人才）", "韩梅梅", "启明科技有限公司",
                                             "浙江省杭州市西湖区"} +
                                     date
                              << QStringList{"（一）全日制学历", "浙江大学", "（二）非全日制学历",
                                             "在职研修学院",     "工作经历", "海外研究所"};
    }

    void talentTemplatesRenderTheirDeclaration()
    {
        QFETCH(QString, name);
        QFETCH(int, item);
        QFETCH(QStringList, cover);
        QFETCH(QStringList, lists);
        // The same key and rows as in itemFile(), so the file is shared with the tests that go
        // through it.
        const QString file = declaration(name, talent(item));
        const auto report = render(name, file);
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        const QStringList coverTexts = report->texts(QStringLiteral("0-封面"));
        for (const QString &text : cover) {
            QVERIFY2(coverTexts.contains(text), qPrintable(text + " | " + coverTexts.join(" | ")));
        }
        // Studies and work experience stand on two pages. Their texts are put together so that a
        // single column of expected entries can cover both.
        QStringList texts = report->texts(QStringLiteral("2-主要学历")) +
                            report->texts(QStringLiteral("3-工作经历"));
        for (const QString &text : lists) {
            QVERIFY2(texts.contains(text), qPrintable(text));
        }
        // Each list numbers its own rows; a full-time study never prints
        // among the part-time ones.
        const QStringList study = report->texts(QStringLiteral("2-主要学历"));
        const int part = study.indexOf(QStringLiteral("（二）非全日制学历"));
        // A text that is not found has the index -1, which would also be below the heading's. The
        // count on the next line closes that gap: the entry has to be there, and only once.
        QVERIFY(study.indexOf(QStringLiteral("浙江大学")) < part);
        QCOMPARE(study.count(QStringLiteral("浙江大学")), 1);
        // From the part-time heading to the end of the section a single "1" may stand. It is the
        // number of the first part-time row, which shows that this list starts its own count and
        // does not go on from the full-time one.
        QCOMPARE(study.mid(part).count(QStringLiteral("1")), 1);
        const QStringList publications = report->texts(QStringLiteral("5-技术专长"));
        QVERIFY(publications.contains(QStringLiteral("高效催化研究")));
        QVERIFY(publications.contains(QStringLiteral("2")));
    }

    void talentChoicesOfOtherPrintTheirDetail()
    {
        const auto report =
            render(QStringLiteral("cxrc"), declaration(QStringLiteral("cxrc"), talent(1)));
        const QStringList texts = report->texts(QStringLiteral("1-基本信息"));
        for (const char *text : {"外国护照", "国际组织", "是:突出贡献", "2010年07月"}) {
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        }
        // A bare "其他" in a cell would mean that a choice printed without its detail taking its
        // place.
        QVERIFY(!texts.contains(QStringLiteral("其他")));
    }

    // The cell beside "是否破格申报" prints the answer the file holds, and
    // with a "是" the kind of exception (its own words for "其他").
    void talentExceptionPrintsTheAnswer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("printed");
        for (const auto &[name, item] : kTemplateItems) {
            // Leaves the codes below 16, which are 1, 2 and 4. Three templates with four answers
            // each make 12 rows.
            if (item >= 16) {
                continue;
            }
            QTest::addRow("%s no", qPrintable(name)) << name << item << "否"
                                                     << ""
                                                     << "否";
            QTest::addRow("%s yes", qPrintable(name)) << name << item << "是"
                                                      << "学历破格"
                                                      << "是:学历破格";
            // The kind is "其他", yet "突出贡献" is expected: these are the fixture's own words for the
            // exception, which the test leaves as talent() gives them.
            QTest::addRow("%s other", qPrintable(name)) << name << item << "是"
                                                        << "其他"
                                                        << "是:突出贡献";
            QTest::addRow("%s unanswered", qPrintable(name)) << name << item << ""
                                                             << ""
                                                             << "";
        }
    }

    void talentExceptionPrintsTheAnswer()
    {
        QFETCH(QString, name);
        QFETCH(int, item);
        QFETCH(QString, answer);
        QFETCH(QString, kind);
        QFETCH(QString, printed);
        QVector<Row> rows = talent(item);
        int answered = 0;
        for (Row &row : rows) {
            // Finds the record by its column, so the test does not depend on a table's name or a
            // row's position. Both columns are set together, because the printed text is made of
            // the two: "是" with "学历破格" prints as "是:学历破格".
            if (row.values.contains(QStringLiteral("specialDeclaration"))) {
                row.values.insert(QStringLiteral("specialDeclaration"), answer);
                row.values.insert(QStringLiteral("specialDetail"), kind);
                ++answered;
            }
        }
        // Exactly one record may hold the question. With none, the report would print the
        // fixture's own answer and the comparison below would mean nothing.
        QCOMPARE(answered, 1);
        // Answer and kind are part of the key, giving for example "cxrc-exception-是-其他". Without
        // them the file of the first case would be reused for the other three.
        const auto report = render(
            name, declaration(QStringLiteral("%1-exception-%2-%3").arg(name, answer, kind), rows));
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        bool captioned = false;
        for (const KEPReport::LayoutPage &page : report->layout.pages) {
            for (const KEPReport::LayoutBand &band : page.bands) {
                // The answer is the item printed right after the caption in the same band, so the
                // loop stops one short of the end to keep the look ahead in range. The items are
                // read directly because texts() drops empty cells, and an unanswered question has
                // to be compared with an empty text.
                for (int i = 0; i + 1 < band.items.size(); ++i) {
                    if (band.items.at(i).text == QStringLiteral("是否破格申报")) {
                        captioned = true;
                        QCOMPARE(band.items.at(i + 1).text, printed);
                    }
                }
            }
        }
        // The comparison above runs only where the caption is found; without this flag a template
        // that lost the caption would pass with nothing compared.
        QVERIFY(captioned);
    }

    // ------------------------------------------------------------ summaries

    void summariesRenderOverTheirData_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("approval_sum1") << "approval_sum1"
                                       << QStringList{"附件4",
                                                      "创新项目申报人员汇总表",
                                                      "推荐部门：",
                                                      "（盖章）",
                                                      "（一）创新企业家项目",
                                                      "序号",
                                                      "学历/\n学位",
                                                      "企业所属区域（省、市、县）",
                                                      "1",
                                                      "王一",
                                                      "研究生博士",
                                                      "2",
                                                      "王二",
                                                      "联系人:",
                                                      "联系电话:"};
        QTest::newRow("approval_sum2")
            << "approval_sum2"
            << QStringList{"（二）先进制造技术人才项目", "从事技术领域年限", "12.0",
                           "高端装备,数控机床,五轴联动"};
        QTest::newRow("approval_sum3")
            << "approval_sum3"
            << QStringList{"（三）先进基础工艺人才项目", "文化程度", "职业\n(工种)",
                           "职业资格(技能)等级",         "车工",     "高级技师",
                           "从事本领域或本职业年限"};
        QTest::newRow("telt_sum") << "telt_sum"
                                  << QStringList{"科技创业领军人才项目申报汇总表",
                                                 "推荐单位（盖章）：",
                                                 "有效证件姓名",
                                                 "1",
                                                 "李雷",
                                                 "集成电路人才",
                                                 "2",
                                                 "韩梅梅",
                                                 "人工智能人才"};
        // This template has no connection, so its texts do not depend on the fixture file. The
        // title, the captions and the count "0" print whatever the database holds.
        QTest::newRow("decla_reg_sum") << "decla_reg_sum"
                                       << QStringList{"制造业人才支持计划推荐情况汇总表",
                                                      "申报类型",
                                                      "人数",
                                                      "电子和纸质材料是否提交齐全",
                                                      "制造业人才",
                                                      "创新企业家",
                                                      "先进制造技术人才",
                                                      "先进基础工艺人才",
                                                      "0",
                                                      "是□        否□",
                                                      "附件：推荐人选汇总表"};
        // Captions alone are expected here, none of the people from the fixture.
        QTest::newRow("approval_sum")
            << "approval_sum"
            << QStringList{"创新项目申报人员汇总表", "推荐单位：", "项目类别", "企业所属区域"};
    }

    void summariesRenderOverTheirData()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        // The first case to run builds the file: the audit rows through the storage layer, then
        // the extra table beside them. Later cases find the path in m_files and skip both steps,
        // so the table is not added to the same file twice.
        QString file = m_files.value(QStringLiteral("summary"));
        if (file.isEmpty()) {
            file = declaration(QStringLiteral("summary"), audit());
            // Two people share these values and differ in their names, which is how the expected
            // rows tell "王一" from "王二". Several values meet in one cell: "研究生" and "博士" print as
            // "研究生博士", and the three technical fields as "高端装备,数控机床,五轴联动".
            const QVariantHash person = {{"sex", "男"},
                                         {"hiEduLevel", "研究生"},
                                         {"hiDegree", "博士"},
                                         {"jobType", "车工"},
                                         {"vocSkillLevel", "高级技师"},
                                         {"workYearsOfField", "12.0"},
                                         {"technicalFieldsClassify1", "高端装备"},
                                         {"technicalFieldsClassify2", "数控机床"},
                                         {"technicalFieldsClassify3", "五轴联动"}};
            QVariantHash first = person;
            first.insert(QStringLiteral("name"), QStringLiteral("王一"));
            QVariantHash second = person;
            second.insert(QStringLiteral("name"), QStringLiteral("王二"));
            QString error;
            QVERIFY2(writeSummaryTable(file, {first, second}, &error), qPrintable(error));
        }
        const auto report = render(name, file);
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        // Two people fit on a single page. The check also fails for a template that did not load,
        // whose report has no pages.
        QCOMPARE(report->layout.pages.size(), 1);
        const QStringList texts = report->texts(QStringLiteral("Reportpage1"));
        for (const QString &text : expected) {
            QVERIFY2(texts.contains(text), qPrintable(text + " | " + texts.join(" | ")));
        }
    }

    // ------------------------------------------------------------ export

    // ------------------------------------------------------------ layout

    // An 18-character number, as wide as they come, stands on one line in
    // its cell and keeps clear of both borders.
    void documentNumbersStandClearOfTheirBorders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("number");
        const QString id = QStringLiteral("36088819890908898X");
        const QString credit = QStringLiteral("91440300MA5FUYH84R");
        for (const int item : {16, 32, 64}) {
            QTest::addRow("%d identity", item) << itemTemplate(item) << item << "idNumber" << id;
            QTest::addRow("%d credit code", item)
                << itemTemplate(item) << item << "creditCode" << credit;
        }
        QTest::newRow("telt identity") << "telt" << 0x3000 << "idNumber" << id;
        QTest::newRow("telt credit code") << "telt" << 0x3000 << "creditCode" << credit;
        QTest::newRow("cxrc identity") << "cxrc" << 1 << "idNumber" << id;
        // The column that holds the credit code differs between the templates: creditCode, usci or
        // QiYeTongYiSheHuiXinYongDaiMa. That is why the column is given in each row and not
        // derived from the item.
        QTest::newRow("cxrc credit code") << "cxrc" << 1 << "usci" << credit;
        QTest::newRow("cyrc identity") << "cyrc" << 2 << "idNumber" << id;
        QTest::newRow("cyrc credit code")
            << "cyrc" << 2 << "QiYeTongYiSheHuiXinYongDaiMa" << credit;
        QTest::newRow("qnrc identity") << "qnrc" << 4 << "idNumber" << id;
        QTest::newRow("qnrc credit code") << "qnrc" << 4 << "usci" << credit;
        // Adds the mobile number for the three talent templates, whose codes lie below 16. It has
        // 11 characters, but has to keep the same distance from the borders.
        for (const auto &[name, item] : kTemplateItems) {
            if (item < 16) {
                QTest::addRow("%s mobile", qPrintable(name))
                    << name << item << "mobileNumber" << QStringLiteral("13812345678");
            }
        }
    }

    void documentNumbersStandClearOfTheirBorders()
    {
        QFETCH(QString, name);
        QFETCH(int, item);
        QFETCH(QString, column);
        QFETCH(QString, number);
        QVector<Row> rows = itemRows(item);
        bool set = false;
        // Replaces the value wherever the fixture already holds the column. The match is exact in
        // case here, unlike the one through the schema below.
        for (Row &row : rows) {
            if (row.values.contains(column)) {
                row.values.insert(column, number);
                set = true;
            }
        }
        // The fixture leaves it out: its table is the one that has it.
        const QHash<QString, QSet<QString>> schema = readSchema();
        // The flag is tested inside the loop, so at most one row gets the number this way, the
        // first whose table has the column. A table unknown to the schema gives an empty set and
        // is passed by.
        for (Row &row : rows) {
            if (!set && schema.value(row.table.toLower()).contains(column.toLower())) {
                row.values.insert(column, number);
                set = true;
            }
        }
        QVERIFY(set);
        // Written directly and not through declaration(): template and column already make the
        // name unique, as in "telt-idNumber.db", and no other case uses the file.
        const QString path = m_dir.filePath(QStringLiteral("%1-%2.db").arg(name, column));
        QString error;
        QVERIFY2(writeDeclaration(path, rows, &error), qPrintable(error));
        const auto report = render(name, path);
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        QList<KEPReport::LayoutItem> found;
        for (const KEPReport::LayoutPage &page : report->layout.pages) {
            for (const KEPReport::LayoutBand &band : page.bands) {
                for (const KEPReport::LayoutItem &printed : band.items) {
                    if (printed.text == number) {
                        found.append(printed);
                    }
                }
            }
        }
        // Exactly one cell has the number as its whole text. None would mean that it is not
        // printed or is joined to other text, and with two it would be unclear which cell to
        // measure.
        QCOMPARE(found.size(), 1);
        const KEPReport::LayoutItem &cell = found.first();
        const int dpi = report->layout.dpi;
        const qreal pixels = dpi / 254.0; // per 0.1 mm
        const QFontMetricsF metrics(cell.font, KEPReport::MetricsDevice::forResolution(dpi));
        // One line takes about one line spacing and two take about two, so 1.5 tells them apart
        // with room for rounding.
        QVERIFY2(cell.block && cell.block->height() < 1.5 * metrics.lineSpacing(),
                 "the number is cut onto a second line");
        // The free width is split evenly, as for centred text. At 254 dpi a cell of 500 units is
        // 500 pixels wide, and a number of 470 pixels leaves 15 on each side, or 1.5 mm. The limit
        // of 10 units is 1 mm.
        const qreal clearance =
            (cell.rect.width() * pixels - metrics.horizontalAdvance(number)) / 2;
        QVERIFY2(clearance >= 10 * pixels,
                 qPrintable(QStringLiteral("%1 mm from the borders").arg(clearance / pixels / 10)));
    }

    // A list heading or caption row never ends a page: it goes to the next
    // page with the list's first row.
    void noListHeadingEndsAPage_data() { addTemplateItemRows(); }

    void noListHeadingEndsAPage()
    {
        QFETCH(QString, name);
        QFETCH(int, item);
        const auto report = render(name, itemFile(name, item));
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        const QVector<KEPReport::LayoutPage> &pages = report->layout.pages;
        for (int i = 0; i + 1 < pages.size(); ++i) {
            // A copy, so that the layout stays whole for the next pass. The footer is taken out
            // because it could otherwise be the last band and hide the heading above it.
            QVector<KEPReport::LayoutBand> bands = pages.at(i).bands;
            bands.erase(std::remove_if(bands.begin(), bands.end(),
                                       [](const KEPReport::LayoutBand &band) {
                                           return band.kind == KEPReport::BandKind::PageFooter;
                                       }),
                        bands.end());
            const KEPReport::LayoutPage &next = pages.at(i + 1);
            // A following page with another title begins a new section, so a heading at the foot
            // of this page has no rows waiting there. Pages left without bands are skipped, as
            // last() and first() below need at least one.
            if (bands.isEmpty() || next.name != pages.at(i).name || next.bands.isEmpty()) {
                continue;
            }
            // Looks for the pair: a caption band at the foot of one page and list rows at the head
            // of the next. A caption band at the foot is accepted if something other than a data
            // row follows.
            QVERIFY2(
                !(bands.last().kind == KEPReport::BandKind::DataHeader &&
                  next.bands.first().kind == KEPReport::BandKind::Data),
                qPrintable(QStringLiteral("%1 ends page %2").arg(bands.last().name).arg(i + 1)));
        }
    }

    // No line of any cell ends inside a date: a date alone stands on one
    // line, and a period, "2003-09-15到2007-07-15", may break at "到" or
    // between its two dates only.
    void aDateIsNeverBrokenInsideItself_data() { addTemplateItemRows(); }

    void aDateIsNeverBrokenInsideItself()
    {
        QFETCH(QString, name);
        QFETCH(int, item);
        // The period cells every filled fixture prints, and a date of birth
        // or of registration, at least.
        const int dated = 4;
        const QVector<Row> rows =
            item >= 16 && item != 0x3000 ? itemRows(item) : withWholeDates(itemRows(item));
        // A key of its own, as the rows may have been widened and must not be taken from, or left
        // in, the file that itemFile() serves.
        const auto report = render(name, declaration(name + QStringLiteral("-dates"), rows));
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        // A date, not the digits of a longer number (a telephone's area code).
        static const QRegularExpression date(
            QStringLiteral("(?<!\\d)\\d{4}-\\d{2}(-\\d{2})?(?!\\d)"));
        int compared = 0;
        QStringList broken;
        for (const KEPReport::LayoutPage &page : report->layout.pages) {
            for (const KEPReport::LayoutBand &band : page.bands) {
                for (const KEPReport::LayoutItem &cell : band.items) {
                    // Items without a text block have no lines to examine. A standard's number
                    // such as "GB/T 00001-2021" does not count as a date, because the four digits
                    // before its hyphen follow another digit.
                    if (!cell.block || !date.match(cell.text).hasMatch()) {
                        continue;
                    }
                    const QStringList lines = printedLines(cell, report->layout.dpi);
                    QList<int> ends;
                    int end = 0;
                    // Turns the lines into offsets in the text joined below without a separator:
                    // lines of 11 and 10 characters end at 11 and 21. The end of the last line is
                    // the end of the text and can't lie inside a date.
                    for (const QString &line : lines) {
                        end += line.size();
                        ends << end;
                    }
                    const QString text = lines.join(QString());
                    for (auto match = date.globalMatch(text); match.hasNext();) {
                        const QRegularExpressionMatch found = match.next();
                        for (const int lineEnd : ends) {
                            // In "2003-09-15到2007-07-15" the dates span 0 to 10 and 11 to 21. A
                            // line ending at 10 or 11 stands at the edge of a date and is allowed;
                            // one ending at 8 lies strictly inside the first date and is reported.
                            if (lineEnd > found.capturedStart() && lineEnd < found.capturedEnd()) {
                                broken << QStringLiteral("%1 on %2: %3")
                                              .arg(cell.name, page.name, lines.join('|'));
                            }
                        }
                    }
                    ++compared;
                }
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
        // At least four cells with a date have to be judged, or a pattern that matches nothing
        // would pass as a layout without breaks.
        QVERIFY2(compared >= dated, qPrintable(QString::number(compared)));
        // With the variable set, a PDF is written to that directory for looking at. A write that
        // fails then fails the test, so the directory has to exist.
        if (qEnvironmentVariableIsSet("KEP_REPORT_PDF_DIR")) {
            QVERIFY(report->engine.printToPdf(qEnvironmentVariable("KEP_REPORT_PDF_DIR") +
                                              QLatin1Char('/') + name + "-dates.pdf"));
        }
    }

    // No caption is cut by a page break: the row it heads starts the next
    // page whole, or only its value continues there. Each template is laid
    // out with the foot of its pages raised step by step, so that the
    // breaks fall across every part of the declaration.
    void aCaptionIsNeverBrokenAcrossPages_data() { addTemplateItemRows(); }

    void aCaptionIsNeverBrokenAcrossPages()
    {
        QFETCH(QString, name);
        QFETCH(int, item);
        KEPReport::ReportDocument document;
        QString error;
        QVERIFY(KEPReport::readTemplate(templateBytes(name), &document, &error, nullptr));
        QSet<QString> captions;
        for (const KEPReport::PageDesc &page : document.pages) {
            for (const KEPReport::BandDesc &band : page.bands) {
                // Gathered once from all pages, as raising the margin changes no item. One set
                // serves the whole template, so an item is judged by its name on whichever page it
                // prints.
                collectCaptions(band.items, &captions);
            }
        }
        static const QRegularExpression bottom(
            QStringLiteral("<bottomMargin Type=\"int\" Value=\"(\\d+)\"/>"));
        // Made once: the layouts below differ from it in their bottom margins alone and read the
        // same database file.
        const QString original = QString::fromUtf8(pointedAt(name, itemFile(name, item)));
        int judged = 0;
        int continued = 0;
        QStringList broken;
        // From 0 to 96 in steps of 8, which makes 13 layouts. The number returns in the last check
        // of this test, so a change of the range has to be made there too.
        for (int raised = 0; raised <= 96; raised += 8) {
            QString text = original;
            // The matches are taken from the original while the changes go into the copy, so
            // editing does not disturb the search. replace() changes all identical elements at
            // once: pages with equal margins are raised together, and a later match of the same
            // text finds nothing left to raise.
            for (auto match = bottom.globalMatch(original); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                text.replace(found.captured(0),
                             QStringLiteral("<bottomMargin Type=\"int\" Value=\"%1\"/>")
                                 .arg(found.captured(1).toInt() + raised));
            }
            const auto report = renderBytes(text.toUtf8());
            QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
            // A page is 2970 tenths of a millimetre high, so a quarter is 742.5, and dpi / 254
            // turns that into pixels, the unit in which a block gives its height.
            const qreal quarterPage = 2970 / 4.0 * report->layout.dpi / 254.0;
            for (const KEPReport::LayoutPage &page : report->layout.pages) {
                for (const KEPReport::LayoutBand &band : page.bands) {
                    // A part above 0 is the continuation of a band that began on an earlier page.
                    // The total goes to the log to show how often breaks fell inside a row; it is
                    // not judged.
                    continued += band.part > 0 ? 1 : 0;
                    for (const KEPReport::LayoutItem &cell : band.items) {
                        // A notice longer than a page's quarter is a text of
                        // its own, cut where it must be.
                        if (!cell.block || cell.text.isEmpty() || !captions.contains(cell.name) ||
                            cell.block->height() > quarterPage) {
                            continue;
                        }
                        ++judged;
                        // from and to bound the part of the block printed here, and a caption that
                        // is whole runs from 0 to the block's height. Half a pixel is allowed for
                        // rounding. Either end missing means that the rest stands on another page.
                        if (cell.from > 0.5 || cell.to < cell.block->height() - 0.5) {
                            broken << QStringLiteral("%1 on %2 with %3 mm more: %4")
                                          .arg(cell.name, page.name)
                                          .arg(raised)
                                          .arg(cell.text);
                        }
                    }
                }
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
        // Every layout prints dozens of captions.
        qInfo("%d captions judged, %d rows continued", judged, continued);
        // Thirteen layouts with 20 captions on average, 260 in all. Fewer would mean that the
        // names gathered from the template no longer match the printed items and that the loop
        // skipped nearly everything.
        QVERIFY2(judged >= 13 * 20, qPrintable(QString::number(judged)));
    }

    void pdfExportHoldsEveryPage_data() { addTemplateItemRows(); }

    void pdfExportHoldsEveryPage()
    {
        QFETCH(QString, name);
        QFETCH(int, item);
        const auto report = render(name, itemFile(name, item));
        QVERIFY2(report->layout.error.isEmpty(), qPrintable(report->layout.error));
        const QString pdf = m_dir.filePath(name + QStringLiteral(".pdf"));
        // Prints with the engine that made the layout, which the report still holds; its
        // lastError() gives the reason if this fails.
        QVERIFY2(report->engine.printToPdf(pdf), qPrintable(report->engine.lastError()));
        QPdfDocument document;
        document.load(pdf);
        QCOMPARE(document.status(), QPdfDocument::Ready);
        // The layout was made at preview resolution, so equal counts show that the PDF breaks into
        // as many pages as the preview shows.
        QCOMPARE(document.pageCount(), report->layout.pages.size());
        if (qEnvironmentVariableIsSet("KEP_REPORT_PDF_DIR")) {
            // QFile::copy() does not overwrite, so a file left from an earlier run has to go
            // first. The result of remove() is not looked at, because on a first run there is
            // nothing to remove.
            QFile::remove(qEnvironmentVariable("KEP_REPORT_PDF_DIR") + QLatin1Char('/') + name +
                          ".pdf");
            QFile::copy(pdf, qEnvironmentVariable("KEP_REPORT_PDF_DIR") + QLatin1Char('/') + name +
                                 ".pdf");
        }
    }
};

int main(int argc, char *argv[])
{
    // The application has to exist before fonts and images are used and has to outlive the tests.
    // The class is passed as a factory, so the test object is created after the application and
    // not before it. The result of the run becomes the exit code.
    KEPApplication app(argc, argv);
    return KEPTest::runTestClasses({[] { return std::make_unique<TestReports>(); }}, argc, argv);
}

#include "test_reports.moc"
