/*
 * Drives the registration dialogs, the notices dialogs, the youth sub-type dialog and the main
 * edit window through their child widgets, and checks what they show, refuse and hand back.
 * Widgets are found by object name, filled in and clicked; the outcome is then read from the
 * recorded message boxes, the dialog result and the returned record. A fresh DialogAnswering
 * exists around each test run, so messages are judged per run. The notices tests also rely on
 * marker files written once at the start, and a test that alters one of them has to write them
 * again.
 */
#include "FacadeTestSupport.h"

#include "ImNoticesWidget.h"
#include "ImRegisterDialog.h"
#include "KEPBaseData.h"
#include "KEPMainEditWidget.h"
#include "KEPNoticesDialog.h"
#include "KEPQingNianSubTypeDialog.h"
#include "KEPRegisterDialog.h"
#include "KEPTestSupport.h"
#include "TeltNoticesWidget.h"
#include "TeltRegisterDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Searches the whole tree below root and matches both type and object name. The result is null
// when nothing matches and the callers use it at once, so these names are a contract with the
// dialogs' widgets.
template <class W = QWidget> W *child(const QObject *root, const char *name)
{
    return root->findChild<W *>(QString::fromLatin1(name));
}

void setLine(const QObject *root, const char *name, const QString &text)
{
    child<QLineEdit>(root, name)->setText(text);
}

// Chooses an entry as a user would from the list.
void choose(const QObject *root, const char *name, const QString &text)
{
    // findText matches the whole text and its case, so a partial entry does not count. The empty
    // string is a valid choice too, provided the list has a blank entry.
    auto *combo = child<QComboBox>(root, name);
    const int index = combo->findText(text);
    // A failure here returns from this helper alone: the test is marked as failed, yet the calling
    // function continues with its next statement.
    QVERIFY2(index >= 0, qPrintable(text));
    // currentIndexChanged is emitted when the index differs from the present one, so choosing the
    // entry that is already current triggers no reaction in the dialog.
    combo->setCurrentIndex(index);
}

// Keeps the list order and blank entries, so a comparison with the result checks both.
QStringList entries(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts << combo->itemText(i);
    }
    return texts;
}

// Splits a record's '|'-separated field names into a set. Order, repeats and stray separators do
// not matter: "|name|type|" and "type|name" give the same set.
QSet<QString> checkSet(const QString &text)
{
    const QStringList names = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    return QSet<QString>(names.cbegin(), names.cend());
}

// Sends press and release straight to the widget, then handles queued events, so a close that a
// key might cause has taken effect before the caller checks visibility.
void pressKey(QWidget *widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
    QCoreApplication::processEvents();
}

// Has to be an entry of the provincial unit list, because choose() looks it up there. It also
// serves as the expected departmentName and departmentProvince.
const QString kUnit = QStringLiteral("江苏省工业和信息化厅");

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the slot of the same name without that ending. initTestCase, init and
// cleanup are recognised by name: the first runs once, the other two around each function and each
// of its rows.
class DialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void manufacturingSaveReportsTheFirstMissingAnswer_data();
    void manufacturingSaveReportsTheFirstMissingAnswer();
    void enterpriseTypeChoosesTheRecommendingUnits();
    void manufacturingRecordCarriesTheAnswers();
    void onlyTheLastSuccessfulSaveCounts();
    void registrationClosesOnlyThroughItsButtons_data();
    void registrationClosesOnlyThroughItsButtons();

    void specialSupportCategoriesExcludeEachOther();
    void specialSupportRecordCarriesTheAnswers_data();
    void specialSupportRecordCarriesTheAnswers();

    void declarerDialogOffersTheItemsOfThePlan();
    void declarerDialogSavesACompleteForm();
    void declarerDialogReportsMissingAnswers();

    void noticesCountDownBeforeTheyUnlock();
    void noticesCloseOnlyByTheReadConfirmation();
    void noticesFollowTheCode_data();
    void noticesFollowTheCode();
    void emptyNoticesFileKeepsTheBuiltInNotice();

    void youthSubTypeFollowsTheLastPressedButton_data();
    void youthSubTypeFollowsTheLastPressedButton();

    void mainEditWidgetHoldsThePageAlone();
    void aMaximisedMainWindowFillsTheScreen();

private:
    // Lives from init to cleanup, so nothing it holds carries over from one data row to the next.
    std::unique_ptr<KEPTest::DialogAnswering> m_answering;
};

