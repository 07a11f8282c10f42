/*
 * Describes three database-style records as X-macros: the column list of a record takes a macro C
 * and applies it to a (kind, name) pair per column, and its check and date lists apply the macros
 * they are handed to some of those same column names. The closing KEP_RECORD or KEP_LIST_RECORD
 * line then names the record, after its lists are defined. The one-row basic information uses
 * KEP_RECORD, the education and work-experience lists use KEP_LIST_RECORD. The education record
 * borrows its columns from KEPPersonalListRecords.h, which is why that header is included, but
 * keeps check and date lists of its own.
 */
#pragma once

#include "KEPPersonalListRecords.h"
#include "KEPRecordSupport.h"

// The column and check lists are macros of one entry after another, which
// clang-format lays out anew on every pass: they keep the layout they have.
// clang-format off

// The manufacturing talent plan's own data of the declarer: the basic-information row and the
// education and work-experience lists.

// Declarer_ImBasicInfo: one row per declaration: the registration copy, the personal basic
// information and the statements of all three items.
#define KEP_COLUMNS_Declarer_ImBasicInfo(C)                                                        \
    C(Text, plan)                                                                                  \
    C(Integer, plan_Id)                                                                            \
    C(Text, type)                                                                                  \
    C(Integer, type_Id)                                                                            \
    C(Text, subType)                                                                               \
    C(Integer, subType_Id)                                                                         \
    C(Text, name)                                                                                  \
    C(Text, time)                                                                                  \
    C(Text, enterpriseName)                                                                        \
    C(Text, departmentName)                                                                        \
    C(Text, departmentProvince)                                                                    \
    C(Text, departmentCity)                                                                        \
    C(Text, departmentArea)                                                                        \
    C(Text, entNature)                                                                             \
    C(Text, idType)                                                                                \
    C(Text, idTypeDetail)                                                                          \
    C(Text, idNumber)                                                                              \
    C(Text, idName)                                                                                \
    C(Text, birthdate)                                                                             \
    C(Text, sex)                                                                                   \
    C(Text, nation)                                                                                \
    C(Text, nationalityArea)                                                                       \
    C(Text, npProvince)                                                                            \
    C(Text, npCity)                                                                                \
    C(Text, politicalOutlook)                                                                      \
    C(Bytes, ZhengJianZhao)                                                                        \
    C(Text, chineseName)                                                                           \
    C(Text, birthplace)                                                                            \
    C(Text, countryOfOrigin)                                                                       \
    C(Text, YouXiaoHuZhaoHao)                                                                      \
    C(Text, hiEduLevel)                                                                            \
    C(Text, hiDegree)                                                                              \
    C(Text, duties)                                                                                \
    C(Text, techDuties1)                                                                           \
    C(Text, techDuties2)                                                                           \
    C(Text, titles)                                                                                \
    C(Text, officePhone)                                                                           \
    C(Text, mobileNumber)                                                                          \
    C(Text, homeAddress)                                                                           \
    C(Text, email)                                                                                 \
    C(Text, dateOfStartingToWork)                                                                  \
    C(Text, defenseMobile)                                                                         \
    C(Text, defensePhone)                                                                          \
    C(Text, technicalFieldsClassify1)                                                              \
    C(Text, technicalFieldsClassify2)                                                              \
    C(Text, technicalFieldsClassify3)                                                              \
    C(Text, workYearsOfField)                                                                      \
    C(Text, technicalExpertiseClassify1)                                                           \
    C(Text, technicalExpertiseClassify2)                                                           \
    C(Text, technicalExpertiseClassify3)                                                           \
    C(Text, jobType)                                                                               \
    C(Text, vocSkillLevel)                                                                         \
    C(Text, advTechMastered1)                                                                      \
    C(Text, advTechMastered2)                                                                      \
    C(Text, afterTaxIncome)                                                                        \
    C(Text, baseResume)                                                                            \
    C(Text, declared)                                                                              \
    C(Text, declaredPlan)                                                                          \
    C(Text, specialDeclaration)                                                                    \
    C(Text, specialDetail)                                                                         \
    C(Text, specialDetailOther)                                                                    \
    C(Text, specialPrint)                                                                          \
    C(Text, frontierField)                                                                         \
    C(Text, researchType)                                                                          \
    C(Text, coreTechnology)                                                                        \
    C(Text, honor)                                                                                 \
    C(Text, honorDetail)                                                                           \
    C(Text, honorDate)                                                                             \
    C(Text, aimAndPlan)                                                                            \
    C(Text, avoidance)                                                                             \
    C(Text, avoidancePersonnel)                                                                    \
    C(Text, introduction)                                                                          \
    C(Text, mainStory)                                                                             \
    C(Text, mainTechContri)                                                                        \
    C(Text, engTechMajorAchContri)                                                                 \
    C(Text, mainTechLevel)                                                                         \
    C(Text, entOpinion)                                                                            \
    C(Text, customField01)
