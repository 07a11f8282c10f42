/*
 * Holds the definitions of the two attachment records their header declares.
 */
#include "KEPAttachmentRecords.h"

KEP_DEFINE_RECORD(KEP_Table_FuJian)
KEP_DEFINE_RECORD(KEP_Table_FuJian_Im)
