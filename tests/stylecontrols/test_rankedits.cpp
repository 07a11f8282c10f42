/*
 * Checks the line edits for rankings, written as place/total, and for an 18-character credit code.
 * One group of tests calls the normalisation directly; the others send keys to an edit or set its
 * text through the field interface, then end the edit by moving the focus or pressing Return. They
 * cover three stages in turn: which characters typing lets in, what the text becomes when the edit
 * ends, and whether the field then counts as valid and is marked. KEPRankLineEdit takes plain
 * rankings, while KEPRankLineEditEx also takes an asterisk after the place.
 */
#include "KEPEntryMark.h"
#include "KEPRankLineEdits.h"
#include "StyleControlsTests.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

// Key by key, as a user types; characters without a key of their own
// arrive as text, the way an input method delivers them.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar character : text) {
        // keyClick takes a Latin-1 character and looks up its key, so only ASCII goes that way. A
        // character such as 无 or the full-width slash is sent as a press with key 0 that carries
        // the text.
        if (character.unicode() < 0x80) {
            QTest::keyClick(widget, character.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack.
            QApplication::sendEvent(widget, &press);
        }
    }
}

} // namespace

class TestRankEdits : public QObject
{
    Q_OBJECT

private slots:
    void rankNormalForm_data();
    void rankNormalForm();
    void leavingTheEditNormalisesIt_data();
    void leavingTheEditNormalisesIt();
    void typingIsRestrictedToRankings_data();
    void typingIsRestrictedToRankings();
    void aRankingTheRuleRefusesStaysAsTypedAndIsRefused_data();
    void aRankingTheRuleRefusesStaysAsTypedAndIsRefused();
    void creditCodeNeedsAllEighteenCharacters_data();
    void creditCodeNeedsAllEighteenCharacters();
    void creditCodeRefusesOtherCharactersAndA19th();
};

// The columns are the text given, whether the form with an asterisk applies, and the normal form.
// The smaller number goes first, and blanks around a ranking are dropped.
void TestRankEdits::rankNormalForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("starred");
    QTest::addColumn<QString>("normal");

    // Named so that the rows below read without counting columns.
    const bool plain = false;
    const bool starred = true;
    QTest::newRow("full-width slash") << "4／7" << plain << "4/7";
    QTest::newRow("larger first") << "7/4" << plain << "4/7";
    // Needs a comparison by value: as strings, 100 sorts before 99 and the pair would stay as it
    // is.
    QTest::newRow("longer first") << "100/99" << plain << "99/100";
    QTest::newRow("equal") << "5/5" << plain << "5/5";
    QTest::newRow("in order") << "3/5" << plain << "3/5";
    // A missing side takes the number that is there, so 3, 3/ and /5 become 3/3, 3/3 and 5/5. With
    // no number at all a slash gives 1/1.
    QTest::newRow("lone number") << "3" << plain << "3/3";
    QTest::newRow("trailing slash") << "3/" << plain << "3/3";
    QTest::newRow("leading slash") << "/5" << plain << "5/5";
    QTest::newRow("lone slash") << "/" << plain << "1/1";
    QTest::newRow("slashes only") << "//" << plain << "1/1";
    QTest::newRow("无") << "无" << plain << "无";
    QTest::newRow("empty") << "" << plain << "";
    QTest::newRow("blanks stay when there is nothing else") << "  " << plain << "  ";
    QTest::newRow("blanks around") << " 12/9 " << plain << "9/12";
    // Anything that is not one pair is handed back unchanged.
    QTest::newRow("three numbers") << "1/2/3" << plain << "1/2/3";
    QTest::newRow("starred place stays") << "2*/8" << starred << "2*/8";
    QTest::newRow("starred place swaps") << "8*/2" << starred << "2*/8";
    QTest::newRow("starred longer place") << "12*/9" << starred << "9*/12";
    QTest::newRow("unstarred swap") << "8/2" << starred << "2/8";
    QTest::newRow("starred lone number") << "3*" << starred << "3*/3";
    QTest::newRow("starred full-width") << "8*／2" << starred << "2*/8";
}

