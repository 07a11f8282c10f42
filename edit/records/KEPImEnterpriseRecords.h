/*
 * Describes four records that hold a single row per declaration, which is why they go through
 * KEP_RECORD and not KEP_LIST_RECORD. The columns are all Text, even amounts, head counts and
 * ratios, so code that calculates with them has to convert them first. Some names occur in two
 * records: emplNum, rdFee and softwareCrNum are in both Declarer_ImEntInfo and
 * Declarer_ImEntRdIpr, and the overseas columns are in both Declarer_ImEntInfo and
 * Declarer_ImEntEconomic. These are separate columns with separate checks, and nothing here keeps
 * their values equal.
 */
#pragma once

#include "KEPRecordSupport.h"

// The column and check lists are macros of one entry after another, which
// clang-format lays out anew on every pass: they keep the layout they have.
// clang-format off

// The manufacturing talent plan's enterprise rows: basic information, economic figures, research
// and intellectual property, skill-master studio.

// Declarer_ImEntInfo: one row per declaration: the enterprise's basic information.
#define KEP_COLUMNS_Declarer_ImEntInfo(C)                                                          \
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
    C(Text, entBankOfDeposit)                                                                      \
    C(Text, entBankAccountNum)                                                                     \
    C(Text, mainBusiness1)                                                                         \
    C(Text, mainBusiness2)                                                                         \
    C(Text, mainBusiness3)                                                                         \
    C(Text, entRecogn)                                                                             \
    C(Text, entRecogn_o)                                                                           \
    C(Text, entMsCert)                                                                             \
    C(Text, entMsCert_o)                                                                           \
    C(Text, entInterCert)                                                                          \
    C(Text, emplNum)                                                                               \
    C(Text, rdEmplNum)                                                                             \
    C(Text, inventPatentNum)                                                                       \
    C(Text, softwareCrNum)                                                                         \
    C(Text, aniPlantsNewNum)                                                                       \
    C(Text, rdInstiLevel)                                                                          \
    C(Text, totalAssest)                                                                           \
    C(Text, totalProfit)                                                                           \
    C(Text, assetLiabilityRate)                                                                    \
    C(Text, mainIncome)                                                                            \
    C(Text, rdFee)                                                                                 \
    C(Text, rdFundsRatio)                                                                          \
    C(Text, isOverseasBranch)                                                                      \
    C(Text, overseasNum)                                                                           \
    C(Text, overseasDevNum)
// The growing indentation is layout only: the entries form one flat sequence, and none depends on
// another. Names must repeat the column list's spelling exactly, totalAssest included. A free-text
// partner is left out where its main column is required: entRecogn and entMsCert are listed,
// entRecogn_o and entMsCert_o are not. The three mainBusiness columns are all required, so filling
// in one does not cover the others. The enterpriseName column is not listed, though creditCode is.
// A backslash must end each line but the last, and a // comment inside the list would swallow the
// lines joined after it.
#define KEP_CHECKS_Declarer_ImEntInfo(REQUIRED, NEVER)                                             \
    REQUIRED(creditCode)                                                                           \
    REQUIRED(entNature) REQUIRED(registrationTime) REQUIRED(registeredCapital)                     \
        REQUIRED(registeredAddress) REQUIRED(latestValuation) REQUIRED(entIdentity)                \
            REQUIRED(entStockOption) REQUIRED(entProvince) REQUIRED(entCity) REQUIRED(entArea)     \
                REQUIRED(entWebsite) REQUIRED(entGbClassify1) REQUIRED(entGbClassify2)             \
                    REQUIRED(entGbClassify3) REQUIRED(entStEmIndClassify1)                         \
                        REQUIRED(entStEmIndClassify2) REQUIRED(chineseEnterprise) REQUIRED(stage)  \
                            REQUIRED(entContactPerson) REQUIRED(entContactPersonMobile)            \
                                REQUIRED(entBaseResume) REQUIRED(mainBusiness1)                    \
                                    REQUIRED(mainBusiness2) REQUIRED(mainBusiness3)                \
                                        REQUIRED(entRecogn) REQUIRED(entMsCert)                    \
                                            REQUIRED(entInterCert) REQUIRED(emplNum)               \
                                                REQUIRED(rdEmplNum) REQUIRED(inventPatentNum)      \
                                                    REQUIRED(softwareCrNum) REQUIRED(rdInstiLevel) \
                                                        REQUIRED(totalAssest)
// The registration time is the one column in these four records with a date entry, and it uses Day
// where the approval years of the achievement lists use Year. It appears in three lists: as Text
// among the columns, as REQUIRED among the checks, and here with its date settings. The lists are
// independent, so being required does not make a column a date, and removing it from the columns
// means removing it from the other two as well.
#define KEP_DATES_Declarer_ImEntInfo(DATE, DATE_OR_NOW) DATE(registrationTime, Day, Past)
// The record's name is the whole argument, so the lists above are found by their common ending.
// The records that follow work the same way but have no dates list. In Declarer_ImEntEconomic a
// figure is three columns, one per year, and the checks treat the years alike: netProfit1,
// netProfit2 and netProfit3 are all required, while none of the growthRate, income or annualTax
// columns is. A further year would need a new column for every figure and, for the required
// figures, a new check. In Declarer_ImSkillMasterStudio only studioLocation is not required.
KEP_RECORD(Declarer_ImEntInfo)

