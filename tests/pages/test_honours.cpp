/*
 * Tests four honour and award dialogs and the list pages that open them. One set of cases drives
 * all four: a dialog's class name travels through the data rows as a key, and small helpers turn
 * it into the matching dialog, page or record type. Some cases work on a dialog alone and check
 * how type and name decide the fields, choices and hints; others go through a page, with a queued
 * handler acting as the user inside the modal dialog, and then check the message boxes, the table
 * and the stored row. A declaration has to exist before the widgets are built, and stored rows
 * have to be in it before the page is.
 */
#include "KEPPageTestSupport.h"

#include "ImBasicTechHonorDialog.h"
#include "ImBasicTechHonorPage.h"
#include "ImEngTechHonorDialog.h"
#include "ImEngTechHonorPage.h"
#include "ImOrtherHonorDialog.h"
#include "ImOrtherHonorPage.h"
#include "ImPersonHonorDialog.h"
#include "ImPersonHonorPage.h"
#include "KEPAutoTableWidget.h"
#include "KEPEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace KEPPageTest;

namespace {

// These four names are the keys that makeDialog, makePage, storeRow and firstRow branch on. Each
// of those treats whatever is not one of the first three as the personal dialog, so a mistyped key
// would quietly test that one.
const QString kBasic = QStringLiteral("ImBasicTechHonorDialog");
const QString kEng = QStringLiteral("ImEngTechHonorDialog");
const QString kOther = QStringLiteral("ImOrtherHonorDialog");
const QString kPerson = QStringLiteral("ImPersonHonorDialog");

// Hints expected on the department box: the first where a choice is to be made, the second where
// the awarding body has to be typed in full.
const QString kChoose = QStringLiteral("请选择");
const QString kFullName = QStringLiteral("请填写规范的颁发部门全称");
const QString kStateCouncil = QStringLiteral("中华人民共和国国务院");
const QString kFormat = QStringLiteral("排名（个人排序/总人数） 不符合格式");
const QString kNoClass = QStringLiteral("荣誉奖项等级还未选择");
// A list the user types into instead of choosing.
const QStringList kFreeText = {QStringLiteral("<free text>")};

// The expected lists are compared with a box item by item, so order counts, and so does the
// leading empty entry, which stands for nothing chosen yet.
const QStringList kAwards = {"",
                             "国家最高科学技术奖",
                             "国家科学技术进步奖",
                             "国家技术发明奖",
                             "国家自然科学奖",
                             "国际科学技术合作奖",
                             "其他"};
// The full list of levels is expected where the honour is one the form does not know by name; a
// known honour gets the national level alone.
const QStringList kAllLevels = {"", "世界级", "国家级", "省部级", "其他"};
const QStringList kNational = {"", "国家级"};
const QStringList kInventionClasses = {"", "特等奖", "一等奖", "二等奖", "三等奖", "四等奖"};
// The fields that come and go with type and name. shownFields reports them in this order, so an
// expected list must follow it too: rank and ranking together are written as {"rank", "ranking"},
// not the other way round.
const QStringList kOptionalFields = {"rank", "name_o", "grade", "ranking"};

// Builds the dialog for a key and shows it without running it modally, so the test can go on
// setting fields while it is open. The caller owns it.
std::unique_ptr<QDialog> makeDialog(const QString &className)
{
    std::unique_ptr<QDialog> dialog;
    if (className == kBasic) {
        dialog = std::make_unique<ImBasicTechHonorDialog>();
    } else if (className == kEng) {
        dialog = std::make_unique<ImEngTechHonorDialog>();
    } else if (className == kOther) {
        dialog = std::make_unique<ImOrtherHonorDialog>();
    } else {
        dialog = std::make_unique<ImPersonHonorDialog>();
    }
    // A child widget counts as visible only when its window is shown. Without this, shownFields
    // would return an empty list for every form.
    dialog->show();
    return dialog;
}

// Takes the dialog's key rather than the page's own name, so one data column picks both the dialog
// and the page that opens it. Rows the page is to list must be stored before the call.
std::unique_ptr<QWidget> makePage(const QString &dialogClass)
{
    std::unique_ptr<QWidget> page;
    if (dialogClass == kBasic) {
        page = std::make_unique<ImBasicTechHonorPage>();
    } else if (dialogClass == kEng) {
        page = std::make_unique<ImEngTechHonorPage>();
    } else if (dialogClass == kOther) {
        page = std::make_unique<ImOrtherHonorPage>();
    } else {
        page = std::make_unique<ImPersonHonorPage>();
    }
    page->show();
    return page;
}

QComboBox *box(const QDialog *dialog, const QString &name)
{
    return child<QComboBox>(dialog, name);
}

// The items of a choice, or kFreeText for a box that takes any text.
QStringList offered(const QComboBox *box)
{
    // An editable box with no items is plain free text. An editable box that still holds items
    // gives a marker that no expected list contains, so a form that opens the box for typing but
    // forgets to clear its old choices fails the comparison.
    if (box->isEditable()) {
        return box->count() == 0 ? kFreeText : QStringList{QStringLiteral("<editable list>")};
    }
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

QString placeholderOf(const QComboBox *box)
{
    // An editable box has a line edit, which carries the hint; a box that only offers choices has
    // none, and its own placeholder is read instead.
    return box->lineEdit() != nullptr ? box->lineEdit()->placeholderText() : box->placeholderText();
}

// A field counts as shown only if the dialog has it and it is visible, so a dialog lacking one of
// the optional fields is treated like one that hides it.
QStringList shownFields(const QDialog *dialog)
{
    QStringList shown;
    for (const QString &name : kOptionalFields) {
        QWidget *field = child(dialog, name);
        if (field != nullptr && field->isVisible()) {
            shown << name;
        }
    }
    return shown;
}

// The type first, then the name, as a user and a stored row's load do.
void choose(QDialog *dialog, const QString &type, const QString &name)
{
    // The order matters: changing the type empties the name, so a name set first would be lost.
    setText(dialog, QStringLiteral("honorType"), type);
    setText(dialog, QStringLiteral("name"), name);
}

// Fills a fresh record by column name and stores it. Columns not in the map keep what a new record
// holds, so a test need only name the fields it cares about.
template <typename T> void storeAs(Declaration &declaration, const QHash<QString, QString> &values)
{
    T row;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        row.setValue(it.key(), it.value());
    }
    declaration.store(row);
}

// Stores a row of the dialog's list.
void storeRow(Declaration &declaration, const QString &dialog,
              const QHash<QString, QString> &values)
{
    if (dialog == kBasic) {
        storeAs<Declarer_ImBasicTechHonor>(declaration, values);
    } else if (dialog == kEng) {
        storeAs<Declarer_ImEngTechHonor>(declaration, values);
    } else if (dialog == kOther) {
        storeAs<Declarer_ImOrtherHonor>(declaration, values);
    } else {
        storeAs<Declarer_ImPersonHonor>(declaration, values);
    }
}

// Reads a stored row back as a map from column to text, so that a test can compare a whole row in
// one step and catch a change in a column it never touched.
template <typename T> QHash<QString, QString> firstAs(const Declaration &declaration)
{
    QHash<QString, QString> texts;
    const T row = declaration.first<T>();
    for (const QString &column : T::columns()) {
        // Map equality needs the same keys on both sides. aStoredAwardReopensWithItsNameAndClass
        // compares the result with the eight texts it stored, and this column would be a ninth
        // key.
        if (column != QLatin1String("_USE_FOR_CHECK")) {
            texts.insert(column, row.getStringOrEmpty(column));
        }
    }
    return texts;
}

// The texts of the first stored row of the dialog's list.
QHash<QString, QString> firstRow(const Declaration &declaration, const QString &dialog)
{
    if (dialog == kBasic) {
        return firstAs<Declarer_ImBasicTechHonor>(declaration);
    }
    if (dialog == kEng) {
        return firstAs<Declarer_ImEngTechHonor>(declaration);
    }
    if (dialog == kOther) {
        return firstAs<Declarer_ImOrtherHonor>(declaration);
    }
    return firstAs<Declarer_ImPersonHonor>(declaration);
}

// Enters fields in a fixed order, since a hash iterates in no particular one and a type entered
// after the name would empty the name again. The column list of one record serves for all four
// dialogs; a field missing from that list is skipped without a word.
void enterInColumnOrder(QDialog *dialog, const QHash<QString, QString> &fields)
{
    for (const QString &column : Declarer_ImBasicTechHonor::columns()) {
        if (fields.contains(column)) {
            setText(dialog, column, fields.value(column));
        }
    }
}

} // namespace

