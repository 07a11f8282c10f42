/*
 * Checks what the shared test helpers leave behind: the registration and header rows, records
 * stored without being counted as writes, and sample numbers for decimal fields. Expected names
 * are looked up in KEPBaseData, and the main model is asked as well as the tables, so that file
 * and memory must agree. The last test builds real forms, compares their decimal fields with
 * formDecimals(), and feeds the sample texts back through a KEPControlAdapter.
 */
#include "PageFixtures.h"

#include "KEPBaseData.h"
#include "KEPControlAdapter.h"
#include "KEPFormDecimals.h"
#include "KEPPageTestSupport.h"
#include "KEPRegistration.h"
#include "KEPValidatedLineEdits.h"

#include <QtTest>

using namespace KEPPageTest;

// The page fixtures that every plan's page tests stand on.
class PageTestSupportTest : public QObject
{
    Q_OBJECT

private slots:
    void registeringWritesTheRegistrationAndHeaderOfAnyItem_data()
    {
        QTest::addColumn<qint64>("plan");
        QTest::addColumn<qint64>("item");
        QTest::addColumn<qint64>("subItem");
        QTest::addColumn<QString>("subItemNames");
        const KEPBaseData *data = KEPBaseData::getData();
        QTest::newRow("item 64") << qint64(8) << qint64(64) << qint64(0) << QString();
        QTest::newRow("item 16") << qint64(8) << qint64(16) << qint64(0) << QString();
        // The sub item is a combination of bits: 0x3000 is 0x1000 plus 0x2000 and expects both
        // names, joined by a comma, while 0x2000 alone in the next row expects just the second.
        QTest::newRow("special support, both sub items")
            << qint64(4) << qint64(0x3000) << qint64(0x3000)
            << data->getProjectItemName(ProjectItemIc) + QLatin1Char(',') +
                   data->getProjectItemName(ProjectItemAi);
        QTest::newRow("special support, one sub item")
            << qint64(4) << qint64(0x3000) << qint64(0x2000)
            << data->getProjectItemName(ProjectItemAi);
        QTest::newRow("QiMing innovation") << qint64(1) << qint64(1) << qint64(0) << QString();
        QTest::newRow("QiMing entrepreneurship")
            << qint64(1) << qint64(2) << qint64(0) << QString();
    }
    void registeringWritesTheRegistrationAndHeaderOfAnyItem()
    {
        QFETCH(qint64, plan);
        QFETCH(qint64, item);
        QFETCH(qint64, subItem);
        QFETCH(QString, subItemNames);
        Declaration declaration;
        // Registering twice shows that the second call replaces the first: one registration row
        // and one header must remain, holding the second call's values.
        declaration.registerItem(8, 32, QStringLiteral("王芳"));
        declaration.registerItem(plan, item, QStringLiteral("李明"), subItem);

        QCOMPARE(declaration.count<KEP_Table_Registration>(), 1);
        const KEP_Table_Registration row = declaration.first<KEP_Table_Registration>();
        const KEPBaseData *data = KEPBaseData::getData();
        QCOMPARE(row.JiHuaLeiXingBianMa, plan);
        QCOMPARE(row.JiHuaLeiXingMingCheng, data->getProjectPlanName(EnumProjectPlan(plan)));
        QCOMPARE(row.ShenBaoLeiXingBianMa, item);
        QCOMPARE(row.ShenBaoLeiXingMingCheng, data->getProjectItemName(EnumProjectItem(item)));
        // For an item the base data did not know, both sides of the comparison above could be
        // empty and still match.
        QVERIFY(!row.ShenBaoLeiXingMingCheng.isEmpty());
        QCOMPARE(row.ShenBaoZiLeiXingBianMa, subItem);
        QCOMPARE(row.ShenBaoZiLeiXingMingCheng, subItemNames);
        QCOMPARE(row.ShenBaoRenXingMing, QStringLiteral("李明"));

        QCOMPARE(declaration.count<KEP_Table_Header>(), 1);
        const KEP_Table_Header header = declaration.first<KEP_Table_Header>();
        QCOMPARE(header.ShuJuKuMingCheng, KEPRegistration::clientKind());
        QCOMPARE(header.BanBenHao, KEPRegistration::workingFileHeader(plan, {}).BanBenHao);

        KEPMainModel *model = KEPMainModel::getModel();
        // The model has to follow the new registration too. Of the three questions below, item 1,
        // 2 or 0x3000 answers yes to one; 16 and 64 answer no to all three.
        QCOMPARE(model->getRegistration().ShenBaoLeiXingBianMa, item);
        QCOMPARE(model->isChuangXinItem(), item == 1);
        QCOMPARE(model->isChuangYeItem(), item == 2);
        QCOMPARE(model->isIcAndAiItem(), item == 0x3000);
    }

