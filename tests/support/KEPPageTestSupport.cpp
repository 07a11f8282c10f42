/*
 * Fills, reads and judges the application's forms for page tests. setText tries the act of a user
 * first and writes the field directly only where it is no choice; fillEveryField fills a whole
 * form and reads every field back. Declaration points the one shared model at a file of its own,
 * so the storage helpers work on whichever file was opened last. The mismatch functions return an
 * empty text when all is well. A failed QVERIFY in a helper leaves only that helper, so its caller
 * runs on in a test already marked as failed.
 */
#include "KEPPageTestSupport.h"

#include "KEPFormDecimals.h"
#include "KEPTestPictures.h"

#include "KEPAttachmentFields.h"
#include "KEPAutoTableWidget.h"
#include "KEPBaseData.h"
#include "KEPControlAdapter.h"
#include "KEPDatabaseKey.h"
#include "KEPDatabaseMonitor.h"
#include "KEPDateComboBoxes.h"
#include "KEPEntryMark.h"
#include "KEPPageScrollAreas.h"
#include "KEPRegistration.h"
#include "KEPReportEngine.h"
#include "KEPReportLoading.h"
#include "KEPResource.h"
#include "KEPValidatedLineEdits.h"
#include "KEPViewedFile.h"
#include "YYComboBox.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

#include <sqlcipher/sqlite3.h>

#include <algorithm>

