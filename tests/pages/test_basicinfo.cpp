/*
 * Works the basic-information pages through their own widgets and compares what they show and save
 * with the row in the declaration file. A case prepares a Declaration, stores a row where it needs
 * one, opens the page, sets or reads fields by object name and then looks at the row or the
 * widgets again. The registration and the row have to be stored before the page is built, since
 * many cases check what it takes from them on opening. Most cases run once for each row of their
 * data function, which usually names the page class.
 */
#include "PageFixtures.h"

#include "ImBasicInfoPageBase.h"
#include "KEPBaseData.h"
#include "KEPControlAdapter.h"
#include "KEPEdit.h"
#include "KEPTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <optional>

using namespace PageFixture;

namespace {

// Class names as makeShownPage takes them; addPageClasses ties them to the items 64, 32 and 16.
const QString kAdvTech = QStringLiteral("ImBasicInfoAdvTechPage");
const QString kManuf = QStringLiteral("ImBasicInfoManufPage");
const QString kEnt = QStringLiteral("ImBasicInfoEntPage");
// For data functions that cross the pages with columns of their own.
const QStringList kPageClasses = {kAdvTech, kManuf, kEnt};

// The columns that other pages of the same row own.
Declarer_ImBasicInfo rowOfOtherPages()
{
    // Leaves the personal columns such as idName and nationalityArea empty, so that a case sets
    // just those it is about.
    Declarer_ImBasicInfo row;
    row.plan = QStringLiteral("制造业人才支持计划");
    row.plan_Id = 8;
    row.type = QStringLiteral("先进基础工艺人才");
    row.type_Id = 64;
    row.name = QStringLiteral("李明");
    row.enterpriseName = QStringLiteral("某某机械有限公司");
    row.entNature = QStringLiteral("国有企业");
    row.mainTechLevel = QStringLiteral("工艺水平的陈述");
    row.mainTechContri = QStringLiteral("技术贡献的陈述");
    row.entOpinion = QStringLiteral("企业意见");
    row.avoidance = QStringLiteral("无");
    return row;
}

// Serves cases whose only variable is the page. It adds the rows as well as the column, so a case
// with further columns has to build its own table.
void addPageClasses()
{
    QTest::addColumn<QString>("pageClass");
    QTest::newRow("item 64") << kAdvTech;
    QTest::newRow("item 32") << kManuf;
    QTest::newRow("item 16") << kEnt;
}

void clickSave(QWidget *page)
{
    // The save and its messages run within this click. Each case that calls this therefore holds a
    // DialogAnswering beforehand.
    child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
}

// What most cases begin with: the item registered for the declarer, the row
// (where there is one) stored as the other pages left it, the page opened.
std::unique_ptr<QWidget> openedOn(Declaration &declaration, const QString &pageClass,
                                  const std::optional<Declarer_ImBasicInfo> &row = std::nullopt,
                                  qint64 item = 64,
                                  const QString &declarer = QStringLiteral("李明"))
{
    // The declarer's name goes into the registration only. A case can give another name here than
    // in the row, to see which of the two the page follows.
    declaration.registerItem(8, item, declarer);
    if (row) {
        declaration.storeFirst(*row);
    }
    return makeShownPage(pageClass);
}

QComboBox *box(const QWidget *page, const char *name)
{
    return child<QComboBox>(page, QString::fromLatin1(name));
}

} // namespace

