#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Turns a push button into the ID-photo chooser: a chosen file is announced
// as "证件照片." and its suffix, optionally shown scaled in a label, and its
// path handed to the page's callback. Owned by the button.
class KEPBindSelectPhoto : public QObject
{
public:
    using Callback = std::function<void(const QString &path)>;

    KEPBindSelectPhoto(QPushButton *button, QLineEdit *nameEdit, Callback callback);
    // The name widget may be null; a line edit or text edit of Qt's own class
    // receives the name.
    KEPBindSelectPhoto(QPushButton *button, QWidget *nameWidget, QLabel *pictureLabel,
                       Callback callback);
    ~KEPBindSelectPhoto() override;

    static QString photoDisplayName(const QString &path);
};
