/*
 * Describes the rows of eight history lists, each as a set of macros sharing the record's name as
 * suffix and closed by a KEP_LIST_RECORD line. Columns, checks and dates are given for each
 * record, even where the check list is empty; awards, patents and work achievements, which have a
 * ranking column, add a KEP_RANKINGS_ list. Two column lists serve more than one record: the
 * overseas venture columns are used again by the QMCY_ record below, and the education columns by
 * Declarer_ImEduBackground in KEPImPersonalRecords.h. A change to either therefore changes two
 * records, while their check and date lists stay separate.
 */
#pragma once

#include "KEPRecordSupport.h"

// The column and check lists are macros of one entry after another, which
// clang-format lays out anew on every pass: they keep the layout they have.
// clang-format off

// The applicant's personal history lists shared by several plans: education, work experience,
// overseas ventures, awards, patents and work achievements.

// Declarer_EducationBackground: the applicant's education, one row per stage, with one attached
// PDF.
#define KEP_COLUMNS_Declarer_EducationBackground(C)                                                \
    C(Text, startTime)                                                                             \
    C(Text, endTime)                                                                               \
    C(Text, country)                                                                               \
    C(Text, nameOfCollegeInChinese)                                                                \
    C(Text, nameOfCollegeInEnglish)                                                                \
    C(Text, professionalField)                                                                     \
    C(Text, degree)                                                                                \
    C(Text, eduLevel)                                                                              \
    C(Text, mentor)                                                                                \
    C(Text, fullTime)                                                                              \
    C(Text, practiceSituations)                                                                    \
    C(Text, college)                                                                               \
    C(Text, nameOfCollegeInChineseOther)                                                           \
    C(Text, FuJianMingCheng)                                                                       \
    C(Bytes, FuJianShuJu)
// Every column appears here exactly once, 11 as REQUIRED and 4 as NEVER, which adds up to the 15
// columns above. NEVER records that a column is deliberately left unchecked, as opposed to being
// forgotten, so a new column should be given an entry on one side or the other.
// Declarer_ImEduBackground takes over the same 15 columns but splits them 10 to 5, because mentor
// moves to NEVER there; a column added, renamed or removed above therefore has to be followed up
// in KEP_CHECKS_Declarer_ImEduBackground too. The attachment needs both its name, FuJianMingCheng,
// and its bytes, FuJianShuJu.
#define KEP_CHECKS_Declarer_EducationBackground(REQUIRED, NEVER)                                   \
    REQUIRED(startTime)                                                                            \
    REQUIRED(endTime) REQUIRED(country) REQUIRED(nameOfCollegeInChinese)                           \
        REQUIRED(professionalField) REQUIRED(degree) REQUIRED(eduLevel) REQUIRED(mentor)           \
            REQUIRED(fullTime) REQUIRED(FuJianMingCheng) REQUIRED(FuJianShuJu)                     \
                NEVER(nameOfCollegeInEnglish) NEVER(practiceSituations) NEVER(college)             \
                    NEVER(nameOfCollegeInChineseOther)
// The start goes through DATE and the end through DATE_OR_NOW, both at Day precision and bounded
// by Past. These rules are not shared along with the columns: Declarer_ImEduBackground passes both
// dates through DATE_OR_NOW at Month precision, so it needs its own list. The two overseas venture
// records differ in the same manner, since JieShuShiJian uses DATE_OR_NOW in the KEP_ record but
// DATE in the QMCY_ one. Check which record is meant before changing a date rule, as the same
// column name can be treated differently. Work achievements are the one record here whose dates
// pass Open instead of Past.
#define KEP_DATES_Declarer_EducationBackground(DATE, DATE_OR_NOW)                                  \
    DATE(startTime, Day, Past) DATE_OR_NOW(endTime, Day, Past)
// Closes the record, and comes after its lists so that they are defined when the name is expanded.
// The education columns must stay a function-like macro taking C:
// KEP_COLUMNS_Declarer_ImEduBackground is a plain alias for that macro's name, and it works
// because the preprocessor rescans the replaced name together with the argument list that follows
// it. For instance, KEP_COLUMNS_Declarer_ImEduBackground(X) first becomes
// KEP_COLUMNS_Declarer_EducationBackground(X) and then X(Text, startTime) and so on. Renaming this
// record's column macro would break that alias.
KEP_LIST_RECORD(Declarer_EducationBackground)

// Declarer_WorkExperience: the applicant's work experience, one row per position, with one
// attached PDF.
#define KEP_COLUMNS_Declarer_WorkExperience(C)                                                     \
    C(Text, startTime)                                                                             \
    C(Text, endTime)                                                                               \
    C(Text, country)                                                                               \
    C(Text, employerChinese)                                                                       \
    C(Text, employerEnglish)                                                                       \
    C(Text, positionChinese)                                                                       \
    C(Text, positionEnglish)                                                                       \
    C(Text, XiangDangYuGuoNeiZhiWu)                                                                \
    C(Text, responsibilitiesAndContributions)                                                      \
    C(Text, fullTime)                                                                              \
    C(Text, FuJianMingCheng)                                                                       \
    C(Bytes, FuJianShuJu)
