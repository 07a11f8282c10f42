#include "QiMingFixtures.h"

#include "KEPControlAdapter.h"
#include "KEPEdit.h"
#include "KEPTestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

using namespace QiMingFixture;

namespace {

// The columns each form page edits, in the row's column order.
const QHash<QString, QStringList> &pageColumns()
{
    static const QHash<QString, QStringList> columns = {
        {QStringLiteral("QMCX_JiBenXinXi_Page"),
         {"idName",
          "nationality",
          "sex",
          "ethniChinese",
          "ZhengJianZhao",
          "chineseName",
          "birthplace",
          "birthdate",
          "countryOfOrigin",
          "idType",
          "idTypeDetail",
          "idNumber",
          "ZhengJianShiFouGuoQi",
          "YouXiaoHuZhaoHao",
          "nation",
          "email",
          "mobileNumber",
          "homeAddress",
          "dateOfStartingToWork",
          "dateOfReturnToChina",
          "fullTimeReturnToChina",
          "currentEmployer",
          "previousEmployerNameInEnglish",
          "previousEmployerNameInChinese",
          "previousEmployerType",
          "previousEmployerTypeDetail",
          "previousEmployerGlobal500",
          "previousEpositionInEnglish",
          "previousEpositionInChinese",
          "XiangDangYuGuoNeiZhiWu",
          "departmentProvince",
          "departmentCity",
          "departmentArea",
          "departmentPosition",
          "declared",
          "QuNianShenBaoJiHuaMingCheng",
          "specialDeclaration",
          "specialDetail",
          "specialDetailOther",
          "technicalFieldsClassify1",
          "technicalFieldsClassify2",
          "technicalFieldsClassify3",
          "technicalExpertiseClassify1",
          "technicalExpertiseClassify2",
          "technicalExpertiseClassify3",
          "frontierField",
          "researchType",
          "coreTechnology",
          "honor",
          "honorDetail",
          "honorDate",
          "personalStatement",
          "introductionStatement"}},
        {QStringLiteral("QMChuangXinRenCaiPlanAndPromisePage"),
         {"workAim", "avoidance", "avoidancePersonnel"}},
        {QStringLiteral("QMChuangXinRenCaiEnterpriseBaseInfoPage"),
         {"enterprieName",
          "usci",
          "registeredAddress",
          "nationalIndustryClassify1",
          "nationalIndustryClassify2",
          "nationalIndustryClassify3",
          "QiYeLianXinRen",
          "QiYeLianXiDianHua",
          "QiYeDanWeiLeiXing",
          "ipo",
          "global500",
          "chineseEnterprise",
          "registeredCapital",
          "registrationTime",
          "assetsLastYear",
          "profitLastYear",
          "assetLiabilityRatioLastYear",
          "incomeLastYear",
          "RDFundsRatioLastYear",
          "employeesNumberLastYear",
          "declarerSalary",
          "declarerSupportCondition"}},
        {QStringLiteral("QMChuangXinRenCaiEnterpriseRecommendReasonPage"), {"recommendedReason"}},
        {QStringLiteral("QMChuangXinRenCaiAdjustInfoWidget"),
         {"agreeAdjust", "agreeAdjustProvince"}},
    };
    return columns;
}

void addFormPages()
{
    QTest::addColumn<QString>("pageClass");
    for (const QString &page : formPages()) {
        QTest::newRow(qPrintable(page)) << page;
    }
}

// A row as the other pages and the registration left it, every column a
// text of its own and every column in the required-field set.
Declarer_ChuangXin rowOfEveryPage()
{
    Declarer_ChuangXin row = filledRecord<Declarer_ChuangXin>();
    for (const QString &column : Declarer_ChuangXin::columns()) {
        row.addCheckField(column);
    }
    return row;
}

// The values a page's widgets hold, by the columns it edits.
QHash<QString, QVariant> shownValues(const QWidget *page)
{
    QHash<QString, QVariant> values;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (Declarer_ChuangXin::isColumn(widget->objectName())) {
            values.insert(widget->objectName(), KEPControlAdapter(widget).getKEPData());
        }
    }
    return values;
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

} // namespace

class FormPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void eachPageEditsItsOwnColumnsOnce_data() { addFormPages(); }
    void eachPageEditsItsOwnColumnsOnce()
    {
        QFETCH(QString, pageClass);
        Declaration declaration;
        auto page = makeShownPage(pageClass);
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageClass);
        QStringList named;
        for (QWidget *widget : page->findChildren<QWidget *>()) {
            if (Declarer_ChuangXin::isColumn(widget->objectName())) {
                named << widget->objectName();
            }
        }
        QStringList sorted = named;
        sorted.removeDuplicates();
        QCOMPARE(sorted.size(), named.size());
        QStringList expected = pageColumns().value(pageClass);
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(sorted, expected);
    }

    // A save writes the page's columns with their required-field entries
    // onto the stored row; the other pages' columns and entries stay, also
    // while another page shows unsaved edits, which the save leaves alone.
    void savingWritesOnlyThePagesColumns_data() { addFormPages(); }
    void savingWritesOnlyThePagesColumns()
    {
        QFETCH(QString, pageClass);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerInnovation(declaration);
        const Declarer_ChuangXin before = rowOfEveryPage();
        declaration.storeFirst(before);
        const QString otherClass =
            formPages().at((formPages().indexOf(pageClass) + 1) % formPages().size());
        auto other = makeShownPage(otherClass);
        const QString otherColumn = pageColumns().value(otherClass).last();
        setText(other.get(), otherColumn, QStringLiteral("未保存的修改"));
        const QString otherShows = textOf(other.get(), otherColumn);

        auto page = makeShownPage(pageClass);
        fillCompletely(page.get());
        const QHash<QString, QVariant> entered = shownValues(page.get());
        clickSave(page.get());
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));

        const Declarer_ChuangXin after = declaration.first<Declarer_ChuangXin>();
        const QHash<QString, QVariant> stored = columnValues(after);
        const QHash<QString, QVariant> old = columnValues(before);
        const QSet<QString> checksBefore = checkSet(before._USE_FOR_CHECK);
        const QSet<QString> checksAfter = checkSet(after._USE_FOR_CHECK);
        for (const QString &column : Declarer_ChuangXin::columns()) {
            if (column == QLatin1String("_USE_FOR_CHECK")) {
                continue;
            }
            if (entered.contains(column)) {
                QVERIFY2(stored.value(column) == entered.value(column), qPrintable(column));
                QWidget *widget = child(page.get(), column);
                QVERIFY2(checksAfter.contains(column) ==
                             (widget->isVisible() && widget->isEnabled()),
                         qPrintable(column));
            } else {
                QVERIFY2(stored.value(column) == old.value(column), qPrintable(column));
                QVERIFY2(checksAfter.contains(column) == checksBefore.contains(column),
                         qPrintable(column));
            }
        }
        QCOMPARE(textOf(other.get(), otherColumn), otherShows);
    }

    void buildingWritesNothingAndTheFirstSaveAddsTheRow_data() { addFormPages(); }
    void buildingWritesNothingAndTheFirstSaveAddsTheRow()
    {
        QFETCH(QString, pageClass);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerInnovation(declaration);
        WriteCounter counter;
        auto page = makeShownPage(pageClass);
        QCOMPARE(counter.writes(), 0);
        QCOMPARE(declaration.count<Declarer_ChuangXin>(), 0);
        clickSave(page.get());
        QCOMPARE(declaration.count<Declarer_ChuangXin>(), 1);
        clickSave(page.get());
        QCOMPARE(declaration.count<Declarer_ChuangXin>(), 1);
    }

    // Until the queued set-up has run, the page shows nothing stored and its
    // save button stores nothing.
    void beforeItsSetUpAPageIsUnbound_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("column");
        QTest::newRow("basic information") << "QMCX_JiBenXinXi_Page"
                                           << "idName";
        QTest::newRow("enterprise") << "QMChuangXinRenCaiEnterpriseBaseInfoPage"
                                    << "registeredAddress";
    }
    void beforeItsSetUpAPageIsUnbound()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, column);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerInnovation(declaration);
        declaration.storeFirst(rowOfEveryPage());
        WriteCounter counter;
        auto page = makeUnboundPage(pageClass);
        page->show();
        QCOMPARE(textOf(page.get(), column), QString());
        clickSave(page.get());
        QCOMPARE(counter.writes(), 0);
        QVERIFY(KEPMessageBox::shown().isEmpty());

        runQueuedSetUp();
        QCOMPARE(textOf(page.get(), column), QStringLiteral("填写的") + column);
        clickSave(page.get());
        QCOMPARE(counter.writes(), 1);
    }

    void aPageDestroyedBeforeItsSetUpIsNeverBound()
    {
        Declaration declaration;
        registerInnovation(declaration);
        WriteCounter counter;
        makeUnboundPage(QStringLiteral("QMCX_JiBenXinXi_Page")).reset();
        runQueuedSetUp();
        QCOMPARE(counter.writes(), 0);
    }

    void aReadOnlyViewChangesNoByte()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerInnovation(declaration);
        declaration.storeFirst(rowOfEveryPage());
        declaration.reopenReadOnly();
        KEPEdit::setReadOnlyModeForTesting(true);
        const QByteArray hash = fileHash(declaration.path());
        for (const QString &pageClass : formPages()) {
            auto page = makeShownPage(pageClass);
            clickSave(page.get());
        }
        QCOMPARE(fileHash(declaration.path()), hash);
    }
};

KEP_REGISTER_PAGE_TEST(FormPagesTest)
#include "test_forms.moc"
