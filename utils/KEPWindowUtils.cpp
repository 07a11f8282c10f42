#include "KEPWindowUtils.h"

#include <QDialog>
#include <QPushButton>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

void KEPWindowUtils::raiseToFront(QWidget *window)
{
    if (!window) {
        return;
    }
#ifdef Q_OS_WIN
    const HWND handle = reinterpret_cast<HWND>(window->winId());
    const UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE;
    SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, flags);
    SetWindowPos(handle, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
#else
    if (window->isMinimized()) {
        window->showNormal();
    } else if (!window->isVisible()) {
        window->show();
    }
    window->raise();
#endif
}

void KEPWindowUtils::removeDefaultButtons(QDialog *dialog)
{
    // A dialog shown without a default button makes its first auto-default
    // button in the tab order the default.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        // A message box open over the dialog keeps its default button.
        if (button->window() != dialog) {
            continue;
        }
        button->setDefault(false);
        button->setAutoDefault(false);
    }
}