namespace KEPPageTest {

namespace {

// The model's storage is used without a check, so a declaration must be open when this is called.
KEPStorageWrapper &storage()
{
    return *KEPMainModel::getModel()->m_pStorageWapper;
}

// Texts that the validated fields take as typed, by column.
const QHash<QString, QString> &textFor()
{
    // Both fillOne and filledText look here, so a column gets the same text on a form and in a
    // stored record. A column listed here skips the later rules of both for decimals and made-up
    // texts.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("idType"), QStringLiteral("居民身份证")},
        {QStringLiteral("idNumber"), QStringLiteral("11010119900307123X")},
        {QStringLiteral("mobileNumber"), QStringLiteral("13800000000")},
        {QStringLiteral("defenseMobile"), QStringLiteral("13800000000")},
        {QStringLiteral("workYearsOfField"), QStringLiteral("12.5")},
        {QStringLiteral("afterTaxIncome"), QStringLiteral("30.0")},
        {QStringLiteral("email"), QStringLiteral("li@example.cn")},
        // A rank and a total, as every ranking field takes it.
        {QStringLiteral("ranking"), QStringLiteral("1/5")},
        // Percentages: a number, within 0 to 100 where the field bounds it.
        {QStringLiteral("entStockOption"), QStringLiteral("50")},
        {QStringLiteral("shareholdRatio"), QStringLiteral("50")},
        {QStringLiteral("listedcomPartiRatio"), QStringLiteral("50")},
        {QStringLiteral("investInstituPartiRatio"), QStringLiteral("50")},
        {QStringLiteral("globalMarketShare"), QStringLiteral("50")},
        {QStringLiteral("domesticMarketShare"), QStringLiteral("50")},
        {QStringLiteral("ShangNianMoYanRenYuanZhanBi"), QStringLiteral("50")},
        {QStringLiteral("YanFaJingFeiZhanYingShouBiZhong"), QStringLiteral("50")},
        {QStringLiteral("RDFundsRatioLastYear"), QStringLiteral("50")},
        {QStringLiteral("JinSanNianYingShouZengZhang1"), QStringLiteral("50")},
        {QStringLiteral("JinSanNianYingShouZengZhang2"), QStringLiteral("50")},
        {QStringLiteral("JinSanNianYingShouZengZhang3"), QStringLiteral("50")},
        {QStringLiteral("JinSanNianLiRunZhengZhang1"), QStringLiteral("50")},
        {QStringLiteral("JinSanNianLiRunZhengZhang2"), QStringLiteral("50")},
        {QStringLiteral("JinSanNianLiRunZhengZhang3"), QStringLiteral("50")},
        // Fields that hold a few characters only.
        {QStringLiteral("entZipCode"), QStringLiteral("100000")},
        {QStringLiteral("QiYeTongYiSheHuiXinYongDaiMa"), QStringLiteral("91110000MA01ABCD2X")},
        {QStringLiteral("usci"), QStringLiteral("91110000MA01ABCD2X")},
        {QStringLiteral("entContactPersonMobile"), QStringLiteral("13800000000")},
        {QStringLiteral("technicalExpertiseClassify1"), QStringLiteral("精密加工")},
        {QStringLiteral("technicalExpertiseClassify2"), QStringLiteral("数控机床")},
        {QStringLiteral("technicalExpertiseClassify3"), QStringLiteral("工业软件")},
        {QStringLiteral("birthdate"), QStringLiteral("1990-03-07")},
        // The date columns whose field is of one kind on every form; a start
        // and end time is a day on some forms and a month on others.
        {QStringLiteral("dateOfReturnToChina"), QStringLiteral("2015-09-01")},
        {QStringLiteral("registrationTime"), QStringLiteral("2016-05-20")},
        {QStringLiteral("QiYeZhuCeShiJian"), QStringLiteral("2016-05-20")},
        {QStringLiteral("KaiShiShiJian"), QStringLiteral("2012-03-01")},
        {QStringLiteral("JieShuShiJian"), QStringLiteral("2014-06-30")},
        {QStringLiteral("dateOfStartingToWork"), QStringLiteral("2012-07")},
        {QStringLiteral("fromTime"), QStringLiteral("2015-01")},
        {QStringLiteral("toTime"), QStringLiteral("2016-01")},
        {QStringLiteral("time"), QStringLiteral("2020年")},
        {QStringLiteral("honorDate"), QStringLiteral("2018年")},
        {QStringLiteral("approvalYear"), QStringLiteral("2019年")},
        {QStringLiteral("obtainTime"), QStringLiteral("2019年")},
        {QStringLiteral("nationalityArea"), QStringLiteral("中国")},
        {QStringLiteral("specialDeclaration"), QStringLiteral("是")},
    };
    return texts;
}

// A date of the field's kind, for date fields without items.
QString dateFor(const QWidget *widget)
{
    // The empty text at the end also serves as an answer: writeAsUser and fillOne take it to mean
    // that the widget is no date box.
    if (qobject_cast<const KEPYearComboBox *>(widget) != nullptr) {
        return QStringLiteral("2020年");
    }
    if (qobject_cast<const KEPYearMonthComboBox *>(widget) != nullptr) {
        return QStringLiteral("2020-03");
    }
    if (qobject_cast<const KEPYearMonthDayComboBox *>(widget) != nullptr) {
        return QStringLiteral("2020-03-07");
    }
    return QString();
}

// A PDF or photo field's bytes (the text as UTF-8), the field text where the
// widget has one, else the line edit's text, the
// combo box's item or the text edit's plain text.
bool writeText(QWidget *widget, const QString &text)
{
    // The fields' own properties are asked before the Qt class. A combo box of the forms may have
    // a KEPText of its own, and setting the plain text would pass that by.
    if (widget->property("KEPDataSupported").toBool()) {
        return widget->setProperty("KEPData", text.toUtf8());
    }
    if (widget->metaObject()->indexOfProperty("KEPText") >= 0) {
        return widget->setProperty("KEPText", text);
    }
    if (auto *box = qobject_cast<QComboBox *>(widget)) {
        // A box that is not editable ignores a text it has no entry for, and true is returned all
        // the same. fillEveryField notices the difference when it reads the field back.
        box->setCurrentText(text);
        return true;
    }
    if (auto *edit = qobject_cast<QTextEdit *>(widget)) {
        edit->setPlainText(text);
        return true;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        plain->setPlainText(text);
        return true;
    }
    // setProperty answers false for a property the widget does not declare, so a widget without a
    // text makes the write fail.
    return widget->setProperty("text", text);
}

// After a field was written as a row is filled in, tells what the user's
// own edit would have told: a line edit (a date box's editor too) reports
// the edit, as after a paste; a text edit's document takes the text as one
// undoable edit, as a paste gives it.
void announceAsTyped(QWidget *widget, const QString &text)
{
    // Writing a text from code does not emit these signals, so without this step whatever listens
    // for a user's edit would not run.
    if (auto *edit = qobject_cast<QTextEdit *>(widget)) {
        emit edit->document()->undoCommandAdded();
        return;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        emit plain->document()->undoCommandAdded();
        return;
    }
    QLineEdit *line = qobject_cast<QLineEdit *>(widget);
    if (auto *box = qobject_cast<QComboBox *>(widget)) {
        // Null for a box that is not editable, in which case no signal is sent.
        line = box->lineEdit();
    }
    if (line != nullptr) {
        emit line->textEdited(text);
    }
}

// Ticks or unticks the entry the way a row is filled in: no user act, so no
// user rule of the box runs.
void tickQuietly(YYComboBox *box, const QString &text, bool checked)
{
    auto *list = qobject_cast<QListWidget *>(box->view());
    QVERIFY2(list != nullptr, qPrintable(box->objectName()));
    // Entries are matched by their whole text, and only the first match is changed.
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    items.first()->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The button of a yes/no pair that answers `text`: the button itself for
// "是", the other button of its group for "否"; null for any other text.
QAbstractButton *answerButton(QAbstractButton *button, const QString &text)
{
    if (text == QStringLiteral("是")) {
        return button;
    }
    const QButtonGroup *group = button->group();
    // The other button means no only in a group of exactly two. In a group of three, two buttons
    // would remain and neither could be picked.
    if (text != QStringLiteral("否") || group == nullptr || group->buttons().size() != 2) {
        return nullptr;
    }
    for (QAbstractButton *other : group->buttons()) {
        if (other != button) {
            return other;
        }
    }
    return nullptr;
}

// How a field takes a text from a user.
enum class UserAct {
    // A choice made as a user makes it: an entry picked, text typed, a click.
    Made,
    // No choice: the field is written as a row is filled in.
    NoChoice,
    // A choice no user can make; the test asked for the impossible.
    Impossible,
};

// Writes the text by the act a user commits it with: a combo box gets the
// entry picked from its list (or, without such an entry, typed into its
// editor, the edit ended), a check box or radio button of the forms is
// clicked where its state differs. A date box, a multi-select box and the
// text fields are no choice. A choice that is disabled, hidden, lacks the
// entry or does not end on the text is impossible, and `why` says so.
UserAct writeAsUser(QWidget *widget, const QString &text, QString *why)
{
    auto *box = qobject_cast<QComboBox *>(widget);
    auto *button = qobject_cast<QAbstractButton *>(widget);
    if (qobject_cast<YYComboBox *>(widget) != nullptr || !dateFor(widget).isEmpty() ||
        (box == nullptr &&
         (button == nullptr || widget->metaObject()->indexOfProperty("KEPText") < 0))) {
        return UserAct::NoChoice;
    }
    // Asked before the field is tested for being reachable, so a disabled field that already holds
    // the text is no error.
    if (KEPControlAdapter(widget).getKEPData().toString() == text) {
        // What the field holds already asks nothing of a user.
        return UserAct::Made;
    }
    if (!KEPTest::canBeReached(widget)) {
        *why = widget->isEnabled() ? QStringLiteral("is hidden") : QStringLiteral("is disabled");
        return UserAct::Impossible;
    }
    if (box != nullptr) {
        // If the entry exists but cannot be chosen, nothing is returned yet: the comparison with
        // the shown text below decides and words the reason.
        if (box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
            if (KEPTest::chooseEntry(box, text)) {
                return UserAct::Made;
            }
        } else if (box->lineEdit() == nullptr || box->lineEdit()->isReadOnly()) {
            *why = QStringLiteral("offers no entry \"%1\" and takes no typing").arg(text);
            return UserAct::Impossible;
        } else {
            KEPTest::typeInto(box, text);
        }
        // A validator or a handler may have left another text than the one chosen or typed, so
        // what the box shows at the end decides.
        if (box->currentText() != text) {
            *why = QStringLiteral("shows \"%1\" instead of \"%2\"").arg(box->currentText(), text);
            return UserAct::Impossible;
        }
        return UserAct::Made;
    }
    if (qobject_cast<QCheckBox *>(button) != nullptr) {
        // Any text other than "是" means unticked, so "否" and an empty text both clear the box. A
        // click is made only where the state differs, because it toggles.
        if (button->isChecked() != (text == QStringLiteral("是"))) {
            button->click();
        }
        return UserAct::Made;
    }
    // Clicking the checked button of an exclusive pair does not uncheck it, so a no is given by
    // clicking its partner, which has to be reachable itself.
    QAbstractButton *answer = answerButton(button, text);
    if (answer == nullptr || !KEPTest::canBeReached(answer)) {
        *why = QStringLiteral("has no answer \"%1\" a user can click").arg(text);
        return UserAct::Impossible;
    }
    if (!answer->isChecked()) {
        answer->click();
    }
    return UserAct::Made;
}

// What a fill means a field to hold, and whether it holds it: a multi-select
// box holds the entry it was meant to tick among the others it has.
struct MeantValue
{
    // Invalid when nothing was meant, which is how fillOne reports a widget it has no rule for.
    QVariant value;
    // Set when the value is one entry of a comma-separated list instead of the whole text.
    bool among = false;
};

// Bytes by their count: a photo or PDF has no text to print.
QString describedValue(const QVariant &value)
{
    // Used in failure messages, where raw bytes would be unreadable.
    return value.type() == QVariant::ByteArray
               ? QStringLiteral("%1 bytes").arg(value.toByteArray().size())
               : value.toString();
}

// Bytes are compared as bytes, since turning them into text could lose some. With `among` set, a
// meant "c" is found in a held "a,b,c"; without it only a held "c" will do.
bool holdsMeant(const QVariant &held, const MeantValue &meant)
{
    if (meant.value.type() == QVariant::ByteArray) {
        return held.toByteArray() == meant.value.toByteArray();
    }
    const QString text = held.toString();
    const QString wanted = meant.value.toString();
    return meant.among ? text.split(QLatin1Char(',')).contains(wanted) : text == wanted;
}

// Writes a value of the field's kind as fillEveryField describes it; what
// it meant the field to hold, invalid for a widget of no kind it knows. As a
// stored row (`asRow`) a yes/no answer is written with no user act as well.
MeantValue fillOne(QWidget *widget, const QString &column, bool asRow)
{
    // The rules below are tried in order and the first that fits wins: bytes, buttons, the known
    // texts, multi-select boxes, other combo boxes, decimals and last a made-up text.
    if (widget->property("KEPDataSupported").toBool()) {
        const bool photo = qobject_cast<KEPImageWidget *>(widget) != nullptr;
        const QByteArray bytes = photo ? photoBytes() : pdfBytes();
        widget->setProperty("KEPData", bytes);
        return {bytes};
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // The yes of a yes/no pair or a check box, clicked as a user does, so
        // that the fields its answer opens open.
        if (asRow) {
            // The property gives the answer without a click, so what hangs on a user's click does
            // not run. That matches a row being loaded.
            widget->setProperty("KEPText", QStringLiteral("是"));
        } else if (!button->isChecked()) {
            button->click();
        }
        return {QStringLiteral("是")};
    }
    // A known text goes before the choice of a last entry: an idType box is given "居民身份证",
    // whatever its list ends with.
    if (textFor().contains(column)) {
        writeText(widget, textFor().value(column));
        return {textFor().value(column)};
    }
    if (auto *multi = qobject_cast<YYComboBox *>(widget)) {
        const QString last = multi->itemText(multi->count() - 1);
        // Ticked as a row is filled in: the user rules of the box would
        // empty its companion, filled before or after it.
        tickQuietly(multi, last, true);
        // The box may hold other ticks already, so the entry need only be among them.
        return {last, true};
    }
    auto *box = qobject_cast<QComboBox *>(widget);
    if (box != nullptr) {
        const QString date = dateFor(widget);
        if (!date.isEmpty()) {
            box->setProperty("KEPText", date);
            return {date};
        }
        // An editable box that offers nothing to choose takes typed text.
        if (box->count() > 0 || !box->isEditable()) {
            // A QComboBox selects its first entry by itself when it gets items, so the last one
            // makes a real change wherever there are two or more. A box with no entries that takes
            // no typing gets index -1 and is expected to hold an empty text.
            box->setCurrentIndex(box->count() - 1);
            return {box->itemText(box->count() - 1)};
        }
    }
    // A decimal field holds a number or nothing; it marks words.
    if (const auto *decimal = dynamic_cast<const KEPValidatedLineEdit *>(widget);
        decimal != nullptr && decimal->decimals() > 0) {
        const QString number = decimalText(column, decimal->decimals());
        writeText(widget, number);
        return {number};
    }
    // The column's name is part of the text, so a value that ends up in the wrong column is seen
    // when the row is compared: a column jobTitle gets "填写的jobTitle".
    const QString text = QStringLiteral("填写的") + column;
    if (box != nullptr || qobject_cast<QLineEdit *>(widget) != nullptr ||
        qobject_cast<QTextEdit *>(widget) != nullptr ||
        qobject_cast<QPlainTextEdit *>(widget) != nullptr) {
        writeText(widget, text);
        return {text};
    }
    // The invalid value makes fillEveryField leave the widget out of its result.
    return {};
}

} // namespace

std::vector<Factory> &factories()
{
    // Local to the function so that it exists at its first use. Registrations run while static
    // objects are initialised, in an order between source files that the language leaves open.
    static std::vector<Factory> list;
    return list;
}

int runRegisteredTests(int argc, char *argv[])
{
    return KEPTest::runTestClasses(factories(), argc, argv);
}

// m_path is worked out from m_dir, and members are initialised in the order of their declaration,
// so the class must keep m_dir ahead of m_path.
Declaration::Declaration() : m_path(m_dir.filePath(QStringLiteral("db")))
{
    // The model is shared by the whole process: from here on it works on this file and no longer
    // on that of an earlier Declaration.
    KEPMainModel::getModel()->resetDb(m_path, KEPOpenMode::ReadWrite);
}

// Asks the shared model, so it tells that some file is open, not that it is this one.
bool Declaration::isOpen() const
{
    return KEPMainModel::getModel()->m_pStorageWapper != nullptr;
}

void Declaration::reopenReadOnly()
{
    // The viewing's own road: its snapshot, opened once and handed over.
    KEPViewedFile::Refusal refusal;
    KEPMainModel::getModel()->view(KEPViewedFile::openSnapshot(m_path, &refusal), refusal.failure);
}

void Declaration::reopenMissing()
{
    KEPViewedFile::Refusal refusal;
    KEPMainModel::getModel()->view(
        KEPViewedFile::openSnapshot(m_dir.filePath(QStringLiteral("missing/db")), &refusal),
        refusal.failure);
}

void Declaration::registerItem(qint64 plan, qint64 item, const QString &declarer, qint64 subItem)
{
    const KEPBaseData *data = KEPBaseData::getData();
    QStringList subItemNames;
    // subItem is a set of bits, each naming one item. For 6 the loop tests 1, 2 and 4 and adds the
    // names of 2 and 4, which are joined with a comma below; for 0 it adds none.
    for (qint64 bit = 1; bit <= subItem; bit <<= 1) {
        if ((subItem & bit) != 0) {
            subItemNames << data->getProjectItemName(EnumProjectItem(bit));
        }
    }
    KEP_Table_Registration row;
    row.JiHuaLeiXingBianMa = plan;
    row.JiHuaLeiXingMingCheng = data->getProjectPlanName(EnumProjectPlan(plan));
    row.ShenBaoLeiXingBianMa = item;
    row.ShenBaoLeiXingMingCheng = data->getProjectItemName(EnumProjectItem(item));
    row.ShenBaoZiLeiXingBianMa = subItem;
    row.ShenBaoZiLeiXingMingCheng = subItemNames.join(QLatin1Char(','));
    row.ShenBaoRenXingMing = declarer;
    row.QiYeMingCheng = QStringLiteral("某某机械有限公司");
    row.ShenBaoSheng = QStringLiteral("北京市工业和信息化局");
    // The old registration and header rows are removed first, so the file ends up with exactly one
    // of each however often an item is registered.
    for (const KEP_Table_Registration &old : rows<KEP_Table_Registration>()) {
        QVERIFY(storage().deleteRecord(old));
    }
    for (const KEP_Table_Header &old : rows<KEP_Table_Header>()) {
        QVERIFY(storage().deleteRecord(old));
    }
    QVERIFY(storage().insertRecord(row));
    KEP_Table_Header header =
        KEPRegistration::workingFileHeader(plan, QStringLiteral("2025-01-01 08:00:00"));
    QVERIFY(storage().insertRecord(header));
    // Loaded last, once both rows are stored, so that the model takes up the new registration and
    // not the previous one.
    QVERIFY(KEPMainModel::getModel()->loadRegistration().found());
}

// Takes an exclusive lock on the model's file through a second connection, so that the model's own
// access finds the file busy. With no file open it holds nothing.
FileHeldElsewhere::FileHeldElsewhere()
{
    const auto &wrapper = KEPMainModel::getModel()->m_pStorageWapper;
    if (!wrapper) {
        return;
    }
    // A short wait makes the model's calls give up soon instead of sitting out a long timeout
    // while the lock stands.
    wrapper->storage()->setBusyTimeoutForTesting(20);
    // As an array, the key has a known size; the closing zero that sizeof counts is no part of it
    // and is taken off below.
    static const char key[] = KEP_DATABASE_KEY;
    // Each step runs only if the one before succeeded, and m_holding is true only when the lock
    // was taken. The key has to be set before the first access to the file. BEGIN EXCLUSIVE locks
    // at once, while a plain BEGIN would wait for the first statement.
    m_holding = sqlite3_open_v2(wrapper->filePath().toUtf8().constData(), &m_db,
                                SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_key(m_db, key, int(sizeof key - 1)) == SQLITE_OK &&
                sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

FileHeldElsewhere::~FileHeldElsewhere()
{
    release();
}

// A test may release the file early; the destructor's call then finds no transaction and a null
// handle, which sqlite3_close_v2 accepts.
void FileHeldElsewhere::release()
{
    if (m_holding) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    m_holding = false;
    // Closed even when nothing is held, because sqlite3_open_v2 can hand out a handle although the
    // open failed.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// Counts the inserts and updates the monitor reports. Deletions are not connected, so a test that
// must rule them out has to look at the rows or the file as well.
WriteCounter::WriteCounter()
{
    KEPDatabaseMonitor *monitor = KEPDatabaseMonitor::getMonitor();
    const auto count = [this] { ++m_writes; };
    m_connections << QObject::connect(monitor, &KEPDatabaseMonitor::recordInsertFinished, count)
                  << QObject::connect(monitor, &KEPDatabaseMonitor::recordUpdateFinished, count);
}

// The connected function refers to this object and has no receiver whose end would cut the
// connection, so it must be cut here; otherwise a later write would reach a destroyed counter.
WriteCounter::~WriteCounter()
{
    for (const QMetaObject::Connection &connection : m_connections) {
        QObject::disconnect(connection);
    }
}

namespace Detail {

// qFail marks the running test as failed but does not leave the caller, which goes on after it.
void failedToStore(const QString &tableName)
{
    QTest::qFail(qPrintable(QStringLiteral("storing a row of %1 failed").arg(tableName)), __FILE__,
                 __LINE__);
}

QString filledText(const QString &tableName, const QString &column)
{
    // A period is a span of months on the manufacturing lists' dialogs and
    // of days on the others.
    static const QSet<QString> monthPeriods = {QStringLiteral("Declarer_ImEduBackground"),
                                               QStringLiteral("Declarer_ImWorkExperience"),
                                               QStringLiteral("Declarer_ImUndertakenProjects"),
                                               QStringLiteral("Declarer_ImUndertakenEng")};
    const bool months = monthPeriods.contains(tableName);
    // The two times of a period are settled before the shared texts, as their form depends on the
    // table: a start is "2012-09" for Declarer_ImWorkExperience and "2012-09-01" for a table
    // outside the set. The end lies after the start in both forms.
    if (column == QLatin1String("startTime")) {
        return months ? QStringLiteral("2012-09") : QStringLiteral("2012-09-01");
    }
    if (column == QLatin1String("endTime")) {
        return months ? QStringLiteral("2016-06") : QStringLiteral("2016-06-30");
    }
    if (textFor().contains(column)) {
        return textFor().value(column);
    }
    // A column some form edits in a decimal field holds a number.
    const int decimals = formDecimals().value(column);
    // A column that formDecimals does not list counts as having 0 decimals and so gets the made-up
    // text with its own name.
    return decimals > 0 ? decimalText(column, decimals) : QStringLiteral("填写的") + column;
}

} // namespace Detail

void setText(const QObject *root, const QString &name, const QString &text)
{
    QWidget *widget = child(root, name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QString why;
    // A choice made as a user makes it needs nothing more, since its own signals have run. Only a
    // field that is no choice goes on to be written directly.
    switch (writeAsUser(widget, text, &why)) {
    case UserAct::Made:
        return;
    case UserAct::Impossible:
        QFAIL(qPrintable(
            QStringLiteral("%1 cannot be set to \"%2\" by a user: %3").arg(name, text, why)));
    case UserAct::NoChoice:
        break;
    }
    // Written first and announced after, so that whoever listens for the edit reads the new text.
    QVERIFY2(writeText(widget, text), qPrintable(name));
    announceAsTyped(widget, text);
}

// The marker for a missing widget keeps it apart from a field that is there but empty. Bytes are
// read as UTF-8 text, which is how a PDF sample is compared.
QString textOf(const QObject *root, const QString &name)
{
    QWidget *widget = child(root, name);
    return widget == nullptr ? QStringLiteral("<none>")
                             : KEPControlAdapter(widget).getKEPData().toString();
}

// Unlike tickQuietly, this goes through the mouse, so the box's rules for a user's act do run.
void tick(YYComboBox *box, const QString &text, bool checked)
{
    QVERIFY2(KEPTest::canBeReached(box),
             qPrintable(box->objectName() + QStringLiteral(" is disabled or hidden")));
    auto *list = qobject_cast<QListWidget *>(box->view());
    QVERIFY2(list != nullptr, qPrintable(box->objectName()));
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    QListWidgetItem *entry = items.first();
    // The user opens the list, clicks the entry's box and leaves the box.
    if (box->isVisible()) {
        // The cast changes only the class through which the function is looked up. It is virtual,
        // so an override in YYComboBox still runs.
        static_cast<QComboBox *>(box)->showPopup();
    }
    // The click goes to a place in the viewport, so the entry has to be scrolled into view before
    // its rectangle is taken.
    list->scrollToItem(entry);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(entry);
    // Without this flag the style sees an entry with no box to tick and has no place for the
    // indicator.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect indicator =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    const Qt::CheckState wanted = checked ? Qt::Checked : Qt::Unchecked;
    // A click toggles, so an entry already in the wanted state is left alone.
    if (entry->checkState() != wanted) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, indicator.center());
    }
    if (entry->checkState() != wanted) {
        // Where the style puts the indicator elsewhere, the click still
        // began the user's act; the entry takes the state as the click would.
        entry->setCheckState(wanted);
    }
    if (box->isVisible()) {
        static_cast<QComboBox *>(box)->hidePopup();
    }
    // Leaving the box comes last, with the list closed and the ticks final, so that whatever runs
    // at that moment sees the end state.
    KEPTest::focusOut(box);
}

QHash<QString, QVariant> fillEveryField(QWidget *form, const QStringList &columns,
                                        const QStringList &first, bool asStoredRow)
{
    QHash<QString, QWidget *> byName;
    // Only widgets named after a column are kept. Where two share a name, the later one found
    // takes the place of the earlier.
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        if (columns.contains(widget->objectName())) {
            byName.insert(widget->objectName(), widget);
        }
    }
    // The columns of `first` lead, in their own order, and the others follow as listed; a column
    // in both is filled once. This lets a caller put an answer ahead of the fields that hang on
    // it.
    QStringList waiting = first;
    for (const QString &column : columns) {
        if (!waiting.contains(column)) {
            waiting << column;
        }
    }
    // Columns without a widget on this form are dropped here, so each later lookup by name finds
    // one.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [&](const QString &column) { return !byName.contains(column); }),
                  waiting.end());
    // A field that an answer above it opens is filled in a later round, once
    // that answer has opened it; a field that stays closed is one the form
    // only shows.
    QHash<QString, MeantValue> meant;
    QStringList order;
    // Rounds go on until one fills nothing. If B is disabled until A is answered and B stands
    // first, round one passes over B and fills A, round two fills B, and round three finds nothing
    // left. A field that stays disabled cannot keep the loop alive.
    for (bool filledSome = true; filledSome;) {
        filledSome = false;
        for (auto it = waiting.begin(); it != waiting.end();) {
            QWidget *widget = byName.value(*it);
            // A stored row fills disabled fields as well, since loading a row does not ask whether
            // a user could type there.
            if (!asStoredRow && !widget->isEnabled()) {
                ++it;
                continue;
            }
            const MeantValue value = fillOne(widget, *it, asStoredRow);
            if (value.value.isValid()) {
                meant.insert(*it, value);
                order << *it;
            }
            // A widget without a rule leaves the list too, but it is neither remembered nor
            // returned.
            it = waiting.erase(it);
            filledSome = true;
        }
    }
    QHash<QString, QVariant> values;
    QStringList lost;
    // Read back only after everything is filled, because a later answer may have emptied or
    // changed an earlier field. The result holds what the fields really have, not what was
    // written.
    for (const QString &column : qAsConst(order)) {
        const QVariant held = KEPControlAdapter(byName.value(column)).getKEPData();
        values.insert(column, held);
        if (!holdsMeant(held, meant.value(column))) {
            lost << QStringLiteral("%1 holds \"%2\", not \"%3\"")
                        .arg(column, describedValue(held),
                             describedValue(meant.value(column).value));
        }
    }
    // All lost values are reported at once, and the values are returned even so.
    if (!lost.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("fillEveryField on %1: %2")
                                    .arg(form->objectName(), lost.join(QStringLiteral("; ")))),
                     __FILE__, __LINE__);
    }
    return values;
}

