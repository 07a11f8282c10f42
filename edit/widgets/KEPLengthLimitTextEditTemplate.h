#pragma once

#include "KEPBaseTextEdit.h"

// The length-limited text edit with its limit fixed by the type, so that a
// designer form creates it with its parent alone.
template <int N> class KEPLengthLimitTextEditTemplate : public KEPLengthLimitTextEdit
{
public:
    explicit KEPLengthLimitTextEditTemplate(QWidget *parent = nullptr)
        : KEPLengthLimitTextEdit(N, parent)
    {
    }
};

// Names for designer forms, one per limit in use.
using KEPLengthLimitTextEdit50 = KEPLengthLimitTextEditTemplate<50>;
using KEPLengthLimitTextEdit100 = KEPLengthLimitTextEditTemplate<100>;
using KEPLengthLimitTextEdit200 = KEPLengthLimitTextEditTemplate<200>;
using KEPLengthLimitTextEdit300 = KEPLengthLimitTextEditTemplate<300>;
using KEPLengthLimitTextEdit500 = KEPLengthLimitTextEditTemplate<500>;
using KEPLengthLimitTextEdit800 = KEPLengthLimitTextEditTemplate<800>;
using KEPLengthLimitTextEdit1000 = KEPLengthLimitTextEditTemplate<1000>;
using KEPLengthLimitTextEdit1200 = KEPLengthLimitTextEditTemplate<1200>;
using KEPLengthLimitTextEdit2000 = KEPLengthLimitTextEditTemplate<2000>;
