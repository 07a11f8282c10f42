#pragma once

// The list-pair runner: what every list page and its row dialog must do,
// checked once per pair from one table row. The add, edit, delete and
// read-only mechanics of the list binding are tested with the binding; the
// runner checks that a pair is put together right:
//   - the page builds, as its own class, with its captions, its hidden
//     columns and its row limit (or joint provider), bound to its table;
//   - every input of the row dialog is named after a column of the table;
//   - a sample row entered through the dialog is stored as entered, shown in
//     the list, and shown again unchanged when the row is edited;
//   - in a read-only window the row opens read-only: every value shown, each
//     attachment viewable, nothing to change or save, nothing written;
//   - 删除 asks first: 取消 keeps the row and the file's bytes, 确定 removes
//     it;
//   - a typed row closed by its title bar asks (取消 keeps it open, 保存
//     stores it), and Return in any of its fields presses no button.
// A sample's text for a PDF field is written as its bytes. Pairs whose
// dialog stores a value in another form, or whose list shows more than the
// stored text, say so with storedAs and shownAs; a page that needs rows or
// a registration before it is built says so with preparedBy; a page whose
// list shows columns of its choosing names them with showing.
//
// Using it from a test area:
//
//   #include "KEPListPairRunner.h"
//   #include "ImTalentCultiPage.h"
//
//   QVector<KEPPageTest::ListPair> manufacturingPairs()
//   {
//       return {
//           KEPPageTest::listPair<ImTalentCultiPage, Declarer_ImTalentCulti>(
//               KEPPageTest::RowLimit{5},
//               {"徒弟姓名", "师徒共同参与项目成果简介（限100字）"},   // captions
//               {},                                                  // hidden columns
//               {{"apprenticeName", "张三"}, {"jointProjAchiIntroduction", "共同完成"}}),
//       };
//   }
//   KEP_REGISTER_LIST_PAIRS(manufacturingPairs)
//
// Each pair is one data row named after its page class.

#include "KEPPageTestSupport.h"
#include "KEPResultReads.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

namespace KEPPageTest {

// A page's row limit: a fixed number of rows, or a limit shared with the
// tables of a joint provider (jointTables names them, in any order).
struct RowLimit
{
    int rows = 0;
    QStringList jointTables;
};

struct ListPair
{
    QString pageClass;
    QString tableName;
    std::function<std::unique_ptr<QWidget>()> makePage;
    RowLimit limit;
    QStringList captions;
    QList<int> hiddenColumns;
    // One full row as the user enters it: column to field text.
    QHash<QString, QString> sample;
    // Where the stored row differs from the sample: column to stored text.
    QHash<QString, QString> storedDifferences;
    // Where a list cell differs from the stored text: column to shown text.
    QHash<QString, QString> shownDifferences;
    // Run on the test's fresh declaration before the page is built.
    std::function<void(Declaration &)> prepare;
    // The table's columns, the required-field set left out.
    QStringList columns;
    // The record columns the list shows, in table order, where a page names
    // its own; else the table's columns.
    QStringList shownColumns;
    // The stored rows' texts by column (bytes as UTF-8 text).
    std::function<QList<QHash<QString, QString>>()> storedRows;

