/*
 * Describes three tables as macro lists that take other macros as parameters, so that one listing
 * of the columns can serve several expansions. For each record, the column list passes a value
 * kind and a name to C, the check list hands column names to REQUIRED or NEVER, and the date list
 * gives a column its precision and its latest allowed date. The lists are tied together only by
 * the spelling of the column names, so a column renamed in one must be renamed in the others. Each
 * KEP_RECORD line follows the three lists that end in its record's name. The required-field set
 * `_USE_FOR_CHECK` is not listed here, since it belongs to each table as its last column.
 */
#pragma once

#include "KEPRecordSupport.h"

// The column and check lists are macros of one entry after another, which
// clang-format lays out anew on every pass: they keep the layout they have.
// clang-format off

// The main forms of the QiMing innovation and entrepreneurship items and the entrepreneurship
// item's enterprise.

// Declarer_ChuangXin: one row per declaration of the innovation item.
#define KEP_COLUMNS_Declarer_ChuangXin(C)                                                          \
    C(Text, plan)                                                                                  \
    C(Integer, plan_Id)                                                                            \
    C(Text, type)                                                                                  \
    C(Integer, type_Id)                                                                            \
    C(Text, subType)                                                                               \
    C(Integer, subType_Id)                                                                         \
    C(Text, name)                                                                                  \
    C(Text, time)                                                                                  \
    C(Text, idName)                                                                                \
    C(Text, nationality)                                                                           \
    C(Text, sex)                                                                                   \
    C(Text, ethniChinese)                                                                          \
    C(Bytes, ZhengJianZhao)                                                                        \
    C(Text, chineseName)                                                                           \
    C(Text, birthplace)                                                                            \
    C(Text, birthdate)                                                                             \
    C(Text, countryOfOrigin)                                                                       \
    C(Text, idType)                                                                                \
    C(Text, idTypeDetail)                                                                          \
    C(Text, idNumber)                                                                              \
    C(Text, ZhengJianShiFouGuoQi)                                                                  \
    C(Text, YouXiaoHuZhaoHao)                                                                      \
    C(Text, nation)                                                                                \
    C(Text, email)                                                                                 \
    C(Text, mobileNumber)                                                                          \
    C(Text, homeAddress)                                                                           \
    C(Text, dateOfStartingToWork)                                                                  \
    C(Text, dateOfReturnToChina)                                                                   \
    C(Text, fullTimeReturnToChina)                                                                 \
    C(Text, currentEmployer)                                                                       \
    C(Text, previousEmployerNameInEnglish)                                                         \
    C(Text, previousEmployerNameInChinese)                                                         \
    C(Text, previousEmployerType)                                                                  \
    C(Text, previousEmployerTypeDetail)                                                            \
    C(Text, previousEmployerGlobal500)                                                             \
    C(Text, previousEpositionInEnglish)                                                            \
    C(Text, previousEpositionInChinese)                                                            \
    C(Text, XiangDangYuGuoNeiZhiWu)                                                                \
    C(Text, departmentName)                                                                        \
    C(Text, departmentProvince)                                                                    \
    C(Text, departmentCity)                                                                        \
    C(Text, departmentArea)                                                                        \
    C(Text, departmentType)                                                                        \
    C(Text, departmentPosition)                                                                    \
    C(Text, departmentTypeDetail)                                                                  \
    C(Text, departmentContact)                                                                     \
    C(Text, departmentPhone)                                                                       \
    C(Text, departmentEmail)                                                                       \
    C(Text, declared)                                                                              \
    C(Text, QuNianShenBaoJiHuaMingCheng)                                                           \
    C(Text, specialDeclaration)                                                                    \
    C(Text, specialDetail)                                                                         \
    C(Text, specialDetailOther)                                                                    \
    C(Text, specialPrint)                                                                          \
    C(Text, technicalFieldsClassify1)                                                              \
    C(Text, technicalFieldsClassify2)                                                              \
    C(Text, technicalFieldsClassify3)                                                              \
    C(Text, technicalExpertiseClassify1)                                                           \
    C(Text, technicalExpertiseClassify2)                                                           \
    C(Text, technicalExpertiseClassify3)                                                           \
    C(Text, frontierField)                                                                         \
    C(Text, researchType)                                                                          \
    C(Text, coreTechnology)                                                                        \
    C(Text, honor)                                                                                 \
    C(Text, honorDetail)                                                                           \
    C(Text, honorDate)                                                                             \
    C(Text, honorPrint)                                                                            \
    C(Text, personalStatement)                                                                     \
    C(Text, introductionStatement)                                                                 \
    C(Text, workAim)                                                                               \
    C(Text, avoidance)                                                                             \
    C(Text, avoidancePersonnel)                                                                    \
    C(Text, enterprieName)                                                                         \
    C(Text, usci)                                                                                  \
    C(Text, registeredAddress)                                                                     \
    C(Text, nationalIndustryClassify1)                                                             \
    C(Text, nationalIndustryClassify2)                                                             \
    C(Text, nationalIndustryClassify3)                                                             \
    C(Text, QiYeLianXinRen)                                                                        \
    C(Text, QiYeLianXiDianHua)                                                                     \
    C(Text, QiYeDanWeiLeiXing)                                                                     \
    C(Text, ipo)                                                                                   \
    C(Text, global500)                                                                             \
    C(Text, chineseEnterprise)                                                                     \
    C(Text, registeredCapital)                                                                     \
    C(Text, registrationTime)                                                                      \
    C(Text, assetsLastYear)                                                                        \
    C(Text, profitLastYear)                                                                        \
    C(Text, assetLiabilityRatioLastYear)                                                           \
    C(Text, incomeLastYear)                                                                        \
    C(Text, RDFundsRatioLastYear)                                                                  \
    C(Text, employeesNumberLastYear)                                                               \
    C(Text, declarerSalary)                                                                        \
    C(Text, declarerSupportCondition)                                                              \
    C(Text, recommendedReason)                                                                     \
    C(Text, agreeAdjust)                                                                           \
    C(Text, agreeAdjustProvince)
