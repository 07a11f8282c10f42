/*
 * Checks that text put into a length-limited line edit or text edit is cut between whole
 * user-visible characters, so that an emoji, flag or accented letter is kept or dropped as a unit.
 * The two widget tests take a table row, build an entry with makeEntry, send text into it with
 * putIn and compare what shownBy reads back with the expected remainder. A third test skips the
 * widgets and compares the offsets from KEPLengthCut::characterBoundaries. The entry has to be
 * parented and shown before putIn runs, and the pasting roads overwrite the application's
 * clipboard.
 */
#include "KEPBaseLineEdit.h"
#include "KEPBaseTextEdit.h"
#include "KEPControlAdapter.h"
#include "KEPLengthCut.h"
#include "KEPTestRegistry.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <memory>

namespace {

// Which widget makeEntry builds. The two line kinds take their limit by different calls but share
// the same cases and expectations.
enum class Entry { ProjectLine, PlainLine, Text };
// How the text reaches the entry. Fill hands over the old and new text as one value, while the
// others insert the new text after what the entry already holds.
enum class Road { Type, Paste, Menu, InputMethod, Drop, Fill };

// The cases below count in UTF-16 code units: family is 8 (three surrogate pairs and two joiners),
// flag is 4 (two pairs), and thumbsUp, mediumSkin and grinning are 2 each. The single letters
// further down are 1 each.
const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
const QString flag = QStringLiteral("\U0001F1E8\U0001F1F3");
const QString thumbsUp = QStringLiteral("\U0001F44D");
const QString mediumSkin = QStringLiteral("\U0001F3FD");
const QString grinning = QStringLiteral("\U0001F600");
// Letters of the scripts after which Qt's grapheme finder puts a boundary
// at every code unit of the emoji that follow.
const QString devanagariKa = QStringLiteral("\u0915");
const QString gujaratiKa = QStringLiteral("\u0A95");
const QString thaiKoKai = QStringLiteral("\u0E01");
const QString myanmarKa = QStringLiteral("\u1000");
const QString khmerKa = QStringLiteral("\u1780");

// Returns an entry that already has its limit set. The caller owns it, even after giving it a
// parent widget.
std::unique_ptr<QWidget> makeEntry(Entry kind, int limit)
{
    switch (kind) {
    case Entry::ProjectLine: {
        auto edit = std::make_unique<KEPBaseLineEdit>();
        // This kind is limited through its own setMaxLength, whereas the plain QLineEdit below
        // gets its limit from KEPLengthCut::limit.
        edit->setMaxLength(limit);
        return edit;
    }
    case Entry::PlainLine: {
        auto edit = std::make_unique<QLineEdit>();
        KEPLengthCut::limit(edit.get(), limit);
        return edit;
    }
    case Entry::Text:
        break;
    }
    return std::make_unique<KEPLengthLimitTextEdit>(limit);
}

// An entry that is no QLineEdit must be a QTextEdit, because the result of the second cast is used
// unchecked. The same holds for placeCursorAtEnd.
QString shownBy(QWidget *entry)
{
    if (auto *line = qobject_cast<QLineEdit *>(entry))
        return line->text();
    return qobject_cast<QTextEdit *>(entry)->toPlainText();
}

// Filling the entry need not leave the cursor behind the text, and the expected values assume that
// the insert follows it.
void placeCursorAtEnd(QWidget *entry)
{
    if (auto *line = qobject_cast<QLineEdit *>(entry)) {
        line->end(false);
        return;
    }
    auto *text = qobject_cast<QTextEdit *>(entry);
    text->moveCursor(QTextCursor::End);
}

// The paste of the entry's own context menu, as a user picks it.
void pasteFromTheMenu(QWidget *entry)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            entry->mapToGlobal(QPoint(2, 2)));
    // The handler has to pop the menu up without blocking: the search below starts once sendEvent
    // returns.
    QApplication::sendEvent(entry, &event);
    // Qt's standard edit menus put the shortcut after a tab in the action's text. Matching that
    // ending finds the paste action whatever language its label is in.
    const QString shortcut =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QMenu *menu = nullptr;
    // The menu is a window of its own, so it turns up among the top-level widgets. Hidden menus
    // are passed over, and the last visible one wins.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu *>(top) != nullptr && top->isVisible())
            menu = qobject_cast<QMenu *>(top);
    }
    // A failed QVERIFY returns from this helper, so the null pointer is not used below.
    QVERIFY(menu != nullptr);
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().endsWith(shortcut))
            paste = action;
    }
    QVERIFY(paste != nullptr);
    paste->trigger();
    // Triggering the action from code does not dismiss the popup, so it is closed explicitly.
    menu->close();
}

