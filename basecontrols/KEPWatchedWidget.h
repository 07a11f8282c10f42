#pragma once

#include <QObject>
#include <QPointer>

// A widget that an event filter watches or works on. Qt sends a widget
// events from its own destructor: ~QWidget takes the focus from it (a
// focus-out, to the widget and so to its filters) after the destructors of
// the widget's own classes have run. A pointer of the widget's class is
// then no longer sound to call through, nor even to convert to a base, so
// the widget is held as a QObject and handed out as its class only while
// it still is one: an object in its destructor answers with the
// meta-object of the class whose destructor runs, and a deleted one is
// none at all.
template <typename T> class KEPWatchedWidget
{
public:
    explicit KEPWatchedWidget(T *widget = nullptr) : m_object(widget) {}

    // Whether the object is the watched widget (whatever it still is).
    bool is(const QObject *object) const { return object != nullptr && object == m_object.data(); }
    // The widget while it is whole as a T, else null.
    T *get() const { return qobject_cast<T *>(m_object.data()); }

private:
    QPointer<QObject> m_object;
};
