#include "KEPEntryMark.h"

#include "KEPBaseWidget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <iterator>

const char *const KEPEntryMark::ownRule = "ownRule";
const char *const KEPEntryMark::idRule = "idRule";
const char *const KEPEntryMark::refusedSave = "refusedSave";
const char *const KEPEntryMark::declarationCheck = "declarationCheck";
const char *const KEPEntryMark::markedProperty = "KEPEntryMarked";

namespace {

// The one definition of the mark's colour (an SVG colour keyword, as style
// sheets name it).
const char *const kEntryMarkColour = "lightpink";

// The kinds of widget that show the mark; a widget of none of them shows
// no mark. A composite field shows it on its marked part (an attachment on
// its name box, the photo on its picture's frame).
const char *const kMarkableClasses[] = {"QComboBox",      "QLineEdit",    "QTextEdit",
                                        "QPlainTextEdit", "QTableWidget", "QLabel",
                                        "QRadioButton",   "QCheckBox"};

bool isMarkable(const QWidget *widget)
{
    return std::any_of(std::begin(kMarkableClasses), std::end(kMarkableClasses),
                       [widget](const char *name) { return widget->inherits(name); });
}

// The mark's rule selects the widget alone, by its own class and its name:
// a sheet reaches every widget below the one it is set on (a file dialog
// the field opens, a popup it holds), and none of them is the field.
QString entryMarkRule(const QWidget *widget)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_-]*$"));
    QString selector = QLatin1Char('.') + QString::fromLatin1(widget->metaObject()->className())
                                              .replace(QLatin1String("::"), QLatin1String("--"));
    if (identifier.match(widget->objectName()).hasMatch()) {
        selector += QLatin1Char('#') + widget->objectName();
    }
    // A box's rule would reach what the box opens twice over: the style
    // sheet makes the box's palette of it, which the box hands to its
    // popup (the list's frame is drawn in its shades), and a list drawn as
    // a menu draws its entries with the box's rule, whose background is the
    // chosen entry's highlight. The rule holds in the state the box and its
    // edit line are drawn in (no box is drawn horizontal), which the palette
    // is never made of, and never for the chosen entry of the list.
    if (widget->inherits("QComboBox")) {
        selector += QLatin1String(":vertical:!selected");
    }
    return QStringLiteral("%1 { background-color: %2; }")
        .arg(selector, QLatin1String(kEntryMarkColour));
}

// Scrolls along one axis so that the field shows whole, with a little room
// where there is some; one longer than the view shows from its start (its
// first line, its left edge), where a user begins to read it.
void placeInView(QScrollBar *bar, int start, int length, int view)
{
    if (length >= view) {
        bar->setValue(start);
        return;
    }
    const int room = qMin(8, (view - length) / 2);
    if (start - room < bar->value()) {
        bar->setValue(start - room);
    } else if (start + length + room > bar->value() + view) {
        bar->setValue(start + length + room - view);
    }
}

} // namespace

KEPEntryMark::KEPEntryMark(QWidget *widget)
    : QObject(widget), m_widget(widget), m_markable(isMarkable(widget))
{
    widget->installEventFilter(this);
    // The rule names the widget.
    connect(widget, &QObject::objectNameChanged, this, &KEPEntryMark::apply);
}

QColor KEPEntryMark::colour()
{
    return QColor(QLatin1String(kEntryMarkColour));
}

QStringList KEPEntryMark::markableClasses()
{
    QStringList classes;
    for (const char *name : kMarkableClasses) {
        classes << QString::fromLatin1(name);
    }
    return classes;
}

QWidget *KEPEntryMark::shownBy(QWidget *field)
{
    if (auto *composite = qobject_cast<KEPBaseWidget *>(field)) {
        QWidget *part = composite->markedPart();
        return part != nullptr ? part : field;
    }
    auto *box = field == nullptr ? nullptr : qobject_cast<QComboBox *>(field->parentWidget());
    return box != nullptr && box->lineEdit() == field ? box : field;
}

