/*
 * Loads a report template, reads its data, lays it out in pages for a given resolution and paints
 * these on a printer or into a PDF file. Data and layouts are made on first need and kept, one
 * layout per dpi, and both printing roads go through layout. A new template, provider or variable
 * goes through invalidate, which drops what is stale, raises the generation and emits
 * reportChanged. Layout may serve events, so the engine can be changed or deleted while it runs.
 */
#include "KEPReportEngine.h"

#include "KEPCause.h"
#include "KEPNewFile.h"
#include "KEPReportData.h"
#include "KEPReportLogging.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QThread>

namespace KEPReport {

// Holds what the caller sets for the report: the provider, which it does not own, and the
// variables. Both setters invalidate the engine, so a preview that follows reportChanged is asked
// for a new layout at each call.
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
        // The data read stays: variables go into the layout and not into the reading, so only the
        // layouts are dropped.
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
        given.fileName = m_provider->fileName(connection, databaseName);
        // A lent connection is keyed already: the key is not even asked for.
        if (!given.connection) {
            given.tables = m_provider->tableDefinitions(connection);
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
        qCWarning(kepReport).noquote() << "report template:" << problem;
    }
    // A failed load drops the template loaded before as well, so layout then reports this failure
    // and not the old pages. A layout still running holds its own reference to the old document.
    m_document = ok ? std::move(document) : nullptr;
    m_lastError = ok ? QString() : (data ? error : QStringLiteral("报表模板为空"));
    if (!ok) {
        qCWarning(kepReport).noquote() << "report template not loaded:" << m_lastError;
    }
    // Comes after the document and the error are in place: a receiver of reportChanged may call
    // layout at once.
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
        m_dataFailure = KEPFailure();
    }
    m_layouts.clear();
    ++m_generation;
    emit reportChanged();
}

// Template values go in first and the caller's over them: a template value of 1 and a set value of
// 2 give 2. Names the template does not know are kept too.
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

ReportLayout ReportEngine::layout(int dpi, Wait wait)
{
    ReportLayout failed;
    failed.dpi = dpi;
    if (!m_document) {
        failed.error = m_lastError.isEmpty() ? QStringLiteral("没有载入报表") : m_lastError;
        failed.failure = KEPFailure::of(KEPCause::ReportTemplate, QString());
        return failed;
    }
    if (!m_data) {
        auto data = std::make_shared<DataSet>();
        const DataManager *manager = m_dataManager.get();
        m_dataFailure = m_reader->read(
            *m_document,
            [manager](const QString &connection, const QString &databaseName) {
                return manager->credentials(connection, databaseName);
            },
            data.get());
        // Kept after a failed read too, so that the failure is given again at each call without
        // another reading, until invalidate(true) clears both.
        m_data = std::move(data);
        if (m_dataFailure.failed()) {
            qCWarning(kepReport).noquote()
                << "report data not read whole, cause" << int(m_dataFailure.cause) << "code"
                << m_dataFailure.code << "errno" << m_dataFailure.error << m_dataFailure.detail;
        }
    }
    if (m_dataFailure.failed()) {
        m_lastError = QStringLiteral("报表数据无法完整读取");
        failed.error = m_lastError;
        failed.failure = m_dataFailure;
        return failed;
    }
    const auto cached = m_layouts.constFind(dpi);
    if (cached != m_layouts.constEnd()) {
        return cached.value();
    }
    const int generation = m_generation;
    const QPointer<ReportEngine> alive(this);
    ReportLayout laid =
        wait == Wait::ServingEvents
            ? layoutServingEvents(dpi)
            : layoutReport(*m_document, *m_data, effectiveVariables(), dpi, m_budget);
    // Served events may have deleted the engine: its members are then gone, and the local result
    // is all that can still be used.
    if (!alive) {
        return laid;
    }
    if (laid.failure.failed()) {
        laid.failure.path = m_reader->fileRead();
        m_lastError = laid.error;
        qCWarning(kepReport).noquote() << "report not laid out:" << laid.error;
    }
    // Pages of a template or of data that changed meanwhile are not kept.
    if (generation == m_generation) {
        m_layouts.insert(dpi, laid);
    }
    return laid;
}

ReportLayout ReportEngine::layoutServingEvents(int dpi)
{
    QCoreApplication *application = QCoreApplication::instance();
    // Events are served only on the application's own thread; elsewhere, or with no application,
    // the layout runs straight through.
    if (!application || QThread::currentThread() != application->thread()) {
        return layoutReport(*m_document, *m_data, effectiveVariables(), dpi, m_budget);
    }
    // Laid out on this thread, whose fonts the pages keep, in steps between
    // which the thread serves its events. What it reads is held for as long
    // as it runs, whatever the engine is given meanwhile.
    const std::shared_ptr<const ReportDocument> document = m_document;
    const std::shared_ptr<const DataSet> data = m_data;
    // A copy, so that serving is set for this run alone and m_budget stays without it.
    LayoutBudget budget = m_budget;
    budget.serve = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); };
    return layoutReport(*document, *data, effectiveVariables(), dpi, budget);
}