void DialogsTest::initTestCase()
{
    // The notices tests recognise a folder by its marker text, so the files must exist before the
    // first widget loads one.
    FacadeTest::writeNoticesMarkers();
}

void DialogsTest::init()
{
    // cleanup has already emptied the pointer. Without that, the new object would be constructed
    // while the old one was still alive, since the assignment destroys the old one last.
    m_answering = std::make_unique<KEPTest::DialogAnswering>();
}

void DialogsTest::cleanup()
{
    m_answering.reset();
}

void DialogsTest::manufacturingSaveReportsTheFirstMissingAnswer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("enterprise");
    // Enterprise types chosen one after the other, then the unit, then the
    // last enterprise type.
    QTest::addColumn<QString>("entNature");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("entNatureAfterUnit");
    QTest::addColumn<QString>("message");

    // The rows depend on the difference between a null and an empty string. The null one, none,
    // means the combo box is not touched; "" means its blank entry is chosen.
    const QString ent = QStringLiteral("某某装备有限公司");
    const QString none;
    const QString local = QStringLiteral("民营企业及其他");
    QTest::newRow("untouched") << none << none << none << none << none
                               << "申报信息 - 申报人姓名 不能为空！";
    QTest::newRow("name only") << "张三" << none << none << none << none
                               << "申报信息 - 申报公司 不能为空！";
    // Both the unit and the enterprise type are missing here, and the expected message fixes which
    // of them is judged first.
    QTest::newRow("no enterprise type: the unit comes first")
        << "张三" << ent << none << none << none << "申报信息 - 推荐部门 不能为空！";
    QTest::newRow("type without unit")
        << "张三" << ent << local << none << none << "申报信息 - 推荐部门 不能为空！";
    // Choosing the type fills the unit list and kUnit is picked; emptying the type afterwards must
    // discard that pick, so the unit is reported although it had been answered.
    QTest::newRow("type emptied after the unit resets the unit")
        << "张三" << ent << local << kUnit << ""
        << "申报信息 - 推荐部门 不能为空！";
    // Moving from no selection to the blank type still fills the unit list, so kUnit can be
    // chosen. With name, enterprise and unit present, the type is the last answer to be found
    // missing.
    QTest::newRow("unit under the empty type")
        << "张三" << ent << "" << kUnit << none << "企业类型 不能为空！";
    // Blanks alone are no answer, as everywhere else a text is judged.
    QTest::newRow("blank name") << "  " << ent << local << kUnit << none
                                << "申报信息 - 申报人姓名 不能为空！";
    QTest::newRow("a tab for a name")
        << "\t" << ent << local << kUnit << none << "申报信息 - 申报人姓名 不能为空！";
    // A null message marks the row whose save must succeed.
    QTest::newRow("complete") << "张三" << ent << local << kUnit << none << QString();
}

void DialogsTest::manufacturingSaveReportsTheFirstMissingAnswer()
{
    QFETCH(QString, name);
    QFETCH(QString, enterprise);
    QFETCH(QString, entNature);
    QFETCH(QString, unit);
    QFETCH(QString, entNatureAfterUnit);
    QFETCH(QString, message);

    ImRegisterDialog dialog(ProjectPlanIm);
    dialog.show();
    setLine(&dialog, "name", name);
    setLine(&dialog, "enterpriseName", enterprise);
    // isNull, not isEmpty: the row that passes "" must really select the blank entry, while a null
    // value leaves the combo box as it was.
    if (!entNature.isNull()) {
        choose(&dialog, "entNature", entNature);
    }
    // Has to come after the enterprise type, because the unit list is empty until a type is chosen
    // and is reset when the type changes.
    if (!unit.isNull()) {
        choose(&dialog, "departmentName", unit);
    }
    if (!entNatureAfterUnit.isNull()) {
        choose(&dialog, "entNature", entNatureAfterUnit);
    }
    // click() emits its signal before returning, so the messages and the result can be read on the
    // following lines without waiting.
    child<QPushButton>(&dialog, "saveButton")->click();

    if (message.isEmpty()) {
        QVERIFY(KEPMessageBox::shown().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.getRegisterInformation());
        return;
    }
    // Exactly one message is expected however many answers are missing: the "untouched" row lacks
    // all of them and still reports the name alone.
    QCOMPARE(FacadeTest::shownTexts(), QStringList{message});
    QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
    QCOMPARE(KEPMessageBox::last().icon, QMessageBox::Warning);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.getRegisterInformation());
    // A refused save must leave the input as typed: the blank name "  " is not trimmed in the
    // field. For the null name the comparison holds because QString treats null and empty as
    // equal.
    QCOMPARE(child<QLineEdit>(&dialog, "name")->text(), name);
}

