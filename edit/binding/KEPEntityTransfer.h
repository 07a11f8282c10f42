#pragma once

#include "KEPControlAdapter.h"
#include "KEPEditLogging.h"
#include "KEPFieldRules.h"
#include "KEPRecordSupport.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVariant>
#include <QWidget>

// Moving one record between a form and its widgets, by name: a widget edits
// the column whose name equals its object name, exactly. Values go through
// the field adapter only, so any field class takes part. The record's id is
// no column and is never read from or written to a form.

namespace KEPEntityTransferDetail {

// Every widget below the form at any depth, depth first in child order.
inline QList<QWidget *> formWidgets(const QWidget *form)
{
    return form->findChildren<QWidget *>(QString());
}

inline void appendNamed(const QWidget *form, const QString &name, QList<QWidget *> *invalid)
{
    invalid->append(form->findChildren<QWidget *>(name));
}

// The page property under which the binding keeps, by column, what the
// page showed right after it was last filled from the row of the table.
QByteArray untouchedProperty(const QString &tableName);
// The names of the widgets below the form that are shown and enabled.
QSet<QString> editableNames(const QWidget *form);

} // namespace KEPEntityTransferDetail

// Reads the form's widgets into the record. A visible widget joins the
// record's required-field set when it is enabled and leaves it when it is
// disabled; a hidden one leaves it. Hidden widgets are copied all the same.
// Columns without a widget keep their value and their membership.
//
// With a list, the widgets whose content is missing or malformed are
// appended to it (never cleared; a widget may appear twice), and the
// identity-number and mobile-number lengths are checked.
template <typename T> bool PageToEntity(QWidget *page, T *record, QList<QWidget *> *invalid)
{
    // The set is edited as a set and written back once, in normal form, as
    // the record's own edits would leave it.
    QSet<QString> checks = KEPRecordDetail::checkSetNames(record->_USE_FOR_CHECK);
    bool checksEdited = false;
    for (QWidget *widget : KEPEntityTransferDetail::formWidgets(page)) {
        const QString name = widget->objectName();
        if (!T::isColumn(name)) {
            continue;
        }
        KEPControlAdapter adapter(widget);
        checksEdited = true;
        if (!widget->isVisible()) {
            checks.remove(name);
            record->setValue(name, adapter.getKEPData());
            continue;
        }
        const bool enabled = widget->isEnabled();
        if (enabled) {
            checks.insert(name);
        } else {
            checks.remove(name);
        }
        record->setValue(name, adapter.getKEPData());
        // Names only: the values are often personal data.
        qCDebug(kepBinding) << "======== entity FieldName:" << name;
        if (invalid == nullptr) {
            continue;
        }
        if (enabled && record->isFieldEmpty(name)) {
            if (!adapter.isKEPFieldEmptySupported()) {
                invalid->append(widget);
            }
        } else if (!adapter.isKEPFieldValid()) {
            invalid->append(widget);
        }
    }
    if (checksEdited) {
        record->_USE_FOR_CHECK = KEPRecordDetail::checkSetText(checks);
    }

    if (invalid != nullptr) {
        QString idType;
        if (record->getString(KEPFieldRules::kIdTypeColumn, idType)) {
            const QString idNumber = record->getStringOrEmpty(KEPFieldRules::kIdNumberColumn);
            if (!KEPFieldRules::isIdNumberAccepted(idType, idNumber)) {
                KEPEntityTransferDetail::appendNamed(page, KEPFieldRules::kIdNumberColumn, invalid);
            }
        }
        QString mobile;
        if (record->getString(KEPFieldRules::kMobileNumberColumn, mobile)
            && !KEPFieldRules::isMobileNumberAccepted(mobile)) {
            KEPEntityTransferDetail::appendNamed(page, KEPFieldRules::kMobileNumberColumn, invalid);
        }
    }
    return true;
}

// Shows the record in the form's widgets, in one pass in column order. Of
// several widgets with one name only the last in the walk is written. The
// rules between fields set only what follows from a value (enabled, shown,
// the list offered) when the program writes it; emptying the fields a key
// governs is the user's choice alone, so no later column undoes an earlier
// one and the form shows the record whatever the column order.
template <typename T> bool EntityToPage(QWidget *page, const T &record)
{
    QHash<QString, QWidget *> byName;
    for (QWidget *widget : KEPEntityTransferDetail::formWidgets(page)) {
        byName.insert(widget->objectName(), widget);
    }
    for (const QString &name : T::columns()) {
        QWidget *widget = byName.value(name);
        QVariant value;
        if (widget != nullptr && record.getValue(name, value)) {
            KEPControlAdapter(widget).setKEPData(value);
        }
    }
    return true;
}

