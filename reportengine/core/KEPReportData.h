#pragma once

#include "KEPCause.h"
#include "KEPUntrustedDatabase.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

struct sqlite3;

namespace KEPReport {

struct ReportDocument;

// The rows one query read. Column names compare without regard to case, as
// in SQL.
class DataTable
{
public:
    DataTable() = default;
    DataTable(const QStringList &columns, QVector<QVector<QVariant>> rows);

    int rowCount() const { return m_rows.size(); }
    int columnIndex(const QString &name) const;
    QVariant value(int row, int column) const;

private:
    QHash<QString, int> m_columns; // lower-case name -> index
    QVector<QVector<QVariant>> m_rows;
};

// The data sources of a report by name; names compare without regard to case.
class DataSet
{
public:
    // The first source of a name is kept.
    void insert(const QString &name, const DataTable &table);
    const DataTable *table(const QString &name) const; // null when not defined

private:
    QHash<QString, DataTable> m_tables;
};

struct DbCredentials
{
    QString userName;
    QString password;
    // A connection already open on the file, read instead of opening it.
    sqlite3 *connection = nullptr;
    // The file as its user knows it, named in a failure (a viewed file, not
    // its private copy); empty: the template's databaseName.
    QString fileName;
    // What a file opened by name is judged against (see KEPSqlCipherDriver).
    QVector<KEPUntrustedTable> tables;
};

// The columns the document prints of each data source: every field of an
// item's text and every picture's column, on the pages and in the bands,
// by the source's name in lower case, each column in lower case.
QHash<QString, QSet<QString>> columnsPrinted(const ReportDocument &document);

// The query's statement narrowed to the columns of its result that
// `printed` names (lower case), in the result's order, on the connection:
// SQLite then reads no other column of a row (an attachment's bytes that
// no item shows stay in the file). A result with none of them keeps its
// rows and one column of its own. The query as it stands where it is not
// one statement that reads (its own run then fails as it would).
QString narrowedQuery(sqlite3 *db, const QString &query, const QSet<QString> &printed);

// Reads a template's queries through the "QSQLCIPHER" driver, read-only,
// whatever driver the template names, under connection names of its own;
// they are removed when the reader is destroyed.
class DataReader
{
public:
    using CredentialsSource =
        std::function<DbCredentials(const QString &connection, const QString &databaseName)>;

    DataReader();
    ~DataReader();
    DataReader(const DataReader &) = delete;
    DataReader &operator=(const DataReader &) = delete;

    // Every query's rows (only the columns the document prints of its
    // source, narrowedQuery), or a failure with its cause on the file and no
    // source at all: a connection that cannot be opened, or a query that
    // fails at any step, fails the whole read, so that no report is laid out
    // with values missing. The failure's detail is for the log.
    KEPFailure read(const ReportDocument &document, const CredentialsSource &credentials,
                    DataSet *data);

    // The file the last read read, as its user knows it.
    const QString &fileRead() const { return m_fileRead; }

private:
    QString m_prefix;
    QString m_fileRead;
    QStringList m_connections;
};

} // namespace KEPReport
