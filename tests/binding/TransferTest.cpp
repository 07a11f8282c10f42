/*
 * Checks how values move between forms and records, where a widget's object name is the column it
 * fills. PageToEntity reads a form and can also collect the widgets that fail their tests;
 * EntityToPage writes a record back, including on a page whose key binder reacts to the change.
 * The last test covers takeDialogEntity and DialogToEntity, which read a record from a dialog's
 * "KEPEntity" property. The tests share no fields: each one builds its form and records locally,
 * and the data rows carry the expected results.
 */
#include "BindingFixtures.h"
#include "KEPBaseLineEdit.h"
#include "KEPBaseWidget.h"
#include "KEPComboBoxes.h"
#include "KEPEntityTransfer.h"
#include "KEPFieldRules.h"
#include "KEPKeyBinders.h"

#include <QtTest>

namespace {

// A line edit whose own rule can be made to fail.
class RuledLineEdit : public KEPBaseLineEdit
{
public:
    explicit RuledLineEdit(QWidget *parent, bool valid) : KEPBaseLineEdit(parent), m_valid(valid) {}

protected:
    // Fixed at construction and independent of the text, so a data row can combine any text with a
    // passing or a failing rule.
    bool isCustomKEPFieldValid() const override { return m_valid; }

private:
    bool m_valid;
};

// Adds a named edit to a form that must already have a layout, since form->layout() is used
// unchecked; callers create the QVBoxLayout first. The form owns the edit, and the returned
// pointer is valid as long as the form lives.
KEPBaseLineEdit *addEdit(QWidget *form, const QString &name, const QString &text)
{
    auto *edit = new KEPBaseLineEdit(form);
    edit->setObjectName(name);
    edit->setText(text);
    form->layout()->addWidget(edit);
    return edit;
}

// Counts by name instead of by pointer, because two widgets may share a name and one widget may be
// in the list twice.
int countOf(const QList<QWidget *> &widgets, const QString &name)
{
    return int(std::count_if(widgets.cbegin(), widgets.cend(),
                             [&name](const QWidget *w) { return w->objectName() == name; }));
}

// Turns the "|"-separated names into a set, so comparisons don't depend on the order in which a
// transfer writes them.
QSet<QString> checkSet(const QString &text)
{
    return KEPRecordDetail::checkSetNames(text);
}

} // namespace

class TransferTest : public QObject
{
    Q_OBJECT
private slots:
    void roundTripCopiesHiddenAndDisabledFields();
    void fieldTestsOfTheInvalidList_data();
    void fieldTestsOfTheInvalidList();
    void identityAndMobileLengths_data();
    void identityAndMobileLengths();
    void laterWidgetOfOneNameWins();
    void aLaterKeyNeverUndoesAnEarlierColumnOfTheRow_data();
    void aLaterKeyNeverUndoesAnEarlierColumnOfTheRow();
    void dialogEntityOfAnotherTypeGivesADefaultRecord_data();
    void dialogEntityOfAnotherTypeGivesADefaultRecord();
};

