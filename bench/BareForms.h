#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

// A main window's designer forms without the classes that own them: the
// tab tree of the main page's form, read from its .ui file, with every page
// class in it replaced by a plain widget that only holds that page's
// generated form (its setupUi). No page class runs, nothing is bound. Which
// class a name of the form becomes is the caller's table: the project's
// controls, or the Qt classes they extend. Qt only.
namespace BareForms {

using Factory = QWidget *(*)(QWidget *);
using Factories = QHash<QString, Factory>;

// A page reduced to its generated form.
template <class Form> class FormPage : public QWidget
{
public:
    explicit FormPage(QWidget *parent) : QWidget(parent) { m_form.setupUi(this); }

private:
    Form m_form;
};

template <class Widget> QWidget *make(QWidget *parent)
{
    return new Widget(parent);
}

// The main page's widget tree from the designer form at `uiPath`; null when
// the file cannot be read. Classes the table does not name become plain
// widgets and are listed in `missing`.
QWidget *buildMainPage(const QString &uiPath, const Factories &factories, QStringList *missing);

} // namespace BareForms
