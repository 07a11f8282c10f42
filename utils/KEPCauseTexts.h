#pragma once

#include "KEPCause.h"

#include <QString>

class QWidget;

// The one table of what a failure says to the user: cause -> title and
// text, the text naming the file or folder. Every road that reads or writes
// a declaration or a file for the user (the start, pages, lists, the check,
// viewing, the generation, the report's file) takes its words from here.
struct KEPCauseText
{
    QString title;
    QString text;
};

// The title and text for a failure; both empty for KEPCause::None.
KEPCauseText causeText(const KEPFailure &failure);
// Shows the failure's box (the message-box seam), once; nothing for None.
void showFailure(QWidget *parent, const KEPFailure &failure);
