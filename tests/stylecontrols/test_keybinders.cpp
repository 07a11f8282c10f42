#include "KEPBaseButtons.h"
#include "KEPKeyBinders.h"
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
    Form()
    {
        auto *layout = new QVBoxLayout(&page);
        combo = new QComboBox(&page);
        combo->addItems({QString(), QStringLiteral("是"), QStringLiteral("否"),
                         QStringLiteral("其他"), QStringLiteral("中国香港"), QStringLiteral("美国")});
        lineEdit = new QLineEdit(&page);
        textEdit = new QTextEdit(&page);
        innerCombo = new QComboBox(&page);
        innerCombo->setEditable(true);
        layout->addWidget(combo);
        layout->addWidget(lineEdit);
        layout->addWidget(textEdit);
        layout->addWidget(innerCombo);
    }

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

} // namespace

class TestKeyBinders : public QObject
{
    Q_OBJECT

private slots:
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

void TestKeyBinders::keyLineEnableAppliesAtConstruction()
{
    Form form;
    form.lineEdit->setText(QStringLiteral("详细说明"));

    new KEPBindComboBoxKeyLineEnable(form.combo, QStringLiteral("其他"), form.lineEdit);

    QVERIFY(!form.lineEdit->isEnabled());
    QVERIFY(form.lineEdit->text().isEmpty());
}

void TestKeyBinders::keyLineEnableFollowsTheText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("the key") << "其他" << "其他" << true;
    QTest::newRow("another text") << "其他" << "是" << false;
    QTest::newRow("letter case counts") << "Other" << "other" << false;
    QTest::newRow("empty key matches empty text") << "" << "" << true;
}

void TestKeyBinders::keyLineEnableFollowsTheText()
{
    QFETCH(QString, key);
    QFETCH(QString, chosen);
    QFETCH(bool, enabled);
    Form form;
    form.combo->setEditable(true);
    form.combo->setCurrentText(QStringLiteral("美国"));
    new KEPBindComboBoxKeyLineEnable(form.combo, key, form.lineEdit);

    form.combo->setCurrentText(chosen);
    form.lineEdit->setText(QStringLiteral("typed"));
    form.combo->setCurrentText(chosen + QStringLiteral("x"));
    form.combo->setCurrentText(chosen);

    QCOMPARE(form.lineEdit->isEnabled(), enabled);
    QVERIFY(form.lineEdit->text().isEmpty());
}

void TestKeyBinders::keyLineEnableEmptiesATextEdit()
{
    Form form;
    new KEPBindComboBoxKeyLineEnable(form.combo, QStringLiteral("是"), form.textEdit);
    form.combo->setCurrentText(QStringLiteral("是"));
    QVERIFY(form.textEdit->isEnabled());
    form.textEdit->setPlainText(QStringLiteral("说明"));

    form.combo->setCurrentText(QStringLiteral("否"));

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
    new KEPBindComboBoxStartWithKeyLineDisable(form.combo, QStringLiteral("中国"), form.lineEdit);
    form.combo->setCurrentText(QStringLiteral("是"));
    form.lineEdit->setText(QStringLiteral("Tsinghua"));

    form.combo->setCurrentText(chosen);

    QCOMPARE(form.lineEdit->isEnabled(), !disabled);
    QCOMPARE(form.lineEdit->text().isEmpty(), disabled);
}

void TestKeyBinders::emptyKeyDisablesUntilAValueIsChosen()
{
    Form form;
    form.lineEdit->setText(QStringLiteral("旧值"));
    new KEPBindComboBoxKeyWidgetDisable(form.combo, QStringList{QString()}, form.lineEdit);
    QVERIFY(!form.lineEdit->isEnabled());
    QVERIFY(form.lineEdit->text().isEmpty());

    form.combo->setCurrentText(QStringLiteral("美国"));

    QVERIFY(form.lineEdit->isEnabled());
    QVERIFY(form.lineEdit->text().isEmpty());
}

void TestKeyBinders::keyWidgetDisableEmptiesCombosAndLeavesOtherWidgets()
{
    Form form;
    form.combo->setCurrentText(QStringLiteral("是"));
    form.innerCombo->setCurrentText(QStringLiteral("清华大学"));
    form.textEdit->setPlainText(QStringLiteral("保留"));
    const QStringList keys{QStringLiteral("否"), QStringLiteral("其他")};
    new KEPBindComboBoxKeyWidgetDisable(form.combo, keys, form.innerCombo);
    new KEPBindComboBoxKeyWidgetDisable(form.combo, keys, form.textEdit);

    form.combo->setCurrentText(QStringLiteral("其他"));

    QVERIFY(!form.innerCombo->isEnabled());
    QVERIFY(form.innerCombo->currentText().isEmpty());
    QVERIFY(!form.textEdit->isEnabled());
    QCOMPARE(form.textEdit->toPlainText(), QStringLiteral("保留"));
}

