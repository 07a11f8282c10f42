/*
 * Compares a set of C++ record types with a tab-separated list of tables and columns, then tests
 * how the records behave when read and written by column name. The list is parsed once on first
 * use, and a table of function pointers gives the tests one uniform way to reach the different
 * record types. The table-driven tests fetch a table name, look up its entry there and call the
 * type's static functions, its instance checks or a probe that fills a record and reports on it.
 * The remaining tests use a few concrete record types directly, covering value conversion, the
 * required-field set, blank texts, captions and passing a record through a QObject property.
 */
#include "KEPRecords.h"

#include <QFile>
#include <QObject>
#include <QSet>
#include <QTextStream>
#include <QVariantMap>
#include <QtTest>

namespace {

// One line of tests/data/schema_columns.tsv: the tables and their columns as
// written down independently of the record definitions, `id` at position 1.
struct SchemaRow
{
    // Counted from 1 with `id` in that place, so the record column at index 0 has position 2.
    int position = 0;
    QString column;
    QString declaredType; // INTEGER or TEXT
    bool notNull = false;
    bool primaryKey = false;
    QString kind;  // text, integer or bytes
    QString check; // required, optional, never or - (not checked)
};

// The order is kept apart from the rows because a QHash has no stable iteration order. A name
// enters tableOrder the first time one of its lines is read, so the two members cover the same
// tables.
struct Schema
{
    QStringList tableOrder;
    QHash<QString, QVector<SchemaRow>> rows;
};

// Returns whatever could be parsed. Problems go to *error, where a later one replaces an earlier
// one, and an empty *error means that every line had the expected number of cells.
Schema loadSchema(QString *error)
{
    Schema schema;
    // The macro has to expand to a string literal, since QStringLiteral builds the string at
    // compile time.
    QFile file(QStringLiteral(KEP_SCHEMA_COLUMNS_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.errorString();
        return schema;
    }
    QTextStream in(&file);
    // Set before the first readLine, so that the header and all cells are decoded as UTF-8 and not
    // with the codec of the locale.
    in.setCodec("UTF-8");
    const QString header = in.readLine();
    if (header.split(QLatin1Char('\t')).size() != 8)
        *error = QStringLiteral("unexpected header: ") + header;
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split(QLatin1Char('\t'));
        // The cells are table, position, column, declared type, not-null flag, primary-key flag,
        // kind and check. split keeps empty parts, so a line with blank cells still counts eight,
        // while an empty line counts one and is reported.
        if (cells.size() != 8) {
            *error = QStringLiteral("bad line: ") + cells.join(QLatin1Char('|'));
            continue;
        }
        const QString &table = cells.at(0);
        // This test must come before the operator[] below, which creates the entry; afterwards the
        // table would look known and never reach tableOrder.
        if (!schema.rows.contains(table))
            schema.tableOrder.append(table);
        // Only the text 1 sets a flag. A position that is no number becomes 0, which the running
        // count in everyRecordMatchesItsTable then rejects.
        schema.rows[table].append(SchemaRow{
            cells.at(1).toInt(), cells.at(2), cells.at(3), cells.at(4) == QLatin1String("1"),
            cells.at(5) == QLatin1String("1"), cells.at(6), cells.at(7)});
    }
    return schema;
}

// Parses on the first call and hands out the same object from then on. An unreadable file gives an
// empty schema and a warning, and the comparison of the table order then fails.
const Schema &schema()
{
    // Has to be initialized before the schema, because loadSchema writes into it while the next
    // static is being built.
    static QString error;
    static const Schema s = loadSchema(&error);
    if (!error.isEmpty())
        qWarning("schema_columns.tsv: %s", qPrintable(error));
    return s;
}

// The tables whose rows are edited through row dialogs, written down here on
// their own so that the records' list flag is checked against something.
const QSet<QString> &listTables()
{
    // checkInstance compares membership here with R::isListRecord in both directions, so a type
    // that gains or loses the flag needs the same change in this set.
    static const QSet<QString> names{QStringLiteral("Declarer_ImEduBackground"),
                                     QStringLiteral("Declarer_ImWorkExperience"),
                                     QStringLiteral("Declarer_ImBasicTechHonor"),
                                     QStringLiteral("Declarer_ImEngTechHonor"),
                                     QStringLiteral("Declarer_ImOrtherHonor"),
                                     QStringLiteral("Declarer_ImPersonHonor"),
                                     QStringLiteral("Declarer_ImEntHonor"),
                                     QStringLiteral("Declarer_ImTalentCulti"),
                                     QStringLiteral("Declarer_ImSocialOrgSitu"),
                                     QStringLiteral("Declarer_ImUndertakenBasicTech"),
                                     QStringLiteral("Declarer_ImImportantPatent"),
                                     QStringLiteral("Declarer_ImStandardsSetting"),
                                     QStringLiteral("Declarer_ImUndertakenEng"),
                                     QStringLiteral("Declarer_ImPatentSoftwareCopr"),
                                     QStringLiteral("Declarer_ImIndepInnProducts"),
                                     QStringLiteral("Declarer_ImUndertakenProjects"),
                                     QStringLiteral("Declarer_TeltPersonHonor"),
                                     QStringLiteral("Declarer_TeltCoreTech"),
                                     QStringLiteral("Declarer_TeltEnterpriseProduct"),
                                     QStringLiteral("Declarer_TeltEntHonor"),
                                     QStringLiteral("Declarer_EducationBackground"),
                                     QStringLiteral("Declarer_WorkExperience"),
                                     QStringLiteral("KEP_Table_HaiWaiChuangYeJingLi"),
                                     QStringLiteral("QMCY_Table_HaiWaiChuangYeJingLi"),
                                     QStringLiteral("Declarer_Award"),
                                     QStringLiteral("Declarer_Patent"),
                                     QStringLiteral("Declarer_WorkAchievements"),
                                     QStringLiteral("Enterprise_Honor"),
                                     QStringLiteral("Enterprise_Product"),
                                     QStringLiteral("Declarer_Paper"),
                                     QStringLiteral("Declarer_Book"),
                                     QStringLiteral("Declarer_ResearchReport"),
                                     QStringLiteral("Declarer_InvitationReport")};
    return names;
}

// Every word other than integer and bytes gives Text, so a misspelled kind shows up as a mismatch
// only where the record declares another kind.
KEPColumnKind kindOf(const QString &kind)
{
    if (kind == QLatin1String("integer"))
        return KEPColumnKind::Integer;
    if (kind == QLatin1String("bytes"))
        return KEPColumnKind::Bytes;
    return KEPColumnKind::Text;
}

// Both optional and the dash end up as Optional, so a column marked as not checked must carry that
// class in its record definition.
KEPCheckClass checkOf(const QString &check)
{
    if (check == QLatin1String("required"))
        return KEPCheckClass::Required;
    if (check == QLatin1String("never"))
        return KEPCheckClass::Never;
    return KEPCheckClass::Optional;
}

int metaTypeOf(KEPColumnKind kind)
{
    // Without a default label the compiler can warn when a new kind is added and not handled. Text
    // leaves the switch and uses the shared return, which also gives every path a value.
    switch (kind) {
    case KEPColumnKind::Integer:
        return QMetaType::LongLong;
    case KEPColumnKind::Bytes:
        return QMetaType::QByteArray;
    case KEPColumnKind::Text:
        break;
    }
    return QMetaType::QString;
}

// A value that no other column of the record gets, of the column's kind.
QVariant distinctValue(KEPColumnKind kind, int column, const QString &name)
{
    switch (kind) {
    case KEPColumnKind::Integer:
        // Starts above 32 bits so that a value narrowed on the way would come back changed: column
        // 3 gets 8589934592 + 3 = 8589934595.
        return QVariant(qlonglong((qint64(1) << 33) + column));
    case KEPColumnKind::Bytes:
        // The explicit length 2 keeps the leading zero byte, which would otherwise end the
        // literal. Together with 0xff, which is not valid UTF-8, it exposes storage that treats
        // the bytes as a C string or as text.
        return QVariant(QByteArray("\0\xff", 2) + name.toUtf8() + QByteArray::number(column));
    case KEPColumnKind::Text:
        break;
    }
    // Column 4 with the name abc gives 值4-abc. The character outside Latin-1 reveals a lossy text
    // conversion.
    return QVariant(QStringLiteral("值%1-").arg(column) + name);
}

// Keeps the order of the file, which matters because the callers compare the result with ordered
// lists from the records. Position 1 is skipped since `id` is not a column to the records.
QStringList namesWithCheck(const QVector<SchemaRow> &rows, const QString &check)
{
    QStringList names;
    for (const SchemaRow &row : rows) {
        if (row.position > 1 && row.check == check)
            names.append(row.column);
    }
    return names;
}

// What a record answers about itself once its values and its required-field
// set are written by name.
struct Probe
{
    // True only if the record accepted the required-field set and each of the values.
    bool written = false;
    QStringList fieldsToCheck;
    bool complete = false;
    bool allEmpty = false;
};

// The checks that need an instance of the record type.
template <class R> void checkInstance(const QString &table, const QVector<SchemaRow> &rows)
{
    const KEPTableDef &def = R::tableDef();
    const QStringList required = namesWithCheck(rows, QStringLiteral("required"));

    // A default-constructed record names nothing in its required-field set, so fieldsToCheck gives
    // just the columns that are required by definition.
    const R fresh;
    QCOMPARE(fresh.id, qint64(0));
    QVERIFY(fresh.isAllEmpty());
    QCOMPARE(fresh.fieldsToCheck(), required);
    // With every field still empty, the record can be complete only when its table requires
    // nothing.
    QCOMPARE(fresh.isComplete(), required.isEmpty());
    for (const KEPColumnDef &column : def.columns)
        QVERIFY2(fresh.isFieldEmpty(column.name), qPrintable(column.name));

    // The fields lie in column order: id first, _USE_FOR_CHECK last.
    const char *base = reinterpret_cast<const char *>(&fresh);
    // Starts at id, which must also be the very beginning of the object, so no base class data or
    // other member may come before it.
    const char *previous = reinterpret_cast<const char *>(&fresh.id);
    QCOMPARE(previous, base);
    // Each entry holds a pointer to member for its own kind and null for the others; applying the
    // one that is set to the record yields the address of the field.
    for (const auto &field : R::kepMeta().fields) {
        const char *at = field.text      ? reinterpret_cast<const char *>(&(fresh.*field.text))
                         : field.integer ? reinterpret_cast<const char *>(&(fresh.*field.integer))
                                         : reinterpret_cast<const char *>(&(fresh.*field.bytes));
        // Strictly greater also rules out two entries that point at the same member.
        QVERIFY(at > previous);
        previous = at;
    }
    QCOMPARE(previous, reinterpret_cast<const char *>(&fresh._USE_FOR_CHECK));

    // Every column by name gets a value of its own and gives it back typed.
    R written;
    // Not a column, so no write by name may change it; the comparison after the read loop relies
    // on this value.
    written.id = 77;
    // All columns are written before any is read back. If two names led to the same member, the
    // later write would destroy the earlier value and the second loop would notice.
    for (int column = 0; column < def.columns.size(); ++column) {
        const KEPColumnDef &c = def.columns.at(column);
        QVERIFY2(written.setValue(c.name, distinctValue(c.kind, column, c.name)),
                 qPrintable(c.name));
    }
    for (int column = 0; column < def.columns.size(); ++column) {
        const KEPColumnDef &c = def.columns.at(column);
        // distinctValue depends only on its arguments, so calling it again gives exactly what was
        // written.
        const QVariant expected = distinctValue(c.kind, column, c.name);
        QVariant value;
        QVERIFY(written.getValue(c.name, value));
        // The type is compared on its own because QVariant's == may convert between types in Qt 5,
        // so that a number and its text could pass as equal.
        QCOMPARE(value.userType(), metaTypeOf(c.kind));
        QCOMPARE(value, expected);
        QCOMPARE(written.valueAt(column), expected);
        QVERIFY(!written.isFieldEmpty(c.name));
        // A marker that shows whether getString left its output alone: for integer and bytes
        // columns it must return false and not write to it.
        QString text = QStringLiteral("untouched");
        QCOMPARE(written.getString(c.name, text), c.kind == KEPColumnKind::Text);
        QCOMPARE(text,
                 c.kind == KEPColumnKind::Text ? expected.toString() : QStringLiteral("untouched"));
    }
    QCOMPARE(written.id, qint64(77));

    // Positional access copies the same fields.
    R copied;
    // Copied by hand, since positional access starts after id and the comparison of the whole
    // records needs it equal.
    copied.id = written.id;
    for (int column = 0; column < def.columns.size(); ++column)
        copied.setValueAt(column, written.valueAt(column));
    QVERIFY(copied == written);
    // The counterpart to the equality above: an operator that called any two records equal would
    // fail here.
    QVERIFY(copied != fresh);

    QCOMPARE(R::isListRecord, listTables().contains(table));
    // QVariant::fromValue needs a type declared to the meta-type system. if constexpr drops this
    // block for the other records, which therefore compile without such a declaration.
    if constexpr (R::isListRecord) {
        const QVariant variant = QVariant::fromValue(written);
        QCOMPARE(QString::fromLatin1(variant.typeName()), table);
        // Looking a type up by name works only once it is registered, which the fromValue call
        // above has done by now.
        QCOMPARE(QMetaType::type(table.toLatin1().constData()), qMetaTypeId<R>());
        QVERIFY(variant.value<R>() == written);
    }
}

// Fills a new record with the set first and then the values, and takes all answers from that one
// state. A value stored under `_USE_FOR_CHECK` would replace the set passed in.
template <class R> Probe probe(const QVariantMap &values, const QString &checkSet)
{
    R record;
    Probe result;
    result.written = record.setValue(QStringLiteral("_USE_FOR_CHECK"), checkSet);
    // The map runs in key order, not column order. setValue stands on the left of && so that the
    // remaining values are still written after one has been refused.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        result.written = record.setValue(it.key(), it.value()) && result.written;
    result.fieldsToCheck = record.fieldsToCheck();
    result.complete = record.isComplete();
    result.allEmpty = record.isAllEmpty();
    return result;
}

// Erases the record type: the static functions and the two template instances have the same
// signature for each type, so a test can pick a record at run time by its table name.
struct RecordType
{
    QString typeName;
    QString (*tableName)();
    QStringList (*columns)();
    QStringList (*requiredFields)();
    QStringList (*neverCheckedFields)();
    bool (*isColumn)(const QString &);
    const KEPTableDef &(*tableDef)();
    // Takes the table name and its schema rows, with the `id` row still among them.
    void (*checkInstance)(const QString &, const QVector<SchemaRow> &);
    Probe (*probe)(const QVariantMap &, const QString &);
};

// #T turns the type name into the text that is matched against table names. The trailing comma
// belongs to the macro, so that its expansions follow each other as elements of one initializer
// list.
#define KEP_TEST_RECORD_TYPE(T)                                                                    \
    RecordType{QStringLiteral(#T), &T::tableName,          &T::columns,                            \
               &T::requiredFields, &T::neverCheckedFields, &T::isColumn,                           \
               &T::tableDef,       &checkInstance<T>,      &probe<T>},

const QVector<RecordType> &recordTypes()
{
    // The entries stand in the order of KEP_FOR_EACH_RECORD, which the test of the storage order
    // compares with the file.
    static const QVector<RecordType> types{KEP_FOR_EACH_RECORD(KEP_TEST_RECORD_TYPE)};
    return types;
}

// The result points into the static vector and stays valid until the program ends. It is null for
// an unknown name, so callers verify it before use.
const RecordType *recordType(const QString &name)
{
    // Bound by reference on purpose: with a copy, the returned address would belong to a loop
    // variable that is gone.
    for (const RecordType &type : recordTypes()) {
        if (type.typeName == name)
            return &type;
    }
    return nullptr;
}

// Sorting makes the comparison independent of the order in the set. Empty parts and duplicates are
// kept, so a stray separator or a repeated name still makes a test fail.
QStringList setNames(const QString &checkSet)
{
    QStringList names = checkSet.split(QLatin1Char('|'));
    names.sort();
    return names;
}

// Eight characters and three control bytes make 11. Without the length the array would end before
// the zero byte.
const QByteArray pdfBytes("%PDF-1.4\0\x01\x02", 11);

// A manufacturing work-experience row with its ten required columns filled.
QVariantMap filledWorkExperience()
{
    // Returned by value, so a test can empty or replace a single entry and leave the other columns
    // filled.
    return {{QStringLiteral("startTime"), QStringLiteral("2019-01")},
            {QStringLiteral("endTime"), QStringLiteral("2024-12")},
            {QStringLiteral("country"), QStringLiteral("中国")},
            {QStringLiteral("employerChinese"), QStringLiteral("某制造公司")},
            {QStringLiteral("relationWithDeclared"), QStringLiteral("无关系")},
            {QStringLiteral("positionChinese"), QStringLiteral("总工程师")},
            {QStringLiteral("responsibilitiesAndContributions"), QStringLiteral("工艺改进")},
            {QStringLiteral("fullTime"), QStringLiteral("是")},
            {QStringLiteral("FuJianMingCheng"), QStringLiteral("证明.pdf")},
            {QStringLiteral("FuJianShuJu"), pdfBytes}};
}

} // namespace

// QtTest runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name without the suffix, so the two have to be renamed
// together.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void schemaFileLists60TablesInStorageOrder();
    void everyRecordMatchesItsTable_data();
    void everyRecordMatchesItsTable();
    void namesMatchExactlyAndIdIsNoColumn_data();
    void namesMatchExactlyAndIdIsNoColumn();
    void valuesConvertToTheColumnKind_data();
    void valuesConvertToTheColumnKind();
    void requiredFieldSetIsRewrittenInNormalForm();
    void fieldsToCheckFollowColumnOrderAndCheckClasses_data();
    void fieldsToCheckFollowColumnOrderAndCheckClasses();
    void completenessAndEmptiness_data();
    void completenessAndEmptiness();
    void aTextOfBlanksAloneIsEmpty_data();
    void aTextOfBlanksAloneIsEmpty();
    void captionsNameTheRegistrationAnswers_data();
    void captionsNameTheRegistrationAnswers();
    void rowDialogHandsBackItsRecordInKEPEntity();
};

