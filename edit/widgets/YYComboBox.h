#pragma once

#include <QComboBox>
#include <QStringList>
#include <QVariant>

#include <memory>

class QListWidget;
class QListWidgetItem;

// The items and the selection of one YYComboBox.
struct YYComboBoxData
{
    // The checked texts, the earliest check first.
    QStringList selectedDataList;
    // The items; the box uses it as model and popup view and owns it as a
    // combo box owns its view.
    QListWidget *listWidget = nullptr;
};

// A combo box for a question with several answers: its popup is a list of
// check boxes that stays open while the user ticks, and its read-only edit
// line shows the checked texts joined by "," in the order they were checked.
// The row stores that joined text; the field adapter reads and writes it
// through KEPText, so a page is filled from its row with its ticks too.
class YYComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QString KEPText READ getKEPText WRITE setKEPText NOTIFY dataItemChanged)
    Q_PROPERTY(bool KEPTextAvailable READ isKEPTextAvailable)
public:
    explicit YYComboBox(QWidget *parent);
    ~YYComboBox() override;

    // Appends one unchecked item; hides QComboBox::addItem on purpose.
    void addItem(const QString &text, const QVariant &userData);
    // Replaces the selection (empty entries dropped): the matching items are
    // checked, every other one unchecked; emits nothing.
    void setSelectedData(const QStringList &texts);
    QString getKEPText() const;
    // The selection of a stored text; a changed selection is announced, so
    // that what follows the answers follows the stored ones.
    void setKEPText(const QString &text);
    bool isKEPTextAvailable() const { return true; }
    QStringList selectedDataText();
    QVariantList selectedUserData();

signals:
    // The joined answers after a tick, an untick or a changed stored text.
    void dataItemChanged(QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showPopup() override;
    void hidePopup() override;

private slots:
    void slot_itemChanged(QListWidgetItem *item);
    void on_currentTextChanged(QString text);

private:
    void setLineText(const QString &text);

    bool popupShown = false;
    // Set when the popup closes, so the press that closed it does not open it again.
    bool popupJustHidden = false;
    std::unique_ptr<YYComboBoxData> m_data;
};