// Each run of a case makes its own Declaration, so no rows carry over from one to the next. The
// read-only mode is the exception: it is shared by the whole program.
class BasicInfoPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row. It undoes the read-only mode that one case below
    // switches on and leaves on.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // Qt Test finds the table by the slot's name with "_data" added, so the two have to be renamed
    // together.
    void savingKeepsTheOtherPagesColumnsAndReopensWithTheSavedValues_data() { addPageClasses(); }
    void savingKeepsTheOtherPagesColumnsAndReopensWithTheSavedValues()
    {
        QFETCH(QString, pageClass);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        const Declarer_ImBasicInfo before = rowOfOtherPages();
        declaration.storeFirst(before);

        // Declared outside the block because the values typed into the first page are needed again
        // for the reopened one.
        QHash<QString, QVariant> entered;
        {
            // The first page is destroyed at the end of this block, so what the reopened page
            // shows can only have come from the file.
            auto page = makeShownPage(pageClass);
            entered = fillEveryField<Declarer_ImBasicInfo>(page.get());
            clickSave(page.get());
        }
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));

        // The row as it was before the save is handed over too, so that the columns not entered
        // here can be held against it.
        verifyStored(columnValues(declaration.first<Declarer_ImBasicInfo>()), entered,
                     columnValues(before));

        // The page's own columns come back when it is opened again.
        auto reopened = makeShownPage(pageClass);
        for (auto it = entered.cbegin(); it != entered.cend(); ++it) {
            // The values are compared as text, and the photo's column is left out of that.
            if (it.key() != QLatin1String("ZhengJianZhao")) {
                // The adapter reads each kind of widget in the same way, so the loop need not know
                // which column is a box and which a line.
                QCOMPARE(KEPControlAdapter(child(reopened.get(), it.key())).getKEPData().toString(),
                         it.value().toString());
            }
        }
    }

    void buildingThePageWritesNothing_data() { addPageClasses(); }
    void buildingThePageWritesNothing()
    {
        QFETCH(QString, pageClass);
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        // Starts after the registration, whose own writes would otherwise be counted, and before
        // the page is built.
        WriteCounter counter;
        auto page = makeShownPage(pageClass);
        QCOMPARE(counter.writes(), 0);
        // The name is on show below although there is still no row: it comes from the registration
        // and is not stored by opening the page.
        QCOMPARE(declaration.count<Declarer_ImBasicInfo>(), 0);
        QCOMPARE(child<QLineEdit>(page.get(), QStringLiteral("idName"))->text(),
                 QStringLiteral("李明"));
    }

    void theFirstSaveFillsAnUnregisteredRowFromTheRegistration_data() { addPageClasses(); }
    void theFirstSaveFillsAnUnregisteredRowFromTheRegistration()
    {
        QFETCH(QString, pageClass);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        // No row is handed over, so the save has to create it.
        auto page = openedOn(declaration, pageClass);
        clickSave(page.get());

        QCOMPARE(declaration.count<Declarer_ImBasicInfo>(), 1);
        const Declarer_ImBasicInfo row = declaration.first<Declarer_ImBasicInfo>();
        QCOMPARE(row.name, QStringLiteral("李明"));
        // Nothing was typed; the name that the page took from the registration on opening is saved
        // as the person's name.
        QCOMPARE(row.idName, QStringLiteral("李明"));
        QCOMPARE(row.plan_Id, qint64(8));
        QCOMPARE(row.type_Id, qint64(64));
        QCOMPARE(row.type, QStringLiteral("先进基础工艺人才"));
        QCOMPARE(row.enterpriseName, QStringLiteral("某某机械有限公司"));
        // Neither this text nor the enterprise's name is set in this case; both come with the
        // registration.
        QCOMPARE(row.departmentName, QStringLiteral("北京市工业和信息化局"));
        // Only that a time was set is checked, since its value differs from run to run.
        QVERIFY(!row.time.isEmpty());
    }

    void aRegisteredRowKeepsItsRegistrationColumnsOnSave()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        // The registration says 王芳 and the row 李明. With two different names the check below shows
        // that the save leaves the row's name alone.
        auto page = openedOn(declaration, kAdvTech, rowOfOtherPages(), 64, QStringLiteral("王芳"));
        clickSave(page.get());
        QCOMPARE(declaration.first<Declarer_ImBasicInfo>().name, QStringLiteral("李明"));
        // The save updates the row that was there and adds no second one.
        QCOMPARE(declaration.count<Declarer_ImBasicInfo>(), 1);
    }

    void aReadOnlyPageWritesNothingOnSave()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        auto page = openedOn(declaration, kAdvTech);
        // Switched on after the page was built, so it is the save itself that has to heed the
        // mode, and not only the opening. The counter starts afterwards and sees nothing but the
        // click.
        KEPEdit::setReadOnlyModeForTesting(true);
        WriteCounter counter;
        clickSave(page.get());
        QCOMPARE(counter.writes(), 0);
        QCOMPARE(declaration.count<Declarer_ImBasicInfo>(), 0);
    }

    void theStoredNameLocksTheNameField_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("enabled");
        // Two rows for each page class. A stored name is shown and locked; without one the
        // registered name 李明 is offered and can still be changed.
        for (const QString &pageClass : kPageClasses) {
            QTest::newRow(qPrintable(pageClass + QStringLiteral(", stored name")))
                << pageClass << QStringLiteral("张三") << QStringLiteral("张三") << false;
            QTest::newRow(qPrintable(pageClass + QStringLiteral(", no stored name")))
                << pageClass << QString() << QStringLiteral("李明") << true;
        }
    }
    void theStoredNameLocksTheNameField()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, storedName);
        QFETCH(QString, shown);
        QFETCH(bool, enabled);
        Declaration declaration;
        Declarer_ImBasicInfo row = rowOfOtherPages();
        row.idName = storedName;
        // The registration holds 李明, so a shown 张三 can only have come from the stored row.
        auto page = openedOn(declaration, pageClass, row);
        auto *idName = child<QLineEdit>(page.get(), QStringLiteral("idName"));
        QCOMPARE(idName->text(), shown);
        QCOMPARE(idName->isEnabled(), enabled);
    }

    void aSavedNameIsLockedOnTheNextOpening_data() { addPageClasses(); }
    void aSavedNameIsLockedOnTheNextOpening()
    {
        QFETCH(QString, pageClass);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        // The temporary page lives to the end of this statement: long enough for the save, and
        // gone before the next page is built.
        clickSave(makeShownPage(pageClass).get());
        auto page = makeShownPage(pageClass);
        // Nothing was typed before the save, so even a name that was merely offered is locked once
        // it is stored.
        QVERIFY(!child(page.get(), QStringLiteral("idName"))->isEnabled());
    }

    void theNationalityDecidesOriginAndPoliticalStatusOnOpening_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("nationality");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("nationEnabled");
        for (const QString &pageClass : kPageClasses) {
            // Starts a data row with the page class already in it and returns it for the remaining
            // values, which have to follow in the order of the columns above. Qt Test copies the
            // row's name, so a temporary string is enough.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(
                           qPrintable(pageClass + QStringLiteral(", ") + QLatin1String(name)))
                       << pageClass;
            };
            row("China") << QStringLiteral("中国") << true << true;
            row("Hong Kong") << QStringLiteral("中国香港") << false << false;
            row("Macao") << QStringLiteral("中国澳门") << false << false;
            // Needs a flag of its own for the ethnic group: with no nationality chosen the
            // political status and native place are locked while the group stays open. Hong Kong
            // and Macao lock all of them.
            row("none chosen") << QString() << false << true;
        }
    }
    void theNationalityDecidesOriginAndPoliticalStatusOnOpening()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, nationality);
        QFETCH(bool, chinese);
        QFETCH(bool, nationEnabled);
        Declaration declaration;
        Declarer_ImBasicInfo row = rowOfOtherPages();
        // All the dependent columns are filled whatever the nationality is, so that a value lost
        // on opening would be noticed.
        row.nationalityArea = nationality;
        row.politicalOutlook = QStringLiteral("中共党员");
        row.npProvince = someProvince();
        row.nation = QStringLiteral("汉族");
        auto page = openedOn(declaration, pageClass, row);

        // Loading keeps the political status, even where it no longer applies.
        QCOMPARE(box(page.get(), "politicalOutlook")->currentText(), QStringLiteral("中共党员"));
        QCOMPARE(box(page.get(), "politicalOutlook")->isEnabled(), chinese);
        // The stored native place is shown as stored, locked where it does
        // not apply: only the user's choice of a nationality empties it.
        QCOMPARE(box(page.get(), "npProvince")->isEnabled(), chinese);
        QCOMPARE(box(page.get(), "npProvince")->currentText(), row.npProvince);
        // The row holds no city, so only the lock is checked for it.
        QCOMPARE(box(page.get(), "npCity")->isEnabled(), chinese);
        QCOMPARE(box(page.get(), "nation")->isEnabled(), nationEnabled);
        // The stored group is shown as stored, locked where it does not apply.
        QCOMPARE(box(page.get(), "nation")->currentText(), row.nation);
    }

    void changingTheNationalityEmptiesWhatNoLongerApplies_data()
    {
        // Each row names the stored nationality, the one chosen afterwards, which fields are then
        // open, and the political status expected to be left.
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("nationEnabled");
        QTest::addColumn<QString>("politicalOutlook");
        for (const QString &pageClass : {kManuf, kEnt}) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(
                           qPrintable(pageClass + QStringLiteral(", ") + QLatin1String(name)))
                       << pageClass;
            };
            // Everything goes here: the status 群众, the province and the group 汉族 are all empty
            // after the change.
            row("China to Macao") << QStringLiteral("中国") << QStringLiteral("中国澳门") << false
                                  << false << QString();
            // Choosing China enables what the opening kept, and brings back
            // nothing that was emptied.
            row("Hong Kong to China") << QStringLiteral("中国香港") << QStringLiteral("中国")
                                      << true << true << QStringLiteral("群众");
            // Clearing the nationality empties the status and the native place, while the group
            // stays open and keeps 汉族.
            row("China to none") << QStringLiteral("中国") << QString() << false << true
                                 << QString();
        }
    }
    void changingTheNationalityEmptiesWhatNoLongerApplies()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, chinese);
        QFETCH(bool, nationEnabled);
        QFETCH(QString, politicalOutlook);
        Declaration declaration;
        Declarer_ImBasicInfo row = rowOfOtherPages();
        row.nationalityArea = from;
        row.politicalOutlook = QStringLiteral("群众");
        row.npProvince = someProvince();
        row.nation = QStringLiteral("汉族");
        auto page = openedOn(declaration, pageClass, row);
        // Done after the opening, so it counts as the user's choice and not as loading; only such
        // a choice empties fields.
        setText(page.get(), QStringLiteral("nationalityArea"), to);

        QCOMPARE(box(page.get(), "politicalOutlook")->isEnabled(), chinese);
        QCOMPARE(box(page.get(), "npProvince")->isEnabled(), chinese);
        QCOMPARE(box(page.get(), "nation")->isEnabled(), nationEnabled);
        QCOMPARE(box(page.get(), "politicalOutlook")->currentText(), politicalOutlook);
        // A native place stored beside a nationality it does not fit is shown
        // as stored, and kept when the user chooses one it fits.
        QCOMPARE(box(page.get(), "npProvince")->currentText(),
                 chinese ? row.npProvince : QString());
        // The group follows its own flag and not the one for China, which is why "China to none"
        // still expects 汉族.
        QCOMPARE(box(page.get(), "nation")->currentText(), nationEnabled ? row.nation : QString());
    }

    void theEnterpriseNatureDecidesTheExceptionsOffered_data()
    {
        // The lists are compared with their order. The first entry is the empty one, for no
        // exception chosen, and items 64 and 32 offer the same three exceptions to state-owned
        // enterprises partly in a different order.
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("entNature");
        QTest::addColumn<QStringList>("items");
        const QStringList privateOnly = {QString(), QStringLiteral("年龄破格")};
        QTest::newRow("item 64, state owned")
            << kAdvTech << QStringLiteral("国有企业")
            << QStringList{QString(), QStringLiteral("企业成立时间破格"),
                           QStringLiteral("年龄破格"), QStringLiteral("收入破格")};
        QTest::newRow("item 64, private") << kAdvTech << QStringLiteral("民营企业") << privateOnly;
        QTest::newRow("item 32, state owned") << kManuf << QStringLiteral("国有企业")
                                              << QStringList{QString(), QStringLiteral("年龄破格"),
                                                             QStringLiteral("企业成立时间破格")};
        QTest::newRow("item 32, private") << kManuf << QStringLiteral("民营企业") << privateOnly;
        QTest::newRow("item 16, state owned")
            << kEnt << QStringLiteral("国有企业")
            << QStringList{QString(), QStringLiteral("企业成立时间破格")};
        QTest::newRow("item 16, private")
            << kEnt << QStringLiteral("民营企业及其他")
            << QStringList{QString(), QStringLiteral("职务破格"), QStringLiteral("股权破格")};
    }
    void theEnterpriseNatureDecidesTheExceptionsOffered()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, entNature);
        QFETCH(QStringList, items);
        Declaration declaration;
        Declarer_ImBasicInfo row = rowOfOtherPages();
        row.entNature = entNature;
        // The exception is claimed, and 收入破格 is stored for every row. Only "item 64, state owned"
        // offers it, so there it stays chosen, and in the other five rows the box has to show
        // nothing.
        row.specialDeclaration = QStringLiteral("是");
        row.specialDetail = QStringLiteral("收入破格");
        auto page = openedOn(declaration, pageClass, row);
        QComboBox *detail = box(page.get(), "specialDetail");
        QStringList shown;
        // Reads the whole box, so an entry too many fails the comparison just as a missing one
        // does.
        for (int i = 0; i < detail->count(); ++i) {
            shown << detail->itemText(i);
        }
        QCOMPARE(shown, items);
        QCOMPARE(detail->currentText(),
                 items.contains(row.specialDetail) ? row.specialDetail : QString());
    }

    void theExceptionIsToldOnlyWhenClaimed_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("enabled");
        // In the two "opened" rows the chosen value equals the stored one, so the result comes
        // from the opening. The "changed" rows test the reaction to the user's choice.
        QTest::newRow("opened unclaimed") << QString() << QString() << false;
        QTest::newRow("opened claimed") << QStringLiteral("是") << QStringLiteral("是") << true;
        QTest::newRow("changed to no") << QStringLiteral("是") << QStringLiteral("否") << false;
        QTest::newRow("changed to empty") << QStringLiteral("是") << QString() << false;
        QTest::newRow("changed to yes") << QStringLiteral("否") << QStringLiteral("是") << true;
    }
    void theExceptionIsToldOnlyWhenClaimed()
    {
        QFETCH(QString, stored);
        QFETCH(QString, chosen);
        QFETCH(bool, enabled);
        Declaration declaration;
        Declarer_ImBasicInfo row = rowOfOtherPages();
        row.specialDeclaration = stored;
        // A detail is stored only beside a claim, as in "changed to no", where 年龄破格 has to be gone
        // after the choice of 否.
        row.specialDetail = stored == QStringLiteral("是") ? QStringLiteral("年龄破格") : QString();
        auto page = openedOn(declaration, kAdvTech, row);
        setText(page.get(), QStringLiteral("specialDeclaration"), chosen);
        QComboBox *detail = box(page.get(), "specialDetail");
        QCOMPARE(detail->isEnabled(), enabled);
        // An open detail box is not checked for its text; a locked one has to be empty.
        if (!enabled) {
            QCOMPARE(detail->currentText(), QString());
        }
    }

    // The entrepreneur's page asks no years in the field, yet keeps them.
    void theEntrepreneursYearsStayHiddenAndStored()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        Declarer_ImBasicInfo row = rowOfOtherPages();
        // The value has to come through the save although the user cannot see its field.
        row.workYearsOfField = QStringLiteral("12.5");
        auto page = openedOn(declaration, kEnt, row, 16);
        QVERIFY(!child(page.get(), QStringLiteral("workYearsOfField"))->isVisible());
        QVERIFY(!child(page.get(), QStringLiteral("label_workYearsOfField"))->isVisible());
        clickSave(page.get());
        const Declarer_ImBasicInfo stored = declaration.first<Declarer_ImBasicInfo>();
        QCOMPARE(stored.workYearsOfField, QStringLiteral("12.5"));
        // The column is split at its bars first, so that the name is compared as a whole entry and
        // does not match as a part of a longer one.
        QVERIFY(!stored._USE_FOR_CHECK.split(QLatin1Char('|'))
                     .contains(QStringLiteral("workYearsOfField")));
    }

    // The entrepreneur's titles come from the full table, the others' from
    // the reduced one.
    void theTitleSeriesComeFromTheItemsTable_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<bool>("full");
        QTest::newRow("item 16") << kEnt << true;
        QTest::newRow("item 32") << kManuf << false;
        QTest::newRow("item 64") << kAdvTech << false;
    }
    void theTitleSeriesComeFromTheItemsTable()
    {
        QFETCH(QString, pageClass);
        QFETCH(bool, full);
        Declaration declaration;
        // No item is registered here; the titles expected depend on the page class alone.
        auto page = makeShownPage(pageClass);
        QComboBox *series = box(page.get(), "techDuties1");
        // Gathers the entries in the order shown, so a missing, additional or misplaced title
        // makes the comparison fail.
        QStringList shown;
        for (int i = 0; i < series->count(); ++i) {
            shown << series->itemText(i);
        }
        const QStringList table = full ? KEPBaseData::getData()->getTechDuties(QString())
                                       : KEPBaseData::getData()->getTechDutiesPart(QString());
        QCOMPARE(shown, table);
    }

    void thePhotoStaysWithinTheRowsBesideIt_data()
    {
        QTest::addColumn<int>("photoHeight");
        QTest::addColumn<bool>("fitted");
        // One photo is too tall and has to be cut down to the limit, the other is below it and has
        // to keep its height of 100.
        QTest::newRow("taller than five rows") << 600 << true;
        QTest::newRow("shorter") << 100 << false;
    }
    void thePhotoStaysWithinTheRowsBesideIt()
    {
        QFETCH(int, photoHeight);
        QFETCH(bool, fitted);
        Declaration declaration;
        auto page = makeShownPage(kAdvTech);
        QWidget *photo = child(page.get(), QStringLiteral("ZhengJianZhao"));
        photo->setFixedHeight(photoHeight);
        // The size has to differ from the current one for the page to get a resize event, in which
        // the photo is fitted again.
        page->resize(page->width() + 10, page->height() + 10);
        // Lets the layout's pending events through before the heights are read.
        QCoreApplication::processEvents();
        // Five times the name field's height and 20 more: a field of 30 pixels gives 170, and the
        // fitted photo is then 136 wide, four fifths of that.
        const int limit = 5 * child(page.get(), QStringLiteral("idName"))->height() + 20;
        // Guards the case itself. With a style whose fields are so high that 600 lies within the
        // limit, the first row would prove nothing and fails here.
        QVERIFY(photoHeight > limit || !fitted);
        QCOMPARE(photo->height(), fitted ? limit : photoHeight);
        if (fitted) {
            QCOMPARE(photo->width(), int(limit * 0.8));
        }
    }
};

// Enters the class among the page tests, which the program's main makes and runs one after
// another.
KEP_REGISTER_PAGE_TEST(BasicInfoPageTest)
#include "test_basicinfo.moc"
