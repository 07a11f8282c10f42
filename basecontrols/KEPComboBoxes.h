#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

class QCompleter;
class QStringListModel;

// The combo-box field: its value is the current text. It takes the focus
// only by a click and turns its items with the mouse wheel only while it has
// the focus; otherwise the wheel scrolls the form around it. Return or Enter
// ends an edit exactly as leaving the field does: the typed text stays as it
// is and never becomes an item.
//
// The box sizes itself by its entries: it asks for no less room than shows
// its chosen entry and its editor's placeholder whole, and a box of a few
// entries (kFewEntries) for the room of the widest of them; its list opens
// as wide as its widest entry.
// A long list (countries, nations, units) thus grows with what is chosen
// instead of taking the room of its longest name all the time.
//
// KEPFieldValid tells whether the text is one the field can stand behind
// (the whole-declaration check marks the field otherwise); KEPEntryProblem
// is set when the text cannot be stored at all, and says why in words that
// follow the field's caption. A save is refused while it is set.
class KEPBaseComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString KEPText READ getKEPText WRITE setKEPText)
    Q_PROPERTY(bool KEPTextAvailable READ isKEPTextAvailable)
    Q_PROPERTY(bool KEPFieldValid READ isKEPFieldValid)
    Q_PROPERTY(QString KEPEntryProblem READ getKEPEntryProblem)

public:
    // Up to so many entries, each shows whole in the closed box.
    static constexpr int kFewEntries = 12;

    explicit KEPBaseComboBox(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

    // The box asks for no less room than shows a text so many pixels wide
    // whole (the widest name a box of a cascade may come to hold); 0 by
    // default.
    void setLeastTextWidth(int pixels);
    // The same for a sample text, measured in the font the box has when it
    // is laid out (a date box: a whole date).
    void setLeastText(const QString &sample);

    QString getKEPText() const { return getCustomKEPText(); }
    void setKEPText(const QString &text) { setCustomKEPText(text); }
    bool isKEPTextAvailable() const { return isCustomKEPTextAvailable(); }
    bool isKEPFieldValid() const { return isCustomKEPFieldValid(); }
    QString getKEPEntryProblem() const { return getCustomKEPEntryProblem(); }

protected:
    virtual QString getCustomKEPText() const;
    // An editable box takes any text; a non-editable one selects the item of
    // exactly that text, if there is one.
    virtual void setCustomKEPText(const QString &text);
    virtual bool isCustomKEPTextAvailable() const;
    // True in this class.
    virtual bool isCustomKEPFieldValid() const;
    // Empty in this class.
    virtual QString getCustomKEPEntryProblem() const;

    void wheelEvent(QWheelEvent *event) override;

private:
    // The width that shows the chosen entry whole, with a few entries each
    // of them, and the least text width.
    int widthShowingEntries() const;

    int m_leastTextWidth = 0;
    QString m_leastText;
};

class KEPFocusWheelComboBox : public KEPBaseComboBox
{
    Q_OBJECT

public:
    explicit KEPFocusWheelComboBox(QWidget *parent = nullptr);
};

// A box that can be told to hold one of its items. Such a box keeps a typed
// text that is no item (exactly, letter case included) as it is, reports
// itself invalid and carries the refused-entry mark (KEPEntryMark) once the
// edit ends, so that the field's own mark and the whole-declaration check
// agree. Without the demand, as built, any text is valid: many boxes offer a
// list and take free text as well ("无", a district the list lacks).
class KEPExistItemComboBox : public KEPFocusWheelComboBox
{
    Q_OBJECT

public:
    explicit KEPExistItemComboBox(QWidget *parent = nullptr);
    ~KEPExistItemComboBox() override;

    // Off by default.
    void setListedItemRequired(bool required);
    bool isListedItemRequired() const { return m_listedItemRequired; }

protected:
    void setCustomKEPText(const QString &text) override;
    // An empty text, or any text while no item is demanded, is valid.
    bool isCustomKEPFieldValid() const override;

    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The refused-entry mark under the box's own rule while the text is
    // invalid, taken away otherwise.
    void showValidity();
    void onEditTextChanged();

    bool m_listedItemRequired = false;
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
