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
#include <QVariant>
#include <QVariantHash>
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

// Tells the form's owner of unsaved input and its key boxes that the form
// was just filled from its row.
void filled(QWidget *form);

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
        if (record->getString(KEPFieldRules::kMobileNumberColumn, mobile) &&
            !KEPFieldRules::isMobileNumberAccepted(mobile)) {
            KEPEntityTransferDetail::appendNamed(page, KEPFieldRules::kMobileNumberColumn, invalid);
        }
    }
    return true;
}

// Shows the record in the form's widgets, in one pass in column order. Of
// several widgets with one name only the last in the walk is written. The
// form then holds no unsaved input, and its key boxes take the filled
// values as the values before the user's next act. The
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
    KEPEntityTransferDetail::filled(page);
    return true;
}

// The columns of T as the page shows them, read into a copy of `row`.
template <typename T> T readPageOnto(QWidget *page, const T &row)
{
    T shown = row;
    PageToEntity(page, &shown, nullptr);
    return shown;
}

// The record's values by column name.
template <typename T> QVariantHash columnValuesOf(const T &record)
{
    QVariantHash values;
    const QStringList columns = T::columns();
    for (int column = 0; column < columns.size(); ++column) {
        values.insert(columns.at(column), record.valueAt(column));
    }
    return values;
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
    extern template QVariantHash columnValuesOf<T>(const T &);
KEP_FOR_EACH_RECORD(KEP_DECLARE_ENTITY_TRANSFER)
#undef KEP_DECLARE_ENTITY_TRANSFER
