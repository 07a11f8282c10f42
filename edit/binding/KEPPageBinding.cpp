#include "KEPPageBinding.h"

#include "KEPCauseTexts.h"
#include "KEPDateComboBoxes.h"
#include "KEPDeclarationBounds.h"
#include "KEPDialogs.h"
#include "KEPEntryMark.h"
#include "KEPFieldCaption.h"
#include "KEPKeyBinders.h"
#include "KEPRecords.h"
#include "KEPYearMonthDayBinder.h"

#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>

#include <algorithm>

namespace KEPPageBindingDetail {

void showSaved(QWidget *page)
{
    KEPMessageBox::informationWithoutDefault(page, QStringLiteral("提示"),
                                             QStringLiteral("保存成功"));
}

void showFailed(QWidget *parent, const KEPFailure &failure)
{
    if (KEPMainModel::getModel()->toTellFailure()) {
        showFailure(parent, failure);
    }
}

void showWriteFailed(QWidget *parent, const KEPFailure &failure, const QString &fallback)
{
    if (failure.failed() && failure.cause != KEPCause::Failed) {
        showFailed(parent, failure);
    } else if (KEPMainModel::getModel()->toTellFailure()) {
        KEPMessageBox::warning(parent, QStringLiteral("提示"), fallback);
    }
}

namespace {

// Where a page's values stand while its last fill failed.
const char *const kUnreadShown = "KEPUnreadShown";

// Where a window stands in its first showing, on the window: a mark waits
// for its Show event, or the event came. The showing of its pages that
// comes with its own first showing is no coming of the user to them.
const char *const kWindowShowing = "KEPWindowShowing";
enum WindowShowing { NotAwaited = 0, Awaited, Shown };

// Marks its window as shown when the window's own Show event comes, which
// follows those of the pages it shows.
class WindowShownMark : public QObject
{
public:
    explicit WindowShownMark(QWidget *window) : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Show) {
            watched->setProperty(kWindowShowing, int(Shown));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Rereads its form when the user comes to it: the form shown in a window
// already shown, outside an act of the user.
class RereadOnShow : public QObject
{
public:
    RereadOnShow(QWidget *form, std::function<void()> reread)
        : QObject(form), m_form(form), m_reread(std::move(reread))
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_form && event->type() == QEvent::Show) {
            QWidget *window = m_form->window();
            const int showing = window->property(kWindowShowing).toInt();
            if (showing == NotAwaited) {
                window->setProperty(kWindowShowing, int(Awaited));
                new WindowShownMark(window);
            } else if (showing == Shown && !KEPMainModel::getModel()->inAct()) {
                m_reread();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_form;
    std::function<void()> m_reread;
};

} // namespace

void rereadWhenShown(QWidget *form, std::function<void()> reread)
{
    new RereadOnShow(form, std::move(reread));
}

void keepUnreadPage(QWidget *page, const QVariantHash &shown)
{
    page->setProperty(kUnreadShown, shown);
}

QVariant unreadPageShown(const QWidget *page)
{
    return page->property(kUnreadShown);
}

void forgetUnreadPage(QWidget *page)
{
    page->setProperty(kUnreadShown, QVariant());
}

namespace {

// Set on a field once its registered value was shown.
const char *const kRegisteredShown = "KEPRegisteredShown";

} // namespace

bool registeredValueShown(const QLineEdit *field)
{
    return field->property(kRegisteredShown).toBool();
}

bool fillRegisteredValue(QWidget *page, QLineEdit *field,
                         QString KEP_Table_Registration::*registered)
{
    if (field->text().isEmpty()) {
        const KEPResult<KEP_Table_Registration> registration =
            KEPMainModel::getModel()->getFirstRecord<KEP_Table_Registration>();
        if (registration.failed()) {
            showFailed(page, registration.failure());
            return false;
        }
        field->setText(registration.value().*registered);
    }
    field->setProperty(kRegisteredShown, true);
    return true;
}

namespace {

// What follows the caption of a field whose value its rule refuses, where
// the field says no more.
const QString kValueRefused = QStringLiteral("不符合要求，请检查。");
const QString kNothingToSave = QStringLiteral("未填写任何内容，无法保存。");

// Only what the user sees and can change is judged, and only by this save
// where the form's own check does not judge it.
bool isJudged(const QWidget *form, const QWidget *field, bool (*isColumn)(const QString &))
{
    return field != nullptr && isColumn(field->objectName()) && field->isVisibleTo(form) &&
           field->isEnabledTo(form) && !KEPSaveCheck::isJudgedItself(field);
}

// Whether the save judges the field's text by its column's bound: the field
// holds what the user puts in within the bound, but a stored text of an
// older file is shown as it stands.
bool isBeyondItsBound(const QWidget *form, const QWidget *field, bool (*isColumn)(const QString &))
{
    return isColumn(field->objectName()) && field->isVisibleTo(form) && field->isEnabledTo(form) &&
           holdsTextBeyondBound(field);
}

// The fields whose entries this save would refuse, in the form's order; with
// a list, the lines that say why.
QList<QWidget *> refusedEntries(QWidget *form, bool (*isColumn)(const QString &),
                                RefusedValues refusedValues, QStringList *problems)
{
    QList<QWidget *> fields;
    const QList<QWidget *> valueRefused = refusedValues(form);
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (isBeyondItsBound(form, widget, isColumn)) {
            if (problems != nullptr) {
                *problems << beyondBoundText(widget);
            }
            fields << widget;
            continue;
        }
        if (!isJudged(form, widget, isColumn)) {
            continue;
        }
        QString problem = widget->property("KEPEntryProblem").toString();
        if (problem.isEmpty() && valueRefused.contains(widget)) {
            problem = kValueRefused;
        }
        if (!problem.isEmpty()) {
            if (problems != nullptr) {
                *problems << KEPFieldCaption(widget) + QLatin1Char(' ') + problem;
            }
            fields << widget;
        }
    }
    const QList<KEPYearMonthDayBinder *> periods = form->findChildren<KEPYearMonthDayBinder *>();
    for (const KEPYearMonthDayBinder *period : periods) {
        QWidget *start = period->start();
        QWidget *end = period->end();
        if (isJudged(form, start, isColumn) && isJudged(form, end, isColumn) &&
            !period->isInOrder()) {
            if (problems != nullptr) {
                *problems << QStringLiteral("%1 不能晚于 %2。")
                                 .arg(KEPFieldCaption(start), KEPFieldCaption(end));
            }
            fields << start << end;
        }
    }
    return fields;
}

} // namespace

bool isBeyondColumnBound(const QString &column, const QString &text)
{
    const qint64 most = KEPDeclarationBounds::mostTextBytes(column);
    // Each code unit is at most three bytes.
    return qint64(text.size()) * 3 > most && KEPTextBounds::utf8Bytes(text) > most;
}

bool holdsTextBeyondBound(const QWidget *field)
{
    if (const auto *edit = qobject_cast<const QTextEdit *>(field)) {
        return isBeyondColumnBound(field->objectName(), edit->toPlainText());
    }
    if (const auto *line = qobject_cast<const QLineEdit *>(field)) {
        return isBeyondColumnBound(field->objectName(), line->text());
    }
    return false;
}

QString beyondBoundText(const QString &caption)
{
    return caption + QStringLiteral(" 超出长度限制");
}

QString beyondBoundText(const QWidget *field)
{
    const QString caption = KEPFieldCaption(field);
    // A list that a yes asks for has no label of its own: its question
    // names it.
    if (caption == QStringLiteral("此项")) {
        const QList<QAbstractButton *> buttons = field->window()->findChildren<QAbstractButton *>();
        for (const QAbstractButton *button : buttons) {
            if (KEPBindAvoidance::listOf(button) == field) {
                return beyondBoundText(KEPQuestionCaption(button));
            }
        }
    }
    return beyondBoundText(caption);
}

bool holdsNoEntry(const QWidget *form, bool (*isColumn)(const QString &),
                  const std::function<bool(const QString &)> &isEmpty)
{
    const QList<QWidget *> widgets = KEPEntityTransferDetail::formWidgets(form);
    return std::none_of(widgets.cbegin(), widgets.cend(), [&](const QWidget *widget) {
        const QString column = widget->objectName();
        return isColumn(column) && widget->isVisibleTo(form) && widget->isEnabledTo(form) &&
               !isEmpty(column);
    });
}

void showNothingToSave(QWidget *form)
{
    KEPMessageBox::warning(form, QStringLiteral("提示"), kNothingToSave);
}

void warnOfOpenQuestions(QWidget *page, bool (*isColumn)(const QString &))
{
    const QList<QAbstractButton *> buttons = page->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        // A yes/no column the check asks an answer of.
        if (button->group() == nullptr || !isJudged(page, button, isColumn)) {
            continue;
        }
        const KEPControlAdapter answer(button);
        if (answer.isKEPFieldEmptySupported()) {
            continue;
        }
        const QString title = QStringLiteral("警告");
        const QTextEdit *list = KEPBindAvoidance::listOf(button);
        if (answer.getKEPData().toString().isEmpty()) {
            KEPMessageBox::information(page, title,
                                       KEPQuestionCaption(button) + QStringLiteral("未选择"));
        } else if (button->isChecked() && list != nullptr && list->isEnabled() &&
                   KEPBlankText::isBlank(list->toPlainText())) {
            // Blanks alone are no list, as the check finds.
            KEPMessageBox::information(page, title,
                                       KEPQuestionCaption(button) + QStringLiteral("不能为空"));
        }
    }
}

bool passesEntryCheck(QWidget *form, bool (*isColumn)(const QString &), RefusedValues refusedValues)
{
    QStringList problems;
    const QList<QWidget *> fields = refusedEntries(form, isColumn, refusedValues, &problems);
    // Marks of an earlier refusal whose fields now pass go.
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!fields.contains(widget)) {
            KEPEntryMark::mark(widget, KEPEntryMark::refusedSave, false);
        }
    }
    if (fields.isEmpty()) {
        return true;
    }
    // A field is judged again whenever one of the refused fields changes, so
    // that mending the start of a pair unmarks its end as well.
    const QPointer<QWidget> judgedForm(form);
    for (QWidget *field : fields) {
        const QPointer<QWidget> judgedField(field);
        KEPEntryMark::markUntilAccepted(
            field, KEPEntryMark::refusedSave,
            [judgedForm, judgedField, isColumn, refusedValues] {
                return judgedForm && judgedField &&
                       refusedEntries(judgedForm.data(), isColumn, refusedValues, nullptr)
                           .contains(judgedField.data());
            },
            fields);
    }
    KEPEntryMark::bringIntoView(fields.first());
    KEPMessageBox::warning(form, QStringLiteral("提示"), problems.join(QLatin1Char('\n')));
    return false;
}

} // namespace KEPPageBindingDetail

namespace {

const QString kOtherCollege = QStringLiteral("其他");

} // namespace

void educationToStoredForm(Declarer_EducationBackground *record)
{
    if (record->nameOfCollegeInChinese == kOtherCollege) {
        std::swap(record->nameOfCollegeInChinese, record->nameOfCollegeInChineseOther);
    }
}

void educationToDialogForm(Declarer_EducationBackground *record)
{
    if (record->nameOfCollegeInChineseOther == kOtherCollege) {
        std::swap(record->nameOfCollegeInChinese, record->nameOfCollegeInChineseOther);
    }
}

bool DialogToEducationEntity(Declarer_EducationBackground *record, QObject *dialog)
{
    DialogToEntity(record, dialog);
    educationToStoredForm(record);
    return true;
}
