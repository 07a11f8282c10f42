#pragma once

// What the page tests of every plan share: several test classes in one
// executable, a declaration file of the test's own, the user's moves on
// forms and row dialogs, and what a list page shows.
//
// Using it from a test area (tests/<area>/CMakeLists.txt):
//
//   kep_add_page_test(test_<area>)
//
// builds every tests/<area>/test_*.cpp into one executable, linked to the
// editor library and run by the shared main (a QApplication, and a
// temporary first declaration path so that nothing touches the application
// folder). A test file registers its class with KEP_REGISTER_PAGE_TEST:
//
//   class StandardsTest : public QObject { Q_OBJECT  private slots: ... };
//   KEP_REGISTER_PAGE_TEST(StandardsTest)
//   #include "test_standards.moc"
//
// and works in a Declaration of its own:
//
//   KEPTest::DialogAnswering answering;        // message boxes and modal runs answered
//   KEPPageTest::Declaration declaration;      // a new file, the main model switched to it
//   declaration.registerItem(8, 64, QStringLiteral("李明"));
//   declaration.store(KEPPageTest::filledRecord<Declarer_ImTalentCulti>());
//   KEPModalRunner::pushHandler(KEPPageTest::saving({{"apprenticeName", "张三"}}));
//   KEPPageTest::clickButton(page.get(), QStringLiteral("addButton"));
//
// The list pages of a plan are checked by the list-pair runner
// (KEPListPairRunner.h).

#include "KEPDialogs.h"
#include "KEPMainModel.h"
#include "KEPRecords.h"
#include "KEPResultReads.h"
#include "KEPTestSupport.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class KEPAutoTableWidget;
class QDialog;
class QPushButton;
class YYComboBox;
struct sqlite3;

namespace KEPPageTest {

using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<Factory> &factories();

template <typename T> struct Registration
{
    Registration()
    {
        factories().push_back([] { return std::make_unique<T>(); });
    }
};

// Runs every registered test class in turn; the number of failures. With
// KEP_TEST_SHARD=i/n in the environment, only every n-th test function from
// the i-th on (counted over all classes in turn) runs, so that n processes
// share one program's cases.
int runRegisteredTests(int argc, char *argv[]);

// A declaration file of its own for one test, with the main model switched
// to it. Rows stored through it go through the storage layer, so that
// storing them announces nothing and writes nothing else.
class Declaration
{
public:
    Declaration();
    Declaration(const Declaration &) = delete;
    Declaration &operator=(const Declaration &) = delete;

    QString path() const { return m_path; }
    bool isOpen() const;
    // The same file, opened for viewing: every write fails.
    void reopenReadOnly();
    // A file that cannot be opened at all: the model holds no storage.
    void reopenMissing();

    // The registration row and the working-file header of any plan and
    // item (names from the base data; the sub item's names joined by ","),
    // replacing those stored, and the model's copy of the registration.
    void registerItem(qint64 plan, qint64 item, const QString &declarer, qint64 subItem = 0);

    // Inserts the row; returns it with its id.
    template <typename T> T store(T row);
    // Writes the one row of a single-record table, replacing what it held.
    template <typename T> void storeFirst(T row);
    template <typename T> QList<T> rows() const;
    template <typename T> T first() const;
    template <typename T> int count() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Another program holding the model's open file: a connection of its own in
// an exclusive transaction from construction until release(), which neither
// reads nor writes of the model get past. The model's connection waits only
// a moment for it (from then on), so a test does not wait its seconds.
class FileHeldElsewhere
{
public:
    FileHeldElsewhere();
    ~FileHeldElsewhere();
    FileHeldElsewhere(const FileHeldElsewhere &) = delete;
    FileHeldElsewhere &operator=(const FileHeldElsewhere &) = delete;