// Qt Test finds the cases as private slots and pairs each with the slot of the same name ending in
// _data. In each case the declaration is a local declared before the dialog or page, so the
// widgets are destroyed first and never outlive it.
class HonourDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row. The read-only mode is set through a static call and so is not
    // tied to one form; resetting it here keeps a mode left on by another test from reaching these
    // dialogs.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void typeAndNameSetTheForm_data();
    void typeAndNameSetTheForm();
    void switchingTheTypeEmptiesWhatItHides_data();
    void switchingTheTypeEmptiesWhatItHides();
    void anEngineeringHonourWithAnOtherNameEmptiesTheDepartmentAtEveryChange();
    void returnKeepsATypedNameOrDepartmentWhereTheBoxIsFreeText_data();
    void returnKeepsATypedNameOrDepartmentWhereTheBoxIsFreeText();
    void theNonPublicEconomyHonourGivesTheDepartmentTwoLines();

    void savingChecksAnAwardAndKeepsTheDialogOpen_data();
    void savingChecksAnAwardAndKeepsTheDialogOpen();

    void theListShowsAnAwardsClassAfterItsName_data();
    void theListShowsAnAwardsClassAfterItsName();
    void aStoredAwardReopensWithItsNameAndClass_data();
    void aStoredAwardReopensWithItsNameAndClass();
    void aNameHoldingASlashSurvivesAnEditUnchanged_data();
    void aNameHoldingASlashSurvivesAnEditUnchanged();
    void aSixthRowCannotBeAdded_data();
    void aSixthRowCannotBeAdded();
};

