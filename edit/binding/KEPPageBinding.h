#pragma once

#include "KEPDateColumns.h"
#include "KEPDialogGuard.h"
#include "KEPEditContext.h"
#include "KEPEntityTransfer.h"
#include "KEPMainModel.h"
#include "KEPSaveCheck.h"
#include "KEPUnsavedPage.h"
#include "KEPUserCommit.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

struct Declarer_EducationBackground;

namespace KEPPageBindingDetail {

// The fields of the form whose value the whole-declaration check refuses
// (see PageToEntity): a field's own rule, the identity number by its type,
// the mobile number. Fields that hold nothing are left out: whether a value
// is due is the check's matter, not the save's.
using RefusedValues = QList<QWidget *> (*)(QWidget *form);
template <typename T> QList<QWidget *> refusedValues(QWidget *form)
{
    T record;
    QList<QWidget *> judged;
    PageToEntity(form, &record, &judged);
    QList<QWidget *> refused;
    for (QWidget *field : qAsConst(judged)) {
        if (!refused.contains(field) && !record.isFieldEmpty(field->objectName())) {
            refused << field;
        }
    }
    return refused;
}

// Whether the text is longer than its column takes
// (KEPDeclarationBounds::mostTextBytes): no save stores it, the check stops
// at it and the viewing would refuse it.
bool isBeyondColumnBound(const QString &column, const QString &text);
// Whether a text field or line edit holds a text beyond the bound of the
// column it is named by.
bool holdsTextBeyondBound(const QWidget *field);
// What the save and the check say of a field or cell whose text is beyond
// its column's bound: "<caption> 超出长度限制".
QString beyondBoundText(const QString &caption);
// The same of a field, by its caption (a list that a yes asks for, by the
// question).
QString beyondBoundText(const QWidget *field);

// False when an entry of the form cannot be stored as it stands: a field of
// a column that is shown and enabled on the form holds a text beyond its
// column's bound (isBeyondColumnBound), reports KEPEntryProblem (a
// date that is not complete, for instance) or holds a value the check
// refuses (refusedValues), or a period's start lies after its end. One "提示"
// box names every such field by its caption, the fields are marked as the
// whole-declaration check marks them, and every entry stays as typed. The
// first refused field is scrolled into view and given the focus; a field's
// mark goes as soon as its entry would be stored. A field the form's own
// check judges (KEPSaveCheck::judgeFieldItself) is left to it.
bool passesEntryCheck(QWidget *form, bool (*isColumn)(const QString &), RefusedValues refused);

// True when no field of the form that the user can fill (a column's field
// that is shown and enabled) holds an entry, as `isEmpty` judges the form's
// record by column: a row saved so would be a blank line in its list.
bool holdsNoEntry(const QWidget *form, bool (*isColumn)(const QString &),
                  const std::function<bool(const QString &)> &isEmpty);

// A field holds an entry when it is neither empty nor as the form showed
// it before anything was filled in (`blank`): a kind the form chooses in
// advance is no entry of the user's.
template <typename T> bool holdsNoEntry(QWidget *form, const T &blank)
{
    const T shown = readPageOnto(form, T());
    return holdsNoEntry(form, &T::isColumn, [&shown, &blank](const QString &column) {
        QVariant value;
        QVariant before;
        return shown.isFieldEmpty(column) ||
               (shown.getValue(column, value) && blank.getValue(column, before) && value == before);
    });
}

// Says, under "提示", that a row without any entry is not stored.
void showNothingToSave(QWidget *form);

// False when the form refuses this save, its entries or its own check (it
// has shown why).
template <typename T> bool passesSaveChecks(QWidget *form)
{
    if (!passesEntryCheck(form, &T::isColumn, &refusedValues<T>)) {
        return false;
    }
    auto *check = dynamic_cast<KEPSaveCheck *>(form);
    return check == nullptr || check->checkBeforeSave();
}

// Informs, under "警告", of every yes/no question of the page that the
// check will refuse: one left unanswered ("…未选择"), or answered yes
// without the list that the yes asks for ("…不能为空"). It never stops the
// save.
void warnOfOpenQuestions(QWidget *page, bool (*isColumn)(const QString &));

void showSaved(QWidget *page);
// A read or write of the model failed: one box names the cause
// (showFailure), once in an act of the user (KEPMainModel::Act). A write
// whose cause is unknown (KEPCause::Failed, or none given) says `fallback`
// ("保存失败") instead; a known cause always has the table's words.
void showFailed(QWidget *parent, const KEPFailure &failure);
void showWriteFailed(QWidget *parent, const KEPFailure &failure,
                     const QString &fallback = QStringLiteral("保存失败"));
// Runs `reread` whenever the form is shown outside an act of the user (the
// user comes to it; a window's building shows its pages within its own
// act), for as long as the form lives: a page or list whose read failed is
// read so once the file is free.
void rereadWhenShown(QWidget *form, std::function<void()> reread);

// A page whose fill from its row failed keeps what it showed, and remembers
// it (its values by column name) until a fill succeeds: what the user
// changes after is the page's own, the rest is the stored row's.
void keepUnreadPage(QWidget *page, const QVariantHash &shown);
// The remembered values; invalid when the page's last fill succeeded.
QVariant unreadPageShown(const QWidget *page);
void forgetUnreadPage(QWidget *page);

} // namespace KEPPageBindingDetail