    bool isHolding() const { return m_holding; }
    void release();

private:
    sqlite3 *m_db = nullptr;
    bool m_holding = false;
};

// Counts the inserts and updates announced while it lives.
class WriteCounter
{
public:
    WriteCounter();
    ~WriteCounter();
    WriteCounter(const WriteCounter &) = delete;
    WriteCounter &operator=(const WriteCounter &) = delete;
    int writes() const { return m_writes; }

private:
    int m_writes = 0;
    QList<QMetaObject::Connection> m_connections;
};

// A record with every text column filled (a valid mobile number, identity
// number or e-mail where the column asks for one), so complete whatever its
// required-field set; byte columns hold a PDF.
template <typename T> T filledRecord();
// The same record with every field of T's row dialog D filled as
// fillEveryField fills it on a dialog built alone: a closed list holds an
// entry the dialog's own list offers, and a field that an answer opens holds
// that answer, so the dialog opened on the row can show every stored value.
// Columns without a field there keep filledRecord's values.
template <typename T, typename D> T dialogFilledRecord();

// The stored values of the record's columns except the required-field set.
template <typename T> QHash<QString, QVariant> columnValues(const T &row);

template <typename W = QWidget> W *child(const QObject *root, const QString &name)
{
    return root->findChild<W *>(name);
}

// Writes a field as a user does, so that the field's user rules run: a combo
// box has the entry picked from its list (without such an entry, the text
// typed into its editor and the edit ended), a yes/no check box or radio
// button is clicked ("是", "否") where its state differs. Fails the test
// where no user could make that choice: the box or button is disabled or
// hidden, the box neither lists the text nor takes typing, or it ends on
// another text. Fields that hold no choice (text fields, date boxes,
// multi-select boxes, PDF and photo fields) are written as a row is filled
// in: the field text where the widget has one, else the line edit's text or
// the text edit's plain text; a PDF or photo field takes the text's UTF-8
// bytes. A text field then reports the user's edit as a paste does, so that
// its form knows it holds input. Fails the test when the form has no such
// widget.
void setText(const QObject *root, const QString &name, const QString &text);
// The field's value as the binding reads it; "<none>" without the widget.
QString textOf(const QObject *root, const QString &name);
// Ticks or unticks an entry of a multi-select box, as a user does in its
// list, and leaves the box, which commits the answers. Fails the test when
// the box has no such entry, or is disabled or hidden.
void tick(YYComboBox *box, const QString &text, bool checked = true);

// A value every enabled field of the form can hold, written into it: combo
// boxes take their last entry (a multi-select box has it ticked; an editable box that offers none a
// text), date fields a date of their kind, decimal fields a number as they show it, line and text
// edits a text, PDF and photo fields their
// bytes, the yes of a yes/no pair and a check box are clicked. The columns listed first are filled
// before the others; the form's parents of cascades come before their children in column order. A
// field that a value filled above it opens is filled in a later round; one that stays disabled is
// left as the form shows it. Fails the test when a field does not hold what was written into it (a
// rule cleared it, its list lacks the entry, its validator refused the text). Returns the values as
// the binding reads them, by column. With `asStoredRow`, the fields are written as a stored row
// holds them: disabled ones as well, and with no user act, so that no user rule runs.
QHash<QString, QVariant> fillEveryField(QWidget *form, const QStringList &columns,
                                        const QStringList &first = {}, bool asStoredRow = false);
// The columns of a stored row that hold neither what was entered in them
// nor, where nothing was, what they held before (`before` empty: the
// entered columns only); "column: held" each, empty when all hold.
QStringList storedMismatches(const QHash<QString, QVariant> &stored,
                             const QHash<QString, QVariant> &entered,
                             const QHash<QString, QVariant> &before = {});
// After a save: each stored column holds what was entered in it, or what it
// held before where nothing was; fails the test naming those that do not.
void verifyStored(const QHash<QString, QVariant> &stored, const QHash<QString, QVariant> &entered,
                  const QHash<QString, QVariant> &before);
// The same over the columns of T, the nationality and the exception first.
template <typename T> QHash<QString, QVariant> fillEveryField(QWidget *form);

// A picture that loads as an ID photo.
QByteArray photoBytes();
// A small document that begins as a PDF does.
QByteArray pdfBytes();
// A file of `size` bytes in the folder that begins as a PDF does; its path.
QString pdfFileOf(const QString &folder, qint64 size);
// The "..." button of a PDF field, which chooses its file.
QPushButton *pdfChooseButton(QWidget *pdfField);
// Chooses a PDF file of `size` bytes for the field through the file-dialog
// seam, as a user does. Where the file is not to be taken, it must be
// refused with "错误" and leave the field empty; where it is, the field
// must hold its bytes and its name edit (child `nameColumn`) `storedName`.
// Empty when so, else what happened instead.
QString chooseAttachmentMismatch(QWidget *pdfField, const QString &nameColumn, qint64 size,
                                 bool taken, const QString &storedName);
// A table of files chosen for attachment slots: columns slot (numbered
// from 1), size and taken; for each slot and its limit in bytes a row of a
// file at the limit and one of a file a byte over it.
void addAttachmentLimitRows(const QList<QPair<int, qint64>> &slotLimits);
// An attachment slot of a page as its form names it: the caption's label
// and text, the field's data and name columns; where a test checks them,
// the material's name, the limit in MiB and whether it may stay empty.
struct AttachmentSlotCase
{
    const char *label;
    const char *caption;
    const char *data;
    const char *name;
    const char *material = "";
    int limitMiB = 5;
    bool mayStayEmpty = false;
};
// An object or column name of a table of cases.
inline QString latin(const char *text)
{
    return QString::fromLatin1(text);
}
// Saves the widget's window as "<folder>/<screen width>x<height>-<name>.png",
// once what it shows has settled.
void saveWindowPicture(QWidget *widget, const QString &folder, const QString &name);
// The first province in the base data.
QString someProvince();
// Prints the item's report over the working declaration file to a PDF at
// `path`; the engine's error, empty when it printed.
QString exportReportPdf(qint64 item, const QString &path);
// Where the one widget of `className` named `objectName` under `root` is
// not on the tab it should stand on: the tab widget that holds it, its index
// there, the tab's title, and the page the tab shows (the widget or one
// holding it). Empty when it stands there. `strict` asks more: no other
// widget of any class has the name, and the tab shows the widget itself.
QString tabPlaceMismatch(const QWidget *root, const QString &objectName, const QString &className,
                         const QString &tabWidget, int index, const QString &title,
                         bool strict = false);

// A tab of a main page's tree: the object name and class of the page it
// shows, the tab widget that holds it and its title.
struct TabEntry
{
    const char *objectName;
    const char *className;
    const char *tabWidget;
    const char *title;
};

// The main page that the consecutive rows of a tab-place table check, built
// for the first row of its item and kept for the rows that follow, so that
// a tree of thirty tabs is built once, not thirty times. The test clears it
// (clear()) in init() of every other test function and in
// cleanupTestCase(), so that no page outlives its rows.
class MainPageForRows
{
public:
    using Make = std::function<std::unique_ptr<QWidget>(qint64 item, Declaration &declaration)>;
    QWidget *page(qint64 item, const Make &make);
    void clear();

private:
    qint64 m_item = -1;
    std::unique_ptr<Declaration> m_declaration;
    std::unique_ptr<QWidget> m_page;
};

// A tab-place table: its columns (item, objectName, className, tabWidget,
// index, title), then one row per tab of an item's tree, named "<item>
// <object name>", with the tab's index in its tab widget.
void addTabPlaceColumns();
void addTabPlaceRows(qint64 item, const QVector<TabEntry> &tree);
// The current row of a tab-place table checked on the item's main page
// (tabPlaceMismatch); empty when the tab stands where the row says.
QString tabPlaceRowMismatch(MainPageForRows &pages, const MainPageForRows::Make &make,
                            bool strict = false);

// An enterprise's region and industry with the longest names of the base
// data, so that each box of the two cascades lists its longest entries:
// entProvince, entCity and entArea, entGbClassify1 to entGbClassify3.
template <typename T> T withLongestRegionAndIndustry(T row);

// A Chinese national's native place with the longest province and city
// names of the base data: npProvince "新疆维吾尔自治区", npCity
// "自治区直辖县级行政区划".
template <typename T> T withLongestNativePlace(T row);

// Shows the page on its tab, with every tab above it, and tells where it is
// narrower than it needs: a scroll area in or around it that scrolls
// sideways, a caption label narrower than its text (a wrapping caption:
// lower than its lines), a list column narrower than its caption or a
// native-place box (npProvince, npCity) that cuts the name it shows. One
// line each, empty when everything fits.
QStringList widthShortfalls(QWidget *page);

// Plays the user in a modal row dialog: shows it, fills the named fields,
// clicks save and returns the dialog's result. `look` sees the dialog first.
KEPModalRunner::Handler saving(const QHash<QString, QString> &fields,
                               std::function<void(QDialog *)> look = {});
// The texts of the message boxes shown so far.
QStringList shownTexts();

struct ButtonStates
{
    bool add;
    bool del;
    bool edit;
};
// Whether the page's addButton, delButton and saveButton (edit) are enabled.
ButtonStates buttonsOf(const QWidget *page);
// Clicks the named button of the page that holds the table.
void clickButton(const KEPAutoTableWidget *table, const QString &name);
void clickButton(const QWidget *page, const QString &name);
// The texts of the column's cells, top to bottom.
QStringList columnTexts(const KEPAutoTableWidget *table, int column);
// The record columns whose cells in the row carry the mark.
QStringList markedColumns(const KEPAutoTableWidget *table, int row);
using KEPTest::isMarked;
// The lowest of the page's fields that edit one of the columns as text and
// are shown and enabled (the ones a check judges), or null.
QWidget *lowestField(const QWidget *page, const QStringList &columns);
// Whether the whole field shows in the viewport of the nearest scroll area
// around it; a field taller or wider than the viewport shows from its top or
// its left edge (false outside any scroll area).
bool showsInItsScrollArea(const QWidget *field);

// The page's table, named "tableWidget".
KEPAutoTableWidget *tableOf(const QWidget *page);

using KEPTest::focusOut;
using KEPTest::settle;
// What a user could still change below the root: enabled inputs that are not
// read-only ("name:class"), and enabled push buttons ("name:text") other than
// those that only show what is there: "查看", "数据校验", the print preview
// and the attachment viewers named "..._ShowButton".
QStringList changeableWidgets(const QWidget *root);

// ----- templates -----

namespace Detail {
void failedToStore(const QString &tableName);
// A value of its kind for a column of the table: a mobile number for a
// mobile column, a date of its field's kind for a date column, a number for
// a column a form edits in a decimal field (formDecimals) and so on, else a
// text naming the column.
QString filledText(const QString &tableName, const QString &column);
} // namespace Detail

template <typename T> T withLongestRegionAndIndustry(T row)
{
    static const QList<QPair<const char *, const char *>> longest = {
        {"entProvince", "内蒙古自治区"},
        {"entCity", "阿拉善盟"},
        {"entArea", "内蒙古阿拉善高新技术产业开发区"},
        {"entGbClassify1", "制造业"},
        {"entGbClassify2", "专用设备制造业"},
        {"entGbClassify3", "环保、邮政、社会公共服务及其他专用设备制造"}};
    for (const auto &column : longest) {
        row.setValue(QLatin1String(column.first), QString::fromUtf8(column.second));
    }
    return row;
}

template <typename T> T withLongestNativePlace(T row)
{
    row.setValue(QStringLiteral("nationalityArea"), QStringLiteral("中国"));
    row.setValue(QStringLiteral("npProvince"), QStringLiteral("新疆维吾尔自治区"));
    row.setValue(QStringLiteral("npCity"), QStringLiteral("自治区直辖县级行政区划"));
    return row;
}

template <typename T> T Declaration::store(T row)
{
    if (!KEPMainModel::getModel()->m_pStorageWapper->insertRecord(row)) {
        Detail::failedToStore(T::tableName());
    }
    return row;
}

template <typename T> void Declaration::storeFirst(T row)
{
    KEPStorageWrapper &storage = *KEPMainModel::getModel()->m_pStorageWapper;
    T stored;
    bool written = false;
    if (KEPTest::readFirst(storage, stored)) {
        row.id = stored.id;
        written = bool(storage.updateRecord(row));
    } else {
        row.id = 0;
        written = bool(storage.insertRecord(row));
    }
    if (!written) {
        Detail::failedToStore(T::tableName());
    }
}

template <typename T> QList<T> Declaration::rows() const
{
    QList<T> all;
    KEPTest::appendRows(*KEPMainModel::getModel()->m_pStorageWapper, all);
    return all;
}

template <typename T> T Declaration::first() const
{
    T row;
    KEPTest::readFirst(*KEPMainModel::getModel()->m_pStorageWapper, row);
    return row;
}

template <typename T> int Declaration::count() const
{
    const KEPResult<int> counted =
        KEPMainModel::getModel()->m_pStorageWapper->template getRecordCount<T>();
    return counted.failed() ? -1 : counted.value();
}

template <typename T> T filledRecord()
{
    T record;
    for (const QString &column : T::columns()) {
        if (column == QLatin1String("_USE_FOR_CHECK")) {
            continue;
        }
        QString text;
        if (record.getString(column, text)) {
            record.setValue(column, Detail::filledText(T::tableName(), column));
        } else {
            QVariant value;
            record.getValue(column, value);
            if (value.type() == QVariant::ByteArray) {
                record.setValue(column, pdfBytes());
            }
        }
    }
    return record;
}

template <typename T, typename D> T dialogFilledRecord()
{
    T record = filledRecord<T>();
    D dialog(nullptr);
    dialog.show();
    const QHash<QString, QVariant> entered = fillEveryField<T>(&dialog);
    for (auto it = entered.cbegin(); it != entered.cend(); ++it) {
        record.setValue(it.key(), it.value());
    }
    return record;
}

template <typename T> QHash<QString, QVariant> columnValues(const T &row)
{
    QHash<QString, QVariant> values;
    for (const QString &column : T::columns()) {
        QVariant value;
        if (column != QLatin1String("_USE_FOR_CHECK") && row.getValue(column, value)) {
            values.insert(column, value);
        }
    }
    return values;
}

template <typename T> QHash<QString, QVariant> fillEveryField(QWidget *form)
{
    return fillEveryField(
        form, T::columns(),
        {QStringLiteral("nationalityArea"), QStringLiteral("specialDeclaration")});
}

} // namespace KEPPageTest

#define KEP_REGISTER_PAGE_TEST(Class) static KEPPageTest::Registration<Class> registration##Class;
