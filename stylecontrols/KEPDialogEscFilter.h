#pragma once

#include <QObject>

class QDialog;

// Keeps the Escape key from closing a dialog; every other key and event goes
// on as usual. It is a child of the dialog it guards.
class KEPDialogEscFilter : public QObject
{
    Q_OBJECT

public:
    explicit KEPDialogEscFilter(QDialog *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
