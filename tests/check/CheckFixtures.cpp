/*
 * Supplies the check tests with declaration data and a window of pages to judge. Code that depends
 * on a record type is instantiated from one template per type and kept as a set of functions under
 * the table's name, so the rest can serve a chain entry knowing only that name. The functions act
 * on the file the main model has open, so a file is chosen first and rows are stored next. The
 * window comes last, because its form pages read the stored row while they are being built.
 */
#include "CheckFixtures.h"

#include "KEPAutoTableWidget.h"
#include "KEPDateComboBoxes.h"
#include "KEPMainModel.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "KEPResultReads.h"
#include "KEPTableBinding.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace CheckTests {

// The list is a local static, built on the first call, because registrations are themselves static
// objects and the order in which source files initialise theirs is not fixed.
std::vector<Factory> &factories()
{
    static std::vector<Factory> list;
    return list;
}

} // namespace CheckTests

namespace CheckFixture {

namespace {

// The list binding wants a row dialog type; the checks never open one.
// A row dialog holding a date field for each date column of T, hidden and
// disabled, as a fresh dialog leaves a field that a key shows or enables
// only later.
template <class T> class FixtureRowDialog : public QDialog
{
public:
    explicit FixtureRowDialog(QWidget *parent) : QDialog(parent)
    {
        const KEPDateRules &rules = tableDateRules<T>();
        for (auto rule = rules.cbegin(); rule != rules.cend(); ++rule) {
            QWidget *field = makeField(*rule);
            field->setObjectName(rule.key());
            // An explicit hide is needed: Qt shows the children of a dialog together with it
            // unless they were hidden by a call of their own.
            field->hide();
            field->setEnabled(false);
        }
    }

private:
    QWidget *makeField(const KEPDateRule &rule)
    {
        switch (rule.kind) {
        case KEPDateRule::Kind::Year:
            return new KEPYearComboBox(this);
        case KEPDateRule::Kind::Month:
            return new KEPYearMonthComboBox(this);
        case KEPDateRule::Kind::Day:
            break;
        }
        if (rule.acceptsNow) {
            return new KEPYearMonthDayNowComboBox(this);
        }
        return new KEPYearMonthDayComboBox(this);
    }
};

// Kept out of pageColumns only; one of these can still be picked as a table's checkableColumn.
const QStringList kRuledColumns = {QStringLiteral("idType"), QStringLiteral("idNumber"),
                                   QStringLiteral("mobileNumber")};

// The type test is whether a default record hands the column out as a string; the text itself is
// thrown away. The required-field set is excluded by name, since it is no input column.
template <class T> bool isTextColumn(const QString &column)
{
    QString text;
    return T().getString(column, text) && column != QLatin1String("_USE_FOR_CHECK");
}

// Changes a copy of each stored row and writes it back, value and required mark in one update.
// With no rows stored it does nothing. A failed update ends this function through QVERIFY, but the
// caller runs on, so the test sees a recorded failure and not an abort.
template <class T> void writeEveryRow(const QString &column, const QVariant &value, bool required)
{
    KEPMainModel *model = KEPMainModel::getModel();
    for (T record : KEP_FOUND(model->getAllRecords<T>())) {
        record.setValue(column, value);
        record.setCheckField(column, required);
        QVERIFY(model->updateRecord(record));
    }
}

// The lambdas capture nothing and ask for the model on every call, so one set, built once, keeps
// working after useDeclarationFile switches to another file.
template <class T> RecordOps makeOps()
{
    RecordOps ops;
    ops.columns = T::columns();
    ops.dateRules = tableDateRules<T>();
    ops.percentNames = tablePercentNames<T>();
    ops.requiredColumns = T::requiredFields();
    for (const KEPColumnDef &column : T::tableDef().columns) {
        if (column.ranking != KEPRankingKind::None) {
            ops.rankingNames.insert(column.name);
        }
        if (column.decimal) {
            ops.decimalNames.insert(column.name);
        }
    }
    const QStringList never = T::neverCheckedFields();
    // The two picks are independent. If the text columns run idType, name, email and none is in
    // the never-checked list, pageColumns becomes name, email while checkableColumn is idType, the
    // first that qualifies.
    for (const QString &column : ops.columns) {
        if (!isTextColumn<T>(column)) {
            continue;
        }
        if (!kRuledColumns.contains(column)) {
            ops.pageColumns.append(column);
        }
        if (ops.checkableColumn.isEmpty() && !never.contains(column)) {
            ops.checkableColumn = column;
        }
    }
    ops.insertFilled = [] {
        T record = filledRecord<T>();
        QVERIFY(KEPMainModel::getModel()->insertRecord(record));
    };
    ops.blankColumn = [](const QString &column) { writeEveryRow<T>(column, QString(), true); };
    ops.setColumn = [](const QString &column, const QString &text, bool required) {
        writeEveryRow<T>(column, text, required);
    };
    ops.putValue = [](const QString &column, const QVariant &value) {
        writeEveryRow<T>(column, value, true);
    };
    ops.removeAll = [] {
        KEPMainModel::getModel()->m_pStorageWapper->storage()->exec(
            QByteArrayLiteral("DELETE FROM ") + T::tableName().toUtf8());
    };
    ops.bindTable = [](KEPAutoTableWidget *table, const QList<QPushButton *> &buttons) {
        // The branch is resolved at compile time, so bindTable is never instantiated for a type
        // that is no list record; for such a type the operation does nothing. A button list that
        // is too short yields null pointers through value().
        if constexpr (T::isListRecord) {
            bindTable<T, FixtureRowDialog<T>>(table, buttons.value(0), buttons.value(1),
                                              buttons.value(2), {}, 99);
        } else {
            Q_UNUSED(table)
            Q_UNUSED(buttons)
        }
    };
    // As the binding shows a page: it knows its unsaved input.
    ops.fillPage = [](QWidget *page) {
        KEPPageBindingDetail::trackInputAgainstStoredRow<T>(page);
        KEPPageBindingDetail::fillFromStoredRow<T>(page);
    };
    ops.readPage = [](QWidget *form) {
        // Reading onto a default record keeps the stored row out of the result, so a test can
        // compare what the form shows with what the file holds.
        const T shown = readPageOnto(form, T());
        QHash<QString, QVariant> values;
        for (const QString &column : T::columns()) {
            QVariant value;
            if (column != QLatin1String("_USE_FOR_CHECK") && shown.getValue(column, value)) {
                values.insert(column, value);
            }
        }
        return values;
    };
    ops.showRow = [](QWidget *form, const QHash<QString, QVariant> &values) {
        T row;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            row.setValue(it.key(), it.value());
        }
        EntityToPage(form, row);
    };
    ops.storedValue = [](const QString &column) {
        T row;
        QVariant value;
        if (KEPTest::readFirst(*KEPMainModel::getModel(), row)) {
            row.getValue(column, value);
        }
        return value;
    };
    return ops;
}

// Built on first use, with one insert for each type that KEP_FOR_EACH_RECORD lists. The hash is
// constant afterwards, which is why recordOps can return references that stay valid for the whole
// run.
const QHash<QString, RecordOps> &allOps()
{
    static const QHash<QString, RecordOps> ops = [] {
        QHash<QString, RecordOps> built;
#define CHECK_FIXTURE_OPS(Type) built.insert(Type::tableName(), makeOps<Type>());
        KEP_FOR_EACH_RECORD(CHECK_FIXTURE_OPS)
#undef CHECK_FIXTURE_OPS
        return built;
    }();
    return ops;
}

} // namespace

