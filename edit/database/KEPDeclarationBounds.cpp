#include "KEPDeclarationBounds.h"

#include <QHash>

namespace KEPDeclarationBounds {

namespace {

// The limits the list pages set: each of these tables is shown on one page.
// A joint limit (the four achievement lists) bounds each of its tables.
const QHash<QString, qint64> &pageRowLimits()
{
    static const QHash<QString, qint64> limits{
        {QStringLiteral("Declarer_Award"), 5},
        {QStringLiteral("Declarer_Book"), 10},
        {QStringLiteral("Declarer_ImBasicTechHonor"), 5},
        {QStringLiteral("Declarer_ImEduBackground"), 10},
        {QStringLiteral("Declarer_ImEngTechHonor"), 5},
        {QStringLiteral("Declarer_ImEntHonor"), 5},
        {QStringLiteral("Declarer_ImImportantPatent"), 5},
        {QStringLiteral("Declarer_ImIndepInnProducts"), 10},
        {QStringLiteral("Declarer_ImOrtherHonor"), 5},
        {QStringLiteral("Declarer_ImPatentSoftwareCopr"), 5},
        {QStringLiteral("Declarer_ImPersonHonor"), 5},
        {QStringLiteral("Declarer_ImSocialOrgSitu"), 5},
        {QStringLiteral("Declarer_ImStandardsSetting"), 5},
        {QStringLiteral("Declarer_ImTalentCulti"), 5},
        {QStringLiteral("Declarer_ImUndertakenBasicTech"), 10},
        {QStringLiteral("Declarer_ImUndertakenEng"), 10},
        {QStringLiteral("Declarer_ImUndertakenProjects"), 10},
        {QStringLiteral("Declarer_InvitationReport"), 10},
        {QStringLiteral("Declarer_Paper"), 10},
        {QStringLiteral("Declarer_Patent"), 10},
        {QStringLiteral("Declarer_ResearchReport"), 10},
        {QStringLiteral("Declarer_TeltCoreTech"), 10},
        {QStringLiteral("Declarer_TeltEntHonor"), 5},
        {QStringLiteral("Declarer_TeltEnterpriseProduct"), 5},
        {QStringLiteral("Declarer_TeltPersonHonor"), 5},
    };
    return limits;
}

qint64 mostBytes(const KEPColumnDef &column)
{
    switch (column.kind) {
    case KEPColumnKind::Integer:
        return kMostIntegerBytes;
    case KEPColumnKind::Text:
        return kMostTextBytes;
    case KEPColumnKind::Bytes:
        break;
    }
    return column.name == QLatin1String("QiTaCaiLiaoShuJu") ? kMostOtherMaterialBytes
                                                            : kMostAttachmentBytes;
}

} // namespace

qint64 mostRows(const QString &tableName)
{
    return pageRowLimits().value(tableName);
}

QVector<KEPUntrustedTable> untrustedTables(const QVector<const KEPTableDef *> &tables)
{
    QVector<KEPUntrustedTable> judged;
    judged.reserve(tables.size());
    for (const KEPTableDef *def : tables) {
        KEPUntrustedTable table;
        table.name = def->tableName;
        table.mostRows = mostRows(def->tableName);
        table.columns.reserve(def->columns.size() + 1);
        table.columns.append({QStringLiteral("id"), "INTEGER", kMostIntegerBytes});
        for (const KEPColumnDef &column : def->columns)
            table.columns.append({column.name,
                                  column.kind == KEPColumnKind::Integer ? "INTEGER" : "TEXT",
                                  mostBytes(column)});
        judged.append(table);
    }
    return judged;
}

} // namespace KEPDeclarationBounds
