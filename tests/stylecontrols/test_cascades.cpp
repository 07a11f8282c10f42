/*
 * Checks how linked boxes fill, lock and clear one another: province, city and district,
 * classification levels, title series and title, and country, university and its names. A test
 * creates the boxes, hands them to a KEPBind object, changes an upper box and compares the lower
 * ones with the lists KEPBaseData gives for the same keys. Two kinds of change are kept apart,
 * because the binders may answer them differently: setCurrentText acts as the program filling in a
 * row, while typeInto and chooseEntry act as the user.
 */
#include "KEPBaseData.h"
#include "KEPCascadeBinders.h"
#include "KEPDomainComboBoxes.h"
#include "KEPTestSupport.h"
#include "StyleControlsTests.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

using KEPTest::itemsOf;

KEPBaseData *data()
{
    return KEPBaseData::getData();
}

// Used as province and as city alike: the districts are looked up with getArea(beijing, beijing).
const QString beijing = QStringLiteral("北京市");
const QString dongcheng = QStringLiteral("东城区");

// The boxes are children of page, which is held by value, so they are destroyed with the form and
// the raw pointers must not outlive it.
struct RegionForm
{
    RegionForm()
    {
        province = new KEPProviceComboBox(&page);
        city = new KEPCityComboBox(&page);
        area = new KEPAreaComboBox(&page);
        // The binder comes last because it needs all three boxes. No pointer to it is kept, as the
        // tests look only at its effect on the boxes.
        new KEPBindProviceCityArea(province, city, area);
    }

    QWidget page;
    KEPProviceComboBox *province;
    KEPCityComboBox *city;
    KEPAreaComboBox *area;
};

// Creates no binder, unlike RegionForm, because the tests attach different ones to the same four
// widgets, some of them after setting values first.
struct UniversityForm
{
    UniversityForm()
    {
        auto *layout = new QVBoxLayout(&page);
        country = new QComboBox(&page);
        country->addItems(data()->getOptions(OptionNationality));
        university = new QComboBox(&page);
        otherName = new QLineEdit(&page);
        englishName = new QLineEdit(&page);
        for (QWidget *widget : QList<QWidget *>{country, university, otherName, englishName}) {
            layout->addWidget(widget);
        }
    }

    void showPage()
    {
        page.show();
        // A failing QVERIFY returns from this helper only. The test is marked as failed, but the
        // calling function goes on.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }

    QWidget page;
    QComboBox *country;
    QComboBox *university;
    QLineEdit *otherName;
    QLineEdit *englishName;
};

} // namespace

class TestCascades : public QObject
{
    Q_OBJECT

private slots:
    void regionStartsWithProvincesAndLockedLowerLevels();
    void chongqingOffersOnlyTheMunicipality();
    void aTextThatIsNoItemDisablesTheLevelBelow();
    void loadingUpperLevelFirstRestoresAllLevels();
    void loadingTheLowerLevelFirstKeepsIt();
    void sameProvinceTwiceKeepsTheLowerLevels();
    void emptyingTheProvinceLocksCityAndDistrict();
    void regionToleratesMissingLowerLevels();
    void everyCityOffersDistrictsOrLocksTheDistrict();
    void classificationLevelsFollowTheirUpperItems();
    void classificationTextThatIsNoItemLocksTheLevelsBelow();
    void reenabledLevelKeepsItsContainsMatching();
    void processLevelNeedsOnlyADomainText();
    void noSeriesSelectsTheNoTitle();
    void emptySeriesKeepsTheTitleEnabled();
    void reducedTitleTableOffersFourSeries();
    void popupIsWidenedToTheWidestItem();
    void emptyCountryLocksTheUniversity();
    void otherUniversityAsksForItsName();
    void englishNameIsLookedUpOrTypedAbroad_data();
    void englishNameIsLookedUpOrTypedAbroad();
    void doctoralUniversityDiesWithItsCombo();
    void universityEnglishNameFollowsTheChoice();
};

