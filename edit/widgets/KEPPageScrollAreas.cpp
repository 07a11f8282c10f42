#include "KEPPageScrollAreas.h"

#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// A container tab (one holding another level of tabs) or a tab that
// scrolls already keeps its widget.
bool isPage(QWidget *widget)
{
    if (qobject_cast<QAbstractScrollArea *>(widget) != nullptr) {
        return false;
    }
    if (!widget->findChildren<QTabWidget *>().isEmpty()) {
        return false;
    }
    // Text edits and tables scroll their own contents only; a scroll area
    // laid out in the form holds the page.
    return widget->findChildren<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
}

void wrapTab(QTabWidget *tabs, int index)
{
    QWidget *page = tabs->widget(index);
    const QString text = tabs->tabText(index);
    const QIcon icon = tabs->tabIcon(index);
    const QString toolTip = tabs->tabToolTip(index);
    const QString whatsThis = tabs->tabWhatsThis(index);
    const bool enabled = tabs->isTabEnabled(index);

    auto *area = new QScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("_scrollArea"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    tabs->removeTab(index);
    area->setWidget(page);
    tabs->insertTab(index, area, icon, text);
    tabs->setTabToolTip(index, toolTip);
    tabs->setTabWhatsThis(index, whatsThis);
    tabs->setTabEnabled(index, enabled);
    // A tab widget on a hidden tab tells nobody that its size changed, so
    // the containers above it would keep the minimum the page had before it
    // scrolled, and hold the window larger than the screen.
    for (QWidget *above = tabs; above != nullptr; above = above->parentWidget()) {
        above->updateGeometry();
        if (above->layout() != nullptr) {
            above->layout()->invalidate();
        }
    }
}

// A grid gives a wrapping caption the height of one line whatever its width
// asks for, so that its second line is cut: each keeps at least the height
// its lines need at the width it has, and no less than its form asked for.
class WrappedCaptionHeights : public QObject
{
public:
    explicit WrappedCaptionHeights(QWidget *root) : QObject(root)
    {
        for (QLabel *caption : root->findChildren<QLabel *>()) {
            if (caption->wordWrap()) {
                m_formMinimum.insert(caption, caption->minimumHeight());
                caption->installEventFilter(this);
            }
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *caption = qobject_cast<QLabel *>(watched);
        if (caption != nullptr && event->type() == QEvent::Resize) {
            const int needed =
                qMax(m_formMinimum.value(caption), caption->heightForWidth(caption->width()));
            if (caption->wordWrap() && caption->minimumHeight() != needed) {
                caption->setMinimumHeight(needed);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<QObject *, int> m_formMinimum;
};

} // namespace

namespace KEPPageScrollAreas {

void putPagesInScrollAreas(QTabWidget *root)
{
    if (root == nullptr) {
        return;
    }
    // Removing and inserting moves the current tab; nobody is told, and the
    // current tab is put back afterwards.
    const QSignalBlocker blocker(root);
    const int current = root->currentIndex();
    for (int i = 0; i < root->count(); ++i) {
        QWidget *tab = root->widget(i);
        if (isPage(tab)) {
            wrapTab(root, i);
            continue;
        }
        for (QTabWidget *inner : tab->findChildren<QTabWidget *>()) {
            // Only the next level: deeper levels are reached through it.
            const QPair<QTabWidget *, int> outer = tabOfPage(inner);
            if (outer.first == root) {
                putPagesInScrollAreas(inner);
            }
        }
    }
    root->setCurrentIndex(current);
    if (tabOfPage(root).first == nullptr) {
        new WrappedCaptionHeights(root);
    }
}

QWidget *pageOfTab(QTabWidget *tabs, int index)
{
    QWidget *tab = tabs->widget(index);
    auto *area = qobject_cast<QScrollArea *>(tab);
    if (area != nullptr && area->widget() != nullptr &&
        area->objectName() == area->widget()->objectName() + QStringLiteral("_scrollArea")) {
        return area->widget();
    }
    return tab;
}

QPair<QTabWidget *, int> tabOfPage(QWidget *page)
{
    for (QWidget *step = page; step != nullptr; step = step->parentWidget()) {
        QWidget *parent = step->parentWidget();
        if (qobject_cast<QStackedWidget *>(parent) != nullptr) {
            if (auto *tabs = qobject_cast<QTabWidget *>(parent->parentWidget())) {
                return {tabs, tabs->indexOf(step)};
            }
        }
    }
    return {nullptr, -1};
}

} // namespace KEPPageScrollAreas
