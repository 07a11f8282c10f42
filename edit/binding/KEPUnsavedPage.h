#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

// What a single-record page tells its window about input never saved: a
// child of the page, made by the page's binding, that judges the page by its
// stored row as the whole-declaration check does, and saves it through the
// page's own save button, with every check and slot that button runs.
class KEPUnsavedPage : public QObject
{
    Q_OBJECT

public:
    using Judge = std::function<bool()>;

    KEPUnsavedPage(QWidget *page, QAbstractButton *saveButton, Judge showsUnsavedInput);

    QWidget *page() const;
    // True when an editable field of the page holds a value never saved.
    bool showsUnsavedInput() const;
    // Presses the page's save button, as the user does; true when the page
    // then holds no unsaved input (its own check or the write refused
    // otherwise, and it has said why).
    bool save();

    // The pages below the root, in the order of the widget tree.
    static QList<KEPUnsavedPage *> below(const QWidget *root);

private:
    QPointer<QAbstractButton> m_saveButton;
    Judge m_judge;
};
