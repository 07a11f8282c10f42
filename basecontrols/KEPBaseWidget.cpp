/*
 * Supplies the default storage behind the form-field properties of composite widgets. A property
 * access goes through the public accessor to a virtual function here, which reads or writes one
 * member. A subclass that overrides one of a getter and setter pair leaves the other on the stored
 * member, so the two usually change together.
 */
#include "KEPBaseWidget.h"

KEPBaseWidget::KEPBaseWidget(QWidget *parent) : QWidget(parent) {}

QWidget *KEPBaseWidget::markedPart()
{
    return this;
}

QString KEPBaseWidget::getCustomKEPText() const
{
    return m_text;
}

void KEPBaseWidget::setCustomKEPText(const QString &text)
{
    // Stores without emitting valueChanged, so a subclass that announces its changes emits the
    // signal itself.
    m_text = text;
}

bool KEPBaseWidget::isCustomKEPTextAvailable() const
{
    return m_textAvailable;
}

void KEPBaseWidget::setCustomKEPTextAvailable(bool available)
{
    m_textAvailable = available;
}

qint64 KEPBaseWidget::getCustomKEPId() const
{
    return m_id;
}

void KEPBaseWidget::setCustomKEPId(qint64 id)
{
    m_id = id;
}

qint64 KEPBaseWidget::getCustomKEPTableId() const
{
    return m_tableId;
}

void KEPBaseWidget::setCustomKEPTableId(qint64 id)
{
    m_tableId = id;
}

QString KEPBaseWidget::getCustomKEPTableName() const
{
    return m_tableName;
}

void KEPBaseWidget::setCustomKEPTableName(const QString &name)
{
    m_tableName = name;
}

QByteArray KEPBaseWidget::getCustomKEPData() const
{
    return m_data;
}

void KEPBaseWidget::setCustomKEPData(const QByteArray &data)
{
    m_data = data;
}

bool KEPBaseWidget::isCustomKEPDataSupported() const
{
    return m_dataSupported;
}

void KEPBaseWidget::setCustomKEPDataSupported(bool supported)
{
    m_dataSupported = supported;
}

bool KEPBaseWidget::isCustomKEPFieldEmptySupported() const
{
    return m_fieldEmptySupported;
}

void KEPBaseWidget::setCustomKEPFieldEmptySupported(bool supported)
{
    // Only kept for callers to ask; an empty text is stored whatever this says.
    m_fieldEmptySupported = supported;
}

KEPPageWidget::KEPPageWidget(QWidget *parent) : KEPBaseWidget(parent) {}
