#pragma once

#include <QString>
#include <QVariant>

class QObject;
class QWidget;

// Reads and writes one widget's value and validity through the properties of
// the form-field interface, by name only, so it serves every field class and
// whatever other libraries derive from them. Plain line edits and combo boxes
// are reached through their text as a fallback.
//
// A value object around a widget it does not own: the widget must stay alive
// while the adapter is used.
class KEPControlAdapter
{
public:
    explicit KEPControlAdapter(QWidget *widget);

    // The bytes of a data field, else the text of a text field, else the
    // plain text of a line edit or combo box; an invalid variant otherwise.
    QVariant getKEPData() const;
    // The same order; only line edits take a value through the fallback.
    void setKEPData(const QVariant &value);

    // A widget without the property is valid.
    bool isKEPFieldValid() const;
    // A widget without the property may not stay empty.
    bool isKEPFieldEmptySupported() const;
    // A widget without the property counts as available.
    bool isKEPDataAvailable() const;

    qint64 getKEPTableId(qint64 defaultValue) const;
    QString getKEPTableName(const QString &defaultValue) const;
    void setKEPTableId(qint64 id);
    void setKEPTableName(const QString &name);

private:
    bool flag(const char *name, bool whenMissing) const;
    QString className() const;

    QObject *m_widget;
};
