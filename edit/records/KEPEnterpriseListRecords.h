/*
 * Describes two kinds of list row as preprocessor lists and hands each record's name to
 * KEP_LIST_RECORD. A column list pairs a value type with a column name, and the further lists pick
 * columns out of it by that same name. Enterprise_Honor adds a dates list and Enterprise_Product a
 * percents list, and the source file's definition macros follow that difference. The lists hold no
 * code of their own: what an entry turns into depends on the macro passed in as C, DATE or
 * PERCENT.
 */
#pragma once

#include "KEPRecordSupport.h"

// The enterprise's honours and main products, as lists.

// Enterprise_Honor: honours and qualifications of the enterprise.
#define KEP_COLUMNS_Enterprise_Honor(C)                                                            \
    C(Text, time)                                                                                  \
    C(Text, name)                                                                                  \
    C(Text, department)
// An empty body is deliberate input: the list exists under the expected name but expands to
// nothing, so no column of an honour is marked REQUIRED or NEVER. Removing the line would leave
// the name undefined for code that expands it.
#define KEP_CHECKS_Enterprise_Honor(REQUIRED, NEVER)
// The column stays Text in the column list; this entry adds that it holds a date, with Year and
// Past as its settings. DATE_OR_NOW is not used here but stays in the parameter list, because a
// macro must be called with as many arguments as it declares.
#define KEP_DATES_Enterprise_Honor(DATE, DATE_OR_NOW) DATE(time, Year, Past)
// The argument must match the ending of the list names above letter for letter, as the name is the
// only link between the record and its lists.
KEP_LIST_RECORD(Enterprise_Honor)

// Enterprise_Product: main products of the enterprise (global share before domestic share).
#define KEP_COLUMNS_Enterprise_Product(C)                                                          \
    C(Text, name)                                                                                  \
    C(Text, stage)                                                                                 \
    C(Decimal, salesRevenue)                                                                       \
    C(Text, globalMarketShare)                                                                     \
    C(Text, domesticMarketShare)                                                                   \
    C(Text, detail)
#define KEP_CHECKS_Enterprise_Product(REQUIRED, NEVER)
#define KEP_PERCENTS_Enterprise_Product(PERCENT)                                                   \
    PERCENT(globalMarketShare) PERCENT(domesticMarketShare)
KEP_LIST_RECORD(Enterprise_Product)
