#pragma once

#include "KEPReportEngine.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

struct sqlite3;

namespace ReportFixture {

// The key of the fixture declarations; deliberately not the deployment key.
extern const char kKey[];

// A temporary declaration file keyed with kKey, holding the tables the
// fixture templates read, written through the SQLCipher C interface.
class Declaration
{
public:
    // 'folder' is created below the temporary directory and holds the file.
    explicit Declaration(const QString &folder = QStringLiteral("KEPEditDatabase"));
    ~Declaration();
    Declaration(const Declaration &) = delete;
    Declaration &operator=(const Declaration &) = delete;

    QString path() const { return m_path; }
    bool isValid() const { return m_valid; }
    // The fixture's own keyed connection, open while the fixture lives.
    sqlite3 *handle() const { return m_db; }
    // Runs one statement with positional values (texts, byte arrays, null).
    bool execute(const QString &sql, const QVariantList &values = {});

private:
    QTemporaryDir m_dir;
    QString m_path;
    sqlite3 *m_db = nullptr; // keyed once: deriving the key is slow
    bool m_valid = false;
};

// A fixture template whose connection names 'databasePath', put into the
// document as the print code does: the path escaped for XML.
QByteArray templateFor(const QString &fixture, const QString &databasePath);

class Provider : public KEPReport::IDbCredentialsProvider
{
public:
    explicit Provider(const QString &password = QString::fromLatin1(kKey)) : m_password(password) {}
    QString getUserName(const QString &) override { return QString(); }
    QString getPassword(const QString &) override { return m_password; }
    sqlite3 *openConnection(const QString &, const QString &) override { return m_lent; }
    // Lends the engine an open connection from now on.
    void lend(sqlite3 *db) { m_lent = db; }

private:
    QString m_password;
    sqlite3 *m_lent = nullptr;
};

// An engine with a provider (destroyed after the engine) and a loaded
// fixture template.
class LoadedReport
{
public:
    LoadedReport(const QString &fixture, const QString &databasePath,
                 const QString &password = QString::fromLatin1(kKey));
    bool isLoaded() const { return m_loaded; }
    KEPReport::ReportEngine &engine() { return *m_engine; }
    Provider &provider() { return m_provider; }
    KEPReport::ReportLayout layout()
    {
        return m_engine->layout(KEPReport::ReportEngine::kPreviewResolution);
    }

private:
    Provider m_provider;
    std::unique_ptr<KEPReport::ReportEngine> m_engine;
    bool m_loaded = false;
};

// Layout queries.
QStringList bandNames(const KEPReport::LayoutPage &page);
QList<KEPReport::LayoutItem> itemsNamed(const KEPReport::ReportLayout &layout, const QString &name);
QList<int> pagesNamed(const KEPReport::ReportLayout &layout, const QString &name);
const KEPReport::LayoutBand *bandNamed(const KEPReport::LayoutPage &page, const QString &name,
                                       int row = -1);
const KEPReport::LayoutItem *itemNamed(const KEPReport::LayoutPage &page, const QString &name);

// A statement of about 'length' characters in paragraphs, as applicants
// write them.
QString statement(int length);

} // namespace ReportFixture
