/*
 * Turns an item's template text into a list of nodes once, then evaluates that list against a
 * context as often as needed. The parser walks the text with one position, gathering plain
 * characters into literal nodes and each expression into a node of its own, with a call's
 * arguments as child nodes. Function names and argument counts are settled while parsing, so
 * evaluation indexes the function table and the argument lists without checks. Evaluation recurses
 * through valueOf and textOf and joins the parts' texts in order. The finished list is const and
 * shared by copies of an expression.
 */
#include "KEPReportExpression.h"

#include <algorithm>
#include <cmath>

namespace KEPReport {

namespace {

using Node = Expression::Node;

const QString &otherText()
{
    static const QString text = QStringLiteral("其他");
    return text;
}

// Only the second text decides: with an empty second the separator goes too, while an empty first
// keeps it, so "" and "x" with ":" give ":x".
QString joinedUnlessEmpty(const QString &first, const QString &separator, const QString &second)
{
    return second.isEmpty() ? first : first + separator + second;
}

QString formatNumber(double value)
{
    // Whole numbers go through an integer because QString::number on a double keeps six
    // significant digits by default: 1234567 would print as 1.23457e+06. The bound keeps the cast
    // within what both types hold exactly.
    if (std::floor(value) == value && std::abs(value) < 1e15) {
        return QString::number(qlonglong(value));
    }
    return QString::number(value);
}

// One row of the function table. The functions index their arguments directly, so the minimum must
// cover the highest index a function uses; parseCall turns away calls outside the range.
struct BuiltIn
{
    const char *name;
    int minArguments;
    int maxArguments; // -1: any number
    QString (*call)(const QStringList &arguments, const ExpressionContext &context);
};

// The closed set of script functions the templates may call.
const BuiltIn kBuiltIns[] = {
    // Row number of a data band, counted from 1.
    {"line", 1, 1,
     [](const QStringList &a, const ExpressionContext &c) {
         return QString::number(c.line(a[0]));
     }},
    // "year", "month" or "day" of a yyyy-MM-dd text.
    {"datePart", 2, 2,
     [](const QStringList &a, const ExpressionContext &) {
         // The parts are cut by position, without checking that the text is a date: "2024-03-07"
         // gives "2024", "03" and "07", leading zeros kept. A text too short for a part gives an
         // empty one, as does an unknown part name.
         if (a[1] == QLatin1String("year")) {
             return a[0].mid(0, 4);
         }
         if (a[1] == QLatin1String("month")) {
             return a[0].mid(5, 2);
         }
         if (a[1] == QLatin1String("day")) {
             return a[0].mid(8, 2);
         }
         return QString();
     }},
    // A, or A ":" B when B is given.
    {"otherWithColon", 2, 2,
     [](const QStringList &a, const ExpressionContext &) {
         return joinedUnlessEmpty(a[0], QStringLiteral(":"), a[1]);
     }},
    // A, or A ";" B when B is given.
    {"otherWithSemicolon", 2, 2,
     [](const QStringList &a, const ExpressionContext &) {
         return joinedUnlessEmpty(a[0], QStringLiteral(";"), a[1]);
     }},
    // name ":" other when other is given, else name "/" rank (or name alone).
    {"honourName", 3, 3,
     [](const QStringList &a, const ExpressionContext &) {
         // The rank is dropped once the third argument is given: ("A", "1", "") gives "A/1", but
         // ("A", "1", "x") gives "A:x".
         return a[2].isEmpty() ? joinedUnlessEmpty(a[0], QStringLiteral("/"), a[1])
                               : a[0] + QStringLiteral(":") + a[2];
     }},
    // The detail instead of a choice "其他".
    {"ifOther", 2, 2,
     [](const QStringList &a, const ExpressionContext &) {
         return a[0] == otherText() ? a[1] : a[0];
     }},
    // "其他:" and the detail for a choice "其他", else the choice alone.
    {"otherWithColonIfOther", 2, 2,
     [](const QStringList &a, const ExpressionContext &) {
         return a[0] == otherText() ? a[0] + QStringLiteral(":") + a[1] : a[0];
     }},
    // The value when the flag is "是", else nothing.
    {"ifYes", 2, 2,
     [](const QStringList &a, const ExpressionContext &) {
         return a[0] == QStringLiteral("是") ? a[1] : QString();
     }},
    // Sum of numbers; an empty or non-numeric argument counts as 0.
    {"sum", 1, -1,
     [](const QStringList &a, const ExpressionContext &) {
         double total = 0;
         for (const QString &value : a) {
             total += value.trimmed().toDouble();
         }
         return formatNumber(total);
     }},
};

// Gives the index in kBuiltIns, which the node keeps for evaluation, or -1. The match is exact,
// letter case included.
int findFunction(const QString &name)
{
    for (size_t i = 0; i < sizeof(kBuiltIns) / sizeof(kBuiltIns[0]); ++i) {
        if (name == QLatin1String(kBuiltIns[i].name)) {
            return int(i);
        }
    }
    return -1;
}

// Reads the expressions of one item text.
class Parser
{
public:
    Parser(const QString &text, QStringList *problems) : m_text(text), m_problems(problems) {}

