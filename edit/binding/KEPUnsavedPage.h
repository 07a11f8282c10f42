#pragma once

#include "KEPResult.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantHash>

#include <functional>

class QAbstractButton;
class QWidget;

// The one owner of "this page or dialog holds input the user typed and
// never saved", a child of its form. Its flag is set by the user's own edits
// of the form's fields, wired once when it is made (and for fields built
// later, when the form is shown): a line edit's `textEdited` (the date
// editors' typing included), a combo box's `activated` and a change of its
// text or its entries while its list is open (a date picked, an answer
// ticked), a button's
// `clicked`, an undoable edit of a text edit's document. The fill of the form
// from its row and a successful save clear it; a change the program makes
// sets nothing. The values are a second filter: the form holds unsaved input
// only when, besides, a field the user can edit (shown and enabled) holds a
// value that is neither the stored one nor the one it showed when the user
// began, so typing back to the stored value counts as clean. While viewing
// read-only nothing is unsaved.
class KEPUnsavedInput : public QObject
{
    Q_OBJECT

public:
    // The form's values of the columns of its record, by column name.
    using Values = std::function<QVariantHash()>;
    // The stored row's values, or the failure of its read.
    using StoredValues = std::function<KEPResult<QVariantHash>()>;

    // The form's owner, made on the first call. `shown` reads the form;
    // `stored` reads the stored row, or, when empty, the form is judged
    // against what it showed when it was last filled (a row dialog). A row
    // that cannot be read is no empty row: the form is then judged against
    // what it showed when it was last filled from it.
    static KEPUnsavedInput *track(QWidget *form, Values shown, StoredValues stored = {});
    // The owner of the form itself; null when it has none.
    static KEPUnsavedInput *of(const QWidget *form);
    // Whether the form or a form below it holds unsaved input.
    static bool holdsUnsavedInputBelow(const QWidget *root);
    // The form was just filled from its row: what it shows is what it holds
    // untouched, and the key boxes below it take their filled values.
    static void filled(QWidget *form);

    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    bool holdsUnsavedInput() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KEPUnsavedInput(QWidget *form, Values shown, StoredValues stored);

    void watchFields();
    void markModified(const QWidget *field);

    QWidget *m_form;
    Values m_shown;
    StoredValues m_stored;
    // What the form showed when it was last filled.
    QVariantHash m_filled;
    // What it showed when the user began, but for the field the user began in.
    QVariantHash m_untouched;
    bool m_modified = false;
    QSet<const QObject *> m_watched;
};

// What a single-record page tells its window about input never saved: a
// child of the page, made by the page's binding, that asks the page's owner
// of unsaved input, and saves the page through its own save button, with
// every check and slot that button runs.
class KEPUnsavedPage : public QObject
{
    Q_OBJECT

public:
    KEPUnsavedPage(QWidget *page, QAbstractButton *saveButton);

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
};