// Each row names a type and a name to choose and gives the whole state expected afterwards. For
// example, an honour named 其他 in the basic dialog must show name_o and grade, offer all levels,
// and turn the department into free text with the full-name hint. The ranks column is compared
// only where rank is among the shown fields; elsewhere its empty list is just a filler.
void HonourDialogsTest::typeAndNameSetTheForm_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("grades");
    QTest::addColumn<QStringList>("ranks");
    QTest::addColumn<QStringList>("departments");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("toolTip");

    const QStringList basicHonours = {"", "中华技能大奖", "全国技术能手", "其他"};
    const QStringList ministry = {"", "中华人民共和国人力资源和社会保障部"};
    const QStringList council = {"", kStateCouncil};
    // With no name chosen yet the department box holds a single empty entry: {""} means one blank
    // item, which is not the same as an empty list.
    QTest::newRow("basic: a new dialog") << kBasic << "荣誉"
                                         << "" << QStringList{"grade"} << basicHonours << kNational
                                         << QStringList() << QStringList{""} << kChoose << kChoose;
    QTest::newRow("basic: 中华技能大奖")
        << kBasic << "荣誉"
        << "中华技能大奖" << QStringList{"grade"} << basicHonours << kNational << QStringList()
        << ministry << kChoose << kChoose;
    QTest::newRow("basic: 全国技术能手")
        << kBasic << "荣誉"
        << "全国技术能手" << QStringList{"grade"} << basicHonours << kNational << QStringList()
        << ministry << kChoose << kChoose;
    // 其他 is the choice that opens the form up: the own name is asked for, the levels widen from
    // the national one to all, and the department can no longer be offered.
    QTest::newRow("basic: an other honour")
        << kBasic << "荣誉"
        << "其他" << QStringList{"name_o", "grade"} << basicHonours << kAllLevels << QStringList()
        << kFreeText << kFullName << kFullName;
    QTest::newRow("basic: an award not yet named")
        << kBasic << "奖项"
        << "" << QStringList{"ranking"} << kAwards << kNational << QStringList() << QStringList{""}
        << kChoose << kChoose;
    // The classes offered depend on the award. This one has five besides the blank entry, 国家自然科学奖
    // has two, and 国家最高科学技术奖 only 获得者. The rows that follow pin down one award each.
    QTest::newRow("basic: 国家技术发明奖")
        << kBasic << "奖项"
        << "国家技术发明奖" << QStringList{"rank", "ranking"} << kAwards << kNational
        << kInventionClasses << council << kChoose << kChoose;
    QTest::newRow("basic: 国家最高科学技术奖")
        << kBasic << "奖项"
        << "国家最高科学技术奖" << QStringList{"rank", "ranking"} << kAwards << kNational
        << QStringList{"", "获得者"} << council << kChoose << kChoose;
    QTest::newRow("basic: 国家自然科学奖")
        << kBasic << "奖项"
        << "国家自然科学奖" << QStringList{"rank", "ranking"} << kAwards << kNational
        << QStringList{"", "一等奖", "二等奖"} << council << kChoose << kChoose;
    QTest::newRow("basic: 国家科学技术进步奖")
        << kBasic << "奖项"
        << "国家科学技术进步奖" << QStringList{"rank", "ranking"} << kAwards << kNational
        << QStringList{"", "特等奖", "一等奖", "二等奖"} << council << kChoose << kChoose;
    QTest::newRow("basic: an other award")
        << kBasic << "奖项"
        << "其他" << QStringList{"name_o", "ranking"} << kAwards << kNational << QStringList()
        << kFreeText << kFullName << kFullName;

    // In this dialog an honour's name is typed, not chosen, and the department starts as free text
    // without a hint.
    QTest::newRow("engineering: a new dialog")
        << kEng << "荣誉"
        << "" << QStringList{"grade"} << kFreeText << kAllLevels << QStringList() << kFreeText << ""
        << "";
    QTest::newRow("engineering: a named honour")
        << kEng << "荣誉"
        << "全国优秀工程师" << QStringList{"grade"} << kFreeText << kAllLevels << QStringList()
        << kFreeText << ""
        << "";
    // The name is free text here, so 其他 is recognised inside a longer name. It changes only the
    // department's hint: name_o stays hidden, unlike in the dialogs where 其他 is an item of the
    // list.
    QTest::newRow("engineering: an honour named with 其他")
        << kEng << "荣誉"
        << "其他工程荣誉" << QStringList{"grade"} << kFreeText << kAllLevels << QStringList()
        << kFreeText << kFullName << kFullName;
    // For an award the grade box is expected to be empty altogether, while the basic dialog keeps
    // the national level in its hidden box.
    QTest::newRow("engineering: an award not yet named")
        << kEng << "奖项"
        << "" << QStringList{"ranking"} << kAwards << QStringList() << QStringList()
        << QStringList{""} << kChoose << kChoose;
    QTest::newRow("engineering: 国家技术发明奖")
        << kEng << "奖项"
        << "国家技术发明奖" << QStringList{"rank", "ranking"} << kAwards << QStringList()
        << kInventionClasses << council << kChoose << kChoose;
    QTest::newRow("engineering: 国际科学技术合作奖")
        << kEng << "奖项"
        << "国际科学技术合作奖" << QStringList{"rank", "ranking"} << kAwards << QStringList()
        << QStringList{"", "获得者"} << council << kChoose << kChoose;
    QTest::newRow("engineering: an other award")
        << kEng << "奖项"
        << "其他" << QStringList{"name_o", "ranking"} << kAwards << QStringList() << QStringList()
        << kFreeText << kFullName << kFullName;

    const QStringList labour = {"", "全国劳动模范", "全国五一劳动奖章", "其他"};
    QTest::newRow("other: a new dialog") << kOther << "荣誉"
                                         << "" << QStringList{"grade"} << labour << kNational
                                         << QStringList() << QStringList{""} << kChoose << kChoose;
    QTest::newRow("other: 全国五一劳动奖章")
        << kOther << "荣誉"
        << "全国五一劳动奖章" << QStringList{"grade"} << labour << kNational << QStringList()
        << QStringList{"", "中华全国总工会"} << kChoose << kChoose;
    QTest::newRow("other: 全国劳动模范")
        << kOther << "荣誉"
        << "全国劳动模范" << QStringList{"grade"} << labour << kNational << QStringList()
        << QStringList{"", "中共中央、中华人民共和国国务院"} << kChoose << kChoose;
    QTest::newRow("other: an other honour")
        << kOther << "荣誉"
        << "其他" << QStringList{"name_o", "grade"} << labour << kAllLevels << QStringList()
        << kFreeText << kFullName << kFullName;
    // Awards are free text in this dialog. The department becomes free text as well, yet keeps the
    // hint to choose until the name contains 其他, which the next row covers.
    QTest::newRow("other: an award keeps the honour's hint")
        << kOther << "奖项"
        << "" << QStringList{"ranking"} << kFreeText << kNational << QStringList() << kFreeText
        << kChoose << kChoose;
    QTest::newRow("other: an award named with 其他")
        << kOther << "奖项"
        << "其他科技奖" << QStringList{"ranking"} << kFreeText << kNational << QStringList()
        << kFreeText << kFullName << kFullName;

    const QStringList personal = {"",
                                  "全国劳动模范",
                                  "全国五一劳动奖章",
                                  "改革开放40年百名杰出民营企业家",
                                  "全国非公有制经济人士优秀中国特色社会主义事业建设者",
                                  "其他"};
    QTest::newRow("personal: a new dialog")
        << kPerson << "荣誉"
        << "" << QStringList{"grade"} << personal << kNational << QStringList() << QStringList{""}
        << kChoose << kChoose;
    QTest::newRow("personal: 全国劳动模范")
        << kPerson << "荣誉"
        << "全国劳动模范" << QStringList{"grade"} << personal << kNational << QStringList()
        << QStringList{"", "中共中央、中华人民共和国国务院"} << kChoose << kChoose;
    QTest::newRow("personal: 改革开放40年百名杰出民营企业家")
        << kPerson << "荣誉"
        << "改革开放40年百名杰出民营企业家" << QStringList{"grade"} << personal << kNational
        << QStringList() << QStringList{"", "中共中央统一战线工作部、中华全国工商业联合会"}
        << kChoose << kChoose;
    // The long department is one item: the adjacent string literals join into a single text, so
    // the box offers two entries, the blank one and this.
    QTest::newRow("personal: 全国非公有制经济人士优秀中国特色社会主义事业建设者")
        << kPerson << "荣誉"
        << "全国非公有制经济人士优秀中国特色社会主义事业建设者" << QStringList{"grade"} << personal
        << kNational << QStringList()
        << QStringList{"", "中共中央统一战线工作部、中华人民共和国工业和信息化部、"
                           "中华人民共和国人力资源和社会保障部、国家市场监督管理总局、"
                           "中华全国工商业联合会"}
        << kChoose << kChoose;
    // Here the placeholder and the tool tip differ, which is why they are separate columns. In the
    // rows of the other three dialogs they are equal.
    QTest::newRow("personal: an other honour")
        << kPerson << "荣誉"
        << "其他" << QStringList{"name_o", "grade"} << personal << kAllLevels << QStringList()
        << kFreeText << "请输入" << kFullName;
    QTest::newRow("personal: 国家技术发明奖")
        << kPerson << "奖项"
        << "国家技术发明奖" << QStringList{"rank", "ranking"} << kAwards << kNational
        << kInventionClasses << council << kChoose << kChoose;
    QTest::newRow("personal: an other award")
        << kPerson << "奖项"
        << "其他" << QStringList{"name_o", "ranking"} << kAwards << kNational << QStringList()
        << kFreeText << "请输入" << kFullName;
}

