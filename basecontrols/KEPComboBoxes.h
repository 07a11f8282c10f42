#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

class QCompleter;
class QStringListModel;

// The combo-box field: its value is the current text. It takes the focus
// only by a click and turns its items with the mouse wheel only while it has
// the focus; otherwise the wheel scrolls the form around it.
class KEPBaseComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString KEPText READ getKEPText WRITE setKEPText)
    Q_PROPERTY(bool KEPTextAvailable READ isKEPTextAvailable)

public:
    explicit KEPBaseComboBox(QWidget *parent = nullptr);

    QString getKEPText() const { return getCustomKEPText(); }
    void setKEPText(const QString &text) { setCustomKEPText(text); }
    bool isKEPTextAvailable() const { return isCustomKEPTextAvailable(); }

protected:
    virtual QString getCustomKEPText() const;
    // An editable box takes any text; a non-editable one selects the item of
    // exactly that text, if there is one.
    virtual void setCustomKEPText(const QString &text);
    virtual bool isCustomKEPTextAvailable() const;

    void wheelEvent(QWheelEvent *event) override;
};

class KEPFocusWheelComboBox : public KEPBaseComboBox
{
    Q_OBJECT

public:
    explicit KEPFocusWheelComboBox(QWidget *parent = nullptr);
};

// Return or Enter throws away a typed text that is not exactly one of the
// items. Leaving the field keeps it. A form that uses the box for free text
// (it then has no items to match) switches the clearing off.
class KEPExistItemComboBox : public KEPFocusWheelComboBox
{
    Q_OBJECT

public:
    explicit KEPExistItemComboBox(QWidget *parent = nullptr);

    // On by default.
    void setClearsUnlistedText(bool clears) { m_clearsUnlistedText = clears; }
    bool clearsUnlistedText() const { return m_clearsUnlistedText; }

private:
    void keyPressEvent(QKeyEvent *event) override;

    bool m_clearsUnlistedText = true;
};

// An editable box whose items live in its own list model; typing any part of
// an item, in any letter case, pops up the items that contain it. It reports
// the class name of its base at run time.
class KEPAutoMatchComboBox : public KEPExistItemComboBox
{
public:
    explicit KEPAutoMatchComboBox(QWidget *parent = nullptr);

    // Replaces every item; the box holds no more than these, and the first
    // one becomes the current text.
    void addItems(const QStringList &items);
    void clear();

private:
    QStringListModel *m_model;
    QCompleter *m_completer;
};

// Opens its list at least as wide as its widest item.
class KEPAutoMatchAdjustWithComboBox : public KEPAutoMatchComboBox
{
    Q_OBJECT

public:
    explicit KEPAutoMatchAdjustWithComboBox(QWidget *parent = nullptr);

protected:
    void showPopup() override;
};

// Opens its list at least as wide as its widest item. It reports the class
// name of its base at run time.
class KEPAutoItemWidthComboBox : public KEPExistItemComboBox
{
public:
    explicit KEPAutoItemWidthComboBox(QWidget *parent = nullptr);

protected:
    void showPopup() override;
};