// Names the nine columns that completeness tests whatever the row's own required-field set says. A
// column left out here stays Optional and is tested only while that set names it: agreeAdjust is
// tested for each row, agreeAdjustProvince only for a row whose set holds its name. NEVER has no
// entry in this list, but stays a parameter so that the check lists of the records share one
// signature. Each name must be spelled as in the column list, enterprieName included, because the
// check class is attached by looking the name up. The entrepreneurship item requires a different
// selection, so a change here does not carry over to it.
#define KEP_CHECKS_Declarer_ChuangXin(REQUIRED, NEVER)                                             \
    REQUIRED(idName)                                                                               \
    REQUIRED(ZhengJianZhao) REQUIRED(workAim) REQUIRED(enterprieName) REQUIRED(registeredAddress)  \
        REQUIRED(declarerSalary) REQUIRED(declarerSupportCondition) REQUIRED(recommendedReason)    \
            REQUIRED(agreeAdjust)
// Gives five text columns their date form. Day means "yyyy-MM-dd", Month "yyyy-MM" and Year
// "yyyy年", so "2015-07" fits dateOfStartingToWork but not birthdate, which needs a text such as
// "2015-07-01". Past is measured at the column's own precision: an honorDate of the current year
// is still accepted, while a birthdate may be no later than today. The OR_NOW form also admits
// "至今". A date form does not make a column required: none of these five is in the check list
// above, so each is tested for completeness only when the row's required-field set names it. The
// `time` column has no entry and is therefore not held to a date form.
#define KEP_DATES_Declarer_ChuangXin(DATE, DATE_OR_NOW)                                            \
    DATE(birthdate, Day, Past) DATE_OR_NOW(dateOfStartingToWork, Month, Past)                      \
    DATE(dateOfReturnToChina, Day, Past) DATE(honorDate, Year, Past)                               \
    DATE(registrationTime, Day, Past)
// Comes after the three lists because a macro must be defined where its expansion is needed. They
// are not undefined afterwards, so they remain available to the source file that defines the
// record. The order of the column list is the order of the table: counting from 0, plan is column
// 0, idName column 8 and ZhengJianZhao, the one Bytes column, column 12. The entrepreneurship
// record has photo at 12 and ZhengJianZhao at 13, so a position learned from one record must not
// be used on the other; go by name instead. Inserting a column shifts the position of each one
// after it.
KEP_RECORD(Declarer_ChuangXin)

