/*
 * Builds encrypted database files for the report tests, loads report templates that read them, and
 * searches the layouts that come out. A Declaration makes and keys a fresh file and writes rows
 * through its own connection; templateFor puts that file's path into a fixture template, and
 * LoadedReport hands the result to an engine with a credentials provider. The search helpers then
 * read a finished layout by name. Failures come back as flags, empty bytes or null pointers, so a
 * caller has to check them before going on.
 */
#include "ReportFixture.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace ReportFixture {

const char kKey[] = "Fx7#k;q";

namespace {

const char *const kSchema[] = {
    "CREATE TABLE Declarer_ImBasicInfo(id INTEGER PRIMARY KEY, name TEXT, idName TEXT, time TEXT,"
    " ZhengJianZhao BLOB, mainStory TEXT, introduction TEXT, baseResume TEXT, _USE_FOR_CHECK TEXT)",
    "CREATE TABLE Declarer_ImEduBackground(id INTEGER PRIMARY KEY, startTime TEXT, endTime TEXT,"
    " nameOfCollegeInChinese TEXT, nameOfCollegeInChineseOther TEXT, _USE_FOR_CHECK TEXT)",
    "CREATE TABLE Declarer_ImEntHonor(id INTEGER PRIMARY KEY, time TEXT, name TEXT, _USE_FOR_CHECK "
    "TEXT)",
    "CREATE TABLE Declarer_ImSocialOrgSitu(id INTEGER PRIMARY KEY, orgName TEXT, _USE_FOR_CHECK "
    "TEXT)",
};

} // namespace

Declaration::Declaration(const QString &folder)
{
    // Leaves m_db null and m_valid false; execute then returns false, and closing a null handle in
    // the destructor does nothing.
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(folder)) {
        return;
    }
    m_path = QDir(m_dir.path()).filePath(folder + QStringLiteral("/db"));
    const QByteArray path = m_path.toUtf8();
    // The key has to follow the open directly, before a statement touches the file. sizeof counts
    // the terminating zero of the array, which is not part of the key.
    m_valid = sqlite3_open(path.constData(), &m_db) == SQLITE_OK &&
              sqlite3_key(m_db, kKey, int(sizeof(kKey) - 1)) == SQLITE_OK;
    for (const char *sql : kSchema) {
        m_valid = m_valid && execute(QString::fromUtf8(sql));
    }
}

Declaration::~Declaration()
{
    // Runs before m_dir is destroyed, so the file is closed by the time its folder is removed.
    sqlite3_close(m_db);
}

bool Declaration::execute(const QString &sql, const QVariantList &values)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    bool ok = m_db && sqlite3_prepare_v2(m_db, text.constData(), text.size(), &statement,
                                         nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        // A null QString makes a null QVariant, so QString() is stored as NULL, while an empty but
        // non-null string is stored as empty text.
        if (value.isNull()) {
            ok = sqlite3_bind_null(statement, i + 1) == SQLITE_OK;
        } else if (value.type() == QVariant::ByteArray) {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone at the end of this
            // block, before the step.
            ok = sqlite3_bind_blob(statement, i + 1, bytes.constData(), bytes.size(),
                                   SQLITE_TRANSIENT) == SQLITE_OK;
        } else {
            const QByteArray utf8 = value.toString().toUtf8();
            ok = sqlite3_bind_text(statement, i + 1, utf8.constData(), utf8.size(),
                                   SQLITE_TRANSIENT) == SQLITE_OK;
        }
    }
    // A statement that yields a row stops at SQLITE_ROW and counts as failed, so this suits
    // inserts and schema changes, not queries.
    ok = ok && sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return ok;
}

QByteArray templateFor(const QString &fixture, const QString &databasePath)
{
    QFile file(QStringLiteral(KEP_REPORT_FIXTURES "/") + fixture);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression pattern(
        QStringLiteral("<databaseName Type=\"QString\">[^<]+</databaseName>"));
    text.replace(pattern, QStringLiteral("<databaseName Type=\"QString\">%1</databaseName>")
                              .arg(databasePath.toHtmlEscaped()));
    return text.toUtf8();
}

// An unreadable fixture yields empty bytes, which the engine refuses, so isLoaded() is then false.
LoadedReport::LoadedReport(const QString &fixture, const QString &databasePath,
                           const QString &password)
    : m_provider(password), m_engine(std::make_unique<KEPReport::ReportEngine>())
{
    m_engine->dataManager()->registerDbCredentialsProvider(&m_provider);
    QByteArray bytes = templateFor(fixture, databasePath);
    m_loaded = m_engine->loadFromByteArray(&bytes);
}

QStringList bandNames(const KEPReport::LayoutPage &page)
{
    QStringList names;
    for (const KEPReport::LayoutBand &band : page.bands) {
        names.append(band.name);
    }
    return names;
}

QList<KEPReport::LayoutItem> itemsNamed(const KEPReport::ReportLayout &layout, const QString &name)
{
    QList<KEPReport::LayoutItem> found;
    for (const KEPReport::LayoutPage &page : layout.pages) {
        for (const KEPReport::LayoutBand &band : page.bands) {
            for (const KEPReport::LayoutItem &item : band.items) {
                if (item.name == name) {
                    found.append(item);
                }
            }
        }
    }
    return found;
}

QList<int> pagesNamed(const KEPReport::ReportLayout &layout, const QString &name)
{
    QList<int> found;
    for (int i = 0; i < layout.pages.size(); ++i) {
        if (layout.pages.at(i).name == name) {
            found.append(i);
        }
    }
    return found;
}

// Data rows count from 0; the default row of -1 finds bands outside a list, such as headers. The
// pointer leads into page and lives no longer than it.
const KEPReport::LayoutBand *bandNamed(const KEPReport::LayoutPage &page, const QString &name,
                                       int row)
{
    for (const KEPReport::LayoutBand &band : page.bands) {
        if (band.name == name && band.row == row) {
            return &band;
        }
    }
    return nullptr;
}

const KEPReport::LayoutItem *itemNamed(const KEPReport::LayoutPage &page, const QString &name)
{
    for (const KEPReport::LayoutBand &band : page.bands) {
        for (const KEPReport::LayoutItem &item : band.items) {
            if (item.name == name) {
                return &item;
            }
        }
    }
    return nullptr;
}

QString statement(int length)
{
    static const QString sentences[] = {
        QStringLiteral("本人长期从事先进制造技术研究与应用，主持完成多项国家级和省部级科研项目。"),
        QStringLiteral("在担任企业技术负责人期间，带领团队攻克关键工艺难题，实现核心装备国产化。"),
        QStringLiteral(
            "Key results: 12 patents, 3 standards, and a production line of 2,000 units per year."),
        QStringLiteral("注重人才培养，建立技能大师工作室，累计培养高级技师四十余名。"),
    };
    QString text = QStringLiteral("    ");
    for (int i = 0; text.size() < length; ++i) {
        text += sentences[i % 4];
        if (i % 5 == 4) {
            text += QStringLiteral("\n    ");
        }
    }
    // The text opens with four blanks, so trimming and prepending four keeps the length:
    // statement(10) is four blanks and six characters. Trimming also drops blanks at the cut,
    // which a printed cell would lose as well.
    return text.left(length).trimmed().prepend(QStringLiteral("    "));
}

} // namespace ReportFixture