void TestCascades::regionStartsWithProvincesAndLockedLowerLevels()
{
    RegionForm form;
    QCOMPARE(itemsOf(form.province), data()->getProvince());
    QVERIFY(form.province->currentText().isEmpty());
    QVERIFY(!form.city->isEnabled());
    QVERIFY(!form.area->isEnabled());
    // Before any province is set the city list has no entry at all. After an unknown province it
    // holds a single empty one.
    QCOMPARE(form.city->count(), 0);
}

void TestCascades::chongqingOffersOnlyTheMunicipality()
{
    RegionForm form;
    form.province->setCurrentText(QStringLiteral("重庆市"));
    // The list begins with an empty entry for no choice; the municipality is then its own only
    // city.
    QCOMPARE(itemsOf(form.city), (QStringList{QString(), QStringLiteral("重庆市")}));
    QVERIFY(form.city->isEnabled());
}

void TestCascades::aTextThatIsNoItemDisablesTheLevelBelow()
{
    RegionForm form;
    // The beginning of 北京市, but not an item itself. Only the full text of an item may open the
    // level below, or half-typed names would already unlock it.
    form.province->setCurrentText(QStringLiteral("北"));
    QCOMPARE(itemsOf(form.city), QStringList{QString()});
    QVERIFY(!form.city->isEnabled());

    form.province->setCurrentText(beijing);
    QCOMPARE(itemsOf(form.city), data()->getCity(beijing));
    QVERIFY(form.city->isEnabled());
}

void TestCascades::loadingUpperLevelFirstRestoresAllLevels()
{
    RegionForm form;
    form.province->setCurrentText(beijing);
    form.city->setCurrentText(beijing);
    form.area->setCurrentText(dongcheng);

    QCOMPARE(form.province->currentText(), beijing);
    QCOMPARE(form.city->currentText(), beijing);
    QCOMPARE(form.area->currentText(), dongcheng);
    QCOMPARE(itemsOf(form.area), data()->getArea(beijing, beijing));
    QVERIFY(form.area->isEnabled());
}

// A row shows its region whatever the order its columns are written in.
void TestCascades::loadingTheLowerLevelFirstKeepsIt()
{
    RegionForm form;
    // The district arrives while its box has no matching list. The text has to wait there until
    // the province comes last: that fills the cities, 北京市 is found among them, and the districts
    // of 北京市 then include 东城区.
    form.area->setCurrentText(dongcheng);
    form.city->setCurrentText(beijing);
    form.province->setCurrentText(beijing);

    QCOMPARE(form.city->currentText(), beijing);
    QCOMPARE(itemsOf(form.city), data()->getCity(beijing));
    QVERIFY(form.city->isEnabled());
    QCOMPARE(form.area->currentText(), dongcheng);
    QCOMPARE(itemsOf(form.area), data()->getArea(beijing, beijing));
    QVERIFY(form.area->isEnabled());
}

void TestCascades::sameProvinceTwiceKeepsTheLowerLevels()
{
    RegionForm form;
    form.province->setCurrentText(beijing);
    form.city->setCurrentText(beijing);
    form.area->setCurrentText(dongcheng);

    // Writing the value that is already there must not count as a change, since refilling the city
    // list would lose the city and the district.
    form.province->setCurrentText(beijing);

    QCOMPARE(form.city->currentText(), beijing);
    QCOMPARE(form.area->currentText(), dongcheng);
    QCOMPARE(itemsOf(form.area), data()->getArea(beijing, beijing));
}

void TestCascades::emptyingTheProvinceLocksCityAndDistrict()
{
    RegionForm form;
    form.province->setCurrentText(beijing);
    form.city->setCurrentText(beijing);
    form.area->setCurrentText(dongcheng);

    // A row without a province locks the levels below and keeps their texts.
    form.province->setCurrentText(QString());
    QVERIFY(!form.city->isEnabled());
    QCOMPARE(form.city->currentText(), beijing);
    QVERIFY(!form.area->isEnabled());

    // The user's choice of another province empties them.
    form.province->setCurrentText(beijing);
    // The province was put back first, because emptying a box that is already empty would be no
    // change. Typing counts as an act of the user, so the lower texts go, whereas setCurrentText
    // above kept them.
    KEPTest::typeInto(form.province, QString());
    QVERIFY(!form.city->isEnabled());
    QVERIFY(form.city->currentText().isEmpty());
    QVERIFY(!form.area->isEnabled());
    QVERIFY(form.area->currentText().isEmpty());
    QCOMPARE(itemsOf(form.area), QStringList{QString()});
}

