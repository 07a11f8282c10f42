/*
 * Feeds rows of field values to KEPFieldCheckService and compares its verdict and its debug lines
 * with what each data row expects. A data row names an item, a record type and overrides;
 * validators() turns the type name into an instance of validate(), which builds the records and
 * has them judged in memory or after a trip through the storage. Both ways must give the same
 * verdict. The item has to be registered before the rows are judged, because several rules depend
 * on it.
 */
#include "CheckFixtures.h"

#include "KEPFieldCheckService.h"
#include "KEPRecords.h"

#include <QtTest>

#include <functional>

namespace {

// One row as overrides on a filled record; the key "*incomplete" empties a
// column that the row then requires.
using Rows = QList<QVariantMap>;
// The rows are judged as a list in memory, or written to the file and
// judged as the check reads stored rows.
enum class Judged { InMemory, Stored };
using Validator = std::function<bool(const Rows &, bool allowEmpty, Judged judged)>;

const QString kIncomplete = QStringLiteral("*incomplete");
// The tests find a rule's message by its wording, so a change of the text in the service has to be
// repeated here.
const QString kFullTimeLine = QStringLiteral("practiceSituations is null");
const QString kSkillLine = QStringLiteral("titles or vocSkillLevel is null");

template <class T> bool validate(const Rows &rows, bool allowEmpty, Judged judged)
{
    QList<T> records;
    for (const QVariantMap &overrides : rows) {
        // Each row starts from a filled record, so a rejection can be traced to its overrides. An
        // empty map is a complete row: Rows{{}, {}} stands for two of them.
        T record = CheckFixture::filledRecord<T>();
        for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
            // Only the key counts here; the value stored with it is never read.
            if (it.key() == kIncomplete) {
                const QString column = CheckFixture::recordOps(T::tableName()).checkableColumn;
                record.setValue(column, QString());
                record.addCheckField(column);
            } else {
                record.setValue(it.key(), it.value());
            }
        }
        records.append(record);
    }
    if (judged == Judged::Stored) {
        // storedRowsPass takes no rows and judges what the table holds, so rows left by an earlier
        // run have to go first.
        CheckFixture::recordOps(T::tableName()).removeAll();
        // Each record is inserted as a copy, which leaves the list as it was, and qAsConst keeps
        // the loop from detaching the shared list.
        for (T record : qAsConst(records)) {
            if (!KEPMainModel::getModel()->insertRecord(record)) {
                qWarning() << "a row could not be stored";
                return false;
            }
        }
        // A failed read counts as not valid; the value is asked for only when the read went
        // through.
        const KEPResult<bool> passes = KEPFieldCheckService::storedRowsPass<T>(allowEmpty);
        return !passes.failed() && passes.value();
    }
    // The copy shares its data with records until one of them is written to, so if the check
    // altered a row, before would still hold the old values.
    const QList<T> before = records;
    const bool valid =
        KEPFieldCheckService::isEntitiesValid<T>(records, allowEmpty, tableDateRules<T>());
    // The rows are only read.
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i) != before.at(i)) {
            qWarning() << "isEntitiesValid changed a row";
            // Turning the verdict round keeps a correct verdict from hiding the change: a row
            // expected to be invalid and judged invalid returns true here and so fails its test.
            return !valid;
        }
    }
    return valid;
}

// The data rows know a type only by its name, while validate() needs it at compile time; this
// table joins the two. A name without an entry yields an empty std::function, and calling that
// throws, so a new type in the data needs a line here.
const QHash<QString, Validator> &validators()
{
    static const QHash<QString, Validator> all = {
        {QStringLiteral("Declarer_Paper"), &validate<Declarer_Paper>},
        {QStringLiteral("Declarer_EducationBackground"), &validate<Declarer_EducationBackground>},
        {QStringLiteral("Declarer_ImEduBackground"), &validate<Declarer_ImEduBackground>},
        {QStringLiteral("Declarer_ImWorkExperience"), &validate<Declarer_ImWorkExperience>},
        {QStringLiteral("Declarer_WorkExperience"), &validate<Declarer_WorkExperience>},
        {QStringLiteral("Enterprise_Product"), &validate<Enterprise_Product>},
        {QStringLiteral("Declarer_ImIndepInnProducts"), &validate<Declarer_ImIndepInnProducts>},
    };
    return all;
}

