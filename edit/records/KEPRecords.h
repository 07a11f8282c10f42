/*
 * Pulls the record headers together and offers two X-macro lists that apply a one-argument macro
 * to one record name after another, so that code needed for many record types is written once.
 * Both lists hold bare type names and generate nothing until they are expanded. The second is a
 * subset of the first, limited to the records held as rows, and suits work that needs the type
 * inside a QVariant, such as meta-type registration. Neither list is filled by the KEP_RECORD
 * family of macros, so a new record type has to be entered by hand, in both lists if it is a list
 * record.
 */
#pragma once

// Every declaration record type, and the list of all of them in the order in
// which the storage defines their tables.

#include "KEPAttachmentRecords.h"
#include "KEPEnterpriseListRecords.h"
#include "KEPImAchievementRecords.h"
#include "KEPImEnterpriseRecords.h"
#include "KEPImHonourRecords.h"
#include "KEPImPersonalRecords.h"
#include "KEPPersonalListRecords.h"
#include "KEPPostdocAuditRecords.h"
#include "KEPPublicationRecords.h"
#include "KEPQiMingRecords.h"
#include "KEPRegistrationRecords.h"
#include "KEPTeltRecords.h"

// Entries follow each other with no separator, so X must bring its own semicolon or comma: with
// X(T) defined as `defs.append(T::tableDef());` the expansion is one statement per table,
// Declarer_BoShi first and Enterprise_Product last. The same token serves as struct name and,
// stringized in kepMeta(), as table name, so renaming an entry's type renames its table too.
// Moving an entry changes the order every expansion sees. A record left out still compiles and is
// merely skipped by code that loops through this list. Each line but the last must end in its
// backslash, so appending an entry means adding one after Enterprise_Product.
#define KEP_FOR_EACH_RECORD(X)                                                                     \
    X(Declarer_BoShi)                                                                              \
    X(Declarer_BoShiHou)                                                                           \
    X(Declarer_ChuangXin)                                                                          \
    X(Declarer_ChuangYe)                                                                           \
    X(Declarer_EducationBackground)                                                                \
    X(Declarer_ImBasicInfo)                                                                        \
    X(Declarer_ImBasicTechHonor)                                                                   \
    X(Declarer_ImEduBackground)                                                                    \
    X(Declarer_ImEngTechHonor)                                                                     \
    X(Declarer_ImEntEconomic)                                                                      \
    X(Declarer_ImEntHonor)                                                                         \
    X(Declarer_ImEntInfo)                                                                          \
    X(Declarer_ImEntRdIpr)                                                                         \
    X(Declarer_ImImportantPatent)                                                                  \
    X(Declarer_ImIndepInnProducts)                                                                 \
    X(Declarer_ImOrtherHonor)                                                                      \
    X(Declarer_ImPatentSoftwareCopr)                                                               \
    X(Declarer_ImPersonHonor)                                                                      \
    X(Declarer_ImSkillMasterStudio)                                                                \
    X(Declarer_ImSocialOrgSitu)                                                                    \
    X(Declarer_ImStandardsSetting)                                                                 \
    X(Declarer_ImTalentCulti)                                                                      \
    X(Declarer_ImUndertakenBasicTech)                                                              \
    X(Declarer_ImUndertakenEng)                                                                    \
    X(Declarer_ImUndertakenProjects)                                                               \
    X(Declarer_ImWorkExperience)                                                                   \
    X(Declarer_JB_BoShi)                                                                           \
    X(Declarer_JB_BoShiHou)                                                                        \
    X(Declarer_Paper)                                                                              \
    X(Declarer_QingNian)                                                                           \
    X(Declarer_RegisterInformation)                                                                \
    X(Declarer_TeltBasicInfo)                                                                      \
    X(Declarer_TeltCoreTech)                                                                       \
    X(Declarer_TeltEnterpriseProduct)                                                              \
    X(Declarer_TeltEntHonor)                                                                       \
    X(Declarer_TeltEntInfo)                                                                        \
    X(Declarer_TeltEntrProject)                                                                    \
    X(Declarer_TeltPersonHonor)                                                                    \
    X(Declarer_WorkExperience)                                                                     \
    X(QMCY_Table_HaiWaiChuangYeJingLi)                                                             \
    X(QMCY_Table_QiYeXinXi)                                                                        \
    X(KEP_Table_Audit_Declarer)                                                                    \
    X(KEP_Table_Audit_Department)                                                                  \
    X(KEP_Table_Audit_File)                                                                        \
    X(KEP_Table_FuJian)                                                                            \
    X(KEP_Table_FuJian_Im)                                                                         \
    X(KEP_Table_HaiWaiChuangYeJingLi)                                                              \
    X(KEP_Table_Header)                                                                            \
    X(KEP_Table_Registration)                                                                      \
    X(Declarer_Award)                                                                              \
    X(Declarer_Book)                                                                               \
    X(Declarer_InvitationReport)                                                                   \
    X(Declarer_JB_BoShiHou_PostdoctorWorkExperience)                                               \
    X(Declarer_JB_BoShiHou_WorkExperience)                                                         \
    X(Declarer_Patent)                                                                             \
    X(Declarer_PostdoctorWorkExperience)                                                           \
    X(Declarer_ResearchReport)                                                                     \
    X(Declarer_WorkAchievements)                                                                   \
    X(Enterprise_Honor)                                                                            \
    X(Enterprise_Product)

// The records of which a declaration holds lists of rows (row dialogs hand
// them back inside a QVariant), in the same order.
#define KEP_FOR_EACH_LIST_RECORD(X)                                                                \
    X(Declarer_EducationBackground)                                                                \
    X(Declarer_ImBasicTechHonor)                                                                   \
    X(Declarer_ImEduBackground)                                                                    \
    X(Declarer_ImEngTechHonor)                                                                     \
    X(Declarer_ImEntHonor)                                                                         \
    X(Declarer_ImImportantPatent)                                                                  \
    X(Declarer_ImIndepInnProducts)                                                                 \
    X(Declarer_ImOrtherHonor)                                                                      \
    X(Declarer_ImPatentSoftwareCopr)                                                               \
    X(Declarer_ImPersonHonor)                                                                      \
    X(Declarer_ImSocialOrgSitu)                                                                    \
    X(Declarer_ImStandardsSetting)                                                                 \
    X(Declarer_ImTalentCulti)                                                                      \
    X(Declarer_ImUndertakenBasicTech)                                                              \
    X(Declarer_ImUndertakenEng)                                                                    \
    X(Declarer_ImUndertakenProjects)                                                               \
    X(Declarer_ImWorkExperience)                                                                   \
    X(Declarer_Paper)                                                                              \
    X(Declarer_TeltCoreTech)                                                                       \
    X(Declarer_TeltEnterpriseProduct)                                                              \
    X(Declarer_TeltEntHonor)                                                                       \
    X(Declarer_TeltPersonHonor)                                                                    \
    X(Declarer_WorkExperience)                                                                     \
    X(QMCY_Table_HaiWaiChuangYeJingLi)                                                             \
    X(KEP_Table_HaiWaiChuangYeJingLi)                                                              \
    X(Declarer_Award)                                                                              \
    X(Declarer_Book)                                                                               \
    X(Declarer_InvitationReport)                                                                   \
    X(Declarer_Patent)                                                                             \
    X(Declarer_ResearchReport)                                                                     \
    X(Declarer_WorkAchievements)                                                                   \
    X(Enterprise_Honor)                                                                            \
    X(Enterprise_Product)
