/*
 * Drives two form pages through their real widgets and checks how they load, validate and save one
 * shared Declarer_TeltEntInfo row. A test creates a Declaration, stores a row in it where the case
 * needs one, and then builds the page, which is expected to open with what is already there. Edits
 * go through widgets found by object name, clickSave sends them to the store, and the saved row is
 * read back from the Declaration rather than from the page. The layout and the date limit are
 * checked on the open page without saving.
 */
#include "TeltPageTests.h"

#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPRecords.h"
#include "TeltEntInfoPage.h"
#include "TeltFoundingTeamInfoPage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QtTest>

using namespace KEPPageTest;
using namespace TeltPageTests;
using KEPTest::itemsOf;

namespace {

const QString kRegisteredName = QStringLiteral("某某机械有限公司");

// A stored row with the founding team and a column no page shows.
Declarer_TeltEntInfo rowOfOthers()
{
    Declarer_TeltEntInfo row;
    row.foundingTeamBackground = QStringLiteral("三位创始人均有十年芯片设计经验");
    // Compared again after either page saves in the sharing test, so a save that rebuilt the row
    // from its own fields alone would lose this value and fail.
    row.entBaseResume = QStringLiteral("别处的简介");
    return row;
}

// Types into the field and leaves it, as a user does.
void typeDate(QComboBox *box, const QString &digits)
{
    // Text already in the box would otherwise mix with the typed digits.
    box->lineEdit()->clear();
    // The digits come without separators, which the field has to add: 20230101 is expected to end
    // as 2023-01-01.
    QTest::keyClicks(box, digits);
    QTest::keyClick(box, Qt::Key_Return);
    // Return does not move the focus by itself, so the focus loss that a user would cause is added
    // here.
    focusOut(box);
}

} // namespace

