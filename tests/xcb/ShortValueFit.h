#pragma once

#include <QList>
#include <QPair>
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

// A field of a short value and the value it must show whole however little
// room its page has.
struct ShortValue
{
    QString field;
    QString value;
};
// The fields of the item's window whose values are short by nature: in both
// QiMing windows the three keywords (four characters) and the three boxes
// of the technical field (the longest industry its lists name); in the
// manufacturing items' (16, 32 and 64) the technical field's first box (the
// longest path of its list) and its two lower boxes (the longest industry).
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
// back.
QVector<Answer> showingAnswers(QWidget *window, const QList<QWidget *> &pages);

// The short values a user sees on the pages, each against its value, in the
// window as it is now; `state` heads each shortfall.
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

} // namespace ShortValueFit