void TestCascades::regionToleratesMissingLowerLevels()
{
    QWidget page;
    auto *province = new KEPProviceComboBox(&page);
    new KEPBindProviceCityArea(province, nullptr, nullptr);
    // There is nothing to compare here: the binder only has to get through the change with both
    // lower boxes null.
    province->setCurrentText(beijing);

    auto *otherProvince = new KEPProviceComboBox(&page);
    auto *city = new KEPCityComboBox(&page);
    new KEPBindProviceCityArea(otherProvince, city, nullptr);
    otherProvince->setCurrentText(beijing);
    city->setCurrentText(beijing);
    QCOMPARE(city->currentText(), beijing);
}

// The shipped region table: a city either offers its districts, or leaves
// the district empty and disabled, which no check demands.
void TestCascades::everyCityOffersDistrictsOrLocksTheDistrict()
{
    // One form serves the whole table, so the district box also has to change correctly between
    // open and locked from one city to the next.
    RegionForm form;
    QStringList withoutDistricts;
    for (const QString &province : data()->getProvince()) {
        if (province.isEmpty()) {
            continue;
        }
        form.province->setCurrentText(province);
        for (const QString &city : itemsOf(form.city)) {
            if (city.isEmpty()) {
                continue;
            }
            form.city->setCurrentText(city);
            const QStringList districts = data()->getArea(province, city);
            // The list from getArea counts its empty entry, so a size of 1 means no district at
            // all and 2 means one district.
            const bool offered = districts.size() > 1;
            QVERIFY2(form.area->isEnabled() == offered, qPrintable(province + city));
            QCOMPARE(itemsOf(form.area), offered ? districts : QStringList{QString()});
            QVERIFY(form.area->currentText().isEmpty());
            if (!offered) {
                withoutDistricts << city;
            }
        }
    }
    // The names are collected in table order, so new region data that adds, drops or moves a city
    // without districts fails here and this list has to follow.
    QCOMPARE(withoutDistricts, (QStringList{QStringLiteral("东莞市"), QStringLiteral("中山市"),
                                            QStringLiteral("儋州市")}));

    // Back to a city with districts, the district opens again.
    form.province->setCurrentText(beijing);
    form.city->setCurrentText(beijing);
    QVERIFY(form.area->isEnabled());
}

void TestCascades::classificationLevelsFollowTheirUpperItems()
{
    QWidget page;
    auto *level1 = new KEPNationalIndustryClassify1ComboBox(&page);
    auto *level2 = new KEPNationalIndustryClassify2ComboBox(&page);
    auto *level3 = new KEPNationalIndustryClassify3ComboBox(&page);
    new KEPBindNationalIndustryClassify(level1, level2, level3);
    // Two empty keys ask for the top level. A section with an empty second key gives the level
    // below it, and both keys together give the third.
    const QStringList sections = data()->getIndustryClassification(QString(), QString());
    QCOMPARE(itemsOf(level1), sections);
    // Index 1 skips the empty entry at the front. If the list is too short, value returns an empty
    // string instead of asserting, which the check on division below catches.
    const QString section = sections.value(1);
    const QString division = data()->getIndustryClassification(section, QString()).value(1);
    QVERIFY(!division.isEmpty());

    level1->setCurrentText(section);
    QVERIFY(level2->isEnabled());
    QVERIFY(level2->isEditable());
    // One choice opens one level only; the third waits for a valid second.
    QVERIFY(!level3->isEnabled());

    level2->setCurrentText(division);
    QVERIFY(level3->isEnabled());
    QVERIFY(level3->isEditable());
    QCOMPARE(itemsOf(level3), data()->getIndustryClassification(section, division));
}

