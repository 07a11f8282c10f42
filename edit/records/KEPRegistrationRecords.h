#pragma once

#include "KEPRecordSupport.h"

// The column and check lists are macros of one entry after another, which
// clang-format lays out anew on every pass: they keep the layout they have.
// clang-format off

// Records that describe the declaration file itself: the registration row, the file header and the
// answers of the registration dialog.

// KEP_Table_Registration: one row per file: who declares for which plan and item, with versions,
// time stamps, declaration and device identifiers. The three codes are integers.
#define KEP_COLUMNS_KEP_Table_Registration(C)                                                      \
    C(Integer, JiHuaLeiXingBianMa, "计划类型编码")                                                 \
    C(Text, JiHuaLeiXingMingCheng, "计划类型名称")                                                 \
    C(Integer, ShenBaoLeiXingBianMa, "申报类型编码")                                               \
    C(Text, ShenBaoLeiXingMingCheng, "申报类型名称")                                               \
    C(Integer, ShenBaoZiLeiXingBianMa, "申报子类型编码")                                           \
    C(Text, ShenBaoZiLeiXingMingCheng, "申报子类型名称")                                           \
    C(Text, ShenBaoRenXingMing, "申报人姓名")                                                      \
    C(Text, QiYeMingCheng, "申报企业")                                                             \
    C(Text, departmentName, "申报信息 - 推荐部门")                                                 \
    C(Text, ShenBaoSheng, "申报省")                                                                \
    C(Text, ShenBaoShi, "申报市")                                                                  \
    C(Text, ShenBaoQu, "申报区")                                                                   \
    C(Text, ShuJuKuBanBen, "数据库版本")                                                           \
    C(Text, ChengXuBanBen, "程序版本")                                                             \
    C(Text, ChuangJianShiJian, "创建时间")                                                         \
    C(Text, GengXinShiJian, "更新时间")                                                            \
    C(Text, ShenBaoBiaoShi, "申报GUID")                                                            \
    C(Text, SheBeiShiBieMa, "设备识别码")
#define KEP_CHECKS_KEP_Table_Registration(REQUIRED, NEVER)                                         \
    REQUIRED(ShenBaoLeiXingBianMa)                                                                 \
    REQUIRED(ShenBaoLeiXingMingCheng) NEVER(JiHuaLeiXingBianMa) NEVER(JiHuaLeiXingMingCheng)       \
        NEVER(ShenBaoZiLeiXingBianMa) NEVER(ShenBaoZiLeiXingMingCheng) NEVER(ShenBaoSheng)         \
            NEVER(ShenBaoShi) NEVER(ShenBaoQu) NEVER(ShuJuKuBanBen) NEVER(ChengXuBanBen)           \
                NEVER(ChuangJianShiJian) NEVER(GengXinShiJian) NEVER(ShenBaoBiaoShi)               \
                    NEVER(SheBeiShiBieMa)
KEP_CAPTIONED_RECORD(KEP_Table_Registration)

// KEP_Table_Header: one row per file: the file kind, versions, computer and creation time. Nothing
// checks it.
#define KEP_COLUMNS_KEP_Table_Header(C)                                                            \
    C(Text, ShuJuKuMingCheng)                                                                      \
    C(Text, ShuJuKuBanBenHao)                                                                      \
    C(Text, BanBenHao)                                                                             \
    C(Text, DianNaoMingCheng)                                                                      \
    C(Text, ChuangJianShiJian)
#define KEP_CHECKS_KEP_Table_Header(REQUIRED, NEVER)
KEP_RECORD(KEP_Table_Header)

// Declarer_RegisterInformation: one row per file: the answers of the last registration.
#define KEP_COLUMNS_Declarer_RegisterInformation(C)                                                \
    C(Text, plan, "申报信息 - 计划类型")                                                           \
    C(Text, type, "申报信息 - 申报类型")                                                           \
    C(Text, subType, "申报信息 - 申报子类型")                                                      \
    C(Text, name, "申报信息 - 申报人姓名")                                                         \
    C(Text, enterpriseName, "申报信息 - 申报公司")                                                 \
    C(Text, departmentName, "申报信息 - 推荐部门")                                                 \
    C(Text, departmentProvince, "申报信息 - 申报省")                                               \
    C(Text, departmentCity, "申报信息 - 申报市")                                                   \
    C(Text, departmentArea, "申报信息 - 申报区")                                                   \
    C(Text, time, "申报信息")                                                                      \
    C(Text, modifyCheckBox, "申报信息")                                                            \
    C(Text, status, "申报信息")                                                                    \
    C(Text, entNature, "企业类型")
#define KEP_CHECKS_Declarer_RegisterInformation(REQUIRED, NEVER)                                   \
    REQUIRED(type) REQUIRED(name) REQUIRED(enterpriseName) REQUIRED(departmentProvince)
KEP_CAPTIONED_RECORD(Declarer_RegisterInformation)
// clang-format on