// Makes a dialog that edits a record of T ask before it closes over input
// the user typed into it since it was filled (see KEPDialogGuard and
// KEPUnsavedInput): the box names it by its title, and 保存 runs `save`,
// which may refuse and keep it open. Nothing is asked while viewing
// read-only.
template <typename T>
void askBeforeClosingOverInput(QDialog *dialog, KEPDialogGuard::Save save,
                               KEPDialogGuard::Escape escape)
{
    KEPUnsavedInput *owner = KEPUnsavedInput::track(
        dialog, [dialog] { return columnValuesOf(readPageOnto(dialog, T())); });
    KEPDialogGuard::guard(dialog, escape)
        ->askBeforeClosing(
            [dialog, owner] {
                return owner->holdsUnsavedInput()
                           ? KEPDialogGuard::unsavedDialogText(dialog->windowTitle())
                           : QString();
            },
            std::move(save));
}

// Binds a row dialog's save button to its record type, and gives its date
// fields the rules of T's date columns: a click that the dialog's entries and
// its own check let through reads the form into a fresh record, leaves it in
// the dialog's property "KEPEntity" and accepts the dialog. A click over a
// form in which the user filled nothing (every field empty or as the form
// showed it when it was bound) stores no row: it says so and keeps the
// dialog open, as a refused click does, with its input; a dialog that a
// slot of its own rejected during the click stays rejected. Call it once,
// after the form is set up, so that the form's own slots on the button run
// first.
template <typename T> bool bindRecordDialog(QDialog *dialog, QAbstractButton *saveButton)
{
    applyColumnDateRules(dialog, tableDateRules<T>());
    // The form as it is before anything is filled in.
    const auto blank = std::make_shared<const T>(readPageOnto(dialog, T()));
    // Set when the dialog was rejected within the current click.
    auto rejectedThisClick = std::make_shared<bool>(false);
    // Before any slot of the click reads the form, whichever road pressed it.
    QObject::connect(
        saveButton, &QAbstractButton::pressed, saveButton,
        [dialog, rejectedThisClick] {
            *rejectedThisClick = false;
            endFocusedEdit(dialog);
        },
        Qt::DirectConnection);
    QObject::connect(
        dialog, &QDialog::rejected, saveButton, [rejectedThisClick] { *rejectedThisClick = true; },
        Qt::DirectConnection);
    QObject::connect(
        saveButton, &QAbstractButton::clicked, saveButton,
        [dialog, rejectedThisClick, blank] {
            if (*rejectedThisClick) {
                return;
            }
            if (KEPPageBindingDetail::holdsNoEntry(dialog, *blank)) {
                KEPPageBindingDetail::showNothingToSave(dialog);
                return;
            }
            if (!KEPPageBindingDetail::passesSaveChecks<T>(dialog)) {
                return;
            }
            T record;
            PageToEntity(dialog, &record, nullptr);
            dialog->setProperty("KEPEntity", QVariant::fromValue(record));
            dialog->accept();
        },
        Qt::DirectConnection);
    // Closing over typed input asks; 保存 there is a click of this button.
    askBeforeClosingOverInput<T>(
        dialog,
        [dialog, saveButton] {
            saveButton->click();
            return dialog->result() == QDialog::Accepted;
        },
        KEPDialogGuard::Escape::Closes);
    KEPEditContext::monitorWidget(dialog);
    return true;
}

