#include "KEPMainEditWidget.h"

#include <QIcon>
#include <QVBoxLayout>

void putMainPageInto(QWidget *wrapper, QWidget *page)
{
    auto *layout = new QVBoxLayout(wrapper);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    wrapper->setWindowIcon(page->windowIcon());
    wrapper->setWindowTitle(page->windowTitle());
}

KEPMainEditWidget::KEPMainEditWidget(QWidget *page) : QWidget(nullptr)
{
    putMainPageInto(this, page);
}
