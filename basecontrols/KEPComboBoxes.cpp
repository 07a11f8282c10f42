#include "KEPComboBoxes.h"

#include "KEPEntryMark.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The popup list gets room for its widest item as its delegate draws it, in
// the list's font at the screen's resolution, with its frame and scroll bar.
// Measured each time it opens, since a cascade refills the box.
void widenPopupToItems(QComboBox *box)
{
    QAbstractItemView *list = box->view();
    list->ensurePolished();
    int frame = 0;
    if (const auto *framed = qobject_cast<const QFrame *>(list))
        frame = 2 * framed->frameWidth();
    const int widest = std::max(0, list->sizeHintForColumn(box->modelColumn()));
    list->setMinimumWidth(widest + frame + list->verticalScrollBar()->sizeHint().width());
}

bool endsEdit(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The width the box takes to show the text whole in its font: the text, the
// pixel a glyph may run over its advance, the margins the box's editor keeps
// (its text margins and two pixels either side), and the box's frame and
// arrow as the style lays them out.
// Measured on a box of the height it asks for, whatever height it has now.
int widthShowing(const QComboBox *box, const QStyleOptionComboBox &option, int textWidth,
                 int height)
{
    constexpr int kTrialWidth = 1000;
    QStyleOptionComboBox trial = option;
    trial.rect = QRect(0, 0, kTrialWidth, height);
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &trial,
                                                     QStyle::SC_ComboBoxEditField, box);
    int margins = 2 * 2;
    if (const QLineEdit *edit = box->lineEdit()) {
        margins += edit->textMargins().left() + edit->textMargins().right();
    }
    return kTrialWidth - field.width() + margins + textWidth + 1;
}

} // namespace

KEPBaseComboBox::KEPBaseComboBox(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    // What the box asks for follows its chosen entry.
    connect(this, &QComboBox::currentTextChanged, this, [this] { updateGeometry(); });
    // Qt inserts the text as an item when Return reaches the line edit, by
    // whatever road (the box, a list of matches, the editor itself); leaving
    // the field inserts nothing and takes an item of the same text as the
    // current one, which Qt's end of the edit does for Return as well.
    setInsertPolicy(NoInsert);
}

int KEPBaseComboBox::widthShowingEntries() const
{
    QStringList texts;
    const int chosen = findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (chosen >= 0) {
        texts << currentText();
    }
    if (count() <= kFewEntries) {
        for (int i = 0; i < count(); ++i) {
            texts << itemText(i);
        }
    }
    // A box's editor shows its placeholder whole as well.
    if (lineEdit() != nullptr && !lineEdit()->placeholderText().isEmpty()) {
        texts << lineEdit()->placeholderText();
    }
    const QFontMetrics metrics = lineEdit() != nullptr ? lineEdit()->fontMetrics() : fontMetrics();
    int widest = qMax(m_leastTextWidth, metrics.horizontalAdvance(m_leastText));
    for (const QString &text : qAsConst(texts)) {
        widest = qMax(widest, metrics.horizontalAdvance(text));
    }
    if (widest == 0) {
        return 0;
    }
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return widthShowing(this, option, widest, QComboBox::sizeHint().height());
}

void KEPBaseComboBox::setLeastTextWidth(int pixels)
{
    if (pixels != m_leastTextWidth) {
        m_leastTextWidth = pixels;
        updateGeometry();
    }
}

void KEPBaseComboBox::setLeastText(const QString &sample)
{
    m_leastText = sample;
    updateGeometry();
}

QSize KEPBaseComboBox::sizeHint() const
{
    QSize hint = QComboBox::sizeHint();
    hint.setWidth(qMax(hint.width(), widthShowingEntries()));
    return hint;
}

QSize KEPBaseComboBox::minimumSizeHint() const
{
    QSize least = QComboBox::minimumSizeHint();
    least.setWidth(qMax(least.width(), widthShowingEntries()));
    return least;
}

void KEPBaseComboBox::showPopup()
{
    widenPopupToItems(this);
    QComboBox::showPopup();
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

bool KEPBaseComboBox::isCustomKEPFieldValid() const
{
    return true;
}

QString KEPBaseComboBox::getCustomKEPEntryProblem() const
{
    return QString();
}

void KEPBaseComboBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

KEPFocusWheelComboBox::KEPFocusWheelComboBox(QWidget *parent) : KEPBaseComboBox(parent) {}

KEPExistItemComboBox::KEPExistItemComboBox(QWidget *parent) : KEPFocusWheelComboBox(parent)
{
    connect(this, &QComboBox::editTextChanged, this, &KEPExistItemComboBox::onEditTextChanged);
    connect(this, &QComboBox::currentTextChanged, this, &KEPExistItemComboBox::onEditTextChanged);
}

KEPExistItemComboBox::~KEPExistItemComboBox()
{
    // The base still announces text changes while it takes its editor down.
    disconnect(this, nullptr, this, nullptr);
}

void KEPExistItemComboBox::setListedItemRequired(bool required)
{
    m_listedItemRequired = required;
    showValidity();
}

void KEPExistItemComboBox::setCustomKEPText(const QString &text)
{
    KEPFocusWheelComboBox::setCustomKEPText(text);
    // A text set by the program is judged at once, as the check will, also
    // when it is the text the box already shows.
    showValidity();
}

bool KEPExistItemComboBox::isCustomKEPFieldValid() const
{
    const QString text = currentText();
    return !m_listedItemRequired || text.isEmpty() ||
           findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

void KEPExistItemComboBox::keyPressEvent(QKeyEvent *event)
{
    KEPFocusWheelComboBox::keyPressEvent(event);
    if (endsEdit(event))
        showValidity();
}

void KEPExistItemComboBox::focusOutEvent(QFocusEvent *event)
{
    KEPFocusWheelComboBox::focusOutEvent(event);
    // Opening its own list is no end of the edit.
    if (event->reason() != Qt::PopupFocusReason)
        showValidity();
}

void KEPExistItemComboBox::showValidity()
{
    // A box without an editor always shows one of its items.
    if (lineEdit() == nullptr)
        return;
    KEPEntryMark::mark(this, KEPEntryMark::ownRule, !isCustomKEPFieldValid());
}

void KEPExistItemComboBox::onEditTextChanged()
{
    // A text the program sets (a refill, a cascade) is judged at once. While
    // the user types, a mark goes as soon as the text is valid, and a new
    // one waits for the end of the edit.
    if (!hasFocus() || isCustomKEPFieldValid())
        showValidity();
}

KEPAutoMatchComboBox::KEPAutoMatchComboBox(QWidget *parent)
    : KEPExistItemComboBox(parent), m_model(new QStringListModel(this)),
      m_completer(new QCompleter(this))
{
    // The model first: making the box editable builds its list, which then
    // gets this model at once instead of a first one it drops again.
    setModel(m_model);
    setEditable(true);
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setModel(m_model);
    setCompleter(m_completer);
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
