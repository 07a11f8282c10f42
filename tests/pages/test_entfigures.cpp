/*
 * Exercises three pages of figures and texts: the economic page and the research page on item 16,
 * and the studio page on item 64. The tests share one pattern: register a declaration, possibly
 * store a row, build the shown page by its class name, act on its widgets, click save, then
 * compare the stored row, the widgets and the message boxes. Pages read the stored row when they
 * are built, so a row has to be stored before makeShownPage. The helpers at the top map a page
 * class to its item and its record type, which lets one data-driven test serve several pages.
 */
#include "PageFixtures.h"

#include "ImDecimalCheck.h"
#include "ImSkillMasterStudioPage.h"
#include "KEPBaseData.h"
#include "KEPEdit.h"
#include "KEPTestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

using namespace PageFixture;

namespace {

// The page classes by name, as makeShownPage takes them; the helpers below also use them to pick
// the item and the record type.
const QString kEconomic = QStringLiteral("ImEntEconomicPage");
const QString kRdIpr = QStringLiteral("ImEntRdIprPage");
const QString kStudio = QStringLiteral("ImSkillMasterStudioPage");

// The two overseas inputs with their labels, which are enabled and disabled together.
const QStringList kOverseas = {"label_overseasNum", "overseasNum", "label_overseasDevNum",
                               "overseasDevNum"};

void clickSave(QWidget *page)
{
    // The click runs the connected save before it returns, so the stored row and the message boxes
    // can be read right after it.
    child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
}

qint64 itemOf(const QString &pageClass)
{
    // The declaration has to be registered for the item that the page belongs to: 64 for the
    // studio, 16 for the other two.
    return pageClass == kStudio ? 64 : 16;
}

// Counts the widgets at any depth below the page whose object name is one of the columns. Widgets
// are counted, not names, so two widgets with the same name count twice.
int inputsOf(const QWidget *page, const QStringList &columns)
{
    int inputs = 0;
    for (const QWidget *widget : page->findChildren<QWidget *>()) {
        inputs += columns.contains(widget->objectName()) ? 1 : 0;
    }
    return inputs;
}

// Saves every input of the page over a row whose columns all hold a value:
// the inputs come back as entered, the other columns as they were.
template <class T> void checkRoundTrip(const QString &pageClass, int inputs)
{
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    declaration.registerItem(8, itemOf(pageClass), QStringLiteral("李明"));
    // Each column starts with a value, so a save that wrongly empties a column without an input
    // shows up in the comparison.
    const T before = filledRecord<T>();
    declaration.storeFirst(before);
    QHash<QString, QVariant> entered;
    {
        // The page lives in its own block and is destroyed before the second one is built, so the
        // second page can take its values from storage alone.
        auto page = makeShownPage(pageClass);
        QCOMPARE(inputsOf(page.get(), T::columns()), inputs);
        entered = fillEveryField<T>(page.get());
        // The first count is of widgets, this one of distinct names filled in. Both have to match,
        // so an input that was skipped or named twice is noticed.
        QCOMPARE(entered.size(), inputs);
        clickSave(page.get());
    }
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));
    // Columns that were entered must hold the new value, the others the value from before.
    verifyStored(columnValues(declaration.template first<T>()), entered, columnValues(before));
    auto reopened = makeShownPage(pageClass);
    for (auto it = entered.cbegin(); it != entered.cend(); ++it) {
        // Values are compared as text, since the inputs differ in kind; the column name is printed
        // for the one that differs.
        QVERIFY2(textOf(reopened.get(), it.key()) == it.value().toString(), qPrintable(it.key()));
    }
}

// Stores a row of the page's table with the given texts.
void storeRow(Declaration &declaration, const QString &pageClass,
              const QHash<QString, QString> &texts)
{
    // Takes the row by value and as auto, so the same filling serves all three record types. The
    // filled copy is returned and stored below.
    const auto fill = [&texts](auto row) {
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            row.setValue(it.key(), it.value());
        }
        return row;
    };
    if (pageClass == kEconomic) {
        declaration.storeFirst(fill(Declarer_ImEntEconomic()));
    } else if (pageClass == kRdIpr) {
        // Columns that are not among the texts stay as a new record has them; a later test relies
        // on its typed field starting out empty.
        declaration.storeFirst(fill(Declarer_ImEntRdIpr()));
    } else {
        declaration.storeFirst(fill(Declarer_ImSkillMasterStudio()));
    }
}

