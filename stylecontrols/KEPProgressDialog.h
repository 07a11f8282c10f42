#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// Runs a long task on a worker thread while a modal dialog keeps the forms
// responsive. The task must not touch widgets: it reports through
// setLabelText, setRange and setValue and polls isCanceled, which may be
// called from its thread. At most one progress dialog is open at a time.
class KEPProgressDialog
{
public:
    KEPProgressDialog() = delete;

    // An animated text over the loading picture; returns once the task has
    // returned and the dialog has closed.
    static void showLoading(QWidget *parent, const QString &text, std::function<void()> task);
    // A label, a bar with the range 0 to n + 1 (n = -1: busy) and an optional
    // cancel button; true exactly when the task returned true. Refused (false,
    // the task not run) while another progress dialog is open.
    static bool run(QWidget *parent, const QString &title, int n, std::function<bool()> task,
                    bool showCancel);

    static void setLabelText(const QString &text);
    static void setRange(int minimum, int maximum);
    static void setValue(int value);
    // True when no progress dialog is open or its cancel button was pressed.
    static bool isCanceled();
    static QDialog *getCurDialog();
};
