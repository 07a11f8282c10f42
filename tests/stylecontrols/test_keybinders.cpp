/*
 * Checks the binders that tie form fields to a combo box, a pair of radio buttons or another
 * label. Most tests build a Form, attach a binder with new, change the combo box and then look at
 * the dependent widgets. The change comes in two kinds: setCurrentText is the program filling in a
 * row, chooseEntry and typeInto are the user. For the binders that empty fields, both kinds update
 * what is enabled or shown, but only the user's change removes text. A test that swaps one kind of
 * call for the other therefore checks a different rule.
 */
#include "KEPBaseButtons.h"
#include "KEPKeyBinders.h"
#include "KEPTestSupport.h"
#include "StyleControlsTests.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A form with one combo box of answers and the fields that depend on it.
struct Form
{
    // The widgets get page as their parent, so they go when the Form leaves scope and nothing here
    // is deleted by hand.
    Form()
    {
        auto *layout = new QVBoxLayout(&page);
        combo = new QComboBox(&page);
        // The empty entry comes first, so the box starts with empty text and a key such as "其他"
        // does not apply until a test selects it. "中国香港" and "中国台湾" share the prefix that the
        // starts-with binder looks for, and "美国" does not.
        combo->addItems({QString(), QStringLiteral("是"), QStringLiteral("否"),
                         QStringLiteral("其他"), QStringLiteral("中国香港"), QStringLiteral("美国"),
                         QStringLiteral("中国台湾")});
        lineEdit = new QLineEdit(&page);
        textEdit = new QTextEdit(&page);
        innerCombo = new QComboBox(&page);
        // An editable box takes any text through setCurrentText. A plain one ignores a text that
        // matches none of its entries, and this box has no entries.
        innerCombo->setEditable(true);
        layout->addWidget(combo);
        layout->addWidget(lineEdit);
        layout->addWidget(textEdit);
        layout->addWidget(innerCombo);
    }

    // isVisible is true only when the ancestors are shown as well, so tests that expect a visible
    // field need the page on screen first. Checks with isHidden work without it.
    void showPage()
    {
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }

    QWidget page;
    QComboBox *combo;
    QLineEdit *lineEdit;
    QTextEdit *textEdit;
    QComboBox *innerCombo;
};

// A binder over the form's combo box and line edit, by the name of its class.
void bindByName(Form &form, const QString &binder)
{
    // A name that matches no branch attaches nothing. The field then stays enabled and shown, and
    // the calling test fails at its first check of the field's state.
    const QString key = QStringLiteral("其他");
    if (binder == QLatin1String("KEPBindComboBoxKeyLineEnable")) {
        new KEPBindComboBoxKeyLineEnable(form.combo, key, form.lineEdit);
    } else if (binder == QLatin1String("KEPBindComboBoxStartWithKeyLineDisable")) {
        // Here the key closes the field instead of opening it: "中国香港" begins with "中国" and
        // disables the line edit, "美国" leaves it enabled.
        new KEPBindComboBoxStartWithKeyLineDisable(form.combo, QStringLiteral("中国"),
                                                   form.lineEdit);
    } else if (binder == QLatin1String("KEPBindComboBoxKeyWidgetDisable")) {
        // With a list of keys, matching one of them is enough to disable the field.
        new KEPBindComboBoxKeyWidgetDisable(
            form.combo, QStringList{QStringLiteral("否"), QStringLiteral("其他")}, form.lineEdit);
    } else if (binder == QLatin1String("KEPBindComboBoxKeyVisibleText")) {
        new KEPBindComboBoxKeyVisibleText(form.combo, key, form.lineEdit);
    }
}

} // namespace

// QtTest runs each private slot as a test of its own, and a slot ending in _data supplies the rows
// for the slot of the same name without the suffix. There is no init or cleanup slot: each test
// builds its own widgets, so none depends on what another left behind.
class TestKeyBinders : public QObject
{
    Q_OBJECT

private slots:
    void aFilledKeyKeepsTheFieldsItGoverns_data();
    void aFilledKeyKeepsTheFieldsItGoverns();
    void keyLineEnableAppliesAtConstruction();
    void keyLineEnableFollowsTheText_data();
    void keyLineEnableFollowsTheText();
    void keyLineEnableEmptiesATextEdit();
    void startWithKeyDisablesByPrefix_data();
    void startWithKeyDisablesByPrefix();
    void emptyKeyDisablesUntilAValueIsChosen();
    void keyWidgetDisableEmptiesCombosAndLeavesOtherWidgets();
    void visibilityWaitsForTheShowEvent();
    void visibilityFollowsTextAndComboVisibility();
    void visibilityBindersShareTheRule();
    void visibleTextEmptiesHiddenEditsAndCombos();
    void sameHeightAppliesEvenWhileHidden();
    void avoidanceWritesNoneAndKeepsTheAnswerText();
    void avoidancePairsFieldRadioButtons();
    void notWorkingLocksTheEmployerFields();
    void labelWidthFollowsTheReference();
    void bindersDieWithTheirWidget();
};

