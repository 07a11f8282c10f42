/*
 * Describes the rows of one declaration plan as macro lists, from which KEP_RECORD and
 * KEP_LIST_RECORD build the records. One list names a record's columns with their kinds; the lists
 * beside it name the columns that are required or that hold dates, percentages or rankings, and a
 * record goes without a date, percentage or ranking list it has no entries for. A list does
 * nothing alone: it calls the macro it is handed once per entry. The record macro gets only the
 * record's name, so it reaches the lists through that name at the end of theirs. Two records
 * borrow their columns from the enterprise records, so a change there reaches them too.
 */
#pragma once

#include "KEPEnterpriseListRecords.h"
#include "KEPRecordSupport.h"

// The column and check lists are macros of one entry after another, which
// clang-format lays out anew on every pass: they keep the layout they have.
// clang-format off

// The special support plan's rows: basic information, personal honours, the enterprise, its core
// technologies, products and honours, the venture project.

// Declarer_TeltBasicInfo: one row per declaration: the declarer's basic information and the
// enterprise's present state and plans.
#define KEP_COLUMNS_Declarer_TeltBasicInfo(C)                                                      \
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
    C(Text, dateOfReturnToChina)                                                                   \
    C(Text, fullTimeReturnToChina)                                                                 \
    C(Text, technicalFieldsClassify1)                                                              \
    C(Text, technicalFieldsClassify2)                                                              \
    C(Text, technicalFieldsClassify3)                                                              \
    C(Text, workYearsOfField)                                                                      \
    C(Text, technicalExpertiseClassify1)                                                           \
    C(Text, technicalExpertiseClassify2)                                                           \
    C(Text, technicalExpertiseClassify3)                                                           \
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
    C(Text, honorPrint)                                                                            \
    C(Text, aimAndPlan)                                                                            \
    C(Text, avoidance)                                                                             \
    C(Text, avoidancePersonnel)
// Each name here is also an entry of the column list above, so renaming a column means renaming it
// in both, and in the date list if it stands there. Columns left out carry no REQUIRED entry:
// idType is listed but idTypeDetail is not, nor are the three honor columns or
// dateOfReturnToChina. ZhengJianZhao is the one Bytes entry among Text ones. NEVER has no entry
// but must stay a parameter, since the list is called with two arguments. Each line but the last
// needs its closing backslash, and a // comment inside the list would swallow all entries after
// it, because lines are joined before comments are removed.
#define KEP_CHECKS_Declarer_TeltBasicInfo(REQUIRED, NEVER)                                         \
    REQUIRED(departmentProvince)                                                                   \
    REQUIRED(idType) REQUIRED(idNumber) REQUIRED(idName) REQUIRED(birthdate) REQUIRED(sex)         \
        REQUIRED(nation) REQUIRED(nationalityArea) REQUIRED(npProvince) REQUIRED(npCity)           \
            REQUIRED(politicalOutlook) REQUIRED(ZhengJianZhao) REQUIRED(hiEduLevel)                \
                REQUIRED(hiDegree) REQUIRED(duties) REQUIRED(techDuties1) REQUIRED(techDuties2)    \
                    REQUIRED(titles) REQUIRED(officePhone) REQUIRED(mobileNumber)                  \
                        REQUIRED(homeAddress) REQUIRED(email) REQUIRED(technicalFieldsClassify1)   \
                            REQUIRED(technicalFieldsClassify2) REQUIRED(technicalFieldsClassify3)  \
                                REQUIRED(workYearsOfField) REQUIRED(technicalExpertiseClassify1)   \
                                    REQUIRED(technicalExpertiseClassify2)                          \
                                        REQUIRED(technicalExpertiseClassify3) REQUIRED(baseResume) \
                                            REQUIRED(aimAndPlan) REQUIRED(avoidance)               \
                                                REQUIRED(avoidancePersonnel)
