#pragma once

#include "KEPRecordDefinition.h"

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QtGlobal>

// The machinery shared by all record types. A record type has no base class:
// each table is declared once by two X-macros,
//
//   #define KEP_COLUMNS_<Table>(C)  C(Text, name) C(Integer, code) C(Bytes, photo) ...
//   #define KEP_CHECKS_<Table>(REQUIRED, NEVER)  REQUIRED(name) NEVER(photo) ...
//
// (the columns without `id` and `_USE_FOR_CHECK`, in column order; a column
// may carry a caption as third argument; a Decimal column is a Text column
// that holds a decimal number or nothing, as the decimal fields of the forms
// that edit it take it), followed by KEP_RECORD(<Table>) or
// KEP_LIST_RECORD(<Table>) in a header and KEP_DEFINE_RECORD(<Table>) in a
// source file. A table with date columns lists them in a third X-macro,
//
//   #define KEP_DATES_<Table>(DATE, DATE_OR_NOW)  DATE(startTime, Month, Past) ...
//
// (kind Year, Month or Day; bound Past or Open; DATE_OR_NOW also takes
// "至今") and is defined by KEP_DEFINE_DATED_RECORD(<Table>). A table with
// columns of percentages (from 0 to 100) lists them in
//
//   #define KEP_PERCENTS_<Table>(PERCENT)  PERCENT(globalMarketShare) ...
//
// and is defined by KEP_DEFINE_PERCENT_RECORD(<Table>). A dated table with
// columns of rankings ("1/3" or "无") lists them in
//
//   #define KEP_RANKINGS_<Table>(RANKING, STARRED_RANKING)  RANKING(ranking)
//
// (STARRED_RANKING takes an asterisk after the place) and is defined by
// KEP_DEFINE_DATED_RANKED_RECORD(<Table>). The struct's
// fields, its column table, its check classes and date rules and its by-name
// interface all come from these lists. Tables with the same columns define
// their KEP_COLUMNS_ name as the other table's list.

// Field types of the three column kinds.
#define KEP_CTYPE_Text QString
#define KEP_CTYPE_Integer qint64
#define KEP_CTYPE_Bytes QByteArray
#define KEP_CTYPE_Decimal QString

namespace KEPRecordDetail {

// Where one column lives in the record R: exactly one pointer is set.
template <class R> struct Field
{
    QString R::*text = nullptr;
    qint64 R::*integer = nullptr;
    QByteArray R::*bytes = nullptr;
};

// The per-table facts that do not depend on the record type, built once.
class TableMeta
{
public:
    KEPTableDef def;
    QStringList columns;
    QStringList requiredFields;
    QStringList neverCheckedFields;
    QStringList captions; // parallel to columns

    int indexOf(const QString &name) const
    {
        const auto it = m_index.constFind(name);
        return it == m_index.cend() ? -1 : *it;
    }
    KEPColumnKind kindAt(int column) const { return def.columns.at(column).kind; }

