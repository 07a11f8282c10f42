/*
 * Defines the two records declared in the header, choosing for each the definition macro that
 * suits its lists: the dated one for Enterprise_Honor, which has a dates list, and the percent one
 * for Enterprise_Product, which has a percents list.
 */
#include "KEPEnterpriseListRecords.h"

KEP_DEFINE_DATED_RECORD(Enterprise_Honor)
KEP_DEFINE_PERCENT_RECORD(Enterprise_Product)