// The columns named here are plain Text in the column list, so this list alone tells that they
// hold dates and how fine each one is: birthdate and dateOfReturnToChina go down to the Day,
// dateOfStartingToWork to the Month, honorDate to the Year. Being a date and being required are
// stated separately: birthdate stands in both lists, the other three only here. A new date column
// therefore needs an entry in the column list, one here, and a REQUIRED entry if it must be
// filled. The column time has no entry here, while the time of Declarer_TeltPersonHonor is listed
// as a Year.
#define KEP_DATES_Declarer_TeltBasicInfo(DATE, DATE_OR_NOW)                                        \
    DATE(birthdate, Day, Past) DATE_OR_NOW(dateOfStartingToWork, Month, Past)                      \
    DATE(dateOfReturnToChina, Day, Past) DATE(honorDate, Year, Past)
// The lists must be defined above this line, because macros are looked up when the record macro is
// expanded; a list whose ending differs from the name given here by even one letter is not the one
// looked up. The single-row records, this one, Declarer_TeltEntInfo and Declarer_TeltEntrProject,
// use KEP_RECORD; those that hold a list of entries, such as honours or products, use
// KEP_LIST_RECORD, so the choice follows how many rows a declaration may have. To add a record,
// write its column and check lists first, then whichever further lists its columns call for, and
// close the group with one of the two macros.
KEP_RECORD(Declarer_TeltBasicInfo)

// Declarer_TeltPersonHonor: the declarer's honours and awards.
#define KEP_COLUMNS_Declarer_TeltPersonHonor(C)                                                    \
    C(Text, time)                                                                                  \
    C(Text, honorname)                                                                             \
    C(Text, department)                                                                            \
    C(Text, ranking)                                                                               \
    C(Text, resume)
#define KEP_CHECKS_Declarer_TeltPersonHonor(REQUIRED, NEVER)                                       \
    REQUIRED(time) REQUIRED(honorname) REQUIRED(department) REQUIRED(ranking) REQUIRED(resume)
#define KEP_DATES_Declarer_TeltPersonHonor(DATE, DATE_OR_NOW) DATE(time, Year, Past)
#define KEP_RANKINGS_Declarer_TeltPersonHonor(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_TeltPersonHonor)

// Declarer_TeltEntInfo: one row per declaration: the declaring enterprise and its founding team.
#define KEP_COLUMNS_Declarer_TeltEntInfo(C)                                                        \
    C(Text, enterpriseName)                                                                        \
    C(Text, creditCode)                                                                            \
    C(Text, entNature)                                                                             \
    C(Text, entRegType)                                                                            \
    C(Text, registrationTime)                                                                      \
    C(Text, registeredCapital)                                                                     \
    C(Text, registeredAddress)                                                                     \
    C(Text, latestValuation)                                                                       \
    C(Text, entIdentity)                                                                           \
    C(Text, entStockOption)                                                                        \
    C(Text, stockRanking)                                                                          \
    C(Text, entProvince)                                                                           \
    C(Text, entCity)                                                                               \
    C(Text, entArea)                                                                               \
    C(Text, entWebsite)                                                                            \
    C(Text, entAddress)                                                                            \
    C(Text, entZipCode)                                                                            \
    C(Text, entGbClassify1)                                                                        \
    C(Text, entGbClassify2)                                                                        \
    C(Text, entGbClassify3)                                                                        \
    C(Text, entStEmIndClassify1)                                                                   \
    C(Text, entStEmIndClassify2)                                                                   \
    C(Text, chineseEnterprise)                                                                     \
    C(Text, stage)                                                                                 \
    C(Text, legalPerson)                                                                           \
    C(Text, entContactPerson)                                                                      \
    C(Text, entContactPersonMobile)                                                                \
    C(Text, entTechFieldsClassify1)                                                                \
    C(Text, entTechFieldsClassify2)                                                                \
    C(Text, entTechFieldsClassify3)                                                                \
    C(Text, entBaseResume)                                                                         \
    C(Text, foundingTeamBackground)                                                                \
    C(Text, shareholderType1)                                                                      \
    C(Text, shareholderType2)                                                                      \
    C(Text, shareholdRatio)                                                                        \
    C(Text, listedcomParti)                                                                        \
    C(Text, listedcomPartiRatio)                                                                   \
    C(Text, investInstituParti)                                                                    \
    C(Text, investInstituPartiRatio)                                                               \
    C(Text, financingStage)                                                                        \
    C(Text, alreadyInvested)                                                                       \
    C(Text, investInstiName)                                                                       \
    C(Text, emplNum)                                                                               \
    C(Text, devNum)                                                                                \
    C(Text, inventPatentNum)                                                                       \
    C(Text, softwareCrNum)                                                                         \
    C(Text, aniPlantsNewNum)                                                                       \
    C(Text, rdInstiLevel)                                                                          \
    C(Text, totalAssest1)                                                                          \
    C(Text, totalAssest2)                                                                          \
    C(Text, totalAssest3)                                                                          \
    C(Text, netAssest1)                                                                            \
    C(Text, netAssest2)                                                                            \
    C(Text, netAssest3)                                                                            \
    C(Text, grossProfitMargin1)                                                                    \
    C(Text, grossProfitMargin2)                                                                    \
    C(Text, grossProfitMargin3)                                                                    \
    C(Text, income1)                                                                               \
    C(Text, income2)                                                                               \
    C(Text, income3)                                                                               \
    C(Text, growthRate1)                                                                           \
    C(Text, growthRate2)                                                                           \
    C(Text, growthRate3)                                                                           \
    C(Text, netProfit1)                                                                            \
    C(Text, netProfit2)                                                                            \
    C(Text, netProfit3)                                                                            \
    C(Text, mainIncome1)                                                                           \
    C(Text, mainIncome2)                                                                           \
    C(Text, mainIncome3)                                                                           \
    C(Text, rdExpenditure1)                                                                        \
    C(Text, rdExpenditure2)                                                                        \
    C(Text, rdExpenditure3)                                                                        \
    C(Text, rdFundsRatio1)                                                                         \
    C(Text, rdFundsRatio2)                                                                         \
    C(Text, rdFundsRatio3)