void TestRecords::schemaFileLists60TablesInStorageOrder()
{
    QStringList recordOrder;
    for (const RecordType &type : recordTypes())
        recordOrder.append(type.typeName);
    // Checked first, so that a missing or additional type is reported as a count before the lists
    // are compared name by name.
    QCOMPARE(recordOrder.size(), 60);
    QCOMPARE(recordOrder, schema().tableOrder);
}

void TestRecords::everyRecordMatchesItsTable_data()
{
    QTest::addColumn<QString>("table");
    // The table name also serves as the row's tag, so a failure says which record is concerned.
    for (const QString &table : schema().tableOrder)
        QTest::newRow(qPrintable(table)) << table;
}

void TestRecords::everyRecordMatchesItsTable()
{
    QFETCH(QString, table);
    const RecordType *type = recordType(table);
    QVERIFY2(type, "no record type of this name");
    // value returns a temporary whose lifetime the const reference extends to the end of the
    // function. An unknown table would give an empty vector.
    const QVector<SchemaRow> &rows = schema().rows.value(table);

    QCOMPARE(type->tableName(), table);
    QCOMPARE(type->tableDef().tableName, table);

    QCOMPARE(rows.first().column, QStringLiteral("id"));
    QVERIFY(rows.first().primaryKey);
    QStringList expectedColumns;
    int position = 1;
    for (const SchemaRow &row : rows) {
        // Demands positions 1, 2, 3 and so on without gap or repetition, which ties the order of
        // the lines to the stored position.
        QCOMPARE(row.position, position++);
        QVERIFY(row.notNull);
        if (row.position > 1) {
            QVERIFY(!row.primaryKey);
            // Only the integer kind is declared INTEGER; bytes columns are declared TEXT just like
            // text columns.
            QCOMPARE(
                row.declaredType,
                QString::fromLatin1(row.kind == QLatin1String("integer") ? "INTEGER" : "TEXT"));
            expectedColumns.append(row.column);
        }
    }
    QCOMPARE(expectedColumns.last(), QStringLiteral("_USE_FOR_CHECK"));
    QCOMPARE(type->columns(), expectedColumns);

    const KEPTableDef &def = type->tableDef();
    QCOMPARE(def.columns.size(), expectedColumns.size());
    for (int column = 0; column < def.columns.size(); ++column) {
        // The schema rows begin with `id` and the record columns do not, so column 0 is compared
        // with row 1.
        const SchemaRow &row = rows.at(column + 1);
        const KEPColumnDef &c = def.columns.at(column);
        QCOMPARE(c.name, row.column);
        // The column name is given as the message, because a bare mismatch of two enum values
        // would not tell which column is wrong.
        QVERIFY2(c.kind == kindOf(row.kind), qPrintable(row.column));
        QVERIFY2(c.check == checkOf(row.check), qPrintable(row.column));
        QVERIFY(type->isColumn(row.column));
    }
    QCOMPARE(type->requiredFields(), namesWithCheck(rows, QStringLiteral("required")));
    QCOMPARE(type->neverCheckedFields(), namesWithCheck(rows, QStringLiteral("never")));
    QVERIFY(!type->isColumn(QStringLiteral("id")));

    // Kept as the last statement: a failing QtTest macro returns only from the function it stands
    // in, so code after this call would run on even though the check had failed.
    type->checkInstance(table, rows);
}

