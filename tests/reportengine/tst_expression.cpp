/*
 * Checks how a report expression is compiled from template text and evaluated to what a cell
 * prints. Texts mix literals with $D{} for a column, $V{} for a variable and $S{} for a function
 * call; compile collects problems, and evaluate asks a Context for the values. One table holds
 * texts that must compile without a problem, another holds faulty ones that must report exactly
 * one and still print their literal parts. Two further tests cover escaping for rich text and the
 * raw value of a single field.
 */
#include "KEPReportExpression.h"
#include "ReportTests.h"

#include <QHash>
#include <QTest>

namespace {

class Context : public KEPReport::ExpressionContext
{
public:
    QVariant field(const QString &source, const QString &column) const override
    {
        // Source and column are lowered before the lookup, so the keys in fields have to be lower
        // case: T.rank and t.TIME both find theirs. An unknown field gives an invalid QVariant.
        return fields.value(source.toLower() + QLatin1Char('.') + column.toLower());
    }
    // Unlike fields, variables are looked up with their letter case as written; an unknown one
    // gives an invalid QVariant, which is expected to print as nothing.
    QVariant variable(const QString &name) const override { return variables.value(name); }
    int line(const QString &band) const override
    {
        return band == QLatin1String("DataBand1") ? 3 : 0;
    }

    QHash<QString, QVariant> fields{
        {QStringLiteral("t.time"), QStringLiteral("2024-05-06")},
        {QStringLiteral("t.empty"), QString()},
        {QStringLiteral("t.other"), QStringLiteral("其他")},
        {QStringLiteral("t.college"), QStringLiteral("清华大学")},
        {QStringLiteral("t.detail"), QStringLiteral("某某研究院")},
        {QStringLiteral("t.yes"), QStringLiteral("是")},
        {QStringLiteral("t.no"), QStringLiteral("否")},
        {QStringLiteral("t.rank"), 3},
        {QStringLiteral("t.markup"), QStringLiteral("<i>A&B</i>")},
    };
    QHash<QString, QVariant> variables{
        {QStringLiteral("CxNumber"), QStringLiteral("4")},
        {QStringLiteral("subTypeIc"), QStringLiteral("☑集成电路人才")}};
};

} // namespace