void DialogsTest::enterpriseTypeChoosesTheRecommendingUnits()
{
    ImRegisterDialog dialog(ProjectPlanIm);
    auto *units = child<QComboBox>(&dialog, "departmentName");
    // Before a type is chosen there are no units to offer, and the type itself has no current
    // entry, not even the blank one.
    QCOMPARE(units->count(), 0);
    QCOMPARE(child<QComboBox>(&dialog, "entNature")->currentIndex(), -1);
    QCOMPARE(entries(child<QComboBox>(&dialog, "type")),
             (QStringList{"创新企业家", "先进制造技术人才", "先进基础工艺人才"}));
    QCOMPARE(child<QComboBox>(&dialog, "type")->currentText(), QStringLiteral("创新企业家"));

    choose(&dialog, "entNature", QStringLiteral("中央企业"));
    QCOMPARE(entries(units), KEPBaseData::getData()->getYangQi());
    // Makes sure that index 1, used next, exists.
    QVERIFY(units->count() > 1);
    // Moves the selection off its starting entry, so that the blank current text expected after
    // the next change of type shows a real reset.
    units->setCurrentIndex(1);

    for (const QString &type : {QStringLiteral("地方国有企业"), QStringLiteral("民营企业及其他")}) {
        choose(&dialog, "entNature", type);
        QCOMPARE(entries(units), KEPRegisterDialogBase::provincialDepartments());
        QCOMPARE(units->count(), 33);
        QCOMPARE(units->currentText(), QString());
        // Both types in this loop offer the same list, so the second pass needs a changed
        // selection to show that switching between them resets the unit as well.
        units->setCurrentIndex(3);
    }
}

void DialogsTest::manufacturingRecordCarriesTheAnswers()
{
    ImRegisterDialog dialog(ProjectPlanIm);
    dialog.show();
    choose(&dialog, "type", QStringLiteral("先进制造技术人才"));
    setLine(&dialog, "name", QStringLiteral("李四"));
    setLine(&dialog, "enterpriseName", QStringLiteral("某某机床有限公司"));
    choose(&dialog, "entNature", QStringLiteral("地方国有企业"));
    choose(&dialog, "departmentName", kUnit);
    child<QPushButton>(&dialog, "saveButton")->click();

    const auto record = dialog.getRegisterInformation();
    QVERIFY(record);
    QCOMPARE(record->id, qint64(0));
    QCOMPARE(record->plan, QStringLiteral("制造业人才支持计划"));
    QCOMPARE(record->type, QStringLiteral("先进制造技术人才"));
    QVERIFY(record->subType.isEmpty());
    QCOMPARE(record->name, QStringLiteral("李四"));
    QCOMPARE(record->enterpriseName, QStringLiteral("某某机床有限公司"));
    QCOMPARE(record->entNature, QStringLiteral("地方国有企业"));
    QCOMPARE(record->departmentName, kUnit);
    // The one chosen unit fills both the name and the province field, while the city stays empty.
    QCOMPARE(record->departmentProvince, kUnit);
    QVERIFY(record->departmentCity.isEmpty() && record->time.isEmpty() && record->status.isEmpty());
    // The type counts among the checked fields here, although the user merely picks it from a list
    // that starts with a selection.
    QCOMPARE(checkSet(record->_USE_FOR_CHECK),
             (QSet<QString>{"type", "name", "enterpriseName", "entNature", "departmentName"}));
}

void DialogsTest::onlyTheLastSuccessfulSaveCounts()
{
    ImRegisterDialog dialog(ProjectPlanIm);
    dialog.show();
    // A first, refused save on the untouched form; it leaves one message and no record behind.
    child<QPushButton>(&dialog, "saveButton")->click();
    QVERIFY(!dialog.getRegisterInformation());

    setLine(&dialog, "name", QStringLiteral("王五"));
    setLine(&dialog, "enterpriseName", QStringLiteral("某某公司"));
    choose(&dialog, "entNature", QStringLiteral("民营企业及其他"));
    choose(&dialog, "departmentName", kUnit);
    child<QPushButton>(&dialog, "saveButton")->click();
    // The single message is the one from the refused save, so the second save added none.
    QCOMPARE(KEPMessageBox::shown().size(), 1);
    QVERIFY(dialog.getRegisterInformation());
    QCOMPARE(dialog.getRegisterInformation()->name, QStringLiteral("王五"));
    // The caller's copy outlives the dialog.
    std::shared_ptr<Declarer_RegisterInformation> kept = dialog.getRegisterInformation();
    // One owner is the dialog and the other is kept; a further owner inside the dialog would make
    // this 3.
    QCOMPARE(kept.use_count(), 2);
}

