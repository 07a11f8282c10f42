#include "CheckFixtures.h"

#include "KEPBaseButtons.h"
#include "KEPControlAdapter.h"
#include "KEPDateComboBoxes.h"
#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPFieldCaption.h"
#include "KEPFieldCheckService.h"
#include "KEPFieldRules.h"
#include "KEPKeyBinders.h"
#include "KEPMainModel.h"
#include "KEPPageTestSupport.h"
#include "KEPRecords.h"
#include "KEPValidatedLineEdits.h"
#include "PageFixtures.h"
#include "QMChuangXinRenCaiMainPage.h"
#include "QMChuangYeRenCaiMainPage.h"
#include "QiMingFixtures.h"
#include "SharedFinishedPage.h"
#include "TeltFixtures.h"
#include "YYComboBox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>

using namespace KEPPageTest;
using CheckFixture::recordOps;

// The main windows the client opens, over declarations their fixtures make
// complete: the check never replaces what a user typed, and filling a page
// from its row shows that row whatever the page showed before.
namespace {

const qint64 kSpecialSupport = 0x3000;
const qint64 kInnovation = 1;
const qint64 kVenture = 2;

QString itemName(qint64 item)
{
    return item == kSpecialSupport ? QStringLiteral("special support")
                                   : QStringLiteral("item %1").arg(item);
}

QList<QDialog *> shownDialogs()
{
    QList<QDialog *> dialogs;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (dialog != nullptr && dialog->isVisible()) {
            dialogs << dialog;
        }
    }
    return dialogs;
}

// The plan's window as the facade opens it on the working file.
QPointer<QDialog> showThroughTheFacade(int plan)
{
    const QList<QDialog *> before = shownDialogs();
    if (!KEPEdit::getEdit()->showEdit(plan)) {
        return nullptr;
    }
    for (QDialog *dialog : shownDialogs()) {
        if (!before.contains(dialog)) {
            return dialog;
        }
    }
    return nullptr;
}

// A QiMing window, which no start opens: through the window manager's seam.
template <class MainPage> QPointer<QDialog> showThroughTheSeam()
{
    KEPEditManager::setMainPageFactoryForTesting(
        [](const KEP_Table_Registration &) -> QWidget * { return new MainPage; });
    QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
    KEPEditManager::setMainPageFactoryForTesting({});
    if (window != nullptr) {
        window->resize(1366, 768);
        window->show();
        QiMingFixture::runQueuedSetUp();
    }
    return window;
}

// Stores and enters a declaration of the item that passes its check, as its
// fixtures do, and returns the item's window over it.
QPointer<QDialog> openCompleteWindow(Declaration &declaration, qint64 item)
{
    QPointer<QDialog> window;
    if (item == kSpecialSupport) {
        declaration.registerItem(4, item, QStringLiteral("李明"), 0x1000);
        TeltFixture::storeCompleteLists(declaration);
        window = showThroughTheFacade(4);
        if (window != nullptr) {
            TeltFixture::enterCompletePages(window);
        }
    } else if (item == kInnovation) {
        QiMingFixture::storeCompleteDeclaration(declaration, item);
        window = showThroughTheSeam<QMChuangXinRenCaiMainPage>();
    } else if (item == kVenture) {
        QiMingFixture::storeCompleteDeclaration(declaration, item);
        window = showThroughTheSeam<QMChuangYeRenCaiMainPage>();
    } else {
        declaration.registerItem(8, item, QStringLiteral("李明"));
        PageFixture::storeItemLists(declaration, item);
        window = showThroughTheFacade(8);
        if (window != nullptr) {
            PageFixture::enterItemPages(window, item);
        }
    }
    return window;
}

void closeWindow(QPointer<QDialog> window)
{
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A declaration of the item that passes its check, entered in its window,
// with message boxes, file dialogs and row dialogs answered: where the tests
// below start. The window closes when it goes.
struct CompleteWindow
{
    explicit CompleteWindow(qint64 item) : window(openCompleteWindow(declaration, item)) {}
    ~CompleteWindow() { closeWindow(window); }
    CompleteWindow(const CompleteWindow &) = delete;
    CompleteWindow &operator=(const CompleteWindow &) = delete;

    QWidget *page(const QString &name) const { return service->findPageWidget(name); }
    // The final page in front, where a user presses 数据校验.
    void showFinalPage() const { service->revealPage(page(QStringLiteral("SharedFinishedPage"))); }

    KEPTest::DialogAnswering answering;
    Declaration declaration;
    QPointer<QDialog> window;
    KEPFieldCheckService *const service = KEPFieldCheckService::getService();
};

// The chain entry that judges the page, by its class name.
KEPCheckEntry entryOf(qint64 item, const QString &pageName)
{
    for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(item)) {
        if (entry.pageName == pageName) {
            return entry;
        }
    }
    return {};
}

using KEPTest::fileHash;

// What the page's widgets of the columns show, with whether each is enabled
// and visible: all a check judges the page by.
QHash<QString, QStringList> pageState(const QWidget *page, const QStringList &columns)
{
    QHash<QString, QStringList> state;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || !columns.contains(name) || name == QLatin1String("_USE_FOR_CHECK")) {
            continue;
        }
        const QVariant value = KEPControlAdapter(widget).getKEPData();
        const QString shown = value.type() == QVariant::ByteArray
                                  ? QStringLiteral("%1 bytes").arg(value.toByteArray().size())
                                  : value.toString();
        state[name].append(QStringLiteral("%1|%2|%3")
                               .arg(shown, widget->isEnabled() ? "enabled" : "disabled",
                                    widget->isVisibleTo(page) ? "shown" : "hidden"));
    }
    return state;
}

QStringList differences(const QHash<QString, QStringList> &expected,
                        const QHash<QString, QStringList> &actual)
{
    QStringList differing;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (it.value() != actual.value(it.key())) {
            differing << QStringLiteral("%1: %2 instead of %3")
                             .arg(it.key(), actual.value(it.key()).join('/'), it.value().join('/'));
        }
    }
    differing.sort();
    return differing;
}

// A few entries of a combo box: all of a short list, the ends of a long
// reference list.
QList<int> entriesToTry(const QComboBox *box)
{
    QList<int> entries;
    for (int index = 0; index < box->count(); ++index) {
        if (box->count() <= 12 || index < 6 || index == box->count() - 1) {
            entries << index;
        }
    }
    return entries;
}

bool isDateBox(const QComboBox *box)
{
    return qobject_cast<const KEPYearComboBox *>(box) != nullptr ||
           qobject_cast<const KEPYearMonthComboBox *>(box) != nullptr ||
           qobject_cast<const KEPYearMonthDayComboBox *>(box) != nullptr;
}

// The fields of a form page that hold a choice: combo boxes, multi-select
// boxes and yes/no buttons of the record's columns, one per name.
QList<QWidget *> keyFields(const QWidget *page, const QStringList &columns)
{
    QHash<QString, QWidget *> byName;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        byName.insert(widget->objectName(), widget);
    }
    QList<QWidget *> keys;
    for (const QString &column : columns) {
        QWidget *widget = byName.value(column);
        if (qobject_cast<QComboBox *>(widget) != nullptr ||
            qobject_cast<KEPBaseRadioButton *>(widget) != nullptr) {
            keys << widget;
        }
    }
    return keys;
}

// The values a choice is tried with: the entries of a box (all of a short
// list, the ends of a long one), the answers of a yes/no pair.
QStringList keyEntries(QWidget *key)
{
    auto *box = qobject_cast<QComboBox *>(key);
    if (box == nullptr) {
        return {QStringLiteral("是"), QStringLiteral("否"), QString()};
    }
    QStringList entries;
    for (int index : entriesToTry(box)) {
        entries << box->itemText(index);
    }
    return entries;
}

bool changeable(const QWidget *widget, const QWidget *page)
{
    return widget->isEnabled() && widget->isVisibleTo(page);
}

// Hands every page of the item's check chain of the kind given (of any
// kind without one) once, in the chain's order, with its entry and its
// table's record operations to `visit`. The names of the pages handed, in
// that order.
QStringList walkChain(qint64 item, std::optional<KEPCheckEntry::Kind> kind,
                      const std::function<void(const KEPCheckEntry &entry, QWidget *page,
                                               const CheckFixture::RecordOps &ops)> &visit)
{
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    QStringList walked;
    for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(item)) {
        QWidget *page = service->findPageWidget(entry.pageName);
        if ((kind && entry.kind != *kind) || page == nullptr || walked.contains(entry.pageName)) {
            continue;
        }
        walked << entry.pageName;
        visit(entry, page, recordOps(entry.tableName));
    }
    return walked;
}