    // The columns the completeness test looks at, in column order, for a
    // required-field set given as its text.
    QVector<int> checkedColumns(const QString &checkSet) const;
    QStringList fieldsToCheck(const QString &checkSet) const;
    QString caption(const QString &name) const;

protected:
    explicit TableMeta(const QString &tableName) { def.tableName = tableName; }
    void addColumn(const QString &name, KEPColumnKind kind, const QString &caption);
    void setCheck(const QString &name, KEPCheckClass check);
    void setDate(const QString &name, const KEPDateColumnDef &date);
    void setPercent(const QString &name);
    void setDecimal(const QString &name);
    void setRanking(const QString &name, KEPRankingKind ranking);
    // Derives the two check lists from the column table, in column order.
    void finish();

private:
    QHash<QString, int> m_index;
};

// The names of a required-field set, as a set: split at "|", empty parts
// dropped.
QSet<QString> checkSetNames(const QString &checkSet);
// The set text after inserting or removing one name, in normal form: each
// name once, joined by "|"; an empty set gives a null text.
QString editCheckSet(const QString &checkSet, const QString &name, bool insert);
// The set's text in normal form: each name once, no empty part; empty for
// the empty set.
QString checkSetText(const QSet<QString> &names);

template <class R> class RecordMeta : public TableMeta
{
public:
    QVector<Field<R>> fields;

    explicit RecordMeta(const QString &tableName) : TableMeta(tableName) {}

    void add(const QString &name, QString R::*member, const QString &caption)
    {
        Field<R> f;
        f.text = member;
        append(name, KEPColumnKind::Text, caption, f);
    }
    void add(const QString &name, qint64 R::*member, const QString &caption)
    {
        Field<R> f;
        f.integer = member;
        append(name, KEPColumnKind::Integer, caption, f);
    }
    void add(const QString &name, QByteArray R::*member, const QString &caption)
    {
        Field<R> f;
        f.bytes = member;
        append(name, KEPColumnKind::Bytes, caption, f);
    }
    using TableMeta::finish;
    using TableMeta::setCheck;
    using TableMeta::setDate;
    using TableMeta::setDecimal;
    using TableMeta::setPercent;
    using TableMeta::setRanking;

private:
    void append(const QString &name, KEPColumnKind kind, const QString &caption, const Field<R> &f)
    {
        addColumn(name, kind, caption);
        fields.append(f);
    }
};

template <class R> QVariant valueAt(const R &r, int column)
{
    const Field<R> &f = R::kepMeta().fields.at(column);
    if (f.text)
        return QVariant(r.*f.text);
    if (f.integer)
        return QVariant(qlonglong(r.*f.integer));
    return QVariant(r.*f.bytes);
}

// Qt's own conversions: a text that is no number gives 0, an invalid variant
// an empty text, 0 or empty bytes.
template <class R> void setValueAt(R &r, int column, const QVariant &value)
{
    const Field<R> &f = R::kepMeta().fields.at(column);
    if (f.text)
        r.*f.text = value.toString();
    else if (f.integer)
        r.*f.integer = value.toLongLong();
    else
        r.*f.bytes = value.toByteArray();
}

// A code that was never filled in and the value 0 are the same: both empty;
// so are an empty text and one of blanks alone.
template <class R> bool isEmptyAt(const R &r, int column)
{
    const Field<R> &f = R::kepMeta().fields.at(column);
    if (f.text)
        return KEPBlankText::isBlank(r.*f.text);
    if (f.integer)
        return r.*f.integer == 0;
    return (r.*f.bytes).isEmpty();
}

template <class R> bool getValue(const R &r, const QString &name, QVariant &value)
{
    const int column = R::kepMeta().indexOf(name);
    if (column < 0)
        return false;
    value = valueAt(r, column);
    return true;
}

template <class R> bool getString(const R &r, const QString &name, QString &value)
{
    const auto &meta = R::kepMeta();
    const int column = meta.indexOf(name);
    if (column < 0 || meta.kindAt(column) != KEPColumnKind::Text)
        return false;
    value = r.*meta.fields.at(column).text;
    return true;
}

template <class R> bool setValue(R &r, const QString &name, const QVariant &value)
{
    const int column = R::kepMeta().indexOf(name);
    if (column < 0)
        return false;
    setValueAt(r, column, value);
    return true;
}

template <class R> bool isFieldEmpty(const R &r, const QString &name)
{
    const int column = R::kepMeta().indexOf(name);
    return column < 0 || isEmptyAt(r, column);
}

// The required-field set itself does not count.
template <class R> bool isAllEmpty(const R &r)
{
    const int last = R::kepMeta().columns.size() - 1;
    for (int column = 0; column < last; ++column) {
        if (!isEmptyAt(r, column))
            return false;
    }
    return true;
}

template <class R> bool isComplete(const R &r)
{
    const QVector<int> checked = R::kepMeta().checkedColumns(r._USE_FOR_CHECK);
    for (int column : checked) {
        if (isEmptyAt(r, column))
            return false;
    }
    return true;
}

template <class R> bool sameAt(const R &a, const R &b, const Field<R> &f)
{
    if (f.text)
        return a.*f.text == b.*f.text;
    if (f.integer)
        return a.*f.integer == b.*f.integer;
    return a.*f.bytes == b.*f.bytes;
}

template <class R> bool equals(const R &a, const R &b)
{
    if (a.id != b.id)
        return false;
    for (const Field<R> &f : R::kepMeta().fields) {
        if (!sameAt(a, b, f))
            return false;
    }
    return true;
}

} // namespace KEPRecordDetail

// clang-format off

