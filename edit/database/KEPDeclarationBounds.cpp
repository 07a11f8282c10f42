#include "KEPDeclarationBounds.h"

#include <QHash>

#include <utility>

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

// The text fields of more than one line, by the column they edit, with the
// highest limit any form gives a field of that column; 0 for a free text
// field. Every other text column is edited by a one-line field.
const QHash<QString, qint64> &textFieldLimits()
{
    static const QHash<QString, qint64> limits{
        {QStringLiteral("ZhiWuZhiZeHeGongXian"), 200},
        {QStringLiteral("achievements"), 200},
        {QStringLiteral("aimAndPlan"), 1500},
        {QStringLiteral("avoidancePersonnel"), 0},
        {QStringLiteral("baseResume"), 500},
        {QStringLiteral("contributions"), 200},
        {QStringLiteral("declarerSupportCondition"), 300},
        {QStringLiteral("detail"), 200},
        {QStringLiteral("entBaseResume"), 800},
        {QStringLiteral("entOpinion"), 300},
        {QStringLiteral("entSupportSitu"), 300},
        {QStringLiteral("financingSituation"), 500},
        {QStringLiteral("foundingTeamBackground"), 500},
        {QStringLiteral("fundUtilizationPlan"), 500},
        {QStringLiteral("innDesc"), 100},
        {QStringLiteral("introduction"), 1200},
        {QStringLiteral("introductionStatement"), 800},
        {QStringLiteral("jointProjAchiIntroduction"), 100},
        {QStringLiteral("mainStory"), 1200},
        {QStringLiteral("mainTechContri"), 1200},
        {QStringLiteral("mainTechLevel"), 1200},
        {QStringLiteral("myMainContri"), 100},
        {QStringLiteral("outcomes"), 200},
        {QStringLiteral("personalStatement"), 300},
        {QStringLiteral("practiceSituations"), 200},
        {QStringLiteral("projectResume"), 800},
        {QStringLiteral("recommendedReason"), 300},
        {QStringLiteral("responsibilitiesAndContributions"), 200},
        {QStringLiteral("resume"), 200},
        {QStringLiteral("usage"), 100},
        {QStringLiteral("workAim"), 2000},
        {QStringLiteral("workPlan"), 800},
    };
    return limits;
}

// The longest value of the column and what that bound is called.
std::pair<qint64, KEPLimit> boundOf(const KEPColumnDef &column)
{
    switch (column.kind) {
    case KEPColumnKind::Integer:
        return {kMostIntegerBytes, KEPLimit::Number};
    case KEPColumnKind::Text:
        return {mostTextBytes(column.name), KEPLimit::Text};
    case KEPColumnKind::Bytes:
        break;
    }
    return column.name == QLatin1String("QiTaCaiLiaoShuJu")
               ? std::make_pair(kMostOtherMaterialBytes, KEPLimit::OtherMaterial)
               : std::make_pair(kMostAttachmentBytes, KEPLimit::Attachment);
}

// Whether a report prints the column: every value but an attachment's (its
// bytes and its name; in the attachment tables every column) and the row's
// `id`; of the pictures, the photo.
bool printedByReport(const QString &tableName, const KEPColumnDef &column)
{
    if (tableName.startsWith(QLatin1String("KEP_Table_FuJian")) ||
        column.name == QLatin1String("FuJianMingCheng"))
        return false;
    return column.kind != KEPColumnKind::Bytes || column.name == QLatin1String("ZhengJianZhao");
}

KEPUntrustedTable untrustedTable(const KEPTableDef &def)
{
    KEPUntrustedTable table;
    table.name = def.tableName;
    table.mostRows = mostRows(def.tableName);
    table.columns.reserve(def.columns.size() + 1);
    table.columns.append({QStringLiteral("id"), "INTEGER", kMostIntegerBytes, KEPLimit::Number});
    for (const KEPColumnDef &column : def.columns) {
        const std::pair<qint64, KEPLimit> bound = boundOf(column);
        table.columns.append({column.name,
                              column.kind == KEPColumnKind::Integer ? "INTEGER" : "TEXT",
                              bound.first, bound.second, printedByReport(def.tableName, column)});
    }
    return table;
}

} // namespace

qint64 mostTextBytes(const QString &columnName)
{
    const auto field = textFieldLimits().constFind(columnName);
    if (field == textFieldLimits().cend())
        return kMostLineTextBytes;
    return *field > 0 ? textFieldBytes(*field) : kMostTextBytes;
}

qint64 mostRows(const QString &tableName)
{
    return pageRowLimits().value(tableName);
}

qint64 mostReadRows(const KEPTableDef &def)
{
    const qint64 pageRows = mostRows(def.tableName);
    // The columns and `id`, shown and reported.
    return pageRows > 0 ? pageRows
                        : KEPUntrustedDatabase::kMostContentBytes /
                              KEPUntrustedDatabase::rowCostOf(untrustedTable(def));
}

QVector<KEPUntrustedTable> untrustedTables(const QVector<const KEPTableDef *> &tables)
{
    QVector<KEPUntrustedTable> judged;
    judged.reserve(tables.size());
    for (const KEPTableDef *def : tables)
        judged.append(untrustedTable(*def));
    return judged;
}

} // namespace KEPDeclarationBounds