void TestKeyBinders::visibilityWaitsForTheShowEvent()
{
    Form form;
    form.combo->setCurrentText(QStringLiteral("其他"));
    new KEPBindComboBoxKeyVisible(form.combo, QStringLiteral("其他"), form.lineEdit);
    QVERIFY(form.lineEdit->isHidden());

    form.showPage();

    QVERIFY(form.lineEdit->isVisible());
}

void TestKeyBinders::visibilityFollowsTextAndComboVisibility()
{
    Form form;
    new KEPBindComboBoxKeyVisible(form.combo, QStringList{QStringLiteral("是"), QStringLiteral("其他")},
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
    form.combo->setCurrentText(QStringLiteral("其他"));
    QVERIFY(form.lineEdit->isHidden());
    QVERIFY(form.textEdit->isHidden());
}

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
    new KEPBindComboBoxKeyVisibleText(form.combo, QStringList{QStringLiteral("其他")},
                                      QList<QWidget *>{form.lineEdit, form.innerCombo, form.textEdit});
    form.combo->setCurrentText(QStringLiteral("其他"));
    form.lineEdit->setText(QStringLiteral("自填单位"));
    form.innerCombo->setCurrentText(QStringLiteral("自填"));
    form.textEdit->setPlainText(QStringLiteral("说明"));

    form.combo->setCurrentText(QStringLiteral("是"));
    QVERIFY(form.lineEdit->text().isEmpty());
    QVERIFY(form.innerCombo->currentText().isEmpty());
    QCOMPARE(form.textEdit->toPlainText(), QStringLiteral("说明"));

    form.combo->setCurrentText(QStringLiteral("其他"));
    QVERIFY(form.lineEdit->isVisible());
    QVERIFY(form.lineEdit->text().isEmpty());
}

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
    QCOMPARE(text->toPlainText(), QStringLiteral("无"));

    // Switching from "无" to "有" makes room for the user's list.
    yes->click();
    QVERIFY(text->isEnabled());
    QVERIFY(text->toPlainText().isEmpty());

    text->setPlainText(QStringLiteral("张三"));
    yes->click();
    QCOMPARE(text->toPlainText(), QStringLiteral("张三"));
}

void TestKeyBinders::avoidancePairsFieldRadioButtons()
{
    QWidget page;
    auto *first = new QWidget(&page);
    auto *second = new QWidget(&page);
    auto *yes = new KEPBaseRadioButton(first);
    auto *no = new QRadioButton(second);
    auto *text = new QTextEdit(&page);
    new KEPBindAvoidance(yes, no, text);

    // Loading "否" goes through the group the binder made.
    yes->setKEPText(QStringLiteral("否"));
    QVERIFY(no->isChecked());
    QCOMPARE(text->toPlainText(), QStringLiteral("无"));
    QCOMPARE(yes->getKEPText(), QStringLiteral("否"));

    yes->setKEPText(QStringLiteral("是"));
    QVERIFY(!no->isChecked());
    QVERIFY(text->isEnabled());

    // Loading no answer leaves neither button checked, and the edit locked.
    yes->setKEPText(QString());
    QVERIFY(!yes->isChecked());
    QVERIFY(!no->isChecked());
    QVERIFY(!text->isEnabled());
}

void TestKeyBinders::notWorkingLocksTheEmployerFields()
{
    QWidget page;
    auto *type = new QComboBox(&page);
    type->addItems({QString(), QStringLiteral("高校"), QStringLiteral("企业"), QStringLiteral("未工作")});
    QList<QLineEdit *> edits;
    for (int i = 0; i < 4; ++i) {
        edits << new QLineEdit(&page);
    }
    new KEPBindNotWorkPreviousEmployerType(type, edits.at(0), edits.at(1), edits.at(2), edits.at(3));

    type->setCurrentText(QStringLiteral("高校"));
    edits.at(0)->setText(QStringLiteral("MIT"));
    type->setCurrentText(QStringLiteral("企业"));
    QCOMPARE(edits.at(0)->text(), QStringLiteral("MIT"));

    type->setCurrentText(QStringLiteral("未工作"));
    const QStringList locked{QStringLiteral("none"), QStringLiteral("未工作"),
                             QStringLiteral("none"), QStringLiteral("未工作")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(edits.at(i)->text(), locked.at(i));
        QVERIFY(!edits.at(i)->isEnabled());
    }

    type->setCurrentText(QStringLiteral("高校"));
    for (QLineEdit *edit : edits) {
        QVERIFY(edit->text().isEmpty());
        QVERIFY(edit->isEnabled());
    }
}

void TestKeyBinders::labelWidthFollowsTheReference()
{
    QWidget page;
    auto *follower = new QLabel(QStringLiteral("很长很长的说明文字"), &page);
    auto *reference = new QLabel(QStringLiteral("参照"), &page);
    new KEPBindLabeWidth(follower, reference);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    reference->resize(120, 20);

    QCOMPARE(follower->maximumWidth(), 120);
}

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

static RegisterStyleControlsTest<TestKeyBinders> registerTestKeyBinders;
#include "test_keybinders.moc"