// The column applies holds a text that leaves the field open, while other and another are two
// different texts that close it. The column disables tells how a closed field looks: true for
// disabled, false for hidden.
void TestKeyBinders::aFilledKeyKeepsTheFieldsItGoverns_data()
{
    QTest::addColumn<QString>("binder");
    QTest::addColumn<QString>("applies");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("another");
    QTest::addColumn<bool>("disables");

    QTest::newRow("line enable") << "KEPBindComboBoxKeyLineEnable"
                                 << "其他"
                                 << "是"
                                 << "否" << true;
    // The open text is the one without the prefix, since this binder closes the field on a match.
    QTest::newRow("starts-with disable") << "KEPBindComboBoxStartWithKeyLineDisable"
                                         << "美国"
                                         << "中国香港"
                                         << "中国台湾" << true;
    QTest::newRow("widget disable") << "KEPBindComboBoxKeyWidgetDisable"
                                    << "是"
                                    << "否"
                                    << "其他" << true;
    QTest::newRow("visible text") << "KEPBindComboBoxKeyVisibleText"
                                  << "其他"
                                  << "是"
                                  << "否" << false;
}

// The program's set of a key (a row filled in) applies what follows from it
// and empties nothing; the user's choice of a key that does not apply
// empties the field, and choosing the text the box already shows empties
// nothing.
void TestKeyBinders::aFilledKeyKeepsTheFieldsItGoverns()
{
    QFETCH(QString, binder);
    QFETCH(QString, applies);
    QFETCH(QString, other);
    QFETCH(QString, another);
    QFETCH(bool, disables);
    Form form;
    form.showPage();
    // The open text is set before the binder exists, so the binder starts with the field open and
    // the first change below is the one that closes it.
    form.combo->setCurrentText(applies);
    bindByName(form, binder);
    const QString stored = QStringLiteral("详细说明");

    form.lineEdit->setText(stored);
    // Closing by program: the state of the field follows the text, and the stored value stays in
    // the closed field.
    form.combo->setCurrentText(other);
    QCOMPARE(form.lineEdit->text(), stored);
    // One comparison serves both kinds of binder. isHidden is used because it tells that the field
    // itself was hidden, not merely that some ancestor is not shown.
    QCOMPARE(disables ? !form.lineEdit->isEnabled() : form.lineEdit->isHidden(), true);

    // The box already shows this text, so the user's choice changes nothing and the value survives
    // although the field is closed.
    QVERIFY(KEPTest::chooseEntry(form.combo, other));
    QCOMPARE(form.lineEdit->text(), stored);

    // In the first row this goes from "是" to "否", neither of which is the key "其他". The field was
    // closed before and stays closed, yet it is emptied now: what counts is the user's change to a
    // text that does not apply, not the step from open to closed.
    QVERIFY(KEPTest::chooseEntry(form.combo, another));
    QVERIFY(form.lineEdit->text().isEmpty());

    // setText also works on a disabled or hidden field. The value put back here shows that
    // choosing the text that applies opens the field without touching what it holds.
    form.lineEdit->setText(stored);
    QVERIFY(KEPTest::chooseEntry(form.combo, applies));
    QCOMPARE(form.lineEdit->text(), stored);
    QVERIFY(form.lineEdit->isEnabled());
    QVERIFY(form.lineEdit->isVisible());
}

// The box starts empty and the key is "其他", so the constructor alone has to disable the field,
// with no change of text to prompt it. Like a change by program, it keeps the existing value.
void TestKeyBinders::keyLineEnableAppliesAtConstruction()
{
    Form form;
    form.lineEdit->setText(QStringLiteral("详细说明"));

    new KEPBindComboBoxKeyLineEnable(form.combo, QStringLiteral("其他"), form.lineEdit);

    QVERIFY(!form.lineEdit->isEnabled());
    QCOMPARE(form.lineEdit->text(), QStringLiteral("详细说明"));
}

