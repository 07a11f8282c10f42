/*
 * Swallows Escape key presses sent to the dialog itself, before QDialog's own key handling can
 * reject the dialog on them.
 */
#include "KEPDialogEscFilter.h"

#include <QDialog>
#include <QKeyEvent>

KEPDialogEscFilter::KEPDialogEscFilter(QDialog *dialog) : QObject(dialog)
{
    dialog->installEventFilter(this);
}

bool KEPDialogEscFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}