    // Each turn of the loop moves m_pos forward, also after a faulty expression, so the loop ends
    // and the text behind a fault is still read. "A$V{n}B" gives three parts: literal, variable,
    // literal.
    std::vector<Node> parseText()
    {
        std::vector<Node> parts;
        QString literal;
        const auto flushLiteral = [&] {
            // No empty literals are stored: a text that is just "$D{a.b}" must give exactly one
            // part, or evaluateValue would turn its raw value into text.
            if (!literal.isEmpty()) {
                Node node;
                node.text = literal;
                parts.push_back(std::move(node));
                literal.clear();
            }
        };
        while (m_pos < m_text.size()) {
            if (startsExpression(QLatin1Char('D')) || startsExpression(QLatin1Char('V'))) {
                flushLiteral();
                parts.push_back(parseReference());
            } else if (startsExpression(QLatin1Char('S'))) {
                flushLiteral();
                parts.push_back(parseScript());
            } else {
                literal.append(m_text.at(m_pos++));
            }
        }
        flushLiteral();
        return parts;
    }

private:
    // Needs all three characters, "$", the kind and "{"; a lone "$" or a "$D" without a brace
    // stays plain text.
    bool startsExpression(QChar kind) const
    {
        return m_pos + 2 < m_text.size() && m_text.at(m_pos) == QLatin1Char('$') &&
               m_text.at(m_pos + 1) == kind && m_text.at(m_pos + 2) == QLatin1Char('{');
    }

    // The list is optional; without one, problems are dropped and parsing goes on the same way.
    void problem(const QString &text)
    {
        if (m_problems) {
            m_problems->append(text);
        }
    }

    static Node invalid()
    {
        Node node;
        node.kind = Node::Kind::Invalid;
        return node;
    }

    // $D{source.column} or $V{name}, with m_pos at the '$'.
    Node parseReference()
    {
        const bool isField = m_text.at(m_pos + 1) == QLatin1Char('D');
        const int start = m_pos;
        // The search starts behind the three opening characters. For "$D{a.b}" at position 0 the
        // brace is found at 6, the inner text is the 3 characters from 3, and m_pos ends at 7.
        const int close = m_text.indexOf(QLatin1Char('}'), m_pos + 3);
        if (close < 0) {
            problem(QStringLiteral("unclosed expression: %1").arg(m_text.mid(start)));
            // With no closing brace the rest of the text belongs to the fault. Inside a script
            // this also leaves the call without its ")", so the script is reported as well.
            m_pos = m_text.size();
            return invalid();
        }
        const QString inner = m_text.mid(m_pos + 3, close - m_pos - 3).trimmed();
        m_pos = close + 1;
        Node node;
        if (isField) {
            const int dot = inner.indexOf(QLatin1Char('.'));
            // Splits at the first dot, so "a.b.c" is column "b.c" of source "a". Since the inner
            // text is already trimmed, this check leaves neither half blank.
            if (dot <= 0 || dot == inner.size() - 1) {
                problem(QStringLiteral("field expression without source or column: %1")
                            .arg(m_text.mid(start, m_pos - start)));
                return invalid();
            }
            node.kind = Node::Kind::Field;
            node.source = inner.left(dot).trimmed();
            node.text = inner.mid(dot + 1).trimmed();
        } else {
            node.kind = Node::Kind::Variable;
            node.text = inner;
        }
        return node;
    }