// Sets type and name on a new dialog and compares everything that depends on them. The name itself
// is compared too, because rebuilding the lists must not lose what was just chosen.
void HonourDialogsTest::typeAndNameSetTheForm()
{
    QFETCH(QString, dialog);
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, names);
    QFETCH(QStringList, grades);
    QFETCH(QStringList, ranks);
    QFETCH(QStringList, departments);
    QFETCH(QString, placeholder);
    QFETCH(QString, toolTip);
    Declaration declaration;
    std::unique_ptr<QDialog> form = makeDialog(dialog);
    // A new dialog must already stand on 荣誉. The rows called a new dialog then choose that same
    // type and an empty name, so they describe the form as it opens.
    QCOMPARE(textOf(form.get(), QStringLiteral("honorType")), QStringLiteral("荣誉"));
    choose(form.get(), type, name);

    QCOMPARE(shownFields(form.get()), shown);
    QCOMPARE(offered(box(form.get(), QStringLiteral("name"))), names);
    QCOMPARE(textOf(form.get(), QStringLiteral("name")), name);
    QCOMPARE(offered(box(form.get(), QStringLiteral("grade"))), grades);
    // rank is looked up only where it should be visible. No row of the other-honours dialog shows
    // it, so the lookup is never made there.
    if (shown.contains(QStringLiteral("rank"))) {
        QCOMPARE(offered(box(form.get(), QStringLiteral("rank"))), ranks);
    }
    QComboBox *department = box(form.get(), QStringLiteral("department"));
    QCOMPARE(offered(department), departments);
    // A choice still has to be made; free text starts empty.
    QCOMPARE(department->currentText(), QString());
    // The hint is read through placeholderOf because the department box is editable in some rows
    // and a plain choice in others.
    QCOMPARE(placeholderOf(department), placeholder);
    QCOMPARE(department->toolTip(), toolTip);
    // Hidden fields must be empty as well, so that no value stays behind where the user cannot see
    // it. A field the dialog does not have is passed over.
    for (const QString &field : kOptionalFields) {
        if (!shown.contains(field) && child(form.get(), field) != nullptr) {
            QVERIFY2(textOf(form.get(), field).isEmpty(), qPrintable(field));
        }
    }
}