void TestRecords::namesMatchExactlyAndIdIsNoColumn_data()
{
    QTest::addColumn<QString>("name");
    // True means that the name is accepted everywhere. Rows with true must name text columns,
    // because the same flag is also the expected result of getString.
    QTest::addColumn<bool>("column");
    QTest::newRow("exact") << QStringLiteral("startTime") << true;
    QTest::newRow("required-field set") << QStringLiteral("_USE_FOR_CHECK") << true;
    QTest::newRow("capital first letter") << QStringLiteral("StartTime") << false;
    QTest::newRow("all lower case") << QStringLiteral("starttime") << false;
    QTest::newRow("leading blank") << QStringLiteral(" startTime") << false;
    QTest::newRow("id") << QStringLiteral("id") << false;
    QTest::newRow("ID") << QStringLiteral("ID") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestRecords::namesMatchExactlyAndIdIsNoColumn()
{
    QFETCH(QString, name);
    QFETCH(bool, column);

    Declarer_ImWorkExperience record;
    // The fields are filled so that a name matched too loosely would show: if a leading blank or
    // another case were tolerated, startTime would be reported as not empty.
    record.id = 5;
    record.startTime = QStringLiteral("2020-01");
    record._USE_FOR_CHECK = QStringLiteral("titles");
    // The state to compare with after a refused setValue, which must leave the whole record
    // unchanged.
    const Declarer_ImWorkExperience before = record;

    QCOMPARE(Declarer_ImWorkExperience::isColumn(name), column);
    QVariant value(QStringLiteral("untouched"));
    QCOMPARE(record.getValue(name, value), column);
    QString text = QStringLiteral("untouched");
    QCOMPARE(record.getString(name, text), column);
    if (!column) {
        QCOMPARE(value, QVariant(QStringLiteral("untouched")));
        QCOMPARE(text, QStringLiteral("untouched"));
        QCOMPARE(record.getStringOrEmpty(name), QString());
        // An unknown name counts as empty and gives an empty text, so these two calls alone cannot
        // tell it from an empty column; getValue and isColumn can.
        QVERIFY(record.isFieldEmpty(name));
        QVERIFY(!record.setValue(name, QStringLiteral("x")));
        QVERIFY(record == before);
    } else {
        QCOMPARE(text, record.getStringOrEmpty(name));
        QVERIFY(!record.isFieldEmpty(name));
        QVERIFY(record.setValue(name, QStringLiteral("x")));
        QCOMPARE(record.getStringOrEmpty(name), QStringLiteral("x"));
    }
    // Holds for the names `id` and `ID` as well: neither reaches the member.
    QCOMPARE(record.id, qint64(5));
}

void TestRecords::valuesConvertToTheColumnKind_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("empty");

    // KEP_Table_Registration: ShenBaoLeiXingBianMa is an integer column,
    // ShenBaoLeiXingMingCheng a text column; the bytes column is taken from
    // the work-experience row below.
    const QString code = QStringLiteral("ShenBaoLeiXingBianMa");
    const QString name = QStringLiteral("ShenBaoLeiXingMingCheng");
    QTest::newRow("integer from digits")
        << code << QVariant(QStringLiteral("16")) << QVariant(qlonglong(16)) << false;
    // Text without a number is accepted and stored as 0, and 0 counts as empty for an integer
    // column.
    QTest::newRow("integer from no number")
        << code << QVariant(QStringLiteral("十六")) << QVariant(qlonglong(0)) << true;
    QTest::newRow("integer from int") << code << QVariant(64) << QVariant(qlonglong(64)) << false;
    // 2 to the power of 40 is 1099511627776, which is lost if the value passes through a 32-bit
    // integer.
    QTest::newRow("integer beyond 32 bits")
        << code << QVariant(qlonglong(1) << 40) << QVariant(qlonglong(1) << 40) << false;
    // An invalid variant is not refused. It resets the column to the empty value of its kind: 0,
    // an empty text or an empty byte array.
    QTest::newRow("integer from invalid") << code << QVariant() << QVariant(qlonglong(0)) << true;
    QTest::newRow("text from int")
        << name << QVariant(42) << QVariant(QStringLiteral("42")) << false;
    QTest::newRow("text from double")
        << name << QVariant(12.5) << QVariant(QStringLiteral("12.5")) << false;
    // Bytes given to a text column are decoded as UTF-8, the reverse of the conversion that the
    // row for bytes from text expects.
    QTest::newRow("text from UTF-8 bytes")
        << name << QVariant(QStringLiteral("先进制造技术人才").toUtf8())
        << QVariant(QStringLiteral("先进制造技术人才")) << false;
    QTest::newRow("text from invalid") << name << QVariant() << QVariant(QString()) << true;
    QTest::newRow("bytes kept with zero bytes")
        << QStringLiteral("FuJianShuJu") << QVariant(pdfBytes) << QVariant(pdfBytes) << false;
    QTest::newRow("bytes from text")
        << QStringLiteral("FuJianShuJu") << QVariant(QStringLiteral("证明"))
        << QVariant(QStringLiteral("证明").toUtf8()) << false;
    QTest::newRow("bytes from invalid")
        << QStringLiteral("FuJianShuJu") << QVariant() << QVariant(QByteArray()) << true;
}

