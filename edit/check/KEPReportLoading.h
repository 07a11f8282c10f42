#pragma once

#include "KEPReportEngine.h"

#include <QByteArray>
#include <QString>

// Answers the report engine's connection with the database key; the user
// name stays empty. A report of the file the main model holds open reads
// through the model's connection, so the key is derived once per file; for
// a viewed file that is the one viewing's judged, bounded connection on its
// private copy that the window's pages read, whatever the template names,
// so the report shows what they show and fails where they fail. A file nothing holds open is judged
// against the declaration's tables, as a viewed file is.
class KEPDbCredentialsProvider : public KEPReport::IDbCredentialsProvider
{
public:
    ~KEPDbCredentialsProvider() override;
    QString getUserName(const QString &connectionName) override;
    QString getPassword(const QString &connectionName) override;
    sqlite3 *openConnection(const QString &connectionName, const QString &databaseName) override;
    QString fileName(const QString &connectionName, const QString &databaseName) override;
    QVector<KEPUntrustedTable> tableDefinitions(const QString &connectionName) override;
};

namespace KEPReportLoading {

// The template with the text of every non-empty databaseName element
// replaced by the path, escaped for XML. Empty elements stay as they are.
QByteArray pointAtDeclarationFile(const QByteArray &templateBytes, const QString &path);

// The file the model reads, for the template: the working file, or the
// private copy of a viewed file, whose connection the report borrows.
QString modelReadFile();

// The texts of the two sub-item boxes of the special-support report, ticked
// where the sub-item names hold them.
QString integratedCircuitBox(const QString &subItemNames);
QString artificialIntelligenceBox(const QString &subItemNames);

} // namespace KEPReportLoading