// Works for line edits alone, as the cast is used unchecked. The text edit rows therefore have no
// drop road.
void dropAtTheEnd(QWidget *entry, const QString &text)
{
    auto *line = qobject_cast<QLineEdit *>(entry);
    // The events keep a pointer to this data, so it must outlive both of them.
    QMimeData data;
    data.setText(text);
    // Two pixels inside the right edge lies beyond a short text, and a line edit then takes the
    // end of the text as the drop position. This needs an entry wide enough for its content, which
    // the test ensures by resizing it first.
    const QPoint end(line->width() - 2, line->height() / 2);
    // The enter event has to come first: QApplication delivers a drop to the widget that accepted
    // the drag, and without one the drop goes nowhere.
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line, &enter);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line, &drop);
}

// Leaves the entry holding whatever the cut allows of before followed by inserted. In the tables,
// before fits the limit by itself, so the cut falls in the inserted part.
void putIn(QWidget *entry, Road road, const QString &before, const QString &inserted)
{
    // Filling replaces the content, so both parts must go in together; filling twice would lose
    // the first.
    if (road == Road::Fill) {
        KEPControlAdapter(entry).setKEPData(before + inserted);
        return;
    }
    KEPControlAdapter(entry).setKEPData(before);
    placeCursorAtEnd(entry);
    switch (road) {
    case Road::Type:
        // One key press whose text is the whole insert, as a keyboard
        // layout or a compose sequence delivers it.
        QTest::sendKeyEvent(QTest::Press, entry, Qt::Key_unknown, inserted, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, entry, Qt::Key_unknown, inserted, Qt::NoModifier);
        break;
    case Road::Paste:
        QApplication::clipboard()->setText(inserted);
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        break;
    case Road::Menu:
        QApplication::clipboard()->setText(inserted);
        pasteFromTheMenu(entry);
        break;
    // The insert arrives as one commit string with no preedit text, so the edit gets it in a
    // single step.
    case Road::InputMethod: {
        QInputMethodEvent event;
        event.setCommitString(inserted);
        QApplication::sendEvent(entry, &event);
        break;
    }
    case Road::Drop:
        dropAtTheEnd(entry, inserted);
        break;
    // Fill has already returned above, so this case is not reached.
    case Road::Fill:
        break;
    }
}

} // namespace

// QTest's addColumn and QFETCH need both enums known to the meta-type system. The macro must stand
// at global scope, outside the unnamed namespace, and before the first use.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Road)

class LengthCutTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs these slots by name: the one ending in _data fills the table, then its partner
    // runs once per row. Rename them together, or the test loses its rows.
    void aCutKeepsWholeCharacters_data();
    void aCutKeepsWholeCharacters();
    void boundariesOfWhatAUserSeesAsOneCharacter_data();
    void boundariesOfWhatAUserSeesAsOneCharacter();
    void aKeyPressTheEditTakesIsCutWhole_data();
    void aKeyPressTheEditTakesIsCutWhole();
};

