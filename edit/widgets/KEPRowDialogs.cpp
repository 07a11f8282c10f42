/*
 * Holds the parts of a row dialog that do not depend on its record type, and the input tests such
 * dialogs share. The setup comes in two halves around the typed binding: options and background
 * first, then the focus filter, size, length limits and fields with their own checks. Each input
 * test returns a message, empty when the text passes, and a matching check shows that message and
 * returns false.
 */
#include "KEPRowDialogs.h"

#include "KEPDialogs.h"
#include "KEPEntryMark.h"
#include "KEPFieldRules.h"
#include "KEPLengthCut.h"
#include "KEPUISheetBinder.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

const QString kWarning = QStringLiteral("警告");
const QString kPeriodInvalid = QStringLiteral("起止年月不合法");
const QString kPeriodReversed = QStringLiteral("开始年月大于结束年月");
const QString kNow = QStringLiteral("至今");

// The day defaults to the first, so "2021-09" becomes 2021-09-01. A text that is no such month,
// such as "2021-13" or an empty one, gives an invalid date, which periodProblem tests for.
QDate monthOf(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM"));
}

// The layout that holds the widget, searched from the widget's parent.
QLayout *layoutHolding(QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    if (parent == nullptr || parent->layout() == nullptr) {
        return nullptr;
    }
    // QLayout::indexOf finds only a layout's direct items, so nested layouts are queued and
    // searched level by level.
    QList<QLayout *> pending = {parent->layout()};
    while (!pending.isEmpty()) {
        QLayout *layout = pending.takeFirst();
        if (layout->indexOf(widget) >= 0) {
            return layout;
        }
        for (int i = 0; i < layout->count(); ++i) {
            if (QLayout *inner = layout->itemAt(i)->layout()) {
                pending.append(inner);
            }
        }
    }
    return nullptr;
}

// A form layout's answer is final, even when it is null. A grid without a label to the left, or a
// field in no layout, falls through to the buddy search. Callers must allow for null.
QWidget *captionOf(QWidget *field)
{
    QLayout *layout = layoutHolding(field);
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        return form->labelForField(field);
    }
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(grid->indexOf(field), &row, &column, &rowSpan, &columnSpan);
        // Column 0 has nothing to its left. The neighbour must also be a label, or another input
        // would be hidden along with the field.
        QLayoutItem *left = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
        if (left != nullptr && qobject_cast<QLabel *>(left->widget()) != nullptr) {
            return left->widget();
        }
    }
    if (QWidget *parent = field->parentWidget()) {
        for (QLabel *label : parent->findChildren<QLabel *>()) {
            if (label->buddy() == field) {
                return label;
            }
        }
    }
    return nullptr;
}

// Whether a user types or chooses a value in the widget: a combo box, or a
// line, text or number edit that is not read-only (an attachment's name is
// shown read-only beside its button).
bool isEditableField(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // An editable combo box holds a line edit as its child; that inner editor does not count,
        // as the box itself does.
        return !edit->isReadOnly() && qobject_cast<QComboBox *>(edit->parentWidget()) == nullptr;
    }
    if (auto *text = qobject_cast<QTextEdit *>(widget)) {
        return !text->isReadOnly();
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        return !plain->isReadOnly();
    }
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
        return !spin->isReadOnly();
    }
    return qobject_cast<QComboBox *>(widget) != nullptr;
}

// The dialog's first field a user can edit, in its tab order.
QWidget *firstEditableField(QDialog *dialog)
{
    // The focus chain is a ring, so the walk ends when it comes back to the dialog.
    for (QWidget *widget = dialog->nextInFocusChain(); widget != dialog;
         widget = widget->nextInFocusChain()) {
        // isVisibleTo asks whether the widget would show once the dialog does, so the answer does
        // not depend on the dialog being on the screen yet, while fields hidden on purpose are
        // passed over.
        if (widget->window() == dialog && widget->isVisibleTo(dialog) && widget->isEnabled() &&
            widget->focusPolicy() != Qt::NoFocus && isEditableField(widget)) {
            return widget;
        }
    }
    return nullptr;
}

// Each time the dialog is shown, the focus starts in its first editable
// field, unless the dialog put it in an editable field of its own choice.
class FocusOnFirstField : public QObject
{
public:
    explicit FocusOnFirstField(QDialog *dialog) : QObject(dialog), m_dialog(dialog)
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Show) {
            // QWidget::focusWidget also names a child that was given the focus while the dialog
            // was still hidden, so a choice made before the show is seen here.
            QWidget *focused = m_dialog->focusWidget();
            // A box's own editor stands for the box.
            if (auto *box = focused != nullptr ? qobject_cast<QComboBox *>(focused->parentWidget())
                                               : nullptr;
                box != nullptr && box->lineEdit() == focused) {
                focused = box;
            }
            if (focused == nullptr || !isEditableField(focused) ||
                !focused->isVisibleTo(m_dialog)) {
                if (QWidget *first = firstEditableField(m_dialog)) {
                    first->setFocus(Qt::TabFocusReason);
                }
            }
        }
        return false;
    }