    void storingAnyRecordAnnouncesNothing()
    {
        Declaration declaration;
        // In place before the first store, so the 0 expected below covers the four calls. Page
        // tests can therefore store rows while counting and still put a counted write down to the
        // page.
        WriteCounter writes;
        const Declarer_ImStandardsSetting first =
            declaration.store(filledRecord<Declarer_ImStandardsSetting>());
        // store() adds a row each time, so two calls give two rows, even for a record left at its
        // defaults; storeFirst() called twice leaves one row with the later values.
        declaration.store(Declarer_ImStandardsSetting());
        declaration.storeFirst(filledRecord<Declarer_ImSkillMasterStudio>());
        Declarer_ImSkillMasterStudio studio = filledRecord<Declarer_ImSkillMasterStudio>();
        studio.studioName = QStringLiteral("大师工作室");
        declaration.storeFirst(studio);
        QCOMPARE(writes.writes(), 0);

        QVERIFY(first.id != 0);
        QCOMPARE(declaration.count<Declarer_ImStandardsSetting>(), 2);
        // The record returned by store() equals the row read back, including the id it was given.
        QCOMPARE(declaration.rows<Declarer_ImStandardsSetting>().first(), first);
        QVERIFY(first.isComplete());
        QCOMPARE(declaration.count<Declarer_ImSkillMasterStudio>(), 1);
        QCOMPARE(declaration.first<Declarer_ImSkillMasterStudio>().studioName,
                 QStringLiteral("大师工作室"));
        const KEP_Table_FuJian_Im files = filledRecord<KEP_Table_FuJian_Im>();
        QVERIFY(files.ShenFenZhengShuJu.startsWith("%PDF-"));
        QVERIFY(files.isComplete());
    }

    void everyDecimalFieldOfAFormIsFilledWithANumberItReads_data()
    {
        QTest::addColumn<QString>("pageClass");
        for (const char *page : {"ImEntEconomicPage", "ImEntRdIprPage", "ImEntInfoManufPage",
                                 "ImSkillMasterStudioPage", "ImBasicInfoAdvTechPage"}) {
            QTest::newRow(page) << QString::fromLatin1(page);
        }
    }
    // The fixtures know the decimal columns from the forms' field classes:
    // each decimal field of a built form edits a column they give a number
    // in the field's decimals, as a stored row and as a filled field.
    void everyDecimalFieldOfAFormIsFilledWithANumberItReads()
    {
        QFETCH(QString, pageClass);
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        const auto page = PageFixture::makeShownPage(pageClass);
        QStringList decimalColumns;
        for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
            const auto *field = dynamic_cast<const KEPValidatedLineEdit *>(edit);
            // Plain line edits fail the cast and whole-number fields have no decimals; both are
            // passed over.
            if (field != nullptr && field->decimals() > 0) {
                decimalColumns << field->objectName();
                // The object name serves as the column name. A column missing from the table
                // yields 0 here and fails, as the field has at least one decimal.
                QCOMPARE(formDecimals().value(field->objectName()), field->decimals());
            }
        }
        // Without this, a form in which no decimal field was found would pass with nothing
        // checked.
        QVERIFY(!decimalColumns.isEmpty());
        const QHash<QString, QVariant> filled = fillEveryField(page.get(), decimalColumns);
        QVERIFY(!filled.isEmpty());
        for (const QString &column : qAsConst(decimalColumns)) {
            // Up to two texts are tried per column: the one a stored record gets, and the one
            // typed into the form if fillEveryField filled that field.
            QStringList texts{Detail::filledText(QString(), column)};
            if (filled.contains(column)) {
                texts << filled.value(column).toString();
            }
            KEPControlAdapter field(child(page.get(), column));
            for (const QString &text : qAsConst(texts)) {
                field.setKEPData(text);
                // An empty field counts as valid, so emptiness has to be refused separately.
                QVERIFY2(!text.isEmpty() && field.isKEPFieldValid(),
                         qPrintable(column + QStringLiteral(": ") + text));
            }
        }
    }
};

KEP_REGISTER_PAGE_TEST(PageTestSupportTest)
#include "test_support.moc"