QStringList storedMismatches(const QHash<QString, QVariant> &stored,
                             const QHash<QString, QVariant> &entered,
                             const QHash<QString, QVariant> &before)
{
    // Without `before`, only the entered columns are compared. With it, every stored column is,
    // and one that was not entered must have kept its former value: before b=2, stored b=3 and no
    // entry for b is a mismatch.
    QStringList columns = entered.keys();
    if (!before.isEmpty()) {
        columns = stored.keys();
    }
    // A QHash gives its keys in no fixed order; sorting keeps the message the same from run to
    // run.
    columns.sort();
    QStringList mismatches;
    for (const QString &column : qAsConst(columns)) {
        const QVariant expected = entered.value(column, before.value(column));
        const QVariant held = stored.value(column);
        if (held != expected) {
            mismatches << QStringLiteral("%1: \"%2\", entered \"%3\"")
                              .arg(column, describedValue(held), describedValue(expected));
        }
    }
    return mismatches;
}

void verifyStored(const QHash<QString, QVariant> &stored, const QHash<QString, QVariant> &entered,
                  const QHash<QString, QVariant> &before)
{
    const QStringList mismatches = storedMismatches(stored, entered, before);
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
}

QByteArray photoBytes()
{
    // Made once and shared, so the picture written to a field and the one expected later have the
    // same bytes.
    static const QByteArray bytes = KEPTest::photoPng();
    return bytes;
}