void TestCascades::classificationTextThatIsNoItemLocksTheLevelsBelow()
{
    QWidget page;
    auto *level1 = new KEPTechnicalFieldsClassify1ComboBox(&page);
    auto *level2 = new KEPTechnicalFieldsClassify2ComboBox(&page);
    auto *level3 = new KEPTechnicalFieldsClassify3ComboBox(&page);
    new KEPBindTechnicalFieldsClassify(level1, level2, level3);
    const QString first = data()->getTechFields(QString(), QString()).value(1);
    level1->setCurrentText(first);
    QVERIFY(level2->isEnabled());

    // A valid name with one more character, so that a match on the beginning would wrongly leave
    // the lower levels open.
    level1->setCurrentText(first + QStringLiteral("某"));

    QVERIFY(!level2->isEnabled());
    // A locked level is also made non-editable, and its list shrinks to one empty entry. The third
    // level has to follow although only the first was changed.
    QVERIFY(!level2->isEditable());
    QCOMPARE(itemsOf(level2), QStringList{QString()});
    QVERIFY(!level3->isEnabled());
    QVERIFY(!level3->isEditable());
}

void TestCascades::reenabledLevelKeepsItsContainsMatching()
{
    QWidget page;
    auto *level1 = new KEPTechnicalFieldsClassify1ComboBox(&page);
    auto *level2 = new KEPTechnicalFieldsClassify2ComboBox(&page);
    auto *level3 = new KEPTechnicalFieldsClassify3ComboBox(&page);
    new KEPBindTechnicalFieldsClassify(level1, level2, level3);
    const QString first = data()->getTechFields(QString(), QString()).value(1);
    // The unknown text locks the second level and the valid one opens it again. Qt deletes the
    // line edit when a box stops being editable and sets up a default completer, which matches
    // beginnings, when it becomes editable again, so the matching has to be configured anew each
    // time.
    level1->setCurrentText(QStringLiteral("无此领域"));
    level1->setCurrentText(first);

    QVERIFY(level2->isEditable());
    QCompleter *completer = level2->completer();
    // Ends the test before the null pointer would be used below.
    QVERIFY(completer != nullptr);
    QCOMPARE(completer->filterMode(), Qt::MatchContains);
    QCOMPARE(completer->caseSensitivity(), Qt::CaseInsensitive);
}

void TestCascades::processLevelNeedsOnlyADomainText()
{
    QWidget page;
    auto *level1 = new KEPAdvTechMastered1ComboBox(&page);
    auto *level2 = new KEPAdvTechMastered2ComboBox(&page);
    new KEPBindAdvTechMasteredClassify(level1, level2);
    const QString domain = data()->getAdvTechMasteredClassification(QString()).value(1);

    level1->setCurrentText(domain);
    QVERIFY(level2->isEnabled());
    QCOMPARE(itemsOf(level2), data()->getAdvTechMasteredClassification(domain));

    // A text of the user's own also opens the second level here, whereas the technical fields lock
    // it for a text that is no item. Only an empty domain locks it.
    level1->setCurrentText(QStringLiteral("自定义"));
    QVERIFY(level2->isEnabled());
    level1->setCurrentText(QString());
    QVERIFY(!level2->isEnabled());
}

void TestCascades::noSeriesSelectsTheNoTitle()
{
    QWidget page;
    auto *series = new KEPTechDuties1ComboBox(&page);
    auto *title = new KEPTechDuties2ComboBox(&page);
    new KEPBindTechDuties(series, title);

    KEPTest::typeInto(series, QStringLiteral("无"));

    QCOMPARE(itemsOf(title), data()->getTechDuties(QStringLiteral("无")));
    // Nobody chose this title: a series of 无 sets the title to 无 by itself and leaves the box
    // enabled.
    QCOMPARE(title->currentText(), QStringLiteral("无"));
    QVERIFY(title->isEnabled());
}