// The honours are picked so that every field can be filled before the switch: a name with 其他 opens
// all levels, among them 省部级, and a department that takes any text. With a known honour the level
// list would hold only 国家级.
void HonourDialogsTest::switchingTheTypeEmptiesWhatItHides_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("honour");
    QTest::addColumn<QString>("award");
    QTest::newRow("basic") << kBasic << "其他"
                           << "国家技术发明奖";
    QTest::newRow("engineering") << kEng << "其他荣誉"
                                 << "国家技术发明奖";
    QTest::newRow("other") << kOther << "其他"
                           << "科技奖";
    QTest::newRow("personal") << kPerson << "其他"
                              << "国家技术发明奖";
}

// Goes from honour to award and back, checking each time that the fields of the type just left are
// emptied as well as hidden.
void HonourDialogsTest::switchingTheTypeEmptiesWhatItHides()
{
    QFETCH(QString, dialog);
    QFETCH(QString, honour);
    QFETCH(QString, award);
    Declaration declaration;
    std::unique_ptr<QDialog> form = makeDialog(dialog);
    choose(form.get(), QStringLiteral("荣誉"), honour);
    setText(form.get(), QStringLiteral("name_o"), QStringLiteral("自定的荣誉"));
    setText(form.get(), QStringLiteral("grade"), QStringLiteral("省部级"));
    setText(form.get(), QStringLiteral("department"), QStringLiteral("某部门"));

    // The switch alone has to do the emptying: nothing else is touched between filling the fields
    // and the checks below.
    setText(form.get(), QStringLiteral("honorType"), QStringLiteral("奖项"));
    QCOMPARE(textOf(form.get(), QStringLiteral("name")), QString());
    QCOMPARE(textOf(form.get(), QStringLiteral("grade")), QString());
    QCOMPARE(textOf(form.get(), QStringLiteral("department")), QString());
    QVERIFY(!child(form.get(), QStringLiteral("grade"))->isVisible());
    QVERIFY(child(form.get(), QStringLiteral("ranking"))->isVisible());
    if (dialog != kEng) {
        // The engineering form keeps an honour's own name for the award.
        QCOMPARE(textOf(form.get(), QStringLiteral("name_o")), QString());
    }

    // A named national award also brings up rank in the three dialogs that have classes, so the
    // switch back has a visible rank field to hide.
    setText(form.get(), QStringLiteral("name"), award);
    setText(form.get(), QStringLiteral("ranking"), QStringLiteral("1/3"));
    setText(form.get(), QStringLiteral("honorType"), QStringLiteral("荣誉"));
    QCOMPARE(textOf(form.get(), QStringLiteral("ranking")), QString());
    QVERIFY(!child(form.get(), QStringLiteral("ranking"))->isVisible());
    QCOMPARE(textOf(form.get(), QStringLiteral("name")), QString());
    // A dialog may have no rank field at all; the check is then left out.
    if (child(form.get(), QStringLiteral("rank")) != nullptr) {
        QCOMPARE(textOf(form.get(), QStringLiteral("rank")), QString());
        QVERIFY(!child(form.get(), QStringLiteral("rank"))->isVisible());
    }
}

// What counts is the new name, not the one before it. Going from 其他荣誉 to 其他荣誉称号 empties the
// department although both contain 其他, while going on to 优秀工程师 keeps 某学会. The type is not set, as
// a new dialog already stands on 荣誉.
void HonourDialogsTest::anEngineeringHonourWithAnOtherNameEmptiesTheDepartmentAtEveryChange()
{
    Declaration declaration;
    std::unique_ptr<QDialog> form = makeDialog(kEng);
    setText(form.get(), QStringLiteral("name"), QStringLiteral("其他荣誉"));
    setText(form.get(), QStringLiteral("department"), QStringLiteral("某学会"));
    setText(form.get(), QStringLiteral("name"), QStringLiteral("其他荣誉称号"));
    QCOMPARE(textOf(form.get(), QStringLiteral("department")), QString());
    setText(form.get(), QStringLiteral("department"), QStringLiteral("某学会"));
    setText(form.get(), QStringLiteral("name"), QStringLiteral("优秀工程师"));
    QCOMPARE(textOf(form.get(), QStringLiteral("department")), QStringLiteral("某学会"));
}

// In all four rows the kept text equals the typed one. The rows cover the places where a box takes
// free text: the engineering honour's name and department, and the department of an honour or
// award named 其他 in the personal dialog.
void HonourDialogsTest::returnKeepsATypedNameOrDepartmentWhereTheBoxIsFreeText_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("engineering honour's name") << kEng << "荣誉"
                                               << ""
                                               << "name"
                                               << "全国优秀工程师"
                                               << "全国优秀工程师";
    QTest::newRow("engineering honour's department") << kEng << "荣誉"
                                                     << "优秀工程师"
                                                     << "department"
                                                     << "某学会"
                                                     << "某学会";
    QTest::newRow("personal other honour's department") << kPerson << "荣誉"
                                                        << "其他"
                                                        << "department"
                                                        << "某协会"
                                                        << "某协会";
    QTest::newRow("personal other award's department") << kPerson << "奖项"
                                                       << "其他"
                                                       << "department"
                                                       << "某基金会"
                                                       << "某基金会";
}