void TransferTest::roundTripCopiesHiddenAndDisabledFields()
{
    QWidget form;
    Ui::FixtureBasicPage ui;
    ui.setupUi(&form);
    auto *photo = new KEPBaseWidget(&form);
    photo->setObjectName(QStringLiteral("ZhengJianZhao"));
    photo->setKEPDataSupported(true);
    // The length is given because the data contains a zero byte. Without it the QByteArray would
    // stop there and hold 4 bytes instead of 9, and the later comparison would not cover the rest.
    photo->setKEPData(QByteArray("\x89PNG\0data", 9));
    // An edit named like the record's id, with a different value. The transfer must neither take 7
    // from it, as the record keeps 42, nor fill it on the way back.
    auto *idEdit = new QLineEdit(QStringLiteral("7"), &form);
    idEdit->setObjectName(QStringLiteral("id"));
    form.show();

    ui.name->setText(QStringLiteral("张三"));
    ui.idType->setCurrentText(QStringLiteral("护照"));
    ui.idNumber->setText(QStringLiteral("E1234567"));
    ui.mobileNumber->setText(QStringLiteral("13800000000"));
    ui.sex->setCurrentText(QStringLiteral("女"));
    ui.email->setText(QStringLiteral("a@b.cn"));
    // Hidden here and disabled below: both values must still be copied, but both names must leave
    // the check set.
    ui.email->hide();
    ui.officePhone->setText(QStringLiteral("010-12345678"));
    ui.officePhone->setEnabled(false);

    Declarer_ImBasicInfo record;
    record.id = 42;
    record.homeAddress = QStringLiteral("旧地址");
    // Starts with two names that the transfer has to remove and one, homeAddress, that it has to
    // leave alone.
    record._USE_FOR_CHECK = QStringLiteral("homeAddress|email|officePhone");
    // No list of invalid widgets is asked for, so the third argument is null.
    QVERIFY(PageToEntity(&form, &record, nullptr));

    QCOMPARE(record.id, qint64(42));
    QCOMPARE(record.name, QStringLiteral("张三"));
    QCOMPARE(record.idType, QStringLiteral("护照"));
    QCOMPARE(record.sex, QStringLiteral("女"));
    QCOMPARE(record.email, QStringLiteral("a@b.cn"));
    QCOMPARE(record.officePhone, QStringLiteral("010-12345678"));
    QCOMPARE(record.ZhengJianZhao, QByteArray("\x89PNG\0data", 9));
    QCOMPARE(record.homeAddress, QStringLiteral("旧地址"));
    // From three names to seven: email and officePhone drop out, homeAddress stays, and the six
    // visible, enabled fields that were filled come in.
    const QSet<QString> expected = {"name", "idType",        "idNumber",   "mobileNumber",
                                    "sex",  "ZhengJianZhao", "homeAddress"};
    QCOMPARE(checkSet(record._USE_FOR_CHECK), expected);

    QWidget shown;
    Ui::FixtureBasicPage shownUi;
    shownUi.setupUi(&shown);
    auto *shownPhoto = new KEPBaseWidget(&shown);
    shownPhoto->setObjectName(QStringLiteral("ZhengJianZhao"));
    shownPhoto->setKEPDataSupported(true);
    auto *shownId = new QLineEdit(&shown);
    shownId->setObjectName(QStringLiteral("id"));
    shownUi.email->hide();
    shownUi.officePhone->setEnabled(false);
    // The second page hides and disables the same two fields, so the way back is tested under the
    // same conditions: their texts must arrive all the same.
    QVERIFY(EntityToPage(&shown, record));

    QCOMPARE(shownUi.name->text(), QStringLiteral("张三"));
    QCOMPARE(shownUi.idType->currentText(), QStringLiteral("护照"));
    QCOMPARE(shownUi.sex->currentText(), QStringLiteral("女"));
    QCOMPARE(shownUi.email->text(), QStringLiteral("a@b.cn"));
    QCOMPARE(shownUi.officePhone->text(), QStringLiteral("010-12345678"));
    QCOMPARE(shownPhoto->getKEPData(), record.ZhengJianZhao);
    QVERIFY(shownId->text().isEmpty());
}

void TransferTest::fieldTestsOfTheInvalidList_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("emptySupported");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("listed");

    // Taken together the rows say: a hidden field is not listed; a disabled one skips the empty
    // test but not its own rule; an empty one that may stay empty skips its own rule too.
    QTest::newRow("empty and required") << true << true << "" << false << true << true;
    QTest::newRow("empty but may stay empty, even when invalid")
        << true << true << "" << true << false << false;
    QTest::newRow("filled but invalid") << true << true << "abc" << false << false << true;
    QTest::newRow("blanks alone are empty") << true << true << "  " << false << true << true;
    QTest::newRow("a tab alone is empty") << true << true << "\t" << false << true << true;
    // QString::trimmed() would strip U+3000 as well, so this row requires an emptiness test with a
    // narrower idea of blanks than that.
    QTest::newRow("a full-width space is no blank")
        << true << true << "\u3000" << false << true << false;
    QTest::newRow("disabled and empty") << true << false << "" << false << true << false;
    QTest::newRow("disabled and invalid") << true << false << "x" << false << false << true;
    QTest::newRow("hidden, empty and invalid") << false << true << "" << false << false << false;
}

