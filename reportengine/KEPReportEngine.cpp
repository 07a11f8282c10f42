#include "KEPReportEngine.h"

#include "KEPNewFile.h"
#include "KEPReportData.h"

#include <QDebug>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace KEPReport {

class ReportEngine::DataManager : public IDataSourceManager
{
public:
    explicit DataManager(ReportEngine *engine) : m_engine(engine) {}

    void registerDbCredentialsProvider(IDbCredentialsProvider *provider) override
    {
        m_provider = provider;
        m_engine->invalidate(true);
    }

    void setReportVariable(const QString &name, const QVariant &value) override
    {
        m_variables.insert(name, value);
        m_engine->invalidate(false);
    }

    QVariant variable(const QString &name) const override
    {
        return m_engine->effectiveVariables().value(name);
    }

    bool containsVariable(const QString &name) const override
    {
        return m_engine->effectiveVariables().contains(name);
    }

    DbCredentials credentials(const QString &connection, const QString &databaseName) const
    {
        if (!m_provider) {
            return DbCredentials();
        }
        DbCredentials given;
        given.connection = m_provider->openConnection(connection, databaseName);
        // A lent connection is keyed already: the key is not even asked for.
        if (!given.connection) {
            given.userName = m_provider->getUserName(connection);
            given.password = m_provider->getPassword(connection);
        }
        return given;
    }

    const QHash<QString, QVariant> &variables() const { return m_variables; }

private:
    ReportEngine *m_engine;
    IDbCredentialsProvider *m_provider = nullptr;
    QHash<QString, QVariant> m_variables;
};

ReportEngine::ReportEngine(QObject *parent)
    : QObject(parent), m_dataManager(std::make_unique<DataManager>(this)),
      m_reader(std::make_unique<DataReader>())
{
}

ReportEngine::~ReportEngine() = default;

IDataSourceManager *ReportEngine::dataManager() const
{
    return m_dataManager.get();
}

bool ReportEngine::loadFromByteArray(QByteArray *data)
{
    auto document = std::make_unique<ReportDocument>();
    QString error;
    QStringList problems;
    const bool ok = data && readTemplate(*data, document.get(), &error, &problems);
    for (const QString &problem : qAsConst(problems)) {
        qWarning().noquote() << "report template:" << problem;
    }
    m_document = ok ? std::move(document) : nullptr;
    m_lastError = ok ? QString() : (data ? error : QStringLiteral("报表模板为空"));
    invalidate(true);
    return ok;
}

QString ReportEngine::lastError() const
{
    return m_lastError;
}

void ReportEngine::invalidate(bool data)
{
    if (data) {
        m_data.reset();
        m_dataError.clear();
    }
    m_layouts.clear();
    emit reportChanged();
}

QHash<QString, QVariant> ReportEngine::effectiveVariables() const
{
    QHash<QString, QVariant> variables;
    if (m_document) {
        for (const VariableDesc &variable : m_document->variables) {
            variables.insert(variable.name, variable.value);
        }
    }
    const QHash<QString, QVariant> &set = m_dataManager->variables();
    for (auto it = set.constBegin(); it != set.constEnd(); ++it) {
        variables.insert(it.key(), it.value());
    }
    return variables;
}

ReportLayout ReportEngine::layout(int dpi)
{
    ReportLayout failed;
    failed.dpi = dpi;
    if (!m_document) {
        failed.error = m_lastError.isEmpty() ? QStringLiteral("没有载入报表") : m_lastError;
        return failed;
    }
    if (!m_data) {
        m_data = std::make_unique<DataSet>();
        const DataManager *manager = m_dataManager.get();
        m_reader->read(
            *m_document,
            [manager](const QString &connection, const QString &databaseName) {
                return manager->credentials(connection, databaseName);
            },
            m_data.get(), &m_dataError);
    }
    if (!m_dataError.isEmpty()) {
        m_lastError = m_dataError;
        failed.error = m_dataError;
        return failed;
    }
    auto cached = m_layouts.constFind(dpi);
    if (cached == m_layouts.constEnd()) {
        cached =
            m_layouts.insert(dpi, layoutReport(*m_document, *m_data, effectiveVariables(), dpi));
    }
    return cached.value();
}

bool ReportEngine::printReport(QPagedPaintDevice *device, int firstPage, int lastPage)
{
    return paintReport(device, firstPage, lastPage, QStringLiteral("无法开始打印"));
}

bool ReportEngine::paintReport(QPagedPaintDevice *device, int firstPage, int lastPage,
                               const QString &beginError)
{
    const ReportLayout report = layout(device->logicalDpiX());
    if (!report.error.isEmpty()) {
        return false;
    }
    const int first = firstPage > 0 ? firstPage - 1 : 0;
    const int last =
        lastPage > 0 ? qMin(lastPage, report.pages.size()) - 1 : report.pages.size() - 1;
    if (first > last) {
        m_lastError = QStringLiteral("没有可打印的页面");
        return false;
    }
    const auto pageLayout = [&report](int index) {
        const QSizeF size = report.pages.at(index).size / 10;
        return QPageLayout(QPageSize(size, QPageSize::Millimeter), QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    };
    device->setPageLayout(pageLayout(first));
    QPainter painter;
    if (!painter.begin(device)) {
        m_lastError = beginError;
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = first; index <= last; ++index) {
        if (index > first) {
            if (report.pages.at(index).size != report.pages.at(index - 1).size) {
                device->setPageLayout(pageLayout(index));
            }
            device->newPage();
        }
        paintPage(&painter, report, index);
    }
    return painter.end();
}

bool ReportEngine::printToPdf(const QString &path, int firstPage, int lastPage, KEPFailure *failure)
{
    // The report holds the declaration: it is written into a new file of
    // its owner's alone, which takes the path's place only once it is whole.
    // A painter does not tell of its device's failed writes; the new file
    // does.
    const QString cannotWrite = QStringLiteral("无法写入文件“%1”").arg(path);
    bool painted = false;
    const KEPFailure written = KEPNewFile::write(path, [&](QIODevice *device) {
        QPdfWriter writer(device);
        writer.setResolution(kPreviewResolution);
        painted = paintReport(&writer, firstPage, lastPage, cannotWrite);
        return painted;
    });
    const bool fileFailed = written.failed() && (painted || written.error != 0);
    if (failure != nullptr) {
        *failure = fileFailed ? written : KEPFailure();
    }
    if (fileFailed) {
        m_lastError = cannotWrite;
    }
    return !written.failed();
}

} // namespace KEPReport
