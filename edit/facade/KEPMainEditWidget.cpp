#include "KEPMainEditWidget.h"

#include <QIcon>
#include <QVBoxLayout>

void putMainPageInto(QWidget *wrapper, QWidget *page)
{
    auto *layout = new QVBoxLayout(wrapper);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    // The page bounds itself by the screen; without a window manager to
    // maximise it, the window would otherwise open larger than the screen.
    wrapper->setMaximumSize(page->maximumSize());
    wrapper->setWindowIcon(page->windowIcon());
    wrapper->setWindowTitle(page->windowTitle());
}

KEPMainEditWidget::KEPMainEditWidget(QWidget *page) : QWidget(nullptr)
{
    putMainPageInto(this, page);
}
