#pragma once

#include <QString>
#include <QTextEdit>

// The text-edit field: its value is the plain text of the document. Whatever
// is pasted or dropped ends up as plain text.
class KEPBaseTextEdit : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString KEPText READ getKEPText WRITE setKEPText)
    Q_PROPERTY(bool KEPTextAvailable READ isKEPTextAvailable)

public:
    explicit KEPBaseTextEdit(QWidget *parent = nullptr);

    QString getKEPText() const { return getCustomKEPText(); }
    void setKEPText(const QString &text) { setCustomKEPText(text); }
    bool isKEPTextAvailable() const { return isCustomKEPTextAvailable(); }

protected:
    virtual QString getCustomKEPText() const;
    virtual void setCustomKEPText(const QString &text);
    virtual bool isCustomKEPTextAvailable() const;

private:
    void insertFromMimeData(const QMimeData *source) override;
};

// A plain-text field that holds at most `limit` characters other than white
// space; white space is free. A change that goes over the limit loses the
// excess characters just before the cursor (and, when there are not enough
// of them, the last ones of the text), each whole (KEPLengthCut), with the
// white space among them: the spaces and line breaks of the text kept stay,
// those of the text cut go with it.
class KEPLengthLimitTextEdit : public KEPBaseTextEdit
{
    Q_OBJECT

public:
    KEPLengthLimitTextEdit(int limit, QWidget *parent = nullptr);

protected:
    void setCustomKEPText(const QString &text) override;

private:
    int m_limit;
};