QByteArray pdfBytes()
{
    return QByteArrayLiteral(
        "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n");
}

QString pdfFileOf(const QString &folder, qint64 size)
{
    const QString path = QStringLiteral("%1/材料%2.pdf").arg(folder).arg(size);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    QByteArray bytes = pdfBytes();
    // Blanks bring the file up to the wanted size. A size below the length of pdfBytes() adds
    // nothing, leaving the file longer than asked; the size has to fit an int.
    bytes.append(QByteArray(int(size) - bytes.size(), ' '));
    file.write(bytes);
    // The file is flushed and closed when `file` goes out of scope, so a caller finds it complete.
    return path;
}

// The button is known by its caption alone; null means that the field offers none.
QPushButton *pdfChooseButton(QWidget *pdfField)
{
    for (QPushButton *button : pdfField->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("...")) {
            return button;
        }
    }
    return nullptr;
}

QString chooseAttachmentMismatch(QWidget *pdfField, const QString &nameColumn, qint64 size,
                                 bool taken, const QString &storedName)
{
    // The folder lives until this function returns, so the file is still there when the click
    // reads it.
    QTemporaryDir files;
    KEPFileDialog::pushFileName(pdfFileOf(files.path(), size));
    pdfChooseButton(pdfField)->click();
    const QByteArray held = pdfField->property("KEPData").toByteArray();
    // A refusal needs both signs: an error box and an empty field. The field must be empty before
    // the call, or an older document would look like the refused file.
    if (!taken) {
        if (KEPMessageBox::last().title != QStringLiteral("错误")) {
            return QStringLiteral("refused without an error: ") + KEPMessageBox::last().title;
        }
        return held.isEmpty() ? QString() : QStringLiteral("a refused file is held");
    }
    // The size is compared before the name, so a file that was cut short is reported as such.
    if (held.size() != size) {
        return QStringLiteral("the field holds %1 bytes of %2").arg(held.size()).arg(size);
    }
    const QString name = textOf(pdfField, nameColumn);
    return name == storedName ? QString() : QStringLiteral("the file is named %1").arg(name);
}

