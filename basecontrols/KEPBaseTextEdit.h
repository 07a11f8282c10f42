#pragma once

#include <QString>
#include <QTextEdit>

// The text-edit field: its value is the plain text of the document. Whatever
// is pasted or dropped ends up as plain text. What the user types, pastes
// or drops goes in as far as the text stays within its bound of UTF-8 bytes
// (KEPTextBounds::kMostFreeTextBytes), cut at whole characters as a text
// edit's limit cuts (KEPLengthCut::excessSpans). A text that is set (a
// stored one) is shown as it stands.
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

    // The counted limit (negative: none) and the bytes the user's changes
    // leave the text.
    void setBounds(int limit, qint64 mostBytes);

private:
    void insertFromMimeData(const QMimeData *source) override;

    int m_countedLimit = -1;
    qint64 m_mostBytes;
    bool m_filling = false;
};

// A plain-text field that holds at most `limit` characters other than white
// space; white space is free up to the field's bound of UTF-8 bytes
// (KEPTextBounds::limitedTextBytes). A change that goes over the limit or
// the bound loses the excess characters just before the cursor (and, when
// there are not enough of them, the last ones of the text), each whole
// (KEPLengthCut), with the white space among them: the spaces and line
// breaks of the text kept stay, those of the text cut go with it. A stored
// text is shown cut to the limit, its white space as it stands.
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
