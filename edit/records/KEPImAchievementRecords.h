/*
 * Describes seven kinds of achievement row as preprocessor lists that are expanded with whatever
 * macro the user passes in. A record starts with its columns, then names the required ones, and
 * where it has dates or a ranking it adds a list for those. KEP_LIST_RECORD comes last and
 * receives the record's name. Approval years use DATE with Year and Past, while project start and
 * end times use DATE_OR_NOW with Month and Open. Only the product record has Decimal columns; its
 * sales revenue and business ratio are numbers, and the other values are Text.
 */
#pragma once

#include "KEPRecordSupport.h"

// The manufacturing talent plan's achievement lists: projects, patents and other intellectual
// property, standards, products.

// Declarer_ImUndertakenBasicTech: basic-process projects the declarer undertook.
#define KEP_COLUMNS_Declarer_ImUndertakenBasicTech(C)                                              \
    C(Text, engName)                                                                               \
    C(Text, approvalOrg)                                                                           \
    C(Text, role)                                                                                  \
    C(Text, jobType)                                                                               \
    C(Text, myMainContri)
// REQUIRED and NEVER are macro names supplied by the caller. Called with A and B, this list
// becomes A(engName) A(role) A(jobType) A(myMainContri); B drops out because no entry uses it. The
// approvalOrg column is not listed, so nothing here demands it. The choice is made per record and
// not per column name: role is required here but not in Declarer_ImUndertakenEng, and ranking is
// required in Declarer_ImImportantPatent but not in Declarer_ImStandardsSetting. When a column is
// renamed, its entry here must be renamed too.
#define KEP_CHECKS_Declarer_ImUndertakenBasicTech(REQUIRED, NEVER)                                 \
    REQUIRED(engName) REQUIRED(role) REQUIRED(jobType) REQUIRED(myMainContri)
// The lists stand above this line because an expansion can only use macros that are already
// defined at that point. This record has neither a dates nor a rankings list, since none of its
// five columns is a date or a ranking. A record that gains such a column needs the entry in the
// column list and also in the matching extra list, and the macro that defines the record has to
// suit the lists it has, as KEP_DEFINE_DATED_RECORD does for Enterprise_Honor with its dates list.
KEP_LIST_RECORD(Declarer_ImUndertakenBasicTech)

// Declarer_ImImportantPatent: the declarer's important patents.
#define KEP_COLUMNS_Declarer_ImImportantPatent(C)                                                  \
    C(Text, name)                                                                                  \
    C(Text, sno)                                                                                   \
    C(Text, approvalYear)                                                                          \
    C(Text, ranking)                                                                               \
    C(Text, usage)
#define KEP_CHECKS_Declarer_ImImportantPatent(REQUIRED, NEVER)                                     \
    REQUIRED(name) REQUIRED(sno) REQUIRED(approvalYear) REQUIRED(ranking) REQUIRED(usage)
#define KEP_DATES_Declarer_ImImportantPatent(DATE, DATE_OR_NOW) DATE(approvalYear, Year, Past)
#define KEP_RANKINGS_Declarer_ImImportantPatent(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_ImImportantPatent)

// Declarer_ImStandardsSetting: standards the declarer helped to set.
#define KEP_COLUMNS_Declarer_ImStandardsSetting(C)                                                 \
    C(Text, name)                                                                                  \
    C(Text, sno)                                                                                   \
    C(Text, grade)                                                                                 \
    C(Text, approvalYear)                                                                          \
    C(Text, ranking)
#define KEP_CHECKS_Declarer_ImStandardsSetting(REQUIRED, NEVER)                                    \
    REQUIRED(name) REQUIRED(sno) REQUIRED(grade) REQUIRED(approvalYear)
#define KEP_DATES_Declarer_ImStandardsSetting(DATE, DATE_OR_NOW) DATE(approvalYear, Year, Past)
#define KEP_RANKINGS_Declarer_ImStandardsSetting(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_ImStandardsSetting)

