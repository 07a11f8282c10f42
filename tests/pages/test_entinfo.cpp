/*
 * Exercises the enterprise information page in its three forms, one each for items 64, 32 and 16,
 * which all edit the same record. A page takes its values from the stored row, and fills in the
 * name and type from the basic information where the row has none; the tests set up those two
 * rows, build the page and compare widgets, visible rows and what a save stores. What is shown and
 * what is stored can differ until the save, and several tests turn on that difference. Visibility
 * is read from the widgets themselves, so pages are built shown.
 */
#include "PageFixtures.h"

#include "KEPControlAdapter.h"
#include "KEPEdit.h"
#include "KEPTestSupport.h"
#include "YYComboBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>
#include <QSet>
#include <QTextEdit>
#include <QtTest>

using namespace PageFixture;

namespace {

const QString kAdvTech = QStringLiteral("ImEntInfoAdvTechPage");
const QString kManuf = QStringLiteral("ImEntInfoManufPage");
const QString kInn = QStringLiteral("ImEntInfoInnPage");
// The type that brings up the shareholding rows, on item 16; the central type below serves as its
// counterpart.
const QString kPrivate = QStringLiteral("民营企业及其他");
const QString kCentral = QStringLiteral("中央企业");

// Each list names the inputs of a form row with their labels, because the page shows or hides them
// together. The names are matched exactly, including the capital L of these labels.
const QStringList kBankRow = {"entBankOfDeposit", "Label_entBankOfDeposit", "entBankAccountNum",
                              "Label_entBankAccountNum"};
const QStringList kCertificateRows = {"entMsCert", "label_entMsCert", "entInterCert",
                                      "label_entInterCert"};
const QStringList kIdentityRows = {"entIdentity", "label_entIdentity", "entStockOption",
                                   "label_entStockOption"};

// Adds the first two columns. Data rows give their values in the order the columns were added, so
// columns a test adds itself come after these.
void addPageColumns()
{
    QTest::addColumn<QString>("pageClass");
    QTest::addColumn<qint64>("item");
}

// The page of each item, on a declaration registered for that item.
void addPagesOfTheirItems()
{
    addPageColumns();
    QTest::newRow("item 64") << kAdvTech << qint64(64);
    QTest::newRow("item 32") << kManuf << qint64(32);
    QTest::newRow("item 16") << kInn << qint64(16);
}

// The row a page takes its default name and type from; the other columns stay as a new record has
// them.
Declarer_ImBasicInfo basicInfo(const QString &name, const QString &nature)
{
    Declarer_ImBasicInfo row;
    row.enterpriseName = name;
    row.entNature = nature;
    return row;
}

void clickSave(QWidget *page)
{
    // The save has finished when the click returns, so its results can be checked in the next
    // statement.
    child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
}

YYComboBox *multi(const QWidget *page, const QString &name)
{
    return child<YYComboBox>(page, name);
}

// Returns the ticked entries in the order of the list, not in the order they were ticked. The box
// has to use a QListWidget as its view, as the cast relies on it.
QStringList checkedItems(YYComboBox *box)
{
    QStringList checked;
    auto *list = qobject_cast<QListWidget *>(box->view());
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked) {
            checked << list->item(row)->text();
        }
    }
    return checked;
}

// The names of the page's widgets that edit a column of the record.
QSet<QString> inputsOf(const QWidget *page)
{
    // A set, so two widgets with the same name count once.
    QSet<QString> names;
    for (const QWidget *widget : page->findChildren<QWidget *>()) {
        if (Declarer_ImEntInfo::isColumn(widget->objectName()) &&
            widget->objectName() != QLatin1String("_USE_FOR_CHECK")) {
            names.insert(widget->objectName());
        }
    }
    return names;
}

// True when every named widget is shown (visible), false when every one is
// hidden; fails the test for a mixed row.
bool rowShown(const QWidget *page, const QStringList &names)
{
    // Counts the visible widgets, so that none, all and some can be told apart. A widget reports
    // itself visible only while its parents are shown too.
    int shown = 0;
    for (const QString &name : names) {
        QWidget *widget = child(page, name);
        if (widget == nullptr) {
            // qFail records the failure without leaving the caller, so the helper returns by
            // itself. A missing widget must not be taken for a hidden one.
            QTest::qFail(qPrintable(name), __FILE__, __LINE__);
            return false;
        }
        shown += widget->isVisible() ? 1 : 0;
    }
    if (shown != 0 && shown != names.size()) {
        QTest::qFail(qPrintable(names.join(QLatin1Char(' ')) + QStringLiteral(" partly shown")),
                     __FILE__, __LINE__);
    }
    // A mixed row has already failed the test and returns false here; an empty list would count as
    // shown.
    return shown == names.size();
}

} // namespace

class EntInfoPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // Every input comes back as saved; the columns a form has no input for
    // keep what was stored before.
    void eachFormSavesItsInputsAndKeepsTheOtherColumns_data()
    {
        addPageColumns();
        QTest::addColumn<int>("inputs");
        // The last number is how many distinct columns the form has inputs for. The record is the
        // same for all three forms; the form for item 32 offers 36 of its columns, the other two
        // 28 each.
        QTest::newRow("item 64") << kAdvTech << qint64(64) << 28;
        QTest::newRow("item 32") << kManuf << qint64(32) << 36;
        QTest::newRow("item 16") << kInn << qint64(16) << 28;
    }
    void eachFormSavesItsInputsAndKeepsTheOtherColumns()
    {
        QFETCH(QString, pageClass);
        QFETCH(qint64, item);
        QFETCH(int, inputs);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        // Columns the form has no input for are filled as well, so that losing one of them in the
        // save would be noticed.
        const Declarer_ImEntInfo before = filledRecord<Declarer_ImEntInfo>();
        declaration.storeFirst(before);

        QHash<QString, QVariant> entered;
        {
            // The block ends the first page before another is opened, so that one can show stored
            // values only.
            auto page = makeShownPage(pageClass);
            QCOMPARE(inputsOf(page.get()).size(), inputs);
            entered = fillEveryField<Declarer_ImEntInfo>(page.get());
            clickSave(page.get());
        }
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));
        // The save has to write over the row stored before, not add a second one.
        QCOMPARE(declaration.count<Declarer_ImEntInfo>(), 1);

        verifyStored(columnValues(declaration.first<Declarer_ImEntInfo>()), entered,
                     columnValues(before));

        auto reopened = makeShownPage(pageClass);
        for (auto it = entered.cbegin(); it != entered.cend(); ++it) {
            // Each entered value is compared as text with what the new page shows under the same
            // name.
            QVERIFY2(textOf(reopened.get(), it.key()) == it.value().toString(),
                     qPrintable(it.key()));
        }
    }

    void buildingThePageWritesNothing_data() { addPagesOfTheirItems(); }
    void buildingThePageWritesNothing()
    {
        QFETCH(QString, pageClass);
        QFETCH(qint64, item);
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        // Gives the page a name and type to take over, which is where building it could be tempted
        // to write.
        declaration.storeFirst(basicInfo(QStringLiteral("某某机械有限公司"), kCentral));
        WriteCounter counter;
        auto page = makeShownPage(pageClass);
        QCOMPARE(counter.writes(), 0);
        QCOMPARE(declaration.count<Declarer_ImEntInfo>(), 0);
        // The name is on display while no enterprise row exists: taking it over is a matter of
        // showing it until the user saves.
        QCOMPARE(textOf(page.get(), QStringLiteral("enterpriseName")),
                 QStringLiteral("某某机械有限公司"));
    }

    // Which rows a page shows and which defaults it takes, by page, item,
    // stored row and basic information.
    void theRowsFollowTheItemAndTheEnterpriseType_data()
    {
        // The columns fall into two groups: up to basicNature they describe what is stored, from
        // shownName on what the page has to show.
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedNature");
        QTest::addColumn<bool>("withBasicInfo");
        QTest::addColumn<QString>("basicNature");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("shownNature");
        QTest::addColumn<bool>("natureEnabled");
        QTest::addColumn<bool>("bank");
        QTest::addColumn<bool>("certificates");
        QTest::addColumn<bool>("identity");

        const QString basicName = QStringLiteral("登记的企业");
        const QString storedName = QStringLiteral("存储的企业");
        // Empty stored values mean that no enterprise row exists, so both the name and the type
        // come from the basic information.
        QTest::newRow("64: defaults taken over")
            << kAdvTech << qint64(64) << QString() << QString() << true << kCentral << basicName
            << kCentral << false << true << false << false;
        // Stored values win: the basic information says central, yet the page shows the stored
        // private type.
        QTest::newRow("64: private enterprise")
            << kAdvTech << qint64(64) << storedName << kPrivate << true << kCentral << storedName
            << kPrivate << false << true << false << false;
        QTest::newRow("32: private enterprise")
            << kManuf << qint64(32) << storedName << kPrivate << true << kCentral << storedName
            << kPrivate << false << false << true << false;
        // The shareholding rows need both item 16 and a stored private type. The same type on
        // items 64 and 32 leaves them hidden.
        QTest::newRow("16: private enterprise")
            << kInn << qint64(16) << storedName << kPrivate << true << kCentral << storedName
            << kPrivate << false << false << true << true;
        QTest::newRow("16: central enterprise")
            << kInn << qint64(16) << storedName << kCentral << true << kPrivate << storedName
            << kCentral << false << false << true << false;
        // Only shown, not stored: the shareholding rows follow the stored type.
        QTest::newRow("16: private type taken over")
            << kInn << qint64(16) << QString() << QString() << true << kPrivate << basicName
            << kPrivate << false << false << true << false;
        // A type that the box has no entry for cannot be taken over. The box stays empty and,
        // unlike the cases before, enabled, so that the user can choose.
        QTest::newRow("16: a basic type that is no entry")
            << kInn << qint64(16) << QString() << QString() << true << QStringLiteral("国有企业")
            << basicName << QString() << true << false << true << false;
        QTest::newRow("16: no basic information")
            << kInn << qint64(16) << QString() << QString() << false << QString() << QString()
            << QString() << true << false << true << false;
        // A form opened on another item shows what decides each row: the bank row goes away and
        // the shareholding rows appear with the item, although the form is the one for item 64.
        QTest::newRow("64 form on item 16")
            << kAdvTech << qint64(16) << storedName << kPrivate << true << kCentral << storedName
            << kPrivate << false << false << true << true;
        // The bank row follows item 64 onto this form. The certificate rows are shown too, while
        // the form for item 64 hides them on that same item.
        QTest::newRow("32 form on item 64")
            << kManuf << qint64(64) << storedName << kPrivate << true << kCentral << storedName
            << kPrivate << false << true << true << false;
    }
    void theRowsFollowTheItemAndTheEnterpriseType()
    {
        QFETCH(QString, pageClass);
        QFETCH(qint64, item);
        QFETCH(QString, storedName);
        QFETCH(QString, storedNature);
        QFETCH(bool, withBasicInfo);
        QFETCH(QString, basicNature);
        QFETCH(QString, shownName);
        QFETCH(QString, shownNature);
        QFETCH(bool, natureEnabled);
        QFETCH(bool, bank);
        QFETCH(bool, certificates);
        QFETCH(bool, identity);
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        // Without this row there is nothing to take over, which is the case named "no basic
        // information".
        if (withBasicInfo) {
            declaration.storeFirst(basicInfo(QStringLiteral("登记的企业"), basicNature));
        }
        // A row with both values empty is not stored at all, so these cases run without a row
        // rather than with a blank one.
        if (!storedName.isEmpty() || !storedNature.isEmpty()) {
            Declarer_ImEntInfo row;
            row.enterpriseName = storedName;
            row.entNature = storedNature;
            declaration.storeFirst(row);
        }
        auto page = makeShownPage(pageClass);

        auto *name = child<QLineEdit>(page.get(), QStringLiteral("enterpriseName"));
        QCOMPARE(name->text(), shownName);
        // The name cannot be edited in any of these cases, not even when it is empty; the type is
        // locked only where one is shown.
        QVERIFY(!name->isEnabled());
        auto *nature = child<QComboBox>(page.get(), QStringLiteral("entNature"));
        QCOMPARE(nature->currentText(), shownNature);
        QCOMPARE(nature->isEnabled(), natureEnabled);
        QCOMPARE(rowShown(page.get(), kBankRow), bank);
        QCOMPARE(rowShown(page.get(), kCertificateRows), certificates);
        QCOMPARE(rowShown(page.get(), kIdentityRows), identity);
        // The registration type is hidden in all of these cases, whatever the form, the item and
        // the type.
        QVERIFY(!rowShown(page.get(), {"entRegType", "label_entRegType"}));
    }

    void choosingATypeDecidesTheShareholdingRows_data()
    {
        addPageColumns();
        QTest::addColumn<bool>("shown");
        QTest::newRow("item 64") << kAdvTech << qint64(64) << false;
        QTest::newRow("item 32") << kManuf << qint64(32) << false;
        QTest::newRow("item 16") << kInn << qint64(16) << true;
    }
    void choosingATypeDecidesTheShareholdingRows()
    {
        QFETCH(QString, pageClass);
        QFETCH(qint64, item);
        QFETCH(bool, shown);
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        // No basic information is stored, so there is no type to take over and the box is open for
        // a choice.
        auto page = makeShownPage(pageClass);
        auto *nature = child<QComboBox>(page.get(), QStringLiteral("entNature"));
        QVERIFY(nature->isEnabled());
        // The identity is held, as a stored row holds it, before the rows show.
        KEPControlAdapter(child(page.get(), QStringLiteral("entIdentity")))
            .setKEPData(QStringLiteral("第一大股东"));

        // A type chosen by hand shows the rows at once, without a save, whereas one merely taken
        // over from the basic information does not.
        setText(page.get(), QStringLiteral("entNature"), kPrivate);
        QCOMPARE(rowShown(page.get(), kIdentityRows), shown);
        // The rows are hidden again, so the choice works in both directions and not just the first
        // time.
        setText(page.get(), QStringLiteral("entNature"), kCentral);
        QVERIFY(!rowShown(page.get(), kIdentityRows));
        // Hiding clears nothing.
        QCOMPARE(textOf(page.get(), QStringLiteral("entIdentity")), QStringLiteral("第一大股东"));
    }

    // "其他" (or "其他认证") asks for the companion; unticking it hides and
    // empties the companion, and the save stores it empty.
    void theCompanionFollowsTheOtherEntry_data()
    {
        addPageColumns();
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("other");
        QTest::newRow("64 recognitions") << kAdvTech << qint64(64) << "entRecogn"
                                         << "其他";
        QTest::newRow("32 recognitions") << kManuf << qint64(32) << "entRecogn"
                                         << "其他";
        // The certificates have an entry of their own wording, "其他认证", that calls for the
        // companion, so the entry is part of the data.
        QTest::newRow("32 certificates") << kManuf << qint64(32) << "entMsCert"
                                         << "其他认证";
        QTest::newRow("16 certificates") << kInn << qint64(16) << "entMsCert"
                                         << "其他认证";
    }
    void theCompanionFollowsTheOtherEntry()
    {
        QFETCH(QString, pageClass);
        QFETCH(qint64, item);
        QFETCH(QString, box);
        QFETCH(QString, other);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        auto page = makeShownPage(pageClass);
        // The companion is named after its box with "_o" added, so entRecogn has entRecogn_o, both
        // as widget and as column.
        const QString companionName = box + QStringLiteral("_o");
        auto *companion = child<QLineEdit>(page.get(), companionName);
        QVERIFY(!companion->isVisible());

        tick(multi(page.get(), box), other);
        QVERIFY(companion->isVisible());
        companion->setText(QStringLiteral("列举的内容"));
        // Ticking "无" does not untick the other entry, so both are ticked now and the companion
        // has to stay.
        tick(multi(page.get(), box), QStringLiteral("无"));
        QVERIFY(companion->isVisible());
        // The last argument unticks the entry; "无" stays ticked and is what the save stores below.
        tick(multi(page.get(), box), other, false);
        QVERIFY(!companion->isVisible());
        // The text goes with the entry. Otherwise a listing the user can no longer see would be
        // saved.
        QVERIFY(companion->text().isEmpty());

        clickSave(page.get());
        const Declarer_ImEntInfo row = declaration.first<Declarer_ImEntInfo>();
        QCOMPARE(row.getStringOrEmpty(box), QStringLiteral("无"));
        QCOMPARE(row.getStringOrEmpty(companionName), QString());
    }

    void entriesAreStoredInTheOrderTheyWereTicked()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        auto page = makeShownPage(kAdvTech);
        // "无" is the last entry of the list and is ticked first, so list order and tick order give
        // different texts: "无,高新技术企业" is the tick order.
        tick(multi(page.get(), QStringLiteral("entRecogn")), QStringLiteral("无"));
        tick(multi(page.get(), QStringLiteral("entRecogn")), QStringLiteral("高新技术企业"));
        clickSave(page.get());
        QCOMPARE(declaration.first<Declarer_ImEntInfo>().entRecogn,
                 QStringLiteral("无,高新技术企业"));
    }

    // A stored choice is restored on the box, entries that are no item
    // included, and a save without changes writes it back as it was.
    void aStoredChoiceComesBackAndIsWrittenBack_data()
    {
        QTest::addColumn<QString>("recognitions");
        QTest::addColumn<QString>("companion");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<bool>("companionShown");
        QTest::newRow("high-tech and other")
            << QStringLiteral("高新技术企业,其他") << QStringLiteral("某协会认定")
            << QStringList{QStringLiteral("高新技术企业"), QStringLiteral("其他")} << true;
        // The companion is hidden here but keeps its old text. Only unticking the entry by hand
        // empties it, loading does not.
        QTest::newRow("a companion without other")
            << QStringLiteral("无") << QStringLiteral("旧的列举")
            << QStringList{QStringLiteral("无")} << false;
        // The unknown entry has no item to tick, so one entry is checked, yet the text of the box
        // and the saved value keep both.
        QTest::newRow("an entry that is no item")
            << QStringLiteral("旧的认定,高新技术企业") << QString()
            << QStringList{QStringLiteral("高新技术企业")} << false;
        // The stored text is searched for the word: "其他荣誉" contains "其他", so the companion is
        // shown although no item is ticked.
        QTest::newRow("no item, but other in it")
            << QStringLiteral("其他荣誉") << QStringLiteral("某荣誉") << QStringList() << true;
    }
    void aStoredChoiceComesBackAndIsWrittenBack()
    {
        QFETCH(QString, recognitions);
        QFETCH(QString, companion);
        QFETCH(QStringList, checked);
        QFETCH(bool, companionShown);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        Declarer_ImEntInfo row;
        row.entRecogn = recognitions;
        row.entRecogn_o = companion;
        declaration.storeFirst(row);
        auto page = makeShownPage(kAdvTech);

        YYComboBox *box = multi(page.get(), QStringLiteral("entRecogn"));
        // The text of the box is the stored choice as it stands, in its own order; the ticked
        // items below are a separate view of it.
        QCOMPARE(box->currentText(), recognitions);
        QCOMPARE(checkedItems(box), checked);
        QCOMPARE(child(page.get(), QStringLiteral("entRecogn_o"))->isVisible(), companionShown);
        QCOMPARE(textOf(page.get(), QStringLiteral("entRecogn_o")), companion);

        clickSave(page.get());
        const Declarer_ImEntInfo saved = declaration.first<Declarer_ImEntInfo>();
        // Equal to the stored text to the letter, so a save without changes neither drops nor
        // reorders entries.
        QCOMPARE(saved.entRecogn, recognitions);
        QCOMPARE(saved.entRecogn_o, companion);
    }

    // The check shows the stored row, which blanks a name and type that are
    // only shown; the next save stores them all the same.
    void theTakenOverNameAndTypeAreStored_data()
    {
        addPageColumns();
        QTest::addColumn<bool>("checkedFirst");
        QTest::newRow("64 saved") << kAdvTech << qint64(64) << false;
        // The same page with the check run in between; comparing it with the row above shows that
        // the check makes no difference to what is stored.
        QTest::newRow("64 checked, then saved") << kAdvTech << qint64(64) << true;
        QTest::newRow("32 checked, then saved") << kManuf << qint64(32) << true;
        QTest::newRow("16 checked, then saved") << kInn << qint64(16) << true;
    }
    void theTakenOverNameAndTypeAreStored()
    {
        QFETCH(QString, pageClass);
        QFETCH(qint64, item);
        QFETCH(bool, checkedFirst);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        declaration.storeFirst(basicInfo(QStringLiteral("某某机械有限公司"), kCentral));
        auto page = makeShownPage(pageClass);
        if (checkedFirst) {
            // No enterprise row exists, so the record passed in is an empty one. It is called for
            // what it does to the page, and the result is not used.
            KEPFieldCheckService::collectInvalidWidgets<Declarer_ImEntInfo>(
                page.get(), declaration.first<Declarer_ImEntInfo>());
            // Proves that the name really left the page; without this the save below would show
            // nothing new.
            QCOMPARE(textOf(page.get(), QStringLiteral("enterpriseName")), QString());
        }
        clickSave(page.get());
        const Declarer_ImEntInfo row = declaration.first<Declarer_ImEntInfo>();
        QCOMPARE(row.enterpriseName, QStringLiteral("某某机械有限公司"));
        QCOMPARE(row.entNature, kCentral);
        // After the save the page shows the name again, so page and row agree.
        QCOMPARE(textOf(page.get(), QStringLiteral("enterpriseName")),
                 QStringLiteral("某某机械有限公司"));
    }

    void theInputsKeepTheirLimits_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString business = QStringLiteral("一二三四五六七八九十一二三四五六七八九十多余");
        // The hyphen is dropped and 18 characters are kept: 8 digits, the 4 letters, then 123456.
        // The rest no longer fits.
        QTest::newRow("credit code") << kAdvTech << "creditCode"
                                     << "91110000-ABCD12345678XYZ"
                                     << "91110000ABCD123456";
        // The letter is dropped on its own, and the 5 typed after it is still taken.
        QTest::newRow("post code") << kManuf << "entZipCode"
                                   << "10008x5"
                                   << "100085";
        // Letters are let through here; it is the length that ends the input, after 11 characters.
        QTest::newRow("telephone") << kInn << "entContactPersonMobile"
                                   << "138abc0000012345"
                                   << "138abc00000";
        // The text has 22 characters. This form keeps them all, the other two cut it to the first
        // 20.
        QTest::newRow("64 main business") << kAdvTech << "mainBusiness1" << business << business;
        QTest::newRow("32 main business")
            << kManuf << "mainBusiness2" << business << business.left(20);
        QTest::newRow("16 main business")
            << kInn << "mainBusiness3" << business << business.left(20);
    }
    void theInputsKeepTheirLimits()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Declaration declaration;
        // Item 64 for each of the forms, so a difference between the rows comes from the form and
        // not from the item.
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        auto page = makeShownPage(pageClass);
        auto *edit = child<QLineEdit>(page.get(), field);
        // One character at a time, as typed: each is judged on its own.
        for (const QChar character : typed) {
            // insert() goes through the validator and the maximum length as typing does, while
            // setText() would skip the validator.
            edit->insert(QString(character));
        }
        QCOMPARE(edit->text(), kept);
    }

    // The contact's mobile number of every item: what a paste over the limit
    // leaves is what the row then holds, without half a character.
    void aPasteOverTheLimitIsStoredAsShown_data() { addPagesOfTheirItems(); }
    void aPasteOverTheLimitIsStoredAsShown()
    {
        QFETCH(QString, pageClass);
        QFETCH(qint64, item);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        auto page = makeShownPage(pageClass);
        auto *edit = child<QLineEdit>(page.get(), QStringLiteral("entContactPersonMobile"));
        // Three emoji of two UTF-16 units each and two joiners between them: 8 units that read as
        // a single character.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QApplication::clipboard()->setText(
            family + QStringLiteral("\U0001F1E8\U0001F1F3\U00020BB7\U0001D11E"));
        edit->setFocus();
        // A real paste through the keyboard, so the text takes the same way through the widget as
        // a user's would.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The flag is left out as a whole, and so is the text behind it, although the next
        // character alone would have fitted.
        QCOMPARE(edit->text(), family);
        clickSave(page.get());
        QCOMPARE(declaration.first<Declarer_ImEntInfo>().entContactPersonMobile, family);
    }

    void theDescriptionFitsItsItem_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("minimumHeight");
        QTest::addColumn<bool>("scrollBarAlways");
        QTest::newRow("item 64") << kAdvTech << 800 << 0 << false;
        // This form alone has a minimum height and a scroll bar that is always there; the form for
        // item 16 differs in its limit of 500.
        QTest::newRow("item 32") << kManuf << 800 << 200 << true;
        QTest::newRow("item 16") << kInn << 500 << 0 << false;
    }
    void theDescriptionFitsItsItem()
    {
        QFETCH(QString, pageClass);
        QFETCH(int, limit);
        QFETCH(int, minimumHeight);
        QFETCH(bool, scrollBarAlways);
        Declaration declaration;
        // The same item for all three forms, so the limit in the label and in the field is that of
        // the form.
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        auto page = makeShownPage(pageClass);
        auto *edit = child<QTextEdit>(page.get(), QStringLiteral("entBaseResume"));
        QCOMPARE(
            edit->placeholderText(),
            QStringLiteral(
                "包括企业主营业务领域、核心技术、经营战略、主要客户群、在产业链中的位置和地位等"));
        QCOMPARE(edit->toolTip(), edit->placeholderText());
        QCOMPARE(edit->minimumHeight(), minimumHeight);
        QCOMPARE(edit->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, scrollBarAlways);
        // The limit is written into the label, so the label and the enforced limit have to change
        // together.
        QCOMPARE(child<QLabel>(page.get(), QStringLiteral("label_entBaseResume"))->text(),
                 QStringLiteral("企业基本情况\n（%1字以内）").arg(limit));
        // White space is not counted.
        edit->setPlainText(QString(limit, QChar(0x5b57)) + QStringLiteral(" \n字"));
        QCOMPARE(edit->toPlainText(), QString(limit, QChar(0x5b57)) + QStringLiteral(" \n"));
    }

    void aNarrowBoxOpensAListWideEnoughToRead_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("width");
        QTest::newRow("narrow province") << "entProvince" << 100;
        QTest::newRow("narrow city") << "entCity" << 100;
        QTest::newRow("narrow district") << "entArea" << 100;
        QTest::newRow("narrow industry 1") << "entGbClassify1" << 100;
    }
    void aNarrowBoxOpensAListWideEnoughToRead()
    {
        QFETCH(QString, box);
        QFETCH(int, width);
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        auto page = makeShownPage(kAdvTech);
        // The province is chosen before the city. setCurrentText picks an existing entry on a box
        // that is not editable, so the city has to be in the list by then.
        child<QComboBox>(page.get(), QStringLiteral("entProvince"))
            ->setCurrentText(QStringLiteral("新疆维吾尔自治区"));
        child<QComboBox>(page.get(), QStringLiteral("entCity"))
            ->setCurrentText(QStringLiteral("自治区直辖县级行政区划"));
        auto *combo = child<QComboBox>(page.get(), box);
        // A list with a single entry or none would make the width comparison worthless.
        QVERIFY(combo->count() > 1);
        combo->setFixedWidth(width);
        // Applies the fixed width at once instead of waiting for the event loop, so the box is
        // narrow when it opens.
        page->layout()->activate();
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i) {
            // Measured with the font of the list, which may differ from the font of the box.
            widest =
                qMax(widest, combo->view()->fontMetrics().horizontalAdvance(combo->itemText(i)));
        }
        // The box itself sizes its list when it opens, whatever the page does.
        combo->showPopup();
        // The list may take a few rounds of the event loop to appear, so this waits for it before
        // its width is read.
        QTRY_VERIFY(combo->view()->isVisible());
        QVERIFY2(combo->view()->width() >= widest,
                 qPrintable(QStringLiteral("%1 < %2").arg(combo->view()->width()).arg(widest)));
        combo->hidePopup();
    }

    void theBoxesOfferTheirEntries()
    {
        Declaration declaration;
        declaration.registerItem(8, 16, QStringLiteral("李明"));
        auto page = makeShownPage(kInn);
        const auto itemsOf = [&page](const QString &name) {
            auto *box = child<QComboBox>(page.get(), name);
            QStringList items;
            for (int i = 0; i < box->count(); ++i) {
                items << box->itemText(i);
            }
            return items;
        };
        // The empty first entry lets the type stay unchosen. The recognitions below have none, as
        // nothing ticked already stands for no choice.
        QCOMPARE(itemsOf(QStringLiteral("entNature")),
                 (QStringList{QString(), kCentral, QStringLiteral("地方国有企业"), kPrivate}));
        QCOMPARE(itemsOf(QStringLiteral("entIdentity")),
                 (QStringList{QString(), QStringLiteral("第一大股东"),
                              QStringLiteral("最大自然人股东")}));
        QCOMPARE(
            itemsOf(QStringLiteral("entRecogn")),
            (QStringList{QStringLiteral("制造业单项冠军企业"),
                         QStringLiteral("专精特新“小巨人”企业"), QStringLiteral("高新技术企业"),
                         QStringLiteral("其他"), QStringLiteral("无")}));
        QCOMPARE(itemsOf(QStringLiteral("entMsCert")).size(), 7);
        // The registration type keeps its entries although the page does not show the box.
        QCOMPARE(itemsOf(QStringLiteral("entRegType")).size(), 11);
    }
};

// Registers the class with the page tests; the moc file included below completes the Q_OBJECT
// class declared in this source file.
KEP_REGISTER_PAGE_TEST(EntInfoPageTest)
#include "test_entinfo.moc"
