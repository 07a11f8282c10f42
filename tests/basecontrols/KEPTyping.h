#pragma once

#include <QInputMethodEvent>
#include <QtTest>

// Types a text the way a user does: ASCII through key clicks, everything
// else as an input-method commit, as a Chinese input method delivers it.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(widget, ch.toLatin1());
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString(ch));
            QApplication::sendEvent(widget, &event);
        }
    }
}