// Marks 35 of the columns as REQUIRED and leaves NEVER unused, so the other columns stand in
// neither list. Of the registration copy, plan to entNature, departmentProvince alone is listed;
// the rest of the entries are personal data and statements. The entries follow the order of the
// column list, which makes the two easy to compare. When a column is renamed, its entry here has
// to be renamed with it, since the lists are tied by name alone. Notes belong above the #define: a
// // comment inside the list would swallow the entries after it, because continued lines are
// joined before comments are removed.
#define KEP_CHECKS_Declarer_ImBasicInfo(REQUIRED, NEVER)                                           \
    REQUIRED(departmentProvince)                                                                   \
    REQUIRED(idType) REQUIRED(idNumber) REQUIRED(idName) REQUIRED(birthdate) REQUIRED(sex)         \
        REQUIRED(nation) REQUIRED(nationalityArea) REQUIRED(npProvince) REQUIRED(npCity) REQUIRED( \
            politicalOutlook) REQUIRED(ZhengJianZhao) REQUIRED(hiEduLevel) REQUIRED(hiDegree)      \
            REQUIRED(duties) REQUIRED(techDuties1) REQUIRED(techDuties2) REQUIRED(titles)          \
                REQUIRED(officePhone) REQUIRED(mobileNumber) REQUIRED(homeAddress) REQUIRED(email) \
                    REQUIRED(defenseMobile) REQUIRED(defensePhone)                                 \
                        REQUIRED(technicalFieldsClassify1) REQUIRED(technicalFieldsClassify2)      \
                            REQUIRED(technicalFieldsClassify3) REQUIRED(workYearsOfField)          \
                                REQUIRED(technicalExpertiseClassify1)                              \
                                    REQUIRED(technicalExpertiseClassify2)                          \
                                        REQUIRED(technicalExpertiseClassify3) REQUIRED(baseResume) \
                                            REQUIRED(specialDeclaration) REQUIRED(specialDetail)   \
                                                REQUIRED(coreTechnology)
// Dates are held in Text columns, so this list is what gives a column its date handling: the
// second argument sets the precision and the third the bound. The precision differs per column,
// Day for birthdate, Month for dateOfStartingToWork and Year for honorDate, while all three pass
// Past. Being listed here is independent of being REQUIRED: birthdate is in both lists, but
// dateOfStartingToWork and honorDate appear only here. The column named time, part of the
// registration copy, has no entry and so gets no date rule from this list.
#define KEP_DATES_Declarer_ImBasicInfo(DATE, DATE_OR_NOW)                                          \
    DATE(birthdate, Day, Past) DATE_OR_NOW(dateOfStartingToWork, Month, Past)                      \
    DATE(honorDate, Year, Past)
// Only the record's name is passed, and the three lists above carry that same name as their
// suffix, so a rename has to change the #defines and this line together. The line stands after the
// lists because a macro must be defined by the time its use is expanded. KEP_RECORD is used here
// rather than KEP_LIST_RECORD because a declaration has one such row, not a list of them. There is
// no KEP_RANKINGS_ list, as this record has no ranking column; the records in
// KEPPersonalListRecords.h and KEPPublicationRecords.h that do have one define it.
KEP_RECORD(Declarer_ImBasicInfo)

// Declarer_ImEduBackground: the manufacturing plan's education list: the columns of
// Declarer_EducationBackground, with the mentor never checked.
#define KEP_COLUMNS_Declarer_ImEduBackground KEP_COLUMNS_Declarer_EducationBackground
#define KEP_CHECKS_Declarer_ImEduBackground(REQUIRED, NEVER)                                       \
    REQUIRED(startTime)                                                                            \
    REQUIRED(endTime) REQUIRED(country) REQUIRED(nameOfCollegeInChinese)                           \
        REQUIRED(professionalField) REQUIRED(degree) REQUIRED(eduLevel) REQUIRED(fullTime)         \
            REQUIRED(FuJianMingCheng) REQUIRED(FuJianShuJu) NEVER(nameOfCollegeInEnglish)          \
                NEVER(mentor) NEVER(practiceSituations) NEVER(college)                             \
                    NEVER(nameOfCollegeInChineseOther)
#define KEP_DATES_Declarer_ImEduBackground(DATE, DATE_OR_NOW)                                      \
    DATE_OR_NOW(startTime, Month, Past) DATE_OR_NOW(endTime, Month, Past)
KEP_LIST_RECORD(Declarer_ImEduBackground)

// Declarer_ImWorkExperience: the manufacturing plan's work-experience list, one row per job, with
// one attached PDF.
#define KEP_COLUMNS_Declarer_ImWorkExperience(C)                                                   \
    C(Text, startTime)                                                                             \
    C(Text, endTime)                                                                               \
    C(Text, country)                                                                               \
    C(Text, employerChinese)                                                                       \
    C(Text, employerEnglish)                                                                       \
    C(Text, relationWithDeclared)                                                                  \
    C(Text, positionChinese)                                                                       \
    C(Text, positionEnglish)                                                                       \
    C(Text, XiangDangYuGuoNeiZhiWu)                                                                \
    C(Text, techDuties1)                                                                           \
    C(Text, techDuties2)                                                                           \
    C(Text, titles)                                                                                \
    C(Text, vocSkillLevel)                                                                         \
    C(Text, responsibilitiesAndContributions)                                                      \
    C(Text, fullTime)                                                                              \
    C(Text, FuJianMingCheng)                                                                       \
    C(Bytes, FuJianShuJu)
#define KEP_CHECKS_Declarer_ImWorkExperience(REQUIRED, NEVER)                                      \
    REQUIRED(startTime)                                                                            \
    REQUIRED(endTime) REQUIRED(country) REQUIRED(employerChinese) REQUIRED(relationWithDeclared)   \
        REQUIRED(positionChinese) REQUIRED(responsibilitiesAndContributions) REQUIRED(fullTime)    \
            REQUIRED(FuJianMingCheng) REQUIRED(FuJianShuJu) NEVER(employerEnglish)                 \
                NEVER(positionEnglish) NEVER(XiangDangYuGuoNeiZhiWu) NEVER(titles)                 \
                    NEVER(vocSkillLevel)
#define KEP_DATES_Declarer_ImWorkExperience(DATE, DATE_OR_NOW)                                     \
    DATE_OR_NOW(startTime, Month, Past) DATE_OR_NOW(endTime, Month, Past)
KEP_LIST_RECORD(Declarer_ImWorkExperience)
// clang-format on
