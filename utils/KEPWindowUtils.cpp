#include "KEPWindowUtils.h"

#include <algorithm>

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
        // showNormal would drop a maximised state too: the window comes back
        // as it was before it was minimised.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
    } else if (!window->isVisible()) {
        window->show();
    }
    window->raise();
#endif
}

QList<QPushButton *> KEPWindowUtils::ownPushButtons(QDialog *dialog)
{
    QList<QPushButton *> own = dialog->findChildren<QPushButton *>();
    // A message box open over the dialog is its child too.
    own.erase(std::remove_if(own.begin(), own.end(),
                             [dialog](QPushButton *button) { return button->window() != dialog; }),
              own.end());
    return own;
}

void KEPWindowUtils::removeDefault(QPushButton *button)
{
    // A dialog shown without a default button makes its first auto-default
    // button in the tab order the default.
    button->setDefault(false);
    button->setAutoDefault(false);
}

void KEPWindowUtils::removeDefaultButtons(QDialog *dialog)
{
    // A message box open over the dialog keeps its default button.
    for (QPushButton *button : ownPushButtons(dialog)) {
        removeDefault(button);
    }
}