class ExpressionTests : public QObject
{
    Q_OBJECT

private slots:
    void substitutesFieldsVariablesAndBuiltInFunctions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("literal only")
            << QStringLiteral("申  报  书 ") << QStringLiteral("申  报  书 ");
        QTest::newRow("field with literals")
            << QStringLiteral("第$D{T.rank} 名") << QStringLiteral("第3 名");
        QTest::newRow("field names in another case")
            << QStringLiteral("$D{t.TIME}") << QStringLiteral("2024-05-06");
        QTest::newRow("variable") << QStringLiteral("$V{subTypeIc}")
                                  << QStringLiteral("☑集成电路人才");
        QTest::newRow("unknown variable")
            << QStringLiteral("[$V{missing}]") << QStringLiteral("[]");
        QTest::newRow("year") << QStringLiteral("$S{datePart($D{T.time}, \"year\")}年")
                              << QStringLiteral("2024年");
        QTest::newRow("month") << QStringLiteral("$S{datePart($D{T.time}, 'month')}")
                               << QStringLiteral("05");
        // Single and double quotes both delimit a literal, as the month and day rows show, and a
        // semicolon after the call is accepted.
        QTest::newRow("day") << QStringLiteral("$S{datePart($D{T.time}, \"day\");}")
                             << QStringLiteral("06");
        QTest::newRow("day of an empty date")
            << QStringLiteral("$S{datePart($D{T.empty}, \"day\")}日") << QStringLiteral("日");
        // An unknown part is no compile problem: the name is an ordinary argument, and evaluation
        // gives an empty text.
        QTest::newRow("unknown date part")
            << QStringLiteral("$S{datePart($D{T.time}, \"week\")}") << QString();
        QTest::newRow("other with colon, no detail")
            << QStringLiteral("$S{otherWithColon($D{T.college}, $D{T.empty})}")
            << QStringLiteral("清华大学");
        QTest::newRow("other with colon")
            << QStringLiteral("$S{otherWithColon($D{T.college}, $D{T.detail})}")
            << QStringLiteral("清华大学:某某研究院");
        QTest::newRow("other with semicolon")
            << QStringLiteral("$S{otherWithSemicolon(\"高新技术企业\", \"专精特新\")}")
            << QStringLiteral("高新技术企业;专精特新");
        QTest::newRow("other with semicolon, no detail")
            << QStringLiteral("$S{otherWithSemicolon(\"高新技术企业\", \"\")}")
            << QStringLiteral("高新技术企业");
        QTest::newRow("honour alone") << QStringLiteral("$S{honourName(\"劳动模范\", \"\", \"\")}")
                                      << QStringLiteral("劳动模范");
        QTest::newRow("honour with rank")
            << QStringLiteral("$S{honourName(\"劳动模范\", \"第一\", \"\")}")
            << QStringLiteral("劳动模范/第一");
        QTest::newRow("honour with other name")
            << QStringLiteral("$S{honourName(\"其他\", \"第一\", \"省级表彰\")}")
            << QStringLiteral("其他:省级表彰");
        QTest::newRow("choice other prints its detail")
            << QStringLiteral("$S{ifOther($D{T.other}, $D{T.detail})}")
            << QStringLiteral("某某研究院");
        QTest::newRow("choice prints itself")
            << QStringLiteral("$S{ifOther($D{T.college}, $D{T.detail})}")
            << QStringLiteral("清华大学");
        QTest::newRow("college other")
            << QStringLiteral("$S{otherWithColonIfOther($D{T.other}, $D{T.detail})}")
            << QStringLiteral("其他:某某研究院");
        QTest::newRow("college named, other name ignored")
            << QStringLiteral("$S{otherWithColonIfOther($D{T.college}, $D{T.detail})}")
            << QStringLiteral("清华大学");
        // The inner call is an argument like any other: the yes lets it through, and it yields the
        // detail because its own first argument is 其他.
        QTest::newRow("special declaration, nested")
            << QStringLiteral("$S{ifYes($D{T.yes}, ifOther($D{T.other}, $D{T.detail}))}")
            << QStringLiteral("某某研究院");
        QTest::newRow("no special declaration")
            << QStringLiteral("$S{ifYes($D{T.no}, $D{T.detail})}") << QString();
        QTest::newRow("line of a band")
            << QStringLiteral("$S{line(\"DataBand1\")}") << QStringLiteral("3");
        QTest::newRow("numbers continued across bands")
            << QStringLiteral("$S{sum($V{CxNumber}, line(\"DataBand1\"))}") << QStringLiteral("7");
        // An undeclared variable counts as 0, hence 0 + 3 = 3.
        QTest::newRow("sum of an undeclared variable")
            << QStringLiteral("$S{sum($V{XjzzNumber}, line(\"DataBand1\"))}")
            << QStringLiteral("3");
        QTest::newRow("escaped quote in a literal")
            << QStringLiteral("$S{otherWithColon('a', \"b\\\"c\")}") << QStringLiteral("a:b\"c");
    }

    void substitutesFieldsVariablesAndBuiltInFunctions()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QStringList problems;
        const KEPReport::Expression expression = KEPReport::Expression::compile(text, &problems);
        // Checked before evaluating, so a row that does not compile fails with the reported
        // problems rather than with a text difference.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(expression.evaluate(Context()), expected);
    }

    void faultyExpressionsAreReportedAndPrintNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown function")
            << QStringLiteral("a$S{eval(\"1\")}b") << QStringLiteral("ab");
        QTest::newRow("too few arguments")
            << QStringLiteral("$S{datePart(\"2024-01-01\")}") << QString();
        // The call lacks its parenthesis, yet the faulty part ends at the brace, so the y after it
        // still prints.
        QTest::newRow("unbalanced call")
            << QStringLiteral("x$S{line(\"DataBand1\"}y") << QStringLiteral("xy");
        // Without a closing brace the rest of the text belongs to the faulty field and is lost
        // with it.
        QTest::newRow("unclosed field") << QStringLiteral("a$D{T.time") << QStringLiteral("a");
        QTest::newRow("field without column") << QStringLiteral("a$D{T}b") << QStringLiteral("ab");
        QTest::newRow("script language")
            << QStringLiteral("$S{$D{T.time}.substring(0, 4);}") << QString();
    }

    void faultyExpressionsAreReportedAndPrintNothing()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QStringList problems;
        const KEPReport::Expression expression = KEPReport::Expression::compile(text, &problems);
        QCOMPARE(problems.size(), 1);
        QCOMPARE(expression.evaluate(Context()), expected);
    }

    void fieldValuesCannotChangeRichTextMarkup()
    {
        const KEPReport::Expression expression =
            KEPReport::Expression::compile(QStringLiteral("<b>$D{T.markup}</b>"));
        // The flag says that the result is rich text: markup of the template stays, while markup
        // characters from a field are escaped. With false the value goes in unchanged.
        QCOMPARE(expression.evaluate(Context(), true),
                 QStringLiteral("<b>&lt;i&gt;A&amp;B&lt;/i&gt;</b>"));
        QCOMPARE(expression.evaluate(Context(), false), QStringLiteral("<b><i>A&B</i></b>"));
    }

    void aLoneFieldKeepsItsValue()
    {
        Context context;
        context.fields.insert(QStringLiteral("t.photo"), QByteArray("\x89PNG", 4));
        const QVariant value =
            KEPReport::Expression::compile(QStringLiteral("$D{T.photo}")).evaluateValue(context);
        // Turning the value into text would ruin a picture, so an expression of nothing but one
        // field hands on the QVariant with its type and bytes. The explicit length of 4 leaves out
        // the terminating zero.
        QCOMPARE(value.type(), QVariant::ByteArray);
        QCOMPARE(value.toByteArray(), QByteArray("\x89PNG", 4));
    }
};

// The caller owns the object; main() wraps it in a unique_ptr.
QObject *newExpressionTests()
{
    return new ExpressionTests;
}

#include "tst_expression.moc"
