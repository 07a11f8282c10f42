#include "KEPSaveCheck.h"

// Out of line, so that the type's identity lives in the editor library and
// the binding's cast recognises checks defined in any page.
KEPSaveCheck::~KEPSaveCheck() = default;
