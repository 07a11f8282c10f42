#include "KEPFileUtils.h"

#include "KEPUtilsLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QUuid>

#include <cerrno>
#include <limits>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
        qCDebug(kepUtils) << "copyDir: source and target overlap, refused";
        return false;
    }
    return copyTree(from, to);
}

QString KEPFileUtils::canonicalPath(const QString &path)
{
    return canonicalOrAbsolute(path);
}

QString KEPFileUtils::getTempFile()
{
    return QDir::tempPath() + QLatin1Char('/') + QUuid::createUuid().toString();
}

void KEPFileUtils::parseCSVRecords(const QString &text, const CSVRecordReader &reader)
{
    // One vector of fields serves every line.
    QVector<QStringRef> fields;
    const QVector<QStringRef> lines =
        QStringRef(&text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QStringRef &line : lines) {
        fields.resize(0);
        int from = 0;
        for (int comma; (comma = line.indexOf(QLatin1Char(','), from)) >= 0; from = comma + 1) {
            fields.append(line.mid(from, comma - from));
        }
        fields.append(line.mid(from));
        reader(fields);
    }
}

void KEPFileUtils::readCSVRecords(const QString &path, const CSVRecordReader &reader)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return;
    }
    QTextStream stream(&file);
    parseCSVRecords(stream.readAll(), reader);
}

namespace {

void appendCSVRecord(QList<QStringList> &records, const QVector<QStringRef> &fields)
{
    QStringList record;
    record.reserve(fields.size());
    for (const QStringRef &field : fields) {
        record.append(field.toString());
    }
    records.append(record);
}

} // namespace

QList<QStringList> KEPFileUtils::parseCSVText(const QString &text)
{
    QList<QStringList> records;
    parseCSVRecords(
        text, [&records](const QVector<QStringRef> &fields) { appendCSVRecord(records, fields); });
    return records;
}

QList<QStringList> KEPFileUtils::readCSVFile(const QString &path)
{
    QList<QStringList> records;
    readCSVRecords(
        path, [&records](const QVector<QStringRef> &fields) { appendCSVRecord(records, fields); });
    return records;
}

QByteArray KEPFileUtils::readFileBinary(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(kepUtils) << "readFileBinary:" << path << "fail!!!!!!!!!!!!!!!!!";
        return {};
    }
    return file.readAll();
}

namespace {

std::function<void(const QString &)> &judgedHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// Why a chosen file could not be looked at or opened, as the file system
// said: ENOENT is a missing file, EACCES a permission refused on the file
// or a folder above it; nothing said is a failure of no known cause.
KEPFailure notOpened(const QString &path, int error)
{
    const KEPCause cause = causeOfErrno(error);
    return KEPFailure::of(cause == KEPCause::None ? KEPCause::Failed : cause, path, error);
}

} // namespace

// The chosen-file test up to the open: the path is judged by the file
// system, then opened without waiting on it, and what was opened is judged
// again (the path may have been replaced by a pipe meanwhile). False when
// the file is not to be read; its failure then says why.
bool KEPFileUtils::openChosenFile(const QString &path, qint64 limit, KEPChosenFile &chosen,
                                  QFile &file)
{
#ifdef Q_OS_UNIX
    // The file system's own answer: a folder on the way that the user may
    // not enter (EACCES) is no missing file (ENOENT).
    struct stat found;
    if (::stat(QFile::encodeName(path).constData(), &found) != 0) {
        chosen.failure = notOpened(path, errno);
        return false;
    }
    chosen.size = found.st_size;
    if (!S_ISREG(found.st_mode)) {
        chosen.failure = KEPFailure::of(KEPCause::NotRegular, path);
        return false;
    }
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        chosen.failure = notOpened(path, ENOENT);
        return false;
    }
    chosen.size = info.size();
    if (!info.isFile()) {
        chosen.failure = KEPFailure::of(KEPCause::NotRegular, path);
        return false;
    }
#endif
    if (chosen.size > limit) {
        chosen.failure = KEPFailure::beyond(KEPLimit::FileSize, limit, path);
        return false;
    }
#ifdef Q_OS_UNIX
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        chosen.failure = notOpened(path, errno);
        return false;
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        chosen.failure = KEPFailure::of(KEPCause::NotRegular, path);
        return false;
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        chosen.failure = notOpened(path, 0);
        return false;
    }
    // What was opened may not be what the path showed a moment before.
    chosen.size = qint64(status.st_size);
    if (chosen.size > limit) {
        chosen.failure = KEPFailure::beyond(KEPLimit::FileSize, limit, path);
        return false;
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        chosen.failure =
            notOpened(path, file.error() == QFileDevice::PermissionsError ? EACCES : 0);
        return false;
    }
#endif
    if (judgedHook()) {
        judgedHook()(path);
    }
    return true;
}

KEPChosenFile KEPFileUtils::readChosenFile(const QString &path, qint64 limit)
{
    KEPChosenFile chosen;
    QFile file;
    if (!openChosenFile(path, limit, chosen, file)) {
        return chosen;
    }
    // In pieces: a read of limit + 1 at once would reserve that much.
    constexpr qint64 pieceBytes = 1 << 16;
    const qint64 most = limit + 1;
    while (chosen.bytes.size() < most) {
        const QByteArray piece = file.read(qMin(pieceBytes, most - chosen.bytes.size()));
        if (piece.isEmpty()) {
            break;
        }
        chosen.bytes += piece;
    }
    if (file.error() != QFileDevice::NoError) {
        chosen.bytes.clear();
        chosen.failure = notOpened(path, 0);
        return chosen;
    }
    if (chosen.bytes.size() > limit) {
        chosen.size = chosen.bytes.size();
        chosen.bytes.clear();
        chosen.failure = KEPFailure::beyond(KEPLimit::FileSize, limit, path);
        return chosen;
    }
    return chosen;
}

KEPChosenFile KEPFileUtils::judgeChosenFile(const QString &path)
{
    KEPChosenFile chosen;
    QFile file;
    openChosenFile(path, std::numeric_limits<qint64>::max(), chosen, file);
    return chosen;
}

void KEPFileUtils::setJudgedHookForTesting(std::function<void(const QString &path)> hook)
{
    judgedHook() = std::move(hook);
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