void DialogsTest::registrationClosesOnlyThroughItsButtons_data()
{
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("nameField");
    // The first column selects the class to build and is compared with the class name Qt reports;
    // the second is the object name of the name field, which differs in the declarer dialog.
    QTest::newRow("manufacturing") << "ImRegisterDialog"
                                   << "name";
    QTest::newRow("special support") << "TeltRegisterDialog"
                                     << "name";
    QTest::newRow("declarer") << "KEPRegisterDialog"
                              << "ShenBaoRenXingMing";
}

void DialogsTest::registrationClosesOnlyThroughItsButtons()
{
    QFETCH(QString, dialogClass);
    QFETCH(QString, nameField);
    std::unique_ptr<KEPRegisterDialogBase> dialog;
    if (dialogClass == QLatin1String("ImRegisterDialog")) {
        dialog = std::make_unique<ImRegisterDialog>(ProjectPlanIm);
    } else if (dialogClass == QLatin1String("TeltRegisterDialog")) {
        dialog = std::make_unique<TeltRegisterDialog>(ProjectPlanTelt);
    } else {
        // The last branch takes whatever class is left, so a row for another class needs a branch
        // of its own; otherwise the class name check below fails.
        dialog = std::make_unique<KEPRegisterDialog>(ProjectPlanQiMing);
    }
    QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()), dialogClass);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("添加申报人"));
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!dialog->windowIcon().isNull());
    dialog->show();
    // Focus and key events need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    // QDialog rejects itself on Escape by default, so staying visible means the dialogs override
    // that.
    pressKey(dialog.get(), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    // Enter presses no button, wherever the focus is: a typed answer stays.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        // Inside a QDialog a push button is autoDefault unless told otherwise, and Enter would
        // then click it. Both flags have to be off for every button.
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->text()));
    }
    auto *name = dialog->findChild<QLineEdit *>(nameField);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Zhang San"));
    // Three focus places with two keys each: Key_Return is the main key and Key_Enter the one on
    // the keypad, and Qt treats them as different keys.
    for (QWidget *focus :
         {static_cast<QWidget *>(name), child<QWidget>(dialog.get(), "cancelButton"),
          child<QWidget>(dialog.get(), "saveButton")}) {
        focus->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            pressKey(focus, key);
            QVERIFY2(dialog->isVisible(), qPrintable(focus->objectName()));
        }
    }
    QCOMPARE(name->text(), QStringLiteral("Zhang San"));
    QVERIFY(KEPMessageBox::shown().isEmpty());
    // Once shown, the body is white and the size fixed.
    QVERIFY(dialog->styleSheet().contains(QStringLiteral("#%1").arg(dialogClass)));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

    child<QPushButton>(dialog.get(), "cancelButton")->click();
    QVERIFY(!dialog->isVisible());
    // Rejected is also the result a dialog starts with, so it is the visibility check before it
    // that shows the button worked.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // The record accessors are called on the concrete types, and the declarer dialog's has a
    // different name, hence the casts.
    if (auto *im = qobject_cast<ImRegisterDialog *>(dialog.get())) {
        QVERIFY(!im->getRegisterInformation());
    } else if (auto *telt = qobject_cast<TeltRegisterDialog *>(dialog.get())) {
        QVERIFY(!telt->getRegisterInformation());
    } else {
        QVERIFY(!qobject_cast<KEPRegisterDialog *>(dialog.get())->getRegistrationRecord());
    }
}

void DialogsTest::specialSupportCategoriesExcludeEachOther()
{
    TeltRegisterDialog dialog(ProjectPlanTelt);
    dialog.show();
    auto *ic = child<QCheckBox>(&dialog, "checkBoxIc");
    auto *ai = child<QCheckBox>(&dialog, "checkBoxAi");
    QVERIFY(!ic->isChecked() && !ai->isChecked());
    ic->click();
    ai->click();
    QVERIFY(!ic->isChecked());
    QVERIFY(ai->isChecked());
    // Clicking the checked box again must clear it and leave neither chosen, which an exclusive
    // button group would not allow.
    ai->click();
    QVERIFY(!ic->isChecked() && !ai->isChecked());

    auto *units = child<QComboBox>(&dialog, "departmentName");
    QVERIFY(!units->isEditable());
    // Unlike in the manufacturing dialog, the units are there from the start, with no enterprise
    // type to choose first.
    QCOMPARE(entries(units), KEPRegisterDialogBase::provincialDepartments());
    QCOMPARE(units->currentText(), QString());
}

