#include "KEPComboBoxes.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStringListModel>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The popup list gets room for its widest item and its scroll bar.
void widenPopupToItems(QComboBox *box)
{
    QAbstractItemView *list = box->view();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    list->setMinimumWidth(widest + list->verticalScrollBar()->sizeHint().width());
}

} // namespace

KEPBaseComboBox::KEPBaseComboBox(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

QString KEPBaseComboBox::getCustomKEPText() const
{
    return currentText();
}

void KEPBaseComboBox::setCustomKEPText(const QString &text)
{
    setCurrentText(text);
}

bool KEPBaseComboBox::isCustomKEPTextAvailable() const
{
    return true;
}

void KEPBaseComboBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

KEPFocusWheelComboBox::KEPFocusWheelComboBox(QWidget *parent) : KEPBaseComboBox(parent) {}

KEPExistItemComboBox::KEPExistItemComboBox(QWidget *parent) : KEPFocusWheelComboBox(parent) {}

void KEPExistItemComboBox::keyPressEvent(QKeyEvent *event)
{
    if (m_clearsUnlistedText && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            setCurrentText(QString());
    }
    KEPFocusWheelComboBox::keyPressEvent(event);
}

KEPAutoMatchComboBox::KEPAutoMatchComboBox(QWidget *parent)
    : KEPExistItemComboBox(parent), m_model(new QStringListModel(this)),
      m_completer(new QCompleter(this))
{
    setEditable(true);
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setModel(m_model);
    setCompleter(m_completer);
    setModel(m_model);
}

void KEPAutoMatchComboBox::addItems(const QStringList &items)
{
    m_model->setStringList(items);
    setMaxCount(items.size());
    if (!items.isEmpty())
        setCurrentText(items.first());
}

void KEPAutoMatchComboBox::clear()
{
    m_model->setStringList(QStringList());
}

KEPAutoMatchAdjustWithComboBox::KEPAutoMatchAdjustWithComboBox(QWidget *parent)
    : KEPAutoMatchComboBox(parent)
{
}

void KEPAutoMatchAdjustWithComboBox::showPopup()
{
    widenPopupToItems(this);
    KEPAutoMatchComboBox::showPopup();
}

KEPAutoItemWidthComboBox::KEPAutoItemWidthComboBox(QWidget *parent) : KEPExistItemComboBox(parent)
{
}

void KEPAutoItemWidthComboBox::showPopup()
{
    widenPopupToItems(this);
    KEPExistItemComboBox::showPopup();
}