// Declarer_ChuangYe: one row per declaration of the entrepreneurship item.
#define KEP_COLUMNS_Declarer_ChuangYe(C)                                                           \
    C(Text, plan)                                                                                  \
    C(Integer, plan_Id)                                                                            \
    C(Text, type)                                                                                  \
    C(Integer, type_Id)                                                                            \
    C(Text, subType)                                                                               \
    C(Integer, subType_Id)                                                                         \
    C(Text, name)                                                                                  \
    C(Text, time)                                                                                  \
    C(Text, idName)                                                                                \
    C(Text, nationality)                                                                           \
    C(Text, sex)                                                                                   \
    C(Text, ethniChinese)                                                                          \
    C(Text, photo)                                                                                 \
    C(Bytes, ZhengJianZhao)                                                                        \
    C(Text, chineseName)                                                                           \
    C(Text, birthplace)                                                                            \
    C(Text, birthdate)                                                                             \
    C(Text, countryOfOrigin)                                                                       \
    C(Text, idType)                                                                                \
    C(Text, idTypeDetail)                                                                          \
    C(Text, idNumber)                                                                              \
    C(Text, ZhengJianShiFouGuoQi)                                                                  \
    C(Text, YouXiaoHuZhaoHao)                                                                      \
    C(Text, nation)                                                                                \
    C(Text, email)                                                                                 \
    C(Text, mobileNumber)                                                                          \
    C(Text, homeAddress)                                                                           \
    C(Text, dateOfStartingToWork)                                                                  \
    C(Text, dateOfReturnToChina)                                                                   \
    C(Text, fullTimeReturnToChina)                                                                 \
    C(Text, graduates)                                                                             \
    C(Text, phdSchool)                                                                             \
    C(Text, major)                                                                                 \
    C(Text, phdDegree)                                                                             \
    C(Text, phdTutor)                                                                              \
    C(Text, postdoctoralCentre)                                                                    \
    C(Text, coMentor)                                                                              \
    C(Text, mentorDepartment)                                                                      \
    C(Text, mentorPosition)                                                                        \
    C(Text, previousEmployerNameInEnglish)                                                         \
    C(Text, previousEmployerNameInChinese)                                                         \
    C(Text, previousEmployerType)                                                                  \
    C(Text, previousEmployerTypeDetail)                                                            \
    C(Text, previousEmployerGlobal500)                                                             \
    C(Text, previousEpositionInEnglish)                                                            \
    C(Text, previousEpositionInChinese)                                                            \
    C(Text, XiangDangYuGuoNeiZhiWu)                                                                \
    C(Text, departmentProvince)                                                                    \
    C(Text, departmentCity)                                                                        \
    C(Text, departmentArea)                                                                        \
    C(Text, declared)                                                                              \
    C(Text, QuNianShenBaoJiHuaMingCheng)                                                           \
    C(Text, specialDeclaration)                                                                    \
    C(Text, specialDetail)                                                                         \
    C(Text, specialDetailOther)                                                                    \
    C(Text, specialPrint)                                                                          \
    C(Text, technicalFieldsClassify1)                                                              \
    C(Text, technicalFieldsClassify2)                                                              \
    C(Text, technicalFieldsClassify3)                                                              \
    C(Text, technicalExpertiseClassify1)                                                           \
    C(Text, technicalExpertiseClassify2)                                                           \
    C(Text, technicalExpertiseClassify3)                                                           \
    C(Text, frontierField)                                                                         \
    C(Text, researchType)                                                                          \
    C(Text, coreTechnology)                                                                        \
    C(Text, honor)                                                                                 \
    C(Text, honorDetail)                                                                           \
    C(Text, honorDate)                                                                             \
    C(Text, honorPrint)                                                                            \
    C(Text, personalStatement)                                                                     \
    C(Text, enterprieName)                                                                         \
    C(Text, usci)                                                                                  \
    C(Text, chineseEnterprise)                                                                     \
    C(Text, registeredAddress)                                                                     \
    C(Text, nationalIndustryClassify1)                                                             \
    C(Text, nationalIndustryClassify2)                                                             \
    C(Text, nationalIndustryClassify3)                                                             \
    C(Text, registeredCapital)                                                                     \
    C(Text, registrationTime)                                                                      \
    C(Text, valuation)                                                                             \
    C(Text, stage)                                                                                 \
    C(Text, foundingTeamBackground)                                                                \
    C(Text, financingSituation)                                                                    \
    C(Text, aimAndPlan)                                                                            \
    C(Text, avoidance)                                                                             \
    C(Text, avoidancePersonnel)                                                                    \
    C(Text, agreeAdjust)                                                                           \
    C(Text, agreeAdjustProvince)