#define KEP_CHECKS_Declarer_WorkExperience(REQUIRED, NEVER)                                        \
    REQUIRED(startTime)                                                                            \
    REQUIRED(endTime) REQUIRED(country) REQUIRED(employerChinese) REQUIRED(positionChinese)        \
        REQUIRED(responsibilitiesAndContributions) REQUIRED(fullTime) REQUIRED(FuJianMingCheng)    \
            REQUIRED(FuJianShuJu) NEVER(employerEnglish) NEVER(positionEnglish)                    \
                NEVER(XiangDangYuGuoNeiZhiWu)
#define KEP_DATES_Declarer_WorkExperience(DATE, DATE_OR_NOW)                                       \
    DATE(startTime, Day, Past) DATE_OR_NOW(endTime, Day, Past)
KEP_LIST_RECORD(Declarer_WorkExperience)

// KEP_Table_HaiWaiChuangYeJingLi: overseas venture and work experience, one row per position
// (column 5 is spelled "Dang").
#define KEP_COLUMNS_KEP_Table_HaiWaiChuangYeJingLi(C)                                              \
    C(Text, KaiShiShiJian)                                                                         \
    C(Text, JieShuShiJian)                                                                         \
    C(Text, SuoZaiGuoJia)                                                                          \
    C(Text, GongZuoDanWeiZhongWen)                                                                 \
    C(Text, GongZuoDangWeiYingWen)                                                                 \
    C(Text, ZhiWuZhiZeHeGongXian)                                                                  \
    C(Text, FuJianMingCheng)                                                                       \
    C(Bytes, FuJianShuJu)
#define KEP_CHECKS_KEP_Table_HaiWaiChuangYeJingLi(REQUIRED, NEVER)
#define KEP_DATES_KEP_Table_HaiWaiChuangYeJingLi(DATE, DATE_OR_NOW)                                \
    DATE(KaiShiShiJian, Day, Past) DATE_OR_NOW(JieShuShiJian, Day, Past)
KEP_LIST_RECORD(KEP_Table_HaiWaiChuangYeJingLi)

// QMCY_Table_HaiWaiChuangYeJingLi: the entrepreneurship item's own overseas venture list, with the
// same columns.
#define KEP_COLUMNS_QMCY_Table_HaiWaiChuangYeJingLi KEP_COLUMNS_KEP_Table_HaiWaiChuangYeJingLi
#define KEP_CHECKS_QMCY_Table_HaiWaiChuangYeJingLi(REQUIRED, NEVER)
#define KEP_DATES_QMCY_Table_HaiWaiChuangYeJingLi(DATE, DATE_OR_NOW)                               \
    DATE(KaiShiShiJian, Day, Past) DATE(JieShuShiJian, Day, Past)
KEP_LIST_RECORD(QMCY_Table_HaiWaiChuangYeJingLi)

// Declarer_Award: awards, one row per award.
#define KEP_COLUMNS_Declarer_Award(C)                                                              \
    C(Text, time)                                                                                  \
    C(Text, name)                                                                                  \
    C(Text, department)                                                                            \
    C(Text, ranking)                                                                               \
    C(Text, detail)
#define KEP_CHECKS_Declarer_Award(REQUIRED, NEVER)
#define KEP_DATES_Declarer_Award(DATE, DATE_OR_NOW) DATE(time, Year, Past)
#define KEP_RANKINGS_Declarer_Award(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_Award)

// Declarer_Patent: patents, one row per patent.
#define KEP_COLUMNS_Declarer_Patent(C)                                                             \
    C(Text, nameChinese)                                                                           \
    C(Text, nameEnglish)                                                                           \
    C(Text, number)                                                                                \
    C(Text, ranking)                                                                               \
    C(Text, time)                                                                                  \
    C(Text, detail)
#define KEP_CHECKS_Declarer_Patent(REQUIRED, NEVER)
#define KEP_DATES_Declarer_Patent(DATE, DATE_OR_NOW) DATE(time, Year, Past)
#define KEP_RANKINGS_Declarer_Patent(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_Patent)

// Declarer_WorkAchievements: work achievements, one row per project.
#define KEP_COLUMNS_Declarer_WorkAchievements(C)                                                   \
    C(Text, startTime)                                                                             \
    C(Text, endTime)                                                                               \
    C(Text, name)                                                                                  \
    C(Text, source)                                                                                \
    C(Text, ranking)                                                                               \
    C(Text, outcomes)                                                                              \
    C(Text, contributions)
#define KEP_CHECKS_Declarer_WorkAchievements(REQUIRED, NEVER)
#define KEP_DATES_Declarer_WorkAchievements(DATE, DATE_OR_NOW)                                     \
    DATE(startTime, Day, Open) DATE(endTime, Day, Open)
#define KEP_RANKINGS_Declarer_WorkAchievements(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_WorkAchievements)
// clang-format on
