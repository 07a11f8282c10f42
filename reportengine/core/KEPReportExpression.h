#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace KEPReport {

// What an expression reads while it is evaluated: the current values of the
// report's data sources, its variables and the line counters of its bands.
class ExpressionContext
{
public:
    virtual ~ExpressionContext() = default;
    virtual QVariant field(const QString &source, const QString &column) const = 0;
    virtual QVariant variable(const QString &name) const = 0;
    virtual int line(const QString &band) const = 0;
};

// The text of a template item with its expressions, compiled once when the
// template is read:
//   $D{source.column}   a column of a data source's current row
//   $V{name}            a report variable ($V{#PAGE}: the page number)
//   $S{function(...)}   one of the built-in functions; its arguments are
//                       quoted texts, numbers, $D{}/$V{} expressions or calls
class Expression
{
public:
    struct Node;

    Expression();

    // Problems (unknown functions, wrong argument counts, unbalanced
    // expressions) are appended to 'problems'; the faulty part evaluates to
    // the empty text.
    static Expression compile(const QString &text, QStringList *problems = nullptr);

    bool isEmpty() const;
    // Whether the text is the template's own, with no expression in it (a
    // caption).
    bool isLiteral() const;
    // The text with every expression replaced by its value; values are
    // HTML-escaped for rich text, so a field cannot change the markup.
    QString evaluate(const ExpressionContext &context, bool escapeHtml = false) const;
    // The raw value when the whole text is one field or variable expression
    // (an image column's bytes), else the evaluated text.
    QVariant evaluateValue(const ExpressionContext &context) const;
    // Every $D{source.column} the expression reads, in its arguments too, as
    // (source, column) pairs in the order they stand.
    std::vector<std::pair<QString, QString>> fields() const;

private:
    std::shared_ptr<const std::vector<Node>> m_parts;
};

struct Expression::Node
{
    enum class Kind { Literal, Field, Variable, Call, Invalid };
    Kind kind = Kind::Literal;
    QString text;   // literal text, column, variable or function name
    QString source; // data source of a field
    int function = -1;
    std::vector<Node> arguments;
};

} // namespace KEPReport
