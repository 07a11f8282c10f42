#include "KEPFileUtils.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QUuid>

namespace {

bool isSameOrInside(const QString &candidate, const QString &folder)
{
    // The root folder alone ends with its separator.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return candidate == folder || candidate.startsWith(prefix);
}

// The canonical form of a path that may not exist yet: the deepest existing
// ancestor made canonical, with the rest appended.
QString canonicalOrAbsolute(const QString &path)
{
    QFileInfo info(path);
    QString absolute = QDir::cleanPath(info.absoluteFilePath());
    QString existing = absolute;
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) {
            return absolute;
        }
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return canonical.isEmpty() ? absolute : canonical + rest;
}

bool copyTree(const QString &source, const QString &target)
{
    QDir(target).removeRecursively();
    if (!QDir().mkpath(target)) {
        return false;
    }
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString to = target + QLatin1Char('/') + entry.fileName();
        const bool ok = entry.isDir() ? copyTree(entry.absoluteFilePath(), to)
                                      : QFile::copy(entry.absoluteFilePath(), to);
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace

bool KEPFileUtils::copyDir(const QString &source, const QString &target)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists() || !sourceInfo.isDir()) {
        return false;
    }
    const QString from = sourceInfo.canonicalFilePath();
    const QString to = canonicalOrAbsolute(target);
    // Replacing the target first would wipe a source inside it, and copying
    // into the source would copy the copy.
    if (isSameOrInside(to, from) || isSameOrInside(from, to)) {
        qDebug() << "copyDir: source and target overlap, refused";
        return false;
    }
    return copyTree(from, to);
}

QString KEPFileUtils::getTempFile()
{
    return QDir::tempPath() + QLatin1Char('/') + QUuid::createUuid().toString();
}

QList<QStringList> KEPFileUtils::parseCSVText(const QString &text)
{
    QList<QStringList> records;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        records.append(line.split(QLatin1Char(','), Qt::KeepEmptyParts));
    }
    return records;
}

QList<QStringList> KEPFileUtils::readCSVFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QTextStream stream(&file);
    return parseCSVText(stream.readAll());
}

QByteArray KEPFileUtils::readFileBinary(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "readFileBinary:" << path << "fail!!!!!!!!!!!!!!!!!";
        return {};
    }
    return file.readAll();
}

QString KEPFileUtils::readFileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QTextStream stream(&file);
    return stream.readAll();
}

bool KEPFileUtils::writeBinaryFile(const QString &path, const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        return true;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
