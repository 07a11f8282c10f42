/*
 * Lets the report engine read the declaration through the connection the main model already has,
 * and prepares template text for it. modelReadFile() gives the path that pointAtDeclarationFile()
 * can write into a template; when the engine later asks for a connection by that path, modelFile()
 * recognises it and the model's own handle is lent. For a path the model does not hold, the
 * answers are a null handle and the name unchanged.
 */
#include "KEPReportLoading.h"

#include "KEPDatabaseKey.h"
#include "KEPDeclarationBounds.h"
#include "KEPMainModel.h"
#include "KEPStorageDefinition.h"

#include <QFileInfo>
#include <QRegularExpression>

KEPDbCredentialsProvider::~KEPDbCredentialsProvider() = default;

QString KEPDbCredentialsProvider::getUserName(const QString &connectionName)
{
    Q_UNUSED(connectionName)
    return QString();
}

QString KEPDbCredentialsProvider::getPassword(const QString &connectionName)
{
    // QStringLiteral builds the string at compile time, so KEP_DATABASE_KEY has to be a string
    // literal, not a variable.
    Q_UNUSED(connectionName)
    return QStringLiteral(KEP_DATABASE_KEY);
}

namespace {

// The model's file when the path names it: the file the user opened, or
// the private copy its storage reads for a viewed one.
const KEPStorageWrapper *modelFile(const QString &databaseName)
{
    // Asking for the model is not a plain lookup: it can make the model or try to open its current
    // file.
    const KEPMainModel *model = KEPMainModel::getModel();
    const KEPStorageWrapper *wrapper = model ? model->m_pStorageWapper.get() : nullptr;
    if (!wrapper || !wrapper->storage()) {
        return nullptr;
    }
    // A viewing window's report is of its viewed file alone: it reads
    // through the viewing's connection, whatever the template names, and
    // nothing opens the file by name.
    if (model->isViewing()) {
        return wrapper;
    }
    // The same file, whatever way its path is written.
    const QString named = QFileInfo(databaseName).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist. Without this test, a missing
    // file would equal another missing one, empty against empty, and be taken for the opened file.
    if (named.isEmpty()) {
        return nullptr;
    }
    // Either path counts: the one the wrapper goes by or the one its storage reads. Being
    // canonical, "/a/b/../x" and "/a/x" compare equal.
    const bool opened = named == QFileInfo(wrapper->filePath()).canonicalFilePath() ||
                        named == QFileInfo(wrapper->storage()->path()).canonicalFilePath();
    return opened ? wrapper : nullptr;
}

} // namespace

// The handle is lent, not given: it belongs to the model's storage and must not be closed by the
// borrower or used after the model lets the storage go.
sqlite3 *KEPDbCredentialsProvider::openConnection(const QString &connectionName,
                                                  const QString &databaseName)
{
    Q_UNUSED(connectionName)
    const KEPStorageWrapper *wrapper = modelFile(databaseName);
    return wrapper ? wrapper->storage()->handle() : nullptr;
}

QString KEPDbCredentialsProvider::fileName(const QString &connectionName,
                                           const QString &databaseName)
{
    Q_UNUSED(connectionName)
    const KEPStorageWrapper *wrapper = modelFile(databaseName);
    // Gives the wrapper's path even when the template names the path its storage reads, so a
    // private copy's name is not what comes back.
    return wrapper ? wrapper->filePath() : databaseName;
}

QVector<KEPUntrustedTable> KEPDbCredentialsProvider::tableDefinitions(const QString &connectionName)
{
    Q_UNUSED(connectionName)
    return KEPDeclarationBounds::untrustedTables(declarationTables());
}

namespace KEPReportLoading {

namespace {

const QString kOpeningTag = QStringLiteral("<databaseName Type=\"QString\">");
const QString kClosingTag = QStringLiteral("</databaseName>");

// The name is looked for as plain text anywhere in `subItemNames`. "集成电路人才,人工智能人才" ticks both
// boxes, and an empty text leaves both as "□".
QString box(const QString &subItemNames, const QString &name)
{
    return (subItemNames.contains(name) ? QStringLiteral("☑") : QStringLiteral("□")) + name;
}

} // namespace

QByteArray pointAtDeclarationFile(const QByteArray &templateBytes, const QString &path)
{
    // "[^<]+" needs at least one character, which passes over empty elements, and stops at the
    // next tag, so one match cannot run across two elements.
    static const QRegularExpression element(QRegularExpression::escape(kOpeningTag) +
                                            QStringLiteral("[^<]+") +
                                            QRegularExpression::escape(kClosingTag));
    // Put together by hand: a path is text, never a replacement pattern.
    const QString replacement = kOpeningTag + path.toHtmlEscaped() + kClosingTag;
    const QString text = QString::fromUtf8(templateBytes);
    QString pointed;
    int copied = 0;
    QRegularExpressionMatchIterator matches = element.globalMatch(text);
    // `copied` is the end of the last element replaced. Each round adds the text between it and
    // the next match, then the replacement. With matches at 10 to 50 and 70 to 110, the pieces
    // kept are 0 to 10, 50 to 70 and, after the loop, everything from 110. Without a match the
    // whole text is kept.
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        pointed += text.midRef(copied, match.capturedStart() - copied);
        pointed += replacement;
        copied = match.capturedEnd();
    }
    pointed += text.midRef(copied);
    return pointed.toUtf8();
}

QString modelReadFile()
{
    const KEPMainModel *model = KEPMainModel::getModel();
    const KEPStorageWrapper *wrapper = model ? model->m_pStorageWapper.get() : nullptr;
    return wrapper && wrapper->storage() ? wrapper->storage()->path() : currentDbFilePath;
}

QString integratedCircuitBox(const QString &subItemNames)
{
    return box(subItemNames, QStringLiteral("集成电路人才"));
}

QString artificialIntelligenceBox(const QString &subItemNames)
{
    return box(subItemNames, QStringLiteral("人工智能人才"));
}

} // namespace KEPReportLoading