    ListPair storedAs(const QHash<QString, QString> &differences) const;
    ListPair shownAs(const QHash<QString, QString> &differences) const;
    ListPair preparedBy(std::function<void(Declaration &)> preparation) const;
    ListPair showing(const QStringList &columns) const;
    const QStringList &listColumns() const;
    // The stored text expected of a column, and the cell text.
    QString expectedStored(const QString &column) const;
    QString expectedShown(const QString &column) const;
};

// The overseas-venture list's captions and a complete row of it: item 2 of
// the QiMing plan has its own page of it beside the shared one.
const QStringList &overseasVentureCaptions();
const QHash<QString, QString> &overseasVentureSample();

template <typename Page, typename T>
ListPair listPair(RowLimit limit, const QStringList &captions, const QList<int> &hiddenColumns,
                  const QHash<QString, QString> &sample)
{
    ListPair pair;
    pair.pageClass = QString::fromLatin1(Page::staticMetaObject.className());
    pair.tableName = T::tableName();
    pair.makePage = [] { return std::unique_ptr<QWidget>(new Page(nullptr)); };
    pair.limit = limit;
    pair.captions = captions;
    pair.hiddenColumns = hiddenColumns;
    pair.sample = sample;
    for (const QString &column : T::columns()) {
        if (column != QLatin1String("_USE_FOR_CHECK")) {
            pair.columns << column;
        }
    }
    const QStringList columns = pair.columns;
    pair.storedRows = [columns] {
        QList<QHash<QString, QString>> texts;
        for (const T &record : KEP_FOUND(KEPMainModel::getModel()->getAllRecords<T>())) {
            QHash<QString, QString> row;
            for (const QString &column : columns) {
                QVariant value;
                record.getValue(column, value);
                row.insert(column, value.type() == QVariant::ByteArray
                                       ? QString::fromUtf8(value.toByteArray())
                                       : record.getStringOrEmpty(column));
            }
            texts << row;
        }
        return texts;
    };
    return pair;
}

using ListPairs = std::function<QVector<ListPair>()>;

// The runner as a test class over the pairs.
class ListPairTest : public QObject
{
    Q_OBJECT

public:
    explicit ListPairTest(ListPairs pairs);

private slots:
    void initTestCase();
    void cleanup();

    void thePageShowsItsColumnsAndLimit_data();
    void thePageShowsItsColumnsAndLimit();
    void everyDialogInputIsAColumn_data();
    void everyDialogInputIsAColumn();
    void aSampleRowIsStoredAndShownAgainUnchanged_data();
    void aSampleRowIsStoredAndShownAgainUnchanged();
    void aViewedRowOpensReadOnlyAndChangesNothing_data();
    void aViewedRowOpensReadOnlyAndChangesNothing();
    void deletingARowAsksFirst_data();
    void deletingARowAsksFirst();
    void closingATypedRowAsksAndStoresItOnlyWhenSaved_data();
    void closingATypedRowAsksAndStoresItOnlyWhenSaved();
    void returnInARowFieldPressesNoButton_data();
    void returnInARowFieldPressesNoButton();

private:
    void addPairRows();
    const ListPair &pair() const;

    ListPairs m_makePairs;
    QVector<ListPair> m_pairs;
};

// The dialog's inputs: the widgets a user enters values in, without the
// parts of composite fields (a combo box's editor, a PDF field's name edit).
QList<QWidget *> dialogInputs(const QWidget *dialog);

// What a row dialog opened for viewing showed.
struct ViewedRow
{
    // The value of each input as the binding reads it, by name.
    QHash<QString, QString> values;
    // What a user could still change there (changeableWidgets).
    QStringList changeable;
    bool saveEnabled = true;
    // By PDF field that holds a document: the title of the viewer its "查看"
    // opened, "<not viewable>" when that button is hidden or disabled, or
    // "<no document>" for a viewer without the document; and the document's
    // name as its name edit shows it.
    QHash<QString, QString> viewerTitles;
    QHash<QString, QString> documentNames;
};
// Plays a viewer in a row dialog: shows it, lets the read-only pass run,
// reads what it shows and opens every attachment it holds in the PDF viewer
// (whose run the same seam answers); then closes it.
KEPModalRunner::Handler viewing(ViewedRow *seen);

} // namespace KEPPageTest

#define KEP_REGISTER_LIST_PAIRS(pairs)                                                             \
    static const bool registeredListPairs##pairs = [] {                                            \
        KEPPageTest::factories().push_back(                                                        \
            [] { return std::make_unique<KEPPageTest::ListPairTest>(pairs); });                    \
        return true;                                                                               \
    }();