#define KEP_CHECKS_Declarer_ChuangYe(REQUIRED, NEVER)                                              \
    REQUIRED(idName)                                                                               \
    REQUIRED(photo) REQUIRED(ZhengJianZhao) REQUIRED(QuNianShenBaoJiHuaMingCheng)                  \
        REQUIRED(enterprieName) REQUIRED(registeredAddress) REQUIRED(foundingTeamBackground)       \
            REQUIRED(agreeAdjust)
#define KEP_DATES_Declarer_ChuangYe(DATE, DATE_OR_NOW)                                             \
    DATE(birthdate, Day, Past) DATE_OR_NOW(dateOfStartingToWork, Month, Past)                      \
    DATE(dateOfReturnToChina, Day, Past) DATE(honorDate, Year, Past)                               \
    DATE(registrationTime, Day, Past)
KEP_RECORD(Declarer_ChuangYe)

// QMCY_Table_QiYeXinXi: one row per declaration: the entrepreneurship item's enterprise.
#define KEP_COLUMNS_QMCY_Table_QiYeXinXi(C)                                                        \
    C(Text, QiYeMingCheng)                                                                         \
    C(Text, QiYeTongYiSheHuiXinYongDaiMa)                                                          \
    C(Text, ShiFouWeiZhongFangKongGuQiYe)                                                          \
    C(Text, QiYeZuCheDiZhi)                                                                        \
    C(Text, QiYeZhuCeShiJian)                                                                      \
    C(Text, ChuangBanQiYeShenFen)                                                                  \
    C(Text, ShuoChiGuQuanQiQuanBiLi)                                                               \
    C(Text, QiYeLianXinRen)                                                                        \
    C(Text, QiYeLianXiDianHua)                                                                     \
    C(Text, QiYeSuoShuGuoMinJingJiHangYe1)                                                         \
    C(Text, QiYeSuoShuGuoMinJingJiHangYe2)                                                         \
    C(Text, QiYeSuoShuGuoMinJingJiHangYe3)                                                         \
    C(Text, QiYeZhuCeZiBen)                                                                        \
    C(Text, QiYeZuiXinGuZhi)                                                                       \
    C(Text, QiYeSuoChuJieDuan)                                                                     \
    C(Text, NianMoZhiChanZongE)                                                                    \
    C(Text, NianMoLiRunZongE)                                                                      \
    C(Text, ZiChanFuZhaiLv)                                                                        \
    C(Text, NianMoYingYeShouRu)                                                                    \
    C(Text, NianMoZhiGongRenShu)                                                                   \
    C(Text, YanFaJingFeiZhanYingShouBiZhong)                                                       \
    C(Text, YanFaJingFeiZhiChu)                                                                    \
    C(Text, ShangNianMoYanRenYuanZhanBi)                                                           \
    C(Text, QiYeYanFaJiGouDengJi)                                                                  \
    C(Text, FaMingXingZhuanLiShuLiang)                                                             \
    C(Text, YouXiaoZhuanLiShuLiang)                                                                \
    C(Text, JinSanNianYingShou1)                                                                   \
    C(Text, JinSanNianYingShou2)                                                                   \
    C(Text, JinSanNianYingShou3)                                                                   \
    C(Text, JinSanNianYingShouZengZhang1)                                                          \
    C(Text, JinSanNianYingShouZengZhang2)                                                          \
    C(Text, JinSanNianYingShouZengZhang3)                                                          \
    C(Text, JinSanNianLiRun1)                                                                      \
    C(Text, JinSanNianLiRun2)                                                                      \
    C(Text, JinSanNianLiRun3)                                                                      \
    C(Text, JinSanNianLiRunZhengZhang1)                                                            \
    C(Text, JinSanNianLiRunZhengZhang2)                                                            \
    C(Text, JinSanNianLiRunZhengZhang3)
#define KEP_CHECKS_QMCY_Table_QiYeXinXi(REQUIRED, NEVER)
#define KEP_DATES_QMCY_Table_QiYeXinXi(DATE, DATE_OR_NOW) DATE(QiYeZhuCeShiJian, Day, Past)
KEP_RECORD(QMCY_Table_QiYeXinXi)
// clang-format on
