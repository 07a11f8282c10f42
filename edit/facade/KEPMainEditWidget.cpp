#include "KEPMainEditWidget.h"

#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A window manager maximises a window no further than its largest size, and
// the page inside grows no further than its own: while the window is
// maximised or full screen both caps are lifted, so that it fills the
// screen, and once it is restored both are put back.
class ScreenCapKeeper : public QObject
{
public:
    ScreenCapKeeper(QWidget *wrapper, QWidget *page)
        : QObject(wrapper), m_page(page), m_cap(page->maximumSize())
    {
        wrapper->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto *wrapper = static_cast<QWidget *>(watched);
            const bool filling =
                wrapper->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
            const QSize cap = filling ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : m_cap;
            if (m_page != nullptr) {
                m_page->setMaximumSize(cap);
            }
            wrapper->setMaximumSize(cap);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_page;
    QSize m_cap;
};

} // namespace

void putMainPageInto(QWidget *wrapper, QWidget *page)
{
    auto *layout = new QVBoxLayout(wrapper);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    // The page bounds itself by the screen; without a window manager to
    // maximise it, the window would otherwise open larger than the screen.
    wrapper->setMaximumSize(page->maximumSize());
    new ScreenCapKeeper(wrapper, page);
    wrapper->setWindowIcon(page->windowIcon());
    wrapper->setWindowTitle(page->windowTitle());
}

KEPMainEditWidget::KEPMainEditWidget(QWidget *page) : QWidget(nullptr)
{
    putMainPageInto(this, page);
}
