/*
 * Walks the widgets below a form's root and locks each input in the way its type allows.
 */
#include "KEPControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

bool KEPControls::makeWidgetReadOnly(QWidget *root, const QString &exceptName)
{
    // The search goes down through every level of children but does not return root itself.
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->objectName() == exceptName || qobject_cast<QPushButton *>(widget))
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            line->setReadOnly(true);
        else if (auto *text = qobject_cast<QTextEdit *>(widget))
            text->setReadOnly(true);
        else if (qobject_cast<QComboBox *>(widget) || qobject_cast<QRadioButton *>(widget) ||
                 qobject_cast<QCheckBox *>(widget))
            widget->setEnabled(false);
    }
    return true;
}
