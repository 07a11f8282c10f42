#include "PageFixtures.h"

#include "KEPEdit.h"
#include "KEPFieldCaption.h"
#include "KEPTestSupport.h"
#include "KEPValidatedLineEdits.h"
#include "QMCY_QiYeYanFaNengLi_Page.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace PageFixture;

namespace {

// A page that edits one stored row, built on the open declaration: how it
// is built, and how its row is written and read by column.
struct RowPage
{
    qint64 plan;
    qint64 item;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(Declaration &, const QString &column, const QString &text)> store;
    std::function<QString(const Declaration &, const QString &column)> stored;
};

template <typename T> RowPage rowPage(qint64 plan, qint64 item, const QString &pageClass)
{
    return {plan, item, [pageClass] { return makeShownPage(pageClass); },
            [](Declaration &declaration, const QString &column, const QString &text) {
                T row;
                row.setValue(column, text);
                declaration.storeFirst(row);
            },
            [](const Declaration &declaration, const QString &column) {
                return declaration.first<T>().getStringOrEmpty(column);
            }};
}

const RowPage &pageOf(const QString &pageClass)
{
    static const QHash<QString, RowPage> pages = {
        {QStringLiteral("ImEntRdIprPage"),
         rowPage<Declarer_ImEntRdIpr>(8, 16, QStringLiteral("ImEntRdIprPage"))},
        {QStringLiteral("ImEntEconomicPage"),
         rowPage<Declarer_ImEntEconomic>(8, 16, QStringLiteral("ImEntEconomicPage"))},
        {QStringLiteral("QMCY_QiYeYanFaNengLi_Page"),
         {1, 2,
          [] {
              auto page = std::make_unique<QMCY_QiYeYanFaNengLi_Page>();
              page->show();
              return std::unique_ptr<QWidget>(std::move(page));
          },
          rowPage<QMCY_Table_QiYeXinXi>(0, 0, QString()).store,
          rowPage<QMCY_Table_QiYeXinXi>(0, 0, QString()).stored}},
    };
    return pages.find(pageClass).value();
}

} // namespace

// A text a stored row brings into a decimal field of a page.
class StoredDecimalsTest : public QObject
{
    Q_OBJECT

private slots:
    // One file for all rows: each row writes the row it is about anew.
    void initTestCase() { m_declaration = std::make_unique<Declaration>(); }
    void cleanupTestCase() { m_declaration.reset(); }
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void aStoredTextIsShownAsItStandsAndMarkedWhenItIsNoNumber_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");

