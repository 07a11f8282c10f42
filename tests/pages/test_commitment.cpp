/*
 * Drives the page created as ImCommitmentPage through its yes and no buttons, its list field and
 * its save button, then compares the message texts, the widget states and the stored row with what
 * is expected. A Declaration is set up before the page in each test, because the page reads and
 * writes that stored data. Where a slot has a twin ending in _data, the twin fills a table and Qt
 * Test runs the slot once per table row, with columns matched by name and type.
 */
#include "PageFixtures.h"

#include "KEPEdit.h"
#include "KEPTestSupport.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

using namespace PageFixture;

namespace {

// Both texts are compared whole with the shown messages. The first is expected when yes is chosen
// with a blank list, the second when neither button is chosen.
const QString kEmptyList = QStringLiteral("在匿名评审过程中是否有需要回避的专家和单位不能为空");
const QString kUnanswered = QStringLiteral("在匿名评审过程中是否有需要回避的专家和单位未选择");

QAbstractButton *button(const QWidget *page, const char *name)
{
    return child<QAbstractButton>(page, QString::fromLatin1(name));
}

QTextEdit *list(const QWidget *page)
{
    return child<QTextEdit>(page, QStringLiteral("avoidancePersonnel"));
}

} // namespace

class CommitmentPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every data row as well, so a read-only mode left on by an earlier
    // test cannot reach the next case.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // A warning only informs: every save is stored and confirmed.
    void eachAnswerIsSavedAfterItsWarning_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("typed");
        // Holds the message texts in the order they must appear: a warning, where there is one,
        // comes before the confirmation.
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("avoidance");
        QTest::addColumn<QString>("personnel");
        const QString saved = QStringLiteral("保存成功");
        QTest::newRow("nothing chosen")
            << QString() << QString() << QStringList{kUnanswered, saved} << QString() << QString();
        QTest::newRow("yes without a list")
            << "avoidance" << QString() << QStringList{kEmptyList, saved} << QStringLiteral("是")
            << QString();
        // Blanks alone are no list; they are stored as typed all the same.
        QTest::newRow("yes with blanks")
            << "avoidance" << QStringLiteral("  ") << QStringList{kEmptyList, saved}
            << QStringLiteral("是") << QStringLiteral("  ");
        QTest::newRow("yes with a tab and a line end")
            << "avoidance" << QStringLiteral("\t\n") << QStringList{kEmptyList, saved}
            << QStringLiteral("是") << QStringLiteral("\t\n");
        QTest::newRow("yes with a list")
            << "avoidance" << QStringLiteral("张三；某某研究所") << QStringList{saved}
            << QStringLiteral("是") << QStringLiteral("张三；某某研究所");
        // Nothing is typed here, yet 无 is expected in the stored row: choosing no makes the page
        // fill the list itself.
        QTest::newRow("no") << "avoidance_proxy" << QString() << QStringList{saved}
                            << QStringLiteral("否") << QStringLiteral("无");
    }
    void eachAnswerIsSavedAfterItsWarning()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, typed);
        QFETCH(QStringList, messages);
        QFETCH(QString, avoidance);
        QFETCH(QString, personnel);
        // Needed here because pressing saveButton raises message boxes; the other tests in this
        // class never save.
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        auto page = makeShownPage(QStringLiteral("ImCommitmentPage"));
        QVERIFY(!list(page.get())->isEnabled());
        if (!clicked.isEmpty()) {
            child<QAbstractButton>(page.get(), clicked)->click();
        }
        // The text goes in after the click because a user can type only once yes has opened the
        // list. setPlainText itself would also work on a disabled field, so it proves nothing
        // about the enabled state.
        if (!typed.isEmpty()) {
            list(page.get())->setPlainText(typed);
        }
        button(page.get(), "saveButton")->click();

        QCOMPARE(shownTexts(), messages);
        // Two messages mean that the first is the warning, as with "nothing chosen". A lone
        // confirmation, as with "no", skips the title check.
        if (messages.size() > 1) {
            QCOMPARE(KEPMessageBox::shown().first().title, QStringLiteral("警告"));
        }
        // Reads the stored row rather than the page, so the blank cases show that "\t\n" is kept
        // untrimmed even though it counts as an empty list.
        const Declarer_ImBasicInfo row = declaration.first<Declarer_ImBasicInfo>();
        QCOMPARE(row.avoidance, avoidance);
        QCOMPARE(row.avoidancePersonnel, personnel);
    }

    void noLocksTheListAtNoAndYesFromNoOpensItEmpty()
    {
        Declaration declaration;
        auto page = makeShownPage(QStringLiteral("ImCommitmentPage"));
        button(page.get(), "avoidance")->click();
        QVERIFY(list(page.get())->isEnabled());
        list(page.get())->setPlainText(QStringLiteral("张三"));
        // A second click on yes loses nothing typed.
        button(page.get(), "avoidance")->click();
        QCOMPARE(list(page.get())->toPlainText(), QStringLiteral("张三"));
        // Choosing no replaces 张三 with 无, and going back to yes does not bring the name back. It
        // must clear 无, which would otherwise stand in the open list as if it had been typed
        // there.
        button(page.get(), "avoidance_proxy")->click();
        QVERIFY(!list(page.get())->isEnabled());
        QCOMPARE(list(page.get())->toPlainText(), QStringLiteral("无"));
        button(page.get(), "avoidance")->click();
        QVERIFY(list(page.get())->isEnabled());
        QVERIFY(list(page.get())->toPlainText().isEmpty());
    }

    void aSavedAnswerReopensAsStored_data()
    {
        QTest::addColumn<QString>("avoidance");
        QTest::addColumn<QString>("personnel");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("no");
        QTest::addColumn<bool>("listEnabled");
        QTest::newRow("yes") << QStringLiteral("是") << QStringLiteral("张三；李四") << true
                             << false << true;
        QTest::newRow("no") << QStringLiteral("否") << QStringLiteral("无") << false << true
                            << false;
        // With no stored answer neither button may be checked, so the page must not fall back to a
        // default choice.
        QTest::newRow("unanswered") << QString() << QString() << false << false << false;
    }
    void aSavedAnswerReopensAsStored()
    {
        QFETCH(QString, avoidance);
        QFETCH(QString, personnel);
        QFETCH(bool, yes);
        QFETCH(bool, no);
        QFETCH(bool, listEnabled);
        Declaration declaration;
        Declarer_ImBasicInfo row;
        row.type_Id = 64;
        row.avoidance = avoidance;
        row.avoidancePersonnel = personnel;
        declaration.storeFirst(row);
        // Created after storeFirst, so the test's own write is not counted, and before the page,
        // so any write caused by loading the row is. Merely opening the page must store nothing.
        WriteCounter counter;
        auto page = makeShownPage(QStringLiteral("ImCommitmentPage"));
        QCOMPARE(counter.writes(), 0);
        QCOMPARE(child<QRadioButton>(page.get(), QStringLiteral("avoidance"))->isChecked(), yes);
        QCOMPARE(child<QRadioButton>(page.get(), QStringLiteral("avoidance_proxy"))->isChecked(),
                 no);
        QCOMPARE(list(page.get())->isEnabled(), listEnabled);
        QCOMPARE(list(page.get())->toPlainText(), personnel);
    }

    // The check shows the stored row before judging it: an answer chosen
    // on the page but never saved is no answer.
    void theCheckRefusesAnAnswerThatWasNotSaved_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("stored");
        // The number of times the avoidance widget must appear among the invalid ones: exactly
        // once when refused, not at all when accepted.
        QTest::addColumn<int>("invalid");
        QTest::newRow("no, not saved") << "avoidance_proxy" << QString() << 1;
        QTest::newRow("yes, not saved") << "avoidance" << QString() << 1;
        QTest::newRow("no, saved") << "avoidance_proxy" << QStringLiteral("否") << 0;
    }
    void theCheckRefusesAnAnswerThatWasNotSaved()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, stored);
        QFETCH(int, invalid);
        Declaration declaration;
        Declarer_ImBasicInfo row;
        row.type_Id = 64;
        row.avoidance = stored;
        // A stored no is paired with 无, the same pair that saving a no produces in the first test.
        row.avoidancePersonnel = stored.isEmpty() ? QString() : QStringLiteral("无");
        declaration.storeFirst(row);
        auto page = makeShownPage(QStringLiteral("ImCommitmentPage"));
        // Changes the page alone. In "no, not saved" the button now says no while row.avoidance is
        // still empty, and the empty value must win.
        child<QAbstractButton>(page.get(), clicked)->click();
        const QList<QWidget *> found =
            KEPFieldCheckService::collectInvalidWidgets<Declarer_ImBasicInfo>(page.get(), row);
        // Counts just the avoidance widget, so other invalid widgets in the result do not matter.
        // It is the one reported even when the unsaved click was on avoidance_proxy.
        QCOMPARE(found.count(child(page.get(), QStringLiteral("avoidance"))), invalid);
    }
};

KEP_REGISTER_PAGE_TEST(CommitmentPageTest)
#include "test_commitment.moc"
