#pragma once

#include "KEPListPages.h"

#include <initializer_list>

// The set-up of a special-support list page: its form's captions, fixed
// widths for the first columns (in column order) and the hidden columns.
inline KEPListPageSetup teltListSetup(std::initializer_list<int> widths,
                                      const QList<int> &hiddenColumns = {})
{
    KEPListPageSetup setup;
    int column = 0;
    for (int width : widths) {
        setup.widths.append(KEPColumnWidth::fixedAt(column++, width));
    }
    setup.hiddenColumns = hiddenColumns;
    return setup;
}