// Shows every form page of the item's check chain once, in the chain's
// order, and hands it with its name and its table's record operations to
// `visit`. The names of the pages shown, in that order.
QStringList walkFormPages(qint64 item,
                          const std::function<void(const QString &pageName, QWidget *page,
                                                   const CheckFixture::RecordOps &ops)> &visit)
{
    return walkChain(
        item, KEPCheckEntry::Page,
        [&visit](const KEPCheckEntry &entry, QWidget *page, const CheckFixture::RecordOps &ops) {
            KEPFieldCheckService::getService()->revealPage(page);
            visit(entry.pageName, page, ops);
        });
}

// The windows: items 64, 32, 16, special support, 1 and 2.
const std::array<qint64, 6> kWindowItems = {64, 32, 16, kSpecialSupport, kInnovation, kVenture};

// One row per window.
void addWindowRows()
{
    QTest::addColumn<qint64>("item");
    for (qint64 item : kWindowItems) {
        QTest::newRow(qPrintable(itemName(item))) << item;
    }
}

// One row per window, with the least count its sweep compares.
void addSweepRows(const char *countName, const std::array<int, 6> &least)
{
    QTest::addColumn<qint64>("item");
    QTest::addColumn<int>(countName);
    for (size_t row = 0; row < kWindowItems.size(); ++row) {
        QTest::newRow(qPrintable(itemName(kWindowItems.at(row))))
            << kWindowItems.at(row) << least.at(row);
    }
}

enum class Move {
    // Types the text into the field.
    Type,
    // Ticks the entry of a multi-select box.
    Tick,
    // Empties the column in the stored row, behind the untouched page.
    BlankStored,
};

// What the row dialogs' fields of one kind say against the columns the
// table definitions give that kind: each list of every window (a list
// the windows share once), its first row's dialog opened, and its line
// edits of a defined column that `fits` takes for a field of the kind.
struct RowDialogKind
{
    QStringList faults;
    int columns = 0;
    int fields = 0;
};
RowDialogKind
rowDialogFieldsAgainstColumns(const char *kind, QSet<QString> CheckFixture::RecordOps::*defining,
                              const std::function<bool(QLineEdit *, KEPControlAdapter &)> &fits)
{
    RowDialogKind found;
    QStringList walked;
    for (const qint64 item : kWindowItems) {
        const CompleteWindow opened(item);
        if (opened.window == nullptr) {
            found.faults << QStringLiteral("item %1: no window").arg(item);
            continue;
        }
        walkChain(
            item, KEPCheckEntry::Table,
            [&](const KEPCheckEntry &entry, QWidget *page, const CheckFixture::RecordOps &ops) {
                if (walked.contains(entry.pageName)) {
                    return;
                }
                walked << entry.pageName;
                const QSet<QString> &defined = ops.*defining;
                found.columns += defined.size();
                KEPAutoTableWidget *table = tableOf(page);
                if (table == nullptr || table->rowCount() == 0) {
                    found.faults << entry.pageName + QStringLiteral(": no row to open");
                    return;
                }
                KEPModalRunner::pushHandler([&](QDialog *dialog) {
                    QSet<QString> shown;
                    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
                        const QString name = edit->objectName();
                        if (!ops.columns.contains(name)) {
                            continue;
                        }
                        KEPControlAdapter adapter(edit);
                        const QVariant before = adapter.getKEPData();
                        const bool fitting = fits(edit, adapter);
                        adapter.setKEPData(before);
                        if (fitting) {
                            shown.insert(name);
                        }
                    }
                    found.fields += shown.size();
                    if (shown != defined) {
                        QStringList fields = shown.values();
                        QStringList columns = defined.values();
                        fields.sort();
                        columns.sort();
                        found.faults
                            << QStringLiteral("%1: fields %2, %3 columns %4")
                                   .arg(entry.pageName, fields.join(QLatin1Char(',')),
                                        QLatin1String(kind), columns.join(QLatin1Char(',')));
                    }
                    return int(QDialog::Rejected);
                });
                table->setCurrentCell(0, 0);
                emit table->itemDoubleClicked(table->item(0, 0));
            });
    }
    return found;
}

} // namespace

Q_DECLARE_METATYPE(Move)

class WindowCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_checkFile = currentDbFilePath; }
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }
    // The other tests of this program work on the declaration of main.
    void cleanup() { CheckFixture::useDeclarationFile(m_checkFile); }

    // Input left unsaved on a page stops the check there with a message and
    // stays as typed, nothing is stored, and once saved the declaration
    // passes. A page that was not touched is judged by its stored row,
    // multi-select boxes included.
    void theCheckStopsAtUnsavedInputAndKeepsIt_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("column");
        QTest::addColumn<Move>("move");
        QTest::addColumn<QString>("text");
        const QString duty = QStringLiteral("总工程师");
        QTest::newRow("64 duty") << qint64(64) << "ImBasicInfoAdvTechPage"
                                 << "duties" << Move::Type << duty;
        QTest::newRow("32 duty") << qint64(32) << "ImBasicInfoManufPage"
                                 << "duties" << Move::Type << duty;
        QTest::newRow("16 duty") << qint64(16) << "ImBasicInfoEntPage"
                                 << "duties" << Move::Type << duty;
        QTest::newRow("special support duty") << kSpecialSupport << "TeltBasicInfoPage"
                                              << "duties" << Move::Type << duty;
        QTest::newRow("2 employer not working") << kVenture << "QMCY_JiBenXinXi_Page"
                                                << "previousEmployerType" << Move::Type << "未工作";
        QTest::newRow("16 recognition ticked") << qint64(16) << "ImEntInfoInnPage"
                                               << "entRecogn" << Move::Tick << "高新技术企业";
        QTest::newRow("64 recognition ticked") << qint64(64) << "ImEntInfoAdvTechPage"
                                               << "entRecogn" << Move::Tick << "制造业单项冠军企业";
        QTest::newRow("16 recognitions empty in the file")
            << qint64(16) << "ImEntInfoInnPage"
            << "entRecogn" << Move::BlankStored << QString();
        QTest::newRow("16 certificates empty in the file")
            << qint64(16) << "ImEntInfoInnPage"
            << "entMsCert" << Move::BlankStored << QString();
    }
    void theCheckStopsAtUnsavedInputAndKeepsIt()
    {
        QFETCH(qint64, item);
        QFETCH(QString, page);
        QFETCH(QString, column);
        QFETCH(Move, move);
        QFETCH(QString, text);
        const CompleteWindow opened(item);
        QVERIFY(opened.window != nullptr);
        KEPFieldCheckService *service = opened.service;
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));
        QWidget *shown = opened.page(page);
        QVERIFY(shown != nullptr);
        const CheckFixture::RecordOps &ops = recordOps(entryOf(item, page).tableName);
        QWidget *field = child(shown, column);
        QVERIFY(field != nullptr);
        KEPMessageBox::clear();

        if (move == Move::BlankStored) {
            ops.blankColumn(column);
            QVERIFY(!service->checkAll());
            QVERIFY(shown->isVisible());
            QVERIFY2(!shownTexts().contains(KEPFieldCheckService::unsavedPageMessage()),
                     qPrintable(shownTexts().join('\n')));
            QCOMPARE(textOf(shown, column), QString());
            QVERIFY(isMarked(field));
            return;
        }
        // The user goes to the page, changes it and presses 数据校验 on the
        // final page.
        service->revealPage(shown);
        if (move == Move::Tick) {
            tick(qobject_cast<YYComboBox *>(field), text);
        } else {
            setText(shown, column, text);
        }
        const QString typed = textOf(shown, column);
        QVERIFY(typed.contains(text));
        const QHash<QString, QStringList> left = pageState(shown, ops.columns);
        const QByteArray stored = fileHash(opened.declaration.path());
        opened.showFinalPage();

        QVERIFY(!service->checkAll());
        QVERIFY(shown->isVisible());
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
        QCOMPARE(KEPMessageBox::last().text, KEPFieldCheckService::unsavedPageMessage());
        QCOMPARE(KEPMessageBox::last().button, QStringLiteral("确定"));
        const QStringList changed = differences(left, pageState(shown, ops.columns));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
        QCOMPARE(fileHash(opened.declaration.path()), stored);

        child<QAbstractButton>(shown, QStringLiteral("saveButton"))->click();
        QCOMPARE(ops.storedValue(column).toString(), typed);
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));
        QVERIFY(opened.page(QStringLiteral("SharedFinishedPage"))->isVisible());
    }

    // While another program holds the file past the wait, the check stops at
    // the page it cannot read: the page keeps what it shows, unmarked, the
    // box names the cause and a save stores nothing. Once the file is let
    // go, the check passes and the page saves.
    void aReadTheCheckCannotMakeKeepsThePageAndNoSaveFollows_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("page");
        QTest::newRow("64 basic information") << qint64(64) << "ImBasicInfoAdvTechPage";
        QTest::newRow("1 basic information") << kInnovation << "QMCX_JiBenXinXi_Page";
    }
    void aReadTheCheckCannotMakeKeepsThePageAndNoSaveFollows()
    {
        QFETCH(qint64, item);
        QFETCH(QString, page);
        const CompleteWindow opened(item);
        QVERIFY(opened.window != nullptr);
        const QString busy = QStringLiteral("申报文件正被其他程序使用：") + currentDbFilePath;
        KEPFieldCheckService *service = opened.service;
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));
        QWidget *shown = opened.page(page);
        QVERIFY(shown != nullptr);
        const CheckFixture::RecordOps &ops = recordOps(entryOf(item, page).tableName);
        const QHash<QString, QStringList> left = pageState(shown, ops.columns);
        QVERIFY(!left.isEmpty());
        const QByteArray stored = fileHash(opened.declaration.path());
        KEPMessageBox::clear();

        FileHeldElsewhere held;
        QVERIFY(held.isHolding());
        QVERIFY(!service->checkAll());
        QVERIFY(shown->isVisible());
        QCOMPARE(shownTexts(), QStringList({busy}));
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
        QCOMPARE(KEPMessageBox::last().button, QStringLiteral("确定"));
        QStringList changed = differences(left, pageState(shown, ops.columns));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
        const QList<QWidget *> fields = shown->findChildren<QWidget *>();
        QVERIFY(std::none_of(fields.cbegin(), fields.cend(), &isMarked));

        // The final page's 数据校验 adds no word of an incomplete declaration.
        KEPMessageBox::clear();
        opened.showFinalPage();
        qobject_cast<SharedFinishedPage *>(opened.page(QStringLiteral("SharedFinishedPage")))
            ->onVerifyData();
        QCOMPARE(shownTexts(), QStringList({busy}));
        QVERIFY(shown->isVisible());

        child<QAbstractButton>(shown, QStringLiteral("saveButton"))->click();
        QCOMPARE(KEPMessageBox::last().text, busy);
        changed = differences(left, pageState(shown, ops.columns));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
        held.release();
        QCOMPARE(fileHash(opened.declaration.path()), stored);

        KEPMessageBox::clear();
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));
        service->revealPage(shown);
        child<QAbstractButton>(shown, QStringLiteral("saveButton"))->click();
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));
    }

    // A window built while another program holds the file (past the wait)
    // waits for it once and says so in at most one box; once the file is
    // let go, every page the user comes to shows its stored values and
    // saves.
    void aWindowBuiltWhileTheFileIsHeldWaitsOnceAndSaysSoOnce_data() { addWindowRows(); }
    void aWindowBuiltWhileTheFileIsHeldWaitsOnceAndSaysSoOnce()
    {
        QFETCH(qint64, item);
        const int wait = 3000;
        CompleteWindow opened(item);
        QVERIFY(opened.window != nullptr);
        KEPFieldCheckService *service = opened.service;
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));
        QList<KEPCheckEntry> pages;
        QHash<QString, QHash<QString, QStringList>> stored;
        for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(item)) {
            QWidget *page = opened.page(entry.pageName);
            if (entry.kind != KEPCheckEntry::Page || page == nullptr ||
                page->findChild<QAbstractButton *>(QStringLiteral("saveButton")) == nullptr) {
                continue;
            }
            service->revealPage(page);
            pages << entry;
            stored.insert(entry.pageName, pageState(page, recordOps(entry.tableName).columns));
        }
        QVERIFY(pages.size() >= 3);
        closeWindow(opened.window);

        // Building and showing the window is one act, as the client's start
        // makes it.
        const auto build = [item]() -> QPointer<QDialog> {
            const KEPMainModel::Act act;
            if (item == kInnovation) {
                return showThroughTheSeam<QMChuangXinRenCaiMainPage>();
            }
            if (item == kVenture) {
                return showThroughTheSeam<QMChuangYeRenCaiMainPage>();
            }
            QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
            if (window != nullptr) {
                window->resize(1366, 768);
                window->show();
            }
            return window;
        };
        // What the window takes to build over a file it can read.
        QElapsedTimer waited;
        waited.start();
        opened.window = build();
        const qint64 unheld = waited.elapsed();
        QVERIFY(opened.window != nullptr);
        closeWindow(opened.window);

        KEPMessageBox::clear();
        FileHeldElsewhere held;
        QVERIFY(held.isHolding());
        KEPMainModel::getModel()->m_pStorageWapper->storage()->setBusyTimeoutForTesting(wait);
        waited.restart();
        opened.window = build();
        const qint64 elapsed = waited.elapsed();
        QVERIFY(opened.window != nullptr);
        qInfo("window %lld built over a held file in %lld ms (%lld ms over a free one, busy "
              "timeout %d ms), %d box(es)",
              item, elapsed, unheld, wait, int(shownTexts().size()));
        QVERIFY2(shownTexts().size() <= 1, qPrintable(shownTexts().join('\n')));
        // One wait, not one per read: every window reads the file more than
        // once while it is built.
        QVERIFY2(elapsed < unheld + wait + wait / 2,
                 qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
        held.release();

        for (const KEPCheckEntry &entry : qAsConst(pages)) {
            QWidget *page = opened.page(entry.pageName);
            QVERIFY2(page != nullptr, qPrintable(entry.pageName));
            KEPMessageBox::clear();
            // The page the window opened on is read by its save, the others
            // as the user comes to them.
            service->revealPage(page);
            child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
            QVERIFY2(shownTexts().contains(QStringLiteral("保存成功")),
                     qPrintable(entry.pageName + QLatin1Char('\n') + shownTexts().join('\n')));
            const QStringList changed = differences(
                stored.value(entry.pageName), pageState(page, recordOps(entry.tableName).columns));
            QVERIFY2(changed.isEmpty(),
                     qPrintable(entry.pageName + QLatin1Char('\n') + changed.join('\n')));
        }
    }

    // The check that stops at a field gives it the focus, however far down
    // the page it lies: the lowest field of each window's first page. That
    // it is scrolled into view is judged on a real display (tests/xcb).
    void theCheckFocusesTheLowestFieldItStopsAt_data() { addWindowRows(); }
    void theCheckFocusesTheLowestFieldItStopsAt()
    {
        QFETCH(qint64, item);
        const CompleteWindow opened(item);
        QPointer<QDialog> window = opened.window;
        QVERIFY(window != nullptr);
        window->showNormal();
        window->resize(1366, 768);
        KEPFieldCheckService *service = opened.service;
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));
        const KEPCheckEntry entry = KEPFieldCheckService::checkChain(item).first();
        QCOMPARE(entry.kind, KEPCheckEntry::Page);
        QWidget *page = opened.page(entry.pageName);
        QVERIFY(page != nullptr);
        const CheckFixture::RecordOps &ops = recordOps(entry.tableName);

        // The lowest field the check judges on the page.
        service->revealPage(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget *lowest = lowestField(page, ops.columns);
        QVERIFY(lowest != nullptr);
        auto *area = qobject_cast<QScrollArea *>(page->parentWidget()->parentWidget());
        QVERIFY2(area != nullptr, "the page sits in its scroll area");
        area->verticalScrollBar()->setValue(0);
        opened.showFinalPage();

        ops.blankColumn(lowest->objectName());
        QVERIFY(!service->checkAll());
        QVERIFY(page->isVisible());
        QVERIFY2(isMarked(lowest), qPrintable(lowest->objectName()));
        QWidget *focused = window->focusWidget();
        QVERIFY2(focused == lowest,
                 qPrintable(lowest->objectName() + " / focus: " +
                            (focused != nullptr ? focused->objectName() : QStringLiteral("none"))));
    }

    // Wherever the check stops, the field that stopped it is marked and in
    // view: for every field the check judges on every form page of the
    // window (shown, enabled, a value due; yes/no buttons and pictures
    // included), the complete declaration with that one column emptied stops
    // the check on that page with the field marked, every button of a yes/no
    // group with it, and shown whole in its scroll area from the page's top.
    void everyFieldTheCheckJudgesStopsItMarkedAndInView_data()
    {
        addSweepRows("leastFields", {84, 78, 100, 118, 87, 101});
    }
    void everyFieldTheCheckJudgesStopsItMarkedAndInView()
    {
        QFETCH(qint64, item);
        QFETCH(int, leastFields);
        const CompleteWindow opened(item);
        QPointer<QDialog> window = opened.window;
        QVERIFY(window != nullptr);
        window->showNormal();
        window->resize(1366, 768);
        KEPFieldCheckService *service = opened.service;
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));

        const QList<FieldTarget> targets =
            formFieldTargets(item, [](QWidget *page, const CheckFixture::RecordOps &ops) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                return judgedFields(page, ops.columns);
            });
        const int radioGroups =
            int(std::count_if(targets.cbegin(), targets.cend(), [](const FieldTarget &target) {
                return qobject_cast<QRadioButton *>(target.field) != nullptr;
            }));
        QWidget *finalPage = opened.page(QStringLiteral("SharedFinishedPage"));
        QVERIFY(finalPage != nullptr);
        QStringList faults;
        int stopped = 0;
        for (const FieldTarget &target : targets) {
            QVERIFY(target.page && target.field);
            const QString column = target.field->objectName();
            const QString where = target.pageName + QLatin1Char(' ') + column;
            if (QScrollArea *area = scrollAreaAround(target.field)) {
                area->verticalScrollBar()->setValue(0);
            }
            withStoredText(service, *target.ops, column, std::nullopt, finalPage, [&] {
                const QString missed = missedStop(service, target.page);
                if (!missed.isEmpty()) {
                    faults << where + missed;
                } else if (!isMarkedWithItsGroup(target.field)) {
                    faults << where + QStringLiteral(": not marked");
                } else if (!showsInItsScrollArea(target.field) && !broughtAnotherIntoView(window)) {
                    QScrollArea *area = scrollAreaAround(target.field);
                    const QRect shownAt(target.field->mapTo(area->viewport(), QPoint()),
                                        target.field->size());
                    QWidget *focused = window->focusWidget();
                    faults << where +
                                  QStringLiteral(": not in view (%1,%2 %3x%4 in %5x%6), focus %7")
                                      .arg(shownAt.x())
                                      .arg(shownAt.y())
                                      .arg(shownAt.width())
                                      .arg(shownAt.height())
                                      .arg(area->viewport()->width())
                                      .arg(area->viewport()->height())
                                      .arg(focused != nullptr ? focused->objectName()
                                                              : QStringLiteral("none"));
                } else {
                    ++stopped;
                }
            });
        }
        // The declaration is whole again.
        service->revealPage(finalPage);
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QCOMPARE(stopped, targets.size());
        QVERIFY2(targets.size() >= leastFields, qPrintable(QString::number(targets.size())));
        // Every window but item 16's asks whether experts are to be avoided.
        QCOMPARE(radioGroups, item == 16 ? 0 : 1);
    }

    // A text a decimal field cannot read, stored in its column, stops the
    // check on the field's page with the field marked and showing the text
    // as it stands: the field and the check judge a stored row alike. Every
    // decimal field of every form page of the window, in turn.
    void aStoredTextNoDecimalFieldReadsStopsTheCheckAtItsField_data()
    {
        addSweepRows("leastFields", {3, 7, 21, 34, 7, 22});
    }
    void aStoredTextNoDecimalFieldReadsStopsTheCheckAtItsField()
    {
        QFETCH(qint64, item);
        QFETCH(int, leastFields);
        const CompleteWindow opened(item);
        QVERIFY(opened.window != nullptr);
        KEPFieldCheckService *service = opened.service;
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));

        const QList<FieldTarget> targets =
            formFieldTargets(item, [](QWidget *page, const CheckFixture::RecordOps &ops) {
                return lineEditsOfKind(page, ops.columns, [](const QLineEdit *edit) {
                    const auto *decimal = dynamic_cast<const KEPValidatedLineEdit *>(edit);
                    return decimal != nullptr && decimal->decimals() > 0;
                });
            });
        QWidget *finalPage = opened.page(QStringLiteral("SharedFinishedPage"));
        QVERIFY(finalPage != nullptr);
        const QStringList texts = {QStringLiteral("十二点五万"), QString(309, QLatin1Char('9'))};
        QStringList faults;
        int stopped = 0;
        for (const FieldTarget &target : targets) {
            QVERIFY(target.page && target.field);
            const QString column = target.field->objectName();
            const auto *edit = qobject_cast<const QLineEdit *>(target.field.data());
            for (const QString &text : texts) {
                const QString where =
                    QStringLiteral("%1 %2 \"%3\"").arg(target.pageName, column, text.left(12));
                withStoredText(service, *target.ops, column, text, finalPage, [&] {
                    const QString missed = missedStop(service, target.page);
                    if (!missed.isEmpty()) {
                        faults << where + missed;
                    } else if (!isMarked(edit)) {
                        faults << where + QStringLiteral(": not marked");
                    } else if (edit->text() != text) {
                        faults << where + QStringLiteral(": shows \"%1\"").arg(edit->text());
                    } else {
                        ++stopped;
                    }
                });
            }
        }
        service->revealPage(finalPage);
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QCOMPARE(stopped, targets.size() * texts.size());
        qInfo("%d decimal fields", int(targets.size()));
        QVERIFY2(targets.size() >= leastFields, qPrintable(QString::number(targets.size())));
    }

    // A text of blanks alone is no answer: a tab stored in the column of
    // each text field the check judges on a form page stops the check on
    // that page with the field marked and showing the tab as stored; a tab
    // in a list's required text column stops it at that list with the
    // first row's cell marked alone. Every window.
    void aTabAloneStopsTheCheckAtItsFieldOrList_data()
    {
        addSweepRows("leastFields", {40, 38, 55, 68, 40, 54});
    }
    void aTabAloneStopsTheCheckAtItsFieldOrList()
    {
        QFETCH(qint64, item);
        QFETCH(int, leastFields);
        const QString tab = QStringLiteral("\t");
        const CompleteWindow opened(item);
        QVERIFY(opened.window != nullptr);
        KEPFieldCheckService *service = opened.service;
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));

        const QList<FieldTarget> targets =
            formFieldTargets(item, [](QWidget *page, const CheckFixture::RecordOps &ops) {
                QList<QWidget *> texts;
                for (QWidget *field : judgedFields(page, ops.columns)) {
                    const bool lineEdit =
                        qobject_cast<QLineEdit *>(field) != nullptr &&
                        qobject_cast<QComboBox *>(field->parentWidget()) == nullptr;
                    if (lineEdit || qobject_cast<QTextEdit *>(field) != nullptr) {
                        texts << field;
                    }
                }
                return texts;
            });
        QWidget *finalPage = opened.page(QStringLiteral("SharedFinishedPage"));
        QVERIFY(finalPage != nullptr);
        QStringList faults;
        int stopped = 0;
        for (const FieldTarget &target : targets) {
            QVERIFY(target.page && target.field);
            const QString column = target.field->objectName();
            const QString where = target.pageName + QLatin1Char(' ') + column;
            withStoredText(service, *target.ops, column, tab, finalPage, [&] {
                const QString missed = missedStop(service, target.page);
                if (!missed.isEmpty()) {
                    faults << where + missed;
                } else if (!isMarked(target.field)) {
                    faults << where + QStringLiteral(": not marked");
                } else if (KEPControlAdapter(target.field).getKEPData().toString() != tab) {
                    faults << where +
                                  QStringLiteral(": shows \"%1\"")
                                      .arg(KEPControlAdapter(target.field).getKEPData().toString());
                } else {
                    ++stopped;
                }
            });
        }

        int lists = 0;
        walkChain(
            item, KEPCheckEntry::Table,
            [&](const KEPCheckEntry &entry, QWidget *page, const CheckFixture::RecordOps &ops) {
                QString column;
                for (const QString &required : ops.requiredColumns) {
                    const QVariant value = ops.storedValue(required);
                    if (value.type() == QVariant::String && !ops.dateRules.contains(required) &&
                        !ops.percentNames.contains(required) &&
                        !ops.decimalNames.contains(required) &&
                        !ops.rankingNames.contains(required)) {
                        column = required;
                        break;
                    }
                }
                if (column.isEmpty() || !ops.storedValue(column).isValid()) {
                    return;
                }
                ++lists;
                const QString where = entry.pageName + QLatin1Char(' ') + column;
                withStoredText(service, ops, column, tab, finalPage, [&] {
                    const QString missed = missedStop(service, page);
                    if (!missed.isEmpty()) {
                        faults << where + missed;
                    } else if (markedColumns(tableOf(page), 0) != QStringList{column}) {
                        faults << where + QStringLiteral(": marks ") +
                                      markedColumns(tableOf(page), 0).join(QLatin1Char(' '));
                    }
                });
            });
        service->revealPage(finalPage);
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QCOMPARE(stopped, targets.size());
        qInfo("%d text fields, %d lists", int(targets.size()), lists);
        QVERIFY2(targets.size() >= leastFields, qPrintable(QString::number(targets.size())));
        QVERIFY(lists > 0);
    }

    // A line break stored after an e-mail address or a mobile number: 数据校验
    // stops at its field, marked and showing it as stored, and its box names
    // the line break with the field's caption instead of only saying the
    // declaration is incomplete. Every e-mail and mobile field of every form
    // page of the window, in turn.
    void aStoredLineBreakIsNamedByTheCheck_data()
    {
        addSweepRows("leastFields", {1, 2, 1, 2, 2, 2});
    }
    void aStoredLineBreakIsNamedByTheCheck()
    {
        QFETCH(qint64, item);
        QFETCH(int, leastFields);
        const CompleteWindow opened(item);
        QVERIFY(opened.window != nullptr);
        KEPFieldCheckService *service = opened.service;
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));
        const QList<FieldTarget> targets =
            formFieldTargets(item, [](QWidget *page, const CheckFixture::RecordOps &ops) {
                return lineEditsOfKind(page, ops.columns, [](const QLineEdit *edit) {
                    return dynamic_cast<const KEPEmailLineEdit *>(edit) != nullptr ||
                           dynamic_cast<const KEPMobilePhoneLineEdit *>(edit) != nullptr;
                });
            });
        auto *finalPage =
            qobject_cast<SharedFinishedPage *>(opened.page(QStringLiteral("SharedFinishedPage")));
        QVERIFY(finalPage != nullptr);
        QStringList faults;
        for (const FieldTarget &target : targets) {
            QVERIFY(target.page && target.field);
            const QString column = target.field->objectName();
            const QString where = target.pageName + QLatin1Char(' ') + column;
            const auto *edit = qobject_cast<const QLineEdit *>(target.field.data());
            const QString text = target.ops->storedValue(column).toString() + QStringLiteral("\n");
            withStoredText(service, *target.ops, column, text, finalPage, [&] {
                finalPage->onVerifyData();
                const QString said = KEPMessageBox::last().text;
                if (!target.page->isVisible()) {
                    faults << where + QStringLiteral(": the check stops elsewhere, saying ") + said;
                } else if (!isMarked(edit) || edit->text() != text) {
                    faults << where + QStringLiteral(": not marked, or shows \"%1\"")
                                          .arg(edit->text().toHtmlEscaped());
                } else if (said != KEPFieldCaption(target.field) +
                                       QStringLiteral(" 含有换行，请检查。") ||
                           KEPMessageBox::shown().size() != 1) {
                    faults << where + QStringLiteral(": says ") +
                                  KEPPageTest::shownTexts().join(QStringLiteral("; "));
                }
            });
        }
        // Another gap is still said to be one of completeness.
        if (!targets.isEmpty()) {
            const FieldTarget &first = targets.first();
            QString said;
            withStoredText(service, *first.ops, first.field->objectName(), std::nullopt, finalPage,
                           [&] {
                               finalPage->onVerifyData();
                               said = KEPMessageBox::last().text;
                           });
            QCOMPARE(said, QStringLiteral("填报数据不完整，请补充信息后再次校验。"));
        }
        service->revealPage(finalPage);
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        qInfo("%d e-mail and mobile fields", int(targets.size()));
        QVERIFY2(targets.size() >= leastFields, qPrintable(QString::number(targets.size())));
    }

    // Every page that asks whether experts are to be avoided warns on save
    // of an answer the check will refuse, and stores it all the same: the
    // question left open, or "有" without the list.
    void aCommitmentPageWarnsOnSaveOfAnOpenQuestion_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("warning");
        const QString question = QStringLiteral("在匿名评审过程中是否有需要回避的专家和单位");
        const QList<QPair<qint64, QString>> pages = {
            {64, QStringLiteral("ImCommitmentPage")},
            {32, QStringLiteral("ImCommitmentPage")},
            {kSpecialSupport, QStringLiteral("TeltSituationAndFuturePlanPage")},
            {kInnovation, QStringLiteral("QMChuangXinRenCaiPlanAndPromisePage")},
            {kVenture, QStringLiteral("QMCY_TuanDuiTouRongZhi_Page")},
        };
        for (const auto &page : pages) {
            const QString name = itemName(page.first);
            QTest::newRow(qPrintable(name + QStringLiteral(" unanswered")))
                << page.first << page.second << QString() << question + QStringLiteral("未选择");
            QTest::newRow(qPrintable(name + QStringLiteral(" yes without a list")))
                << page.first << page.second << QStringLiteral("是")
                << question + QStringLiteral("不能为空");
            QTest::newRow(qPrintable(name + QStringLiteral(" no")))
                << page.first << page.second << QStringLiteral("否") << QString();
        }
    }
    void aCommitmentPageWarnsOnSaveOfAnOpenQuestion()
    {
        QFETCH(qint64, item);
        QFETCH(QString, page);
        QFETCH(QString, answer);
        QFETCH(QString, warning);
        const CompleteWindow opened(item);
        QVERIFY(opened.window != nullptr);
        QWidget *shown = opened.page(page);
        QVERIFY(shown != nullptr);
        opened.service->revealPage(shown);
        auto *yes = child<QRadioButton>(shown, QStringLiteral("avoidance"));
        auto *list = child<QTextEdit>(shown, QStringLiteral("avoidancePersonnel"));
        QVERIFY(yes != nullptr && list != nullptr);
        KEPControlAdapter(yes).setKEPData(answer);
        if (!answer.isEmpty()) {
            list->setPlainText(answer == QStringLiteral("是") ? QString() : QStringLiteral("无"));
        }
        QCOMPARE(KEPControlAdapter(yes).getKEPData().toString(), answer);
        QVERIFY(KEPBindAvoidance::listOf(yes) == list);
        QCOMPARE(list->isEnabled(), answer == QStringLiteral("是"));
        KEPMessageBox::clear();

        child<QAbstractButton>(shown, QStringLiteral("saveButton"))->click();
        const QStringList expected = warning.isEmpty()
                                         ? QStringList{QStringLiteral("保存成功")}
                                         : QStringList{warning, QStringLiteral("保存成功")};
        QVERIFY2(shownTexts() == expected, qPrintable(shownTexts().join('|')));
        if (!warning.isEmpty()) {
            QCOMPARE(KEPMessageBox::shown().first().title, QStringLiteral("警告"));
        }
        QCOMPARE(recordOps(entryOf(item, page).tableName)
                     .storedValue(QStringLiteral("avoidance"))
                     .toString(),
                 answer);
    }

    // Whatever a user chose on a form page, filling it from its stored row
    // shows that row again: every field of the row, enabled and shown as
    // after the save, on every form page of every window.
    void fillingAPageFromItsRowShowsTheRowWhateverWasChosen_data() { addWindowRows(); }
    void fillingAPageFromItsRowShowsTheRowWhateverWasChosen()
    {
        QFETCH(qint64, item);
        const CompleteWindow opened(item);
        QVERIFY(opened.window != nullptr);
        QStringList faults;
        const QStringList walked = walkFormPages(
            item, [&](const QString &pageName, QWidget *page, const CheckFixture::RecordOps &ops) {
                const QHash<QString, QStringList> saved = pageState(page, ops.columns);
                const auto refillAndCompare = [&](const QString &choice) {
                    ops.fillPage(page);
                    const QStringList differing = differences(saved, pageState(page, ops.columns));
                    if (!differing.isEmpty()) {
                        faults << QStringLiteral("%1 after %2: %3")
                                      .arg(pageName, choice, differing.join(QStringLiteral("; ")));
                    }
                };
                for (QWidget *widget : page->findChildren<QWidget *>()) {
                    const QString name = widget->objectName();
                    if (!ops.columns.contains(name) || !changeable(widget, page)) {
                        continue;
                    }
                    if (auto *multi = qobject_cast<YYComboBox *>(widget)) {
                        for (int index = 0; index < multi->count(); ++index) {
                            const QString entryText = multi->itemText(index);
                            const bool ticked = multi->getKEPText().split(',').contains(entryText);
                            tick(multi, entryText, !ticked);
                            refillAndCompare(name + QLatin1Char('=') + entryText);
                        }
                    } else if (auto *box = qobject_cast<QComboBox *>(widget)) {
                        for (int index : entriesToTry(box)) {
                            const QString chosen = box->itemText(index);
                            if (isDateBox(box)) {
                                // A date is typed or picked from a calendar,
                                // and no rule follows it.
                                box->setCurrentIndex(index);
                            } else {
                                QVERIFY2(KEPTest::chooseEntry(box, chosen), qPrintable(name));
                            }
                            refillAndCompare(name + QLatin1Char('=') + chosen);
                        }
                    }
                }
                for (QRadioButton *radio : page->findChildren<QRadioButton *>()) {
                    if (changeable(radio, page) && !radio->isChecked()) {
                        radio->click();
                        refillAndCompare(radio->objectName());
                    }
                }
            });
        QVERIFY(!walked.isEmpty());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // A stored row shows exactly as stored, whatever value its key fields
    // hold: for every entry of every choice on every form page (a key of
    // the fields that follow it, or not), a row holding that entry and a
    // value in every other field, the fields that entry disables or hides
    // included, is filled into the page in one pass and read back equal.
    void aStoredRowShowsExactlyWhateverItsKeysHold_data()
    {
        addSweepRows("leastEntries", {150, 150, 150, 150, 150, 150});
    }
    void aStoredRowShowsExactlyWhateverItsKeysHold()
    {
        QFETCH(qint64, item);
        QFETCH(int, leastEntries);
        const CompleteWindow opened(item);
        QVERIFY(opened.window != nullptr);
        QStringList faults;
        int swept = 0;
        int expected = 0;
        int comparedFields = 0;
        const QStringList walked = walkFormPages(item, [&](const QString &pageName, QWidget *page,
                                                           const CheckFixture::RecordOps &ops) {
            const QList<QWidget *> keys = keyFields(page, ops.columns);
            for (QWidget *key : keys) {
                const QStringList entries = keyEntries(key);
                expected += entries.size();
                for (const QString &value : entries) {
                    // The row: the entry in the key, a value in every other
                    // field, as the form gives them back.
                    KEPControlAdapter(key).setKEPData(value);
                    QStringList others = ops.columns;
                    others.removeAll(key->objectName());
                    fillEveryField(page, others, {}, true);
                    KEPControlAdapter(key).setKEPData(value);
                    const QHash<QString, QVariant> row = ops.readPage(page);
                    // Another row shown before, then this one.
                    ops.showRow(page, {});
                    ops.showRow(page, row);
                    const QHash<QString, QVariant> shown = ops.readPage(page);
                    ++swept;
                    for (auto it = row.cbegin(); it != row.cend(); ++it) {
                        ++comparedFields;
                        if (shown.value(it.key()) != it.value()) {
                            faults << QStringLiteral("%1 %2=%3: %4 shows \"%5\" instead of \"%6\"")
                                          .arg(pageName, key->objectName(), value, it.key(),
                                               shown.value(it.key()).toString(),
                                               it.value().toString());
                        }
                    }
                }
            }
            ops.fillPage(page);
        });
        QVERIFY(!walked.isEmpty());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QCOMPARE(swept, expected);
        QVERIFY2(swept >= leastEntries, qPrintable(QString::number(swept)));
        QVERIFY(comparedFields > swept);
    }

    // Every date field of every form page and row dialog that the check
    // judges takes the kind, the "至今" and the bound of the column it edits
    // from the column's table definition, which is also what the check
    // judges stored rows by.
    void everyDateFieldTakesTheRuleOfItsColumn()
    {
        QStringList faults;
        int compared = 0;
        int listDateColumns = 0;
        const auto compare = [&](const QWidget *form, const QString &where,
                                 const CheckFixture::RecordOps &ops) {
            for (const QWidget *widget : form->findChildren<QWidget *>()) {
                KEPDateRule shown;
                if (!ops.columns.contains(widget->objectName()) || !dateRuleOf(widget, &shown)) {
                    continue;
                }
                ++compared;
                const auto defined = ops.dateRules.constFind(widget->objectName());
                if (defined == ops.dateRules.cend()) {
                    faults << where + QStringLiteral(": %1 has no date kind in its table")
                                          .arg(widget->objectName());
                } else if (defined->kind != shown.kind || defined->acceptsNow != shown.acceptsNow ||
                           defined->untilToday != shown.untilToday) {
                    faults << where + QStringLiteral(": %1 differs from its column")
                                          .arg(widget->objectName());
                }
            }
        };
        for (const qint64 item :
             {kInnovation, kVenture, qint64(16), qint64(32), qint64(64), kSpecialSupport}) {
            const CompleteWindow opened(item);
            QVERIFY(opened.window != nullptr);
            walkChain(
                item, std::nullopt,
                [&](const KEPCheckEntry &entry, QWidget *page, const CheckFixture::RecordOps &ops) {
                    const QString where = itemName(item) + QLatin1Char(' ') + entry.pageName;
                    if (entry.kind == KEPCheckEntry::Page) {
                        compare(page, where, ops);
                        return;
                    }
                    KEPAutoTableWidget *table = tableOf(page);
                    if (ops.dateRules.isEmpty() || table == nullptr) {
                        return;
                    }
                    listDateColumns += ops.dateRules.size();
                    if (table->rowCount() == 0) {
                        faults << where + QStringLiteral(": no row to open");
                        return;
                    }
                    KEPModalRunner::pushHandler([&](QDialog *dialog) {
                        compare(dialog, where + QStringLiteral(" row dialog"), ops);
                        return int(QDialog::Rejected);
                    });
                    table->setCurrentCell(0, 0);
                    emit table->itemDoubleClicked(table->item(0, 0));
                });
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // Each list's dialog edits every date column of its table.
        QVERIFY2(compared >= listDateColumns && listDateColumns >= 40,
                 qPrintable(QStringLiteral("%1 fields, %2 list date columns")
                                .arg(compared)
                                .arg(listDateColumns)));
    }

    // A stored list row is judged by the date rule of each column, as its
    // table defines it and the row dialog's fields take it: a row whose date
    // the rule refuses (older files) stops the check at its list with the
    // cell marked, one of every plan's lists.
    void aStoredDateTheRowDialogRefusesStopsTheCheckAtItsList_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("passes");
        const auto row = [](const char *name, qint64 item, const char *page, const char *column,
                            const QString &text, bool passes, bool required = true) {
            QTest::newRow(name) << item << page << column << text << required << passes;
        };
        const char *qmEdu = "SharedEduBackgroudPage";
        const char *imEdu = "ImEduBackgroudPage";
        const char *teltEdu = "TeltEduBackgroudPage";
        const QString now = QStringLiteral("至今");
        row("1 education start, a day", kInnovation, qmEdu, "startTime", "2011-09-01", true);
        row("1 education start, a month in a day column", kInnovation, qmEdu, "startTime",
            "2020-09", false);
        row("1 education start, until now", kInnovation, qmEdu, "startTime", now, false);
        row("1 education end, until now", kInnovation, qmEdu, "endTime", now, true);
        row("1 education end, one digit for the day", kInnovation, qmEdu, "endTime", "2020-09-3",
            false);
        row("1 award year, empty where optional", kInnovation, "SharedAwardPage", "time", "", true,
            false);
        row("2 work start, a day that does not exist", kVenture, "SharedWorkExperiencePage",
            "startTime", "2021-02-29", false);
        row("2 work end, until now", kVenture, "SharedWorkExperiencePage", "endTime", now, true);
        row("2 enterprise honour year, empty where optional", kVenture, "SharedEnterpriseHonorPage",
            "time", "", true, false);
        row("2 overseas venture start, a month", kVenture, "SharedHaiWaiChuangYeJingLiPage",
            "KaiShiShiJian", "2012-03", false);
        row("64 education start, a month", 64, imEdu, "startTime", "2012-09", true);
        row("64 education start, one digit for the month", 64, imEdu, "startTime", "2012-9", false);
        row("64 education start, a day in a month column", 64, imEdu, "startTime", "2012-09-01",
            false);
        row("64 education end, until now", 64, imEdu, "endTime", now, true);
        row("32 standard year", 32, "ImStandardsSettingPage", "approvalYear", "2019年", true);
        row("32 standard year without its mark", 32, "ImStandardsSettingPage", "approvalYear",
            "2019", false);
        row("32 standard year to come", 32, "ImStandardsSettingPage", "approvalYear", "2099年",
            false);
        row("16 social post from, one digit for the month", 16, "ImSocialOrgSituPage", "fromTime",
            "2015-1", false);
        row("16 social post to, until now", 16, "ImSocialOrgSituPage", "toTime", now, true);
        row("16 work start, nonsense", 16, "ImWorkExperiencePage", "startTime", "abc", false);
        row("special support education start, a day", kSpecialSupport, teltEdu, "startTime",
            "2011-09-01", true);
        row("special support education start, a month", kSpecialSupport, teltEdu, "startTime",
            "2011-09", false);
        row("special support education end, until now", kSpecialSupport, teltEdu, "endTime", now,
            true);
        row("special support honour year", kSpecialSupport, "TeltPersonHonorPage", "time", "2020年",
            true);
        row("special support honour year in words", kSpecialSupport, "TeltPersonHonorPage", "time",
            "二〇二〇年", false);
        // One earliest year for every kind; the declarer's past ends no later
        // than this month or today, a project may end in years to come.
        const QDate today = QDate::currentDate();
        row("1 education start, year 19", kInnovation, qmEdu, "startTime", "0019-01-01", false);
        row("64 education start, year 999", 64, imEdu, "startTime", "0999-09", false);
        row("32 standard year 0999", 32, "ImStandardsSettingPage", "approvalYear", "0999年", false);
        row("16 work end, this month", 16, "ImWorkExperiencePage", "endTime",
            today.toString(QStringLiteral("yyyy-MM")), true);
        row("16 work end, in 2099", 16, "ImWorkExperiencePage", "endTime", "2099-01", false);
        row("16 social post to, next year", 16, "ImSocialOrgSituPage", "toTime",
            today.addYears(1).toString(QStringLiteral("yyyy-MM")), false);
        row("16 project end, in 2099", 16, "ImUndertakenProjectsPage", "endTime", "2099-01", true);
        row("32 engineering project end, in 2099", 32, "ImUndertakenEngPage", "endTime", "2099-01",
            true);
        row("2 work end, tomorrow", kVenture, "SharedWorkExperiencePage", "endTime",
            today.addDays(1).toString(QStringLiteral("yyyy-MM-dd")), false);
        row("special support education end, in 2099", kSpecialSupport, teltEdu, "endTime",
            "2099-07-01", false);
    }
    void aStoredDateTheRowDialogRefusesStopsTheCheckAtItsList()
    {
        QFETCH(qint64, item);
        QFETCH(QString, page);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(bool, required);
        QFETCH(bool, passes);
        checkOverAStoredListValue(item, page, column, text, required, passes);
    }

    // A percentage stored in a list row is judged by its field's own rule,
    // from 0 to 100: a row the row dialog would mark (a file can hold
    // anything) stops the check at its list with that cell marked, on every
    // list with a percentage column.
    void aStoredPercentOutOfItsRangeStopsTheCheckAtItsList_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        const auto row = [](const char *name, qint64 item, const char *page, const char *column,
                            const QString &text, bool passes) {
            QTest::newRow(name) << item << page << column << text << passes;
        };
        const char *qmProducts = "SharedEnterpriseProductPage";
        const char *teltProducts = "TeltEnterpriseProductPage";
        const char *global = "globalMarketShare";
        const char *domestic = "domesticMarketShare";
        row("1 global share 150", kInnovation, qmProducts, global, "150", false);
        row("1 domestic share 100.01", kInnovation, qmProducts, domestic, "100.01", false);
        row("1 domestic share 100.00", kInnovation, qmProducts, domestic, "100.00", true);
        row("2 global share 0", kVenture, qmProducts, global, "0", true);
        row("2 domestic share -1", kVenture, qmProducts, domestic, "-1", false);
        row("2 global share 1e3", kVenture, qmProducts, global, "1e3", false);
        row("special support global share 100", kSpecialSupport, teltProducts, global, "100", true);
        row("special support global share 150", kSpecialSupport, teltProducts, global, "150",
            false);
        row("special support domestic share 99.5", kSpecialSupport, teltProducts, domestic, "99.5",
            true);
        row("special support domestic share in words", kSpecialSupport, teltProducts, domestic,
            "百分之十", false);
        row("special support domestic share with a comma", kSpecialSupport, teltProducts, domestic,
            "12,5", false);
    }
    void aStoredPercentOutOfItsRangeStopsTheCheckAtItsList()
    {
        QFETCH(qint64, item);
        QFETCH(QString, page);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(bool, passes);
        checkOverAStoredListValue(item, page, column, text, true, passes);
    }

    // The percentage columns of the table definitions, by which the check
    // judges stored rows, are exactly the columns the row dialogs edit in a
    // field that marks a share over 100: every list of every window.
    void everyPercentFieldOfARowDialogEditsAPercentColumn()
    {
        const RowDialogKind found =
            rowDialogFieldsAgainstColumns("percentage", &CheckFixture::RecordOps::percentNames,
                                          [](QLineEdit *, KEPControlAdapter &adapter) {
                                              adapter.setKEPData(QStringLiteral("50"));
                                              const bool takesHalf = adapter.isKEPFieldValid();
                                              adapter.setKEPData(QStringLiteral("150"));
                                              return takesHalf && !adapter.isKEPFieldValid();
                                          });
        QVERIFY2(found.faults.isEmpty(), qPrintable(found.faults.join('\n')));
        // The products of the manufacturing and the special support windows.
        QCOMPARE(found.columns, 4);
        QCOMPARE(found.fields, found.columns);
    }

    // The decimal columns of the table definitions, by which the check
    // judges stored rows, are exactly the columns the row dialogs edit in a
    // decimal field (one that takes any number, 150 too, and marks words):
    // every list of every window.
    void everyDecimalFieldOfARowDialogEditsADecimalColumn()
    {
        const RowDialogKind found =
            rowDialogFieldsAgainstColumns("decimal", &CheckFixture::RecordOps::decimalNames,
                                          [](QLineEdit *edit, KEPControlAdapter &adapter) {
                                              const auto *field =
                                                  dynamic_cast<KEPValidatedLineEdit *>(edit);
                                              if (field == nullptr || field->decimals() == 0) {
                                                  return false;
                                              }
                                              adapter.setKEPData(QStringLiteral("150"));
                                              const bool takesAnyNumber = adapter.isKEPFieldValid();
                                              adapter.setKEPData(QStringLiteral("一百五十"));
                                              return takesAnyNumber && !adapter.isKEPFieldValid();
                                          });
        QVERIFY2(found.faults.isEmpty(), qPrintable(found.faults.join('\n')));
        // The sales of the products of the QiMing and special support
        // windows, and the sales and share of business of item 16's
        // independent innovative products.
        QCOMPARE(found.columns, 4);
        QCOMPARE(found.fields, found.columns);
    }

    // A text stored in a list row's decimal column is judged by the decimal
    // fields' own rule: words or a number no field reads (a file can hold
    // anything) stop the check at the list with that cell marked, on every
    // list of every window with a decimal column; an empty one is left to the
    // completeness test, and a number passes.
    void aStoredTextNoDecimalFieldReadsStopsTheCheckAtItsListRow_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<bool>("refusedAsDecimal");
        const QList<QPair<const char *, QString>> texts = {
            {"words", QStringLiteral("约三百万元")},
            {"309 nines", QString(309, QLatin1Char('9'))},
            {"1e400", QStringLiteral("1e400")},
            {"inf", QStringLiteral("inf")},
            {"empty", QString()},
            {"a number", QStringLiteral("1234.5")},
        };
        int lists = 0;
        for (const qint64 item : kWindowItems) {
            QStringList walked;
            for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(item)) {
                if (entry.kind != KEPCheckEntry::Table || walked.contains(entry.pageName)) {
                    continue;
                }
                walked << entry.pageName;
                const CheckFixture::RecordOps &ops = recordOps(entry.tableName);
                QStringList columns = ops.decimalNames.values();
                columns.sort();
                lists += columns.isEmpty() ? 0 : 1;
                for (const QString &column : qAsConst(columns)) {
                    for (const auto &text : texts) {
                        const bool readable = KEPFieldRules::decimalNumber(text.second).has_value();
                        const bool passes = readable || (text.second.isEmpty() &&
                                                         !ops.requiredColumns.contains(column));
                        QTest::addRow("%s %s %s, %s", qPrintable(itemName(item)),
                                      qPrintable(entry.pageName), qPrintable(column), text.first)
                            << item << entry.pageName << column << text.second << passes
                            << (!readable && !text.second.isEmpty());
                    }
                }
            }
        }
        // The products of items 1 and 2 and of special support, item 16's
        // independent innovative products.
        QCOMPARE(lists, 4);
    }
    void aStoredTextNoDecimalFieldReadsStopsTheCheckAtItsListRow()
    {
        QFETCH(qint64, item);
        QFETCH(QString, page);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(bool, passes);
        QFETCH(bool, refusedAsDecimal);
        const CheckFixture::DebugLines lines;
        // Judged whether or not the row asks for the column.
        checkOverAStoredListValue(item, page, column, text, false, passes);
        QCOMPARE(lines.contains(QStringLiteral("a decimal is no number a field reads")),
                 refusedAsDecimal);
    }

    // Every field of every row dialog whose rule can refuse a value (its
    // table's rankings, percentages, decimals and dates): the refused value typed and
    // saved keeps the dialog open with the text as typed and the field
    // marked, and stores nothing; the same value stored in the rows stops the
    // check at that list with the cell marked.
    void aValueItsFieldRefusesIsNeverStoredAndStopsTheCheck_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<int>("leastFields");
        QTest::newRow("item 64") << qint64(64) << 12;
        QTest::newRow("item 32") << qint64(32) << 17;
        QTest::newRow("item 16") << qint64(16) << 11;
        QTest::newRow("special support") << kSpecialSupport << 10;
        QTest::newRow("item 1") << kInnovation << 22;
        QTest::newRow("item 2") << kVenture << 24;
    }
    void aValueItsFieldRefusesIsNeverStoredAndStopsTheCheck()
    {
        QFETCH(qint64, item);
        QFETCH(int, leastFields);
        const CompleteWindow opened(item);
        QVERIFY(opened.window != nullptr);
        KEPFieldCheckService *service = opened.service;
        QVERIFY2(service->checkAll(), qPrintable(shownTexts().join('\n')));
        QStringList faults;
        int ruled = 0;
        int refusedInDialog = 0;
        int stoppedTheCheck = 0;
        walkChain(
            item, KEPCheckEntry::Table,
            [&](const KEPCheckEntry &entry, QWidget *page, const CheckFixture::RecordOps &ops) {
                const QHash<QString, QString> refused = refusedValues(ops);
                if (refused.isEmpty()) {
                    return;
                }
                KEPAutoTableWidget *table = tableOf(page);
                if (table == nullptr || table->rowCount() == 0) {
                    faults << entry.pageName + QStringLiteral(": no row to open");
                    return;
                }
                QStringList columns = refused.keys();
                columns.sort();
                for (const QString &column : qAsConst(columns)) {
                    const QString &value = refused[column];
                    const QString where = entry.pageName + QLatin1Char(' ') + column;
                    ++ruled;
                    const QString fault =
                        refuseInTheRowDialog(table, opened.declaration.path(), column, value);
                    if (!fault.isEmpty()) {
                        faults << where + QStringLiteral(": ") + fault;
                        continue;
                    }
                    ++refusedInDialog;
                    // The same value in the file.
                    const QVariant stored = ops.storedValue(column);
                    ops.setColumn(column, value, true);
                    opened.showFinalPage();
                    if (service->checkAll()) {
                        faults << where + QStringLiteral(": stored, passes the check");
                    } else if (!page->isVisible() ||
                               markedColumns(table, 0) != QStringList{column}) {
                        faults << where + QStringLiteral(": stored, the check marks %1")
                                              .arg(markedColumns(table, 0).join(QLatin1Char(',')));
                    } else {
                        ++stoppedTheCheck;
                    }
                    // The row as it was, and the list showing it again.
                    ops.setColumn(column, stored.toString(), true);
                    emit service->tableCheckModeChanged(table, false);
                    KEPMessageBox::clear();
                }
            });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QCOMPARE(refusedInDialog, ruled);
        QCOMPARE(stoppedTheCheck, ruled);
        QVERIFY2(ruled >= leastFields, qPrintable(QString::number(ruled)));
    }