void TestRecords::valuesConvertToTheColumnKind()
{
    QFETCH(QString, column);
    QFETCH(QVariant, input);
    QFETCH(QVariant, stored);
    QFETCH(bool, empty);

    // The generic parameter is taken by value, so the same steps serve both record types and each
    // call works on its own new record.
    auto check = [&](auto record) {
        // Puts something into the field first; 7 is valid for each kind. Otherwise the rows that
        // expect an empty result would pass even if setValue did nothing.
        record.setValue(column, QStringLiteral("7"));
        QVERIFY(record.setValue(column, input));
        QVariant value;
        QVERIFY(record.getValue(column, value));
        QCOMPARE(value.userType(), stored.userType());
        QCOMPARE(value, stored);
        QCOMPARE(record.isFieldEmpty(column), empty);
        // Derived from the expected type, because getString answers for text columns only and must
        // leave its output alone for the others.
        const bool text = stored.userType() == QMetaType::QString;
        QString out = QStringLiteral("untouched");
        QCOMPARE(record.getString(column, out), text);
        QCOMPARE(out, text ? stored.toString() : QStringLiteral("untouched"));
        QCOMPARE(record.getStringOrEmpty(column), text ? stored.toString() : QString());
    };
    // Saves a table column in the test data: a name the registration record knows is tried there,
    // any other on the work-experience record.
    if (KEP_Table_Registration::isColumn(column))
        check(KEP_Table_Registration());
    else
        check(Declarer_ImWorkExperience());
}