void TransferTest::fieldTestsOfTheInvalidList()
{
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(bool, emptySupported);
    QFETCH(bool, valid);
    QFETCH(bool, listed);

    QWidget form;
    new QVBoxLayout(&form);
    auto *edit = new RuledLineEdit(&form, valid);
    edit->setObjectName(QStringLiteral("name"));
    edit->setText(text);
    edit->setKEPFieldEmptySupported(emptySupported);
    edit->setEnabled(enabled);
    // Set before the form is shown. Qt keeps an explicitly hidden child hidden when its parent
    // appears, while the others become visible along with the form.
    edit->setVisible(visible);
    form.show();

    Declarer_Award record;
    QList<QWidget *> invalid;
    PageToEntity(&form, &record, &invalid);
    QCOMPARE(invalid.contains(edit), listed);
    // The text is copied whether or not the widget is listed, and untrimmed: two blanks arrive as
    // two blanks. Validation reports, it doesn't filter.
    QCOMPARE(record.name, text);

    // Reading without a list must give the same value, so asking for validation has no effect on
    // what is copied.
    Declarer_Award unchecked;
    PageToEntity(&form, &unchecked, nullptr);
    QCOMPARE(unchecked.name, text);
}

void TransferTest::identityAndMobileLengths_data()
{
    QTest::addColumn<QString>("idType");
    QTest::addColumn<int>("idLength");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("idListed");
    QTest::addColumn<bool>("mobileListed");

    // A number the rule accepts, used in the identity rows so that only the identity length
    // decides there. The mobile rows in turn use a passport, which is accepted at any length
    // tried.
    const QString mobile = QStringLiteral("13800000000");
    QTest::newRow("resident 18") << "居民身份证" << 18 << mobile << false << false;
    QTest::newRow("resident 15") << "居民身份证" << 15 << mobile << false << false;
    QTest::newRow("resident 17") << "居民身份证" << 17 << mobile << true << false;
    QTest::newRow("permanent residence 18") << "永居证" << 18 << mobile << false << false;
    QTest::newRow("permanent residence 15") << "永居证" << 15 << mobile << true << false;
    // For this type 8 and 20 both pass and 7 fails, unlike 居民身份证, where 17 fails between the
    // accepted 15 and 18.
    QTest::newRow("Taiwan 8") << "台胞证" << 8 << mobile << false << false;
    QTest::newRow("Taiwan 20") << "台胞证" << 20 << mobile << false << false;
    QTest::newRow("Taiwan 7") << "台胞证" << 7 << mobile << true << false;
    QTest::newRow("home return 8") << "回乡证" << 8 << mobile << true << false;
    QTest::newRow("home return 9") << "回乡证" << 9 << mobile << false << false;
    QTest::newRow("Hong Kong 8") << "香港身份证" << 8 << mobile << false << false;
    QTest::newRow("Hong Kong 9") << "香港身份证" << 9 << mobile << true << false;
    QTest::newRow("Macao 7") << "澳门身份证" << 7 << mobile << true << false;
    QTest::newRow("passport, any length") << "护照" << 3 << mobile << false << false;
    QTest::newRow("no type, any length") << "" << 5 << mobile << false << false;
    QTest::newRow("mobile empty") << "护照" << 9 << "" << false << true;
    QTest::newRow("mobile 10") << "护照" << 9 << "1380000000" << false << true;
    QTest::newRow("mobile 12") << "护照" << 9 << "138000000001" << false << true;
    // In Perl-style patterns "$" also matches just before a final line feed, so an 11-digit
    // pattern ending in it would let this text through. The row demands that it is listed.
    QTest::newRow("mobile with a trailing line feed") << "护照" << 9 << "13800000000\n"
                                                      << false << true;
    QTest::newRow("mobile with a trailing carriage return and line feed")
        << "护照" << 9 << "13800000000\r\n"
        << false << true;
}