#define KEP_CHECKS_Declarer_TeltEntInfo(REQUIRED, NEVER)                                           \
    REQUIRED(creditCode)                                                                           \
    REQUIRED(entNature) REQUIRED(registrationTime) REQUIRED(registeredCapital)                     \
        REQUIRED(registeredAddress) REQUIRED(latestValuation) REQUIRED(entIdentity) REQUIRED(      \
            entStockOption) REQUIRED(entProvince) REQUIRED(entCity) REQUIRED(entArea)              \
            REQUIRED(entWebsite) REQUIRED(entGbClassify1) REQUIRED(entGbClassify2) REQUIRED(       \
                entGbClassify3) REQUIRED(entStEmIndClassify1) REQUIRED(entStEmIndClassify2)        \
                REQUIRED(chineseEnterprise) REQUIRED(stage) REQUIRED(legalPerson) REQUIRED(        \
                    entContactPerson) REQUIRED(entContactPersonMobile)                             \
                    REQUIRED(entTechFieldsClassify1) REQUIRED(entTechFieldsClassify2) REQUIRED(    \
                        entTechFieldsClassify3) REQUIRED(foundingTeamBackground)                   \
                        REQUIRED(shareholderType1) REQUIRED(shareholderType2) REQUIRED(            \
                            shareholdRatio) REQUIRED(listedcomParti) REQUIRED(investInstituParti)  \
                            REQUIRED(financingStage) REQUIRED(alreadyInvested) REQUIRED(           \
                                investInstiName) REQUIRED(emplNum) REQUIRED(devNum)                \
                                REQUIRED(inventPatentNum) REQUIRED(softwareCrNum) REQUIRED(        \
                                    aniPlantsNewNum) REQUIRED(rdInstiLevel) REQUIRED(totalAssest1) \
                                    REQUIRED(totalAssest2) REQUIRED(totalAssest3)                  \
                                        REQUIRED(netAssest1) REQUIRED(netAssest2)                  \
                                            REQUIRED(netAssest3) REQUIRED(grossProfitMargin1)      \
                                                REQUIRED(grossProfitMargin2)                       \
                                                    REQUIRED(grossProfitMargin3) REQUIRED(income1) \
                                                        REQUIRED(income2) REQUIRED(income3)        \
                                                            REQUIRED(growthRate1)                  \
                                                                REQUIRED(rdFundsRatio1)            \
                                                                    REQUIRED(rdFundsRatio2)        \
                                                                        REQUIRED(rdFundsRatio3)
