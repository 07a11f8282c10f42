#pragma once

#include "KEPPageBinding.h"

#include <QDialog>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class QAbstractButton;
class QLineEdit;
class QWidget;

// What a row dialog sets up around its form and its binding, in the order
// the dialogs share: option lists, background, binding, size after the
// first show, input limits. Every row dialog opens with the focus in its
// first field a user can edit (in its tab order; a read-only field such as
// an attachment's name is passed over).
struct KEPRowDialogSetup
{
    enum class SizeAfterShow { Minimum, FixedHeight, None };

    // Items appended to the named combo boxes, in order.
    QVector<QPair<QString, QStringList>> options;
    bool whiteBackground = true;
    SizeAfterShow size = SizeAfterShow::Minimum;
    // Maximum lengths of the named line edits.
    QHash<QString, int> maxLengths;
    // The fields the dialog's own check judges (KEPSaveCheck::judgeFieldItself).
    QStringList ownChecks;
};

namespace KEPRowDialogs {

namespace Detail {
void beforeBinding(QDialog *dialog, const KEPRowDialogSetup &setup);
void afterBinding(QDialog *dialog, const KEPRowDialogSetup &setup);
} // namespace Detail

// Sets up a row dialog of T whose form is set up: the setup's option lists,
// its background, bindRecordDialog<T> on the save button, its size after
// the first show and its input limits.
template <typename T>
void setUpRowDialog(QDialog *dialog, QAbstractButton *saveButton,
                    const KEPRowDialogSetup &setup = {})
{
    Detail::beforeBinding(dialog, setup);
    bindRecordDialog<T>(dialog, saveButton);
    Detail::afterBinding(dialog, setup);
}

// The input warning of the row dialogs: title "警告", and the one button
// "确定" of every message box.
void warn(QWidget *dialog, const QString &text);

// Shows or hides a field together with its caption: the label beside it in
// a form layout, the one to its left in a grid layout, or its buddy label.
void setFieldRowVisible(QWidget *field, bool visible);

// The ranking test, by the ranking rule of KEPFieldRules: "无", or a rank and
// a total of one to four digits each, joined by one "/", neither 0 and the
// rank not above the total. Empty when the text passes; else the message to
// show (the dialog's own message for a text that is no such pair).
QString rankingProblem(const QString &text, const QString &slashMessage);

// The period test of a start and an end month ("yyyy-MM"; the end may be
// "至今"): empty when it passes, else the message to show.
QString periodProblem(const QString &from, const QString &to);

// The tests above as a dialog's own check: false after warning. A refused
// ranking field is marked until the rule accepts its text and is brought
// into view; its text stays as typed.
bool checkRanking(QWidget *dialog, QLineEdit *field, const QString &slashMessage);
bool checkPeriod(QWidget *dialog, const QString &from, const QString &to);

} // namespace KEPRowDialogs
