/*
 * Passes a form value to or from a widget by trying three routes in turn: the bytes property, the
 * text property, then the plain Qt text of a widget picked by its class name. Reading and writing
 * test the same two flags afresh on each call, so they take the same route while those flags stay
 * unchanged. The adapter keeps only the widget pointer; the table id and name live in the widget's
 * own properties.
 */
#include "KEPControlAdapter.h"

#include "KEPControlsLogging.h"
#include "KEPLengthCut.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>

namespace {
const char *const dataSupportedName = "KEPDataSupported";
const char *const dataName = "KEPData";
const char *const textAvailableName = "KEPTextAvailable";
const char *const textName = "KEPText";

// A line edit scrolls its text to keep the cursor in view, and setting a
// text puts the cursor at its end: a value longer than its field would show
// its last characters only, without its beginning.
void showFromFirstCharacter(QObject *field)
{
    QLineEdit *edit = qobject_cast<QLineEdit *>(field);
    if (auto *box = qobject_cast<QComboBox *>(field)) {
        // A box that is not editable has no line edit, so the null pointer skips the cursor move.
        edit = box->lineEdit();
    }
    if (edit != nullptr) {
        edit->setCursorPosition(0);
    }
}
} // namespace

KEPControlAdapter::KEPControlAdapter(QWidget *widget) : m_widget(widget) {}

QVariant KEPControlAdapter::getKEPData() const
{
    // A missing property reads as an invalid variant, whose toBool() is false: a widget without
    // the flag falls through just like one that answers false.
    if (m_widget->property(dataSupportedName).toBool())
        return QVariant(m_widget->property(dataName).toByteArray());
    if (m_widget->property(textAvailableName).toBool())
        return QVariant(m_widget->property(textName).toString());

    const QString name = className();
    qCDebug(kepControls) << "KEPControlAdapter::getKEPData  className:" << name;
    if (name.contains(QLatin1String("LineEdit")))
        return QVariant(m_widget->property("text").toString());
    // A part of the name is enough: KEPAutoMatchComboBox, which has no Q_OBJECT, reports
    // KEPExistItemComboBox and still matches.
    if (name.contains(QLatin1String("ComboBox")))
        return QVariant(m_widget->property("currentText").toString());
    return QVariant();
}

void KEPControlAdapter::setKEPData(const QVariant &value)
{
    if (m_widget->property(dataSupportedName).toBool()) {
        m_widget->setProperty(dataName, value);
        return;
    }
    if (m_widget->property(textAvailableName).toBool()) {
        m_widget->setProperty(textName, value);
    } else {
        const QString name = className();
        qCDebug(kepControls) << "KEPControlAdapter::setKEPData  className:" << name;
        if (name.contains(QLatin1String("LineEdit"))) {
            // A plain line edit is filled as far as its limit holds whole
            // characters.
            if (auto *edit = qobject_cast<QLineEdit *>(m_widget))
                KEPLengthCut::setText(edit, value.toString());
            else
                m_widget->setProperty("text", value);
        }
    }
    // Must follow the write, which leaves the cursor at the end of the text.
    showFromFirstCharacter(m_widget);
}

bool KEPControlAdapter::isKEPFieldValid() const
{
    return flag("KEPFieldValid", true);
}

bool KEPControlAdapter::isKEPFieldEmptySupported() const
{
    return flag("KEPFieldEmptySupported", false);
}

bool KEPControlAdapter::isKEPDataAvailable() const
{
    return flag(textAvailableName, true);
}

qint64 KEPControlAdapter::getKEPTableId(qint64 defaultValue) const
{
    const qint64 id = m_widget->property("KEPTableId").toLongLong();
    // A missing or non-numeric property also converts to 0, so a stored 0 cannot be told from no
    // id: with a default of 5, both give 5.
    return id == 0 ? defaultValue : id;
}

QString KEPControlAdapter::getKEPTableName(const QString &defaultValue) const
{
    const QString name = m_widget->property("KEPTableName").toString();
    return name.isEmpty() ? defaultValue : name;
}

void KEPControlAdapter::setKEPTableId(qint64 id)
{
    // On a widget that declares no such property, Qt adds a dynamic one, which getKEPTableId then
    // reads back.
    m_widget->setProperty("KEPTableId", id);
}

void KEPControlAdapter::setKEPTableName(const QString &name)
{
    m_widget->setProperty("KEPTableName", name);
}

bool KEPControlAdapter::flag(const char *name, bool whenMissing) const
{
    const QVariant value = m_widget->property(name);
    // Validity of the variant separates a missing property from one that answers false: for
    // KEPFieldValid the first gives true, the second false.
    return value.isValid() ? value.toBool() : whenMissing;
}

QString KEPControlAdapter::className() const
{
    return QString::fromLatin1(m_widget->metaObject()->className());
}