// The rules append every widget of the name, hidden ones included, and a
// widget that its own test listed already is listed again.
void TransferTest::identityAndMobileLengths()
{
    QFETCH(QString, idType);
    QFETCH(int, idLength);
    QFETCH(QString, mobile);
    QFETCH(bool, idListed);
    QFETCH(bool, mobileListed);

    QWidget form;
    new QVBoxLayout(&form);
    const QString number(idLength, QLatin1Char('1'));
    // The second idNumber edit is hidden through its parent. Its own field test therefore can't
    // list it, and only the identity rule can bring it into the list.
    auto *hiddenBox = new QWidget(&form);
    auto *hiddenNumber = new KEPBaseLineEdit(hiddenBox);
    hiddenNumber->setObjectName(QStringLiteral("idNumber"));
    hiddenNumber->setText(number);
    hiddenBox->hide();
    // Allowed to be empty so that the row without a type doesn't list this edit as a missing
    // field.
    addEdit(&form, QStringLiteral("idType"), idType)->setKEPFieldEmptySupported(true);
    addEdit(&form, QStringLiteral("idNumber"), number);
    KEPBaseLineEdit *mobileEdit = addEdit(&form, QStringLiteral("mobileNumber"), mobile);
    form.show();

    Declarer_ImBasicInfo record;
    QList<QWidget *> invalid;
    PageToEntity(&form, &record, &invalid);

    // Either both edits of the name are listed by the rule or neither is: length 17 for 居民身份证
    // gives 2, length 18 gives 0.
    QCOMPARE(countOf(invalid, QStringLiteral("idNumber")), idListed ? 2 : 0);
    // An empty mobile number is listed twice, once by its field test and once by the length rule
    // (1 + 1). Ten digits fail only the rule (0 + 1).
    const int mobileByField = mobile.isEmpty() ? 1 : 0;
    QCOMPARE(countOf(invalid, QStringLiteral("mobileNumber")),
             mobileByField + (mobileListed ? 1 : 0));
    // The rule called directly must agree with what the page reported for the same type and
    // number.
    QCOMPARE(KEPFieldRules::isIdNumberAccepted(idType, number), !idListed);
    QCOMPARE(invalid.contains(mobileEdit), mobileListed);

    // A record without these columns knows no such rule.
    Declarer_Award award;
    QList<QWidget *> none;
    // Even in the row with an empty mobile number nothing is listed here, so the empty test too
    // applies only to widgets whose name is a column of the record.
    PageToEntity(&form, &award, &none);
    QVERIFY(none.isEmpty());
}

// Reading and writing must pick the same one of two widgets with one name. If loading filled the
// first while saving read the second, a record would change by being shown and saved.
void TransferTest::laterWidgetOfOneNameWins()
{
    QWidget form;
    new QVBoxLayout(&form);
    KEPBaseLineEdit *first = addEdit(&form, QStringLiteral("name"), QStringLiteral("前"));
    KEPBaseLineEdit *second = addEdit(&form, QStringLiteral("name"), QStringLiteral("后"));
    form.show();

    Declarer_Award read;
    PageToEntity(&form, &read, nullptr);
    QCOMPARE(read.name, QStringLiteral("后"));

    Declarer_Award shown;
    shown.name = QStringLiteral("新");
    EntityToPage(&form, shown);
    QCOMPARE(first->text(), QStringLiteral("前"));
    QCOMPARE(second->text(), QStringLiteral("新"));
}

void TransferTest::aLaterKeyNeverUndoesAnEarlierColumnOfTheRow_data()
{
    QTest::addColumn<QString>("shownType");
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QString>("storedName");
    // The harmful case: the type goes from 未工作 to 企业 during the load. If the binder's reaction
    // came after the names were written, it would wipe 示例实验室.
    QTest::newRow("not working chosen, an employer stored") << "未工作"
                                                            << "企业"
                                                            << "示例实验室";
    // The opposite change: here the edits must end up disabled and still hold the stored texts.
    QTest::newRow("an employer chosen, not working stored") << "企业"
                                                            << "未工作"
                                                            << "未工作";
    QTest::newRow("nothing chosen, an employer stored") << ""
                                                        << "企业"
                                                        << "示例实验室";
}