QString filledDate(const KEPDateRule &rule)
{
    switch (rule.kind) {
    case KEPDateRule::Kind::Year:
        return QStringLiteral("2020年");
    case KEPDateRule::Kind::Month:
        return QStringLiteral("2020-01");
    case KEPDateRule::Kind::Day:
        break;
    }
    return QStringLiteral("2020-01-01");
}

// The name must belong to a type listed in KEP_FOR_EACH_RECORD; the assertion that checks this is
// dropped from builds without debug checks.
const RecordOps &recordOps(const QString &tableName)
{
    const auto found = allOps().constFind(tableName);
    Q_ASSERT(found != allOps().cend());
    return *found;
}

void useDeclarationFile(const QString &path)
{
    currentDbFilePath = path;
    KEPMainModel::getModel()->resetDb(path, KEPOpenMode::ReadWrite);
    // The tests rewrite the file all the time; it need not survive a crash.
    KEPMainModel::getModel()->m_pStorageWapper->storage()->exec("PRAGMA synchronous = OFF");
}

// Registration and header rows go too, so registerItem and writeWorkingHeader have to come after
// this call. Tables are emptied in hash order, which is arbitrary.
void clearDeclaration()
{
    for (const RecordOps &ops : allOps()) {
        ops.removeAll();
    }
}

