#pragma once

// Every control of the library, for the generated code of designer forms
// that place them.
#include "KEPAttachmentFields.h"
#include "KEPBindSelectPhoto.h"
#include "KEPBlueButton.h"
#include "KEPCascadeBinders.h"
#include "KEPColorDisplayer.h"
#include "KEPDialogEscFilter.h"
#include "KEPDomainComboBoxes.h"
#include "KEPKeyBinders.h"
#include "KEPLabels.h"
#include "KEPNationalityBinders.h"
#include "KEPProgressDialog.h"
#include "KEPRankLineEdits.h"
#include "KEPStyledContainers.h"
#include "KEPUISheetBinder.h"