QVariantMap studied(const QString &fullTime, const QString &practice)
{
    return {{QStringLiteral("fullTime"), fullTime},
            {QStringLiteral("practiceSituations"), practice}};
}

QVariantMap skill(const QString &level)
{
    return {{QStringLiteral("vocSkillLevel"), level}};
}

} // namespace

Q_DECLARE_METATYPE(Rows)

class RowRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreJudged_data();
    void rowsAreJudged();
    void aListTheFileCannotGiveBackFails();
};

void RowRulesTest::rowsAreJudged_data()
{
    QTest::addColumn<qint64>("item");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("allowEmpty");
    QTest::addColumn<bool>("valid");
    // A rule's debug line that must, or must not, be written.
    QTest::addColumn<QString>("written");
    // An empty string in either column leaves out that half of the debug line check, so a row with
    // none twice asks for the verdict alone.
    QTest::addColumn<QString>("notWritten");

    const QString paper = QStringLiteral("Declarer_Paper");
    const QString edu = QStringLiteral("Declarer_EducationBackground");
    const QString imEdu = QStringLiteral("Declarer_ImEduBackground");
    const QString imWork = QStringLiteral("Declarer_ImWorkExperience");
    const QString work = QStringLiteral("Declarer_WorkExperience");
    const QString none;

    QTest::newRow("no rows, allowed")
        << qint64(64) << paper << Rows() << true << true << none << none;
    // The refusal has to come from the empty list itself, so the study rule must leave no line.
    QTest::newRow("no rows, refused")
        << qint64(64) << paper << Rows() << false << false << none << kFullTimeLine;
    QTest::newRow("complete rows")
        << qint64(64) << paper << Rows{{}, {}} << false << true << none << none;
    QTest::newRow("second row incomplete")
        << qint64(64) << paper << Rows{{}, {{kIncomplete, true}}} << false << false << none << none;

    QTest::newRow("special support: full-time study without practice")
        << qint64(0x3000) << edu << Rows{studied("是", "")} << false << false << kFullTimeLine
        << none;
    QTest::newRow("no registration: like special support")
        << qint64(0) << edu << Rows{studied("是", "")} << false << false << kFullTimeLine << none;
    // With 否 the same empty practiceSituations passes, so the column is required only together
    // with 是.
    QTest::newRow("special support: not full-time")
        << qint64(0x3000) << edu << Rows{studied("否", "")} << false << true << none << none;
    // The marker is compared exactly: "是 " is not "是", so the rule does not apply and the row
    // passes although its practice is empty. The practice text is treated differently, as blanks
    // in it count as nothing.
    QTest::newRow("special support: blank after the marker")
        << qint64(0x3000) << edu << Rows{studied("是 ", "")} << false << true << none << none;
    QTest::newRow("special support: blank before the marker")
        << qint64(0x3000) << edu << Rows{studied(" 是", "")} << false << true << none << none;
    // Blanks alone are no practice.
    QTest::newRow("special support: practice of one blank")
        << qint64(0x3000) << edu << Rows{studied("是", " ")} << false << false << kFullTimeLine
        << none;
    QTest::newRow("special support: practice of a tab and a line end")
        << qint64(0x3000) << edu << Rows{studied("是", "\t\r\n")} << false << false << kFullTimeLine
        << none;
    // The row rejected for 0x3000 and 0 is valid for these items, and the absent debug line shows
    // that the rule did not reject it. The loop variable is a qint64 because %lld reads a long
    // long.
    for (const qint64 item : {1, 2, 16, 32, 64}) {
        QTest::addRow("item %lld: full-time study rule does not apply", item)
            << item << edu << Rows{studied("是", "")} << false << true << none << kFullTimeLine;
    }
    QTest::newRow("manufacturing education: never rejected by the study rule")
        << qint64(64) << imEdu << Rows{studied("是", "")} << false << true << none << none;
    // The row breaks both rules, so the verdict alone could not show their order. The debug line
    // does: had completeness been judged first, the row would have been refused before the study
    // rule wrote anything.
    QTest::newRow("study rule comes before completeness")
        << qint64(0x3000) << edu
        << Rows{{{"fullTime", "是"}, {"practiceSituations", ""}, {kIncomplete, true}}} << false
        << false << kFullTimeLine << none;

    QTest::newRow("item 64: skill level missing")
        << qint64(64) << imWork << Rows{skill("")} << false << false << kSkillLine << none;
    QTest::newRow("item 64: skill level missing, titles filled")
        << qint64(64) << imWork << Rows{{{"vocSkillLevel", ""}, {"titles", "高级工程师"}}} << false
        << false << kSkillLine << none;
    // A second empty column in the same row must not keep the skill rule from writing its line.
    QTest::newRow("item 64: skill level missing, employer empty")
        << qint64(64) << imWork << Rows{{{"vocSkillLevel", ""}, {"employerChinese", ""}}} << false
        << false << kSkillLine << none;
    // Although the debug line speaks of titles or vocSkillLevel, empty titles alone are accepted;
    // with item 64 it is vocSkillLevel that decides.
    QTest::newRow("item 64: titles missing only")
        << qint64(64) << imWork << Rows{{{"titles", ""}}} << false << true << none << none;
    QTest::newRow("item 16: skill level not required")
        << qint64(16) << imWork << Rows{skill("")} << false << true << none << kSkillLine;
    QTest::newRow("item 32: skill level not required")
        << qint64(32) << imWork << Rows{skill("")} << false << true << none << kSkillLine;
    // Rows are judged in order and the first bad one ends the check. The second row would trigger
    // the skill rule, so the absence of its line proves that it was not reached.
    QTest::newRow("first row incomplete ends before the skill rule of the second")
        << qint64(64) << imWork << Rows{{{kIncomplete, true}}, skill("")} << false << false << none
        << kSkillLine;

    // The two rows for each item belong together: an empty eduLevel passes, but an empty mentor
    // beside it is still refused, so the exemption covers the one column and not the whole row.
    for (const qint64 item : {1, 2}) {
        QTest::addRow("item %lld: education level not asked", item)
            << item << edu << Rows{{{"eduLevel", ""}}} << false << true << none << none;
        QTest::addRow("item %lld: the other due columns still asked", item)
            << item << edu << Rows{{{"eduLevel", ""}, {"mentor", ""}}} << false << false << none
            << none;
    }
    // The counterpart of the rows above: the same empty eduLevel is refused under 0x3000.
    QTest::newRow("special support: education level missing")
        << qint64(0x3000) << edu << Rows{{{"eduLevel", ""}}} << false << false << none << none;

    QTest::newRow("work experience: neither cross-field rule")
        << qint64(0x3000) << work << Rows{{{"fullTime", "是"}}} << false << true << none << none;

    const QString dateLine = QStringLiteral("a date is not complete");
    // 2099年 has the right form and is refused only for lying in the future, so this row holds
    // while the clock stands before that year. The complete row in front shows that later rows are
    // judged too.
    QTest::newRow("paper: a year to come") << qint64(64) << paper << Rows{{}, {{"time", "2099年"}}}
                                           << false << false << dateLine << none;
    // A past year, so the missing 年 is the only thing wrong with it.
    QTest::newRow("paper: a year without its mark")
        << qint64(64) << paper << Rows{{{"time", "2019"}}} << false << false << dateLine << none;
    // 至今 is no date, yet endTime accepts it, and the date rule must stay silent.
    QTest::newRow("item 64 work: a post that still goes on")
        << qint64(64) << imWork << Rows{{{"endTime", "至今"}}} << false << true << none << dateLine;
    QTest::newRow("item 64 work: a month of the wrong form")
        << qint64(64) << imWork << Rows{{{"startTime", "2019-1"}}} << false << false << dateLine
        << none;

    const QString product = QStringLiteral("Enterprise_Product");
    const QString percentLine = QStringLiteral("a percentage is out of its range");
    // The upper bound is inclusive: 100 passes here and 100.5 fails in the next row.
    QTest::newRow("product: a whole market")
        << qint64(64) << product << Rows{{{"globalMarketShare", "100"}}} << false << true << none
        << percentLine;
    QTest::newRow("product: more than the whole market")
        << qint64(64) << product << Rows{{}, {{"domesticMarketShare", "100.5"}}} << false << false
        << percentLine << none;
    const QString decimalLine = QStringLiteral("a decimal is no number a field reads");
    QTest::newRow("product: sales in figures")
        << qint64(64) << product << Rows{{{"salesRevenue", "1234.5"}}} << false << true << none
        << decimalLine;
    QTest::newRow("product: sales in words")
        << qint64(64) << product << Rows{{}, {{"salesRevenue", "一千万"}}} << false << false
        << decimalLine << none;
    const QString innProducts = QStringLiteral("Declarer_ImIndepInnProducts");
    // 309 nines are nearly 1e309, while a double ends at about 1.8e308. The text consists of
    // digits only, so it is refused for overflowing and not for its form.
    QTest::newRow("item 16 products: a share of business beyond a double")
        << qint64(16) << innProducts << Rows{{{"ratioOfBusiness", QString(309, QLatin1Char('9'))}}}
        << false << false << decimalLine << none;
}

