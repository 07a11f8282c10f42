#pragma once

#include "KEPReportLayout.h"
#include "KEPUntrustedDatabase.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

class QPagedPaintDevice;
struct sqlite3;

namespace KEPReport {

class DataReader;
class DataSet;

// Answers the user name and password of a template's database connection.
class IDbCredentialsProvider
{
public:
    virtual ~IDbCredentialsProvider() = default;
    virtual QString getUserName(const QString &connectionName) = 0;
    virtual QString getPassword(const QString &connectionName) = 0;
    // A connection the provider's owner already holds open and keyed on the
    // file, so that the report reads through it instead of opening the file
    // and deriving its key again; null when it holds none. The engine only
    // reads through it, never closes it, and uses it only while it reads.
    virtual sqlite3 *openConnection(const QString &connectionName, const QString &databaseName)
    {
        Q_UNUSED(connectionName)
        Q_UNUSED(databaseName)
        return nullptr;
    }
    // The file the connection reads as its user knows it, for the words of
    // a failure; a file read through its private copy is named by its own
    // path. Empty: the template's databaseName.
    virtual QString fileName(const QString &connectionName, const QString &databaseName)
    {
        Q_UNUSED(connectionName)
        Q_UNUSED(databaseName)
        return QString();
    }
    // What a file the engine opens by name (no connection lent) is judged
    // against: the same table definitions as the client's own opening of a
    // file that may come from anyone, so that both give one verdict.
    virtual QVector<KEPUntrustedTable> tableDefinitions(const QString &connectionName)
    {
        Q_UNUSED(connectionName)
        return {};
    }
};

// The engine's data side: the credentials provider and the report variables.
class IDataSourceManager
{
public:
    // The provider is not taken over: its owner keeps it alive for as long as
    // the engine, and destroys it after the engine.
    virtual void registerDbCredentialsProvider(IDbCredentialsProvider *provider) = 0;
    // A value set by name holds over the template's default, also for a
    // template loaded afterwards.
    virtual void setReportVariable(const QString &name, const QVariant &value) = 0;
    virtual QVariant variable(const QString &name) const = 0;
    virtual bool containsVariable(const QString &name) const = 0;

protected:
    ~IDataSourceManager() = default;
};

// What a print or an export gave: done, or the failure with its cause (the
// template not read, the data not read whole, on the file; the budget
// crossed; the printer refusing; no pages in the range chosen; pages not
// painted; for an export, the file that could not be written whole).
struct [[nodiscard]] Printed
{
    KEPFailure failure;
    // The failure lies in the file written (its folder, its disk), not in
    // the report: it is told in the words of a report file.
    bool inFile = false;

    explicit operator bool() const { return !failure.failed(); }
};

// Holds one report: its template, the data its queries read from the
// declaration file, and its pages laid out per resolution.
class ReportEngine : public QObject
{
    Q_OBJECT
public:
    // The preview lays pages out as the PDF export does.
    static constexpr int kPreviewResolution = 1200;

    explicit ReportEngine(QObject *parent = nullptr);
    ~ReportEngine() override;

    IDataSourceManager *dataManager() const;
    // A template that is not read leaves no report: every layout after it
    // fails with ReportTemplate.
    bool loadFromByteArray(QByteArray *data);
    // Why the last load, data read or print failed, in the engine's words,
    // for the log; the cause a user reads comes with each call's own result.
    QString lastError() const;

    // How layout() waits for pages it lays out anew.
    enum class Wait {
        // On the caller's thread.
        Blocking,
        // In steps between which the caller's thread serves its events (a
        // window stays responsive, and may even change or close the
        // report meanwhile); on the application's thread only, elsewhere as
        // Blocking.
        ServingEvents,
    };

    // The pages laid out for a resolution; its error is set when the
    // template is missing, its data cannot be read whole or the layout
    // crossed its budget (LayoutBudget), the last two with their failure.
    ReportLayout layout(int dpi, Wait wait = Wait::Blocking);
    // Paints the pages from firstPage to lastPage (numbered from 1; 0 for
    // the first or the last) onto a paged device set up by its owner (a
    // printer, a PDF writer), at the device's resolution, each page on paper
    // of its own size and from the paper's corner.
    Printed printReport(QPagedPaintDevice *device, int firstPage = 0, int lastPage = 0);
    // Writes the pages (as printReport numbers them) into a PDF file that
    // takes the path's place once it is whole: a new file of mode 600, never
    // the file or link that was there (KEPNewFile). Where the file could not
    // be written whole, the result's failure is the file's (inFile), and no
    // file is left.
    Printed printToPdf(const QString &path, int firstPage = 0, int lastPage = 0);

    // Lays the pages out within another budget from now on.
    void setLayoutBudgetForTesting(const LayoutBudget &budget);

signals:
    void reportChanged();

private:
    class DataManager;

    void invalidate(bool data);
    // begun says whether the painting began on the device.
    Printed paintReport(QPagedPaintDevice *device, int firstPage, int lastPage,
                        const QString &beginError, bool *begun = nullptr);
    QHash<QString, QVariant> effectiveVariables() const;
    ReportLayout layoutServingEvents(int dpi);

    std::unique_ptr<DataManager> m_dataManager;
    // Held by a layout that serves events while it runs.
    std::shared_ptr<const ReportDocument> m_document;
    std::unique_ptr<DataReader> m_reader;
    std::shared_ptr<const DataSet> m_data;
    // Counts the changes of template, data and variables, so that pages laid
    // out while one came are not kept.
    int m_generation = 0;
    LayoutBudget m_budget;
    KEPFailure m_dataFailure;
    QHash<int, ReportLayout> m_layouts;
    QString m_lastError;
};

} // namespace KEPReport