void DialogsTest::specialSupportRecordCarriesTheAnswers_data()
{
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<bool>("withUnit");
    QTest::addColumn<QString>("subType");
    QTest::addColumn<QString>("message");
    // Having no category is a valid answer: the save succeeds with an empty sub-type.
    QTest::newRow("no category") << QStringList() << true << QString() << QString();
    QTest::newRow("integrated circuits")
        << QStringList{"checkBoxIc"} << true << "集成电路人才" << QString();
    // Both boxes are clicked in turn, and the record must carry the second one alone.
    QTest::newRow("switched to artificial intelligence")
        << QStringList{"checkBoxIc", "checkBoxAi"} << true << "人工智能人才" << QString();
    QTest::newRow("no recommending unit")
        << QStringList{"checkBoxIc"} << false << QString() << "申报信息 - 推荐部门 不能为空！";
}

void DialogsTest::specialSupportRecordCarriesTheAnswers()
{
    QFETCH(QStringList, clicked);
    QFETCH(bool, withUnit);
    QFETCH(QString, subType);
    QFETCH(QString, message);

    TeltRegisterDialog dialog(ProjectPlanTelt);
    dialog.show();
    for (const QString &box : clicked) {
        dialog.findChild<QCheckBox *>(box)->click();
    }
    setLine(&dialog, "name", QStringLiteral("赵六"));
    setLine(&dialog, "enterpriseName", QStringLiteral("某某芯片有限公司"));
    if (withUnit) {
        choose(&dialog, "departmentName", kUnit);
    }
    child<QPushButton>(&dialog, "saveButton")->click();

    const auto record = dialog.getRegisterInformation();
    // The sub-type column has no meaning in a refused row, so the function ends before comparing
    // it.
    if (!message.isEmpty()) {
        QCOMPARE(FacadeTest::shownTexts(), QStringList{message});
        QVERIFY(!record);
        QVERIFY(dialog.isVisible());
        return;
    }
    QVERIFY(record);
    QCOMPARE(record->plan, QStringLiteral("国家高层次人才特殊支持计划"));
    QCOMPARE(record->type, QStringLiteral("科技创业领军人才"));
    QCOMPARE(record->subType, subType);
    QCOMPARE(record->name, QStringLiteral("赵六"));
    QCOMPARE(record->departmentName, kUnit);
    QCOMPARE(record->departmentProvince, kUnit);
    QVERIFY(record->entNature.isEmpty());
    // Neither the type nor the enterprise type is listed, since this dialog's answers come down to
    // these three fields.
    QCOMPARE(checkSet(record->_USE_FOR_CHECK),
             (QSet<QString>{"name", "enterpriseName", "departmentName"}));
}

void DialogsTest::declarerDialogOffersTheItemsOfThePlan()
{
    KEPRegisterDialog dialog(ProjectPlanQiMing);
    dialog.show();
    auto *plan = child<QComboBox>(&dialog, "JiHuaLeiXingMingCheng");
    auto *item = child<QComboBox>(&dialog, "ShenBaoLeiXingMingCheng");
    QCOMPARE(entries(plan), (QStringList{"人才计划", "博士后专项"}));
    QCOMPARE(entries(item), (QStringList{"创新人才", "创业人才", "青年人才"}));

    // A change of plan replaces the item list and selects its first entry; changing back does the
    // same, so no earlier item choice is remembered.
    choose(&dialog, "JiHuaLeiXingMingCheng", QStringLiteral("博士后专项"));
    QCOMPARE(entries(item),
             (QStringList{"回国来华工作的海外博士后", "回国来华从事博士后研究的海外博士"}));
    QCOMPARE(item->currentText(), QStringLiteral("回国来华工作的海外博士后"));
    choose(&dialog, "JiHuaLeiXingMingCheng", QStringLiteral("人才计划"));
    QCOMPARE(item->currentText(), QStringLiteral("创新人才"));

    auto *city = child<QComboBox>(&dialog, "ShenBaoShi");
    auto *area = child<QComboBox>(&dialog, "ShenBaoQu");
    // The address boxes unlock in steps: the province enables the city, and the city enables the
    // area.
    QVERIFY(!city->isEnabled() && !area->isEnabled());
    choose(&dialog, "ShenBaoSheng", QStringLiteral("江苏省"));
    QVERIFY(city->isEnabled());
    QVERIFY(!area->isEnabled());
    choose(&dialog, "ShenBaoShi", QStringLiteral("南京市"));
    QVERIFY(area->isEnabled());
}