// Qt Test runs the private slots as tests, apart from init and the slots ending in _data. A _data
// slot fills the table for the slot it is named after, which then runs once per row and reads its
// values with QFETCH, so column names and types must agree on both sides.
class TeltEntInfoTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. The mode is set through a static
    // function, so a value left by an earlier test could otherwise carry over to the next page.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void savingStoresEveryFieldAndKeepsTheOtherColumns()
    {
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("李明"), 0x1000);
        QHash<QString, QVariant> entered;
        verifySavingEveryField<Declarer_TeltEntInfo, TeltEntInfoPage>(
            declaration, rowOfOthers(), &entered,
            {{QStringLiteral("enterpriseName"), kRegisteredName}});
        // Every input but the name, which is the registration's.
        QCOMPARE(entered.size(), 67);
    }

    // An empty stored name gives way to the registered one, while a different stored name wins
    // over it. The expected text is the same on the page and in the saved row.
    void theRegisteredNameShowsOnlyWhileTheStoredNameIsEmpty_data()
    {
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("shownName");
        QTest::newRow("empty") << QString() << kRegisteredName;
        QTest::newRow("another name")
            << QStringLiteral("某某微电子有限公司") << QStringLiteral("某某微电子有限公司");
    }
    void theRegisteredNameShowsOnlyWhileTheStoredNameIsEmpty()
    {
        QFETCH(QString, storedName);
        QFETCH(QString, shownName);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("李明"));
        Declarer_TeltEntInfo row = rowOfOthers();
        row.enterpriseName = storedName;
        declaration.storeFirst(row);
        auto page = shownPage<TeltEntInfoPage>();
        auto *name = child<QLineEdit>(page.get(), QStringLiteral("enterpriseName"));
        QCOMPARE(name->text(), shownName);
        // The field is disabled in both cases, so the name cannot be edited here, yet saving still
        // writes it as shown.
        QVERIFY(!name->isEnabled());
        clickSave(page.get());
        QCOMPARE(declaration.first<Declarer_TeltEntInfo>().enterpriseName, shownName);
    }

    // Building the page writes nothing. The check shows the stored row, which
    // blanks the name that was only shown; the next save still stores it.
    void theNameReachesTheRowWithTheFirstSaveAfterACheck()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("李明"));
        // Counting starts before the page exists, so a write made while it is being built would be
        // noticed.
        WriteCounter counter;
        auto page = shownPage<TeltEntInfoPage>();
        QCOMPARE(counter.writes(), 0);
        QCOMPARE(declaration.count<Declarer_TeltEntInfo>(), 0);

        auto *name = child<QLineEdit>(page.get(), QStringLiteral("enterpriseName"));
        QCOMPARE(name->text(), kRegisteredName);
        // The record passed in is empty, and checking puts its values into the widgets. That is
        // why the name goes blank although nobody edited it.
        const QList<QWidget *> invalid =
            KEPFieldCheckService::collectInvalidWidgets(page.get(), Declarer_TeltEntInfo());
        QVERIFY(name->text().isEmpty());
        // The blank name is not reported, whereas the blank credit code is: the user could not
        // fill in a disabled field.
        QVERIFY(!invalid.contains(name));
        QVERIFY(invalid.contains(child(page.get(), QStringLiteral("creditCode"))));

        clickSave(page.get());
        QCOMPARE(declaration.count<Declarer_TeltEntInfo>(), 1);
        // The save must take the name from the registration again. Storing the widget's text would
        // write the blank that the check left behind.
        QCOMPARE(declaration.first<Declarer_TeltEntInfo>().enterpriseName, kRegisteredName);
        QCOMPARE(name->text(), kRegisteredName);
    }

    // For both types the list begins with a blank entry, which is what the box shows after a
    // change. Without a type the list has no entries at all.
    void theControllingShareholderOffersItsKinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("natural person") << "自然人" << QStringList{"", "境内", "海外"};
        QTest::newRow("legal person")
            << "法人" << QStringList{"", "投资机构", "上市公司", "外资机构", "其他"};
        QTest::newRow("none") << "" << QStringList();
    }
    void theControllingShareholderOffersItsKinds()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, kinds);
        Declaration declaration;
        auto page = shownPage<TeltEntInfoPage>();
        auto *type1 = child<QComboBox>(page.get(), QStringLiteral("shareholderType1"));
        auto *type2 = child<QComboBox>(page.get(), QStringLiteral("shareholderType2"));
        QCOMPARE(itemsOf(type1), (QStringList{"", "自然人", "法人"}));
        QVERIFY(type2->count() == 0);
        // A kind chosen before is dropped with every change.
        type1->setCurrentText(type == QStringLiteral("法人") ? QStringLiteral("自然人")
                                                             : QStringLiteral("法人"));
        // The type set above differs from the one under test, so the next call is a real change.
        // For 法人 the box first holds 自然人, where index 2 is 海外; for the other rows it holds 法人,
        // where index 2 is 上市公司.
        type2->setCurrentIndex(2);
        type1->setCurrentText(type);
        QCOMPARE(itemsOf(type2), kinds);
        QCOMPARE(type2->currentText(), QString());
    }

    // The storing order matters: the kind is chosen from the list that the
    // stored controlling shareholder brings.
    void aStoredKindOpensWithItsShareholder()
    {
        Declaration declaration;
        Declarer_TeltEntInfo row = rowOfOthers();
        row.shareholderType1 = QStringLiteral("法人");
        row.shareholderType2 = QStringLiteral("外资机构");
        declaration.storeFirst(row);
        auto page = shownPage<TeltEntInfoPage>();
        QCOMPARE(textOf(page.get(), QStringLiteral("shareholderType2")),
                 QStringLiteral("外资机构"));
    }

    // A choice enables or disables the fields it governs; a disabled field is
    // emptied, an enabled one keeps its text.
    void aChoiceRulesItsDependentFields_data()
    {
        QTest::addColumn<QString>("choiceBox");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("dependents");
        QTest::addColumn<bool>("enabled");
        const QStringList listed{"listedcomPartiRatio"};
        const QStringList invested{"investInstituPartiRatio"};
        const QStringList financing{"alreadyInvested", "investInstiName"};
        QTest::newRow("listed, yes") << "listedcomParti"
                                     << "是" << listed << true;
        QTest::newRow("listed, no") << "listedcomParti"
                                    << "否" << listed << false;
        // An empty participation counts like 否, so the ratio is disabled as well.
        QTest::newRow("listed, empty") << "listedcomParti"
                                       << "" << listed << false;
        QTest::newRow("investors, yes") << "investInstituParti"
                                        << "是" << invested << true;
        QTest::newRow("investors, no") << "investInstituParti"
                                       << "否" << invested << false;
        QTest::newRow("investors, empty") << "investInstituParti"
                                          << "" << invested << false;
        QTest::newRow("not financed") << "financingStage"
                                      << "未融资" << financing << false;
        QTest::newRow("no financing needed") << "financingStage"
                                             << "不需要融资" << financing << true;
        QTest::newRow("round A") << "financingStage"
                                 << "A轮" << financing << true;
        // The stage works the other way round: of the values tried, 未融资 alone disables the two
        // fields, and an empty stage leaves them open.
        QTest::newRow("no stage") << "financingStage"
                                  << "" << financing << true;
    }
    void aChoiceRulesItsDependentFields()
    {
        QFETCH(QString, choiceBox);
        QFETCH(QString, choice);
        QFETCH(QStringList, dependents);
        QFETCH(bool, enabled);
        Declaration declaration;
        auto page = shownPage<TeltEntInfoPage>();
        auto *box = child<QComboBox>(page.get(), choiceBox);
        // From a choice that asks for the fields, with text in them.
        box->setCurrentText(choiceBox == QLatin1String("financingStage") ? QStringLiteral("B轮")
                                                                         : QStringLiteral("是"));
        for (const QString &name : dependents) {
            // If a field were disabled from the start, the cases that expect a disabled field
            // would prove nothing.
            QVERIFY(child(page.get(), name)->isEnabled());
            child<QLineEdit>(page.get(), name)->setText(QStringLiteral("12.0"));
        }
        // The user's choice, which empties what it no longer asks for.
        setText(page.get(), choiceBox, choice);
        for (const QString &name : dependents) {
            QCOMPARE(child(page.get(), name)->isEnabled(), enabled);
            // With 是 or A轮 the text 12.0 survives the choice; with 否 or 未融资 the field is disabled
            // and reads as empty.
            QCOMPARE(textOf(page.get(), name), enabled ? QStringLiteral("12.0") : QString());
        }
    }

    // A stored participation that is not "是" opens with its ratio disabled,
    // the empty one included.
    void aStoredParticipationOpensWithItsRatioState_data()
    {
        QTest::addColumn<QString>("participation");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("yes") << "是" << true;
        QTest::newRow("no") << "否" << false;
        // A box that is already blank sends no change signal when it is set to blank, so the
        // ratio's state cannot rest on that signal alone.
        QTest::newRow("empty") << "" << false;
    }
    void aStoredParticipationOpensWithItsRatioState()
    {
        QFETCH(QString, participation);
        QFETCH(bool, enabled);
        Declaration declaration;
        Declarer_TeltEntInfo row = rowOfOthers();
        row.listedcomParti = participation;
        row.investInstituParti = participation;
        declaration.storeFirst(row);
        auto page = shownPage<TeltEntInfoPage>();
        QCOMPARE(child(page.get(), QStringLiteral("listedcomPartiRatio"))->isEnabled(), enabled);
        QCOMPARE(child(page.get(), QStringLiteral("investInstituPartiRatio"))->isEnabled(),
                 enabled);
    }

    // The limit includes the day itself: 2023-01-01 is valid and 2023-01-02 is not, whether typed
    // or loaded. Typed dates are given as bare digits, stored ones with separators.
    void theRegistrationDateEndsOnNewYear2023_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("valid");
        // A later date stays as typed or stored, and is marked invalid.
        QTest::newRow("typed, the last day") << "20230101" << false << "2023-01-01" << true;
        QTest::newRow("typed, a day later") << "20230102" << false << "2023-01-02" << false;
        QTest::newRow("loaded, the last day") << "2023-01-01" << true << "2023-01-01" << true;
        QTest::newRow("loaded, a day later") << "2023-01-02" << true << "2023-01-02" << false;
        QTest::newRow("loaded, earlier") << "2019-06-30" << true << "2019-06-30" << true;
    }
    void theRegistrationDateEndsOnNewYear2023()
    {
        QFETCH(QString, date);
        QFETCH(bool, loaded);
        QFETCH(QString, kept);
        QFETCH(bool, valid);
        Declaration declaration;
        // Typed cases start without a stored row, so the value can come from the keyboard alone.
        if (loaded) {
            Declarer_TeltEntInfo row = rowOfOthers();
            row.registrationTime = date;
            declaration.storeFirst(row);
        }
        auto page = shownPage<TeltEntInfoPage>();
        auto *box = child<QComboBox>(page.get(), QStringLiteral("registrationTime"));
        QCOMPARE(box->lineEdit()->placeholderText(),
                 QStringLiteral("仅允许2023年1月1号之前的日期！格式:2022-01-01"));
        if (!loaded) {
            typeDate(box, date);
        }
        // Text and validity are checked apart, because an invalid date has to stay in the field
        // instead of being cleared or moved to the limit.
        QCOMPARE(textOf(page.get(), QStringLiteral("registrationTime")), kept);
        // A property that was never set reads as false, so the rows expecting true also need the
        // check to have run.
        QCOMPARE(box->property("KEPFieldValid").toBool(), valid);
    }

    void theFormKeepsItsCaptionsInLineAndNeverScrollsSideways_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1300;
        QTest::newRow("narrow") << 700;
    }
    void theFormKeepsItsCaptionsInLineAndNeverScrollsSideways()
    {
        QFETCH(int, width);
        Declaration declaration;
        auto page = shownPage<TeltEntInfoPage>();
        page->resize(width, 700);
        // The layout passes the new size on to the children while events are processed, and their
        // widths are read right afterwards.
        QCoreApplication::processEvents();
        const int captionWidth =
            child(page.get(), QStringLiteral("Label_latestValuation"))->width();
        for (const char *caption :
             {"label_creditCode", "label_registrationTime", "label_registeredAddress",
              "Label_entIdentity", "Label_StockRanking", "Label_stage",
              "Label_entContactPersonMobile"}) {
            QCOMPARE(child(page.get(), QString::fromLatin1(caption))->width(), captionWidth);
        }
        auto *area = child<QScrollArea>(page.get(), QStringLiteral("scrollArea"));
        // The content follows the area's width at 1300 as well as at 700. Content wider than the
        // visible area would bring in the horizontal scroll bar.
        QCOMPARE(area->widget()->width(), area->width() - 26);
        for (const char *name :
             {"entProvince", "entCity", "entGbClassify1", "entGbClassify2", "entGbClassify3"}) {
            auto *box = child<QComboBox>(page.get(), QString::fromLatin1(name));
            int widest = 0;
            for (int i = 0; i < box->count(); ++i) {
                widest =
                    qMax(widest, box->view()->fontMetrics().horizontalAdvance(box->itemText(i)));
            }
            // With fewer than two entries, or in a disabled box, there is no list worth opening,
            // so the box is passed over instead of failing the test.
            if (box->count() < 2 || !box->isEnabled()) {
                continue;
            }
            // The box sizes its list when it opens.
            box->showPopup();
            // The list may need some turns of the event loop to appear, so its visibility is
            // waited for and not tested just once.
            QTRY_VERIFY(box->view()->isVisible());
            // The name goes into the failure message, which would otherwise not tell which box of
            // the loop was too narrow.
            QVERIFY2(box->view()->width() >= widest, name);
            box->hidePopup();
        }
    }

    // The two pages of the one row each write their own columns onto the
    // stored row: what the other page holds unsaved is not written.
    void theEnterpriseAndFoundingTeamPagesShareTheRow()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("李明"));
        Declarer_TeltEntInfo row = rowOfOthers();
        row.creditCode = QStringLiteral("91110000ABCDEFGH12");
        declaration.storeFirst(row);
        // Both pages are opened before any edit, so they start from the same stored row and
        // neither save can profit from a fresh load.
        auto enterprise = shownPage<TeltEntInfoPage>();
        auto team = shownPage<TeltFoundingTeamInfoPage>();

        setText(enterprise.get(), QStringLiteral("creditCode"), QStringLiteral("unsaved"));
        setText(team.get(), QStringLiteral("foundingTeamBackground"),
                QStringLiteral("新的团队介绍"));
        clickSave(team.get());
        Declarer_TeltEntInfo stored = declaration.first<Declarer_TeltEntInfo>();
        QCOMPARE(stored.foundingTeamBackground, QStringLiteral("新的团队介绍"));
        QCOMPARE(stored.creditCode, row.creditCode);
        QCOMPARE(stored.entBaseResume, row.entBaseResume);
        // The column holds field names joined by '|'. Splitting it first avoids a match on part of
        // a longer name.
        QVERIFY(stored._USE_FOR_CHECK.split(QLatin1Char('|'))
                    .contains(QStringLiteral("foundingTeamBackground")));

        // The same check the other way round. The enterprise page was opened before 新的团队介绍 was
        // stored, so its save must build on the row as it is now, not on the one it loaded.
        setText(team.get(), QStringLiteral("foundingTeamBackground"), QStringLiteral("未保存"));
        setText(enterprise.get(), QStringLiteral("creditCode"), QStringLiteral("A1B2"));
        clickSave(enterprise.get());
        stored = declaration.first<Declarer_TeltEntInfo>();
        QCOMPARE(stored.creditCode, QStringLiteral("A1B2"));
        QCOMPARE(stored.foundingTeamBackground, QStringLiteral("新的团队介绍"));
        // The row started without a name, so the enterprise save also fills in the registered one.
        QCOMPARE(stored.enterpriseName, kRegisteredName);
        QCOMPARE(stored.entBaseResume, row.entBaseResume);
    }

    void anEmptyFoundingTeamFailsItsPage()
    {
        Declaration declaration;
        declaration.storeFirst(Declarer_TeltEntInfo());
        auto team = shownPage<TeltFoundingTeamInfoPage>();
        auto *text = child<QTextEdit>(team.get(), QStringLiteral("foundingTeamBackground"));
        // The whole list is compared, so an additional invalid widget fails the test just as a
        // missing one does.
        QCOMPARE(KEPFieldCheckService::collectInvalidWidgets(team.get(), Declarer_TeltEntInfo()),
                 QList<QWidget *>{text});
        // The verdict follows the record passed in: rowOfOthers has a team text, so the same open
        // page now has nothing invalid.
        QVERIFY(KEPFieldCheckService::collectInvalidWidgets(team.get(), rowOfOthers()).isEmpty());
    }
};
// The class is declared in a source file, so its Qt meta-object code comes from the .moc include
// below, without which the Q_OBJECT class would not link.
KEP_REGISTER_PAGE_TEST(TeltEntInfoTest)

#include "test_entinfo.moc"
