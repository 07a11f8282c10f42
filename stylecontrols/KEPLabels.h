#pragma once

#include <QLabel>

// "Version:" and the application's version, set once.
class KEPAppVersionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KEPAppVersionLabel(QWidget *parent = nullptr);
};

// A label whose text holds an anchor such as
// <a href="#" value="the help text">the title</a>: activating the link shows
// the help text in a message box titled with the anchor's text.
class KEPLinkHelperMessageBoxLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KEPLinkHelperMessageBoxLabel(QWidget *parent = nullptr);

private slots:
    void onHelperMessageBox(const QString &link);
};