#define KEP_DATES_Declarer_TeltEntInfo(DATE, DATE_OR_NOW) DATE(registrationTime, Day, Past)
KEP_RECORD(Declarer_TeltEntInfo)

// Declarer_TeltCoreTech: the enterprise's core technologies and intellectual property.
#define KEP_COLUMNS_Declarer_TeltCoreTech(C)                                                       \
    C(Text, name)                                                                                  \
    C(Text, sno)                                                                                   \
    C(Text, type)                                                                                  \
    C(Text, obtainTime)                                                                            \
    C(Text, source)                                                                                \
    C(Text, usage)
#define KEP_CHECKS_Declarer_TeltCoreTech(REQUIRED, NEVER)                                          \
    REQUIRED(name)                                                                                 \
    REQUIRED(sno) REQUIRED(type) REQUIRED(obtainTime) REQUIRED(source) REQUIRED(usage)
#define KEP_DATES_Declarer_TeltCoreTech(DATE, DATE_OR_NOW) DATE(obtainTime, Year, Past)
KEP_LIST_RECORD(Declarer_TeltCoreTech)

// Declarer_TeltEnterpriseProduct: the enterprise's main products: the columns of
// Enterprise_Product, all required.
#define KEP_COLUMNS_Declarer_TeltEnterpriseProduct KEP_COLUMNS_Enterprise_Product
#define KEP_CHECKS_Declarer_TeltEnterpriseProduct(REQUIRED, NEVER)                                 \
    REQUIRED(name)                                                                                 \
    REQUIRED(stage) REQUIRED(salesRevenue) REQUIRED(globalMarketShare)                             \
        REQUIRED(domesticMarketShare) REQUIRED(detail)
#define KEP_PERCENTS_Declarer_TeltEnterpriseProduct KEP_PERCENTS_Enterprise_Product
KEP_LIST_RECORD(Declarer_TeltEnterpriseProduct)

// Declarer_TeltEntHonor: the enterprise's honours: the columns of Enterprise_Honor, all required.
#define KEP_COLUMNS_Declarer_TeltEntHonor KEP_COLUMNS_Enterprise_Honor
#define KEP_CHECKS_Declarer_TeltEntHonor(REQUIRED, NEVER)                                          \
    REQUIRED(time) REQUIRED(name) REQUIRED(department)
#define KEP_DATES_Declarer_TeltEntHonor(DATE, DATE_OR_NOW) DATE(time, Year, Past)
KEP_LIST_RECORD(Declarer_TeltEntHonor)

// Declarer_TeltEntrProject: one row per declaration: the venture project.
#define KEP_COLUMNS_Declarer_TeltEntrProject(C)                                                    \
    C(Text, projectName)                                                                           \
    C(Text, isTechOwner)                                                                           \
    C(Text, techSource)                                                                            \
    C(Text, projTechFieldsClassify1)                                                               \
    C(Text, projTechFieldsClassify2)                                                               \
    C(Text, projTechFieldsClassify3)                                                               \
    C(Text, frontierField)                                                                         \
    C(Text, projectResume)                                                                         \
    C(Text, aimAndPlan)
#define KEP_CHECKS_Declarer_TeltEntrProject(REQUIRED, NEVER)                                       \
    REQUIRED(projectName)                                                                          \
    REQUIRED(isTechOwner) REQUIRED(techSource) REQUIRED(projTechFieldsClassify1)                   \
        REQUIRED(projTechFieldsClassify2) REQUIRED(projTechFieldsClassify3)                        \
            REQUIRED(frontierField) REQUIRED(projectResume)
KEP_RECORD(Declarer_TeltEntrProject)
// clang-format on
