#include "KEPTemporaryCopies.h"

#include "KEPUtilsLogging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextStream>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

namespace {

const QString kCopyMark = QStringLiteral(".kep-");

// A copy, or the journal SQLite keeps beside a copy while it writes into it.
const QRegularExpression &copyNamePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\.kep-(\\d+)-[A-Za-z0-9]{6}(-journal)?$"));
    return pattern;
}

bool isRunning(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
#else
    // Without a way to ask, every writer counts as alive and nothing goes.
    Q_UNUSED(pid)
    return true;
#endif
}

QStringList readList(const QString &listFile)
{
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void writeList(const QString &listFile, const QStringList &folders)
{
    if (folders.isEmpty()) {
        QFile::remove(listFile);
        return;
    }
    QSaveFile file(listFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write(folders.join(QLatin1Char('\n')).toUtf8() + '\n');
        file.commit();
    }
}

} // namespace

namespace KEPTemporaryCopies {

std::unique_ptr<QTemporaryFile> create(const QString &target)
{
    const QFileInfo info(target);
    // QTemporaryFile creates its file with mode 600 and removes it when it
    // goes, unless told otherwise.
    auto copy = std::make_unique<QTemporaryFile>(
        info.absolutePath() + QLatin1Char('/') + info.fileName() + kCopyMark +
        QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
    if (!copy->open()) {
        qCDebug(kepUtils) << "KEPTemporaryCopies: no copy beside" << target << copy->errorString();
        return nullptr;
    }
    return copy;
}

bool isCopyName(const QString &fileName, qint64 *ownerPid)
{
    const QRegularExpressionMatch match = copyNamePattern().match(fileName);
    if (!match.hasMatch()) {
        return false;
    }
    if (ownerPid != nullptr) {
        *ownerPid = match.captured(1).toLongLong();
    }
    return true;
}

void rememberFolder(const QString &listFile, const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    QStringList folders = readList(listFile);
    if (!folders.contains(absolute)) {
        folders.append(absolute);
        writeList(listFile, folders);
    }
}

int removeStale(const QString &listFile)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int removed = 0;
    QStringList kept;
    for (const QString &folder : readList(listFile)) {
        bool living = false;
        const QFileInfoList entries =
            QDir(folder).entryInfoList({QStringLiteral("*") + kCopyMark + QStringLiteral("*")},
                                       QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo &entry : entries) {
            qint64 owner = 0;
            if (!isCopyName(entry.fileName(), &owner)) {
                continue;
            }
            // A copy written after this start began belongs to a writer that
            // is alive whatever its number says.
            if (isRunning(owner) || entry.lastModified().toUTC() > now) {
                living = true;
            } else if (QFile::remove(entry.absoluteFilePath())) {
                ++removed;
            }
        }
        if (living) {
            kept.append(folder);
        }
    }
    writeList(listFile, kept);
    return removed;
}

} // namespace KEPTemporaryCopies