// The mirror of storeRow: picks the record type by page class, with the studio as the remaining
// case, and reads one column of its first row.
QString storedText(const Declaration &declaration, const QString &pageClass, const QString &column)
{
    if (pageClass == kEconomic) {
        return declaration.first<Declarer_ImEntEconomic>().getStringOrEmpty(column);
    }
    if (pageClass == kRdIpr) {
        return declaration.first<Declarer_ImEntRdIpr>().getStringOrEmpty(column);
    }
    return declaration.first<Declarer_ImSkillMasterStudio>().getStringOrEmpty(column);
}

// True when each named widget has the given state. With false it asks that all are disabled, which
// is stricter than negating a call with true.
bool allEnabled(const QWidget *page, const QStringList &names, bool enabled)
{
    for (const QString &name : names) {
        if (child(page, name)->isEnabled() != enabled) {
            return false;
        }
    }
    return true;
}

} // namespace

class EntFiguresPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // The number is how many inputs the page has to offer for the columns of its record; it
    // changes when the form gains or loses an input.
    void economicFiguresRoundTrip() { checkRoundTrip<Declarer_ImEntEconomic>(kEconomic, 24); }
    void researchAndPropertyRoundTrip() { checkRoundTrip<Declarer_ImEntRdIpr>(kRdIpr, 10); }
    void studioRoundTrip() { checkRoundTrip<Declarer_ImSkillMasterStudio>(kStudio, 9); }

    void buildingThePageWritesNothing_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("economic") << kEconomic;
        QTest::newRow("research") << kRdIpr;
        QTest::newRow("studio") << kStudio;
    }
    void buildingThePageWritesNothing()
    {
        QFETCH(QString, pageClass);
        Declaration declaration;
        declaration.registerItem(8, itemOf(pageClass), QStringLiteral("李明"));
        // Created after the registration, so the count covers the building of the page and nothing
        // before it.
        WriteCounter counter;
        auto page = makeShownPage(pageClass);
        QCOMPARE(counter.writes(), 0);
        // The three counts are added so that a row created in the table of another page would be
        // noticed too.
        QCOMPARE(declaration.count<Declarer_ImEntEconomic>() +
                     declaration.count<Declarer_ImEntRdIpr>() +
                     declaration.count<Declarer_ImSkillMasterStudio>(),
                 0);
    }

    // A figure keeps at most two characters between its first point and the
    // next one (or its end); the text is judged as it stands.
    void theDecimalRule_data()
    {
        // Each row gives a field, its text and the message expected; an empty message means that
        // the figure passes. The field chooses the wording, and the three total asset fields share
        // one.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString assets = QStringLiteral("总资产（万元） 请保留两位小数");
        const QString area = QStringLiteral("工作室面积（㎡） 请保留两位小数");
        QTest::newRow("empty") << "totalAssest1"
                               << ""
                               << "";
        QTest::newRow("no point") << "totalAssest1"
                                  << "12"
                                  << "";
        QTest::newRow("two decimals") << "totalAssest2"
                                      << "12.34"
                                      << "";
        // The characters after the point are "345", three of them, so the figure is refused. With
        // "12.34" there are two and it passes.
        QTest::newRow("three decimals") << "totalAssest2"
                                        << "12.345" << assets;
        QTest::newRow("negative, three decimals") << "totalAssest3"
                                                  << "-3.141" << assets;
        // No digit is needed before the point: "125" has three characters and is refused.
        QTest::newRow("leading point") << "totalAssest3"
                                       << ".125" << assets;
        QTest::newRow("trailing point") << "totalAssest1"
                                        << "7."
                                        << "";
        // Only the "2" stands between the two points. The "345" after the second point is not
        // counted, so the text passes although it is no number.
        QTest::newRow("second point ends the decimals") << "totalAssest1"
                                                        << "1.2.345"
                                                        << "";
        // "2 3" is three characters long with its blank, so it is refused although it has just two
        // digits.
        QTest::newRow("a blank counts") << "totalAssest1"
                                        << "1.2 3" << assets;
        QTest::newRow("income") << "mainIncome2"
                                << "1.234" << QStringLiteral("主营业务收入（万元） 请保留两位小数");
        QTest::newRow("profit") << "netProfit3"
                                << "-1.234" << QStringLiteral("净利润（万元） 请保留两位小数");
        QTest::newRow("tax") << "annualTax1"
                             << "1.234" << QStringLiteral("年度纳税总额（万元） 请保留两位小数");
        QTest::newRow("research share")
            << "rdFeeRatio"
            << "3.141" << QStringLiteral("2024年研发经费占主营业务收入比重（%） 请保留两位小数");
        QTest::newRow("research share passes") << "rdFeeRatio"
                                               << "3.14"
                                               << "";
        QTest::newRow("research spending")
            << "rdFee"
            << "3.141" << QStringLiteral("2024年研发经费支出（万元） 请保留两位小数");
        QTest::newRow("area 12") << "studioArea"
                                 << "12"
                                 << "";
        QTest::newRow("area 12.3") << "studioArea"
                                   << "12.3"
                                   << "";
        // A trailing zero counts as a character as well; "30" makes two and still passes.
        QTest::newRow("area 12.30") << "studioArea"
                                    << "12.30"
                                    << "";
        QTest::newRow("area 12.") << "studioArea"
                                  << "12."
                                  << "";
        QTest::newRow("area 12.345") << "studioArea"
                                     << "12.345" << area;
        QTest::newRow("area 1.2.345") << "studioArea"
                                      << "1.2.345"
                                      << "";
    }
    void theDecimalRule()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(ImDecimalCheck::problem(field, text), message);
    }

    // Stored figures can hold more decimals than a user can type: a save
    // over them warns for each, in the page's order, stores nothing and
    // keeps every input.
    void aFigureWithTooManyDecimalsIsNotSaved_data()
    {
        // The stored list holds pairs of column and text. The typed field lies outside these
        // pairs, so its stored value tells whether the save went through.
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("typedField");
        QTest::addColumn<QStringList>("messages");
        const QString assets = QStringLiteral("总资产（万元） 请保留两位小数");
        QTest::newRow("studio area")
            << kStudio << QStringList{"studioArea", "12.345"} << "studioName"
            << QStringList{QStringLiteral("工作室面积（㎡） 请保留两位小数")};
        // Two bad figures give two warnings, even though their wording is the same.
        QTest::newRow("two assets")
            << kEconomic << QStringList{"totalAssest1", "12.345", "totalAssest2", "-3.141"}
            << "emplNum1" << QStringList{assets, assets};
        // ".125" has three characters after its point and is reported, "-1.25" has two and is not,
        // so one message is left.
        QTest::newRow("tax, and a profit that passes")
            << kEconomic << QStringList{"annualTax3", ".125", "netProfit1", "-1.25"} << "emplNum2"
            << QStringList{QStringLiteral("年度纳税总额（万元） 请保留两位小数")};
        // The spending stands first in the stored pairs, but the share is expected first: the
        // order of the warnings comes from the page, not from the data.
        QTest::newRow("share before spending")
            << kRdIpr << QStringList{"rdFee", "3.141", "rdFeeRatio", "3.141"} << "emplNum"
            << QStringList{QStringLiteral("2024年研发经费占主营业务收入比重（%） 请保留两位小数"),
                           QStringLiteral("2024年研发经费支出（万元） 请保留两位小数")};
        // No message expected stands for a save that succeeds.
        QTest::newRow("an area that passes")
            << kStudio << QStringList{"studioArea", "12.30"} << "studioName" << QStringList();
    }
    void aFigureWithTooManyDecimalsIsNotSaved()
    {
        QFETCH(QString, pageClass);
        QFETCH(QStringList, stored);
        QFETCH(QString, typedField);
        QFETCH(QStringList, messages);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, itemOf(pageClass), QStringLiteral("李明"));
        QHash<QString, QString> texts;
        // Steps over the pairs; the bound keeps a last name without a text from being read past
        // the end.
        for (int i = 0; i + 1 < stored.size(); i += 2) {
            texts.insert(stored.at(i), stored.at(i + 1));
        }
        storeRow(declaration, pageClass, texts);
        auto page = makeShownPage(pageClass);
        // An ordinary edit next to the stored figures, which has to be saved or held back together
        // with them.
        setText(page.get(), typedField, QStringLiteral("12"));

        // Starts after the row is stored and the page is built, so the count is that of the save
        // alone.
        WriteCounter counter;
        clickSave(page.get());
        if (messages.isEmpty()) {
            // The list of shown texts is compared as a whole, so a warning beside the success
            // message would fail here.
            QCOMPARE(shownTexts(), QStringList{QStringLiteral("保存成功")});
            QVERIFY(!KEPMessageBox::last().defaultButton);
            QCOMPARE(storedText(declaration, pageClass, typedField), QStringLiteral("12"));
            return;
        }
        // The success message must not follow the warnings, as the complete list is compared.
        QCOMPARE(shownTexts(), messages);
        for (const KEPMessageBox::Shown &box : KEPMessageBox::shown()) {
            QCOMPARE(box.title, QStringLiteral("警告"));
            QCOMPARE(box.button, QStringLiteral("确定"));
        }
        QCOMPARE(counter.writes(), 0);
        // The row was stored without this column, so it is still empty when the save is held back,
        // while the page keeps the typed 12.
        QCOMPARE(storedText(declaration, pageClass, typedField), QString());
        QCOMPARE(textOf(page.get(), typedField), QStringLiteral("12"));
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            QCOMPARE(textOf(page.get(), it.key()), it.value());
        }
    }

    void answeringNoEmptiesAndLocksTheOverseasFields()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 16, QStringLiteral("李明"));
        auto page = makeShownPage(kEconomic);
        // With no answer given yet the fields are open; "否" is what locks them.
        QVERIFY(allEnabled(page.get(), kOverseas, true));
        setText(page.get(), QStringLiteral("isOverseasBranch"), QStringLiteral("是"));
        setText(page.get(), QStringLiteral("overseasNum"), QStringLiteral("5"));
        setText(page.get(), QStringLiteral("overseasDevNum"), QStringLiteral("2"));

        setText(page.get(), QStringLiteral("isOverseasBranch"), QStringLiteral("否"));
        // The answer takes effect as soon as it is chosen, before any save: both inputs are
        // emptied and locked, labels included.
        QVERIFY(allEnabled(page.get(), kOverseas, false));
        QCOMPARE(textOf(page.get(), QStringLiteral("overseasNum")), QString());
        QCOMPARE(textOf(page.get(), QStringLiteral("overseasDevNum")), QString());
        clickSave(page.get());
        Declarer_ImEntEconomic row = declaration.first<Declarer_ImEntEconomic>();
        QCOMPARE(row.isOverseasBranch, QStringLiteral("否"));
        // A locked field must not be required either, or the check would ask for something that
        // cannot be entered.
        QVERIFY(!row.fieldsToCheck().contains(QStringLiteral("overseasNum")));
        QVERIFY(!row.fieldsToCheck().contains(QStringLiteral("overseasDevNum")));

        setText(page.get(), QStringLiteral("isOverseasBranch"), QStringLiteral("是"));
        QVERIFY(allEnabled(page.get(), kOverseas, true));
        // Going back to "是" opens the fields but does not bring the earlier 5 back.
        QCOMPARE(textOf(page.get(), QStringLiteral("overseasNum")), QString());
        clickSave(page.get());
        row = declaration.first<Declarer_ImEntEconomic>();
        // The row was read again after the second save; required fields follow the stored answer,
        // and the overseas fields are now required although they are empty.
        QVERIFY(row.fieldsToCheck().contains(QStringLiteral("overseasNum")));
        QVERIFY(row.fieldsToCheck().contains(QStringLiteral("overseasDevNum")));
    }

    void theStoredAnswerDecidesAtLoad_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shownAnswer");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no") << QStringLiteral("否") << QStringLiteral("否") << false;
        QTest::newRow("yes") << QStringLiteral("是") << QStringLiteral("是") << true;
        // "有" is not an entry of the box: it shows as empty, and the fields stay open as they do
        // without an answer.
        QTest::newRow("no entry") << QStringLiteral("有") << QString() << true;
    }
    void theStoredAnswerDecidesAtLoad()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shownAnswer);
        QFETCH(bool, enabled);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 16, QStringLiteral("李明"));
        Declarer_ImEntEconomic row;
        row.isOverseasBranch = answer;
        // A figure that stands beside each of the answers, even beside "否", where a choice made by
        // hand would have emptied it.
        row.overseasNum = QStringLiteral("3");
        declaration.storeFirst(row);
        auto page = makeShownPage(kEconomic);
        QCOMPARE(textOf(page.get(), QStringLiteral("isOverseasBranch")), shownAnswer);
        QVERIFY(allEnabled(page.get(), kOverseas, enabled));
        // Loading changes no stored figure.
        QCOMPARE(textOf(page.get(), QStringLiteral("overseasNum")), QStringLiteral("3"));
        clickSave(page.get());
        // The save writes what the box shows, so the stored "有" is replaced by an empty answer.
        QCOMPARE(declaration.first<Declarer_ImEntEconomic>().isOverseasBranch, shownAnswer);
    }

    void theLevelsComeFromTheBaseData_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a level") << QStringLiteral("省级") << QStringLiteral("省级");
        // A stored level that is not among the entries shows as empty, and the next save writes
        // that empty value over it.
        QTest::newRow("no level") << QStringLiteral("区级") << QString();
    }
    void theLevelsComeFromTheBaseData()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 16, QStringLiteral("李明"));
        Declarer_ImEntRdIpr row;
        row.rdLevel = stored;
        declaration.storeFirst(row);
        auto page = makeShownPage(kRdIpr);
        auto *level = child<QComboBox>(page.get(), QStringLiteral("rdLevel"));
        QStringList items;
        for (int i = 0; i < level->count(); ++i) {
            items << level->itemText(i);
        }
        QCOMPARE(items, KEPBaseData::getData()->getOptions(OptionRdOrgLevel));
        // The size is checked on its own, because two empty lists would compare as equal.
        QCOMPARE(items.size(), 5);
        QCOMPARE(level->currentText(), shown);
        clickSave(page.get());
        QCOMPARE(declaration.first<Declarer_ImEntRdIpr>().rdLevel, shown);
    }

    // The answer on an existing studio hides, clears and frees nothing.
    void everyStudioFieldStaysOpenWhateverTheAnswer()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        auto page = makeShownPage(kStudio);
        // The label is already hidden before an answer is chosen, and it is checked again at the
        // end, after "否" and the save.
        QVERIFY(!child(page.get(), QStringLiteral("label_5"))->isVisible());
        setText(page.get(), QStringLiteral("studioName"), QStringLiteral("某工作室"));
        child<QComboBox>(page.get(), QStringLiteral("HasSkillsMasterStudio"))
            ->setCurrentText(QStringLiteral("否"));
        // Unlike the overseas answer on the economic page, "否" empties nothing here.
        QCOMPARE(textOf(page.get(), QStringLiteral("studioName")), QStringLiteral("某工作室"));
        clickSave(page.get());
        // Taken from the row just saved with "否", so the columns are required in spite of that
        // answer.
        const QStringList required =
            declaration.first<Declarer_ImSkillMasterStudio>().fieldsToCheck();
        for (const QString &column : Declarer_ImSkillMasterStudio::columns()) {
            // This column is left out: it is neither looked up as a widget nor expected among the
            // required columns.
            if (column != QLatin1String("_USE_FOR_CHECK")) {
                QVERIFY2(child(page.get(), column)->isVisible(), qPrintable(column));
                QVERIFY2(child(page.get(), column)->isEnabled(), qPrintable(column));
                QVERIFY2(required.contains(column), qPrintable(column));
            }
        }
        QVERIFY(!child(page.get(), QStringLiteral("label_5"))->isVisible());
    }

    void theStudioFieldsCarryTheirHints_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("hint");
        // The text comes from the page itself, so a new wording of this hint needs no change here;
        // the other hints are written out and do.
        QTest::newRow("work plan") << "workPlan" << ImSkillMasterStudioPage::workPlanHint();
        QTest::newRow("directions")
            << "mainWorkDirections"
            << QStringLiteral("须对应《产业基础创新发展目录》中“基础制造工艺及装备”所列方向");
        QTest::newRow("funds") << "fundUtilizationPlan"
                               << QStringLiteral("包括经费的专项管理办法、计划用途等。");
        QTest::newRow("support")
            << "entSupportSitu"
            << QStringLiteral(
                   "企业拟给予技能大师工作室配套的硬软件、场地、资金、政策等支持和激励措施。");
        QTest::newRow("area") << "studioArea"
                              << QStringLiteral("工作室面积（㎡） 请保留两位小数。");
    }
    void theStudioFieldsCarryTheirHints()
    {
        QFETCH(QString, field);
        QFETCH(QString, hint);
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        auto page = makeShownPage(kStudio);
        QWidget *widget = child(page.get(), field);
        QCOMPARE(widget->toolTip(), hint);
        // Read as a property by name, because line edits and text edits both have it but share no
        // base class that declares it. A widget without the property gives an empty text and
        // fails.
        QCOMPARE(widget->property("placeholderText").toString(), hint);
    }
};

// Registers the class with the page tests; the moc file below belongs to this source file, since
// the class is declared in it.
KEP_REGISTER_PAGE_TEST(EntFiguresPageTest)
#include "test_entfigures.moc"