void addAttachmentLimitRows(const QList<QPair<int, qint64>> &slotLimits)
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("taken");
    // Each slot gives two rows on either side of its limit: for a limit of 1000 bytes, 1000 must
    // be taken and 1001 refused.
    for (const auto &[slot, limit] : slotLimits) {
        QTest::newRow(qPrintable(QStringLiteral("slot %1 at its limit").arg(slot)))
            << slot << limit << true;
        QTest::newRow(qPrintable(QStringLiteral("slot %1 one byte over").arg(slot)))
            << slot << limit + 1 << false;
    }
}

void saveWindowPicture(QWidget *widget, const QString &folder, const QString &name)
{
    // Gives the window time to lay itself out and paint before it is grabbed.
    QTest::qWait(300);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The screen's size is part of the name, so runs on different screens do not overwrite each
    // other: "1920x1080-name.png" beside "1366x768-name.png".
    const QString path = QStringLiteral("%1/%2x%3-%4.png")
                             .arg(folder)
                             .arg(screen.width())
                             .arg(screen.height())
                             .arg(name);
    widget->window()->grab().save(path);
    qInfo().noquote() << "picture" << path;
}

QString someProvince()
{
    // Empty entries are passed over; an empty result means that no province has a name.
    for (const QString &province : KEPBaseData::getData()->getProvince()) {
        if (!province.isEmpty()) {
            return province;
        }
    }
    return QString();
}

