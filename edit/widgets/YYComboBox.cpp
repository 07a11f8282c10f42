#include "YYComboBox.h"

#include "KEPEditLogging.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

const QString kSeparator = QStringLiteral(",");

} // namespace

YYComboBox::YYComboBox(QWidget *parent)
    : QComboBox(parent), m_data(std::make_unique<YYComboBoxData>())
{
    m_data->listWidget = new QListWidget(parent);
    m_data->listWidget->setMinimumWidth(100);
    m_data->listWidget->setMinimumHeight(120);
    setModel(m_data->listWidget->model());
    setView(m_data->listWidget);
    // Installed after the popup's own filter, so it sees the clicks first.
    m_data->listWidget->viewport()->installEventFilter(this);
    connect(m_data->listWidget, &QListWidget::itemChanged, this, &YYComboBox::slot_itemChanged);

    setEditable(true);
    // Return ends the edit as leaving does; the joined text never becomes an
    // item of its own.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::currentTextChanged, this, &YYComboBox::on_currentTextChanged);
}

YYComboBox::~YYComboBox() = default;

void YYComboBox::addItem(const QString &text, const QVariant &userData)
{
    blockSignals(true);
    m_data->listWidget->blockSignals(true);
    auto *item = new QListWidgetItem(text, m_data->listWidget);
    item->setData(Qt::UserRole, userData);
    item->setCheckState(Qt::Unchecked);
    // Checkable but not selectable: a click toggles the box and never picks a
    // row, so the popup stays open.
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    // Qt makes the first entry the current row and writes its text into the
    // line, and writes it again whenever that entry is ticked; the box has no
    // current row, and its line shows the answers, none before any is ticked.
    setCurrentIndex(-1);
    m_data->listWidget->blockSignals(false);
    blockSignals(false);
    setLineText(m_data->selectedDataList.join(kSeparator));
}

void YYComboBox::setSelectedData(const QStringList &texts)
{
    // The answers by their number only, here and below.
    qCDebug(kepWidgets) << "setSelectedData:" << texts.size() << "texts";
    m_data->selectedDataList.clear();
    for (const QString &text : texts) {
        if (!text.isEmpty()) {
            m_data->selectedDataList.append(text);
        }
    }
    m_data->listWidget->blockSignals(true);
    for (int row = 0; row < m_data->listWidget->count(); ++row) {
        QListWidgetItem *item = m_data->listWidget->item(row);
        const bool checked = m_data->selectedDataList.contains(item->text());
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    m_data->listWidget->blockSignals(false);
    setLineText(m_data->selectedDataList.join(kSeparator));
}

QString YYComboBox::getKEPText() const
{
    return m_data->selectedDataList.join(kSeparator);
}

void YYComboBox::setKEPText(const QString &text)
{
    const QString before = getKEPText();
    setSelectedData(text.split(kSeparator));
    const QString after = getKEPText();
    if (after != before) {
        emit dataItemChanged(after);
    }
}

QStringList YYComboBox::selectedDataText()
{
    qCDebug(kepWidgets) << "selectedDataText:" << m_data->selectedDataList.size() << "texts";
    return m_data->selectedDataList;
}

QVariantList YYComboBox::selectedUserData()
{
    QVariantList result;
    for (int row = 0; row < m_data->listWidget->count(); ++row) {
        const QListWidgetItem *item = m_data->listWidget->item(row);
        if (item->checkState() == Qt::Checked) {
            result.append(item->data(Qt::UserRole));
        }
    }
    qCDebug(kepWidgets) << "selectedUserData:" << result.size() << "values";
    return result;
}

void YYComboBox::slot_itemChanged(QListWidgetItem *item)
{
    QStringList &selected = m_data->selectedDataList;
    qCDebug(kepWidgets) << "slot_itemChanged:" << selected.size() << "selected, row"
                        << m_data->listWidget->row(item) << "checkState:" << item->checkState();

    const bool checked = item->checkState() == Qt::Checked;
    if (selected.contains(item->text())) {
        if (!checked) {
            selected.removeOne(item->text());
        }
    } else if (checked) {
        selected.append(item->text());
    }

    const QString joined = selected.join(kSeparator);
    if (joined.isEmpty()) {
        // Unblocked on purpose: the emptied text reaches on_currentTextChanged.
        setCurrentText(QString());
        setCurrentIndex(-1);
    } else {
        blockSignals(true);
        setCurrentText(joined);
        blockSignals(false);
    }
    setLineText(joined);

    qCDebug(kepWidgets) << "slot_itemChanged: now" << selected.size() << "selected";
    emit dataItemChanged(joined);
}

void YYComboBox::on_currentTextChanged(QString text)
{
    qCDebug(kepWidgets) << "YYComboBox::on_currentTextChanged:" << text.size() << "characters";
    // Whatever moved the current row (the keyboard, Qt filling the line), the
    // box always shows the selection.
    const QString joined = m_data->selectedDataList.join(kSeparator);
    if (text != joined) {
        blockSignals(true);
        setCurrentText(joined);
        blockSignals(false);
    }
    emit dataItemChanged(joined);
}

bool YYComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_data->listWidget->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // A click anywhere on an entry, its text as well as its small square,
        // ticks or unticks it; the popup stays open.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QListWidgetItem *item = m_data->listWidget->itemAt(mouse->pos());
        if (mouse->button() == Qt::LeftButton && item != nullptr &&
            (item->flags() & Qt::ItemIsEnabled)) {
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        return true;
    }
    if (watched == m_data->listWidget->viewport()) {
        return QComboBox::eventFilter(watched, event);
    }
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        lineEdit()->blockSignals(true);
        if (!popupShown && !popupJustHidden) {
            showPopup();
        }
        lineEdit()->blockSignals(false);
        popupJustHidden = false;
        return true;
    }
    if (watched == lineEdit() && event->type() == QEvent::Leave && popupShown) {
        popupJustHidden = false;
        return true;
    }
    popupJustHidden = false;
    return QComboBox::eventFilter(watched, event);
}

void YYComboBox::wheelEvent(QWheelEvent *event)
{
    // The wheel never changes the answers; it scrolls the page instead.
    event->ignore();
}

void YYComboBox::showPopup()
{
    qCDebug(kepWidgets) << "showPopup";
    popupShown = true;
    QComboBox::showPopup();
}

void YYComboBox::hidePopup()
{
    popupShown = false;
    popupJustHidden = true;
    QComboBox::hidePopup();
}

void YYComboBox::setLineText(const QString &text)
{
    lineEdit()->blockSignals(true);
    lineEdit()->setText(text);
    lineEdit()->blockSignals(false);
}