// Expansions of a column entry C(kind, name) or C(kind, name, "caption").
#define KEP_X_MEMBER(kind, ...) KEP_X_MEMBER_I(kind, __VA_ARGS__, "")
#define KEP_X_MEMBER_I(kind, name, ...) KEP_CTYPE_##kind name{};
#define KEP_X_ADD(kind, ...) KEP_X_ADD_I(kind, __VA_ARGS__, "", "")
#define KEP_X_ADD_I(kind, name, caption, ...) \
    meta.add(QStringLiteral(#name), &Self::name, QStringLiteral(caption)); \
    KEP_X_KIND_##kind(name)
// What a column's kind adds to its definition.
#define KEP_X_KIND_Text(name)
#define KEP_X_KIND_Integer(name)
#define KEP_X_KIND_Bytes(name)
#define KEP_X_KIND_Decimal(name) meta.setDecimal(QStringLiteral(#name));
// A check entry names a member, so a misspelt name does not compile.
#define KEP_X_REQUIRED(name) \
    (void)&Self::name; \
    meta.setCheck(QStringLiteral(#name), KEPCheckClass::Required);
#define KEP_X_NEVER(name) \
    (void)&Self::name; \
    meta.setCheck(QStringLiteral(#name), KEPCheckClass::Never);

#define KEP_X_DATE(name, kind, bound) \
    (void)&Self::name; \
    meta.setDate(QStringLiteral(#name), \
                 KEPDateColumnDef{KEPDateKind::kind, false, KEPDateBound::bound});
#define KEP_X_DATE_OR_NOW(name, kind, bound) \
    (void)&Self::name; \
    meta.setDate(QStringLiteral(#name), \
                 KEPDateColumnDef{KEPDateKind::kind, true, KEPDateBound::bound});
#define KEP_NO_DATES(DATE, DATE_OR_NOW)
#define KEP_X_PERCENT(name) \
    (void)&Self::name; \
    meta.setPercent(QStringLiteral(#name));
#define KEP_NO_PERCENTS(PERCENT)
#define KEP_X_RANKING(name) \
    (void)&Self::name; \
    meta.setRanking(QStringLiteral(#name), KEPRankingKind::Plain);
#define KEP_X_STARRED_RANKING(name) \
    (void)&Self::name; \
    meta.setRanking(QStringLiteral(#name), KEPRankingKind::Starred);
#define KEP_NO_RANKINGS(RANKING, STARRED_RANKING)

// The members of every record type.
#define KEP_RECORD_BODY(Type, isList) \
    qint64 id = 0; \
    KEP_COLUMNS_##Type(KEP_X_MEMBER) \
    QString _USE_FOR_CHECK; \
    \
    static constexpr bool isListRecord = isList; \
    static QString tableName(); \
    static QStringList columns(); \
    static QStringList requiredFields(); \
    static QStringList neverCheckedFields(); \
    static bool isColumn(const QString &name); \
    bool getValue(const QString &name, QVariant &value) const; \
    bool getString(const QString &name, QString &value) const; \
    QString getStringOrEmpty(const QString &name) const; \
    bool isFieldEmpty(const QString &name) const; \
    bool isAllEmpty() const; \
    QStringList fieldsToCheck() const; \
    bool isComplete() const; \
    bool setValue(const QString &name, const QVariant &value); \
    bool addCheckField(const QString &name); \
    bool removeCheckField(const QString &name); \
    bool setCheckField(const QString &name, bool check); \
    \
    /* Access by position in tableDef().columns, for the storage layer. */ \
    static const KEPTableDef &tableDef(); \
    QVariant valueAt(int column) const; \
    void setValueAt(int column, const QVariant &value); \
    \
    bool operator==(const Type &other) const; \
    bool operator!=(const Type &other) const { return !(*this == other); } \
    static const KEPRecordDetail::RecordMeta<Type> &kepMeta();

// A record of which a declaration holds one row.
#define KEP_RECORD(Type) \
    struct Type \
    { \
        KEP_RECORD_BODY(Type, false) \
    };

// A record of which a declaration holds a list of rows, edited through row
// dialogs: declared to the meta-type system under its table name, so that a
// QVariant (the row dialog's "KEPEntity" property) can carry it.
#define KEP_LIST_RECORD(Type) \
    struct Type \
    { \
        KEP_RECORD_BODY(Type, true) \
    }; \
    Q_DECLARE_METATYPE(Type)

// A one-row record whose columns carry captions for messages.
#define KEP_CAPTIONED_RECORD(Type) \
    struct Type \
    { \
        KEP_RECORD_BODY(Type, false) \
        static QString columnCaption(const QString &name); \
    };

#define KEP_DEFINE_CAPTIONS(Type) \
    QString Type::columnCaption(const QString &name) { return kepMeta().caption(name); }

// The out-of-line members of a record type, in exactly one source file. The
// table facts are built on first use (thread-safe) and shared afterwards.
#define KEP_DEFINE_RECORD(Type) \
    KEP_DEFINE_RECORD_WITH(Type, KEP_NO_DATES, KEP_NO_PERCENTS, KEP_NO_RANKINGS)
#define KEP_DEFINE_DATED_RECORD(Type) \
    KEP_DEFINE_RECORD_WITH(Type, KEP_DATES_##Type, KEP_NO_PERCENTS, KEP_NO_RANKINGS)
#define KEP_DEFINE_PERCENT_RECORD(Type) \
    KEP_DEFINE_RECORD_WITH(Type, KEP_NO_DATES, KEP_PERCENTS_##Type, KEP_NO_RANKINGS)
#define KEP_DEFINE_DATED_RANKED_RECORD(Type) \
    KEP_DEFINE_RECORD_WITH(Type, KEP_DATES_##Type, KEP_NO_PERCENTS, KEP_RANKINGS_##Type)
#define KEP_DEFINE_RECORD_WITH(Type, dates, percents, rankings) \
    const KEPRecordDetail::RecordMeta<Type> &Type::kepMeta() \
    { \
        static const KEPRecordDetail::RecordMeta<Type> instance = [] { \
            using Self = Type; \
            KEPRecordDetail::RecordMeta<Type> meta(QStringLiteral(#Type)); \
            KEP_COLUMNS_##Type(KEP_X_ADD) \
            meta.add(QStringLiteral("_USE_FOR_CHECK"), &Self::_USE_FOR_CHECK, QString()); \
            KEP_CHECKS_##Type(KEP_X_REQUIRED, KEP_X_NEVER) \
            dates(KEP_X_DATE, KEP_X_DATE_OR_NOW) \
            percents(KEP_X_PERCENT) \
            rankings(KEP_X_RANKING, KEP_X_STARRED_RANKING) \
            meta.finish(); \
            return meta; \
        }(); \
        return instance; \
    } \
    QString Type::tableName() { return kepMeta().def.tableName; } \
    QStringList Type::columns() { return kepMeta().columns; } \
    QStringList Type::requiredFields() { return kepMeta().requiredFields; } \
    QStringList Type::neverCheckedFields() { return kepMeta().neverCheckedFields; } \
    bool Type::isColumn(const QString &name) { return kepMeta().indexOf(name) >= 0; } \
    const KEPTableDef &Type::tableDef() { return kepMeta().def; } \
    bool Type::getValue(const QString &name, QVariant &value) const \
    { \
        return KEPRecordDetail::getValue(*this, name, value); \
    } \
    bool Type::getString(const QString &name, QString &value) const \
    { \
        return KEPRecordDetail::getString(*this, name, value); \
    } \
    QString Type::getStringOrEmpty(const QString &name) const \
    { \
        QString value; \
        KEPRecordDetail::getString(*this, name, value); \
        return value; \
    } \
    bool Type::isFieldEmpty(const QString &name) const \
    { \
        return KEPRecordDetail::isFieldEmpty(*this, name); \
    } \
    bool Type::isAllEmpty() const { return KEPRecordDetail::isAllEmpty(*this); } \
    QStringList Type::fieldsToCheck() const { return kepMeta().fieldsToCheck(_USE_FOR_CHECK); } \
    bool Type::isComplete() const { return KEPRecordDetail::isComplete(*this); } \
    bool Type::setValue(const QString &name, const QVariant &value) \
    { \
        return KEPRecordDetail::setValue(*this, name, value); \
    } \
    bool Type::addCheckField(const QString &name) { return setCheckField(name, true); } \
    bool Type::removeCheckField(const QString &name) { return setCheckField(name, false); } \
    bool Type::setCheckField(const QString &name, bool check) \
    { \
        _USE_FOR_CHECK = KEPRecordDetail::editCheckSet(_USE_FOR_CHECK, name, check); \
        return true; \
    } \
    QVariant Type::valueAt(int column) const { return KEPRecordDetail::valueAt(*this, column); } \
    void Type::setValueAt(int column, const QVariant &value) \
    { \
        KEPRecordDetail::setValueAt(*this, column, value); \
    } \
    bool Type::operator==(const Type &other) const { return KEPRecordDetail::equals(*this, other); }

// clang-format on