// The columns of T as the page shows them, read into a copy of `row`.
template <typename T> T readPageOnto(QWidget *page, const T &row)
{
    T shown = row;
    PageToEntity(page, &shown, nullptr);
    return shown;
}

// Keeps what the page shows now as what it shows untouched: the row it was
// just filled from, with the values it shows without the user typing them
// and in the form its controls give them. The page's own set-up may still
// put such values in after the binding filled it, so they are taken once
// more when the event loop next runs, before the user can type.
template <typename T> void rememberUntouchedPage(QWidget *page)
{
    const auto remember = [page] {
        const T shown = readPageOnto(page, T());
        QVariantHash values;
        const QStringList columns = T::columns();
        for (int column = 0; column < columns.size(); ++column) {
            values.insert(columns.at(column), shown.valueAt(column));
        }
        page->setProperty(KEPEntityTransferDetail::untouchedProperty(T::tableName()).constData(),
                          values);
    };
    remember();
    QTimer::singleShot(0, page, remember);
}

// True when a field the user can edit (shown and enabled) holds a value of
// one of T's columns that is neither the stored row's nor what the page
// showed untouched: input that was never saved. Fields no one can type into
// change only by rules that follow such a field, or by a rule of their own
// (a hidden detail emptied when the page is shown again); the
// required-field set is no input. A page that was never remembered is
// compared with the row alone.
template <typename T> bool showsUnsavedInput(QWidget *page, const T &stored)
{
    const T shown = readPageOnto(page, stored);
    const QVariant remembered =
        page->property(KEPEntityTransferDetail::untouchedProperty(T::tableName()).constData());
    const QVariantHash untouched = remembered.toHash();
    const QSet<QString> editable = KEPEntityTransferDetail::editableNames(page);
    const QStringList columns = T::columns();
    for (int column = 0; column < columns.size(); ++column) {
        const QString &name = columns.at(column);
        const QVariant value = shown.valueAt(column);
        if (!editable.contains(name) || value == stored.valueAt(column)) {
            continue;
        }
        if (remembered.isValid() && untouched.value(name) == value) {
            continue;
        }
        // Names only: the values are often personal data.
        qCDebug(kepBinding) << "showsUnsavedInput: unsaved column" << name;
        return true;
    }
    return false;
}

// Whether a row dialog handed back a record of T in its "KEPEntity" property.
template <typename T> bool holdsDialogEntity(const QObject *dialog)
{
    static_assert(T::isListRecord, "only list records travel in a row dialog");
    return dialog->property("KEPEntity").userType() == qMetaTypeId<T>();
}

// The record a row dialog handed back; false, and a default record, when the
// dialog holds none of this type.
template <typename T> bool takeDialogEntity(T *out, const QObject *dialog)
{
    const bool held = holdsDialogEntity<T>(dialog);
    *out = held ? dialog->property("KEPEntity").value<T>() : T();
    return held;
}

// The record a row dialog handed back, or a default one; true when that
// record is empty in every column but the required-field set.
template <typename T> bool DialogToEntity(T *out, QObject *dialog)
{
    takeDialogEntity(out, dialog);
    return out->isAllEmpty();
}

// Writes onto `to` the columns that have a widget on the form, with their
// membership in the required-field set, as `from` holds them; every other
// column of `to` stays as it is.
template <typename T> void copyFormColumns(const QWidget *form, const T &from, T *to)
{
    QSet<QString> named;
    for (const QWidget *widget : KEPEntityTransferDetail::formWidgets(form)) {
        named.insert(widget->objectName());
    }
    const QSet<QString> fromChecks = KEPRecordDetail::checkSetNames(from._USE_FOR_CHECK);
    for (const QString &name : T::columns()) {
        QVariant value;
        if (!named.contains(name) || !from.getValue(name, value)) {
            continue;
        }
        to->setValue(name, value);
        to->setCheckField(name, fromChecks.contains(name));
    }
}

#include "KEPRecords.h"

// One instance per record type, compiled once in the editor library.
#define KEP_DECLARE_ENTITY_TRANSFER(T)                                                             \
    extern template bool PageToEntity<T>(QWidget *, T *, QList<QWidget *> *);                      \
    extern template bool EntityToPage<T>(QWidget *, const T &);                                    \
    extern template void rememberUntouchedPage<T>(QWidget *);                                      \
    extern template bool showsUnsavedInput<T>(QWidget *, const T &);
KEP_FOR_EACH_RECORD(KEP_DECLARE_ENTITY_TRANSFER)
#undef KEP_DECLARE_ENTITY_TRANSFER