KEPEntryMark *KEPEntryMark::of(const QWidget *widget)
{
    return widget == nullptr
               ? nullptr
               : widget->findChild<KEPEntryMark *>(QString(), Qt::FindDirectChildrenOnly);
}

KEPEntryMark *KEPEntryMark::ensure(QWidget *field)
{
    QWidget *widget = shownBy(field);
    if (widget == nullptr) {
        return nullptr;
    }
    KEPEntryMark *mark = of(widget);
    if (mark == nullptr) {
        mark = new KEPEntryMark(widget);
    }
    mark->showFor(field);
    return mark;
}

void KEPEntryMark::showFor(QWidget *field)
{
    if (field == m_widget) {
        return;
    }
    for (const QPointer<QWidget> &known : qAsConst(m_fields)) {
        if (known == field) {
            return;
        }
    }
    m_fields.append(field);
}

void KEPEntryMark::mark(QWidget *field, const char *reason, bool marked)
{
    KEPEntryMark *entryMark = marked ? ensure(field) : of(shownBy(field));
    if (entryMark != nullptr) {
        entryMark->setReason(reason, marked, Judge());
    }
}

void KEPEntryMark::markUntilAccepted(QWidget *field, const char *reason, const Judge &stillRefused,
                                     const QList<QWidget *> &watched)
{
    KEPEntryMark *entryMark = ensure(field);
    if (entryMark == nullptr) {
        return;
    }
    entryMark->setReason(reason, true, stillRefused);
    for (QWidget *other : watched.isEmpty() ? QList<QWidget *>{field} : watched) {
        entryMark->watch(other);
    }
}

bool KEPEntryMark::isMarked(const QWidget *field)
{
    const KEPEntryMark *mark = of(shownBy(const_cast<QWidget *>(field)));
    return mark != nullptr && !mark->m_reasons.isEmpty() && mark->m_markable;
}

bool KEPEntryMark::isMarkedFor(const QWidget *field, const char *reason)
{
    const KEPEntryMark *mark = of(shownBy(const_cast<QWidget *>(field)));
    return mark != nullptr && mark->m_reasons.contains(reason) && mark->m_markable;
}

void KEPEntryMark::markCell(QTableWidgetItem *cell)
{
    cell->setBackground(QBrush(colour(), Qt::SolidPattern));
}

bool KEPEntryMark::isCellMarked(const QTableWidgetItem *cell)
{
    return cell != nullptr && cell->background().style() == Qt::SolidPattern &&
           cell->background().color() == colour();
}

void KEPEntryMark::bringIntoView(QWidget *field)
{
    if (field == nullptr) {
        return;
    }
    // A page just made current lays itself out when the layout requests
    // are handled; the scroll positions need its final geometry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget *shown = shownBy(field);
    for (QWidget *above = shown->parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(above);
        if (area == nullptr || area->widget() == nullptr) {
            continue;
        }
        const QRect place(shown->mapTo(area->widget(), QPoint()), shown->size());
        const QSize view = area->viewport()->size();
        placeInView(area->horizontalScrollBar(), place.x(), place.width(), view.width());
        placeInView(area->verticalScrollBar(), place.y(), place.height(), view.height());
    }
    shown->setFocus(Qt::OtherFocusReason);
}

void KEPEntryMark::setReason(const QByteArray &reason, bool marked, const Judge &judge)
{
    if (marked) {
        m_reasons.insert(reason, judge);
    } else {
        m_reasons.remove(reason);
    }
    apply();
}