void TestRankEdits::rankNormalForm()
{
    QFETCH(QString, text);
    QFETCH(bool, starred);
    QFETCH(QString, normal);

    const auto form =
        starred ? KEPRankLineEdit::Form::StarAfterPlace : KEPRankLineEdit::Form::Plain;
    QCOMPARE(KEPRankLineEdit::normalizedRank(text, form), normal);
}

// Leaving the field and Return both end the edit; Return tidies before the
// key goes on, so a dialog's default button sees the normal form.
void TestRankEdits::leavingTheEditNormalisesIt_data()
{
    // byReturn chooses how the edit ends: by the Return key or by the focus moving to another
    // field.
    QTest::addColumn<bool>("extended");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normal");

    QTest::newRow("rank") << false << false << "12/9"
                          << "9/12";
    QTest::newRow("extended rank") << true << false << "8*/2"
                                   << "2*/8";
    QTest::newRow("rank, Return") << false << true << "3/1"
                                  << "1/3";
    QTest::newRow("full-width slash, Return") << false << true << "5／2"
                                              << "2/5";
    QTest::newRow("lone number, Return") << false << true << "3"
                                         << "3/3";
    QTest::newRow("extended rank, Return") << true << true << "8*/2"
                                           << "2*/8";
}

void TestRankEdits::leavingTheEditNormalisesIt()
{
    QFETCH(bool, extended);
    QFETCH(bool, byReturn);
    QFETCH(QString, text);
    QFETCH(QString, normal);
    QWidget page;
    // The cast gives both branches of the conditional a common type; the two edits are different
    // classes with the same base.
    KEPBaseLineEdit *edit = extended ? static_cast<KEPBaseLineEdit *>(new KEPRankLineEditEx(&page))
                                     : new KEPRankLineEdit(&page);
    // Exists to take the focus away from the edit under test.
    auto *other = new QLineEdit(&page);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    edit->setFocus();
    // Through the field interface, as a loaded record arrives.
    edit->setKEPText(text);
    QString seenOnReturn;
    // Records the text at the moment the signal is emitted. Reading it after the key click would
    // not show whether it was tidied before or after receivers heard of Return.
    connect(edit, &QLineEdit::returnPressed, edit, [&] { seenOnReturn = edit->text(); });

    if (byReturn) {
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(seenOnReturn, normal);
    } else {
        other->setFocus();
        QCoreApplication::processEvents();
    }

    QCOMPARE(edit->text(), normal);
}

// A refused character is dropped on its own and typing goes on, so a3b/c5 keeps 3, the slash and
// 5. What is kept is compared before the edit ends, without any normalisation.
void TestRankEdits::typingIsRestrictedToRankings_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("ranking") << false << "3/10"
                             << "3/10";
    QTest::newRow("blank refused") << false << "3 /5"
                                   << "3/5";
    // Only a zero at the start of a number is refused; the one in 3/10 above is kept.
    QTest::newRow("leading zero refused") << false << "03/5"
                                          << "3/5";
    QTest::newRow("letters refused") << false << "a3b/c5"
                                     << "3/5";
    QTest::newRow("asterisk refused") << false << "3*/5"
                                      << "3/5";
    QTest::newRow("asterisk after the place") << true << "3*/5"
                                              << "3*/5";
    QTest::newRow("asterisk after the total refused") << true << "3/5*"
                                                      << "3/5";
    QTest::newRow("无") << false << "无"
                        << "无";
}

void TestRankEdits::typingIsRestrictedToRankings()
{
    QFETCH(bool, extended);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QWidget page;
    KEPBaseLineEdit *edit = extended ? static_cast<KEPBaseLineEdit *>(new KEPRankLineEditEx(&page))
                                     : new KEPRankLineEdit(&page);

    // The events are addressed to the edit itself, so the page needs neither showing nor focus.
    typeText(edit, typed);

    QCOMPARE(edit->text(), kept);
}