void TestKeyBinders::keyLineEnableFollowsTheText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("the key") << "其他"
                             << "其他" << true;
    QTest::newRow("another text") << "其他"
                                  << "是" << false;
    // The comparison is exact: "other" does not match the key "Other", so the field stays
    // disabled.
    QTest::newRow("letter case counts") << "Other"
                                        << "other" << false;
    QTest::newRow("empty key matches empty text") << ""
                                                  << "" << true;
}

void TestKeyBinders::keyLineEnableFollowsTheText()
{
    QFETCH(QString, key);
    QFETCH(QString, chosen);
    QFETCH(bool, enabled);
    Form form;
    // Editing lets a row use a text that is not in the list, and NoInsert keeps the typed texts
    // from being added as entries.
    form.combo->setEditable(true);
    form.combo->setInsertPolicy(QComboBox::NoInsert);
    form.combo->setCurrentText(QStringLiteral("美国"));
    new KEPBindComboBoxKeyLineEnable(form.combo, key, form.lineEdit);

    KEPTest::typeInto(form.combo, chosen);
    form.lineEdit->setText(QStringLiteral("typed"));
    // The detour forces a change away from the chosen text. In the first row "其他x" is not the key,
    // so the field is disabled and "typed" is removed; going back to "其他" enables it again but
    // restores nothing. That is why the last check expects an empty field in every row, enabled or
    // not.
    KEPTest::typeInto(form.combo, chosen + QStringLiteral("x"));
    KEPTest::typeInto(form.combo, chosen);

    QCOMPARE(form.lineEdit->isEnabled(), enabled);
    QVERIFY(form.lineEdit->text().isEmpty());
}

// This binder also takes a QTextEdit and empties it, unlike KEPBindComboBoxKeyWidgetDisable, which
// leaves the text of a QTextEdit alone.
void TestKeyBinders::keyLineEnableEmptiesATextEdit()
{
    Form form;
    new KEPBindComboBoxKeyLineEnable(form.combo, QStringLiteral("是"), form.textEdit);
    QVERIFY(KEPTest::chooseEntry(form.combo, QStringLiteral("是")));
    QVERIFY(form.textEdit->isEnabled());
    form.textEdit->setPlainText(QStringLiteral("说明"));

    QVERIFY(KEPTest::chooseEntry(form.combo, QStringLiteral("否")));

    QVERIFY(!form.textEdit->isEnabled());
    QVERIFY(form.textEdit->toPlainText().isEmpty());
}

void TestKeyBinders::startWithKeyDisablesByPrefix_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("disabled");

    QTest::newRow("starts with the key") << "中国香港" << true;
    QTest::newRow("other text") << "美国" << false;
    QTest::newRow("empty") << "" << false;
}

void TestKeyBinders::startWithKeyDisablesByPrefix()
{
    QFETCH(QString, chosen);
    QFETCH(bool, disabled);
    Form form;
    form.showPage();
    new KEPBindComboBoxStartWithKeyLineDisable(form.combo, QStringLiteral("中国"), form.lineEdit);
    // "是" does not begin with the key, so the field is open at this point and takes a value that
    // only a matching choice may remove.
    QVERIFY(KEPTest::chooseEntry(form.combo, QStringLiteral("是")));
    form.lineEdit->setText(QStringLiteral("Tsinghua"));

    QVERIFY(KEPTest::chooseEntry(form.combo, chosen));

    QCOMPARE(form.lineEdit->isEnabled(), !disabled);
    // Emptying goes together with disabling: "中国香港" does both, "美国" does neither.
    QCOMPARE(form.lineEdit->text().isEmpty(), disabled);
}

void TestKeyBinders::emptyKeyDisablesUntilAValueIsChosen()
{
    Form form;
    form.lineEdit->setText(QStringLiteral("旧值"));
    // An empty string among the keys matches the box while nothing is chosen, so the constructor
    // already disables the field.
    new KEPBindComboBoxKeyWidgetDisable(form.combo, QStringList{QString()}, form.lineEdit);
    QVERIFY(!form.lineEdit->isEnabled());

    // Leaving the empty text opens the field; going back to it below closes the field again and,
    // being the user's choice, empties it.
    QVERIFY(KEPTest::chooseEntry(form.combo, QStringLiteral("美国")));
    QVERIFY(form.lineEdit->isEnabled());
    form.lineEdit->setText(QStringLiteral("清华大学"));

    QVERIFY(KEPTest::chooseEntry(form.combo, QString()));
    QVERIFY(!form.lineEdit->isEnabled());
    QVERIFY(form.lineEdit->text().isEmpty());
}