void TransferTest::aLaterKeyNeverUndoesAnEarlierColumnOfTheRow()
{
    QFETCH(QString, shownType);
    QFETCH(QString, storedType);
    QFETCH(QString, storedName);
    // The employer names precede the type in the row; leaving "未工作"
    // empties them.
    QWidget form;
    new QVBoxLayout(&form);
    QHash<QString, KEPBaseLineEdit *> edits;
    for (const char *name : {"previousEmployerNameInEnglish", "previousEmployerNameInChinese",
                             "previousEpositionInEnglish", "previousEpositionInChinese"}) {
        edits.insert(QLatin1String(name), addEdit(&form, QLatin1String(name), QString()));
    }
    auto *type = new KEPBaseComboBox(&form);
    type->setObjectName(QStringLiteral("previousEmployerType"));
    type->addItems({QString(), QStringLiteral("企业"), QStringLiteral("未工作")});
    form.layout()->addWidget(type);
    new KEPBindNotWorkPreviousEmployerType(
        type, edits.value(QStringLiteral("previousEmployerNameInEnglish")),
        edits.value(QStringLiteral("previousEmployerNameInChinese")),
        edits.value(QStringLiteral("previousEpositionInEnglish")),
        edits.value(QStringLiteral("previousEpositionInChinese")));
    // Brings the page into its earlier state with the binder already attached, so the load below
    // starts from a page on which the key's rule is active.
    type->setCurrentText(shownType);

    // Builds a row that is consistent with its type: 未工作 comes with "none" in the English columns
    // and 未工作 in the Chinese ones, and 企业 with real names and positions.
    const bool notWorking = storedType == QStringLiteral("未工作");
    Declarer_ChuangYe row;
    row.previousEmployerType = storedType;
    row.previousEmployerNameInChinese = storedName;
    row.previousEmployerNameInEnglish = notWorking ? QStringLiteral("none") : QStringLiteral("Lab");
    row.previousEpositionInChinese = notWorking ? storedName : QStringLiteral("研究员");
    row.previousEpositionInEnglish = notWorking ? QStringLiteral("none") : QStringLiteral("Fellow");
    QVERIFY(EntityToPage(&form, row));

    QCOMPARE(type->currentText(), storedType);
    // The hash has no fixed order, so each check passes the column name as its message. The edits
    // must be enabled exactly when the stored type is not 未工作.
    for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
        QString stored;
        row.getString(it.key(), stored);
        QVERIFY2(it.value()->text() == stored, qPrintable(it.key()));
        QVERIFY2(it.value()->isEnabled() != notWorking, qPrintable(it.key()));
    }
}

void TransferTest::dialogEntityOfAnotherTypeGivesADefaultRecord_data()
{
    Declarer_Award award;
    award.id = 5;
    award.name = QStringLiteral("奖");
    Declarer_Patent patent;
    patent.id = 6;
    patent.nameChinese = QStringLiteral("专利");

    QTest::addColumn<QVariant>("property");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("name");

    QTest::newRow("a record of the type") << QVariant::fromValue(award) << true << "奖";
    QTest::newRow("a record of another type") << QVariant::fromValue(patent) << false << "";
    QTest::newRow("a text") << QVariant(QStringLiteral("奖")) << false << "";
    // An invalid QVariant marks the row in which the test leaves the property unset.
    QTest::newRow("no property") << QVariant() << false << "";
}

void TransferTest::dialogEntityOfAnotherTypeGivesADefaultRecord()
{
    QFETCH(QVariant, property);
    QFETCH(bool, held);
    QFETCH(QString, name);

    QDialog dialog;
    if (property.isValid()) {
        dialog.setProperty("KEPEntity", property);
    }
    Declarer_Award out;
    // Filled beforehand to show that the target is replaced as a whole: the text must be gone both
    // when a record is found and when a default one is given.
    out.detail = QStringLiteral("before");
    QCOMPARE(takeDialogEntity(&out, &dialog), held);
    QCOMPARE(out.name, name);
    // 5 is the id of the stored award. The patent's 6 must not get through, so another type gives
    // 0.
    QCOMPARE(out.id, held ? qint64(5) : qint64(0));
    QVERIFY(out.detail.isEmpty());

    Declarer_Award again;
    // The result has the opposite sense of takeDialogEntity: true means that the dialog held no
    // record of this type. The records must still be equal, so the first call must have left the
    // property in place.
    QCOMPARE(DialogToEntity(&again, &dialog), !held);
    QVERIFY(again == out);
}

#include "TransferTest.moc"

QObject *makeTransferTest()
{
    // Created without a parent, so the caller has to destroy it.
    return new TransferTest;
}
