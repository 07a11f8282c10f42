#pragma once

#include "KEPRegistrationRecords.h"
#include "KEPResult.h"

#include <QString>

// What a registration writes beside the declarer's answers: the registration
// row, the file's header row and the registered item's first records.
namespace KEPRegistration {

// The kind of a working file's header row.
QString clientKind();
// The header row a registration of the given plan writes on this machine,
// created at the given time.
KEP_Table_Header workingFileHeader(qint64 planCode, const QString &createdAt);

// Completes the row (codes from its names, versions, creation time,
// declaration identifier, and the device identifier unless the caller asked
// for it beforehand) and stores it with the file's header row and the item's
// first records, all or nothing: on a failure nothing of it is kept and the
// row's id is as before, and the result names the cause of the write that
// failed. The registration row's insert is announced after the others. A
// header left from before is the caller's to remove.
KEPResult<> storeRegistration(KEP_Table_Registration &row);

} // namespace KEPRegistration
