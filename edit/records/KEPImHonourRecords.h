/*
 * Describes honours, apprentices and posts in social organisations as preprocessor lists, each
 * record ending in KEP_LIST_RECORD. Four of the honour records share one column list: it is
 * written out for Declarer_ImBasicTechHonor, and the other three define their column macro as
 * another name for it. Their checks, dates and rankings are written out again per record, so those
 * can differ while the columns cannot. Declarer_ImEntHonor has a shorter column list of its own
 * and no rankings list. Honours are dated by Year with DATE, posts by Month with DATE_OR_NOW, and
 * both use Past.
 */
#pragma once

#include "KEPRecordSupport.h"

// The manufacturing talent plan's lists of honours, apprentices and posts in social organisations.

// Declarer_ImBasicTechHonor: honours from skill competitions and in basic processes.
#define KEP_COLUMNS_Declarer_ImBasicTechHonor(C)                                                   \
    C(Text, honorType)                                                                             \
    C(Text, time)                                                                                  \
    C(Text, name)                                                                                  \
    C(Text, name_o)                                                                                \
    C(Text, grade)                                                                                 \
    C(Text, ranking)                                                                               \
    C(Text, department)                                                                            \
    C(Text, rank)
// These two checks belong to this record alone, although its columns are shared.
// Declarer_ImPersonHonor shows the effect: it has the same columns but also requires department. A
// new rule for honours in general therefore has to be added to each record's checks list, whereas
// a column added above reaches all four records at once.
#define KEP_CHECKS_Declarer_ImBasicTechHonor(REQUIRED, NEVER) REQUIRED(time) REQUIRED(name)
// Called with A and B, this becomes A(time, Year, Past), and B is unused. The entry refers to the
// column by name, so renaming time in the shared column list also means changing the dates and
// checks lists of the four records that use it.
#define KEP_DATES_Declarer_ImBasicTechHonor(DATE, DATE_OR_NOW) DATE(time, Year, Past)
// The ranking column gets an entry here but none in the checks, so it is marked as a ranking
// without being required. The second parameter, STARRED_RANKING, goes unused but must stay,
// because callers pass two arguments to a list of this kind.
#define KEP_RANKINGS_Declarer_ImBasicTechHonor(RANKING, STARRED_RANKING) RANKING(ranking)
// The column list must keep its name and its single parameter after this line, because the next
// three records refer to it. Their column macros are defined without parameters:
// KEP_COLUMNS_Declarer_ImEngTechHonor(X) first turns into
// KEP_COLUMNS_Declarer_ImBasicTechHonor(X), and only then into the entries X(Text, honorType),
// X(Text, time) and so on. Undefining the list here would leave those three without columns. A
// record that needs different columns has to write out its own list, as Declarer_ImEntHonor does.
KEP_LIST_RECORD(Declarer_ImBasicTechHonor)

// Declarer_ImEngTechHonor: honours in engineering technology.
#define KEP_COLUMNS_Declarer_ImEngTechHonor KEP_COLUMNS_Declarer_ImBasicTechHonor
#define KEP_CHECKS_Declarer_ImEngTechHonor(REQUIRED, NEVER) REQUIRED(time) REQUIRED(name)
#define KEP_DATES_Declarer_ImEngTechHonor(DATE, DATE_OR_NOW) DATE(time, Year, Past)
#define KEP_RANKINGS_Declarer_ImEngTechHonor(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_ImEngTechHonor)

// Declarer_ImOrtherHonor: honours in other fields.
#define KEP_COLUMNS_Declarer_ImOrtherHonor KEP_COLUMNS_Declarer_ImBasicTechHonor
#define KEP_CHECKS_Declarer_ImOrtherHonor(REQUIRED, NEVER) REQUIRED(time) REQUIRED(name)
#define KEP_DATES_Declarer_ImOrtherHonor(DATE, DATE_OR_NOW) DATE(time, Year, Past)
#define KEP_RANKINGS_Declarer_ImOrtherHonor(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_ImOrtherHonor)

// Declarer_ImPersonHonor: the declarer's own honours; the awarding body is required.
#define KEP_COLUMNS_Declarer_ImPersonHonor KEP_COLUMNS_Declarer_ImBasicTechHonor
#define KEP_CHECKS_Declarer_ImPersonHonor(REQUIRED, NEVER)                                         \
    REQUIRED(time) REQUIRED(name) REQUIRED(department)
#define KEP_DATES_Declarer_ImPersonHonor(DATE, DATE_OR_NOW) DATE(time, Year, Past)
#define KEP_RANKINGS_Declarer_ImPersonHonor(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_ImPersonHonor)

// Declarer_ImEntHonor: the enterprise's honours; no other-name and no class column.
#define KEP_COLUMNS_Declarer_ImEntHonor(C)                                                         \
    C(Text, honorType)                                                                             \
    C(Text, time)                                                                                  \
    C(Text, name)                                                                                  \
    C(Text, grade)                                                                                 \
    C(Text, ranking)                                                                               \
    C(Text, department)
#define KEP_CHECKS_Declarer_ImEntHonor(REQUIRED, NEVER)                                            \
    REQUIRED(time) REQUIRED(name) REQUIRED(department)
#define KEP_DATES_Declarer_ImEntHonor(DATE, DATE_OR_NOW) DATE(time, Year, Past)
KEP_LIST_RECORD(Declarer_ImEntHonor)

// Declarer_ImTalentCulti: apprentices, one row each.
#define KEP_COLUMNS_Declarer_ImTalentCulti(C)                                                      \
    C(Text, apprenticeName)                                                                        \
    C(Text, jointProjAchiIntroduction)
#define KEP_CHECKS_Declarer_ImTalentCulti(REQUIRED, NEVER)                                         \
    REQUIRED(apprenticeName) REQUIRED(jointProjAchiIntroduction)
KEP_LIST_RECORD(Declarer_ImTalentCulti)

// Declarer_ImSocialOrgSitu: posts in social organisations, one row per post.
#define KEP_COLUMNS_Declarer_ImSocialOrgSitu(C)                                                    \
    C(Text, fromTime)                                                                              \
    C(Text, toTime)                                                                                \
    C(Text, orgName)                                                                               \
    C(Text, dutiesName)
#define KEP_CHECKS_Declarer_ImSocialOrgSitu(REQUIRED, NEVER)                                       \
    REQUIRED(fromTime) REQUIRED(toTime) REQUIRED(orgName) REQUIRED(dutiesName)
#define KEP_DATES_Declarer_ImSocialOrgSitu(DATE, DATE_OR_NOW)                                      \
    DATE_OR_NOW(fromTime, Month, Past) DATE_OR_NOW(toTime, Month, Past)
KEP_LIST_RECORD(Declarer_ImSocialOrgSitu)