void HonourDialogsTest::returnKeepsATypedNameOrDepartmentWhereTheBoxIsFreeText()
{
    QFETCH(QString, dialog);
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // Return also presses the dialog's save button.
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    std::unique_ptr<QDialog> form = makeDialog(dialog);
    choose(form.get(), type, name);
    QComboBox *target = box(form.get(), field);
    QVERIFY(target->isEditable());
    // By default an editable combo box adds typed text to its items when Return is pressed. The
    // count is taken beforehand to prove that here the text stays in the field without becoming a
    // choice.
    const int items = target->count();
    target->setEditText(typed);
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(textOf(form.get(), field), kept);
    QCOMPARE(target->count(), items);
}

// This honour's department names five bodies in one text, too long for a single line in a box of
// limited width, so the box has to grow to a height of 50.
void HonourDialogsTest::theNonPublicEconomyHonourGivesTheDepartmentTwoLines()
{
    Declaration declaration;
    std::unique_ptr<QDialog> form = makeDialog(kPerson);
    QComboBox *department = box(form.get(), QStringLiteral("department"));
    QVERIFY(department->maximumWidth() <= 600);
    setText(form.get(), QStringLiteral("name"),
            QStringLiteral("全国非公有制经济人士优秀中国特色社会主义事业建设者"));
    QCOMPARE(department->height(), 50);
    // The height is not taken back: another honour with a shorter department leaves the box at 50.
    setText(form.get(), QStringLiteral("name"), QStringLiteral("全国劳动模范"));
    QCOMPARE(department->height(), 50);
}

// An empty warning means that the save must succeed; any other text is the one message expected.
// The three dialogs with award classes share the rows in the loop, while the other-honours dialog
// has its own rows, because its award names are typed and no class is asked for.
void HonourDialogsTest::savingChecksAnAwardAndKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ranking");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QString>("warning");

    const QString tooLong = QStringLiteral("个人排序或总人数长度过大，请检查");
    const QString zero = QStringLiteral("个人排序或总人数不能为0");
    const QString notDigits = QStringLiteral("个人排序或总人数含非数字字符");
    for (const QString &dialog : {kBasic, kEng, kPerson}) {
        // The prefix keeps the row names of the three dialogs apart.
        const QByteArray d = dialog.toLatin1() + ": ";
        QTest::newRow(d + "national award without class") << dialog << "奖项"
                                                          << "国家技术发明奖"
                                                          << "1/3"
                                                          << "" << kNoClass;
        QTest::newRow(d + "national award with class") << dialog << "奖项"
                                                       << "国家技术发明奖"
                                                       << "1/3"
                                                       << "四等奖"
                                                       << "";
        QTest::newRow(d + "无 and a class") << dialog << "奖项"
                                            << "国家自然科学奖"
                                            << "无"
                                            << "一等奖"
                                            << "";
        // 无 is accepted in place of a ranking, but it does not excuse a national award from its
        // class, so the class warning is still due.
        QTest::newRow(d + "无 without class") << dialog << "奖项"
                                              << "国家自然科学奖"
                                              << "无"
                                              << "" << kNoClass;
        QTest::newRow(d + "other award needs no class") << dialog << "奖项"
                                                        << "其他"
                                                        << "无"
                                                        << ""
                                                        << "";
        // For an award an empty ranking is a format error; leaving it out on purpose is written as
        // 无.
        QTest::newRow(d + "empty ranking") << dialog << "奖项"
                                           << "其他"
                                           << ""
                                           << "" << kFormat;
        // 12345/1 breaks two rules, since the rank is also above the total. The message about
        // length shows that the length is checked before the two numbers are compared.
        QTest::newRow(d + "too long") << dialog << "奖项"
                                      << "其他"
                                      << "12345/1"
                                      << "" << tooLong;
        // A rank above the total has no message of its own: 3/1 is reported as a format error.
        QTest::newRow(d + "rank above total") << dialog << "奖项"
                                              << "其他"
                                              << "3/1"
                                              << "" << kFormat;
        // Only the ASCII slash separates rank and total, so the full-width one is a format error
        // too.
        QTest::newRow(d + "full-width slash") << dialog << "奖项"
                                              << "其他"
                                              << "1／3"
                                              << "" << kFormat;
        // The same empty ranking that stops an award passes here, because the checks apply to
        // awards alone.
        QTest::newRow(d + "honour is never checked") << dialog << "荣誉"
                                                     << "其他"
                                                     << ""
                                                     << ""
                                                     << "";
    }
    QTest::newRow("other: an award ranked 1/3") << kOther << "奖项"
                                                << "科技奖"
                                                << "1/3"
                                                << ""
                                                << "";
    // These rows tell the ranking messages apart: 0/3 has the right form but a zero, 13 has no
    // slash, a/5 has a letter, and 12345/6 has a part of five digits.
    QTest::newRow("other: 0/3") << kOther << "奖项"
                                << "科技奖"
                                << "0/3"
                                << "" << zero;
    QTest::newRow("other: 13") << kOther << "奖项"
                               << "科技奖"
                               << "13"
                               << "" << kFormat;
    QTest::newRow("other: a/5") << kOther << "奖项"
                                << "科技奖"
                                << "a/5"
                                << "" << notDigits;
    QTest::newRow("other: 12345/6") << kOther << "奖项"
                                    << "科技奖"
                                    << "12345/6"
                                    << "" << tooLong;
    QTest::newRow("other: 无") << kOther << "奖项"
                               << "科技奖"
                               << "无"
                               << ""
                               << "";
    QTest::newRow("other: an honour") << kOther << "荣誉"
                                      << "全国劳动模范"
                                      << ""
                                      << ""
                                      << "";
}