// Ending the edit gives the normal form only where the ranking rule takes
// it; whatever the rule refuses stays as typed, is invalid, is marked and
// says why, so that a save refuses it.
void TestRankEdits::aRankingTheRuleRefusesStaysAsTypedAndIsRefused_data()
{
    // maxLength matters because completing a lone number lengthens it: 3 becomes 3/3, three
    // characters.
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");

    // Eight digits fit the limit and can be typed, but the edit must not turn them into a pair of
    // the same number twice.
    QTest::newRow("a date") << false << 8 << "20120315"
                            << "20120315" << true;
    // The pair would take 7 + 1 + 7 = 15 characters against a limit of 8, and cutting it would
    // store a different ranking.
    QTest::newRow("seven digits, a pair the limit would cut") << false << 8 << "2006031"
                                                              << "2006031" << true;
    // With ample length the refusal comes from the number of digits: five are too many, while the
    // row with 1234/567 shows that four pass.
    QTest::newRow("five places") << false << 9999 << "12345/6"
                                 << "12345/6" << true;
    QTest::newRow("lone number") << false << 8 << "3"
                                 << "3/3" << false;
    QTest::newRow("rank above the total") << false << 8 << "9/5"
                                          << "5/9" << false;
    QTest::newRow("four places each") << false << 9 << "1234/567"
                                      << "567/1234" << false;
    QTest::newRow("无") << false << 8 << "无"
                        << "无" << false;
    QTest::newRow("empty") << false << 8 << ""
                           << "" << false;
    QTest::newRow("starred place") << true << 8 << "2*/5"
                                   << "2*/5" << false;
    QTest::newRow("starred place above the total") << true << 8 << "5*/2"
                                                   << "2*/5" << false;
    QTest::newRow("starred date") << true << 8 << "20120315"
                                  << "20120315" << true;
}

void TestRankEdits::aRankingTheRuleRefusesStaysAsTypedAndIsRefused()
{
    QFETCH(bool, extended);
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    QWidget page;
    KEPBaseLineEdit *edit = extended ? static_cast<KEPBaseLineEdit *>(new KEPRankLineEditEx(&page))
                                     : new KEPRankLineEdit(&page);
    // Set before typing, so the limit applies to the keys as well as to the text the edit puts in
    // at the end.
    edit->setMaxLength(maxLength);
    auto *other = new QLineEdit(&page);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    edit->setFocus();
    typeText(edit, typed);
    // Confirms that typing took the whole text. The refusal checked below therefore comes from
    // ending the edit, not from a dropped character.
    QCOMPARE(edit->text(), typed);

    other->setFocus();
    QCoreApplication::processEvents();

    QCOMPARE(edit->text(), shown);
    // The validity, the stored reason and the visible mark have to agree: a refused text has all
    // three signs, an accepted one none.
    QCOMPARE(edit->isKEPFieldValid(), !refused);
    QCOMPARE(edit->property("KEPEntryProblem").toString().isEmpty(), !refused);
    QCOMPARE(KEPEntryMark::isMarked(edit), refused);
}

// An empty code counts as invalid too, so the field cannot be left blank and still pass.
void TestRankEdits::creditCodeNeedsAllEighteenCharacters_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");

    QTest::newRow("18") << "91110000600037341L" << true;
    QTest::newRow("17") << "91110000600037341" << false;
    QTest::newRow("empty") << "" << false;
}

void TestRankEdits::creditCodeNeedsAllEighteenCharacters()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    KEPQiYeSheHuiXinYongMaLineEdit edit;

    edit.setKEPText(code);

    QCOMPARE(edit.isKEPFieldValid(), valid);
    // The same answer is published as a property, which has to follow the text as it changes.
    QCOMPARE(edit.property("KEPFieldValid").toBool(), valid);
}

void TestRankEdits::creditCodeRefusesOtherCharactersAndA19th()
{
    KEPQiYeSheHuiXinYongMaLineEdit edit;
    // The hyphen and the blank are dropped, leaving 4 + 4 + 9 digits and the L, which makes 18.
    // The X would be the nineteenth character and is refused.
    typeText(&edit, QStringLiteral("9111-0000 600037341LX"));
    QCOMPARE(edit.text(), QStringLiteral("91110000600037341L"));
    QCOMPARE(edit.maxLength(), 18);
}

// Adds this class to the tests when static objects are constructed, before main runs.
static RegisterStyleControlsTest<TestRankEdits> registerTestRankEdits;
#include "test_rankedits.moc"
