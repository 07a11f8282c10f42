#pragma once

// Every control of the library, for designer forms that promote them.
#include "KEPBaseButtons.h"
#include "KEPBaseDialog.h"
#include "KEPBaseLineEdit.h"
#include "KEPBaseTextEdit.h"
#include "KEPBaseWidget.h"
#include "KEPComboBoxes.h"
#include "KEPControlAdapter.h"
#include "KEPControls.h"
#include "KEPDateComboBoxes.h"
#include "KEPValidatedLineEdits.h"
#include "KEPYearMonthDayBinder.h"