// Writes the page's widgets onto the record, which holds the stored row as
// just read, and stores it: a record without id is inserted. "保存成功"
// follows a successful write only; a failed one says so. True when written.
template <typename T> bool saveSingleRecordPage(QWidget *page, T *record)
{
    PageToEntity(page, record, nullptr);
    KEPMainModel *model = KEPMainModel::getModel();
    const KEPResult<> written =
        record->id == 0 ? model->insertRecord(*record) : model->updateRecord(*record);
    if (written) {
        KEPPageBindingDetail::showSaved(page);
    } else {
        KEPPageBindingDetail::showWriteFailed(page, written.failure());
    }
    return bool(written);
}

namespace KEPPageBindingDetail {

// Gives the page its owner of unsaved input, judged as the
// whole-declaration check judges it, by the stored row.
template <typename T> void trackInputAgainstStoredRow(QWidget *page)
{
    KEPUnsavedInput::track(
        page, [page] { return columnValuesOf(readPageOnto(page, T())); },
        []() -> KEPResult<QVariantHash> {
            const KEPResult<T> stored = KEPMainModel::getModel()->getFirstRecord<T>();
            if (stored.failed()) {
                return KEPResult<QVariantHash>::fail(stored.failure());
            }
            return columnValuesOf(stored.value());
        });
}

// Shows the stored row in the page; an empty table leaves it as it is. A
// failed read is no empty row: the page keeps what it shows, the cause is
// named, and false comes back.
template <typename T> bool fillFromStoredRow(QWidget *page)
{
    const KEPResult<T> read = KEPMainModel::getModel()->getFirstRecord<T>();
    if (read.failed()) {
        if (!unreadPageShown(page).isValid()) {
            keepUnreadPage(page, columnValuesOf(readPageOnto(page, T())));
        }
        showFailed(page, read.failure());
        return false;
    }
    if (read.found()) {
        EntityToPage(page, read.value());
    }
    forgetUnreadPage(page);
    return true;
}

// On a page whose last fill failed, shows the stored row in every field the
// user has not changed since, so that a save writes no value the page never
// read. The user's edits stay marked as unsaved.
template <typename T> void showStoredRowUnderEdits(QWidget *page, const T &stored)
{
    const QVariantHash before = unreadPageShown(page).toHash();
    const QVariantHash shown = columnValuesOf(readPageOnto(page, T()));
    T merged = stored;
    for (auto column = shown.cbegin(); column != shown.cend(); ++column) {
        if (column.value() != before.value(column.key())) {
            merged.setValue(column.key(), column.value());
        }
    }
    KEPUnsavedInput *owner = KEPUnsavedInput::of(page);
    const bool modified = owner != nullptr && owner->isModified();
    EntityToPage(page, merged);
    if (owner != nullptr) {
        owner->setModified(modified);
    }
    forgetUnreadPage(page);
}

// A page whose fill failed, shown again: the stored row comes under what
// the user changed meanwhile.
template <typename T> void rereadUnreadPage(QWidget *page)
{
    if (!unreadPageShown(page).isValid()) {
        return;
    }
    const KEPMainModel::Act act;
    const KEPResult<T> read = KEPMainModel::getModel()->getFirstRecord<T>();
    if (read.failed()) {
        showFailed(page, read.failure());
        return;
    }
    showStoredRowUnderEdits(page, read.value());
}

// A field of the page that shows a value of the registration row (the
// declarer's name, the enterprise's) while it holds none of its own: shown
// only, the value reaches the page's row with its next save. True once the
// field was filled so, or held a value when asked.
bool registeredValueShown(const QLineEdit *field);
// Puts the registration row's value into the field when it is empty; false,
// after saying why, when the registration cannot be read.
bool fillRegisteredValue(QWidget *page, QLineEdit *field,
                         QString KEP_Table_Registration::*registered);

// fillRegisteredValue for a page bound to T's row. Never into a page whose
// own row is still unread, where a save would take the value for the
// user's and write it over the stored one: that row is read first, and
// false comes back, after saying why, when it cannot be.
template <typename T>
bool showRegisteredValue(QWidget *page, QLineEdit *field,
                         QString KEP_Table_Registration::*registered)
{
    rereadUnreadPage<T>(page);
    if (unreadPageShown(page).isValid()) {
        return false;
    }
    return fillRegisteredValue(page, field, registered);
}

// Shows the registered value now (call it within the page's building act)
// and, until it was shown, whenever the user comes to the page.
template <typename T>
void bindRegisteredValue(QWidget *page, QLineEdit *field,
                         QString KEP_Table_Registration::*registered)
{
    showRegisteredValue<T>(page, field, registered);
    rereadWhenShown(page, [page, field, registered] {
        if (!registeredValueShown(field)) {
            const KEPMainModel::Act act;
            showRegisteredValue<T>(page, field, registered);
        }
    });
}

template <typename T> void onSingleRecordPageSave(QWidget *page)
{
    // A save is one act: a held file is waited for once, and said once.
    const KEPMainModel::Act act;
    if (KEPEditContext::isReadOnlyMode() || !passesSaveChecks<T>(page)) {
        return;
    }
    warnOfOpenQuestions(page, &T::isColumn);
    // Read afresh, so the columns that other pages of the same row own are
    // written back as stored. Nothing is written without that read: a row
    // that cannot be read is neither replaced by a second one nor
    // overwritten with what the page could not read.
    const KEPResult<T> read = KEPMainModel::getModel()->getFirstRecord<T>();
    if (read.failed()) {
        showWriteFailed(page, read.failure());
        return;
    }
    T record = read.value();
    if (unreadPageShown(page).isValid()) {
        showStoredRowUnderEdits(page, record);
    }
    const bool written = saveSingleRecordPage(page, &record);
    KEPEditContext::clearCheckMarks();
    // After a failure the user's input stays on screen, unsaved.
    if (written) {
        KEPUnsavedInput::of(page)->setModified(false);
        fillFromStoredRow<T>(page);
    }
}

} // namespace KEPPageBindingDetail

