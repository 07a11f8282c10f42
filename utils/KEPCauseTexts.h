#pragma once

#include "KEPCause.h"

#include <QString>

class QWidget;

// The one table of what a failure says to the user: cause -> verdict ->
// title and text, the text naming the file or folder, in the words of the
// kind of file concerned. Every road that reads or writes a declaration or
// a file for the user (the start, pages, lists, the check, viewing and its
// copy, the generation, the report's file, an attachment) takes its words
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

// The kind of file a road reads or writes, for the words of its boxes: a
// declaration has words of its own for each cause (and each verdict); every
// other kind says what could not be done, then the cause, then the path:
// "无法建立查看用的临时副本：<cause>：<folder>", but for the causes that
// the kind has words of its own for (the attachment chooser's).
enum class KEPFileKind {
    Declaration,
    // The private copy of a file given to view, in its folder.
    ViewingCopy,
    // The PDF of a report, exported or printed to a file.
    ReportFile,
    // A file the user chose to attach.
    Attachment,
};

// The title and text for a failure; both empty for KEPCause::None.
KEPCauseText causeText(const KEPFailure &failure, KEPVerdict verdict = KEPVerdict::Refused);
KEPCauseText causeText(const KEPFailure &failure, KEPFileKind kind);
// Shows the failure's box (the message-box seam), once; nothing for None.
void showFailure(QWidget *parent, const KEPFailure &failure,
                 KEPVerdict verdict = KEPVerdict::Refused);
void showFailure(QWidget *parent, const KEPFailure &failure, KEPFileKind kind);
