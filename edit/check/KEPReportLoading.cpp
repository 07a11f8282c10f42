#include "KEPReportLoading.h"

#include "KEPDatabaseKey.h"
#include "KEPMainModel.h"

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
    Q_UNUSED(connectionName)
    return QStringLiteral(KEP_DATABASE_KEY);
}

sqlite3 *KEPDbCredentialsProvider::openConnection(const QString &connectionName,
                                                  const QString &databaseName)
{
    Q_UNUSED(connectionName)
    const std::shared_ptr<KEPStorageWrapper> &wrapper = KEPMainModel::getModel()->m_pStorageWapper;
    if (!wrapper || !wrapper->storage()) {
        return nullptr;
    }
    // The same file, whatever way its path is written.
    const QString open = QFileInfo(wrapper->filePath()).canonicalFilePath();
    if (open.isEmpty() || open != QFileInfo(databaseName).canonicalFilePath()) {
        return nullptr;
    }
    return wrapper->storage()->handle();
}

namespace KEPReportLoading {

namespace {

const QString kOpeningTag = QStringLiteral("<databaseName Type=\"QString\">");
const QString kClosingTag = QStringLiteral("</databaseName>");

QString box(const QString &subItemNames, const QString &name)
{
    return (subItemNames.contains(name) ? QStringLiteral("☑") : QStringLiteral("□")) + name;
}

} // namespace

QByteArray pointAtDeclarationFile(const QByteArray &templateBytes, const QString &path)
{
    static const QRegularExpression element(QRegularExpression::escape(kOpeningTag) +
                                            QStringLiteral("[^<]+") +
                                            QRegularExpression::escape(kClosingTag));
    // Put together by hand: a path is text, never a replacement pattern.
    const QString replacement = kOpeningTag + path.toHtmlEscaped() + kClosingTag;
    const QString text = QString::fromUtf8(templateBytes);
    QString pointed;
    int copied = 0;
    QRegularExpressionMatchIterator matches = element.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        pointed += text.midRef(copied, match.capturedStart() - copied);
        pointed += replacement;
        copied = match.capturedEnd();
    }
    pointed += text.midRef(copied);
    return pointed.toUtf8();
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
