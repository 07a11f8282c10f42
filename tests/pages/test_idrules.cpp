#include "PageFixtures.h"

#include "KEPFieldCheckService.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QValidator>
#include <QtTest>

using namespace PageFixture;

namespace {

const QString kResident = QStringLiteral("居民身份证");
const QString kHongKong = QStringLiteral("香港身份证");
const QString kMacao = QStringLiteral("澳门身份证");
const QString kResidentHint = QStringLiteral("请输入正确的18位证件号码");
const QString kShortHint = QStringLiteral("请输入正确的8位证件号码");
const QString kDigits20 = QStringLiteral("12345678901234567890");

void focusOut(QWidget *widget)
{
    QFocusEvent event(QEvent::FocusOut);
    QCoreApplication::sendEvent(widget, &event);
}

// A page of item 64 on an empty declaration, its number field and type box.
struct IdPage
{
    Declaration declaration;
    std::unique_ptr<QWidget> page = makeShownPage(QStringLiteral("ImBasicInfoAdvTechPage"));
    QComboBox *idType = child<QComboBox>(page.get(), QStringLiteral("idType"));
    QLineEdit *idNumber = child<QLineEdit>(page.get(), QStringLiteral("idNumber"));
};

} // namespace

class IdDocumentRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void thePagesOfferFourTypesAndPresetTheResidentCard()
    {
        IdPage p;
        QStringList items;
        for (int i = 0; i < p.idType->count(); ++i) {
            items << p.idType->itemText(i);
        }
        QCOMPARE(items, (QStringList{QString(), kResident, kHongKong, kMacao}));
        QCOMPARE(p.idType->currentText(), kResident);
    }

    void changingTheTypeTidiesTheNumber_data()
    {
        QTest::addColumn<QString>("startType");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("tidied");
        QTest::addColumn<QString>("hint");
        QTest::newRow("letters among the first 17 go")
            << QString() << QStringLiteral("AB12") << kResident << QStringLiteral("12")
            << kResidentHint;
        QTest::newRow("Chinese characters are letters too")
            << QString() << QStringLiteral("1中2文3") << kResident << QStringLiteral("123")
            << kResidentHint;
        QTest::newRow("an X in the 18th place stays")
            << QString() << QStringLiteral("11010119900307123X") << kResident
            << QStringLiteral("11010119900307123X") << kResidentHint;
        QTest::newRow("a long number is cut to 18")
            << QString() << kDigits20 << kResident << kDigits20.left(18) << kResidentHint;
        QTest::newRow("Hong Kong cuts to 8")
            << kResident << kDigits20.left(18) << kHongKong << kDigits20.left(8) << kShortHint;
        QTest::newRow("Macao keeps letters") << kResident << QStringLiteral("AB123456") << kMacao
                                             << QStringLiteral("AB123456") << kShortHint;
        QTest::newRow("no type leaves text and hint")
            << kHongKong << QStringLiteral("AB123456") << QString() << QStringLiteral("AB123456")
            << kShortHint;
    }
    void changingTheTypeTidiesTheNumber()
    {
        QFETCH(QString, startType);
        QFETCH(QString, number);
        QFETCH(QString, type);
        QFETCH(QString, tidied);
        QFETCH(QString, hint);
        IdPage p;
        p.idType->setCurrentText(startType);
        p.idNumber->setText(number);
        p.idType->setCurrentText(type);
        QCOMPARE(p.idNumber->text(), tidied);
        QCOMPARE(p.idNumber->toolTip(), hint);
    }

    void typingFollowsTheTypesShape_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("resident, 18 digits") << kResident << QStringLiteral("110101199003071234")
                                             << QStringLiteral("110101199003071234");
        QTest::newRow("resident, final x") << kResident << QStringLiteral("11010119900307123x")
                                           << QStringLiteral("11010119900307123x");
        QTest::newRow("resident, 15 digits")
            << kResident << QStringLiteral("110101900307123") << QStringLiteral("110101900307123");
        QTest::newRow("resident, a 19th character")
            << kResident << kDigits20.left(19) << kDigits20.left(18);
        QTest::newRow("resident, an early letter")
            << kResident << QStringLiteral("1A2") << QStringLiteral("12");
        QTest::newRow("resident, another final letter")
            << kResident << QStringLiteral("11010119900307123Y")
            << QStringLiteral("11010119900307123");
        QTest::newRow("Hong Kong, a 9th character")
            << kHongKong << QStringLiteral("A12345678") << QStringLiteral("A1234567");
        QTest::newRow("Macao, a sign") << kMacao << QStringLiteral("1-2") << QStringLiteral("12");
        // No type removes every rule, the field's own letters-and-digits too.
        QTest::newRow("no type, anything")
            << QString() << QStringLiteral("a-b/1") << QStringLiteral("a-b/1");
    }
    void typingFollowsTheTypesShape()
    {
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        IdPage p;
        p.idType->setCurrentText(kHongKong);
        p.idType->setCurrentText(type);
        p.idNumber->clear();
        QTest::keyClicks(p.idNumber, typed);
        QCOMPARE(p.idNumber->text(), kept);
    }

    void aNewValidatorReplacesTheOldOne()
    {
        IdPage p;
        for (const QString &type : {kHongKong, kResident, kMacao, kResident}) {
            p.idType->setCurrentText(type);
        }
        QCOMPARE(p.idNumber->findChildren<QValidator *>().size(), 1);
        p.idType->setCurrentText(QString());
        QVERIFY(p.idNumber->validator() == nullptr);
        QVERIFY(p.idNumber->findChildren<QValidator *>().isEmpty());
    }

    void theStoredTypesRuleIsInForceAfterOpening_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("hint");
        // Equal to the preset: loading changes no type.
        QTest::newRow("resident") << kResident << QStringLiteral("110101900307123")
                                  << kResidentHint;
        // A stored number is shown as stored, even where it breaks the type.
        QTest::newRow("Hong Kong, too long") << kHongKong << kDigits20.left(18) << kShortHint;
    }
    void theStoredTypesRuleIsInForceAfterOpening()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(QString, hint);
        Declaration declaration;
        Declarer_ImBasicInfo row;
        row.idType = type;
        row.idNumber = number;
        declaration.storeFirst(row);
        auto page = makeShownPage(QStringLiteral("ImBasicInfoManufPage"));
        auto *idNumber = child<QLineEdit>(page.get(), QStringLiteral("idNumber"));
        QCOMPARE(idNumber->text(), number);
        QCOMPARE(idNumber->toolTip(), hint);
        idNumber->clear();
        QTest::keyClicks(idNumber, QStringLiteral("A"));
        QCOMPARE(idNumber->text(), type == kResident ? QString() : QStringLiteral("A"));
    }

    // One length rule per type: the mark on leaving the field and the
    // declaration check judge alike, 15-digit resident numbers included.
    void focusOutMarksWhatTheCheckRefuses_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("marked");
        QTest::newRow("resident, 18") << kResident << kDigits20.left(18) << false;
        QTest::newRow("resident, 15") << kResident << kDigits20.left(15) << false;
        QTest::newRow("resident, 17") << kResident << kDigits20.left(17) << true;
        QTest::newRow("resident, empty") << kResident << QString() << true;
        QTest::newRow("Hong Kong, 8") << kHongKong << QStringLiteral("A1234567") << false;
        QTest::newRow("Hong Kong, 7") << kHongKong << QStringLiteral("A123456") << true;
        QTest::newRow("Macao, empty") << kMacao << QString() << true;
        QTest::newRow("no type") << QString() << QStringLiteral("123") << false;
    }
    void focusOutMarksWhatTheCheckRefuses()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(bool, marked);
        IdPage p;
        p.idType->setCurrentText(type);
        p.idNumber->setText(number);
        focusOut(p.idNumber);
        QCOMPARE(isMarked(p.idNumber), marked);

        Declarer_ImBasicInfo row;
        row.idType = type;
        row.idNumber = number;
        const QList<QWidget *> invalid =
            KEPFieldCheckService::collectInvalidWidgets(p.page.get(), row);
        QCOMPARE(invalid.contains(p.idNumber), marked);
    }

    void aSecondFocusOutMarksOnceAndAFitClearsTheMark()
    {
        IdPage p;
        p.idNumber->setStyleSheet(QStringLiteral("color: black;"));
        p.idNumber->setText(QStringLiteral("123"));
        focusOut(p.idNumber);
        focusOut(p.idNumber);
        QCOMPARE(p.idNumber->styleSheet(),
                 QStringLiteral("color: black;background-color: lightpink;"));
        p.idNumber->setText(kDigits20.left(18));
        focusOut(p.idNumber);
        QCOMPARE(p.idNumber->styleSheet(), QString());
    }
};

KEP_REGISTER_PAGE_TEST(IdDocumentRulesTest)
#include "test_idrules.moc"