    // $S{call}, with m_pos at the '$'.
    Node parseScript()
    {
        const int start = m_pos;
        m_pos += 3;
        bool ok = true;
        Node node = parseValue(&ok);
        skipSpaces();
        // One semicolon may end the call, as in "$S{line("x");}"; anything else before the brace
        // makes the script faulty.
        if (ok && m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(';')) {
            ++m_pos;
            skipSpaces();
        }
        if (ok && m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('}')) {
            ++m_pos;
            return node;
        }
        // Recovers from where reading stopped: the text up to the next "}" is skipped and what
        // follows is read normally. In "$S{foo bar}x" reading stops at "bar", and "x" is still
        // printed. Without a further brace the rest of the text is lost.
        const int close = m_text.indexOf(QLatin1Char('}'), m_pos);
        m_pos = close < 0 ? m_text.size() : close + 1;
        problem(QStringLiteral("script not understood: %1").arg(m_text.mid(start, m_pos - start)));
        return invalid();
    }

    void skipSpaces()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace()) {
            ++m_pos;
        }
    }

    // Reads one value and leaves m_pos behind it. Clearing 'ok' means the position can no longer
    // be trusted and the whole script is given up; a reference or call that is faulty but closed
    // leaves it set and only yields an Invalid node.
    Node parseValue(bool *ok)
    {
        skipSpaces();
        if (m_pos >= m_text.size()) {
            *ok = false;
            return invalid();
        }
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            return parseString(c, ok);
        }
        // A nested call is written bare, without its own "$S{"; such an opening inside a script
        // matches no branch here and fails.
        if (startsExpression(QLatin1Char('D')) || startsExpression(QLatin1Char('V'))) {
            return parseReference();
        }
        // Numbers stay text as written, since functions take only texts; "2.50" is not shortened
        // to "2.5".
        if (c.isDigit() || c == QLatin1Char('-')) {
            Node node;
            const int start = m_pos++;
            while (m_pos < m_text.size() &&
                   (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == QLatin1Char('.'))) {
                ++m_pos;
            }
            node.text = m_text.mid(start, m_pos - start);
            return node;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            return parseCall(ok);
        }
        *ok = false;
        return invalid();
    }

    Node parseString(QChar quote, bool *ok)
    {
        Node node;
        ++m_pos;
        while (m_pos < m_text.size() && m_text.at(m_pos) != quote) {
            // A backslash is dropped and the next character taken as it is, so a quote can stand
            // in the text; "\n" gives the letter n. The bounds check keeps a backslash at the very
            // end from reading past the text.
            if (m_text.at(m_pos) == QLatin1Char('\\') && m_pos + 1 < m_text.size()) {
                ++m_pos;
            }
            node.text.append(m_text.at(m_pos++));
        }
        if (m_pos >= m_text.size()) {
            *ok = false;
            return invalid();
        }
        ++m_pos;
        return node;
    }

    Node parseCall(bool *ok)
    {
        const int start = m_pos;
        while (m_pos < m_text.size() &&
               (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_'))) {
            ++m_pos;
        }
        Node node;
        node.kind = Node::Kind::Call;
        node.text = m_text.mid(start, m_pos - start);
        skipSpaces();
        if (m_pos >= m_text.size() || m_text.at(m_pos) != QLatin1Char('(')) {
            *ok = false;
            return invalid();
        }
        ++m_pos;
        skipSpaces();
        // Empty parentheses are handled apart because the loop below demands a value first and
        // after each comma, so "f(a,)" fails.
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(')')) {
            ++m_pos;
        } else {
            for (;;) {
                node.arguments.push_back(parseValue(ok));
                if (!*ok) {
                    return invalid();
                }
                skipSpaces();
                if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(',')) {
                    ++m_pos;
                    continue;
                }
                if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(')')) {
                    ++m_pos;
                    break;
                }
                *ok = false;
                return invalid();
            }
        }
        // Looked up only after the closing parenthesis is consumed, so an unknown name spoils just
        // this call and the parser can carry on behind it, inside an outer call too.
        node.function = findFunction(node.text);
        if (node.function < 0) {
            problem(QStringLiteral("unknown script function: %1").arg(node.text));
            // The node keeps its arguments although it is Invalid, so addFields still finds the
            // fields named in them.
            node.kind = Node::Kind::Invalid;
            return node;
        }
        const BuiltIn &builtIn = kBuiltIns[node.function];
        const int count = int(node.arguments.size());
        if (count < builtIn.minArguments ||
            (builtIn.maxArguments >= 0 && count > builtIn.maxArguments)) {
            problem(
                QStringLiteral("wrong number of arguments for script function %1").arg(node.text));
            node.kind = Node::Kind::Invalid;
        }
        return node;
    }

    // Held by reference: the text must outlive the parser. The nodes hold strings of their own and
    // do not depend on it.
    const QString &m_text;
    QStringList *m_problems;
    int m_pos = 0;
};