void TestCascades::emptySeriesKeepsTheTitleEnabled()
{
    QWidget page;
    auto *series = new KEPTechDuties1ComboBox(&page);
    auto *title = new KEPTechDuties2ComboBox(&page);
    new KEPBindTechDuties(series, title);
    series->setCurrentText(QStringLiteral("高等学校教师"));
    title->setCurrentText(QStringLiteral("教授"));
    QVERIFY(title->isEnabled());

    // Emptying the series clears the title but does not lock it, unlike the region levels, so a
    // title can still be typed freely.
    KEPTest::typeInto(series, QString());

    // No entry at all, not even the empty one that a locked region level keeps.
    QCOMPARE(title->count(), 0);
    QVERIFY(title->currentText().isEmpty());
    QVERIFY(title->isEnabled());
    QVERIFY(title->isEditable());
}

void TestCascades::reducedTitleTableOffersFourSeries()
{
    QWidget page;
    auto *series = new KEPTechDuties1ComboBox(&page);
    auto *title = new KEPTechDuties2ComboBox(&page);
    new KEPBindTechDutiesPart(series, title);

    // The box classes are the same as with the full table, so the shorter list has to come from
    // the binder.
    QCOMPARE(itemsOf(series), (QStringList{QString(), QStringLiteral("高等学校教师"),
                                           QStringLiteral("自然科学研究人员"),
                                           QStringLiteral("工程技术人员"), QStringLiteral("无")}));
    series->setCurrentText(QStringLiteral("工程技术人员"));
    QCOMPARE(itemsOf(title), data()->getTechDutiesPart(QStringLiteral("工程技术人员")));
}

void TestCascades::popupIsWidenedToTheWidestItem()
{
    RegionForm form;
    form.city->resize(30, 25);
    form.province->setCurrentText(beijing);
    form.city->setCurrentText(beijing);

    const QFontMetrics metrics(form.area->font());
    int widest = 0;
    for (const QString &area : data()->getArea(beijing, beijing)) {
        widest = std::max(widest, metrics.horizontalAdvance(area));
    }
    // The popup needs 40 pixels beyond the widest name: if that name measures 60 pixels, the view
    // must be at least 100 wide, however narrow the box is.
    QVERIFY(form.area->view()->minimumWidth() >= widest + 40);
}

void TestCascades::emptyCountryLocksTheUniversity()
{
    UniversityForm form;
    new KEPBindCountryUniversityChineseEnglishName(form.country, form.university, form.otherName,
                                                   form.englishName);
    QVERIFY(!form.university->isEnabled());

    form.country->setCurrentText(QStringLiteral("美国"));
    QVERIFY(form.university->isEnabled());
    QCOMPARE(itemsOf(form.university), data()->getUniversitys(QStringLiteral("美国")));
    // The entry for a university that is not listed comes last, after the names.
    QCOMPARE(itemsOf(form.university).last(), QStringLiteral("其他"));

    form.university->setCurrentText(QStringLiteral("哈佛大学"));
    // Here even a change by the program empties the lower box; the region binder keeps the city in
    // the same situation.
    form.country->setCurrentText(QString());
    QVERIFY(!form.university->isEnabled());
    QVERIFY(form.university->currentText().isEmpty());
}

void TestCascades::otherUniversityAsksForItsName()
{
    UniversityForm form;
    new KEPBindCountryUniversityChineseEnglishName(form.country, form.university, form.otherName,
                                                   form.englishName);
    // isVisible is false for every child of a window that is not shown, so the page has to be on
    // screen before the name field is checked.
    form.showPage();
    form.country->setCurrentText(QStringLiteral("美国"));

    form.university->setCurrentText(QStringLiteral("其他"));
    QVERIFY(form.otherName->isVisible());
    form.university->setCurrentText(QStringLiteral("哈佛大学"));
    QVERIFY(form.otherName->isHidden());

    // The name field depends on the university box being visible as well: with that box hidden,
    // choosing 其他 must not bring up a field that belongs to it.
    form.university->hide();
    form.university->setCurrentText(QStringLiteral("其他"));
    QVERIFY(form.otherName->isHidden());
}