// Returns an empty text on success, else the reason.
QString exportReportPdf(qint64 item, const QString &path)
{
    QByteArray bytes = KEPResource::getResource()->getPrintTemplate(item);
    // The template is turned to the file that currentDbFilePath names, so that must be the wanted
    // file before the call.
    QByteArray pointed = KEPReportLoading::pointAtDeclarationFile(bytes, currentDbFilePath);
    // Declared before the engine, which is given its address, so that it is destroyed after it.
    KEPDbCredentialsProvider credentials;
    KEPReport::ReportEngine engine;
    engine.dataManager()->registerDbCredentialsProvider(&credentials);
    engine.loadFromByteArray(&pointed);
    // A failed print without a message gets one, because an empty text would read as success. An
    // error the engine does report is returned even if the print itself went through.
    if (!engine.printToPdf(path) && engine.lastError().isEmpty()) {
        return QStringLiteral("not printed");
    }
    return engine.lastError();
}

// Goes from the name to the class, the tab, its title and the page it shows, and returns the first
// thing that does not fit, so each later step can rely on the earlier ones.
QString tabPlaceMismatch(const QWidget *root, const QString &objectName, const QString &className,
                         const QString &tabWidget, int index, const QString &title, bool strict)
{
    // In strict mode the name alone must be unique below the root, whatever the class.
    const int sameName = root->findChildren<QWidget *>(objectName).size();
    if (strict && sameName != 1) {
        return QStringLiteral("%1 widgets named %2").arg(sameName).arg(objectName);
    }
    // Forms that scroll in areas of their own name their contents alike, so
    // the class tells them apart.
    QList<QWidget *> named;
    for (QWidget *widget : root->findChildren<QWidget *>(objectName)) {
        if (QLatin1String(widget->metaObject()->className()) == className) {
            named << widget;
        }
    }
    if (named.size() != 1) {
        return QStringLiteral("%1 widgets of class %2 named %3")
            .arg(named.size())
            .arg(className, objectName);
    }
    QWidget *widget = named.first();
    const QPair<QTabWidget *, int> tab = KEPPageScrollAreas::tabOfPage(widget);
    if (tab.first == nullptr) {
        return QStringLiteral("%1 is on no tab").arg(objectName);
    }
    if (tab.first->objectName() != tabWidget || tab.second != index) {
        return QStringLiteral("%1 is on tab %2 of %3")
            .arg(objectName)
            .arg(tab.second)
            .arg(tab.first->objectName());
    }
    if (tab.first->tabText(index) != title) {
        return QStringLiteral("%1's tab is titled %2").arg(objectName, tab.first->tabText(index));
    }
    const QWidget *shown = KEPPageScrollAreas::pageOfTab(tab.first, index);
    // In strict mode the tab's page must be the widget itself; otherwise a page that contains the
    // widget will do.
    if (shown != widget && (strict || shown == nullptr || !shown->isAncestorOf(widget))) {
        return QStringLiteral("the tab of %1 shows another page").arg(objectName);
    }
    return QString();
}

