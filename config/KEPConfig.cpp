/*
 * Works out the database folder and working file from a user folder and a key, lays the folder out
 * during construction, then reads two optional settings from cfg.dat.
 */
#include "KEPConfig.h"

#include "KEPFileModes.h"
#include "KEPUserFolders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

KEPConfig::KEPConfig(const QString &appFolder, const QString &key)
    : m_region(QStringLiteral("general"))
{
    m_defDBFolder = KEPUserFolders::databaseFolderIn(appFolder, key);
    KEPFileModes::makeOwnFolder(m_defDBFolder);
    m_defDBFilePath = KEPUserFolders::workingFileIn(appFolder, key);
    m_supportProjectPlans = 0;

    const QString cfgPath = appFolder + QStringLiteral("/cfg.dat");
    // Without the file the region stays "general"; a file that lacks the region key leaves it
    // empty, because the fallback passed to value() is an empty string.
    if (QFileInfo::exists(cfgPath)) {
        QSettings settings(cfgPath, QSettings::IniFormat);
        // Must come before the first value is read, so that non-ASCII text is decoded as UTF-8.
        settings.setIniCodec("UTF-8");
        settings.beginGroup(QStringLiteral("Common"));
        m_region = settings.value(QStringLiteral("region"), QString()).toString();
        m_sq = settings.value(QStringLiteral("sq"), QString()).toString();
        settings.endGroup();
    }
}

KEPConfig *KEPConfig::getConfig(const QString &key)
{
    static KEPConfig *config = new KEPConfig(KEPUserFolders::userFilesFolder(), key);
    return config;
}

KEPConfig KEPConfig::forFolder(const QString &appFolder, const QString &key)
{
    return KEPConfig(appFolder, key);
}

QString KEPConfig::getVersion()
{
    return QStringLiteral("%0.%1.%2.%3").arg(0).arg(0).arg(1).arg(0);
}

QString KEPConfig::getAppName() const
{
    return QStringLiteral("KEP");
}
