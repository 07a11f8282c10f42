/*
 * Forwards the notice to KEPUnsavedInput, whose header the transfer templates thus need not
 * include.
 */
#include "KEPEntityTransfer.h"

#include "KEPUnsavedPage.h"

namespace KEPEntityTransferDetail {

void filled(QWidget *form)
{
    KEPUnsavedInput::filled(form);
}

} // namespace KEPEntityTransferDetail
