#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QComboBox;
class QFontMetrics;
class QLineEdit;
class QWidget;

// What a window shows whole of the values that are short by nature (a
// keyword, an industry, a technical field's path), judged in the window as
// it is and again in every state its pages' answers can give it. Shared by
// the real-display test and the client started as a process, which judges
// its own window.
namespace ShortValueFit {

// Selects every tab on the way down to the widget, as a user opening it
// does, and lets the display lay it out.
void bringTabToFront(QWidget *widget);

// Every page of the window's tab tree that holds no further tabs.
QList<QWidget *> leafPages(QWidget *window);

// The room a line edit draws its text in: its contents less its text
// margins and the two pixels it keeps on either side.
int textRoom(const QLineEdit *edit);
// The room a closed box without an edit draws its entry in.
int entryRoom(const QComboBox *box);
// The field's room, `has`, against what the text needs in the font: the
// field named where it falls short.
void judgeRoom(QStringList *shortfalls, const QWidget *field, const QString &text, int has,
               const QFontMetrics &metrics);
// Each field of the page a user sees, with the room it draws its text in:
// a closed box without an edit (no `edit`, its current entry for `text`),
// then every line edit, a box's own edit standing for its box.
using ShownFieldVisit =
    std::function<void(const QWidget *field, const QLineEdit *edit, const QString &text, int has,
                       const QFontMetrics &metrics)>;
void forEachShownField(QWidget *page, const ShownFieldVisit &visit);

// A field of a short value and the value it must show whole however little
// room its page has.
struct ShortValue
{
    QString field;
    QString value;
};
// The fields of the item's window whose values are short by nature, which
// the window shows whole at its least width too: in both QiMing windows the
// three keywords (four characters); in them and in the manufacturing items'
// (16, 32 and 64) the three boxes of the technical field, each against the
// longest text it holds (the first box: its whole paths, industry-field).
// None for the other windows.
QVector<ShortValue> shortValues(qint64 item);

// One answer on a page that shows or hides fields there: the box, the
// entry's index, and "box=entry" for the shortfalls it is judged in.
struct Answer
{
    QComboBox *box;
    int index;
    QString label;
};
// Every entry of the pages' closed boxes of a few entries whose choice shows
// or hides a field of the pages: each box is tried entry by entry and put
// back. Of a box of a long list or one a user types in, the first entry
// that differs from its text is tried likewise (a foreign nationality
// against 中国).
QVector<Answer> showingAnswers(QWidget *window, const QList<QWidget *> &pages);

// The texts the box holds: the entries of its model in the box's column,
// the empty entry left out.
QStringList entriesOf(const QComboBox *box);

// What the boxes of a window showed in the states judged.
struct BoxesJudged
{
    // Box judgments made, one per box a user sees in each state.
    int judged = 0;
    int states = 0;
    // The boxes judged in any state.
    QSet<const QComboBox *> boxes;
    // The boxes a user sees in any of those states, each found where its own
    // tab is in front, whatever page or widget of the window holds it.
    QSet<const QComboBox *> there;
};

// Every box a user sees on the pages, each against the texts it holds
// (entriesOf), in the window as it is now; `state` heads each shortfall. A
// box of a few entries shows the longest of them, and its current text,
// whole. A box of a long list (countries, units) shows its chosen entry,
// and each of its widest entries once it is chosen, whole (the entry is
// chosen with the box's signals held, judged and the box put back), and
// opens a list as wide as every entry it holds. The page itself scrolls
// only downwards, and still does with each of those widest entries chosen,
// when every field of the page that showed its text whole (a line edit's,
// a box's) still shows it whole.
void judgeBoxes(QWidget *window, const QList<QWidget *> &pages, const QString &state,
                QStringList *shortfalls, BoxesJudged *boxes);

// The short values a user sees on the pages, each against its value, in the
// window as it is now; `state` heads each shortfall. A box named among them
// is judged against the longest text it holds.
void judge(QWidget *window, const QList<QWidget *> &pages, const QVector<ShortValue> &values,
           const QString &state, QStringList *shortfalls, int *judged);

// The short values judged in the window as it is, then with each of the
// answers chosen in turn (and put back): "<size>" and "<size>, box=entry"
// head the shortfalls. `states` counts the states judged; `inState`, where
// given, is called in each with its name.
void judgeInEveryState(QWidget *window, const QList<QWidget *> &pages,
                       const QVector<ShortValue> &values, const QVector<Answer> &answers,
                       const QString &size, QStringList *shortfalls, int *judged, int *states,
                       const std::function<void(const QString &state)> &inState = {});

// Every box of the pages judged (judgeBoxes) in every state of its page:
// each page in the window as it is ("<size>, <page>"), then with each of
// the answers on that page chosen in turn and put back ("<size>, <page>,
// box=entry"). `inState`, where given, is called in each with its name.
void judgeBoxesInEveryState(QWidget *window, const QList<QWidget *> &pages, const QString &size,
                            QStringList *shortfalls, BoxesJudged *boxes,
                            const std::function<void(const QString &state)> &inState = {});

} // namespace ShortValueFit