private:
    // A field of a form page, with its page and its table's record
    // operations.
    struct FieldTarget
    {
        QString pageName;
        QPointer<QWidget> page;
        QPointer<QWidget> field;
        const CheckFixture::RecordOps *ops;
    };

    // Shows every form page of the item's window in turn and gathers the
    // fields `fieldsOf` picks on it, in the chain's order.
    static QList<FieldTarget> formFieldTargets(
        qint64 item,
        const std::function<QList<QWidget *>(QWidget *page, const CheckFixture::RecordOps &ops)>
            &fieldsOf)
    {
        QList<FieldTarget> targets;
        walkFormPages(
            item, [&](const QString &pageName, QWidget *page, const CheckFixture::RecordOps &ops) {
                for (QWidget *field : fieldsOf(page, ops)) {
                    targets.append({pageName, page, field, &ops});
                }
            });
        return targets;
    }

    // The line edits of a form page, shown and enabled, that hold a column
    // of the page's table and are of the kind `ofKind` takes.
    static QList<QWidget *> lineEditsOfKind(QWidget *page, const QStringList &columns,
                                            const std::function<bool(const QLineEdit *)> &ofKind)
    {
        QList<QWidget *> fields;
        for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
            if (ofKind(edit) && columns.contains(edit->objectName()) && changeable(edit, page)) {
                fields << edit;
            }
        }
        return fields;
    }

    // Stores the text in the column of every stored row (empties it without
    // one), shows the final page with no box left from before, lets `look`
    // run the check and judge it, and puts the column's value back with the
    // marks cleared.
    static void withStoredText(KEPFieldCheckService *service, const CheckFixture::RecordOps &ops,
                               const QString &column, const std::optional<QString> &text,
                               QWidget *finalPage, const std::function<void()> &look)
    {
        const QVariant stored = ops.storedValue(column);
        if (text) {
            ops.setColumn(column, *text, true);
        } else {
            ops.blankColumn(column);
        }
        service->revealPage(finalPage);
        KEPMessageBox::clear();
        look();
        ops.putValue(column, stored);
        service->clearInvalidMarks();
    }

    // Runs the check and says how it missed stopping on the page: it passes,
    // or stops on another; empty where it stops there.
    static QString missedStop(KEPFieldCheckService *service, const QWidget *page)
    {
        if (service->checkAll()) {
            return QStringLiteral(": the check passes");
        }
        return page->isVisible() ? QString() : QStringLiteral(": the check stops on another page");
    }

    // The fields the check judges on a form page, one per column: shown,
    // enabled and not allowed to stay empty. A check box always answers (是
    // or 否), so it never holds nothing.
    static QList<QWidget *> judgedFields(const QWidget *page, const QStringList &columns)
    {
        QList<QWidget *> fields;
        QStringList names;
        for (QWidget *widget : page->findChildren<QWidget *>()) {
            const QString name = widget->objectName();
            if (!columns.contains(name) || name == QLatin1String("_USE_FOR_CHECK") ||
                names.contains(name) || !changeable(widget, page) ||
                qobject_cast<QCheckBox *>(widget) != nullptr ||
                KEPControlAdapter(widget).isKEPFieldEmptySupported()) {
                continue;
            }
            names << name;
            fields << widget;
        }
        return fields;
    }

    // Where emptying one column makes the page refuse a field before it as
    // well (a nationality asks for a Chinese name), the check brings the
    // first it refused into view: it has the focus, marked and in view.
    static bool broughtAnotherIntoView(const QWidget *window)
    {
        const QWidget *focused = window->focusWidget();
        return focused != nullptr && isMarked(focused) && showsInItsScrollArea(focused);
    }

    static QScrollArea *scrollAreaAround(const QWidget *field)
    {
        for (QWidget *above = field->parentWidget(); above != nullptr;
             above = above->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(above)) {
                return area;
            }
        }
        return nullptr;
    }

    // The field carries the mark; a button of a yes/no group with every
    // button of its group.
    static bool isMarkedWithItsGroup(const QWidget *field)
    {
        const auto *button = qobject_cast<const QAbstractButton *>(field);
        if (button == nullptr || button->group() == nullptr) {
            return isMarked(field);
        }
        const QList<QAbstractButton *> group = button->group()->buttons();
        return group.size() > 1 && std::all_of(group.cbegin(), group.cend(),
                                               [](QAbstractButton *b) { return isMarked(b); });
    }

    // By column, a value the rule of the column (its ranking, percentage,
    // decimal or date kind) refuses and a user can type into its field.
    static QHash<QString, QString> refusedValues(const CheckFixture::RecordOps &ops)
    {
        QHash<QString, QString> refused;
        for (const QString &column : ops.rankingNames) {
            // A day typed where the place and the total go.
            refused.insert(column, QStringLiteral("20120315"));
        }
        for (const QString &column : ops.percentNames) {
            refused.insert(column, QStringLiteral("150"));
        }
        for (const QString &column : ops.decimalNames) {
            // Beyond the range of a double.
            refused.insert(column, QString(309, QLatin1Char('9')));
        }
        for (auto rule = ops.dateRules.cbegin(); rule != ops.dateRules.cend(); ++rule) {
            // Before the earliest date of every kind.
            refused.insert(rule.key(),
                           rule->kind == KEPDateRule::Kind::Year    ? QStringLiteral("0999年")
                           : rule->kind == KEPDateRule::Kind::Month ? QStringLiteral("0999-09")
                                                                    : QStringLiteral("0999-09-01"));
        }
        return refused;
    }

    // Opens the list's first row, types the value into the column's field
    // and saves: what went wrong, or nothing when the dialog stayed open with
    // the text as typed and the field marked, and the file is unchanged.
    static QString refuseInTheRowDialog(KEPAutoTableWidget *table, const QString &file,
                                        const QString &column, const QString &value)
    {
        QString fault = QStringLiteral("the dialog did not open");
        const QByteArray before = fileHash(file);
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            dialog->show();
            QWidget *field = child(dialog, column);
            if (field == nullptr || !KEPTest::canBeReached(field)) {
                fault = QStringLiteral("no field a user can reach");
                return int(QDialog::Rejected);
            }
            setText(dialog, column, value);
            const QString typed = textOf(dialog, column);
            child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            if (!dialog->isVisible() || dialog->result() == QDialog::Accepted) {
                fault = QStringLiteral("the dialog closed over %1").arg(typed);
            } else if (typed != value || textOf(dialog, column) != value) {
                fault = QStringLiteral("shows %1 instead of %2").arg(textOf(dialog, column), value);
            } else if (!isMarked(field)) {
                fault = QStringLiteral("not marked");
            } else {
                fault.clear();
            }
            return int(QDialog::Rejected);
        });
        table->setCurrentCell(0, 0);
        emit table->itemDoubleClicked(table->item(0, 0));
        if (fault.isEmpty() && fileHash(file) != before) {
            fault = QStringLiteral("the file changed");
        }
        KEPMessageBox::clear();
        return fault;
    }

private:
    // The check over a complete declaration of the item whose list on the
    // page holds the text in the column of every row: it passes, or stops at
    // that list with the first row's cell of the column marked alone.
    static void checkOverAStoredListValue(qint64 item, const QString &page, const QString &column,
                                          const QString &text, bool required, bool passes)
    {
        const CompleteWindow opened(item);
        QVERIFY(opened.window != nullptr);
        const KEPCheckEntry entry = entryOf(item, page);
        QCOMPARE(entry.kind, KEPCheckEntry::Table);
        recordOps(entry.tableName).setColumn(column, text, required);
        opened.showFinalPage();

        QCOMPARE(opened.service->checkAll(), passes);
        QWidget *list = opened.page(page);
        QVERIFY(list != nullptr);
        if (!passes) {
            QVERIFY(list->isVisible());
            QCOMPARE(markedColumns(tableOf(list), 0), QStringList{column});
        }
    }

    QString m_checkFile;
};

CHECK_REGISTER_TEST(WindowCheckTest)

#include "test_windows.moc"
