#include "ShortValueFit.h"

#include "KEPBaseData.h"
#include "KEPPageScrollAreas.h"
#include "KEPTestSupport.h"
#include "QiMingFixtures.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace ShortValueFit {

using KEPTest::settle;

namespace {

// The manufacturing items, whose basic information holds the same row of a
// technical field: the innovative entrepreneurs, advanced manufacturing and
// the advanced basic techniques.
constexpr qint64 kManufacturingItems[] = {16, 32, 64};

// The widest of the texts in the font.
QString widest(const QStringList &texts, const QFontMetrics &metrics)
{
    QString found;
    int width = -1;
    for (const QString &text : texts) {
        const int advance = metrics.horizontalAdvance(text);
        if (advance > width) {
            found = text;
            width = advance;
        }
    }
    return found;
}

// The widest texts of a long list, each within a character of the widest:
// the entries a user may choose that take the most room.
QStringList widestFew(const QStringList &texts, const QFontMetrics &metrics)
{
    const int most = metrics.horizontalAdvance(widest(texts, metrics));
    const int margin = metrics.horizontalAdvance(QChar(0x4E2D));
    QStringList found;
    for (const QString &text : texts) {
        if (metrics.horizontalAdvance(text) + margin > most && !found.contains(text)) {
            found << text;
        }
    }
    return found;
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
        *shortfalls << QStringLiteral("%1 (%2) shows %3 px of %4 (%5 px wide, least %6)")
                           .arg(field->objectName(), text)
                           .arg(has)
                           .arg(needs)
                           .arg(field->width())
                           .arg(field->minimumSizeHint().width());
    }
}

QVector<ShortValue> shortValues(qint64 item)
{
    // The boxes' values are the texts they hold, read from each box.
    const QVector<ShortValue> technicalField = {{QStringLiteral("technicalFieldsClassify1"), {}},
                                                {QStringLiteral("technicalFieldsClassify2"), {}},
                                                {QStringLiteral("technicalFieldsClassify3"), {}}};
    if (item == QiMingFixture::kInnovation || item == QiMingFixture::kVenture) {
        const QString keyword = QStringLiteral("智能制造");
        return QVector<ShortValue>{{QStringLiteral("technicalExpertiseClassify1"), keyword},
                                   {QStringLiteral("technicalExpertiseClassify2"), keyword},
                                   {QStringLiteral("technicalExpertiseClassify3"), keyword}} +
               technicalField;
    }
    if (std::find(std::begin(kManufacturingItems), std::end(kManufacturingItems), item) !=
        std::end(kManufacturingItems)) {
        return technicalField;
    }
    return {};
}

QStringList entriesOf(const QComboBox *box)
{
    QStringList entries;
    const QAbstractItemModel *model = box->model();
    for (int row = 0; row < model->rowCount(box->rootModelIndex()); ++row) {
        const QString text =
            model->index(row, box->modelColumn(), box->rootModelIndex()).data().toString();
        if (!text.isEmpty()) {
            entries << text;
        }
    }
    return entries;
}

namespace {

// Where a box is tried entry by entry: a closed box of a few entries.
bool triedEntryByEntry(const QComboBox *box)
{
    return !box->isEditable() && box->count() <= kFewEntries;
}

// The room the box shows its text in, in its font.
int roomOf(const QComboBox *box)
{
    return box->lineEdit() != nullptr ? textRoom(box->lineEdit()) : entryRoom(box);
}

const QFontMetrics metricsOf(const QComboBox *box)
{
    return box->lineEdit() != nullptr ? box->lineEdit()->fontMetrics() : box->fontMetrics();
}

// Gives the box the text as the program does: the entry of that text, or
// the text typed where the box has no such entry.
void give(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        box->setCurrentIndex(index);
    } else if (box->isEditable()) {
        box->setEditText(text);
    } else {
        box->setCurrentIndex(-1);
    }
}

