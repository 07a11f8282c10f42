#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// A main window's designer forms without the classes that own them: the
// tab tree of the main page's form, read from its .ui file, with every page
// class in it replaced by a plain widget that only holds that page's
// generated form (its setupUi, with the same promoted controls). No page
// class runs, nothing is bound, nothing is read from a declaration.
namespace BareForms {

// The main page's widget tree from the designer form at `uiPath`; null when
// the file cannot be read. Classes this program has no form for become
// plain widgets and are listed in `missing`.
QWidget *buildMainPage(const QString &uiPath, QStringList *missing);

} // namespace BareForms