void DialogsTest::declarerDialogSavesACompleteForm()
{
    KEPRegisterDialog dialog(ProjectPlanQiMing);
    dialog.show();
    choose(&dialog, "JiHuaLeiXingMingCheng", QStringLiteral("博士后专项"));
    choose(&dialog, "ShenBaoLeiXingMingCheng", QStringLiteral("回国来华从事博士后研究的海外博士"));
    setLine(&dialog, "ShenBaoRenXingMing", QStringLiteral("钱七"));
    setLine(&dialog, "QiYeMingCheng", QStringLiteral("某某研究院"));
    // City and area are left unanswered on purpose, and the save still has to succeed.
    choose(&dialog, "ShenBaoSheng", QStringLiteral("江苏省"));
    child<QPushButton>(&dialog, "saveButton")->click();

    QVERIFY2(KEPMessageBox::shown().isEmpty(), qPrintable(FacadeTest::shownTexts().join('\n')));
    const auto record = dialog.getRegistrationRecord();
    QVERIFY(record);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The dialog was opened with ProjectPlanQiMing, yet the record carries another plan code: the
    // codes follow the chosen entries, not the constructor argument.
    QCOMPARE(record->JiHuaLeiXingBianMa, qint64(ProjectPlanHaiWaiYinCai));
    QCOMPARE(record->ShenBaoLeiXingBianMa, qint64(ProjectItemBoShi));
    QCOMPARE(record->ShenBaoRenXingMing, QStringLiteral("钱七"));
    QCOMPARE(record->QiYeMingCheng, QStringLiteral("某某研究院"));
    QCOMPARE(record->ShenBaoSheng, QStringLiteral("江苏省"));
}

void DialogsTest::declarerDialogReportsMissingAnswers()
{
    KEPRegisterDialog dialog(ProjectPlanQiMing);
    dialog.show();
    child<QPushButton>(&dialog, "saveButton")->click();
    QCOMPARE(FacadeTest::shownTexts(), QStringList{"申报人姓名 不能为空！"});
    setLine(&dialog, "ShenBaoRenXingMing", QStringLiteral("钱七"));
    child<QPushButton>(&dialog, "saveButton")->click();
    // The list now holds two messages, one per refused save, so the latest is looked at by itself.
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("申报企业 不能为空！"));
    QVERIFY(!dialog.getRegistrationRecord());
    QVERIFY(dialog.isVisible());
}

void DialogsTest::noticesCountDownBeforeTheyUnlock()
{
    KEPNoticesDialog dialog(ProjectItemXianJinZhiZao);
    auto *box = child<QCheckBox>(&dialog, "checkBox");
    auto *timer = dialog.findChild<QTimer *>();
    QVERIFY(timer);
    QCOMPARE(box->text(), QStringLiteral("确认已读(10s)"));
    QVERIFY(!box->isEnabled());
    // Building the dialog does not start the countdown; showing it does.
    QVERIFY(!timer->isActive());

    dialog.show();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);

    // The text after each tick of the timer.
    const QStringList expected{"确认已读(10s)", "确认已读(9s)", "确认已读(8s)",
                               "确认已读(7s)",  "确认已读(6s)", "确认已读(5s)",
                               "确认已读(4s)",  "确认已读(3s)", "确认已读(2s)"};
    // Calls the slot directly instead of waiting ten seconds. No event loop runs in between, so
    // the timer adds no ticks of its own. Tick n shows 11 - n seconds: the first still shows 10,
    // the ninth shows 2.
    for (const QString &text : expected) {
        dialog.onTimeout();
        QCOMPARE(box->text(), text);
        QVERIFY(!box->isEnabled());
        QVERIFY(timer->isActive());
    }
    // The tenth tick unlocks the box and stops the timer; the text goes from 2s to the plain
    // wording without passing through 1s.
    dialog.onTimeout();
    QCOMPARE(box->text(), QStringLiteral("确认已读"));
    QVERIFY(box->isEnabled());
    QVERIFY(!timer->isActive());

    // Shown again after the unlock, it stays unlocked.
    dialog.hide();
    dialog.show();
    QVERIFY(!timer->isActive());
    QVERIFY(box->isEnabled());
}

