/*
 * Describes two attachment records as macro lists. A column list applies the macro it is given to
 * each column with its kind, Text for a file name and Bytes for the content, so one list can serve
 * several expansions. A check list does the same for the columns that carry a rule. KEP_RECORD
 * receives just the record's name, which is why the lists carry that name after KEP_COLUMNS_ and
 * KEP_CHECKS_. Both records share one column list, so a column added to it reaches both, while
 * their check lists are separate copies and have to be changed one by one.
 */
#pragma once

#include "KEPRecordSupport.h"

// The column and check lists are macros of one entry after another, which
// clang-format lays out anew on every pass: they keep the layout they have.
// clang-format off

// The attachment rows: sixteen PDF slots, each a file name column and a content column.

// KEP_Table_FuJian: the attachments of the special support and QiMing plans.
#define KEP_COLUMNS_KEP_Table_FuJian(C)                                                            \
    C(Text, ShenFenZhengMingCheng)                                                                 \
    C(Text, GongZuoHeTongMingCheng)                                                                \
    C(Text, XiangMuCaiLiaoMingCheng)                                                               \
    C(Text, KeYanChengGuoMingCheng)                                                                \
    C(Text, QiYeGuQuanZhengMingMingCheng)                                                          \
    C(Text, QiYeYingYeZhiZhaoMingCheng)                                                            \
    C(Text, QiYeZhiZiMingCheng)                                                                    \
    C(Text, PoGeCaiLiaoMingCheng)                                                                  \
    C(Text, QiTaCaiLiaoMingCheng)                                                                  \
    C(Text, income)                                                                                \
    C(Text, integrity)                                                                             \
    C(Text, personHonor)                                                                           \
    C(Text, capitalInvestment)                                                                     \
    C(Text, financialStatements)                                                                   \
    C(Text, coreTech)                                                                              \
    C(Text, entHonor)                                                                              \
    C(Bytes, ShenFenZhengShuJu)                                                                    \
    C(Bytes, GongZuoHeTongShuJu)                                                                   \
    C(Bytes, XiangMuCaiLiaoShuJu)                                                                  \
    C(Bytes, KeYanChengGuoShuJu)                                                                   \
    C(Bytes, QiYeGuQuanZhengMingShuJu)                                                             \
    C(Bytes, QiYeYingYeZhiZhaoShuJu)                                                               \
    C(Bytes, QiYeZhiZiShuJu)                                                                       \
    C(Bytes, PoGeCaiLiaoShuJu)                                                                     \
    C(Bytes, QiTaCaiLiaoShuJu)                                                                     \
    C(Bytes, incomeData)                                                                           \
    C(Bytes, integrityData)                                                                        \
    C(Bytes, personHonorData)                                                                      \
    C(Bytes, capitalInvestmentData)                                                                \
    C(Bytes, financialStatementsData)                                                              \
    C(Bytes, coreTechData)                                                                         \
    C(Bytes, entHonorData)
// Marks thirteen columns as required: eleven file names, and the contents of financialStatements
// and coreTech. Five slots have no entry: KeYanChengGuo, QiYeGuQuanZhengMing, personHonor,
// capitalInvestment and entHonor. An entry has to name a column of the list above. The whole list
// is one logical line, so every line but the last must end in a backslash, and a // comment inside
// would swallow the entries after it.
#define KEP_CHECKS_KEP_Table_FuJian(REQUIRED, NEVER)                                               \
    REQUIRED(ShenFenZhengMingCheng)                                                                \
    REQUIRED(GongZuoHeTongMingCheng) REQUIRED(XiangMuCaiLiaoMingCheng)                             \
        REQUIRED(QiYeYingYeZhiZhaoMingCheng) REQUIRED(QiYeZhiZiMingCheng)                          \
            REQUIRED(PoGeCaiLiaoMingCheng) REQUIRED(QiTaCaiLiaoMingCheng) REQUIRED(income)         \
                REQUIRED(integrity) REQUIRED(financialStatements) REQUIRED(coreTech)               \
                    REQUIRED(financialStatementsData) REQUIRED(coreTechData)
// Comes after both lists, since their macros must be defined by the time this line expands. File
// names and contents are listed in the same order, sixteen of each, so the first column,
// ShenFenZhengMingCheng, pairs with the seventeenth, ShenFenZhengShuJu. The names differ in style:
// some pairs end in MingCheng and ShuJu, others use a bare name and the same name with Data, as in
// coreTech and coreTechData. Pages refer to these columns by strings, so a renamed column must be
// renamed there too, without help from the compiler.
KEP_RECORD(KEP_Table_FuJian)

// KEP_Table_FuJian_Im: the attachments of the manufacturing plan, with the same columns.
#define KEP_COLUMNS_KEP_Table_FuJian_Im KEP_COLUMNS_KEP_Table_FuJian
#define KEP_CHECKS_KEP_Table_FuJian_Im(REQUIRED, NEVER)                                            \
    REQUIRED(ShenFenZhengMingCheng)                                                                \
    REQUIRED(GongZuoHeTongMingCheng) REQUIRED(XiangMuCaiLiaoMingCheng)                             \
        REQUIRED(QiYeYingYeZhiZhaoMingCheng) REQUIRED(QiYeZhiZiMingCheng)                          \
            REQUIRED(PoGeCaiLiaoMingCheng) REQUIRED(QiTaCaiLiaoMingCheng) REQUIRED(income)         \
                REQUIRED(integrity) REQUIRED(financialStatements) REQUIRED(coreTech)               \
                    REQUIRED(financialStatementsData) REQUIRED(coreTechData)
KEP_RECORD(KEP_Table_FuJian_Im)
// clang-format on