// Declared ahead because textOf and valueOf call each other: a call's arguments are texts, and
// each text comes from a value.
QVariant valueOf(const Node &node, const ExpressionContext &context);

void addFields(const Node &node, std::vector<std::pair<QString, QString>> *fields)
{
    if (node.kind == Node::Kind::Field) {
        fields->emplace_back(node.source, node.text);
    }
    for (const Node &argument : node.arguments) {
        addFields(argument, fields);
    }
}

QString textOf(const Node &node, const ExpressionContext &context)
{
    return valueOf(node, context).toString();
}

// A field or variable keeps the type the context gives it, while a call always yields text.
QVariant valueOf(const Node &node, const ExpressionContext &context)
{
    switch (node.kind) {
    case Node::Kind::Literal:
        return node.text;
    case Node::Kind::Field:
        return context.field(node.source, node.text);
    case Node::Kind::Variable:
        return context.variable(node.text);
    case Node::Kind::Call: {
        QStringList arguments;
        arguments.reserve(int(node.arguments.size()));
        for (const Node &argument : node.arguments) {
            arguments.append(textOf(argument, context));
        }
        // Safe to index only because a node stays a Call when its function was found and its
        // argument count fits; otherwise parseCall made it Invalid.
        return kBuiltIns[node.function].call(arguments, context);
    }
    case Node::Kind::Invalid:
        break;
    }
    return QString();
}

} // namespace

// Starts with an empty list rather than a null pointer, as the other methods dereference m_parts
// without a check.
Expression::Expression() : m_parts(std::make_shared<const std::vector<Node>>()) {}

Expression Expression::compile(const QString &text, QStringList *problems)
{
    Expression expression;
    expression.m_parts =
        std::make_shared<const std::vector<Node>>(Parser(text, problems).parseText());
    return expression;
}

bool Expression::isEmpty() const
{
    return m_parts->empty();
}

// Also true for an empty text, since no part speaks against it.
bool Expression::isLiteral() const
{
    return std::all_of(m_parts->begin(), m_parts->end(),
                       [](const Node &part) { return part.kind == Node::Kind::Literal; });
}

QString Expression::evaluate(const ExpressionContext &context, bool escapeHtml) const
{
    QString result;
    for (const Node &part : *m_parts) {
        const QString value = textOf(part, context);
        // Literals are left alone so the template's own markup works. A call is escaped as a whole
        // after it ran, so functions compare and join the unescaped values.
        result += escapeHtml && part.kind != Node::Kind::Literal ? value.toHtmlEscaped() : value;
    }
    return result;
}

std::vector<std::pair<QString, QString>> Expression::fields() const
{
    std::vector<std::pair<QString, QString>> found;
    for (const Node &part : *m_parts) {
        addFields(part, &found);
    }
    return found;
}

QVariant Expression::evaluateValue(const ExpressionContext &context) const
{
    // Even a space beside the expression makes a second part: " $D{a.b}" yields text, not the raw
    // value. An empty expression also takes the text path and gives an empty text.
    if (m_parts->size() == 1) {
        return valueOf(m_parts->front(), context);
    }
    return evaluate(context);
}

} // namespace KEPReport