void DialogsTest::noticesCloseOnlyByTheReadConfirmation()
{
    KEPNoticesDialog dialog(ProjectItemChuangXinQiYeJia);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("填报须知"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowTitleHint);
    QVERIFY(dialog.minimumWidth() >= 800 && dialog.minimumHeight() >= 600);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Neither a key nor a close request, as from a button the window manager
    // draws, ends it: before the unlock or after.
    for (int unlocked = 0; unlocked < 2; ++unlocked) {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            pressKey(&dialog, key);
            QVERIFY(dialog.isVisible());
        }
        // close() returns false when the dialog ignores the close event.
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        for (int tick = 0; tick < 10; ++tick) {
            dialog.onTimeout();
        }
    }
    // click() does nothing on a disabled button, so being accepted here also shows that the box is
    // unlocked.
    child<QCheckBox>(&dialog, "checkBox")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void DialogsTest::noticesFollowTheCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("folder");
    QTest::newRow("innovative entrepreneur") << int(ProjectItemChuangXinQiYeJia) << "cxqyj";
    QTest::newRow("advanced manufacturing") << int(ProjectItemXianJinZhiZao) << "xjzz";
    QTest::newRow("advanced basic process") << int(ProjectItemXianJinJiChuGongYi) << "xjjc";
    // Codes without a folder of their own, including 0, share "default".
    QTest::newRow("integrated circuits") << int(ProjectItemIc) << "default";
    QTest::newRow("artificial intelligence") << int(ProjectItemAi) << "default";
    QTest::newRow("no item") << 0 << "default";
    // A null folder marks the code that is served by TeltNoticesWidget, with its text built in,
    // and not by a notices file.
    QTest::newRow("special support") << int(ProjectItemTelt) << QString();
}

void DialogsTest::noticesFollowTheCode()
{
    QFETCH(int, code);
    QFETCH(QString, folder);

    KEPNoticesDialog dialog(code);
    auto *group = child<QWidget>(&dialog, "noticesWidgetGroupBox");
    if (folder.isEmpty()) {
        QVERIFY(group->findChild<TeltNoticesWidget *>());
        QVERIFY(!group->findChild<ImNoticesWidget *>());
        const QString text = group->findChild<QTextEdit *>()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("填 表 须 知")));
        QVERIFY(text.contains(QStringLiteral("七、")));
        return;
    }
    QVERIFY(group->findChild<ImNoticesWidget *>());
    // Reads the marker text from the widget, so this checks the file actually loaded, while the
    // next comparison checks the path built from the code. That path is plain text, and
    // "/app/data" need not exist.
    QCOMPARE(FacadeTest::shownNoticesFolder(group), folder);
    QCOMPARE(ImNoticesWidget::noticesFilePath(QStringLiteral("/app/data"), code),
             QStringLiteral("/app/data/%1/Notices.html").arg(folder));
}