// The texts of every box of a window, to be given back after a box was
// tried: a cascade empties the levels below a box that changes, and they
// get their texts back from the top down.
class KeptTexts
{
public:
    explicit KeptTexts(QWidget *window)
    {
        for (QComboBox *box : window->findChildren<QComboBox *>()) {
            m_texts.append({box, box->currentText()});
        }
    }

    // Gives back every text that changed; the boxes that still hold another.
    QStringList giveBack() const
    {
        for (int round = 0; round < 3; ++round) {
            for (const auto &kept : m_texts) {
                if (kept.first != nullptr && kept.first->currentText() != kept.second) {
                    give(kept.first, kept.second);
                    settle();
                }
            }
        }
        QStringList changed;
        for (const auto &kept : m_texts) {
            if (kept.first != nullptr && kept.first->currentText() != kept.second) {
                changed << QStringLiteral("%1 holds %2, not %3 again")
                               .arg(kept.first->objectName(), kept.first->currentText(),
                                    kept.second);
            }
        }
        return changed;
    }

private:
    QVector<QPair<QPointer<QComboBox>, QString>> m_texts;
};

// The opened list of a long list against the entries it holds: each entry
// as wide as the list's delegate draws it, against the list's room.
void judgePopup(QComboBox *box, QStringList *found)
{
    box->showPopup();
    settle();
    QAbstractItemView *list = box->view();
    if (!list->isVisible()) {
        *found << box->objectName() + QStringLiteral(" opens no list");
        return;
    }
    const int has = list->viewport()->width();
    // As the list's own measure asks its delegate: its font, no rectangle.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.rect = QRect();
    int needs = 0;
    QString widestEntry;
    const QAbstractItemModel *model = box->model();
    for (int row = 0; row < model->rowCount(box->rootModelIndex()); ++row) {
        const QModelIndex index = model->index(row, box->modelColumn(), box->rootModelIndex());
        if (index.data().toString().isEmpty()) {
            continue;
        }
        const int width = list->itemDelegate(index)->sizeHint(option, index).width();
        if (width > needs) {
            needs = width;
            widestEntry = index.data().toString();
        }
    }
    box->hidePopup();
    settle();
    if (has < needs) {
        *found << QStringLiteral("%1's list (%2) shows %3 px of %4")
                      .arg(box->objectName(), widestEntry)
                      .arg(has)
                      .arg(needs);
    }
}

// Neither the scroll area the page stands in nor one it holds scrolls
// sideways; `after` heads each shortfall.
void judgeSideways(QWidget *page, const QString &after, QStringList *found)
{
    const QWidget *window = page->window();
    QList<const QScrollArea *> areas;
    for (const QScrollArea *area : page->findChildren<QScrollArea *>()) {
        if (area->isVisibleTo(window)) {
            areas << area;
        }
    }
    for (QWidget *above = page->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (const auto *area = qobject_cast<const QScrollArea *>(above)) {
            areas << area;
            break;
        }
    }
    for (const QScrollArea *area : qAsConst(areas)) {
        if (area->horizontalScrollBar()->maximum() > 0) {
            *found << QStringLiteral("%1%2 scrolls %3 px sideways (%4 px wide in %5 px)")
                          .arg(after, area->objectName())
                          .arg(area->horizontalScrollBar()->maximum())
                          .arg(area->widget() != nullptr ? area->widget()->width() : 0)
                          .arg(area->viewport()->width());
        }
    }
}

// The fields of the page a user sees that do not show their text whole (a
// line edit or a box's editor its text, a closed box its entry), each with
// its shortfall.
QHash<const QWidget *, QString> cutFields(QWidget *page)
{
    QHash<const QWidget *, QString> cut;
    forEachShownField(page, [&cut](const QWidget *field, const QLineEdit *, const QString &text,
                                   int has, const QFontMetrics &metrics) {
        QStringList shortfall;
        judgeRoom(&shortfall, field, text, has, metrics);
        if (!shortfall.isEmpty()) {
            cut.insert(field, shortfall.first());
        }
    });
    return cut;
}