// Binds a page that edits the one row of T's table: gives its date fields
// the rules of T's date columns, shows the stored row,
// saves on every click of the save button and registers the page for
// read-only viewing. Building a page never writes: the row is inserted by
// the first save.
template <typename T> bool bindSingleRecordPage(QWidget *page, QAbstractButton *saveButton)
{
    applyColumnDateRules(page, tableDateRules<T>());
    KEPPageBindingDetail::trackInputAgainstStoredRow<T>(page);
    KEPPageBindingDetail::fillFromStoredRow<T>(page);
    KEPPageBindingDetail::rereadWhenShown(
        page, [page] { KEPPageBindingDetail::rereadUnreadPage<T>(page); });
    // Before any slot of the click reads the page, whichever road pressed it.
    QObject::connect(
        saveButton, &QAbstractButton::pressed, saveButton, [page] { endFocusedEdit(page); },
        Qt::DirectConnection);
    QObject::connect(
        saveButton, &QAbstractButton::clicked, saveButton,
        [page] { KEPPageBindingDetail::onSingleRecordPageSave<T>(page); }, Qt::DirectConnection);
    new KEPUnsavedPage(page, saveButton);
    KEPEditContext::monitorWidget(page);
    return true;
}

// The shared education dialog names a college outside its list "其他" and
// takes the name as free text; the stored row holds the typed name as the
// college and "其他" beside it. These turn one form into the other.
void educationToStoredForm(Declarer_EducationBackground *record);
void educationToDialogForm(Declarer_EducationBackground *record);

// Reads the shared education dialog and turns its record into the stored
// form. Always true.
bool DialogToEducationEntity(Declarer_EducationBackground *record, QObject *dialog);

// One instance per record type, compiled once in the editor library.
#define KEP_DECLARE_PAGE_BINDING(T)                                                                \
    extern template bool bindSingleRecordPage<T>(QWidget *, QAbstractButton *);                    \
    extern template bool saveSingleRecordPage<T>(QWidget *, T *);
KEP_FOR_EACH_RECORD(KEP_DECLARE_PAGE_BINDING)
#undef KEP_DECLARE_PAGE_BINDING
