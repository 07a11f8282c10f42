/*
 * Instantiates the header's three record types, one KEP_DEFINE_RECORD line each.
 */
#include "KEPQiMingRecords.h"

KEP_DEFINE_RECORD(Declarer_ChuangXin)
KEP_DEFINE_RECORD(Declarer_ChuangYe)
KEP_DEFINE_RECORD(QMCY_Table_QiYeXinXi)