// Declarer_ImUndertakenEng: projects (works) the declarer undertook.
#define KEP_COLUMNS_Declarer_ImUndertakenEng(C)                                                    \
    C(Text, startTime)                                                                             \
    C(Text, endTime)                                                                               \
    C(Text, engName)                                                                               \
    C(Text, approvalOrg)                                                                           \
    C(Text, role)                                                                                  \
    C(Text, ranking)                                                                               \
    C(Text, achievements)                                                                          \
    C(Text, myMainContri)
#define KEP_CHECKS_Declarer_ImUndertakenEng(REQUIRED, NEVER)                                       \
    REQUIRED(engName) REQUIRED(ranking) REQUIRED(myMainContri)
#define KEP_DATES_Declarer_ImUndertakenEng(DATE, DATE_OR_NOW)                                      \
    DATE_OR_NOW(startTime, Month, Open) DATE_OR_NOW(endTime, Month, Open)
#define KEP_RANKINGS_Declarer_ImUndertakenEng(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_ImUndertakenEng)

// Declarer_ImPatentSoftwareCopr: the declarer's intellectual property.
#define KEP_COLUMNS_Declarer_ImPatentSoftwareCopr(C)                                               \
    C(Text, type)                                                                                  \
    C(Text, name)                                                                                  \
    C(Text, sno)                                                                                   \
    C(Text, approvalYear)                                                                          \
    C(Text, ranking)                                                                               \
    C(Text, usage)
#define KEP_CHECKS_Declarer_ImPatentSoftwareCopr(REQUIRED, NEVER)                                  \
    REQUIRED(name) REQUIRED(sno) REQUIRED(approvalYear)
#define KEP_DATES_Declarer_ImPatentSoftwareCopr(DATE, DATE_OR_NOW) DATE(approvalYear, Year, Past)
#define KEP_RANKINGS_Declarer_ImPatentSoftwareCopr(RANKING, STARRED_RANKING) RANKING(ranking)
KEP_LIST_RECORD(Declarer_ImPatentSoftwareCopr)

// Declarer_ImIndepInnProducts: the enterprise's independent innovative products.
#define KEP_COLUMNS_Declarer_ImIndepInnProducts(C)                                                 \
    C(Text, productName)                                                                           \
    C(Text, coreTechStage)                                                                         \
    C(Decimal, salesRevenue)                                                                       \
    C(Decimal, ratioOfBusiness)                                                                    \
    C(Text, innDesc)
#define KEP_CHECKS_Declarer_ImIndepInnProducts(REQUIRED, NEVER)                                    \
    REQUIRED(productName)                                                                          \
    REQUIRED(coreTechStage) REQUIRED(salesRevenue) REQUIRED(ratioOfBusiness) REQUIRED(innDesc)
KEP_LIST_RECORD(Declarer_ImIndepInnProducts)

// Declarer_ImUndertakenProjects: projects the enterprise undertook with the declarer as leader.
#define KEP_COLUMNS_Declarer_ImUndertakenProjects(C)                                               \
    C(Text, startTime)                                                                             \
    C(Text, endTime)                                                                               \
    C(Text, engName)                                                                               \
    C(Text, approvalOrg)                                                                           \
    C(Text, achievements)                                                                          \
    C(Text, myMainContri)
#define KEP_CHECKS_Declarer_ImUndertakenProjects(REQUIRED, NEVER)                                  \
    REQUIRED(startTime)                                                                            \
    REQUIRED(endTime) REQUIRED(engName) REQUIRED(approvalOrg) REQUIRED(achievements)
#define KEP_DATES_Declarer_ImUndertakenProjects(DATE, DATE_OR_NOW)                                 \
    DATE_OR_NOW(startTime, Month, Open) DATE_OR_NOW(endTime, Month, Open)
KEP_LIST_RECORD(Declarer_ImUndertakenProjects)