void TestRecords::requiredFieldSetIsRewrittenInNormalForm()
{
    Declarer_ImEntInfo record;
    // Holds an empty part, a duplicate and a trailing separator. Adding one name must leave
    // exactly three: creditCode, entCity and entRecogn_o.
    record._USE_FOR_CHECK = QStringLiteral("creditCode||creditCode|entCity|");
    QVERIFY(record.addCheckField(QStringLiteral("entRecogn_o")));
    QCOMPARE(setNames(record._USE_FOR_CHECK),
             QStringList({"creditCode", "entCity", "entRecogn_o"}));

    // Adding a present name and removing an absent one still rewrite the text.
    record._USE_FOR_CHECK = QStringLiteral("|entCity||entCity");
    QVERIFY(record.addCheckField(QStringLiteral("entCity")));
    QCOMPARE(record._USE_FOR_CHECK, QStringLiteral("entCity"));
    record._USE_FOR_CHECK = QStringLiteral("entCity||entCity|");
    QVERIFY(record.removeCheckField(QStringLiteral("nosuch")));
    QCOMPARE(record._USE_FOR_CHECK, QStringLiteral("entCity"));

    QVERIFY(record.removeCheckField(QStringLiteral("entCity")));
    // Taking out the last name leaves a null string, which is stricter than empty.
    QVERIFY(record._USE_FOR_CHECK.isNull());

    // Names are taken as they come, columns or not.
    QVERIFY(record.setCheckField(QStringLiteral("noColumn"), true));
    QCOMPARE(record._USE_FOR_CHECK, QStringLiteral("noColumn"));
    // A name that is no column is stored in the set but has no effect on the fields to check,
    // which remain the required ones.
    QVERIFY(record.fieldsToCheck() == Declarer_ImEntInfo::requiredFields());
    QVERIFY(record.setCheckField(QStringLiteral("noColumn"), false));
    QVERIFY(record._USE_FOR_CHECK.isEmpty());

    // With true the call adds the name and with false it takes it out, giving the same text as the
    // separate add and remove functions.
    QVERIFY(record.setCheckField(QStringLiteral("entRecogn_o"), true));
    QCOMPARE(record._USE_FOR_CHECK, QStringLiteral("entRecogn_o"));
    QVERIFY(record.setCheckField(QStringLiteral("entRecogn_o"), false));
    QVERIFY(record._USE_FOR_CHECK.isEmpty());
}