// Old registration rows are removed first so that the load can only find the new one. The load
// comes last because the insert bypasses the model, which would otherwise not know the new codes.
void registerItem(qint64 itemCode, qint64 subItemCode, const QString &subItemNames)
{
    KEPMainModel *model = KEPMainModel::getModel();
    recordOps(KEP_Table_Registration::tableName()).removeAll();
    KEP_Table_Registration registration;
    registration.ShenBaoLeiXingBianMa = itemCode;
    registration.ShenBaoZiLeiXingBianMa = subItemCode;
    registration.ShenBaoZiLeiXingMingCheng = subItemNames;
    // The model's own insert would derive the code from the item name.
    QVERIFY(model->m_pStorageWapper->insertRecord(registration));
    QVERIFY(model->loadRegistration().found());
}

void writeWorkingHeader()
{
    recordOps(KEP_Table_Header::tableName()).removeAll();
    KEP_Table_Header header;
    header.ShuJuKuMingCheng = QStringLiteral("KEP_CLIENT");
    header.BanBenHao = QStringLiteral("2");
    QVERIFY(KEPMainModel::getModel()->insertRecord(header));
}

// Several entries of a chain may judge the same table; the list of names seen keeps that at one
// row per table. Rows already in the file are not removed.
void fillDeclaration(qint64 itemCode)
{
    QStringList filled;
    for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(itemCode)) {
        if (!filled.contains(entry.tableName)) {
            filled.append(entry.tableName);
            recordOps(entry.tableName).insertFilled();
        }
    }
}

FixtureMainWindow::FixtureMainWindow(qint64 itemCode, const QStringList &leftOut,
                                     QWidget *finalPage)
    : m_chain(KEPFieldCheckService::checkChain(itemCode))
{
    auto *layout = new QVBoxLayout(this);
    // Size hints of a window are not passed to the offscreen platform, which
    // warns on every show.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_topTabs = new QTabWidget(this);
    layout->addWidget(m_topTabs);
    m_topTabs->addTab(new QWidget, QStringLiteral("填表须知"));

    auto *form = new QWidget;
    auto *formLayout = new QVBoxLayout(form);
    auto *second = new QTabWidget(form);
    formLayout->addWidget(second);
    m_topTabs->addTab(form, QStringLiteral("填写申报书"));

    QTabWidget *third = nullptr;
    // Indexes match m_chain, and the new slots start as null. A page that is left out keeps its
    // null slot, so the entries after it do not shift.
    m_pages.resize(m_chain.size());
    for (int i = 0; i < m_chain.size(); ++i) {
        const QString &name = m_chain.at(i).pageName;
        if (leftOut.contains(name)) {
            continue;
        }
        QWidget *page = buildPage(i);
        // The level depends on the position in the chain: entries 0 and 1 go to the second level,
        // 2 to the third, 3 and 4 to the second, 5 to the third. Leaving a page out therefore
        // never moves another to a different level.
        if (i % 3 != 2) {
            second->addTab(page, name);
            continue;
        }
        // The group tab is created with the first page that needs it, so it does not exist when
        // all such pages are left out.
        if (third == nullptr) {
            auto *group = new QWidget;
            auto *groupLayout = new QVBoxLayout(group);
            third = new QTabWidget(group);
            groupLayout->addWidget(third);
            second->addTab(group, QStringLiteral("group"));
        }
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        // The scroll area becomes the page's owner and the tab's widget, so a search from the tab
        // has to look inside it to reach the page.
        scroll->setWidget(page);
        third->addTab(scroll, name);
    }

    m_finalPage = finalPage;
    if (m_finalPage == nullptr) {
        m_finalPage = new QWidget;
        m_finalPage->setObjectName(QStringLiteral("SharedFinishedPage"));
    }
    // Adding the tab makes the window the owner of the final page, including one passed in by the
    // caller.
    m_topTabs->addTab(m_finalPage, QStringLiteral("完成填报"));
    resize(800, 600);
}