void TestKeyBinders::keyWidgetDisableEmptiesCombosAndLeavesOtherWidgets()
{
    Form form;
    form.combo->setCurrentText(QStringLiteral("是"));
    form.innerCombo->setCurrentText(QStringLiteral("清华大学"));
    form.textEdit->setPlainText(QStringLiteral("保留"));
    const QStringList keys{QStringLiteral("否"), QStringLiteral("其他")};
    // One binder governs one widget here, and two binders can listen to the same combo box. "是" is
    // not among the keys, so both widgets start out enabled.
    new KEPBindComboBoxKeyWidgetDisable(form.combo, keys, form.innerCombo);
    new KEPBindComboBoxKeyWidgetDisable(form.combo, keys, form.textEdit);

    QVERIFY(KEPTest::chooseEntry(form.combo, QStringLiteral("其他")));

    QVERIFY(!form.innerCombo->isEnabled());
    QVERIFY(form.innerCombo->currentText().isEmpty());
    QVERIFY(!form.textEdit->isEnabled());
    // The text edit is disabled but keeps its text; of the two widgets only the combo box is
    // emptied.
    QCOMPARE(form.textEdit->toPlainText(), QStringLiteral("保留"));
}

void TestKeyBinders::visibilityWaitsForTheShowEvent()
{
    Form form;
    form.combo->setCurrentText(QStringLiteral("其他"));
    new KEPBindComboBoxKeyVisible(form.combo, QStringLiteral("其他"), form.lineEdit);
    // The text already matches the key, but the combo box is not on screen yet, so the field stays
    // hidden. isHidden holds only because the binder hid the field: a child that is merely waiting
    // for its parent to be shown does not count as hidden.
    QVERIFY(form.lineEdit->isHidden());

    form.showPage();

    // No text changed between the two checks, so showing the page is what makes the binder apply
    // its rule again.
    QVERIFY(form.lineEdit->isVisible());
}

void TestKeyBinders::visibilityFollowsTextAndComboVisibility()
{
    Form form;
    // Any of the keys shows all of the widgets in the list, and any other text hides them.
    new KEPBindComboBoxKeyVisible(form.combo,
                                  QStringList{QStringLiteral("是"), QStringLiteral("其他")},
                                  QList<QWidget *>{form.lineEdit, form.textEdit});
    form.showPage();
    QVERIFY(form.lineEdit->isHidden());

    form.combo->setCurrentText(QStringLiteral("是"));
    QVERIFY(form.lineEdit->isVisible());
    QVERIFY(form.textEdit->isVisible());

    form.combo->setCurrentText(QStringLiteral("否"));
    QVERIFY(form.lineEdit->isHidden());

    // A hidden combo box hides its dependants on the next change.
    form.combo->hide();
    // "其他" is one of the keys, so the text alone would show both fields. They stay hidden because
    // the box itself is hidden.
    form.combo->setCurrentText(QStringLiteral("其他"));
    QVERIFY(form.lineEdit->isHidden());
    QVERIFY(form.textEdit->isHidden());
}

// Three binder classes watch one combo box, each with a widget of its own, and have to agree on
// when to show it. They are attached after the page is shown, so the change of text alone must
// bring the widgets up.
void TestKeyBinders::visibilityBindersShareTheRule()
{
    Form form;
    form.showPage();
    new KEPComboBoxKeyVisibleBinder(form.combo, QStringLiteral("其他"), form.lineEdit);
    new KEPBindComboBoxKeyVisibleText(form.combo, QStringLiteral("其他"), form.textEdit);
    new KEPBindComboBoxKeyVisibleSameHeight(form.combo, QStringLiteral("其他"), form.innerCombo);

    form.combo->setCurrentText(QStringLiteral("其他"));
    QVERIFY(form.lineEdit->isVisible());
    QVERIFY(form.textEdit->isVisible());
    QVERIFY(form.innerCombo->isVisible());

    form.combo->setCurrentText(QStringLiteral("是"));
    QVERIFY(form.lineEdit->isHidden());
    QVERIFY(form.textEdit->isHidden());
    QVERIFY(form.innerCombo->isHidden());
}