void TestRecords::fieldsToCheckFollowColumnOrderAndCheckClasses_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("checkSet");
    QTest::addColumn<QStringList>("fields");

    // The required columns in column order, expected unchanged wherever the set adds nothing that
    // can be checked.
    const QStringList workRequired{"startTime",
                                   "endTime",
                                   "country",
                                   "employerChinese",
                                   "relationWithDeclared",
                                   "positionChinese",
                                   "responsibilitiesAndContributions",
                                   "fullTime",
                                   "FuJianMingCheng",
                                   "FuJianShuJu"};
    QTest::newRow("empty set: required columns")
        << "Declarer_ImWorkExperience" << QString() << workRequired;
    // techDuties2 moves in between positionChinese and responsibilitiesAndContributions, making
    // eleven names, while titles is dropped although the set names it.
    QTest::newRow("optional joins in its place, never-checked stays out")
        << "Declarer_ImWorkExperience"
        << "titles|techDuties2"
        << QStringList{"startTime",
                       "endTime",
                       "country",
                       "employerChinese",
                       "relationWithDeclared",
                       "positionChinese",
                       "techDuties2",
                       "responsibilitiesAndContributions",
                       "fullTime",
                       "FuJianMingCheng",
                       "FuJianShuJu"};
    QTest::newRow("required column stays without the set")
        << "Declarer_ImWorkExperience"
        << "employerEnglish|positionEnglish" << workRequired;
    // Of the three names in the set only ShenBaoRenXingMing is added to the two required columns.
    QTest::newRow("registration: never-checked codes stay out")
        << "KEP_Table_Registration"
        << "ShenBaoSheng|ShenBaoRenXingMing|JiHuaLeiXingBianMa"
        << QStringList{"ShenBaoLeiXingBianMa", "ShenBaoLeiXingMingCheng", "ShenBaoRenXingMing"};
    // The set's own column is treated like any optional one and comes last, as it does in the
    // table.
    QTest::newRow("set naming itself")
        << "KEP_Table_Registration"
        << "_USE_FOR_CHECK|departmentName"
        << QStringList{"ShenBaoLeiXingBianMa", "ShenBaoLeiXingMingCheng", "departmentName",
                       "_USE_FOR_CHECK"};
    // The set says ranking before grade, yet grade comes first in the result. time, name and
    // department are there because they are required.
    QTest::newRow("set order does not count")
        << "Declarer_ImPersonHonor"
        << "ranking|grade" << QStringList{"time", "name", "grade", "ranking", "department"};
    // nosuch and `id` are no columns and disappear; the two that remain are turned round into
    // column order.
    QTest::newRow("no required column, unknown name ignored")
        << "Declarer_InvitationReport"
        << "conferenceVenue|nosuch|titleChinese|id"
        << QStringList{"titleChinese", "conferenceVenue"};
}