// One box against the texts it holds (see judgeBoxes), on its page.
void judgeBox(QWidget *page, QComboBox *box, QStringList *found)
{
    const QStringList entries = entriesOf(box);
    const QFontMetrics metrics = metricsOf(box);
    const QString current = box->currentText();
    if (entries.size() <= kFewEntries) {
        const QString needed = widest(QStringList(entries) << current, metrics);
        judgeRoom(found, box, needed, roomOf(box), metrics);
        return;
    }
    judgeRoom(found, box, current, roomOf(box), metrics);
    // Chosen, each of the widest entries shows whole in the page as it
    // stands: the box's signals are held, so that the levels of a cascade
    // below it keep their entries, and the box is asked to be laid out anew
    // as a choice asks. It gets its own text back (a typed text, too).
    // The page then scrolls no more sideways than before, and every field
    // that showed its text whole still does.
    {
        const QHash<const QWidget *, QString> cutBefore = cutFields(page);
        QStringList scrolledBefore;
        judgeSideways(page, QString(), &scrolledBefore);
        const QSignalBlocker held(box);
        for (const QString &entry : widestFew(entries, metrics)) {
            give(box, entry);
            box->updateGeometry();
            settle();
            judgeRoom(found, box, entry, roomOf(box), metrics);
            const QString chosen =
                QStringLiteral("with %1 chosen in %2: ").arg(entry, box->objectName());
            if (scrolledBefore.isEmpty()) {
                judgeSideways(page, chosen, found);
            }
            const QHash<const QWidget *, QString> cut = cutFields(page);
            for (auto field = cut.cbegin(); field != cut.cend(); ++field) {
                if (!cutBefore.contains(field.key())) {
                    *found << chosen + field.value();
                }
            }
        }
        give(box, current);
        box->updateGeometry();
        settle();
    }
    if (box->currentText() != current) {
        *found << QStringLiteral("%1 holds %2, not %3 again")
                      .arg(box->objectName(), box->currentText(), current);
    }
    judgePopup(box, found);
}

// The box's tab brought to the front: whether a user then sees the box.
// Only a tab not yet in front is changed, and only then are events run.
bool seenOnItsTab(QWidget *window, QComboBox *box)
{
    bool changed = false;
    for (QPair<QTabWidget *, int> tab = KEPPageScrollAreas::tabOfPage(box); tab.first != nullptr;
         tab = KEPPageScrollAreas::tabOfPage(tab.first)) {
        if (tab.first->currentIndex() != tab.second) {
            tab.first->setCurrentIndex(tab.second);
            changed = true;
        }
    }
    if (changed) {
        QCoreApplication::processEvents();
    }
    return box->isVisibleTo(window);
}

} // namespace

void forEachShownField(QWidget *page, const ShownFieldVisit &visit)
{
    const QWidget *window = page->window();
    for (const QComboBox *box : page->findChildren<QComboBox *>()) {
        if (box->isVisibleTo(window) && box->lineEdit() == nullptr) {
            visit(box, nullptr, box->currentText(), entryRoom(box), box->fontMetrics());
        }
    }
    for (const QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        if (!edit->isVisibleTo(window)) {
            continue;
        }
        const auto *box = qobject_cast<const QComboBox *>(edit->parentWidget());
        const QWidget *field = edit;
        if (box != nullptr && box->lineEdit() == edit) {
            field = box;
        }
        visit(field, edit, edit->text(), textRoom(edit), edit->fontMetrics());
    }
}

