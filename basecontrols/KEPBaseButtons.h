#pragma once

#include <QCheckBox>
#include <QRadioButton>
#include <QString>

// A yes/no check box: "是" when checked, else "否".
class KEPBaseCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(QString KEPText READ getKEPText WRITE setKEPText)
    Q_PROPERTY(bool KEPTextAvailable READ isKEPTextAvailable)

public:
    explicit KEPBaseCheckBox(QWidget *parent = nullptr);

    QString getKEPText() const { return getCustomKEPText(); }
    void setKEPText(const QString &text) { setCustomKEPText(text); }
    bool isKEPTextAvailable() const { return isCustomKEPTextAvailable(); }

protected:
    virtual QString getCustomKEPText() const;
    virtual void setCustomKEPText(const QString &text);
    virtual bool isCustomKEPTextAvailable() const;
};

// The yes button of a yes/no pair: both buttons share one button group of
// exactly two, and the other member is the no button. The field reads "是"
// or "否" for the checked button and empty when neither is; writing checks
// the button without a click (handlers of `clicked` follow the user's own
// choice; `toggled` follows both). Writing the empty text unchecks both: an
// answer the row does not hold is not shown (the declaration check shows
// the stored row before it judges it). Outside a group of two there is no
// no button: "否" then neither reads nor writes.
class KEPBaseRadioButton : public QRadioButton
{
    Q_OBJECT
    Q_PROPERTY(QString KEPText READ getKEPText WRITE setKEPText)
    Q_PROPERTY(bool KEPTextAvailable READ isKEPTextAvailable)

public:
    explicit KEPBaseRadioButton(QWidget *parent = nullptr);

    QString getKEPText() const { return getCustomKEPText(); }
    void setKEPText(const QString &text) { setCustomKEPText(text); }
    bool isKEPTextAvailable() const { return isCustomKEPTextAvailable(); }

protected:
    virtual QString getCustomKEPText() const;
    virtual void setCustomKEPText(const QString &text);
    virtual bool isCustomKEPTextAvailable() const;

private:
    QAbstractButton *partner() const;
};
