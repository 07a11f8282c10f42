#include "KEPRowDialogs.h"

#include "KEPDialogs.h"
#include "KEPLengthCut.h"
#include "KEPUISheetBinder.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

const QString kWarning = QStringLiteral("警告");
const QString kTooLong = QStringLiteral("个人排序或总人数长度过大，请检查");
const QString kNotDigits = QStringLiteral("个人排序或总人数含非数字字符");
const QString kZero = QStringLiteral("个人排序或总人数不能为0");
const QString kPeriodInvalid = QStringLiteral("起止年月不合法");
const QString kPeriodReversed = QStringLiteral("开始年月大于结束年月");
const QString kNow = QStringLiteral("至今");

bool isDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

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

} // namespace

namespace KEPRowDialogs {

namespace Detail {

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
}

} // namespace Detail

void warn(QWidget *dialog, const QString &text)
{
    KEPMessageBox::warning(dialog, kWarning, text, kWarning);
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
    if (text == QStringLiteral("无")) {
        return QString();
    }
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2) {
        return slashMessage;
    }
    const QString &rank = parts.at(0);
    const QString &total = parts.at(1);
    if (rank.size() > 4 || total.size() > 4) {
        return kTooLong;
    }
    if (!isDigits(rank) || !isDigits(total)) {
        return kNotDigits;
    }
    const int rankNumber = rank.toInt();
    const int totalNumber = total.toInt();
    if (rankNumber == 0 || totalNumber == 0) {
        return kZero;
    }
    return rankNumber > totalNumber ? slashMessage : QString();
}

QString periodProblem(const QString &from, const QString &to)
{
    const QDate start = monthOf(from);
    if (!start.isValid()) {
        return kPeriodInvalid;
    }
    if (to.contains(kNow)) {
        return QString();
    }
    const QDate end = monthOf(to);
    if (!end.isValid()) {
        return kPeriodInvalid;
    }
    return start > end ? kPeriodReversed : QString();
}

bool checkRanking(QWidget *dialog, const QString &text, const QString &slashMessage)
{
    const QString problem = rankingProblem(text, slashMessage);
    if (!problem.isEmpty()) {
        warn(dialog, problem);
    }
    return problem.isEmpty();
}

bool checkPeriod(QWidget *dialog, const QString &from, const QString &to)
{
    const QString problem = periodProblem(from, to);
    if (!problem.isEmpty()) {
        warn(dialog, problem);
    }
    return problem.isEmpty();
}

} // namespace KEPRowDialogs
