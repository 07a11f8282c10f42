#include "KEPBaseData.h"
#include "KEPNationalityBinders.h"
#include "StyleControlsTests.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

struct PersonForm
{
    PersonForm()
    {
        nationality = new QComboBox(&page);
        nationality->setEditable(true);
        nationality->addItems(KEPBaseData::getData()->getOptions(OptionNationality));
        idType = new QComboBox(&page);
        idType->addItems(KEPBaseData::getData()->getOptions(OptionIdType));
        idNumber = new QLineEdit(&page);
        nation = new QComboBox(&page);
        nation->addItems(KEPBaseData::getData()->getOptions(OptionNation));
        ethniChinese = new QComboBox(&page);
        ethniChinese->addItems(KEPBaseData::getData()->getOptions(OptionYesOrNo));
        chineseName = new QLineEdit(&page);
        new KEPBindNationalityAndIdType(nationality, idType, idNumber);
        new KEPNationKeyFiledBind(nationality, nation, ethniChinese, chineseName);
    }

    void fillDependants()
    {
        nation->setCurrentText(QStringLiteral("汉族"));
        ethniChinese->setCurrentText(QStringLiteral("是"));
        chineseName->setText(QStringLiteral("张三"));
    }

    QWidget page;
    QComboBox *nationality;
    QComboBox *idType;
    QLineEdit *idNumber;
    QComboBox *nation;
    QComboBox *ethniChinese;
    QLineEdit *chineseName;
};

} // namespace

class TestNationality : public QObject
{
    Q_OBJECT

private slots:
    void nationalityPresetsTheDocument_data();
    void nationalityPresetsTheDocument();
    void nationalityDecidesTheDependentFields_data();
    void nationalityDecidesTheDependentFields();
    void nothingRunsAtConstruction();
    void aShorterDocumentTypeCutsTheNumber();
    void aDisabledNationalityPresetsNothing();
    void storedTypeSurvivesAfterThePreset();
    void missingDependantsAreSkipped();
};

void TestNationality::nationalityPresetsTheDocument_data()
{
    QTest::addColumn<QString>("nationality");
    QTest::addColumn<QString>("idType");
    QTest::addColumn<bool>("typeLocked");
    QTest::addColumn<int>("maxLength");

    QTest::newRow("中国") << "中国" << "居民身份证" << true << 18;
    QTest::newRow("中国香港") << "中国香港" << "香港身份证" << false << 8;
    QTest::newRow("中国澳门") << "中国澳门" << "澳门身份证" << false << 8;
    QTest::newRow("中国台湾") << "中国台湾" << "台胞证" << false << 9;
    QTest::newRow("a foreign nationality") << "美国" << "护照" << false << 9999;
    QTest::newRow("not an item") << " 中国" << "" << false << 9999;
}

void TestNationality::nationalityPresetsTheDocument()
{
    QFETCH(QString, nationality);
    QFETCH(QString, idType);
    QFETCH(bool, typeLocked);
    QFETCH(int, maxLength);
    PersonForm form;
    form.nationality->setCurrentText(QStringLiteral("中国澳门"));

    form.nationality->setCurrentText(nationality);

    QCOMPARE(form.idType->currentText(), idType);
    QCOMPARE(form.idType->isEnabled(), !typeLocked);
    QCOMPARE(form.idNumber->maxLength(), maxLength);
}

void TestNationality::nationalityDecidesTheDependentFields_data()
{
    QTest::addColumn<QString>("nationality");
    QTest::addColumn<bool>("nationOpen");
    QTest::addColumn<bool>("descentOpen");
    QTest::addColumn<bool>("chineseNameOpen");

    QTest::newRow("中国") << "中国" << true << false << false;
    QTest::newRow("中国 with blanks") << " 中国 " << true << false << false;
    QTest::newRow("中国香港") << "中国香港" << false << false << false;
    QTest::newRow("中国台湾") << "中国台湾" << false << false << false;
    QTest::newRow("a foreign nationality") << "美国" << false << true << true;
    QTest::newRow("empty") << "" << true << true << true;
}

void TestNationality::nationalityDecidesTheDependentFields()
{
    QFETCH(QString, nationality);
    QFETCH(bool, nationOpen);
    QFETCH(bool, descentOpen);
    QFETCH(bool, chineseNameOpen);
    PersonForm form;
    form.nationality->setCurrentText(QStringLiteral("中国澳门"));
    form.nationality->setCurrentText(QStringLiteral("英国"));
    form.fillDependants();

    form.nationality->setCurrentText(nationality);

    QCOMPARE(form.nation->isEnabled(), nationOpen);
    QCOMPARE(form.ethniChinese->isEnabled(), descentOpen);
    QCOMPARE(form.chineseName->isEnabled(), chineseNameOpen);
    // Closed fields are emptied; open ones keep what they had.
    QCOMPARE(form.nation->currentText().isEmpty(), !nationOpen);
    QCOMPARE(form.ethniChinese->currentText().isEmpty(), !descentOpen);
    QCOMPARE(form.chineseName->text().isEmpty(), !chineseNameOpen);
}

void TestNationality::nothingRunsAtConstruction()
{
    PersonForm form;
    QVERIFY(form.idType->isEnabled());
    QVERIFY(form.idType->currentText().isEmpty());
    QCOMPARE(form.idNumber->maxLength(), 32767);
    QVERIFY(form.nation->isEnabled());
}

void TestNationality::aShorterDocumentTypeCutsTheNumber()
{
    PersonForm form;
    form.nationality->setCurrentText(QStringLiteral("美国"));
    form.idNumber->setText(QStringLiteral("110101199001011234"));

    form.idType->setCurrentText(QStringLiteral("香港身份证"));

    QCOMPARE(form.idNumber->text(), QStringLiteral("11010119"));
}

void TestNationality::aDisabledNationalityPresetsNothing()
{
    PersonForm form;
    form.nationality->setCurrentText(QStringLiteral("美国"));
    form.nationality->setEnabled(false);

    form.idType->setCurrentText(QStringLiteral("居民身份证"));
    QCOMPARE(form.idNumber->maxLength(), 9999);
    form.nationality->setCurrentText(QStringLiteral("中国"));
    QCOMPARE(form.idType->currentText(), QStringLiteral("居民身份证"));
    QCOMPARE(form.idNumber->maxLength(), 9999);
}

void TestNationality::storedTypeSurvivesAfterThePreset()
{
    PersonForm form;
    // A record lists the nationality before the document type and number.
    form.nationality->setCurrentText(QStringLiteral("中国香港"));
    form.idType->setCurrentText(QStringLiteral("护照"));
    form.idNumber->setText(QStringLiteral("E12345678"));

    QCOMPARE(form.idType->currentText(), QStringLiteral("护照"));
    QCOMPARE(form.idNumber->text(), QStringLiteral("E12345678"));
}

void TestNationality::missingDependantsAreSkipped()
{
    QWidget page;
    auto *nationality = new QComboBox(&page);
    nationality->addItems({QString(), QStringLiteral("中国"), QStringLiteral("美国")});
    auto *nation = new QComboBox(&page);
    new KEPNationKeyFiledBind(nationality, nation, nullptr, nullptr);

    nationality->setCurrentText(QStringLiteral("美国"));
    QVERIFY(!nation->isEnabled());
    nationality->setCurrentText(QStringLiteral("中国"));
    QVERIFY(nation->isEnabled());
}

static RegisterStyleControlsTest<TestNationality> registerTestNationality;
#include "test_nationality.moc"