void ReportEngine::setLayoutBudgetForTesting(const LayoutBudget &budget)
{
    m_budget = budget;
    invalidate(false);
}

Printed ReportEngine::printReport(QPagedPaintDevice *device, int firstPage, int lastPage)
{
    return paintReport(device, firstPage, lastPage, QStringLiteral("无法开始打印"));
}

// Page numbers count from one, and zero or less leaves that end open: 2 to 9 of 5 pages paints the
// indexes 1 to 4. begun tells whether the painter started, by which printToPdf knows a refusal at
// the start from a later failure.
Printed ReportEngine::paintReport(QPagedPaintDevice *device, int firstPage, int lastPage,
                                  const QString &beginError, bool *begun)
{
    if (begun != nullptr) {
        *begun = false;
    }
    const auto refused = [](KEPCause cause) { return Printed{KEPFailure::of(cause, QString())}; };
    const ReportLayout report = layout(device->logicalDpiX());
    if (!report.error.isEmpty()) {
        return report.failure.failed() ? Printed{report.failure} : refused(KEPCause::NotPainted);
    }
    const int first = firstPage > 0 ? firstPage - 1 : 0;
    const int last =
        lastPage > 0 ? qMin(lastPage, report.pages.size()) - 1 : report.pages.size() - 1;
    // Holds for a start past the end (page 7 of 5: 6 > 4), for a reversed range, and for a report
    // without pages, whose last is -1.
    if (first > last) {
        m_lastError = QStringLiteral("没有可打印的页面");
        qCWarning(kepReport) << "no pages from" << firstPage << "to" << lastPage << "of"
                             << report.pages.size();
        return refused(KEPCause::NoPagesInRange);
    }
    const auto pageLayout = [&report](int index) {
        // Sizes are in tenths of a millimetre: 2100 by 2970 becomes 210 by 297 mm. A landscape
        // page already has the larger width, so Portrait keeps it as it is.
        const QSizeF size = report.pages.at(index).size / 10;
        return QPageLayout(QPageSize(size, QPageSize::Millimeter), QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    };
    device->setPageLayout(pageLayout(first));
    QPainter painter;
    if (!painter.begin(device)) {
        m_lastError = beginError;
        qCWarning(kepReport).noquote() << "painting did not begin:" << beginError;
        return refused(KEPCause::PrintRefused);
    }
    if (begun != nullptr) {
        *begun = true;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = first; index <= last; ++index) {
        // begin has opened the first page already; a newPage for it would leave a blank sheet in
        // front.
        if (index > first) {
            // A changed size must be set before newPage, as it takes hold from the next page on.
            if (report.pages.at(index).size != report.pages.at(index - 1).size) {
                device->setPageLayout(pageLayout(index));
            }
            device->newPage();
        }
        paintPage(&painter, report, index);
    }
    if (!painter.end()) {
        m_lastError = QStringLiteral("报表页面未能全部绘制");
        qCWarning(kepReport) << "painting did not end";
        return refused(KEPCause::NotPainted);
    }
    return Printed();
}

Printed ReportEngine::printToPdf(const QString &path, int firstPage, int lastPage)
{
    // The report holds the declaration: it is written into a new file of
    // its owner's alone, which takes the path's place only once it is whole.
    // A painter does not tell of its device's failed writes; the new file
    // does.
    const QString cannotWrite = QStringLiteral("无法写入文件“%1”").arg(path);
    Printed painted;
    bool begun = false;
    const KEPFailure written = KEPNewFile::write(path, [&](QIODevice *device) {
        QPdfWriter writer(device);
        // The preview's resolution, so the PDF takes the layout kept for the preview, with the
        // same page breaks, as long as that is still valid.
        writer.setResolution(kPreviewResolution);
        painted = paintReport(&writer, firstPage, lastPage, cannotWrite, &begun);
        return bool(painted);
    });
    // A writer that could not begin on the new file is the file's failure,
    // not the report's.
    const bool fileFailed =
        written.failed() && (painted || written.error != 0 ||
                             (!begun && painted.failure.cause == KEPCause::PrintRefused));
    // Three cases blame the file: the pages were painted yet the write failed, an errno was set,
    // or the painter was refused before it began. A range without pages also leaves begun false,
    // but its cause is NoPagesInRange, so without an errno it stays the report's failure.
    if (fileFailed) {
        m_lastError = cannotWrite;
        qCWarning(kepReport) << "report file not written, cause" << int(written.cause) << "errno"
                             << written.error;
        return Printed{written, true};
    }
    return painted;
}

} // namespace KEPReport