void TestRecords::fieldsToCheckFollowColumnOrderAndCheckClasses()
{
    QFETCH(QString, table);
    QFETCH(QString, checkSet);
    QFETCH(QStringList, fields);

    const RecordType *type = recordType(table);
    QVERIFY(type);
    const Probe result = type->probe({}, checkSet);
    // No values are passed, so this says only that the required-field set itself was accepted.
    QVERIFY(result.written);
    QCOMPARE(result.fieldsToCheck, fields);
}

void TestRecords::completenessAndEmptiness_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("checkSet");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("allEmpty");

    const QString registration = QStringLiteral("KEP_Table_Registration");
    const QVariantMap item{{"ShenBaoLeiXingBianMa", 32},
                           {"ShenBaoLeiXingMingCheng", QStringLiteral("先进制造技术人才")}};
    QTest::newRow("new registration")
        << registration << QVariantMap() << QString() << false << true;
    // A value is written here, but 0 is the empty state of an integer, so the record is as empty
    // as a new one.
    QTest::newRow("code 0 counts as empty")
        << registration << QVariantMap{{"ShenBaoLeiXingBianMa", 0}} << QString() << false << true;
    QTest::newRow("item code and name") << registration << item << QString() << true << false;
    // The same values are complete without the set; naming QiYeMingCheng makes that empty optional
    // column count.
    QTest::newRow("set names an empty optional column")
        << registration << item << "QiYeMingCheng" << false << false;
    // A never-checked column is ignored even when the set names it, so its being empty does not
    // spoil completeness.
    QTest::newRow("set names an empty never-checked column")
        << registration << item << "ShenBaoSheng" << true << false;

    const QString work = QStringLiteral("Declarer_ImWorkExperience");
    QVariantMap noPdf = filledWorkExperience();
    // Empties only the bytes and leaves the file name in FuJianMingCheng, since both columns are
    // required separately.
    noPdf[QStringLiteral("FuJianShuJu")] = QByteArray();
    QTest::newRow("file name without file") << work << noPdf << QString() << false << false;
    QTest::newRow("required columns filled")
        << work << filledWorkExperience() << "titles" << true << false;
    QTest::newRow("named optional column empty")
        << work << filledWorkExperience() << "techDuties1" << false << false;
    // A single filled bytes column is enough for the record not to be all empty, though nine
    // required texts are missing.
    QTest::newRow("only the attachment")
        << work << QVariantMap{{"FuJianShuJu", pdfBytes}} << QString() << false << false;
    // The set is no answer: a record holding text only in `_USE_FOR_CHECK` is still all empty.
    QTest::newRow("only the set holds text")
        << work << QVariantMap() << "startTime|titles" << false << true;

    const QString report = QStringLiteral("Declarer_InvitationReport");
    QTest::newRow("nothing required") << report << QVariantMap() << QString() << true << true;
    QTest::newRow("named column empty")
        << report << QVariantMap() << "conferenceName" << false << true;
    QTest::newRow("named column filled")
        << report << QVariantMap{{"conferenceName", QStringLiteral("国际会议")}} << "conferenceName"
        << true << false;
    // An unknown name can never be filled, so it must not keep the record from being complete.
    QTest::newRow("name in the set that is no column")
        << report << QVariantMap() << "nosuch" << true << true;
}

void TestRecords::completenessAndEmptiness()
{
    QFETCH(QString, table);
    QFETCH(QVariantMap, values);
    QFETCH(QString, checkSet);
    QFETCH(bool, complete);
    QFETCH(bool, allEmpty);

    const RecordType *type = recordType(table);
    QVERIFY(type);
    const Probe result = type->probe(values, checkSet);
    // Comes before the two answers, since they mean nothing if a column name in the test data was
    // refused.
    QVERIFY(result.written);
    QCOMPARE(result.complete, complete);
    QCOMPARE(result.allEmpty, allEmpty);
}

// A text of the ASCII blanks and line ends alone is no answer: the column
// is empty, the row incomplete and, with nothing else in it, all empty. A
// full-width space is a character. The text is kept as it stands.
void TestRecords::aTextOfBlanksAloneIsEmpty_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("empty");
    // A null text, so that the absence of any character is covered beside the texts made of
    // blanks.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("a tab") << QStringLiteral("\t") << true;
    QTest::newRow("three spaces") << QStringLiteral("   ") << true;
    QTest::newRow("CR LF") << QStringLiteral("\r\n") << true;
    QTest::newRow("space, tab, line feed") << QStringLiteral(" \t\n") << true;
    QTest::newRow("vertical tab and form feed") << QStringLiteral("\v\f") << true;
    QTest::newRow("a full-width space") << QStringLiteral("\u3000") << false;
    QTest::newRow("a no-break space") << QStringLiteral("\u00a0") << false;
    QTest::newRow("a letter") << QStringLiteral("a") << false;
    // Blanks around a character do not make the text empty, and they must come back unchanged.
    QTest::newRow("a letter between blanks") << QStringLiteral("\t a\n") << false;
}