// Declarer_ImEntEconomic: one row per declaration: three years of economic figures (suffix 1, 2, 3
// for 2022, 2023, 2024).
#define KEP_COLUMNS_Declarer_ImEntEconomic(C)                                                      \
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
    C(Text, totalProfit1)                                                                          \
    C(Text, totalProfit2)                                                                          \
    C(Text, totalProfit3)                                                                          \
    C(Text, mainIncome1)                                                                           \
    C(Text, mainIncome2)                                                                           \
    C(Text, mainIncome3)                                                                           \
    C(Text, rdExpenditure1)                                                                        \
    C(Text, rdExpenditure2)                                                                        \
    C(Text, rdExpenditure3)                                                                        \
    C(Text, rdFundsRatio1)                                                                         \
    C(Text, rdFundsRatio2)                                                                         \
    C(Text, rdFundsRatio3)                                                                         \
    C(Text, assetLiabilityRate1)                                                                   \
    C(Text, assetLiabilityRate2)                                                                   \
    C(Text, assetLiabilityRate3)                                                                   \
    C(Text, annualTax1)                                                                            \
    C(Text, annualTax2)                                                                            \
    C(Text, annualTax3)                                                                            \
    C(Text, emplNum1)                                                                              \
    C(Text, emplNum2)                                                                              \
    C(Text, emplNum3)                                                                              \
    C(Text, isOverseasBranch)                                                                      \
    C(Text, overseasNum)                                                                           \
    C(Text, overseasDevNum)
#define KEP_CHECKS_Declarer_ImEntEconomic(REQUIRED, NEVER)                                         \
    REQUIRED(totalAssest1)                                                                         \
    REQUIRED(totalAssest2) REQUIRED(totalAssest3) REQUIRED(netAssest1) REQUIRED(netAssest2)        \
        REQUIRED(netAssest3) REQUIRED(grossProfitMargin1) REQUIRED(grossProfitMargin2)             \
            REQUIRED(grossProfitMargin3) REQUIRED(netProfit1) REQUIRED(netProfit2)                 \
                REQUIRED(netProfit3) REQUIRED(mainIncome1) REQUIRED(mainIncome2)                   \
                    REQUIRED(mainIncome3) REQUIRED(emplNum1) REQUIRED(emplNum2) REQUIRED(emplNum3)
KEP_RECORD(Declarer_ImEntEconomic)

// Declarer_ImEntRdIpr: one row per declaration: research staff, research spending and intellectual
// property.
#define KEP_COLUMNS_Declarer_ImEntRdIpr(C)                                                         \
    C(Text, emplNum)                                                                               \
    C(Text, rdEmplNum)                                                                             \
    C(Text, rdNumRatio)                                                                            \
    C(Text, rdFee)                                                                                 \
    C(Text, rdFeeRatio)                                                                            \
    C(Text, rdLevel)                                                                               \
    C(Text, expNum)                                                                                \
    C(Text, validPatentNum)                                                                        \
    C(Text, inventPatentNum)                                                                       \
    C(Text, softwareCrNum)                                                                         \
    C(Text, standardNum)                                                                           \
    C(Text, aniPlantsNewNum)
#define KEP_CHECKS_Declarer_ImEntRdIpr(REQUIRED, NEVER)                                            \
    REQUIRED(emplNum)                                                                              \
    REQUIRED(rdEmplNum) REQUIRED(rdFee) REQUIRED(inventPatentNum) REQUIRED(softwareCrNum)
KEP_RECORD(Declarer_ImEntRdIpr)

// Declarer_ImSkillMasterStudio: one row per declaration: the plan for a skill-master studio.
#define KEP_COLUMNS_Declarer_ImSkillMasterStudio(C)                                                \
    C(Text, HasSkillsMasterStudio)                                                                 \
    C(Text, studioName)                                                                            \
    C(Text, mainWorkDirections)                                                                    \
    C(Text, studioLocation)                                                                        \
    C(Text, studioArea)                                                                            \
    C(Text, basicFacilities)                                                                       \
    C(Text, workPlan)                                                                              \
    C(Text, fundUtilizationPlan)                                                                   \
    C(Text, entSupportSitu)
#define KEP_CHECKS_Declarer_ImSkillMasterStudio(REQUIRED, NEVER)                                   \
    REQUIRED(HasSkillsMasterStudio)                                                                \
    REQUIRED(studioName) REQUIRED(mainWorkDirections) REQUIRED(studioArea)                         \
        REQUIRED(basicFacilities) REQUIRED(workPlan) REQUIRED(fundUtilizationPlan)                 \
            REQUIRED(entSupportSitu)
KEP_RECORD(Declarer_ImSkillMasterStudio)
// clang-format on