// Adds a row through the page. The dialog's save is pressed inside the modal handler, and whether
// it was accepted is judged by the message boxes, the dialog's state and the number of rows in the
// list.
void HonourDialogsTest::savingChecksAnAwardAndKeepsTheDialogOpen()
{
    QFETCH(QString, dialog);
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, ranking);
    QFETCH(QString, rank);
    QFETCH(QString, warning);
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    std::unique_ptr<QWidget> page = makePage(dialog);

    // The department is left out here because it depends on the name: it can only be filled once
    // the name has settled what the box offers.
    QHash<QString, QString> fields = {
        {"honorType", type}, {"time", "2020年"}, {"name", name}, {"ranking", ranking}};
    // rank is entered only where a row gives one. The rows of the other-honours dialog leave it
    // empty, so the field is never looked for there.
    if (!rank.isEmpty()) {
        fields.insert(QStringLiteral("rank"), rank);
    }
    QHash<QString, QString> kept;
    bool stayedOpen = false;
    // The handler must be queued before addButton is clicked, since that click opens the dialog
    // and runs it to its end. This is also why it may capture locals by reference: it has run
    // before they go out of scope.
    KEPModalRunner::pushHandler([&](QDialog *form) {
        form->show();
        enterInColumnOrder(form, fields);
        // The department as a user gives it: typed where the box takes
        // free text, else the awarding body it offers.
        auto *department = child<QComboBox>(form, QStringLiteral("department"));
        // The last item is the awarding body. With the choices {"", 中华人民共和国国务院} the count is 2 and
        // index 1 is taken; index 0 would be the blank entry.
        setText(form, QStringLiteral("department"),
                department->isEditable() ? QStringLiteral("某部门")
                                         : department->itemText(department->count() - 1));
        child<QPushButton>(form, QStringLiteral("saveButton"))->click();
        // Taken right after the click, while the dialog is still at hand. A refused save must
        // leave it visible and not accepted, and the field texts are read at the same moment for
        // the same reason.
        stayedOpen = form->isVisible() && form->result() != QDialog::Accepted;
        for (const QString &column : QStringList{"name", "ranking", "rank"}) {
            kept.insert(column, textOf(form, column));
        }
        // Passes on the result the dialog set itself, so the handler does not decide between a
        // stored and a refused row.
        return form->result();
    });
    clickButton(page.get(), QStringLiteral("addButton"));

    const QList<KEPMessageBox::Shown> shown = KEPMessageBox::shown();
    // A row without a warning ends here: no box may appear at all, and the list must have gained
    // its row.
    if (warning.isEmpty()) {
        QVERIFY(shown.isEmpty());
        QCOMPARE(tableOf(page.get())->rowCount(), 1);
        return;
    }
    // Exactly one box, so a ranking that breaks several rules still gives a single message.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QStringLiteral("警告"));
    QCOMPARE(shown.first().text, warning);
    QCOMPARE(shown.first().button, QStringLiteral("确定"));
    QVERIFY(stayedOpen);
    // After a refusal the typed texts must still be in the form, so the user can correct them
    // instead of starting over, and the list must have stayed empty.
    QCOMPARE(kept.value(QStringLiteral("name")), name);
    QCOMPARE(kept.value(QStringLiteral("ranking")), ranking);
    QCOMPARE(tableOf(page.get())->rowCount(), 0);
}

// The class is appended after a slash for the national awards. 其他 is the exception in the personal
// list: it keeps its bare name even with a class stored. The other-honours list shows the name
// just as it is stored.
void HonourDialogsTest::theListShowsAnAwardsClassAfterItsName_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QString>("shownName");
    QTest::newRow("basic: award and class") << kBasic << "国家科学技术进步奖"
                                            << "一等奖"
                                            << "国家科学技术进步奖/一等奖";
    QTest::newRow("basic: no class") << kBasic << "中华技能大奖"
                                     << ""
                                     << "中华技能大奖";
    QTest::newRow("engineering: award and class") << kEng << "国家自然科学奖"
                                                  << "一等奖"
                                                  << "国家自然科学奖/一等奖";
    QTest::newRow("personal: award and class") << kPerson << "国家技术发明奖"
                                               << "一等奖"
                                               << "国家技术发明奖/一等奖";
    QTest::newRow("personal: 其他 keeps its name") << kPerson << "其他"
                                                   << "一等奖"
                                                   << "其他";
    QTest::newRow("other: the name as stored") << kOther << "其他"
                                               << "一等奖"
                                               << "其他";
}

void HonourDialogsTest::theListShowsAnAwardsClassAfterItsName()
{
    QFETCH(QString, dialog);
    QFETCH(QString, name);
    QFETCH(QString, rank);
    QFETCH(QString, shownName);
    Declaration declaration;
    // The row goes straight into the declaration, without the dialog's checks, so that
    // combinations a form might not allow, such as 其他 with a class, can be listed as well.
    storeRow(declaration, dialog,
             {{"honorType", "奖项"}, {"name", name}, {"rank", rank}, {"name_o", "自定名称"}});
    std::unique_ptr<QWidget> page = makePage(dialog);
    KEPAutoTableWidget *table = tableOf(page.get());
    QCOMPARE(table->rowCount(), 1);
    // Column 2 holds the name with its class and column 3 the own name, which must show unchanged
    // whatever happens to the column before it.
    QCOMPARE(table->item(0, 2)->text(), shownName);
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("自定名称"));
}