// Crosses each case with the entries and roads it applies to, so one expected value has to hold
// however the text came in. A case is the limit, the text already there, the text added and what
// must remain.
void LengthCutTest::aCutKeepsWholeCharacters_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("kept");

    struct Case
    {
        const char *name;
        int limit;
        QString before;
        QString inserted;
        QString kept;
    };
    // A line edit's limit counts every code unit: the mobile number's 11.
    const QString digits9 = QStringLiteral("138123456");
    // The limit falls inside a character in nearly all of these. With 11, family and flag need 8 +
    // 4 = 12 units, so family stays alone. Nine digits, "x" and a letter with two marks need 9 + 1
    // + 3 = 13, so the cut goes back to 10. The white-space run has no such character and fills
    // all 11 units, ending in one of two spaces.
    const Case lineCases[] = {
        {"emoji at the limit", 11, QString(),
         family + flag + QStringLiteral("\U00020BB7\U0001D11E"), family},
        {"a flag at the limit", 11, digits9, flag, digits9},
        {"combining marks at the limit", 11, digits9, QStringLiteral("xe\u0301\u0302"),
         digits9 + QLatin1Char('x')},
        {"a white-space run", 11, QString(), QStringLiteral("ab  cd  ef  gh"),
         QStringLiteral("ab  cd  ef ")},
        {"an emoji after a Thai letter", 1, QString(), grinning + thaiKoKai, QString()},
        {"an emoji after a Devanagari letter", 11, digits9, devanagariKa + thumbsUp + 'x',
         digits9 + devanagariKa},
        {"a skin tone before a Gujarati letter", 11, digits9.left(8),
         thumbsUp + mediumSkin + gujaratiKa, digits9.left(8)},
        {"a skin tone after a Myanmar letter", 11, digits9.left(7),
         myanmarKa + thumbsUp + mediumSkin, digits9.left(7) + myanmarKa},
        {"a flag and an emoji after a Khmer letter", 11, digits9.left(5), khmerKa + flag + grinning,
         digits9.left(5) + khmerKa + flag},
        {"a joined emoji after a Thai letter", 11, digits9.left(3), thaiKoKai + family,
         digits9.left(3) + thaiKoKai},
        {"Thai marks at the limit", 11, digits9, QStringLiteral("\u0E01\u0E31\u0E49"), digits9},
        {"a Devanagari vowel sign at the limit", 11, digits9, QStringLiteral("x\u0915\u093F"),
         digits9 + QLatin1Char('x')},
        {"CR LF after a Devanagari letter", 11, digits9, devanagariKa + QStringLiteral("\r\nx"),
         digits9 + devanagariKa},
        {"CR LF after a Thai letter", 11, digits9, thaiKoKai + QStringLiteral("\r\nx"),
         digits9 + thaiKoKai},
        {"a non-joiner after a Devanagari letter", 11, digits9,
         QStringLiteral("x") + devanagariKa + QStringLiteral("\u200C"), digits9 + QLatin1Char('x')},
    };
    // A text edit's limit counts all but the white space.
    // 3,000 lines "ab" pasted at once.
    QString lines = QStringLiteral("ab\n").repeated(3000);
    // Drops the final line feed, so the pasted text ends in "ab" and not in an empty line.
    lines.chop(1);
    // White space is free here, so 300 counted characters are 150 lines of "ab", and the line feed
    // after the last kept line stays too. In the "a b" case the limit of 5 is used up by a, b, c,
    // d and e; the space after "e" remains, while "f" and everything behind it goes. A non-joiner
    // does count: "abc", a letter and its non-joiner make 5, over a limit of 4.
    const Case textCases[] = {
        {"emoji at the limit", 5, QStringLiteral("abc"), family, QStringLiteral("abc")},
        {"a flag at the limit", 5, QStringLiteral("abc"), flag, QStringLiteral("abc")},
        {"combining marks at the limit", 5, QStringLiteral("abcd"), QStringLiteral("e\u0301"),
         QStringLiteral("abcd")},
        {"a white-space run goes with what it follows", 300, QString(), lines,
         QStringLiteral("ab\n").repeated(150)},
        {"white space among and after the cut goes, before it stays", 5, QStringLiteral("a b"),
         QStringLiteral(" c d e f g \n"), QStringLiteral("a b c d e ")},
        {"an emoji after a Thai letter", 5, QStringLiteral("abc"), thaiKoKai + grinning,
         QStringLiteral("abc") + thaiKoKai},
        {"a skin tone after a Myanmar letter", 5, QStringLiteral("ab"),
         myanmarKa + thumbsUp + mediumSkin, QStringLiteral("ab") + myanmarKa},
        {"a non-joiner after a Devanagari letter", 4, QStringLiteral("abc"),
         devanagariKa + QStringLiteral("\u200C"), QStringLiteral("abc")},
        {"a non-joiner after a Thai letter", 4, QStringLiteral("abc"),
         thaiKoKai + QStringLiteral("\u200C"), QStringLiteral("abc")},
    };
    // Both tables of entries and roads supply the words that make up a row's name, so a failure
    // tells which widget and which way in were used.
    const struct
    {
        const char *name;
        Entry entry;
    } lineEntries[] = {{"project line edit", Entry::ProjectLine},
                       {"plain line edit", Entry::PlainLine}};
    const struct
    {
        const char *name;
        Road road;
    } lineRoads[] = {{"typed", Road::Type},
                     {"pasted", Road::Paste},
                     {"pasted from the menu", Road::Menu},
                     {"from an input method", Road::InputMethod},
                     {"dropped", Road::Drop},
                     {"filled", Road::Fill}},
      textRoads[] = {{"pasted", Road::Paste},
                     {"from an input method", Road::InputMethod},
                     {"filled", Road::Fill}};

    for (const auto &entry : lineEntries) {
        for (const auto &road : lineRoads) {
            for (const Case &c : lineCases) {
                QTest::addRow("%s, %s: %s", entry.name, road.name, c.name)
                    << entry.entry << road.road << c.limit << c.before << c.inserted << c.kept;
            }
        }
    }
    // Text edits have cases of their own, because the same limit means something different when
    // white space is not counted.
    for (const auto &road : textRoads) {
        for (const Case &c : textCases) {
            QTest::addRow("text edit, %s: %s", road.name, c.name)
                << Entry::Text << road.road << c.limit << c.before << c.inserted << c.kept;
        }
    }
}