void RowRulesTest::rowsAreJudged()
{
    QFETCH(qint64, item);
    QFETCH(QString, type);
    QFETCH(Rows, rows);
    QFETCH(bool, allowEmpty);
    QFETCH(bool, valid);
    QFETCH(QString, written);
    QFETCH(QString, notWritten);

    CheckFixture::registerItem(item);
    // Stored rows must get the verdict of the same rows in memory.
    for (const Judged judged : {Judged::InMemory, Judged::Stored}) {
        const char *way = judged == Judged::Stored ? "stored rows" : "rows in memory";
        // Created anew on each pass, so a line written for the rows in memory cannot satisfy the
        // expectation for the stored ones.
        CheckFixture::DebugLines lines;
        QVERIFY2(validators().value(type)(rows, allowEmpty, judged) == valid, way);
        if (!written.isEmpty()) {
            QVERIFY2(lines.contains(written), qPrintable(written + QLatin1String(", ") + way));
        }
        if (!notWritten.isEmpty()) {
            QVERIFY2(!lines.contains(notWritten),
                     qPrintable(notWritten + QLatin1String(", ") + way));
        }
    }
}

// A stored list whose rows cannot be read (here its table is not under its
// name) fails the check even where the list may be empty.
void RowRulesTest::aListTheFileCannotGiveBackFails()
{
    CheckFixture::registerItem(64);
    CheckFixture::recordOps(Declarer_Paper::tableName()).removeAll();
    // The empty table passes first, so the failure further down can only come from the renaming.
    QVERIFY(KEPFieldCheckService::storedRowsPass<Declarer_Paper>(true).value());
    const auto storage = KEPMainModel::getModel()->m_pStorageWapper->storage();
    storage->exec("ALTER TABLE Declarer_Paper RENAME TO Declarer_Paper_away");
    const KEPResult<bool> passes = KEPFieldCheckService::storedRowsPass<Declarer_Paper>(true);
    // The name is restored before anything is verified, because a failing QVERIFY leaves the
    // function at once and the tests that follow would then miss the table.
    storage->exec("ALTER TABLE Declarer_Paper_away RENAME TO Declarer_Paper");
    QVERIFY(passes.failed());
    // Shows that the failure does not stick: once the table is back under its name, the same call
    // passes again.
    QVERIFY(KEPFieldCheckService::storedRowsPass<Declarer_Paper>(true).value());
}

CHECK_REGISTER_TEST(RowRulesTest)

#include "test_rowrules.moc"
