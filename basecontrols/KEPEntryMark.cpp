#include "KEPEntryMark.h"

#include <QEvent>
#include <QWidget>

KEPEntryMark::KEPEntryMark(QWidget *widget, const QColor &colour)
    : QObject(widget), m_widget(widget), m_colour(colour)
{
    widget->installEventFilter(this);
}

void KEPEntryMark::show(bool invalid)
{
    if (invalid == m_shown)
        return;
    if (invalid) {
        // The palette carries the widget's own settings only, so an
        // inherited one is inherited again once the mark goes.
        m_normal = m_widget->palette();
        m_shown = true;
        apply();
    } else {
        m_shown = false;
        m_widget->setPalette(m_normal);
    }
}

bool KEPEntryMark::eventFilter(QObject *watched, QEvent *event)
{
    if (m_shown && watched == m_widget &&
        (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange))
        apply();
    return QObject::eventFilter(watched, event);
}

void KEPEntryMark::apply()
{
    QPalette marked = m_widget->palette();
    marked.setBrush(QPalette::All, QPalette::Base, QBrush(m_colour, Qt::SolidPattern));
    m_widget->setPalette(marked);
}