        const struct
        {
            const char *kind;
            const char *page;
            const char *column;
            int decimals;
        } fields[] = {
            {"decimal", "QMCY_QiYeYanFaNengLi_Page", "NianMoZhiChanZongE", 1},
            {"one decimal", "ImEntRdIprPage", "rdFee", 1},
            {"two decimals", "ImEntRdIprPage", "rdFeeRatio", 2},
            {"positive", "QMCY_QiYeYanFaNengLi_Page", "ZiChanFuZhaiLv", 1},
            {"negative", "ImEntEconomicPage", "totalAssest1", 1},
            {"percent without a top", "QMCY_QiYeYanFaNengLi_Page",
             "YanFaJingFeiZhanYingShouBiZhong", 2},
            {"percent without limits", "QMCY_QiYeYanFaNengLi_Page", "JinSanNianYingShouZengZhang1",
             2},
        };
        const struct
        {
            const char *name;
            QString text;
            bool number;
        } texts[] = {
            {"words", QStringLiteral("十二点五万"), false},
            {"309 nines", QString(309, QLatin1Char('9')), false},
            {"beyond the range in an exponent", QStringLiteral("1e400"), false},
            {"NaN", QStringLiteral("NaN"), false},
            {"inf", QStringLiteral("inf"), false},
            {"minus inf", QStringLiteral("-inf"), false},
            {"a leading blank", QStringLiteral(" 1.5"), false},
            {"a trailing line feed", QStringLiteral("1.5\n"), false},
            {"a lone minus", QStringLiteral("-"), false},
            {"empty", QString(), true},
            {"a number", QStringLiteral("12.5"), true},
            {"a whole number", QStringLiteral("12"), true},
        };
        for (const auto &field : fields) {
            for (const auto &text : texts) {
                QTest::addRow("%s, %s", field.kind, text.name)
                    << QString::fromLatin1(field.page) << QString::fromLatin1(field.column)
                    << field.decimals << text.text << text.number;
            }
        }
    }

    // The field shows the stored text as it stands and marks it when it is
    // no number; a save then refuses it under "提示", naming the field, and
    // writes nothing, so the row keeps the text. An empty value or a number
    // is not marked and is saved as it stands.
    void aStoredTextIsShownAsItStandsAndMarkedWhenItIsNoNumber()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, column);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(bool, number);

        const RowPage &rowPage = pageOf(pageClass);
        KEPTest::DialogAnswering answering;
        Declaration &declaration = *m_declaration;
        declaration.registerItem(rowPage.plan, rowPage.item, QStringLiteral("李明"));
        rowPage.store(declaration, column, text);
        const auto page = rowPage.make();
        // Some pages bind their rows once the events run.
        QCoreApplication::processEvents();

        auto *field = dynamic_cast<KEPValidatedLineEdit *>(child<QLineEdit>(page.get(), column));
        QVERIFY(field != nullptr);
        QCOMPARE(field->decimals(), decimals);
        QCOMPARE(field->text(), text);
        QCOMPARE(isMarked(field), !number);
        QCOMPARE(KEPControlAdapter(field).isKEPFieldValid(), number);

        WriteCounter counter;
        child<QAbstractButton>(page.get(), QStringLiteral("saveButton"))->click();
        const QString stored = rowPage.stored(declaration, column);
        if (number && !text.isEmpty()) {
            // The field the page gave the focus shows the number in its
            // decimals when the save ends the edit: the same number.
            QCOMPARE(stored, field->text());
            QCOMPARE(stored.toDouble(), text.toDouble());
        } else {
            QCOMPARE(stored, text);
            QCOMPARE(field->text(), text);
        }
        if (number) {
            QVERIFY2(shownTexts().contains(QStringLiteral("保存成功")),
                     qPrintable(shownTexts().join(QLatin1Char('|'))));
            QVERIFY(!isMarked(field));
            return;
        }
        QCOMPARE(counter.writes(), 0);
        QVERIFY(isMarked(field));
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
        QVERIFY2(KEPMessageBox::last().text.contains(KEPFieldCaption(field)),
                 qPrintable(KEPMessageBox::last().text));
    }

    void aViewedFileShowsATextNoDecimalFieldReadsAsItStandsMarked_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("column");
        QTest::newRow("decimal") << "QMCY_QiYeYanFaNengLi_Page"
                                 << "NianMoZhiChanZongE";
        QTest::newRow("one decimal") << "ImEntRdIprPage"
                                     << "rdFee";
        QTest::newRow("two decimals") << "ImEntRdIprPage"
                                      << "rdFeeRatio";
        QTest::newRow("positive") << "QMCY_QiYeYanFaNengLi_Page"
                                  << "ZiChanFuZhaiLv";
        QTest::newRow("negative") << "ImEntEconomicPage"
                                  << "totalAssest1";
    }
    // A file opened for viewing shows the same: the text as it stands,
    // marked.
    void aViewedFileShowsATextNoDecimalFieldReadsAsItStandsMarked()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, column);
        const RowPage &rowPage = pageOf(pageClass);
        KEPTest::DialogAnswering answering;
        // A file of its own, viewed once; the other rows' file is open again
        // after it.
        struct Reopened
        {
            QString path;
            ~Reopened()
            {
                KEPEdit::setReadOnlyModeForTesting(false);
                KEPMainModel::getModel()->resetDb(path, KEPOpenMode::ReadWrite);
            }
        } reopened{m_declaration->path()};
        Declaration declaration;
        declaration.registerItem(rowPage.plan, rowPage.item, QStringLiteral("李明"));
        const QString words = QStringLiteral("十二点五万");
        rowPage.store(declaration, column, words);
        declaration.reopenReadOnly();
        KEPEdit::setReadOnlyModeForTesting(true);
        const auto page = rowPage.make();
        QCoreApplication::processEvents();

        auto *field = dynamic_cast<KEPValidatedLineEdit *>(child<QLineEdit>(page.get(), column));
        QVERIFY(field != nullptr);
        QCOMPARE(field->text(), words);
        QVERIFY(isMarked(field));
        QCOMPARE(rowPage.stored(declaration, column), words);
    }

private:
    std::unique_ptr<Declaration> m_declaration;
};

KEP_REGISTER_PAGE_TEST(StoredDecimalsTest)
#include "test_storeddecimals.moc"