QWidget *FixtureMainWindow::buildPage(int entry)
{
    const KEPCheckEntry &check = m_chain.at(entry);
    const RecordOps &ops = recordOps(check.tableName);
    auto *page = new QWidget;
    page->setObjectName(check.pageName);
    auto *layout = new QVBoxLayout(page);
    if (check.kind == KEPCheckEntry::Table) {
        auto *table = new KEPAutoTableWidget(page);
        table->setObjectName(QStringLiteral("tableWidget"));
        table->setColumnCount(ops.columns.size());
        layout->addWidget(table);
        QList<QPushButton *> buttons;
        for (int i = 0; i < 3; ++i) {
            buttons.append(new QPushButton(page));
            layout->addWidget(buttons.last());
        }
        ops.bindTable(table, buttons);
        m_pages[entry] = page;
        return page;
    }
    // An entry that is neither Table nor Page gets no columns here and so no line edits. The edits
    // must exist under their column names before fillPage runs, since it fills what it finds on
    // the page.
    for (const QString &column : fieldColumnsFor(m_chain, entry)) {
        auto *field = new QLineEdit(page);
        field->setObjectName(column);
        layout->addWidget(field);
    }
    ops.fillPage(page);
    m_pages[entry] = page;
    return page;
}

// Counts the earlier form pages on the same table and skips two columns for each: the first page
// shows columns 0 and 1, the second 2 and 3. With five page columns the third page gets only the
// last, and a fourth gets none. Pages left out of the window still count, so the answer depends on
// the chain alone.
QStringList FixtureMainWindow::fieldColumnsFor(const QVector<KEPCheckEntry> &chain, int entry)
{
    const KEPCheckEntry &check = chain.at(entry);
    if (check.kind != KEPCheckEntry::Page) {
        return {};
    }
    int sharing = 0;
    for (int i = 0; i < entry; ++i) {
        sharing +=
            chain.at(i).kind == KEPCheckEntry::Page && chain.at(i).tableName == check.tableName;
    }
    return recordOps(check.tableName).pageColumns.mid(2 * sharing, 2);
}

// A form entry must have been built, because its page is used without a null check; table()
// instead returns null for a page that was left out.
QList<QWidget *> FixtureMainWindow::fields(int entry) const
{
    QList<QWidget *> widgets;
    for (const QString &column : fieldColumns(entry)) {
        widgets.append(page(entry)->findChild<QWidget *>(column));
    }
    return widgets;
}

KEPAutoTableWidget *FixtureMainWindow::table(int entry) const
{
    QWidget *p = page(entry);
    return p == nullptr ? nullptr
                        : p->findChild<KEPAutoTableWidget *>(QStringLiteral("tableWidget"));
}

} // namespace CheckFixture
