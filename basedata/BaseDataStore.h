#pragma once

#include "KEPBaseData.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// One row of the item table: the item, the plan it belongs to, its name.
struct ProjectItemRow
{
    EnumProjectItem item;
    EnumProjectPlan plan;
    QString name;
};

struct ProjectPlanRow
{
    EnumProjectPlan plan;
    QString name;
};

// The base-data lists, loaded once from the list files of one folder (in the
// client, the embedded ":/csv/resources/csv" tree, whose lists the build has
// already loaded: see toBytes). Lookups give copies, or the default when the
// key is absent; they never add keys.
class BaseDataStore
{
public:
    // The process-wide store, created and loaded on the first call.
    static const BaseDataStore &instance();
    // Test-only: takes effect when called before the first instance().
    static void useFolderForTesting(const QString &folder);
    // Loads the list files of the folder; a missing file fills nothing.
    static BaseDataStore load(const QString &folder);
    // The lists as bytes, and back. The library carries the lists of its
    // embedded files in this form, written when it is built, so that a start
    // reads them instead of parsing the files. fromBytes refuses bytes that
    // toBytes of this build did not write, and leaves the store as it was.
    QByteArray toBytes() const;
    static bool fromBytes(const QByteArray &bytes, BaseDataStore *store);

    static const QVector<ProjectItemRow> &projectItems();
    static const QVector<ProjectPlanRow> &projectPlans();

    QStringList dictionaryGroup(int group) const { return m_dictionary.value(group); }
    QStringList regionChildren(const QString &key) const { return m_regions.value(key); }
    QStringList techFields(const QString &key) const { return m_techFields.value(key); }
    QStringList processClassification(const QString &key) const { return m_processes.value(key); }
    QStringList titles(const QString &key) const { return m_titles.value(key); }
    QStringList reducedTitles(const QString &key) const { return m_reducedTitles.value(key); }
    QStringList industryClassification(const QString &key) const { return m_industries.value(key); }
    QStringList universities(const QString &country) const;
    QString englishName(const QString &university) const
    {
        return m_englishNames.value(university);
    }
    QStringList centralEnterprises() const { return m_centralEnterprises; }

    int regionKeyCount() const { return m_regions.size(); }

private:
    void loadDictionary(const QString &path);
    void loadUniversities(const QString &path);
    void loadRegions(const QString &path);
    void loadTitles(const QString &path, QMap<QString, QStringList> &target);
    void loadTechFields(const QString &path);
    void loadCentralEnterprises(const QString &path);

    QMap<int, QStringList> m_dictionary;
    QMap<QString, QStringList> m_regions;
    QMap<QString, QStringList> m_techFields;
    QMap<QString, QStringList> m_processes;
    QMap<QString, QStringList> m_titles;
    QMap<QString, QStringList> m_reducedTitles;
    QMap<QString, QStringList> m_industries;
    QMap<QString, QStringList> m_universities;
    QMap<QString, QString> m_englishNames;
    QStringList m_centralEnterprises;
};