void KEPEntryMark::watch(QWidget *field)
{
    for (const QPointer<QWidget> &known : qAsConst(m_watched)) {
        if (known == field) {
            return;
        }
    }
    m_watched.append(field);
    if (auto *composite = qobject_cast<KEPBaseWidget *>(field)) {
        connect(composite, &KEPBaseWidget::valueChanged, this, &KEPEntryMark::judgeSoon);
    } else if (auto *line = qobject_cast<QLineEdit *>(field)) {
        connect(line, &QLineEdit::textChanged, this, &KEPEntryMark::judgeSoon);
    } else if (auto *box = qobject_cast<QComboBox *>(field)) {
        connect(box, &QComboBox::currentTextChanged, this, &KEPEntryMark::judgeSoon);
        connect(box, &QComboBox::editTextChanged, this, &KEPEntryMark::judgeSoon);
    } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
        connect(text, &QTextEdit::textChanged, this, &KEPEntryMark::judgeSoon);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        connect(plain, &QPlainTextEdit::textChanged, this, &KEPEntryMark::judgeSoon);
    } else if (auto *button = qobject_cast<QAbstractButton *>(field)) {
        connect(button, &QAbstractButton::toggled, this, &KEPEntryMark::judgeSoon);
    }
    // A field that announces its value itself, through the notify signal of
    // its KEPText, is judged on that as well: a box of check boxes changes
    // its answers without a signal of the box beneath it.
    const QMetaObject *meta = field->metaObject();
    const int text = meta->indexOfProperty("KEPText");
    if (text >= 0 && meta->property(text).hasNotifySignal()) {
        static const QMetaMethod judge =
            staticMetaObject.method(staticMetaObject.indexOfSlot("judgeSoon()"));
        connect(field, meta->property(text).notifySignal(), this, judge);
    }
}

void KEPEntryMark::judgeSoon()
{
    // The field's own handlers of the change (its rule, its entry problem)
    // run first; the judge sees the entry as they left it.
    if (m_judgingDue) {
        return;
    }
    m_judgingDue = true;
    QTimer::singleShot(0, this, &KEPEntryMark::judgeAgain);
}

void KEPEntryMark::judgeAgain()
{
    m_judgingDue = false;
    bool judged = false;
    for (auto reason = m_reasons.begin(); reason != m_reasons.end();) {
        if (reason.value() && !reason.value()()) {
            reason = m_reasons.erase(reason);
        } else {
            judged = judged || bool(reason.value());
            ++reason;
        }
    }
    if (!judged) {
        for (const QPointer<QWidget> &field : qAsConst(m_watched)) {
            if (field) {
                disconnect(field, nullptr, this, nullptr);
            }
        }
        m_watched.clear();
    }
    apply();
}

void KEPEntryMark::apply()
{
    if (!m_markable) {
        return;
    }
    const bool marked = !m_reasons.isEmpty();
    const QString sheet = m_widget->styleSheet();
    // A sheet other than the one the mark set was set by someone else: it is
    // the one to keep and to give back.
    if (m_composed.isEmpty() || sheet != m_composed) {
        m_others = sheet;
    }
    if (marked) {
        // Qt reads a sheet of bare declarations as one rule for every
        // widget; beside a rule with a selector it would read neither, so
        // such a sheet is written as that rule.
        const QString others = m_others.trimmed();
        const QString kept = others.isEmpty() || others.contains(QLatin1Char('{'))
                                 ? m_others
                                 : QStringLiteral("* { %1 }").arg(m_others);
        m_composed = kept + entryMarkRule(m_widget);
        if (sheet != m_composed) {
            m_widget->setStyleSheet(m_composed);
        }
    } else {
        if (!m_composed.isEmpty() && sheet == m_composed) {
            m_widget->setStyleSheet(m_others);
        }
        m_composed.clear();
    }
    m_widget->setProperty(markedProperty, marked);
    for (const QPointer<QWidget> &field : qAsConst(m_fields)) {
        if (field) {
            field->setProperty(markedProperty, marked);
        }
    }
}

bool KEPEntryMark::eventFilter(QObject *watched, QEvent *event)
{
    // A sheet set over the mark's sheet is given the mark again: a shown
    // widget hears of a new sheet at once, one not yet shown when it is
    // polished.
    const bool restyled = event->type() == QEvent::StyleChange || event->type() == QEvent::Polish;
    if (watched == m_widget && restyled && !m_reasons.isEmpty() &&
        m_widget->styleSheet() != m_composed) {
        apply();
    }
    return QObject::eventFilter(watched, event);
}