QStringList widthShortfalls(QWidget *page)
{
    // Climbs from the innermost tab to the outermost and brings each to the front, since a page on
    // a hidden tab has not been given its real size.
    for (QPair<QTabWidget *, int> tab = KEPPageScrollAreas::tabOfPage(page); tab.first != nullptr;
         tab = KEPPageScrollAreas::tabOfPage(tab.first)) {
        tab.first->setCurrentIndex(tab.second);
    }
    // Lets the layouts settle after the change of tabs; the widths measured below would otherwise
    // be old ones.
    QCoreApplication::processEvents();
    QStringList shortfalls;
    const QWidget *window = page->window();
    QList<const QScrollArea *> areas;
    for (const QScrollArea *area : page->findChildren<QScrollArea *>()) {
        areas << area;
    }
    // The tab's own area holds the page through its viewport.
    if (page->parentWidget() != nullptr) {
        // That area is an ancestor of the page, so the search among the page's children cannot
        // find it.
        if (auto *around =
                qobject_cast<const QScrollArea *>(page->parentWidget()->parentWidget())) {
            areas << around;
        }
    }
    for (const QScrollArea *area : qAsConst(areas)) {
        // A scroll bar whose maximum is 0 has nothing to scroll, so the content fits.
        if (area->isVisibleTo(window) && area->horizontalScrollBar()->maximum() > 0) {
            shortfalls << QStringLiteral("%1 scrolls %2 px sideways")
                              .arg(area->objectName())
                              .arg(area->horizontalScrollBar()->maximum());
        }
    }
    for (const QTableWidget *table : page->findChildren<QTableWidget *>()) {
        const QHeaderView *header = table->horizontalHeader();
        // The header keeps a margin on both sides of a caption, hence twice: a caption of 60 px
        // with a margin of 4 needs 68 px.
        const int margins =
            2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem *caption = table->horizontalHeaderItem(column);
            if (table->isColumnHidden(column) || caption == nullptr) {
                continue;
            }
            const int needs = header->fontMetrics().horizontalAdvance(caption->text()) + margins;
            if (header->sectionSize(column) < needs) {
                shortfalls << QStringLiteral("%1's column %2 (%3) is %4 px wide for %5")
                                  .arg(table->objectName())
                                  .arg(column)
                                  .arg(caption->text())
                                  .arg(header->sectionSize(column))
                                  .arg(needs);
            }
        }
    }
    for (const QComboBox *box : page->findChildren<QComboBox *>()) {
        // Of the combo boxes, only these two are measured.
        const bool nativePlace = box->objectName() == QLatin1String("npProvince") ||
                                 box->objectName() == QLatin1String("npCity");
        const QLineEdit *edit = box->lineEdit();
        if (!nativePlace || edit == nullptr || !box->isVisibleTo(window)) {
            continue;
        }
        // A line edit draws its text between margins of two pixels and
        // scrolls it once it does not fit.
        const int has = edit->contentsRect().width() - 2 * 2;
        // With a contents width of 70 px, 70 - 4 = 66 px are left. A text of 65 px needs 66 and
        // fits; one of 66 px needs 67 and is reported.
        const int needs = edit->fontMetrics().horizontalAdvance(edit->text()) + 1;
        if (has < needs) {
            shortfalls << QStringLiteral("%1 (%2) shows %3 px of %4")
                              .arg(box->objectName(), edit->text())
                              .arg(has)
                              .arg(needs);
        }
    }
    for (const QLabel *label : page->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(window)) {
            continue;
        }
        // A label that wraps answers a lack of width with more lines, so it runs short of height;
        // one that does not wrap runs short of width.
        const bool wraps = label->wordWrap();
        const int has = wraps ? label->height() : label->width();
        const int needs =
            wraps ? label->heightForWidth(label->width()) : label->minimumSizeHint().width();
        if (has < needs) {
            shortfalls << QStringLiteral("%1 (%2) is %3 px %4 for %5")
                              .arg(label->objectName(), label->text())
                              .arg(has)
                              .arg(wraps ? QStringLiteral("high") : QStringLiteral("wide"))
                              .arg(needs);
        }
    }
    return shortfalls;
}

// Keeps the page from one data row to the next and builds a new one only when the item changes.
// The returned pointer holds until another item is asked for or clear() is called.
QWidget *MainPageForRows::page(qint64 item, const Make &make)
{
    if (m_page == nullptr || m_item != item) {
        // The old page and its declaration go before the new Declaration turns the shared model to
        // another file.
        clear();
        m_declaration = std::make_unique<Declaration>();
        m_page = make(item, *m_declaration);
        // Set only after the page was made, so the remembered item always belongs to a finished
        // page.
        m_item = item;
    }
    return m_page.get();
}

void MainPageForRows::clear()
{
    // The page goes first, while the declaration it was built on still exists.
    m_page.reset();
    m_declaration.reset();
    m_item = -1;
}

void addTabPlaceColumns()
{
    // The names and types here must match what tabPlaceRowMismatch fetches, and the order must
    // match what addTabPlaceRows streams in.
    QTest::addColumn<qint64>("item");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("tabWidget");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
}

void addTabPlaceRows(qint64 item, const QVector<TabEntry> &tree)
{
    // Counts the tabs of each tab widget on their own, so the tree must list the pages of a widget
    // in tab order. Entries on A, A and B get the indices 0, 1 and 0.
    QHash<QString, int> nextIndex;
    for (const TabEntry &entry : tree) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(item).arg(entry.objectName)))
            << item << QString::fromLatin1(entry.objectName) << QString::fromLatin1(entry.className)
            << QString::fromLatin1(entry.tabWidget) << nextIndex[entry.tabWidget]++
            << QString::fromUtf8(entry.title);
    }
}

QString tabPlaceRowMismatch(MainPageForRows &pages, const MainPageForRows::Make &make, bool strict)
{
    QFETCH(qint64, item);
    QFETCH(QString, objectName);
    QFETCH(QString, className);
    QFETCH(QString, tabWidget);
    QFETCH(int, index);
    QFETCH(QString, title);
    return tabPlaceMismatch(pages.page(item, make), objectName, className, tabWidget, index, title,
                            strict);
}

