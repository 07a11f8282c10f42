#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

// The base of composite fields and of the plan main pages. Every value of the
// form-field interface is a Qt property whose accessors reach the protected
// virtual operations, so a property read on a subclass sees its override.
class KEPBaseWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString KEPText READ getKEPText WRITE setKEPText)
    Q_PROPERTY(bool KEPTextAvailable READ isKEPTextAvailable WRITE setKEPTextAvailable)
    Q_PROPERTY(qint64 KEPId READ getKEPId WRITE setKEPId)
    Q_PROPERTY(qint64 KEPTableId READ getKEPTableId WRITE setKEPTableId)
    Q_PROPERTY(QString KEPTableName READ getKEPTableName WRITE setKEPTableName)
    Q_PROPERTY(QByteArray KEPData READ getKEPData WRITE setKEPData)
    Q_PROPERTY(bool KEPDataSupported READ isKEPDataSupported WRITE setKEPDataSupported)
    Q_PROPERTY(
        bool KEPFieldEmptySupported READ isKEPFieldEmptySupported WRITE setKEPFieldEmptySupported)

public:
    explicit KEPBaseWidget(QWidget *parent = nullptr);

    QString getKEPText() const { return getCustomKEPText(); }
    void setKEPText(const QString &text) { setCustomKEPText(text); }
    bool isKEPTextAvailable() const { return isCustomKEPTextAvailable(); }
    void setKEPTextAvailable(bool available) { setCustomKEPTextAvailable(available); }
    qint64 getKEPId() const { return getCustomKEPId(); }
    void setKEPId(qint64 id) { setCustomKEPId(id); }
    qint64 getKEPTableId() const { return getCustomKEPTableId(); }
    void setKEPTableId(qint64 id) { setCustomKEPTableId(id); }
    QString getKEPTableName() const { return getCustomKEPTableName(); }
    void setKEPTableName(const QString &name) { setCustomKEPTableName(name); }
    QByteArray getKEPData() const { return getCustomKEPData(); }
    void setKEPData(const QByteArray &data) { setCustomKEPData(data); }
    bool isKEPDataSupported() const { return isCustomKEPDataSupported(); }
    void setKEPDataSupported(bool supported) { setCustomKEPDataSupported(supported); }
    bool isKEPFieldEmptySupported() const { return isCustomKEPFieldEmptySupported(); }
    void setKEPFieldEmptySupported(bool supported) { setCustomKEPFieldEmptySupported(supported); }

    // The part of the field that shows its refused-entry mark (KEPEntryMark):
    // the field itself, unless a composite field shows its value in a part
    // of its own.
    virtual QWidget *markedPart();

signals:
    // The field's value changed, chosen by the user or filled.
    void valueChanged();

protected:
    virtual QString getCustomKEPText() const;
    virtual void setCustomKEPText(const QString &text);
    virtual bool isCustomKEPTextAvailable() const;
    virtual void setCustomKEPTextAvailable(bool available);
    virtual qint64 getCustomKEPId() const;
    virtual void setCustomKEPId(qint64 id);
    virtual qint64 getCustomKEPTableId() const;
    virtual void setCustomKEPTableId(qint64 id);
    virtual QString getCustomKEPTableName() const;
    virtual void setCustomKEPTableName(const QString &name);
    virtual QByteArray getCustomKEPData() const;
    virtual void setCustomKEPData(const QByteArray &data);
    virtual bool isCustomKEPDataSupported() const;
    virtual void setCustomKEPDataSupported(bool supported);
    virtual bool isCustomKEPFieldEmptySupported() const;
    virtual void setCustomKEPFieldEmptySupported(bool supported);

private:
    QString m_text;
    bool m_textAvailable = false;
    qint64 m_id = 0;
    qint64 m_tableId = 0;
    QString m_tableName;
    QByteArray m_data;
    bool m_dataSupported = false;
    bool m_fieldEmptySupported = false;
};

// The base of page widgets; it exists for its class name.
class KEPPageWidget : public KEPBaseWidget
{
    Q_OBJECT

public:
    explicit KEPPageWidget(QWidget *parent = nullptr);
};