// What the cut keeps is shown and stored alike: whole characters only, and
// nothing a UTF-8 file would turn into "?".
void LengthCutTest::aCutKeepsWholeCharacters()
{
    QFETCH(Entry, entry);
    QFETCH(Road, road);
    QFETCH(int, limit);
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, kept);

    QWidget window;
    // Declared after the window so that it is destroyed first and takes itself off the window's
    // child list. In the reverse order the window would delete the field and the pointer would
    // delete it again.
    std::unique_ptr<QWidget> field = makeEntry(entry, limit);
    field->setParent(&window);
    field->resize(300, 30);
    // Showing the window shows the field with it, which is why the parent is set beforehand.
    window.show();

    putIn(field.get(), road, before, inserted);

    const QString shown = shownBy(field.get());
    QCOMPARE(shown, kept);
    const QString stored = KEPControlAdapter(field.get()).getKEPData().toString();
    QCOMPARE(stored, shown);
    // Half a surrogate pair has no UTF-8 form and would come back changed, so this catches a cut
    // through the middle of an emoji.
    QCOMPARE(QString::fromUtf8(stored.toUtf8()), stored);
}

// Expected offsets are in code units and include both 0 and the length of the text. For a Myanmar
// letter and family they are 0, 1 and 1 + 8 = 9.
void LengthCutTest::boundariesOfWhatAUserSeesAsOneCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("boundaries");

    QTest::newRow("plain letters") << QStringLiteral("ab") << QVector<int>{0, 1, 2};
    QTest::newRow("a family") << family << QVector<int>{0, 8};
    // Indicators pair up from the start of their run: four give two flags, and in the row with a
    // lone indicator the third one stands alone.
    QTest::newRow("two flags") << flag + flag << QVector<int>{0, 4, 8};
    QTest::newRow("a flag after a family") << family + flag << QVector<int>{0, 8, 12};
    QTest::newRow("a flag and a lone indicator")
        << flag + QStringLiteral("\U0001F1E8") << QVector<int>{0, 4, 6};
    QTest::newRow("a letter with two marks")
        << QStringLiteral("e\u0301\u0302x") << QVector<int>{0, 3, 4};
    QTest::newRow("a carriage return and line feed")
        << QStringLiteral("a\r\nb") << QVector<int>{0, 1, 3, 4};
    QTest::newRow("an emoji after a Thai letter") << grinning + thaiKoKai << QVector<int>{0, 2, 3};
    QTest::newRow("an emoji after a Devanagari letter")
        << devanagariKa + thumbsUp + 'x' << QVector<int>{0, 1, 3, 4};
    QTest::newRow("a skin tone before a Gujarati letter")
        << thumbsUp + mediumSkin + gujaratiKa << QVector<int>{0, 4, 5};
    QTest::newRow("a skin tone after a Myanmar letter")
        << myanmarKa + thumbsUp + mediumSkin << QVector<int>{0, 1, 5};
    QTest::newRow("a flag and an emoji after a Khmer letter")
        << khmerKa + flag + grinning << QVector<int>{0, 1, 5, 7};
    QTest::newRow("a joined emoji after a Myanmar letter")
        << myanmarKa + family << QVector<int>{0, 1, 9};
    QTest::newRow("a keycap after a Thai letter")
        << thaiKoKai + QStringLiteral("1\uFE0F\u20E3") << QVector<int>{0, 1, 4};
    // The black flag and six tag characters are seven surrogate pairs, 14 units, so with the
    // letter in front the text ends at 15.
    QTest::newRow("a tag flag after a Khmer letter")
        << khmerKa + QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E"
                                    "\U000E0067\U000E007F")
        << QVector<int>{0, 1, 15};
    QTest::newRow("an ideographic variation selector")
        << QStringLiteral("\u845B\U000E0100\u845B") << QVector<int>{0, 3, 4};
    QTest::newRow("Thai marks on their letter")
        << QStringLiteral("\u0E01\u0E31\u0E49\u0E02") << QVector<int>{0, 3, 4};
    QTest::newRow("a Devanagari vowel sign and virama")
        << QStringLiteral("\u0915\u093F\u0915\u094D") << QVector<int>{0, 2, 4};
    QTest::newRow("a Khmer vowel sign after an emoji")
        << grinning + QStringLiteral("\u1780\u17B6") << QVector<int>{0, 2, 4};
    // The marks stay with the control character before them, so the first boundary after 0 is at
    // 3.
    QTest::newRow("marks after a control character")
        << QStringLiteral("\u0001\u0301\u0302x") << QVector<int>{0, 3, 4};
    QTest::newRow("a private-use character with its mark")
        << QStringLiteral("\uE000\u0301a") << QVector<int>{0, 2, 3};
    QTest::newRow("CR LF after a Devanagari letter")
        << devanagariKa + QStringLiteral("\r\nx") << QVector<int>{0, 1, 3, 4};
    QTest::newRow("CR LF after a Thai letter")
        << thaiKoKai + QStringLiteral("\r\nx") << QVector<int>{0, 1, 3, 4};
    QTest::newRow("CR LF after an emoji and a Myanmar letter")
        << grinning + myanmarKa + QStringLiteral("\r\n") << QVector<int>{0, 2, 3, 5};
    // The non-joiner belongs to the letter before it, in whatever script, so the boundary comes
    // after it, at 2.
    QTest::newRow("a non-joiner after a Devanagari letter")
        << devanagariKa + QStringLiteral("\u200Cx") << QVector<int>{0, 2, 3};
    QTest::newRow("a non-joiner after a Thai letter")
        << thaiKoKai + QStringLiteral("\u200C") + thaiKoKai << QVector<int>{0, 2, 3};
    QTest::newRow("a non-joiner after a Latin letter")
        << QStringLiteral("a\u200Cb") << QVector<int>{0, 2, 3};
    QTest::newRow("a half-width sound mark")
        << QStringLiteral("\uFF76\uFF9E\uFF8A\uFF9F") << QVector<int>{0, 2, 4};
    QTest::newRow("a character outside the basic plane with its mark")
        << QStringLiteral("\U000F0000\u0301\u0E01") << QVector<int>{0, 3, 4};
}

