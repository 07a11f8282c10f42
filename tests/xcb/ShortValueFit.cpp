#include "ShortValueFit.h"

#include "KEPBaseData.h"
#include "KEPPageScrollAreas.h"
#include "QiMingFixtures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace ShortValueFit {

namespace {

// The manufacturing items, whose basic information holds the same row of a
// technical field: the innovative entrepreneurs, advanced manufacturing and
// the advanced basic techniques.
constexpr qint64 kManufacturingItems[] = {16, 32, 64};

// The longest of the texts, by its characters (the lists are of Chinese
// characters, each as wide as any other).
QString longest(const QStringList &texts)
{
    QString found;
    for (const QString &text : texts) {
        if (text.size() > found.size()) {
            found = text;
        }
    }
    return found;
}

// The technical fields' first level: "industry-field".
QStringList technicalFields()
{
    return KEPBaseData::getData()->getTechFields(QString(), QString());
}

QStringList technicalIndustries()
{
    QStringList industries;
    for (const QString &field : technicalFields()) {
        industries << field.section(QLatin1Char('-'), 0, 0);
    }
    return industries;
}

// The widgets of the pages a user sees now.
QList<const QWidget *> visibleWidgets(QWidget *window, const QList<QWidget *> &pages)
{
    QList<const QWidget *> shown;
    for (QWidget *page : pages) {
        for (const QWidget *widget : page->findChildren<QWidget *>()) {
            if (widget->isVisibleTo(window)) {
                shown << widget;
            }
        }
    }
    return shown;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

// Boxes of more entries than this are lists of names, not answers.
constexpr int kFewEntries = 12;

} // namespace

void bringTabToFront(QWidget *widget)
{
    for (QPair<QTabWidget *, int> tab = KEPPageScrollAreas::tabOfPage(widget); tab.first != nullptr;
         tab = KEPPageScrollAreas::tabOfPage(tab.first)) {
        tab.first->setCurrentIndex(tab.second);
    }
    QCoreApplication::processEvents();
}

QList<QWidget *> leafPages(QWidget *window)
{
    QList<QWidget *> pages;
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *page = KEPPageScrollAreas::pageOfTab(tabs, i);
            if (page->findChildren<QTabWidget *>().isEmpty()) {
                pages << page;
            }
        }
    }
    return pages;
}

int textRoom(const QLineEdit *edit)
{
    const QMargins margins = edit->textMargins();
    return edit->contentsRect().width() - margins.left() - margins.right() - 2 * 2;
}

int entryRoom(const QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = false;
    option.currentText = box->currentText();
    return box->style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
               .width() -
           2 * 2;
}

void judgeRoom(QStringList *shortfalls, const QWidget *field, const QString &text, int has,
               const QFontMetrics &metrics)
{
    const int needs = metrics.horizontalAdvance(text) + 1;
    if (has < needs) {
        *shortfalls << QStringLiteral("%1 (%2) shows %3 px of %4")
                           .arg(field->objectName(), text)
                           .arg(has)
                           .arg(needs);
    }
}

QVector<ShortValue> shortValues(qint64 item)
{
    if (item == QiMingFixture::kInnovation || item == QiMingFixture::kVenture) {
        const QString keyword = QStringLiteral("智能制造");
        const QString industry = longest(technicalIndustries());
        return {{QStringLiteral("technicalExpertiseClassify1"), keyword},
                {QStringLiteral("technicalExpertiseClassify2"), keyword},
                {QStringLiteral("technicalExpertiseClassify3"), keyword},
                {QStringLiteral("technicalFieldsClassify1"), industry},
                {QStringLiteral("technicalFieldsClassify2"), industry},
                {QStringLiteral("technicalFieldsClassify3"), industry}};
    }
    if (std::find(std::begin(kManufacturingItems), std::end(kManufacturingItems), item) !=
        std::end(kManufacturingItems)) {
        const QString industry = longest(technicalIndustries());
        return {{QStringLiteral("technicalFieldsClassify1"), longest(technicalFields())},
                {QStringLiteral("technicalFieldsClassify2"), industry},
                {QStringLiteral("technicalFieldsClassify3"), industry}};
    }
    return {};
}

QVector<Answer> showingAnswers(QWidget *window, const QList<QWidget *> &pages)
{
    QVector<Answer> answers;
    for (QWidget *page : pages) {
        bringTabToFront(page);
        for (QComboBox *box : page->findChildren<QComboBox *>()) {
            if (box->isEditable() || !box->isEnabled() || !box->isVisibleTo(window) ||
                box->count() > kFewEntries) {
                continue;
            }
            const int kept = box->currentIndex();
            const QList<const QWidget *> before = visibleWidgets(window, {page});
            for (int index = 0; index < box->count(); ++index) {
                if (index == kept) {
                    continue;
                }
                box->setCurrentIndex(index);
                settle();
                if (visibleWidgets(window, {page}) != before) {
                    const QString entry = box->itemText(index);
                    answers.append({box, index,
                                    box->objectName() + QLatin1Char('=') +
                                        (entry.isEmpty() ? QStringLiteral("none") : entry)});
                }
                box->setCurrentIndex(kept);
                settle();
            }
        }
    }
    return answers;
}

void judge(QWidget *window, const QList<QWidget *> &pages, const QVector<ShortValue> &values,
           const QString &state, QStringList *shortfalls, int *judged)
{
    for (QWidget *page : pages) {
        bringTabToFront(page);
        for (const ShortValue &value : values) {
            auto *widget = page->findChild<QWidget *>(value.field);
            if (widget == nullptr || !widget->isVisibleTo(window)) {
                continue;
            }
            ++*judged;
            QStringList found;
            const auto *box = qobject_cast<QComboBox *>(widget);
            const auto *edit = box != nullptr ? box->lineEdit() : qobject_cast<QLineEdit *>(widget);
            if (edit != nullptr) {
                judgeRoom(&found, widget, value.value, textRoom(edit), edit->fontMetrics());
            } else if (box != nullptr) {
                judgeRoom(&found, widget, value.value, entryRoom(box), box->fontMetrics());
            } else {
                found << value.field + QStringLiteral(" shows no text");
            }
            for (const QString &shortfall : qAsConst(found)) {
                *shortfalls << state + QStringLiteral(": ") + shortfall;
            }
        }
    }
}

void judgeInEveryState(QWidget *window, const QList<QWidget *> &pages,
                       const QVector<ShortValue> &values, const QVector<Answer> &answers,
                       const QString &size, QStringList *shortfalls, int *judged, int *states,
                       const std::function<void(const QString &state)> &inState)
{
    judge(window, pages, values, size, shortfalls, judged);
    ++*states;
    if (inState) {
        inState(size);
    }
    for (const Answer &answer : answers) {
        const int kept = answer.box->currentIndex();
        answer.box->setCurrentIndex(answer.index);
        settle();
        const QString state = size + QStringLiteral(", ") + answer.label;
        judge(window, pages, values, state, shortfalls, judged);
        ++*states;
        if (inState) {
            inState(state);
        }
        answer.box->setCurrentIndex(kept);
        settle();
    }
}

} // namespace ShortValueFit
