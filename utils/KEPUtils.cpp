/*
 * Supplies name, time and version strings, derives a device identifier and appends messages to a
 * dated log. For the identifier, a disk tool's output is cleaned first, and the machine's own id
 * stands in when nothing is left. A log message goes to a path worked out from today's date, in a
 * file opened for that one write.
 */
#include "KEPUtils.h"

#include "KEPFileModes.h"
#include "KEPUserFolders.h"
#include "KEPUtilsLogging.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextStream>
#include <QUuid>

namespace {

// Applies separately to starting and to finishing, so a caller can be blocked for about a minute.
constexpr int kDiskQueryTimeoutMs = 30000;

QString runDiskQuery()
{
    QProcess process;
#ifdef Q_OS_WIN
    process.start(QStringLiteral("wmic diskdrive where index=0 get serialnumber"));
#else
    // The first whole disk's serial; loop and partition devices are skipped.
    process.start(QStringLiteral("lsblk"),
                  {QStringLiteral("-dn"), QStringLiteral("-o"), QStringLiteral("TYPE,SERIAL")});
#endif
    if (!process.waitForStarted(kDiskQueryTimeoutMs)) {
        return {};
    }
    if (!process.waitForFinished(kDiskQueryTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
    }
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
#ifdef Q_OS_WIN
    return output;
#else
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList parts = line.simplified().split(QLatin1Char(' '));
        // The first disk row decides even without a serial: "disk" alone gives an empty string,
        // "disk AB 12" gives "AB 12".
        if (parts.value(0) == QLatin1String("disk")) {
            return parts.mid(1).join(QLatin1Char(' '));
        }
    }
    return {};
#endif
}

} // namespace

QString KEPUtils::generateUniqueName()
{
    // Dropping two braces and four hyphens from the 38-character form leaves 32 hex digits.
    return QUuid::createUuid().toString().remove(QRegularExpression(QStringLiteral("[{}-]")));
}

QString KEPUtils::getCurDateTime()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString KEPUtils::getCurVersion()
{
    return QStringLiteral("110");
}

QString KEPUtils::cleanDiskSerial(const QString &output)
{
    QString text = output;
    // For example, "SerialNumber \r\nAB12 \r\n" loses its heading and line ends, then the outer
    // spaces, leaving "AB12".
    text.remove(QStringLiteral("serialnumber"), Qt::CaseInsensitive);
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text.simplified();
}

QString KEPUtils::deviceIdFrom(const QString &cleanedSerial, const QByteArray &machineId)
{
    if (!cleanedSerial.isEmpty()) {
        return cleanedSerial;
    }
    // Each byte becomes two hex digits, so the bytes of "ab" give "6162"; with no bytes the
    // identifier is empty.
    return QString::fromLatin1(machineId.toHex()).toLower().remove(QLatin1Char(' '));
}

QString KEPUtils::getDeviceId()
{
    const QString serial = cleanDiskSerial(runDiskQuery());
    const QByteArray machineId = QSysInfo::machineUniqueId();
    // Identifiers are device data: report only whether each source answered.
    qCDebug(kepUtils) << " machineUniqueId: " << (machineId.isEmpty() ? "none" : "present");
    qCDebug(kepUtils) << " serialnumber:" << (serial.isEmpty() ? "none" : "present");
    return deviceIdFrom(serial, machineId);
}

QString KEPUtils::getLogPath()
{
    const QString path = KEPUserFolders::userFilesFolder() + QLatin1Char('/') +
                         QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral(".log");
    qCDebug(kepUtils) << "LogPath: " << path;
    return path;
}

void KEPUtils::writeToLogFile(QString message)
{
    // The path is worked out for each message, so the first one after midnight starts the new
    // day's file.
    QFile file(getLogPath());
    if (!KEPFileModes::openPrivate(&file,
                                   QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qCWarning(kepUtils) << "无法打开文件以进行写入";
        return;
    }
    QTextStream stream(&file);
    stream << QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) << ' ' << message << '\n';
}

QString KEPUtils::photoFilter()
{
    return QStringLiteral("图片(*.jpg *.jpeg *.png)");
}
