#pragma once

#include "KEPCause.h"

#include <QString>

class QWidget;

// The one table of what a failure says to the user: cause -> verdict ->
// title and text, the text naming the file or folder. Every road that reads
// or writes a declaration or a file for the user (the start, pages, lists,
// the check, viewing, the generation, the report's file) takes its words
// from here.
struct KEPCauseText
{
    QString title;
    QString text;
};

// The road's own wording of a cause, where it has one; every cause has its
// Refused words, which any verdict without words of its own falls back to.
enum class KEPVerdict {
    // A read or write of a declaration or a file was refused.
    Refused,
    // A file given to view does not open.
    NotViewed,
    // The working file is a declaration once handed in (its header is
    // checked): the start refuses it.
    HandedIn,
    // The working file's headers are of another kind or too many.
    Unsupported,
    // The declaration file to hand in was not generated.
    Generated,
};

// The title and text for a failure; both empty for KEPCause::None.
KEPCauseText causeText(const KEPFailure &failure, KEPVerdict verdict = KEPVerdict::Refused);
// Shows the failure's box (the message-box seam), once; nothing for None.
void showFailure(QWidget *parent, const KEPFailure &failure,
                 KEPVerdict verdict = KEPVerdict::Refused);