void LengthCutTest::boundariesOfWhatAUserSeesAsOneCharacter()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, boundaries);
    QCOMPARE(KEPLengthCut::characterBoundaries(text), boundaries);
}

// Each row brings the content over three code units. "a", a zero-width space and an emoji need 1 +
// 1 + 2 = 4, so the space stays and the emoji goes. The rows starting with "ab" have one unit
// left, and their insert is a single two-unit character, so nothing of it is kept.
void LengthCutTest::aKeyPressTheEditTakesIsCutWhole_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // The line edit puts in a key's text whose first character is no
    // printable one: a format character, a private-use one, any character
    // outside the basic plane.
    const struct
    {
        const char *name;
        QString before;
        QString typed;
        QString kept;
    } cases[] = {
        {"a zero-width space and an emoji", QStringLiteral("a"),
         QStringLiteral("\u200B") + grinning, QStringLiteral("a\u200B")},
        {"a private-use character with its mark", QStringLiteral("ab"),
         QStringLiteral("\uE000\u0301"), QStringLiteral("ab")},
        {"a private-use character outside the basic plane", QStringLiteral("ab"),
         QStringLiteral("\U000F0000"), QStringLiteral("ab")},
        {"an unassigned character outside the basic plane", QStringLiteral("ab"),
         QStringLiteral("\U0002FFFD"), QStringLiteral("ab")},
        {"a tag character", QStringLiteral("ab"), QStringLiteral("\U000E0067"),
         QStringLiteral("ab")},
    };
    const struct
    {
        const char *name;
        Entry entry;
    } entries[] = {{"project line edit", Entry::ProjectLine},
                   {"plain line edit", Entry::PlainLine}};
    for (const auto &entry : entries) {
        for (const auto &c : cases) {
            QTest::addRow("%s: %s", entry.name, c.name)
                << entry.entry << c.before << c.typed << c.kept;
        }
    }
}

// The edit holds three code units; a key that brings more than the room
// left keeps only what fits whole.
void LengthCutTest::aKeyPressTheEditTakesIsCutWhole()
{
    QFETCH(Entry, entry);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    QWidget window;
    std::unique_ptr<QWidget> field = makeEntry(entry, 3);
    field->setParent(&window);
    window.show();
    // Typing is the one road used here, as these rows are about which key texts the edit accepts.
    putIn(field.get(), Road::Type, before, typed);

    QCOMPARE(shownBy(field.get()), kept);
}

// The moc output is included at the very end because Q_OBJECT is used in a .cpp file, and the
// generated code needs the full class definition before it.
KEP_REGISTER_TEST(LengthCutTest)
#include "test_lengthcut.moc"