void TestRecords::aTextOfBlanksAloneIsEmpty()
{
    QFETCH(QString, text);
    QFETCH(bool, empty);

    // A required column of a list row, the rest of the row filled.
    const QString column = QStringLiteral("employerChinese");
    QVariantMap values = filledWorkExperience();
    // Replaces the one value under test. Everything else required is filled, so isComplete depends
    // on this column alone and must be the opposite of empty.
    values[column] = text;
    Declarer_ImWorkExperience row;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY(row.setValue(it.key(), it.value()));
    QCOMPARE(row.isFieldEmpty(column), empty);
    QCOMPARE(row.isComplete(), !empty);
    // Blanks affect only the judgement; the stored text is neither trimmed nor cleared.
    QCOMPARE(row.getStringOrEmpty(column), text);

    // A column the required-field set names, alone in its record.
    KEP_Table_Registration registration;
    // Fills both required columns, so that QiYeMingCheng, named by the set, is the only thing that
    // decides completeness.
    registration.ShenBaoLeiXingBianMa = 32;
    registration.ShenBaoLeiXingMingCheng = QStringLiteral("先进制造技术人才");
    registration._USE_FOR_CHECK = QStringLiteral("QiYeMingCheng");
    // The state before the text is assigned: with the column untouched the record is incomplete,
    // so a later true can come only from the text.
    QVERIFY(registration.isComplete() == false);
    registration.QiYeMingCheng = text;
    QCOMPARE(registration.isFieldEmpty(QStringLiteral("QiYeMingCheng")), empty);
    QCOMPARE(registration.isComplete(), !empty);

    // A row of blanks in every text column holds nothing.
    Declarer_InvitationReport report;
    const QStringList columns = Declarer_InvitationReport::columns();
    for (const QString &name : columns) {
        // Left out because this column holds column names, not an answer, and does not count for
        // isAllEmpty.
        if (name != QLatin1String("_USE_FOR_CHECK"))
            report.setValue(name, text);
    }
    QCOMPARE(report.isAllEmpty(), empty);
}

void TestRecords::captionsNameTheRegistrationAnswers_data()
{
    QTest::addColumn<bool>("registration"); // else Declarer_RegisterInformation
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("caption");

    QTest::newRow("registration code") << true << "JiHuaLeiXingBianMa"
                                       << "计划类型编码";
    QTest::newRow("registration department") << true << "departmentName"
                                             << "申报信息 - 推荐部门";
    QTest::newRow("registration identifier") << true << "ShenBaoBiaoShi"
                                             << "申报GUID";
    QTest::newRow("registration device") << true << "SheBeiShiBieMa"
                                         << "设备识别码";
    // Neither the set nor `id` has a caption; both give an empty text, like an unknown name.
    QTest::newRow("registration set") << true << "_USE_FOR_CHECK" << QString();
    QTest::newRow("registration id") << true << "id" << QString();
    QTest::newRow("answers name") << false << "name"
                                  << "申报信息 - 申报人姓名";
    QTest::newRow("answers department") << false << "departmentName"
                                        << "申报信息 - 推荐部门";
    QTest::newRow("answers province") << false << "departmentProvince"
                                      << "申报信息 - 申报省";
    // This column and the two others with the same expected text share a general caption that
    // names no single answer.
    QTest::newRow("answers time") << false << "time"
                                  << "申报信息";
    QTest::newRow("answers modify box") << false << "modifyCheckBox"
                                        << "申报信息";
    QTest::newRow("answers status") << false << "status"
                                    << "申报信息";
    QTest::newRow("answers enterprise type") << false << "entNature"
                                             << "企业类型";
    // Captions are looked up with exact case: name has one, Name has none.
    QTest::newRow("answers wrong case") << false << "Name" << QString();
    QTest::newRow("answers set") << false << "_USE_FOR_CHECK" << QString();
}

void TestRecords::captionsNameTheRegistrationAnswers()
{
    QFETCH(bool, registration);
    QFETCH(QString, column);
    QFETCH(QString, caption);

    // columnCaption is called on the types themselves, so no record is needed. A null and an empty
    // text compare equal, so either would do for a column without a caption.
    QCOMPARE(registration ? KEP_Table_Registration::columnCaption(column)
                          : Declarer_RegisterInformation::columnCaption(column),
             caption);
}

void TestRecords::rowDialogHandsBackItsRecordInKEPEntity()
{
    Declarer_ImWorkExperience record;
    record.id = 12;
    const QVariantMap values = filledWorkExperience();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY(record.setValue(it.key(), it.value()));
    // An optional column besides the ten required ones, so that the set has to survive the trip as
    // well; the count of 11 below depends on it.
    QVERIFY(record.addCheckField(QStringLiteral("techDuties1")));

    // A plain QObject is enough in place of a dialog, because the record travels as a dynamic
    // property. setProperty returns false for such a property even when it was stored, so its
    // result is not checked.
    QObject dialog;
    dialog.setProperty("KEPEntity", QVariant::fromValue(record));
    const QVariant held = dialog.property("KEPEntity");
    // The type id found by name must be that of the stored value, which lets a reader recognize
    // the record by its class name.
    QCOMPARE(held.userType(), QMetaType::type("Declarer_ImWorkExperience"));
    QVERIFY(held.canConvert<Declarer_ImWorkExperience>());
    // A record of another type must not be obtainable from the property, even though both are list
    // records.
    QVERIFY(!held.canConvert<Declarer_ImEduBackground>());

    Declarer_ImWorkExperience back = held.value<Declarer_ImWorkExperience>();
    QVERIFY(back == record);
    // Compared separately from the whole record to make sure that the zero byte inside the
    // attachment did not cut it short.
    QCOMPARE(back.FuJianShuJu, pdfBytes);
    QCOMPARE(back.fieldsToCheck().size(), 11);

    // The copy is a value of its own.
    back.startTime = QStringLiteral("2000-01");
    QCOMPARE(record.startTime, QStringLiteral("2019-01"));
    // Neither the original nor the value held in the variant sees the change made to the extracted
    // copy.
    QCOMPARE(held.value<Declarer_ImWorkExperience>().startTime, QStringLiteral("2019-01"));
}

// Starts the tests with a QCoreApplication, which suffices as no widget is created. The moc output
// is included after it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