void DialogsTest::emptyNoticesFileKeepsTheBuiltInNotice()
{
    const QString data = QCoreApplication::applicationDirPath() + QStringLiteral("/data");
    ImNoticesWidget widget;
    auto *edit = child<QTextEdit>(&widget, "noticesEdit");
    QVERIFY(edit->isReadOnly());
    // Taken before setType, while the widget still shows its own text; the fresh widget further
    // down is compared with it.
    const QString builtIn = edit->toPlainText();
    QVERIFY(builtIn.contains(QStringLiteral("填 表 须 知")));

    // Loads a different folder first, so that text kept after the failed load can be told from the
    // built-in notice.
    widget.setType(ProjectItemXianJinJiChuGongYi);
    QCOMPARE(FacadeTest::shownNoticesFolder(&widget), QStringLiteral("xjjc"));

    // A file missing or empty leaves what is shown; restored afterwards.
    const QString file = ImNoticesWidget::noticesFilePath(data, ProjectItemXianJinZhiZao);
    QVERIFY(QFile::remove(file));
    widget.setType(ProjectItemXianJinZhiZao);
    QCOMPARE(FacadeTest::shownNoticesFolder(&widget), QStringLiteral("xjjc"));
    {
        // Opening for writing creates the file with no content, and leaving the block closes it
        // before the next widget reads it.
        QFile empty(file);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    ImNoticesWidget fresh;
    fresh.setType(ProjectItemXianJinZhiZao);
    QCOMPARE(child<QTextEdit>(&fresh, "noticesEdit")->toPlainText(), builtIn);
    FacadeTest::writeNoticesMarkers();
}

void DialogsTest::youthSubTypeFollowsTheLastPressedButton_data()
{
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<int>("subType");
    QTest::newRow("accepted at once") << QStringList() << 0;
    QTest::newRow("overseas doctor") << QStringList{"radioBoShiButton"} << 256;
    QTest::newRow("overseas postdoc") << QStringList{"radioBoShiHouButton"} << 512;
    // Going back to the first button must yield 0 again and not keep the 512 of the button pressed
    // before.
    QTest::newRow("back to the talent plan alone")
        << QStringList{"radioBoShiHouButton", "radioQingNianButton"} << 0;
}

void DialogsTest::youthSubTypeFollowsTheLastPressedButton()
{
    QFETCH(QStringList, pressed);
    QFETCH(int, subType);

    KEPQingNianSubTypeDialog dialog;
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    pressKey(&dialog, Qt::Key_Escape);
    auto *sure = child<QPushButton>(&dialog, "sureButton");
    // Return on a focused button is the likeliest way to confirm by accident, so it is tried
    // there, after Escape on the dialog itself.
    sure->setFocus();
    pressKey(sure, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    for (const QString &name : pressed) {
        dialog.findChild<QRadioButton *>(name)->click();
    }
    sure->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.getSubType(), subType);
}

void DialogsTest::mainEditWidgetHoldsThePageAlone()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    // Has no parent of its own; the wrapper becomes its parent and deletes it. Title and icon are
    // set first because the wrapper is expected to have them right after construction.
    auto *page = new QWidget;
    page->setWindowTitle(QStringLiteral("先进基础工艺人才"));
    page->setWindowIcon(QIcon(picture));

    KEPMainEditWidget wrapper(page);

    QVERIFY(wrapper.parent() == nullptr);
    QVERIFY(wrapper.isWindow());
    QCOMPARE(page->parentWidget(), &wrapper);
    auto *layout = qobject_cast<QVBoxLayout *>(wrapper.layout());
    QVERIFY(layout);
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), page);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QCOMPARE(wrapper.windowTitle(), QStringLiteral("先进基础工艺人才"));
    // Equal cache keys mean that both windows share the same icon, not merely one that looks
    // alike.
    QCOMPARE(wrapper.windowIcon().cacheKey(), page->windowIcon().cacheKey());

    // Closing only hides it, the page still in it.
    wrapper.show();
    // The wrapper is on the stack, so a close that deleted it would destroy it twice; it may only
    // hide.
    QVERIFY(wrapper.close());
    QVERIFY(!wrapper.isVisible());
    QCOMPARE(page->parentWidget(), &wrapper);
}

// The page keeps an unmanaged window within the screen; maximised, the
// window and the page fill it, and restored they keep within it again.
void DialogsTest::aMaximisedMainWindowFillsTheScreen()
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The margin is 10 in width and 20 in height: a free area of 1920 by 1080 gives a cap of 1910
    // by 1060.
    const QSize cap(screen.width() - 10, screen.height() - 20);
    auto *page = new QWidget;
    page->setMaximumSize(cap);
    KEPMainEditWidget wrapper(page);
    wrapper.resize(400, 300);
    wrapper.show();
    // The wrapper was given no maximum itself; it takes over the page's.
    QCOMPARE(wrapper.maximumSize(), cap);

    wrapper.showMaximized();
    // The window system applies a new state with some delay, so the sizes are polled until they
    // match or time runs out.
    QTRY_COMPARE(wrapper.frameGeometry().size(), screen);
    // The page can only fill the window if its own cap is lifted along with the wrapper's.
    QTRY_COMPARE(page->size(), wrapper.size());

    wrapper.showNormal();
    // Both caps must be back as soon as showNormal returns, whereas the actual size may follow
    // later and is polled.
    QCOMPARE(wrapper.maximumSize(), cap);
    QCOMPARE(page->maximumSize(), cap);
    QTRY_VERIFY(wrapper.width() <= cap.width() && wrapper.height() <= cap.height());

    wrapper.showFullScreen();
    // QWIDGETSIZE_MAX is Qt's value for no limit, so full screen lifts the cap just as maximising
    // does.
    QCOMPARE(wrapper.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// The class is defined in this source file, so other code gets it as a plain QObject. It has no
// parent, and the caller has to delete it.
QObject *makeDialogsTest()
{
    return new DialogsTest;
}

#include "DialogsTest.moc"