void TestKeyBinders::visibleTextEmptiesHiddenEditsAndCombos()
{
    Form form;
    form.showPage();
    // All three widgets share one binder and are hidden together, but only the line edit and the
    // combo box lose their text; the text edit keeps its own.
    new KEPBindComboBoxKeyVisibleText(
        form.combo, QStringList{QStringLiteral("其他")},
        QList<QWidget *>{form.lineEdit, form.innerCombo, form.textEdit});
    QVERIFY(KEPTest::chooseEntry(form.combo, QStringLiteral("其他")));
    form.lineEdit->setText(QStringLiteral("自填单位"));
    form.innerCombo->setCurrentText(QStringLiteral("自填"));
    form.textEdit->setPlainText(QStringLiteral("说明"));

    QVERIFY(KEPTest::chooseEntry(form.combo, QStringLiteral("是")));
    QVERIFY(form.lineEdit->text().isEmpty());
    QVERIFY(form.innerCombo->currentText().isEmpty());
    QCOMPARE(form.textEdit->toPlainText(), QStringLiteral("说明"));

    QVERIFY(KEPTest::chooseEntry(form.combo, QStringLiteral("其他")));
    QVERIFY(form.lineEdit->isVisible());
    // Showing the field again brings back an empty field, not the value that was removed when it
    // was hidden.
    QVERIFY(form.lineEdit->text().isEmpty());
}

// The page is never shown and the key does not apply, so the height has to be copied in the
// constructor. The check reads the minimum and maximum, both of which setFixedHeight sets, because
// they need no layout pass: 37 on the combo box gives 37 for each.
void TestKeyBinders::sameHeightAppliesEvenWhileHidden()
{
    Form form;
    form.combo->setFixedHeight(37);
    new KEPBindComboBoxKeyVisibleSameHeight(form.combo, QStringLiteral("其他"), form.lineEdit);

    QVERIFY(form.lineEdit->isHidden());
    QCOMPARE(form.lineEdit->minimumHeight(), 37);
    QCOMPARE(form.lineEdit->maximumHeight(), 37);
}

void TestKeyBinders::avoidanceWritesNoneAndKeepsTheAnswerText()
{
    QWidget page;
    auto *yes = new QRadioButton(QStringLiteral("有"), &page);
    auto *no = new QRadioButton(QStringLiteral("无"), &page);
    auto *text = new QTextEdit(&page);
    new KEPBindAvoidance(yes, no, text);
    text->setPlainText(QStringLiteral("需回避的专家"));

    // A first "有" keeps what is already written.
    yes->click();
    QVERIFY(text->isEnabled());
    QCOMPARE(text->toPlainText(), QStringLiteral("需回避的专家"));

    no->click();
    QVERIFY(!yes->isChecked());
    QVERIFY(!text->isEnabled());
    // Answering "无" replaces the written list with "无" itself, so the disabled field still states
    // the answer.
    QCOMPARE(text->toPlainText(), QStringLiteral("无"));

    // Switching from "无" to "有" makes room for the user's list.
    yes->click();
    QVERIFY(text->isEnabled());
    QVERIFY(text->toPlainText().isEmpty());

    text->setPlainText(QStringLiteral("张三"));
    // The button is already checked, so this click is no switch from "无" and must not clear the
    // list just entered.
    yes->click();
    QCOMPARE(text->toPlainText(), QStringLiteral("张三"));
}

void TestKeyBinders::avoidancePairsFieldRadioButtons()
{
    QWidget page;
    // Qt makes radio buttons exclude each other by themselves only when they share a parent. These
    // two have different parents, so the pairing has to come from the binder.
    auto *first = new QWidget(&page);
    auto *second = new QWidget(&page);
    auto *yes = new KEPBaseRadioButton(first);
    auto *no = new QRadioButton(second);
    auto *text = new QTextEdit(&page);
    new KEPBindAvoidance(yes, no, text);

    // Loading "否" goes through the group the binder made; the row's own
    // text stays, as stored.
    text->setPlainText(QStringLiteral("无"));
    yes->setKEPText(QStringLiteral("否"));
    QVERIFY(no->isChecked());
    QVERIFY(!text->isEnabled());
    QCOMPARE(text->toPlainText(), QStringLiteral("无"));
    // The answer is read from the first button even when the second is the checked one.
    QCOMPARE(yes->getKEPText(), QStringLiteral("否"));

    yes->setKEPText(QStringLiteral("是"));
    QVERIFY(!no->isChecked());
    QVERIFY(text->isEnabled());
    // A loaded "是" unlocks the edit but leaves "无" in it, whereas a user's click on the first
    // button clears that text.
    QCOMPARE(text->toPlainText(), QStringLiteral("无"));

    // Loading no answer leaves neither button checked, and the edit locked.
    yes->setKEPText(QString());
    // A plain setChecked(false) does not lead here in an exclusive group, where Qt keeps the
    // checked button checked, so loading an empty answer is a case to keep apart from the other
    // two.
    QVERIFY(!yes->isChecked());
    QVERIFY(!no->isChecked());
    QVERIFY(!text->isEnabled());
}