KEPModalRunner::Handler saving(const QHash<QString, QString> &fields,
                               std::function<void(QDialog *)> look)
{
    // Both arguments are captured by value, because the handler runs at a later click, when the
    // caller's own may be gone.
    return [fields, look](QDialog *dialog) {
        // Called before anything is shown or written, so it sees the row as the dialog loaded it.
        if (look) {
            look(dialog);
        }
        dialog->show();
        // A hash has no fixed order, so fields that depend on one another should not be set
        // together here; addSampleRow goes by column order for that reason.
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            setText(dialog, it.key(), it.value());
        }
        child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
        return dialog->result();
    };
}

QStringList shownTexts()
{
    // Texts come in the order in which the boxes were shown since the last clear.
    QStringList texts;
    for (const KEPMessageBox::Shown &box : KEPMessageBox::shown()) {
        texts.append(box.text);
    }
    return texts;
}

ButtonStates buttonsOf(const QWidget *page)
{
    // The third state, the edit button's, comes from the widget named saveButton: on a list page
    // that button opens the selected row.
    return {child(page, QStringLiteral("addButton"))->isEnabled(),
            child(page, QStringLiteral("delButton"))->isEnabled(),
            child(page, QStringLiteral("saveButton"))->isEnabled()};
}

void clickButton(const KEPAutoTableWidget *table, const QString &name)
{
    // The buttons are not inside the table but beside it, so the search starts from its parent.
    clickButton(table->parentWidget(), name);
}

void clickButton(const QWidget *page, const QString &name)
{
    auto *button = child<QPushButton>(page, name);
    QVERIFY2(button != nullptr, qPrintable(name));
    // click() does nothing on a disabled button. A test that expects an effect has to look at the
    // effect, not at this call.
    button->click();
}

QStringList columnTexts(const KEPAutoTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        texts << table->item(row, column)->text();
    }
    return texts;
}

QStringList markedColumns(const KEPAutoTableWidget *table, int row)
{
    QStringList marked;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem *cell = table->item(row, column);
        if (KEPEntryMark::isCellMarked(cell)) {
            // Names rather than numbers, so a failed comparison says which column is marked.
            marked.append(table->columnNames().at(column));
        }
    }
    return marked;
}

QWidget *lowestField(const QWidget *page, const QStringList &columns)
{
    QWidget *lowest = nullptr;
    // Starts below 0 so that a field at the very top still counts.
    int lowestY = -1;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        // Only fields that must be filled remain: those that may stay empty and those that hold
        // bytes are passed over. isVisible also asks whether the page itself is shown, so on a
        // page not yet shown the result is null.
        if (!columns.contains(name) || name == QLatin1String("_USE_FOR_CHECK") ||
            !widget->isVisible() || !widget->isEnabled() ||
            KEPControlAdapter(widget).isKEPFieldEmptySupported() ||
            KEPControlAdapter(widget).getKEPData().type() == QVariant::ByteArray) {
            continue;
        }
        // Fields sit in nested containers, so their heights compare only once mapped to the page.
        // Of two at the same height, the first one found stays.
        const int y = widget->mapTo(page, QPoint()).y();
        if (y > lowestY) {
            lowest = widget;
            lowestY = y;
        }
    }
    return lowest;
}

bool showsInItsScrollArea(const QWidget *field)
{
    for (QWidget *above = field->parentWidget(); above != nullptr; above = above->parentWidget()) {
        // The nearest scroll area decides and those further out are not asked.
        if (auto *area = qobject_cast<QScrollArea *>(above)) {
            // Measured from the viewport's corner, so a field scrolled out at the top or left has
            // a negative start.
            const QRect shown(field->mapTo(area->viewport(), QPoint()), field->size());
            const QRect view = area->viewport()->rect();
            // Along one axis: within the view, or, no shorter than it, from
            // where the view begins.
            const auto fits = [](int start, int length, int viewStart, int viewLength) {
                // In a view of 100, a field of 30 fits from start 70, as 70 + 30 = 100, but not
                // from 71. A field of 120 can never fit whole and must start exactly at 0.
                return length >= viewLength
                           ? start == viewStart
                           : start >= viewStart && start + length <= viewStart + viewLength;
            };
            return fits(shown.x(), shown.width(), view.x(), view.width()) &&
                   fits(shown.y(), shown.height(), view.y(), view.height());
        }
    }
    // A field in no scroll area counts as not shown by one.
    return false;
}

KEPAutoTableWidget *tableOf(const QWidget *page)
{
    return child<KEPAutoTableWidget>(page, QStringLiteral("tableWidget"));
}

// Visibility is not asked, so a hidden widget that is enabled is listed too.
QStringList changeableWidgets(const QWidget *root)
{
    QStringList changeable;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isEnabled()) {
            continue;
        }
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            const QString name = button->objectName();
            // These buttons open or check something without altering a value, so they may stay
            // enabled in read-only mode.
            const bool onlyShows = button->text() == QStringLiteral("查看") ||
                                   button->text() == QStringLiteral("数据校验") ||
                                   name == QLatin1String("printPreviewButton") ||
                                   name.endsWith(QLatin1String("_ShowButton"));
            if (!onlyShows) {
                changeable << name + QLatin1Char(':') + button->text();
            }
        } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
            // This also meets the inner edit of an editable combo box, which can therefore be
            // listed twice: by its edit and by itself.
            if (!line->isReadOnly()) {
                changeable << line->objectName() + QStringLiteral(":QLineEdit");
            }
        } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
            if (!text->isReadOnly()) {
                changeable << text->objectName() + QStringLiteral(":QTextEdit");
            }
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
            if (!plain->isReadOnly()) {
                changeable << plain->objectName() + QStringLiteral(":QPlainTextEdit");
            }
        } else if (qobject_cast<QComboBox *>(widget) || qobject_cast<QRadioButton *>(widget) ||
                   qobject_cast<QCheckBox *>(widget)) {
            // Qt gives these kinds no read-only state, so an enabled one can be changed.
            changeable << widget->objectName() + QLatin1Char(':') +
                              QLatin1String(widget->metaObject()->className());
        }
    }
    return changeable;
}

} // namespace KEPPageTest