QVector<Answer> showingAnswers(QWidget *window, const QList<QWidget *> &pages)
{
    QVector<Answer> answers;
    for (QWidget *page : pages) {
        bringTabToFront(page);
        for (QComboBox *box : page->findChildren<QComboBox *>()) {
            if (!box->isEnabled() || !box->isVisibleTo(window)) {
                continue;
            }
            const int kept = box->currentIndex();
            const QString keptText = box->currentText();
            const KeptTexts keptTexts(window);
            QVector<int> tried;
            for (int index = 0; index < box->count(); ++index) {
                if (index == kept) {
                    continue;
                }
                if (!triedEntryByEntry(box)) {
                    if (box->itemText(index).isEmpty() || box->itemText(index) == keptText) {
                        continue;
                    }
                    tried = {index};
                    break;
                }
                tried << index;
            }
            const QList<const QWidget *> before = visibleWidgets(window, {page});
            for (const int index : qAsConst(tried)) {
                box->setCurrentIndex(index);
                settle();
                if (visibleWidgets(window, {page}) != before) {
                    const QString entry = box->itemText(index);
                    answers.append({box, index,
                                    box->objectName() + QLatin1Char('=') +
                                        (entry.isEmpty() ? QStringLiteral("none") : entry)});
                }
                keptTexts.giveBack();
                settle();
            }
        }
    }
    return answers;
}

void judgeBoxes(QWidget *window, const QList<QWidget *> &pages, const QString &state,
                QStringList *shortfalls, BoxesJudged *boxes)
{
    for (QWidget *page : pages) {
        bringTabToFront(page);
        {
            QStringList found;
            judgeSideways(page, QString(), &found);
            for (const QString &shortfall : qAsConst(found)) {
                *shortfalls << state + QStringLiteral(": ") + shortfall;
            }
        }
        for (QComboBox *box : page->findChildren<QComboBox *>()) {
            if (!box->isVisibleTo(window)) {
                continue;
            }
            ++boxes->judged;
            boxes->boxes.insert(box);
            QStringList found;
            judgeBox(page, box, &found);
            for (const QString &shortfall : qAsConst(found)) {
                *shortfalls << state + QStringLiteral(": ") + shortfall;
            }
        }
    }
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
            // A box's value is the widest text it holds.
            const QString text =
                box != nullptr
                    ? widest(QStringList(entriesOf(box)) << box->currentText(), metricsOf(box))
                    : value.value;
            if (edit != nullptr) {
                judgeRoom(&found, widget, text, textRoom(edit), edit->fontMetrics());
            } else if (box != nullptr) {
                judgeRoom(&found, widget, text, entryRoom(box), box->fontMetrics());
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
    const auto judgeState = [&](const QString &state) {
        judge(window, pages, values, state, shortfalls, judged);
        ++*states;
        if (inState) {
            inState(state);
        }
    };
    judgeState(size);
    for (const Answer &answer : answers) {
        const KeptTexts kept(window);
        answer.box->setCurrentIndex(answer.index);
        settle();
        const QString state = size + QStringLiteral(", ") + answer.label;
        judgeState(state);
        for (const QString &changed : kept.giveBack()) {
            *shortfalls << state + QStringLiteral(": ") + changed;
        }
        settle();
    }
}

void judgeBoxesInEveryState(QWidget *window, const QList<QWidget *> &pages, const QString &size,
                            QStringList *shortfalls, BoxesJudged *boxes,
                            const std::function<void(const QString &state)> &inState)
{
    const auto judgeState = [&](QWidget *page, const QString &state) {
        judgeBoxes(window, {page}, state, shortfalls, boxes);
        for (QComboBox *box : window->findChildren<QComboBox *>()) {
            if (seenOnItsTab(window, box)) {
                boxes->there.insert(box);
            }
        }
        ++boxes->states;
        if (inState) {
            inState(state);
        }
    };
    for (QWidget *page : pages) {
        const QString onPage = size + QStringLiteral(", ") + page->objectName();
        judgeState(page, onPage);
        for (const Answer &answer : showingAnswers(window, {page})) {
            const KeptTexts kept(window);
            answer.box->setCurrentIndex(answer.index);
            settle();
            const QString state = onPage + QStringLiteral(", ") + answer.label;
            judgeState(page, state);
            for (const QString &changed : kept.giveBack()) {
                *shortfalls << state + QStringLiteral(": ") + changed;
            }
            settle();
        }
    }
}

} // namespace ShortValueFit