void TestKeyBinders::notWorkingLocksTheEmployerFields()
{
    QWidget page;
    auto *type = new QComboBox(&page);
    type->addItems(
        {QString(), QStringLiteral("高校"), QStringLiteral("企业"), QStringLiteral("未工作")});
    QList<QLineEdit *> edits;
    for (int i = 0; i < 4; ++i) {
        edits << new QLineEdit(&page);
    }
    // The order of the four edits matters: when "未工作" is chosen, the first and third receive
    // "none", the second and fourth "未工作".
    new KEPBindNotWorkPreviousEmployerType(type, edits.at(0), edits.at(1), edits.at(2),
                                           edits.at(3));

    QVERIFY(KEPTest::chooseEntry(type, QStringLiteral("高校")));
    edits.at(0)->setText(QStringLiteral("MIT"));
    // Moving between two types of employer is no reason to empty anything; only entering or
    // leaving "未工作" touches the texts.
    QVERIFY(KEPTest::chooseEntry(type, QStringLiteral("企业")));
    QCOMPARE(edits.at(0)->text(), QStringLiteral("MIT"));

    QVERIFY(KEPTest::chooseEntry(type, QStringLiteral("未工作")));
    const QStringList locked{QStringLiteral("none"), QStringLiteral("未工作"),
                             QStringLiteral("none"), QStringLiteral("未工作")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(edits.at(i)->text(), locked.at(i));
        QVERIFY(!edits.at(i)->isEnabled());
    }

    // Leaving "未工作" by the user's choice removes the fixed texts, so that they are not taken for
    // an employer's name.
    QVERIFY(KEPTest::chooseEntry(type, QStringLiteral("高校")));
    for (QLineEdit *edit : edits) {
        QVERIFY(edit->text().isEmpty());
        QVERIFY(edit->isEnabled());
    }

    // A row filled in locks the fields and keeps what it holds.
    edits.at(0)->setText(QStringLiteral("MIT"));
    type->setCurrentText(QStringLiteral("未工作"));
    QCOMPARE(edits.at(0)->text(), QStringLiteral("MIT"));
    QVERIFY(!edits.at(0)->isEnabled());
    // Leaving "未工作" by program only unlocks the fields, in contrast to the user's choice above,
    // which empties them.
    type->setCurrentText(QStringLiteral("企业"));
    QCOMPARE(edits.at(0)->text(), QStringLiteral("MIT"));
    QVERIFY(edits.at(0)->isEnabled());
}

void TestKeyBinders::labelWidthFollowsTheReference()
{
    QWidget page;
    auto *follower = new QLabel(QStringLiteral("很长很长的说明文字"), &page);
    auto *reference = new QLabel(QStringLiteral("参照"), &page);
    new KEPBindLabeWidth(follower, reference);
    // Qt holds back the resize event of a widget that is not visible, so the page has to be shown
    // before the reference label is resized.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    reference->resize(120, 20);

    // A label's maximum width is far larger by default, so 120 can only come from the reference.
    // The page has no layout that could change the size set above.
    QCOMPARE(follower->maximumWidth(), 120);
}

// The binder becomes a child of the combo box, which is why the other tests create binders with
// new and keep no pointer. The box has no parent here, so the test can delete it, and QPointer
// turns null once the binder is gone.
void TestKeyBinders::bindersDieWithTheirWidget()
{
    auto *combo = new QComboBox;
    QLineEdit edit;
    auto *binder = new KEPBindComboBoxKeyVisible(combo, QStringLiteral("其他"), &edit);
    QCOMPARE(binder->parent(), combo);
    QPointer<QObject> watch(binder);
    delete combo;
    QVERIFY(watch.isNull());
}

// The constructor of this static object runs before main, so nothing in this file has to call the
// tests. The .moc include after it supplies the meta-object code that a Q_OBJECT class defined in
// a .cpp file needs in order to link.
static RegisterStyleControlsTest<TestKeyBinders> registerTestKeyBinders;
#include "test_keybinders.moc"