void HonourDialogsTest::aStoredAwardReopensWithItsNameAndClass_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rank");
    QTest::newRow("basic") << kBasic << "国家科学技术进步奖"
                           << "特等奖";
    QTest::newRow("engineering") << kEng << "国家自然科学奖"
                                 << "一等奖";
    QTest::newRow("personal") << kPerson << "国家技术发明奖"
                              << "一等奖";
}

// The list joins name and class into one text, but the dialog needs them apart. This opens a
// stored award for editing, saves it with nothing changed and expects the same eight texts in the
// form and in the stored row.
void HonourDialogsTest::aStoredAwardReopensWithItsNameAndClass()
{
    QFETCH(QString, dialog);
    QFETCH(QString, name);
    QFETCH(QString, rank);
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    const QHash<QString, QString> stored = {{"honorType", "奖项"},
                                            {"time", "2020年"},
                                            {"name", name},
                                            {"name_o", ""},
                                            {"grade", ""},
                                            {"ranking", "1/3"},
                                            {"department", kStateCouncil},
                                            {"rank", rank}};
    storeRow(declaration, dialog, stored);
    std::unique_ptr<QWidget> page = makePage(dialog);
    // Editing works on the selected row, so one has to be selected before the page's saveButton is
    // clicked.
    tableOf(page.get())->selectRow(0);

    QHash<QString, QString> shown;
    QStringList shownFieldsOnEdit;
    // The empty map means that no field is changed; the callback only looks at the form as it was
    // loaded. It also reads the fields that are hidden for an award, name_o and grade, which must
    // come up empty.
    KEPModalRunner::pushHandler(saving({}, [&](QDialog *form) {
        form->show();
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            shown.insert(it.key(), textOf(form, it.key()));
        }
        shownFieldsOnEdit = shownFields(form);
    }));
    clickButton(page.get(), QStringLiteral("saveButton"));
    QCOMPARE(shown, stored);
    // The loaded name has to bring up the class field, just as choosing it by hand does.
    QCOMPARE(shownFieldsOnEdit, QStringList({"rank", "ranking"}));
    QCOMPARE(shownTexts(), QStringList({QStringLiteral("修改成功")}));
    QCOMPARE(firstRow(declaration, dialog), stored);
}

// A slash may be part of a name. The last row is the hardest case: 国家技术发明奖/二等奖 reads exactly like
// an award joined with its class, but the row is an honour, so it must not be split.
void HonourDialogsTest::aNameHoldingASlashSurvivesAnEditUnchanged_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rank");
    QTest::newRow("engineering honour") << kEng << "荣誉"
                                        << "优秀工程师/技术能手"
                                        << "";
    QTest::newRow("other award") << kOther << "奖项"
                                 << "科技进步奖/一等奖"
                                 << "";
    QTest::newRow("engineering honour named like an award with a class") << kEng << "荣誉"
                                                                         << "国家技术发明奖/二等奖"
                                                                         << "";
}

void HonourDialogsTest::aNameHoldingASlashSurvivesAnEditUnchanged()
{
    QFETCH(QString, dialog);
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, rank);
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    // An award gets the ranking 1/3 because saving checks it; an honour needs none. The department
    // is given in each case.
    storeRow(declaration, dialog,
             {{"honorType", type},
              {"time", "2020年"},
              {"name", name},
              {"ranking", type == QLatin1String("奖项") ? "1/3" : ""},
              {"department", "某部门"},
              {"rank", rank}});
    // The expected row is read back from the declaration rather than written out, so the columns
    // not set above are compared as they were really stored.
    const QHash<QString, QString> before = firstRow(declaration, dialog);
    std::unique_ptr<QWidget> page = makePage(dialog);
    tableOf(page.get())->selectRow(0);

    QString nameInDialog;
    KEPModalRunner::pushHandler(
        saving({}, [&](QDialog *form) { nameInDialog = textOf(form, QStringLiteral("name")); }));
    clickButton(page.get(), QStringLiteral("saveButton"));
    QCOMPARE(nameInDialog, name);
    QCOMPARE(firstRow(declaration, dialog), before);
    // The expected text follows the list's rule for names and classes. In the present rows the
    // class is empty, so the name must appear exactly as stored, slash included.
    const QString shown = rank.isEmpty() ? name : name + QLatin1Char('/') + rank;
    QCOMPARE(tableOf(page.get())->item(0, 2)->text(), shown);
}

void HonourDialogsTest::aSixthRowCannotBeAdded_data()
{
    QTest::addColumn<QString>("dialog");
    for (const QString &dialog : {kBasic, kEng, kOther, kPerson}) {
        QTest::newRow(qPrintable(dialog)) << dialog;
    }
}

// Fills the list to its limit of five, named 荣誉0 to 荣誉4, before the page is built, so the page has
// to work out from the loaded rows that adding is no longer possible.
void HonourDialogsTest::aSixthRowCannotBeAdded()
{
    QFETCH(QString, dialog);
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    for (int i = 0; i < 5; ++i) {
        storeRow(declaration, dialog, {{"name", QStringLiteral("荣誉%1").arg(i)}});
    }
    std::unique_ptr<QWidget> page = makePage(dialog);
    QVERIFY(!buttonsOf(page.get()).add);
    // Deleting one row brings the count down to four, and adding must become possible again at
    // once, without the page being rebuilt.
    tableOf(page.get())->selectRow(0);
    clickButton(page.get(), QStringLiteral("delButton"));
    QVERIFY(buttonsOf(page.get()).add);
}

KEP_REGISTER_PAGE_TEST(HonourDialogsTest)
#include "test_honours.moc"