private:
    QDialog *m_dialog;
};

} // namespace

namespace KEPRowDialogs {

namespace Detail {

// The lists go in ahead of the binding, so the boxes have their entries by then. They are
// appended, so a second call would double them. An unknown name stops a build with assertions and
// is skipped in others.
void beforeBinding(QDialog *dialog, const KEPRowDialogSetup &setup)
{
    for (const QPair<QString, QStringList> &list : setup.options) {
        auto *box = dialog->findChild<QComboBox *>(list.first);
        Q_ASSERT_X(box != nullptr, "setUpRowDialog", "no combo box of that name");
        if (box != nullptr) {
            box->addItems(list.second);
        }
    }
    if (setup.whiteBackground) {
        KEPUISheetBinder::bindWidgetWhiteBackgroundColor(dialog);
    }
}

void afterBinding(QDialog *dialog, const KEPRowDialogSetup &setup)
{
    new FocusOnFirstField(dialog);
    switch (setup.size) {
    case KEPRowDialogSetup::SizeAfterShow::Minimum:
        KEPUISheetBinder::bindWidgetMinimumAfterShow(dialog);
        break;
    case KEPRowDialogSetup::SizeAfterShow::FixedHeight:
        KEPUISheetBinder::bindWidgetFixedHeightAfterShow(dialog);
        break;
    case KEPRowDialogSetup::SizeAfterShow::None:
        break;
    }
    for (auto it = setup.maxLengths.cbegin(); it != setup.maxLengths.cend(); ++it) {
        auto *edit = dialog->findChild<QLineEdit *>(it.key());
        Q_ASSERT_X(edit != nullptr, "setUpRowDialog", "no line edit of that name");
        if (edit != nullptr) {
            KEPLengthCut::limit(edit, it.value());
        }
    }
    for (const QString &name : setup.ownChecks) {
        auto *field = dialog->findChild<QWidget *>(name);
        Q_ASSERT_X(field != nullptr, "setUpRowDialog", "no field of that name");
        if (field != nullptr) {
            KEPSaveCheck::judgeFieldItself(field);
        }
    }
}

} // namespace Detail

void warn(QWidget *dialog, const QString &text)
{
    KEPMessageBox::warning(dialog, kWarning, text);
}

void setFieldRowVisible(QWidget *field, bool visible)
{
    field->setVisible(visible);
    if (QWidget *caption = captionOf(field)) {
        caption->setVisible(visible);
    }
}

QString rankingProblem(const QString &text, const QString &slashMessage)
{
    return KEPFieldRules::rankingProblem(KEPFieldRules::judgeRanking(text), slashMessage);
}

// The start is judged first, so an ongoing end does not excuse an empty start. "2021-09" to
// "2020-06" is reversed, while "2021-09" to "2021-09" passes.
QString periodProblem(const QString &from, const QString &to)
{
    const QDate start = monthOf(from);
    if (!start.isValid()) {
        return kPeriodInvalid;
    }
    // Tested before the end is parsed, as this text is no month and would be refused as invalid.
    if (to.contains(kNow)) {
        return QString();
    }
    const QDate end = monthOf(to);
    if (!end.isValid()) {
        return kPeriodInvalid;
    }
    return start > end ? kPeriodReversed : QString();
}

bool checkRanking(QWidget *dialog, QLineEdit *field, const QString &slashMessage)
{
    const QString problem = rankingProblem(field->text(), slashMessage);
    if (problem.isEmpty()) {
        return true;
    }
    // The condition handed to the mark may outlive the field, so it holds a guarded pointer and
    // answers false once the field is gone. Until then it is true as long as the ranking is
    // refused.
    const QPointer<QLineEdit> judged(field);
    KEPEntryMark::markUntilAccepted(field, KEPEntryMark::refusedSave, [judged] {
        return judged && !KEPFieldRules::isRankingAccepted(judged->text());
    });
    KEPEntryMark::bringIntoView(field);
    warn(dialog, problem);
    return false;
}

// Receives only the texts, not their fields, so unlike checkRanking it marks nothing.
bool checkPeriod(QWidget *dialog, const QString &from, const QString &to)
{
    const QString problem = periodProblem(from, to);
    if (!problem.isEmpty()) {
        warn(dialog, problem);
    }
    return problem.isEmpty();
}

} // namespace KEPRowDialogs
