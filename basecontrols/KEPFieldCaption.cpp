#include "KEPFieldCaption.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>

namespace {

QString cleaned(const QLabel *label)
{
    QString text = label->text();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    }
    text.remove(QLatin1Char('*'));
    text.remove(QChar(0xFF0A)); // full-width star
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) // full-width colon
        text.chop(1);
    return text.trimmed();
}

// The caption a layout item stands for: a label's text, empty for anything
// else.
QString labelText(QLayoutItem *item)
{
    const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
    return label ? cleaned(label) : QString();
}

bool holds(QLayoutItem *item, const QObject *target)
{
    return item->widget() == target || item->layout() == target;
}

// The layout below `layout` (or itself) that holds `target` as one of its
// items, with the item's index.
QLayout *layoutHolding(QLayout *layout, const QObject *target, int *index)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (holds(item, target)) {
            *index = i;
            return layout;
        }
        if (item->layout()) {
            if (QLayout *inner = layoutHolding(item->layout(), target, index))
                return inner;
        }
    }
    return nullptr;
}

QString formCaption(const QFormLayout *form, int index)
{
    int row = -1;
    QFormLayout::ItemRole role;
    form->getItemPosition(index, &row, &role);
    if (row < 0 || role != QFormLayout::FieldRole)
        return QString();
    return labelText(form->itemAt(row, QFormLayout::LabelRole));
}

// The nearest label to the left in the same row; another field in between
// belongs to that label.
QString gridCaption(const QGridLayout *grid, int index)
{
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    for (int c = column - 1; c >= 0; --c) {
        QLayoutItem *item = grid->itemAtPosition(row, c);
        if (item == nullptr || item->spacerItem())
            continue;
        return labelText(item);
    }
    return QString();
}

// The nearest label before the item; another field in between belongs to
// that label.
QString boxCaption(const QBoxLayout *box, int index)
{
    for (int i = index - 1; i >= 0; --i) {
        QLayoutItem *item = box->itemAt(i);
        if (item->spacerItem())
            continue;
        return labelText(item);
    }
    return QString();
}

QString captionIn(const QLayout *layout, int index)
{
    if (const auto *form = qobject_cast<const QFormLayout *>(layout))
        return formCaption(form, index);
    if (const auto *grid = qobject_cast<const QGridLayout *>(layout))
        return gridCaption(grid, index);
    if (const auto *box = qobject_cast<const QBoxLayout *>(layout))
        return boxCaption(box, index);
    return QString();
}

QString buddyCaption(const QWidget *field)
{
    const QList<QLabel *> labels = field->window()->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->buddy() == field)
            return cleaned(label);
    }
    return QString();
}

// The caption of the place `target` takes in its parent's layout, from the
// innermost layout outwards.
QString captionInParent(const QWidget *parent, const QObject *target)
{
    if (parent->layout() == nullptr)
        return QString();
    int index = -1;
    QLayout *layout = layoutHolding(parent->layout(), target, &index);
    while (layout != nullptr) {
        const QString caption = captionIn(layout, index);
        if (!caption.isEmpty())
            return caption;
        // A field inside a nested layout takes the caption of that layout's
        // place: the row label of a start and end pair, for instance.
        target = layout;
        layout = layoutHolding(parent->layout(), target, &index);
    }
    return QString();
}

QString layoutCaption(const QWidget *field)
{
    const QWidget *target = field;
    for (const QWidget *parent = field->parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        const QString caption = captionInParent(parent, target);
        if (!caption.isEmpty())
            return caption;
        // A plain container only groups its fields; a group box, a tab or a
        // scroll area is a part of the form of its own.
        if (parent->metaObject() != &QWidget::staticMetaObject)
            break;
        target = parent;
    }
    return QString();
}

QString labelCaption(const QWidget *field)
{
    const QString caption = buddyCaption(field);
    return caption.isEmpty() ? layoutCaption(field) : caption;
}

QString orFallback(const QString &caption, const QWidget *field)
{
    if (!caption.isEmpty())
        return caption;
    return field->accessibleName().isEmpty() ? QStringLiteral("此项") : field->accessibleName();
}

} // namespace

QString KEPFieldCaption(const QWidget *field)
{
    return orFallback(labelCaption(field), field);
}

QString KEPQuestionCaption(const QAbstractButton *button)
{
    QString caption = labelCaption(button);
    // A group box without a title only frames the answers; the label beside
    // it asks the question.
    const auto *frame = qobject_cast<const QGroupBox *>(button->parentWidget());
    if (caption.isEmpty() && frame != nullptr)
        caption = frame->title().isEmpty() ? labelCaption(frame) : frame->title();
    static const QRegularExpression commas(QStringLiteral("[,\\x{FF0C}]"));
    const int comma = caption.indexOf(commas);
    return orFallback(comma > 0 ? caption.left(comma) : caption, button);
}
