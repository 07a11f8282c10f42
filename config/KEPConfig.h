#pragma once

#include <QString>

// The process-wide configuration: default places of the declaration database
// below the user's folder (the application folder while it can be written),
// and the optional cfg.dat there (INI, group Common).
class KEPConfig
{
public:
    // The first call creates the configuration from its key; later calls
    // return the same object whatever key they pass.
    static KEPConfig *getConfig(const QString &key);

    KEPConfig(const KEPConfig &) = default;
    KEPConfig(KEPConfig &&) = default;
    KEPConfig &operator=(const KEPConfig &) = default;
    KEPConfig &operator=(KEPConfig &&) = default;
    ~KEPConfig() = default;

    QString getDefDBFolder() const { return m_defDBFolder; }
    QString getDefDBFilePath() const { return m_defDBFilePath; }
    QString getDefAttachmentFolder() const { return m_defAttachmentFolder; }
    QString getRegion() const { return m_region; }
    QString getSq() const { return m_sq; }
    int getSupportProjectPlans() const { return m_supportProjectPlans; }

    void enableQiMingPlan() { m_supportProjectPlans += 1; }
    void enableHaiWaiYinCaiPlan() { m_supportProjectPlans += 2; }
    void enableAllProjectPlans() { m_supportProjectPlans += 7; }

    // The program's version; asks for no configuration, so that showing it
    // lays out no folder.
    static QString getVersion();
    QString getAppName() const;

    // Builds a configuration for an explicit folder; getConfig uses the
    // running program's user folder (KEPUserFolders).
    static KEPConfig forFolder(const QString &appFolder, const QString &key);

private:
    KEPConfig(const QString &appFolder, const QString &key);

    QString m_defDBFolder;
    QString m_defDBFilePath;
    QString m_defAttachmentFolder;
    QString m_region;
    QString m_sq;
    int m_supportProjectPlans = 0;
};