void TestCascades::englishNameIsLookedUpOrTypedAbroad_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("university");
    QTest::addColumn<QString>("englishName");
    QTest::addColumn<bool>("typed");

    QTest::newRow("known name") << "美国"
                                << "哈佛大学"
                                << "Harvard University" << false;
    // The one case in which the user types the English name: an unlisted university in a foreign
    // country.
    QTest::newRow("other abroad") << "美国"
                                  << "其他"
                                  << "" << true;
    // The university is on the list but has no English name to look up. The field is emptied and
    // stays locked, since typing is reserved for 其他 abroad.
    QTest::newRow("unknown at home") << "中国"
                                     << "中国石油大学（北京）"
                                     << "" << false;
    // 中国香港 is treated like the home country, so 其他 does not open the field here.
    QTest::newRow("other in Hong Kong") << "中国香港"
                                        << "其他"
                                        << "" << false;
}

void TestCascades::englishNameIsLookedUpOrTypedAbroad()
{
    QFETCH(QString, country);
    QFETCH(QString, university);
    QFETCH(QString, englishName);
    QFETCH(bool, typed);
    UniversityForm form;
    new KEPBindCountryUniversityChineseEnglishName(form.country, form.university, form.otherName,
                                                   form.englishName);
    // A leftover value, so that the rows expecting an empty name prove that the field is cleared
    // and not merely never filled.
    form.englishName->setText(QStringLiteral("old"));

    QVERIFY(KEPTest::chooseEntry(form.country, country));
    // Makes sure the entry is offered at all, so that a gap in the table is told apart from a
    // failed choice.
    QVERIFY(itemsOf(form.university).contains(university));
    QVERIFY(KEPTest::chooseEntry(form.university, university));

    QCOMPARE(form.englishName->text(), englishName);
    QCOMPARE(form.englishName->isEnabled(), typed);
}

void TestCascades::doctoralUniversityDiesWithItsCombo()
{
    UniversityForm form;
    // The country is set before the binder exists, so the binder has to take the present state
    // into account when it is created and must leave the university open.
    form.country->setCurrentText(QStringLiteral("美国"));
    // A height set only for this test; the binder has to carry it over to the name field, whose
    // maximum height is compared below.
    form.university->setFixedHeight(33);
    auto *binder =
        new KEPBindPhdCountryUniversityChineseName(form.country, form.university, form.otherName);
    QCOMPARE(binder->parent(), form.university);
    QCOMPARE(form.otherName->maximumHeight(), 33);
    QVERIFY(form.university->isEnabled());

    // QPointer becomes null when its object is destroyed, which shows the end of the binder
    // without touching freed memory.
    QPointer<QObject> watch(binder);
    // The box removes itself from the page on deletion, so the page does not delete it a second
    // time. form.university dangles from here on.
    delete form.university;
    QVERIFY(watch.isNull());
}

void TestCascades::universityEnglishNameFollowsTheChoice()
{
    UniversityForm form;
    form.university->addItems(data()->getUniversitys(QStringLiteral("美国")));
    // Locked in advance: this binder writes the name but must not change whether the field is
    // enabled, as the last check confirms.
    form.englishName->setEnabled(false);
    new KEPBindUniversityEnglishName(form.university, form.englishName);

    QVERIFY(KEPTest::chooseEntry(form.university, QStringLiteral("哈佛大学")));
    QCOMPARE(form.englishName->text(), QStringLiteral("Harvard University"));
    QVERIFY(KEPTest::chooseEntry(form.university, QStringLiteral("其他")));
    QVERIFY(form.englishName->text().isEmpty());

    // A row filled in keeps its own name.
    form.englishName->setText(QStringLiteral("Harvard"));
    // The choice really changes, from 其他 to 哈佛大学, but the program makes it. The lookup would give
    // Harvard University, so the shorter text shows that it did not run.
    form.university->setCurrentText(QStringLiteral("哈佛大学"));
    QCOMPARE(form.englishName->text(), QStringLiteral("Harvard"));
    QVERIFY(!form.englishName->isEnabled());
}

// The constructor of this object adds the class to the list before main starts; the variable
// itself is not used again.
static RegisterStyleControlsTest<TestCascades> registerTestCascades;
#include "test_cascades.moc"
