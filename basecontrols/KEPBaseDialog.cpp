/*
 * Keeps a dialog's field values in members that do not influence one another. The setters only
 * store: they check nothing, emit nothing and leave the dialog's display alone. What is written is
 * what the matching getter returns.
 */
#include "KEPBaseDialog.h"

KEPBaseDialog::KEPBaseDialog(QWidget *parent) : QDialog(parent) {}

QString KEPBaseDialog::getCustomKEPText() const
{
    return m_text;
}

void KEPBaseDialog::setCustomKEPText(const QString &text)
{
    m_text = text;
}

bool KEPBaseDialog::isCustomKEPTextAvailable() const
{
    return m_textAvailable;
}

void KEPBaseDialog::setCustomKEPTextAvailable(bool available)
{
    // Storing a text does not raise this flag; the two are set separately.
    m_textAvailable = available;
}

qint64 KEPBaseDialog::getCustomKEPId() const
{
    return m_id;
}

void KEPBaseDialog::setCustomKEPId(qint64 id)
{
    m_id = id;
}

qint64 KEPBaseDialog::getCustomKEPTableId() const
{
    return m_tableId;
}

void KEPBaseDialog::setCustomKEPTableId(qint64 id)
{
    m_tableId = id;
}

QString KEPBaseDialog::getCustomKEPTableName() const
{
    return m_tableName;
}

void KEPBaseDialog::setCustomKEPTableName(const QString &name)
{
    m_tableName = name;
}

QByteArray KEPBaseDialog::getCustomKEPData() const
{
    return m_data;
}

void KEPBaseDialog::setCustomKEPData(const QByteArray &data)
{
    m_data = data;
}

bool KEPBaseDialog::isCustomKEPDataSupported() const
{
    return m_dataSupported;
}

void KEPBaseDialog::setCustomKEPDataSupported(bool supported)
{
    // Only reported to callers: data can be stored and read back while this is false.
    m_dataSupported = supported;
}

KEPPageDialog::KEPPageDialog(QWidget *parent) : KEPBaseDialog(parent) {}
