#pragma once

#include <QLineEdit>
#include <QString>

// The line-edit field: its value is its text. A subclass with a rule of its
// own overrides isCustomKEPFieldValid; while the rule fails the edit carries
// the refused-entry mark (KEPEntryMark, under its own rule's reason). A
// disabled edit hides its placeholder hint. Whatever the maximum length
// cuts, typed, pasted or filled, is cut at whole characters (KEPLengthCut):
// a flag or an emoji at the limit goes whole, never half. A form may give
// the edit a least size that holds `leastCharacters` Chinese characters
// whole, in the font it has at the time, so that a short keyword shows from
// its first character to its last where the page has little room.
class KEPBaseLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString KEPText READ getKEPText WRITE setKEPText)
    Q_PROPERTY(bool KEPTextAvailable READ isKEPTextAvailable)
    Q_PROPERTY(bool KEPFieldValid READ isKEPFieldValid)
    Q_PROPERTY(
        bool KEPFieldEmptySupported READ isKEPFieldEmptySupported WRITE setKEPFieldEmptySupported)
    Q_PROPERTY(int leastCharacters READ leastCharacters WRITE setLeastCharacters)

public:
    explicit KEPBaseLineEdit(QWidget *parent = nullptr);

    QString getKEPText() const { return getCustomKEPText(); }
    void setKEPText(const QString &text) { setCustomKEPText(text); }
    bool isKEPTextAvailable() const { return isCustomKEPTextAvailable(); }
    bool isKEPFieldValid() const { return isCustomKEPFieldValid(); }
    bool isKEPFieldEmptySupported() const { return isCustomKEPFieldEmptySupported(); }
    void setKEPFieldEmptySupported(bool supported) { setCustomKEPFieldEmptySupported(supported); }

    int leastCharacters() const { return m_leastCharacters; }
    void setLeastCharacters(int count);
    QSize minimumSizeHint() const override;

protected:
    virtual QString getCustomKEPText() const;
    virtual void setCustomKEPText(const QString &text);
    virtual bool isCustomKEPTextAvailable() const;
    virtual bool isCustomKEPFieldValid() const;
    virtual bool isCustomKEPFieldEmptySupported() const;
    virtual void setCustomKEPFieldEmptySupported(bool supported);

    void changeEvent(QEvent *event) override;

    // Marks the field while its own rule refuses the current text.
    void applyValidityColour();
    // Whether every change of the text shows its colour. A field whose rule
    // judges a finished text returns false: typing then only takes the mark
    // away once the text passes, and the field shows the mark when it is
    // left (or filled without typing).
    virtual bool marksWhileTyping() const;

private slots:
    void onTextChanged();

private:
    bool m_fieldEmptySupported = false;
    int m_leastCharacters = 0;
};
