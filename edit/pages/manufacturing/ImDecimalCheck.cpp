/*
 * Tests figures as text for more than two decimals and warns with a message kept for each field.
 * The page check reads each named field through its control adapter and asks for its problem,
 * which joins the decimal test to the message table. An empty message means that the field passed.
 */
#include "ImDecimalCheck.h"

#include "KEPControlAdapter.h"
#include "KEPRowDialogs.h"

#include <QHash>
#include <QWidget>

namespace {

// Each message names the row of the figure, not its year.
const QHash<QString, QString> &messages()
{
    // Built once, on the first call; later calls return a reference to the same table.
    static const QHash<QString, QString> byField = [] {
        QHash<QString, QString> table;
        const QPair<QString, QString> rows[] = {
            {QStringLiteral("totalAssest"), QStringLiteral("总资产（万元） 请保留两位小数")},
            {QStringLiteral("mainIncome"), QStringLiteral("主营业务收入（万元） 请保留两位小数")},
            {QStringLiteral("netProfit"), QStringLiteral("净利润（万元） 请保留两位小数")},
            {QStringLiteral("annualTax"), QStringLiteral("年度纳税总额（万元） 请保留两位小数")},
        };
        for (const auto &row : rows) {
            // The year is the last character of the field name, so "netProfit" gives the keys
            // "netProfit1" to "netProfit3", all with one message.
            for (const char *year : {"1", "2", "3"}) {
                table.insert(row.first + QLatin1String(year), row.second);
            }
        }
        table.insert(QStringLiteral("rdFeeRatio"),
                     QStringLiteral("2024年研发经费占主营业务收入比重（%） 请保留两位小数"));
        table.insert(QStringLiteral("rdFee"),
                     QStringLiteral("2024年研发经费支出（万元） 请保留两位小数"));
        table.insert(QStringLiteral("studioArea"),
                     QStringLiteral("工作室面积（㎡） 请保留两位小数"));
        return table;
    }();
    return byField;
}

} // namespace

namespace ImDecimalCheck {

bool keepsTwoDecimals(const QString &text)
{
    // "12.345" splits into "12" and "345", and three characters fail; "12" has one part and "12."
    // an empty second one, so both pass.
    const QStringList parts = text.split(QLatin1Char('.'));
    return parts.size() < 2 || parts.at(1).size() <= 2;
}

QString problem(const QString &field, const QString &text)
{
    // A field missing from the table gets an empty message even when its text fails, so a newly
    // checked field needs an entry there too.
    return keepsTwoDecimals(text) ? QString() : messages().value(field);
}

bool check(QWidget *page, const QStringList &fields)
{
    bool passed = true;
    for (const QString &name : fields) {
        auto *widget = page->findChild<QWidget *>(name);
        // A name with no widget on the page is skipped and leaves the result as it was.
        if (widget == nullptr) {
            continue;
        }
        const QString message = problem(name, KEPControlAdapter(widget).getKEPData().toString());
        if (!message.isEmpty()) {
            KEPRowDialogs::warn(nullptr, message);
            passed = false;
        }
    }
    return passed;
}

} // namespace ImDecimalCheck
