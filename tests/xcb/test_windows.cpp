#include "KEPApplication.h"
#include "KEPAttachmentFields.h"
#include "KEPAutoTableWidget.h"
#include "KEPBaseButtons.h"
#include "KEPBaseLineEdit.h"
#include "KEPBaseTextEdit.h"
#include "KEPControlAdapter.h"
#include "KEPDateComboBoxes.h"
#include "KEPDeclarationFile.h"
#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPEntityTransfer.h"
#include "KEPEntryMark.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPPageScrollAreas.h"
#include "KEPPageTestSupport.h"
#include "KEPPrintPreviewDialog.h"
#include "KEPRecords.h"
#include "KEPReportEngine.h"
#include "KEPReportLayout.h"
#include "KEPResultReads.h"
#include "KEPStorageManager.h"
#include "KEPTestSupport.h"
#include "KEPUnsavedPage.h"
#include "PageFixtures.h"
#include "QiMingFixtures.h"
#include "SharedFinishedPage.h"
#include "ShortValueFit.h"
#include "StoredWindows.h"
#include "TeltFixtures.h"
#include "WindowManager.h"
#include "YYComboBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace KEPPageTest;
using namespace ShortValueFit;

// The client's main windows on a real X display, under the client's own
// application object: what a maximised window shows and saves over a
// complete declaration is what the file holds, whatever fonts, styles and
// windows the display gives the pages and the popups of their fields.
namespace {

// Stored rows by "table#id.column".
using StoredValues = QMap<QString, QVariant>;

// Columns a save writes afresh: its time. The required-field set, which
// columnValues leaves out, follows what the page enables when it is saved
// (a name entered once is shown disabled after); the check judges it.
const QStringList kStampedColumns = {QStringLiteral("time")};

QString shownValue(const QVariant &value)
{
    if (value.type() == QVariant::ByteArray) {
        return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
    }
    return QLatin1Char('"') + value.toString() + QLatin1Char('"');
}

// "where.key: stored ..., now ..." for each key whose values differ.
QStringList differences(const QMap<QString, QVariant> &stored, const QMap<QString, QVariant> &shown,
                        const QString &where)
{
    QStringList keys = stored.keys() + shown.keys();
    keys.removeDuplicates();
    std::sort(keys.begin(), keys.end());
    QStringList found;
    for (const QString &key : qAsConst(keys)) {
        const QVariant before = stored.value(key);
        const QVariant after = shown.value(key);
        if (before != after) {
            found << QStringLiteral("%1.%2: stored %3, now %4")
                         .arg(where, key, shownValue(before), shownValue(after));
        }
    }
    return found;
}

template <class T> QMap<QString, QVariant> valuesOf(const T &row)
{
    const QHash<QString, QVariant> values = columnValues(row);
    QMap<QString, QVariant> ordered;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        ordered.insert(it.key(), it.value());
    }
    return ordered;
}

template <class T> void addStoredRows(StoredValues *values)
{
    for (const T &row : KEP_FOUND(KEPMainModel::getModel()->getAllRecords<T>())) {
        const QString prefix = QStringLiteral("%1#%2.").arg(T::tableName()).arg(row.id);
        const QHash<QString, QVariant> columns = columnValues(row);
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            if (!kStampedColumns.contains(it.key())) {
                values->insert(prefix + it.key(), it.value());
            }
        }
    }
}

// Every row of every table of the open declaration.
StoredValues storedValues()
{
    StoredValues values;
#define KEP_XCB_ADD_ROWS(T) addStoredRows<T>(&values);
    KEP_FOR_EACH_RECORD(KEP_XCB_ADD_ROWS)
#undef KEP_XCB_ADD_ROWS
    return values;
}

// ----- what a field shows a user -----

// The text a user sees in the field, besides what the binding reads: the
// line edit of an editable box, the current entry of a closed one, the
// plain text of a text edit, "是"/"否" for a checked yes/no pair or check
// box. False where the field shows no text of its value (a photo, a PDF's
// bytes: its name stands in an edit of its own).
bool readVisibleText(const QWidget *widget, QString *text)
{
    if (widget->property("KEPDataSupported").toBool()) {
        return false;
    }
    if (const auto *box = qobject_cast<const QComboBox *>(widget)) {
        *text = box->lineEdit() != nullptr ? box->lineEdit()->text() : box->currentText();
        return true;
    }
    if (const auto *line = qobject_cast<const QLineEdit *>(widget)) {
        *text = line->text();
        return true;
    }
    if (const auto *edit = qobject_cast<const QTextEdit *>(widget)) {
        *text = edit->toPlainText();
        return true;
    }
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget)) {
        *text = plain->toPlainText();
        return true;
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        const QButtonGroup *group = button->group();
        const bool answered =
            button->isChecked() || (group != nullptr && group->checkedButton() != nullptr);
        *text = !answered             ? QString()
                : button->isChecked() ? QStringLiteral("是")
                                      : QStringLiteral("否");
        return true;
    }
    return false;
}

// What a comparison of fields found: the fields compared, the row dialogs
// opened, what differs, and the columns the fixture left empty although a
// user edits them there.
struct FieldComparison
{
    int compared = 0;
    int dialogs = 0;
    QStringList wrong;
    QStringList emptyInFixture;
};

// Every input of the form named after a column of T, against the stored
// row: what the binding reads and what the field shows. The binding's
// reading over a copy of the row stands beside each field's own text, so
// that a field whose property holds the value while its text is empty is
// found as well as one that shows another value.
template <class T>
void compareFields(QWidget *form, const T &stored, const QString &where, FieldComparison *result)
{
    T read = stored;
    PageToEntity(form, &read, nullptr);
    const QHash<QString, QVariant> expected = columnValues(stored);
    const QHash<QString, QVariant> bound = columnValues(read);
    for (QWidget *widget : KEPEntityTransferDetail::formWidgets(form)) {
        const QString column = widget->objectName();
        if (!T::isColumn(column) || column == QLatin1String("_USE_FOR_CHECK")) {
            continue;
        }
        ++result->compared;
        const QVariant value = expected.value(column);
        if (bound.value(column) != value) {
            result->wrong << QStringLiteral("%1.%2: stored %3, read %4")
                                 .arg(where, column, shownValue(value),
                                      shownValue(bound.value(column)));
        }
        QString visible;
        if (readVisibleText(widget, &visible) && value.type() != QVariant::ByteArray &&
            visible != value.toString()) {
            result->wrong << QStringLiteral("%1.%2: stored %3, shows %4")
                                 .arg(where, column, shownValue(value), shownValue(visible));
        }
        const bool edited = widget->isEnabled() && widget->isVisibleTo(form->window());
        if (edited && !kStampedColumns.contains(column) &&
            (value.type() == QVariant::ByteArray ? value.toByteArray().isEmpty()
                                                 : value.toString().isEmpty())) {
            result->emptyInFixture << where + QLatin1Char('.') + column;
        }
    }
}

// ----- form pages -----

template <class T> void compareFormPage(QWidget *page, FieldComparison *result)
{
    T stored;
    KEPTest::readFirst(*KEPMainModel::getModel(), stored);
    compareFields(page, stored, QString::fromLatin1(page->metaObject()->className()), result);
}

// ----- list pages and their row dialogs -----

// The honour lists show an award's class after its name; the row keeps
// the name alone.
const QHash<QString, bool> &namesWithClass()
{
    static const QHash<QString, bool> keepsOther = {
        {Declarer_ImEngTechHonor::tableName(), false},
        {Declarer_ImBasicTechHonor::tableName(), false},
        {Declarer_ImPersonHonor::tableName(), true},
    };
    return keepsOther;
}

// The education lists that show a college outside their lists with its
// name; the row keeps "其他" and the name apart.
const QStringList kListsNamingOtherColleges = {QStringLiteral("ImEduBackgroudPage"),
                                               QStringLiteral("TeltEduBackgroudPage")};

// A stored row's text in the column of the page's list, as the list shows it.
template <class T> QString cellTextOf(const QString &pageClass, const T &row, const QString &column)
{
    const QString text = row.getStringOrEmpty(column);
    if (column == QLatin1String("nameOfCollegeInChinese") && text == QStringLiteral("其他") &&
        kListsNamingOtherColleges.contains(pageClass)) {
        return text + QLatin1Char(':') +
               row.getStringOrEmpty(QStringLiteral("nameOfCollegeInChineseOther"));
    }
    const auto withClass = namesWithClass().constFind(T::tableName());
    const QString rank = row.getStringOrEmpty(QStringLiteral("rank"));
    if (column == QLatin1String("name") && withClass != namesWithClass().cend() &&
        !rank.isEmpty() && !(withClass.value() && text == QStringLiteral("其他"))) {
        return text + QLatin1Char('/') + rank;
    }
    return text;
}

// The list's cells against the stored rows of T in the loader's order, and
// the first row opened in its row dialog, every field against that row.
template <class T> void compareListPage(QWidget *page, FieldComparison *result)
{
    const QString where = QString::fromLatin1(page->metaObject()->className());
    KEPAutoTableWidget *table = tableOf(page);
    if (table == nullptr) {
        result->wrong << where + QStringLiteral(": no list");
        return;
    }
    const QList<T> rows = KEP_FOUND(KEPMainModel::getModel()->getAllRecords<T>());
    if (rows.isEmpty() || table->rowCount() != rows.size()) {
        result->wrong << QStringLiteral("%1: %2 rows shown of %3 stored")
                             .arg(where)
                             .arg(table->rowCount())
                             .arg(rows.size());
        return;
    }
    const QStringList &columns = table->columnNames();
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < table->columnCount() && column < columns.size(); ++column) {
            const QTableWidgetItem *cell = table->item(row, column);
            const QString shown = cell == nullptr ? QString() : cell->text();
            const QString expected = cellTextOf(where, rows.at(row), columns.at(column));
            ++result->compared;
            if (shown != expected) {
                result->wrong << QStringLiteral("%1 row %2.%3: stored %4, shows %5")
                                     .arg(where)
                                     .arg(row + 1)
                                     .arg(columns.at(column), shownValue(expected),
                                          shownValue(shown));
            }
        }
    }
    auto *edit = child<QAbstractButton>(page, QStringLiteral("saveButton"));
    table->selectRow(0);
    if (edit == nullptr || !edit->isEnabled()) {
        result->wrong << where + QStringLiteral(": the first row does not open");
        return;
    }
    bool opened = false;
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        dialog->show();
        QCoreApplication::processEvents();
        opened = true;
        ++result->dialogs;
        compareFields(dialog, rows.first(), where + QStringLiteral(" row 1"), result);
        return int(QDialog::Rejected);
    });
    edit->click();
    KEPModalRunner::clear();
    if (!opened) {
        result->wrong << where + QStringLiteral(": the first row opened no dialog");
    }
}

using PageComparison = void (*)(QWidget *page, FieldComparison *result);

// The comparisons of a form page and of a list page, by the table each edits.
struct TableComparisons
{
    PageComparison form;
    PageComparison list;
};

const QHash<QString, TableComparisons> &comparisonsByTable()
{
    static const QHash<QString, TableComparisons> byTable = {
#define KEP_XCB_COMPARISON(T) {T::tableName(), {&compareFormPage<T>, &compareListPage<T>}},
        KEP_FOR_EACH_RECORD(KEP_XCB_COMPARISON)
#undef KEP_XCB_COMPARISON
    };
    return byTable;
}

// The columns of each table, by its name.
const QHash<QString, QStringList> &columnsByTable()
{
    static const QHash<QString, QStringList> byTable = {
#define KEP_XCB_COLUMNS(T) {T::tableName(), T::columns()},
        KEP_FOR_EACH_RECORD(KEP_XCB_COLUMNS)
#undef KEP_XCB_COLUMNS
    };
    return byTable;
}

using WindowCase = StoredWindows::Case;

const QVector<WindowCase> &windowCases()
{
    return StoredWindows::cases();
}

void addWindowRows()
{
    QTest::addColumn<int>("window");
    for (int i = 0; i < windowCases().size(); ++i) {
        QTest::newRow(windowCases().at(i).name) << i;
    }
}

// Whether the window manager has framed the window and given its frame the
// screen's work area, as it does a maximised window.
bool fillsTheWorkArea(const QWidget *window)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return window->isMaximized() && window->frameGeometry() == area &&
           window->geometry() != window->frameGeometry();
}

// Shows the window maximised, as the client does, and waits until the
// window manager has maximised it and its pages are laid out in the room
// that leaves.
bool showMaximisedByTheManager(QWidget *window)
{
    window->showMaximized();
    if (!QTest::qWaitForWindowExposed(window)) {
        return false;
    }
    if (!QTest::qWaitFor([window] { return fillsTheWorkArea(window); }, 10000)) {
        return false;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return true;
}

// The case's main window, shown maximised as the client shows it and as
// the window manager maximises it.
QPointer<QDialog> openMaximised(const WindowCase &windowCase)
{
    QPointer<QDialog> window = StoredWindows::create(windowCase);
    if (window != nullptr && !showMaximisedByTheManager(window.data())) {
        QTest::qFail(qPrintable(QStringLiteral("the window was not maximised: frame %1,%2 %3x%4")
                                    .arg(window->frameGeometry().x())
                                    .arg(window->frameGeometry().y())
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())),
                     __FILE__, __LINE__);
    }
    return window;
}

void closeWindow(QPointer<QDialog> &window)
{
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A complete declaration of the case's item and the item's window opened
// over it.
struct FreshWindow
{
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    // Every stored row before the window was opened again.
    StoredValues stored;
    QPointer<QDialog> window;

    explicit FreshWindow(const WindowCase &windowCase)
    {
        windowCase.store(declaration);
        stored = storedValues();
        window = openMaximised(windowCase);
    }
    ~FreshWindow() { closeWindow(window); }
    FreshWindow(const FreshWindow &) = delete;
    FreshWindow &operator=(const FreshWindow &) = delete;
};

// ----- the window's pages, counted -----

// A page of the check chain in the open window and the table it edits.
struct ChainPage
{
    QWidget *page;
    QString tableName;
};

// The pages of the item's check chain in the open window, in the chain's
// order: its form pages and its list pages. A chain page the window does
// not hold is named in `missing`, but for the one page a window edits
// elsewhere (item 2 edits its adjustment on the basic information).
struct WindowPages
{
    QList<ChainPage> forms;
    QList<ChainPage> lists;
    QStringList missing;
    int chainPages = 0;
};

WindowPages windowPages(qint64 item)
{
    static const QHash<qint64, QString> editedElsewhere = {
        {2, QStringLiteral("QMCY_TiaoJiXinXi_Page")}};
    WindowPages pages;
    for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(item)) {
        if (editedElsewhere.value(item) == entry.pageName) {
            continue;
        }
        ++pages.chainPages;
        QWidget *page = KEPFieldCheckService::getService()->findPageWidget(entry.pageName);
        if (page == nullptr || QLatin1String(page->metaObject()->className()) != entry.pageName) {
            pages.missing << entry.pageName;
        } else if (entry.kind == KEPCheckEntry::Page) {
            pages.forms << ChainPage{page, entry.tableName};
        } else {
            pages.lists << ChainPage{page, entry.tableName};
        }
    }
    return pages;
}

// Brings the page to the front as a user opening its tab does and lets the
// display settle.
void reveal(QWidget *page)
{
    KEPFieldCheckService::getService()->revealPage(page);
    QCoreApplication::processEvents();
}

// The pages of the tab tree a user edits in (a save button or a list) that
// are none of the compared pages and hold none: their object names.
QStringList uncomparedPagesOfTheTree(QWidget *window, const QList<QWidget *> &compared)
{
    QStringList names;
    for (QWidget *page : leafPages(window)) {
        const bool edits =
            page->findChild<QAbstractButton *>(QStringLiteral("saveButton")) != nullptr ||
            tableOf(page) != nullptr;
        const bool covered = std::any_of(compared.cbegin(), compared.cend(), [page](QWidget *c) {
            return c == page || page->isAncestorOf(c) || c->isAncestorOf(page);
        });
        if (edits && !covered && page->objectName() != QLatin1String("tab4")) {
            names << page->objectName();
        }
    }
    names.sort();
    return names;
}

// Pictures for a look at the windows, into the folder KEP_XCB_PICTURES
// names: "<screen>-<window>-<name>.png".
class Pictures
{
public:
    Pictures(const QString &folder, const QString &window) : m_folder(folder), m_window(window)
    {
        const QSize size = QGuiApplication::primaryScreen()->size();
        m_screen = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    }

    // The whole screen, as the display shows it.
    void screen(const QString &name) const
    {
        QTest::qWait(150);
        save(QGuiApplication::primaryScreen()->grabWindow(0), name);
    }
    void widget(QWidget *widget, const QString &name) const { save(widget->grab(), name); }

    // The next message box, pictured and answered with its first button.
    void nextMessageBox(const QString &name) const
    {
        const Pictures pictures = *this;
        QTimer::singleShot(300, [pictures, name] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr) {
                pictures.nextMessageBox(name);
                return;
            }
            pictures.screen(name);
            pictures.widget(box, name + QStringLiteral("-box"));
            box->buttons().value(0)->click();
        });
    }

private:
    void save(const QPixmap &picture, const QString &name) const
    {
        QString file = name;
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
        picture.save(QStringLiteral("%1/%2-%3-%4.png").arg(m_folder, m_screen, m_window, file));
    }

    QString m_folder;
    QString m_window;
    QString m_screen;
};

// Every leaf page of the tab tree, top and bottom, and the first row of
// each list opened in its dialog.
void pictureEveryTab(const Pictures &pictures, QTabWidget *tabs, const QString &path)
{
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QWidget *page = KEPPageScrollAreas::pageOfTab(tabs, i);
        const QString name = path + QLatin1Char('-') + QString::number(i);
        if (auto *inner = page->findChild<QTabWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            pictureEveryTab(pictures, inner, name);
            continue;
        }
        pictures.screen(name + QStringLiteral("-top"));
        QScrollArea *area = page->parentWidget() != nullptr
                                ? qobject_cast<QScrollArea *>(page->parentWidget()->parentWidget())
                                : nullptr;
        if (area != nullptr && area->verticalScrollBar()->maximum() > 0) {
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            pictures.screen(name + QStringLiteral("-bottom"));
            area->verticalScrollBar()->setValue(0);
        }
        auto *table = page->findChild<KEPAutoTableWidget *>();
        auto *edit = page->findChild<QAbstractButton *>(QStringLiteral("saveButton"));
        if (table != nullptr && table->rowCount() > 0 && edit != nullptr) {
            table->selectRow(0);
            KEPModalRunner::pushHandler([pictures, name](QDialog *dialog) {
                dialog->show();
                pictures.screen(name + QStringLiteral("-dialog"));
                pictures.widget(dialog, name + QStringLiteral("-dialog-whole"));
                return int(QDialog::Rejected);
            });
            if (edit->isEnabled()) {
                edit->click();
            }
            KEPModalRunner::clear();
        }
    }
}

// The colour most of the area shows: its background, whatever text it
// holds.
QColor mostCommonColour(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > mostCount) {
            most = it.key();
            mostCount = it.value();
        }
    }
    return QColor(most);
}

// The editable combo boxes of the page that a user can reach.
QList<QComboBox *> editableBoxes(QWidget *page)
{
    QList<QComboBox *> boxes;
    for (QComboBox *box : page->findChildren<QComboBox *>()) {
        if (box->isEditable() && box->lineEdit() != nullptr && box->isVisible() &&
            box->isEnabled()) {
            boxes << box;
        }
    }
    return boxes;
}

// Which call of answerNextBoxOnScreen is waiting; an earlier one whose box
// never came gives up instead of answering a later box.
int &boxAnswerRound()
{
    static int round = 0;
    return round;
}

void waitToAnswerBoxOnScreen(int round, const QString &button, QString *text, QStringList *buttons,
                             const QString &folder, const QString &name)
{
    QTimer::singleShot(200, [=] {
        if (round != boxAnswerRound()) {
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr) {
            waitToAnswerBoxOnScreen(round, button, text, buttons, folder, name);
            return;
        }
        *text = box->text();
        buttons->clear();
        QAbstractButton *answer = nullptr;
        for (QAbstractButton *shown : box->buttons()) {
            *buttons << shown->text();
            if (shown->text() == button) {
                answer = shown;
            }
        }
        if (!folder.isEmpty()) {
            const Pictures pictures(folder, QStringLiteral("closing"));
            pictures.screen(name);
            pictures.widget(box, name + QStringLiteral("-box"));
        }
        if (answer != nullptr) {
            answer->click();
        } else {
            box->reject();
        }
    });
}

// Answers the next message box on the display with the button of that text,
// once it is shown; its text and buttons are kept for the test, and with a
// picture folder the screen and the box are pictured first.
void answerNextBoxOnScreen(const QString &button, QString *text, QStringList *buttons,
                           const QString &folder, const QString &name)
{
    text->clear();
    waitToAnswerBoxOnScreen(++boxAnswerRound(), button, text, buttons, folder, name);
}

// No box is waited for any longer.
void stopAnsweringBoxesOnScreen()
{
    ++boxAnswerRound();
}

// The first line edit a user can type in (no box's own edit) of the
// window's first form page that has one, or of the last such page; its page
// is brought to the front.
QLineEdit *typableEdit(qint64 item, bool lastPage = false)
{
    QLineEdit *found = nullptr;
    QWidget *foundOn = nullptr;
    for (const ChainPage &page : windowPages(item).forms) {
        reveal(page.page);
        for (QLineEdit *edit : page.page->findChildren<QLineEdit *>()) {
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() &&
                !edit->objectName().isEmpty() &&
                qobject_cast<QComboBox *>(edit->parentWidget()) == nullptr) {
                found = edit;
                foundOn = page.page;
                break;
            }
        }
        if (found != nullptr && !lastPage) {
            break;
        }
    }
    if (foundOn != nullptr) {
        reveal(foundOn);
    }
    return found;
}

// Whether a user types or chooses a value in the widget: a combo box (its
// own editor stands for it), or a line or text edit that is not read-only.
bool takesAValue(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        return !edit->isReadOnly() &&
               qobject_cast<const QComboBox *>(edit->parentWidget()) == nullptr;
    }
    if (const auto *text = qobject_cast<const QTextEdit *>(widget)) {
        return !text->isReadOnly();
    }
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget)) {
        return !plain->isReadOnly();
    }
    return qobject_cast<const QComboBox *>(widget) != nullptr;
}

// The first field of the dialog, in its tab order, that a user can reach
// and edit.
QWidget *firstFieldToEdit(QDialog *dialog)
{
    for (QWidget *widget = dialog->nextInFocusChain(); widget != dialog;
         widget = widget->nextInFocusChain()) {
        if (widget->window() == dialog && widget->isVisible() && widget->isEnabled() &&
            widget->focusPolicy() != Qt::NoFocus && takesAValue(widget)) {
            return widget;
        }
    }
    return nullptr;
}

// The widget a user types into: a box's editor stands for its box.
QWidget *fieldOf(QWidget *focused)
{
    auto *box = focused != nullptr ? qobject_cast<QComboBox *>(focused->parentWidget()) : nullptr;
    return box != nullptr && box->lineEdit() == focused ? box : focused;
}

QString nameOf(const QWidget *widget)
{
    return widget == nullptr
               ? QStringLiteral("nothing")
               : QStringLiteral("%1 %2").arg(QLatin1String(widget->metaObject()->className()),
                                             widget->objectName());
}

// Empties the column of the stored first row of T.
template <typename T> std::function<void(Declaration &)> emptyFirst(const char *column)
{
    return [column](Declaration &declaration) {
        T row = declaration.first<T>();
        row.setValue(QString::fromLatin1(column), QString());
        declaration.storeFirst(row);
    };
}

// ----- what the QiMing windows show whole -----

// The QiMing cases: the windows the manager's seam builds.
void addQiMingWindowRows()
{
    QTest::addColumn<int>("window");
    for (int i = 0; i < windowCases().size(); ++i) {
        if (windowCases().at(i).mainPage) {
            QTest::newRow(windowCases().at(i).name) << i;
        }
    }
}

// Every tab of every level of the window stands side by side with its
// neighbours inside its bar, its caption drawn whole: a caption cut by the
// bar's end or its scroll arrows is named. Each level is brought to the
// front first, so that its bar has its width.
QStringList tabShortfalls(QWidget *window, int *judged)
{
    QStringList shortfalls;
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        bringTabToFront(tabs);
        const QTabBar *bar = tabs->tabBar();
        const QRect room =
            bar->rect().intersected(QRect(bar->mapFrom(tabs, QPoint()), tabs->size()));
        for (int i = 0; i < tabs->count(); ++i) {
            ++*judged;
            const QRect shown = bar->tabRect(i);
            const int needs = bar->fontMetrics().horizontalAdvance(tabs->tabText(i));
            if (!room.contains(shown) || shown.width() < needs) {
                shortfalls << QStringLiteral("%1 tab %2 (%3) at %4..%5 of %6 px, %7 px for %8")
                                  .arg(tabs->objectName())
                                  .arg(i)
                                  .arg(tabs->tabText(i))
                                  .arg(shown.left())
                                  .arg(shown.right())
                                  .arg(room.width())
                                  .arg(shown.width())
                                  .arg(needs);
            }
        }
    }
    return shortfalls;
}

// Every field of the page a user sees, at least as wide as its text and
// its placeholder: a line edit, a box's edit, a closed box's entry. The
// fields named after a column are counted in `columns`.
QStringList fieldShortfalls(QWidget *page, const QStringList &tableColumns, int *judged,
                            int *columns)
{
    bringTabToFront(page);
    QStringList shortfalls;
    forEachShownField(page, [&](const QWidget *field, const QLineEdit *edit, const QString &text,
                                int has, const QFontMetrics &metrics) {
        ++*judged;
        *columns += tableColumns.contains(field->objectName()) ? 1 : 0;
        judgeRoom(&shortfalls, field, text, has, metrics);
        if (edit != nullptr) {
            judgeRoom(&shortfalls, field, edit->placeholderText(), has, metrics);
        }
    });
    return shortfalls;
}

// Every button a user sees on the page, none of it covered by another
// widget of the page that is neither inside it nor holds it (a field or
// caption of the next column laid over its edge); `judged` counts them.
QStringList coveredButtons(QWidget *page, int *judged)
{
    bringTabToFront(page);
    QWidget *window = page->window();
    QStringList covered;
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty()) {
            continue;
        }
        ++*judged;
        const QRect shown(button->mapTo(window, QPoint()), button->size());
        for (QWidget *other : widgets) {
            const auto *label = qobject_cast<QLabel *>(other);
            if (other == button || !other->isVisibleTo(window) || other->window() != window ||
                button->isAncestorOf(other) || other->isAncestorOf(button) ||
                (label != nullptr && label->text().isEmpty())) {
                continue;
            }
            const QRect at(other->mapTo(window, QPoint()), other->size());
            const QRect over = shown.intersected(at);
            if (!over.isEmpty()) {
                covered << QStringLiteral("%1 (%2) at %3..%4 has %5 px covered by %6 at %7..%8")
                               .arg(button->objectName(), button->text())
                               .arg(shown.left())
                               .arg(shown.right())
                               .arg(over.width())
                               .arg(nameOf(other))
                               .arg(at.left())
                               .arg(at.right());
                break;
            }
        }
    }
    return covered;
}

// The fields named after a column of the page's table that a user sees on
// a form page: what a sweep of its fields must have judged at least.
int visibleColumnFields(const ChainPage &page)
{
    int count = 0;
    const QStringList columns = columnsByTable().value(page.tableName);
    for (QWidget *widget : page.page->findChildren<QWidget *>()) {
        if (columns.contains(widget->objectName()) && widget->isVisibleTo(page.page->window()) &&
            (qobject_cast<QLineEdit *>(widget) != nullptr ||
             qobject_cast<QComboBox *>(widget) != nullptr)) {
            ++count;
        }
    }
    return count;
}

// What the short values of a window showed in every state judged.
struct StatesJudged
{
    QStringList shortfalls;
    int judged = 0;
    int states = 0;
    // The answers that show or hide fields on the pages of the short values.
    QStringList answers;
    // Every box of every page, maximised, in every state of its page.
    BoxesJudged boxes;
};

// Every box a user sees was judged, and some were.
QStringList boxesUnjudged(const BoxesJudged &boxes)
{
    QStringList missed;
    if (boxes.boxes.isEmpty()) {
        missed << QStringLiteral("no box judged");
    }
    for (const QComboBox *box : boxes.there) {
        if (!boxes.boxes.contains(box)) {
            missed << box->objectName() + QStringLiteral(" not judged");
        }
    }
    return missed;
}

// Brings the field into the view of its page's scroll area, as a user
// scrolling to it does.
void scrollTo(QWidget *field)
{
    bringTabToFront(field);
    for (QWidget *above = field->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(above)) {
            area->ensureWidgetVisible(field);
        }
    }
    QCoreApplication::processEvents();
}

// The window at its least width, so that every page in its scroll area has
// the least width its layout takes. Empty, or what kept it from that width.
QStringList squeeze(QWidget *window)
{
    const QRect full = window->geometry();
    QStringList kept;
    // The manager resizes a window only once it is no longer maximised.
    window->showNormal();
    if (!QTest::qWaitFor([window] { return !window->isMaximized(); }, 5000)) {
        kept << QStringLiteral("the window stayed maximised");
    }
    const int least = window->minimumSizeHint().width();
    window->setGeometry(QRect(full.topLeft(), QSize(least, full.height())));
    if (!QTest::qWaitFor([window, least] { return window->width() == least; }, 5000)) {
        kept << QStringLiteral("the window kept %1 px of the least %2")
                    .arg(window->width())
                    .arg(least);
    }
    QTest::qWait(300);
    if (window->width() >= full.width()) {
        kept << QStringLiteral("the window was not squeezed");
    }
    return kept;
}

// The short values of the item's window (ShortValueFit), judged in the
// window maximised by the manager, as the user has it, and squeezed to its
// least width, each time in the state the declaration gives the pages and
// with each answer that shows or hides fields on the pages that hold them.
// With KEP_XCB_PICTURES the screen is pictured in every state, the first
// short value in view ("<screen>-<window>-fit-<n>-<state>.png"). Maximised,
// every box of every page is judged against the texts it holds in every
// state of its page (judgeBoxesInEveryState). The window is shown maximised
// again.
StatesJudged judgeShortValuesInEveryState(QWidget *window, qint64 item, const QString &name)
{
    StatesJudged result;
    const QVector<ShortValue> values = shortValues(item);
    QList<QWidget *> pages;
    for (QWidget *page : leafPages(window)) {
        const bool holds = std::any_of(values.cbegin(), values.cend(), [page](const ShortValue &v) {
            return page->findChild<QWidget *>(v.field) != nullptr;
        });
        if (holds) {
            pages << page;
        }
    }
    const QVector<Answer> answers = showingAnswers(window, pages);
    for (const Answer &answer : answers) {
        result.answers << answer.label;
    }
    std::function<void(const QString &)> picture;
    const QString folder = qEnvironmentVariable("KEP_XCB_PICTURES");
    if (!folder.isEmpty() && !values.isEmpty()) {
        const Pictures pictures(folder, name);
        const QString first = values.first().field;
        // A picture's name keeps only Latin letters: the state's number
        // tells the answers apart.
        auto taken = std::make_shared<int>(0);
        picture = [pictures, window, first, taken](const QString &state) {
            if (auto *field = window->findChild<QWidget *>(first)) {
                scrollTo(field);
            }
            pictures.screen(QStringLiteral("fit-%1-").arg(++*taken, 2, 10, QLatin1Char('0')) +
                            state);
        };
    }
    judgeInEveryState(window, pages, values, answers, QStringLiteral("maximised"),
                      &result.shortfalls, &result.judged, &result.states, picture);
    judgeBoxesInEveryState(window, leafPages(window), QStringLiteral("maximised"),
                           &result.shortfalls, &result.boxes);
    result.shortfalls << boxesUnjudged(result.boxes);
    result.shortfalls << squeeze(window);
    judgeInEveryState(window, pages, values, answers, QStringLiteral("squeezed"),
                      &result.shortfalls, &result.judged, &result.states, picture);
    window->showMaximized();
    QCoreApplication::processEvents();
    return result;
}

// Chooses a PDF file of its own in every attachment slot of the page that
// takes one, as a user does through the slot's "..." button.
void uploadEveryAttachment(QWidget *page, const QString &folder)
{
    int size = 1000;
    for (KEPPdfWidget *slot : page->findChildren<KEPPdfWidget *>()) {
        if (slot->isVisible() && slot->isEnabled()) {
            KEPFileDialog::pushFileName(pdfFileOf(folder, ++size));
            pdfChooseButton(slot)->click();
        }
    }
}

// The final page of the open window.
SharedFinishedPage *finalPageOf(QWidget *window)
{
    return window->findChild<SharedFinishedPage *>();
}

// The report the final page's print preview shows, exported to the file;
// what the preview's engine said.
QString printFromFinalPage(SharedFinishedPage *finalPage, const QString &pdf, int *pages)
{
    QString error = QStringLiteral("no preview ran");
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        auto *preview = qobject_cast<KEPPrintPreviewDialog *>(dialog);
        if (preview == nullptr) {
            return int(QDialog::Rejected);
        }
        dialog->show();
        QCoreApplication::processEvents();
        KEPReport::ReportEngine *engine = preview->getReportEngine();
        *pages = engine->layout(KEPReport::ReportEngine::kPreviewResolution).pages.size();
        error = engine->printToPdf(pdf) ? engine->lastError() : QStringLiteral("not exported");
        return int(QDialog::Rejected);
    });
    if (!finalPage->onPrintPreview()) {
        error = QStringLiteral("the preview did not open");
    }
    KEPModalRunner::clear();
    return error;
}

// Generates the declaration file through the final page's file dialog,
// under the name given in the folder; the generated file's path, or the
// empty text.
QString generateFromFinalPage(SharedFinishedPage *finalPage, const QString &folder,
                              const QString &name)
{
    KEPTest::answerFileDialog(folder + QLatin1Char('/') + name);
    const bool made = finalPage->onCreateFile();
    KEPModalRunner::clear();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".KEP");
    return made && QFileInfo::exists(path) ? path : QString();
}

} // namespace

class WindowsOnScreenTest : public QObject
{
    Q_OBJECT

private slots:
    // The program proves nothing on another platform or screen than the one
    // its run asks for, nor without the window manager users have.
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(WindowManager::isRunning());
        const QString wanted = qEnvironmentVariable("KEP_XCB_SCREEN");
        if (!wanted.isEmpty()) {
            const QSize size = QGuiApplication::primaryScreen()->size();
            QCOMPARE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), wanted);
        }
    }

    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // A window opened over a complete declaration shows in every field of
    // every form page the value its column holds, in every list the rows
    // stored, and in the row dialog of each list's first row every value of
    // that row, although placing the pages in their tabs and showing them on
    // screen sent fonts and styles to every field and popup. Every page of
    // the check chain and of the tab tree is compared, and every field a user
    // edits there holds a value in the fixture, so that no comparison passes
    // over an empty column.
    void everyFieldAndListShowsItsStoredValues_data() { addWindowRows(); }
    void everyFieldAndListShowsItsStoredValues()
    {
        QFETCH(int, window);
        const WindowCase &windowCase = windowCases().at(window);
        const FreshWindow fresh(windowCase);
        QVERIFY(fresh.window != nullptr);

        const WindowPages pages = windowPages(windowCase.item);
        QVERIFY2(pages.missing.isEmpty(),
                 qPrintable(QStringLiteral("chain pages not in the window: ") +
                            pages.missing.join(QStringLiteral(", "))));
        FieldComparison comparison;
        QList<QWidget *> compared;
        for (const ChainPage &page : pages.forms) {
            reveal(page.page);
            comparisonsByTable().value(page.tableName).form(page.page, &comparison);
            compared << page.page;
        }
        for (const ChainPage &page : pages.lists) {
            reveal(page.page);
            comparisonsByTable().value(page.tableName).list(page.page, &comparison);
            compared << page.page;
        }
        QCOMPARE(compared.size(), pages.chainPages);
        const QStringList notCompared = uncomparedPagesOfTheTree(fresh.window, compared);
        QVERIFY2(notCompared.isEmpty(), qPrintable(QStringLiteral("tab pages not compared: ") +
                                                   notCompared.join(QStringLiteral(", "))));
        QVERIFY(comparison.compared > 0);
        QVERIFY2(comparison.emptyInFixture.isEmpty(),
                 qPrintable(QStringLiteral("the fixture leaves empty: ") +
                            comparison.emptyInFixture.join(QStringLiteral(", "))));
        for (const QString &wrong : qAsConst(comparison.wrong)) {
            qWarning().noquote() << wrong;
        }
        QVERIFY2(comparison.wrong.isEmpty(),
                 qPrintable(QStringLiteral("%1 values not shown as stored (listed above)")
                                .arg(comparison.wrong.size())));
        // A list whose first row opened no dialog is named among those above.
        QCOMPARE(comparison.dialogs, int(pages.lists.size()));
        qInfo("%s: %d fields and cells compared on %d pages and in %d row dialogs", windowCase.name,
              comparison.compared, int(compared.size()), comparison.dialogs);
    }

    // Maximised on this screen over that declaration, every page of the
    // window scrolls only downwards and shows every caption, list header and
    // native place whole.
    void everyPageIsWholeOnThisScreen_data() { addWindowRows(); }
    void everyPageIsWholeOnThisScreen()
    {
        QFETCH(int, window);
        const FreshWindow fresh(windowCases().at(window));
        QVERIFY(fresh.window != nullptr);

        QStringList shortfalls;
        const QList<QWidget *> pages = leafPages(fresh.window);
        QVERIFY(!pages.isEmpty());
        for (QWidget *page : pages) {
            for (const QString &shortfall : widthShortfalls(page)) {
                shortfalls << page->objectName() + QStringLiteral(": ") + shortfall;
            }
        }
        QVERIFY2(shortfalls.isEmpty(), qPrintable(shortfalls.join(QLatin1Char('\n'))));
    }

    // Maximised on this screen over a complete declaration, a QiMing window
    // shows every tab of its tree side by side with a whole caption, and on
    // every page every field at least as wide as the value it holds and as
    // its placeholder, so that a stored value shows from its first character;
    // maximised by the window manager and squeezed to its least width, the
    // fields of short values show the longest they take.
    void theQiMingWindowsShowEveryTabAndFieldWhole_data() { addQiMingWindowRows(); }
    void theQiMingWindowsShowEveryTabAndFieldWhole()
    {
        QFETCH(int, window);
        const WindowCase &windowCase = windowCases().at(window);
        const FreshWindow fresh(windowCase);
        QVERIFY(fresh.window != nullptr);

        int tabs = 0;
        QStringList shortfalls = tabShortfalls(fresh.window, &tabs);
        int everyTab = 0;
        for (const QTabWidget *level : fresh.window->findChildren<QTabWidget *>()) {
            everyTab += level->count();
        }
        QCOMPARE(tabs, everyTab);
        QVERIFY(tabs > 0);

        int fields = 0;
        int columnFields = 0;
        int buttons = 0;
        const QList<QWidget *> pages = leafPages(fresh.window);
        for (QWidget *page : pages) {
            // The columns of the chain's form pages on this page.
            QStringList columns;
            for (const ChainPage &form : windowPages(windowCase.item).forms) {
                if (form.page == page || page->isAncestorOf(form.page)) {
                    columns += columnsByTable().value(form.tableName);
                }
            }
            for (const QString &shortfall :
                 fieldShortfalls(page, columns, &fields, &columnFields)) {
                shortfalls << page->objectName() + QStringLiteral(": ") + shortfall;
            }
            for (const QString &shortfall : coveredButtons(page, &buttons)) {
                shortfalls << page->objectName() + QStringLiteral(": ") + shortfall;
            }
        }
        QVERIFY(buttons > 0);
        // Every field of every form page of the chain was among those judged.
        int formFields = 0;
        const WindowPages chain = windowPages(windowCase.item);
        QVERIFY2(chain.missing.isEmpty(), qPrintable(chain.missing.join(QStringLiteral(", "))));
        for (const ChainPage &page : chain.forms) {
            reveal(page.page);
            formFields += visibleColumnFields(page);
        }
        QVERIFY(formFields > 0);
        QCOMPARE(columnFields, formFields);
        QVERIFY(fields >= columnFields);
        // Maximised by the window manager, as the user has the window, and
        // squeezed, in every state the answers give the basic information:
        // every short value is judged in each.
        const StatesJudged states =
            judgeShortValuesInEveryState(fresh.window, windowCase.item, windowCase.name);
        shortfalls << states.shortfalls;
        // 是否申报过上一批计划（2024年） among them, with 否 and with no answer.
        QVERIFY2(states.answers.contains(QStringLiteral("declared=否")) &&
                     states.answers.contains(QStringLiteral("declared=none")),
                 qPrintable(states.answers.join(QStringLiteral(", "))));
        QCOMPARE(states.judged, states.states * int(shortValues(windowCase.item).size()));
        qInfo("%s: %d tabs and %d fields judged on %d pages; short values in %d states (%s); "
              "%d boxes of %d judged %d times in %d states of their pages",
              windowCase.name, tabs, fields, int(pages.size()), states.states,
              qPrintable(states.answers.join(QStringLiteral(", "))), int(states.boxes.boxes.size()),
              int(states.boxes.there.size()), states.boxes.judged, states.boxes.states);
        for (const QString &shortfall : qAsConst(shortfalls)) {
            qWarning().noquote() << shortfall;
        }
        QVERIFY2(shortfalls.isEmpty(), qPrintable(shortfalls.join(QLatin1Char('\n'))));
    }

    // The manufacturing items' windows show the technical field's whole path
    // in its first box and the longest industry in the two below it,
    // maximised by the manager and squeezed, in every state the answers give
    // their basic information.
    void theManufacturingWindowsShowTheTechnicalFieldWholeInEveryState_data()
    {
        QTest::addColumn<int>("window");
        for (const qint64 item : {16, 32, 64}) {
            const auto found = std::find_if(windowCases().cbegin(), windowCases().cend(),
                                            [item](const WindowCase &c) { return c.item == item; });
            QVERIFY(found != windowCases().cend());
            QTest::newRow(found->name) << int(found - windowCases().cbegin());
        }
    }
    void theManufacturingWindowsShowTheTechnicalFieldWholeInEveryState()
    {
        QFETCH(int, window);
        const WindowCase &windowCase = windowCases().at(window);
        const FreshWindow fresh(windowCase);
        QVERIFY(fresh.window != nullptr);
        const StatesJudged states =
            judgeShortValuesInEveryState(fresh.window, windowCase.item, windowCase.name);
        QVERIFY(states.states > 0);
        QCOMPARE(states.judged, states.states * int(shortValues(windowCase.item).size()));
        qInfo("%s: the technical field judged in %d states (%s); %d boxes of %d judged %d times "
              "in %d states of their pages",
              windowCase.name, states.states, qPrintable(states.answers.join(QStringLiteral(", "))),
              int(states.boxes.boxes.size()), int(states.boxes.there.size()), states.boxes.judged,
              states.boxes.states);
        for (const QString &shortfall : states.shortfalls) {
            qWarning().noquote() << shortfall;
        }
        QVERIFY2(states.shortfalls.isEmpty(),
                 qPrintable(states.shortfalls.join(QLatin1Char('\n'))));
    }

    // The client started as users start it (its program in its application
    // folder, given the start token, as run.sh does), from a copy of that
    // folder of its own over a complete declaration, is maximised by the
    // manager and shows the short values of its window whole in every state
    // the answers on their pages give them.
    void theClientAsUsersStartItShowsItsShortValuesWhole_data()
    {
        QTest::addColumn<int>("window");
        for (int i = 0; i < windowCases().size(); ++i) {
            QTest::newRow(windowCases().at(i).name) << i;
        }
    }
    void theClientAsUsersStartItShowsItsShortValuesWhole()
    {
        QFETCH(int, window);
        const WindowCase &windowCase = windowCases().at(window);
        const KEPTest::DialogAnswering answering;
        KEPTest::AppFolder app;
        QVERIFY(app.isValid());
        QVERIFY(!app.installApplication(qEnvironmentVariable("KEP_CLIENT")).isEmpty());
        const QString program = app.installProgram(qEnvironmentVariable("KEP_FIT_DRIVER"));
        QVERIFY(!program.isEmpty());
        {
            Declaration declaration;
            windowCase.store(declaration);
            QVERIFY(QFile::copy(declaration.path(), app.databasePath()));
        }
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("runtime")));
        QVERIFY(QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                           home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           home.filePath(QStringLiteral("runtime")));
        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.setProcessEnvironment(environment);
        client.setWorkingDirectory(app.path());
        client.start(program, {QStringLiteral("-$K7")});
        QVERIFY(client.waitForStarted());
        const bool ended = client.waitForFinished(180000);
        if (!ended) {
            client.kill();
            client.waitForFinished();
        }
        const QString printed = QString::fromUtf8(client.readAllStandardOutput());
        QVERIFY2(ended && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0,
                 qPrintable(printed));
        QStringList shortfalls;
        QStringList states;
        QStringList frame;
        QStringList judged;
        QStringList boxes;
        for (const QString &line : printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (parts.first() == QLatin1String("short")) {
                shortfalls << parts.value(1);
            } else if (parts.first() == QLatin1String("state")) {
                states << parts.value(1);
            } else if (parts.first() == QLatin1String("window")) {
                frame = parts.mid(1);
            } else if (parts.first() == QLatin1String("judged")) {
                judged = parts.mid(1);
            } else if (parts.first() == QLatin1String("boxes")) {
                boxes = parts.mid(1);
            }
        }
        // Every box a user sees on the window's pages was judged, in every
        // state of its page.
        QCOMPARE(boxes.size(), 4);
        QVERIFY2(boxes.at(1).toInt() > 0 && boxes.at(1).toInt() >= boxes.at(2).toInt(),
                 qPrintable(boxes.join(QLatin1Char(' '))));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(frame,
                 (QStringList{QString::number(area.width()), QString::number(area.height())}));
        QVERIFY2(!states.isEmpty(), qPrintable(printed));
        // The QiMing windows with 否 and with no answer to 是否申报过上一批计划（2024年）.
        if (windowCase.mainPage) {
            QVERIFY2(states.contains(QStringLiteral("maximised, declared=否")) &&
                         states.contains(QStringLiteral("maximised, declared=none")),
                     qPrintable(states.join(QStringLiteral("; "))));
        }
        QCOMPARE(judged,
                 (QStringList{QString::number(states.size() * shortValues(windowCase.item).size()),
                              QString::number(states.size())}));
        qInfo("%s as users start it: short values judged in %d states (%s); boxes (judgments, "
              "boxes judged, boxes there, states) %s",
              windowCase.name, int(states.size()), qPrintable(states.join(QStringLiteral("; "))),
              qPrintable(boxes.join(QLatin1Char(' '))));
        QVERIFY2(shortfalls.isEmpty(), qPrintable(shortfalls.join(QLatin1Char('\n'))));
    }

    // A new row of every list of the window opens its dialog on the screen
    // with the focus in the dialog's first field a user can edit, in its tab
    // order: never in a read-only field such as an attachment's name, so
    // that typing starts in the row's first value.
    void aNewRowDialogOpensWithTheFocusInItsFirstEditableField_data() { addWindowRows(); }
    void aNewRowDialogOpensWithTheFocusInItsFirstEditableField()
    {
        QFETCH(int, window);
        const WindowCase &windowCase = windowCases().at(window);
        const FreshWindow fresh(windowCase);
        QVERIFY(fresh.window != nullptr);
        const WindowPages pages = windowPages(windowCase.item);
        QVERIFY(!pages.lists.isEmpty());
        QStringList wrong;
        int dialogs = 0;
        for (const ChainPage &list : pages.lists) {
            reveal(list.page);
            auto *add = list.page->findChild<QAbstractButton *>(QStringLiteral("addButton"));
            if (add == nullptr || !add->isEnabled()) {
                wrong << list.tableName + QStringLiteral(": no add button to press");
                continue;
            }
            bool opened = false;
            KEPModalRunner::pushHandler([&](QDialog *dialog) {
                opened = true;
                dialog->show();
                if (!QTest::qWaitForWindowActive(dialog)) {
                    wrong << list.tableName + QStringLiteral(": the dialog was not activated");
                    return int(QDialog::Rejected);
                }
                QWidget *focused = fieldOf(QApplication::focusWidget());
                QWidget *first = firstFieldToEdit(dialog);
                if (first == nullptr || focused != first) {
                    wrong << QStringLiteral("%1: the focus in %2, not in %3")
                                 .arg(list.tableName, nameOf(focused), nameOf(first));
                }
                return int(QDialog::Rejected);
            });
            add->click();
            KEPModalRunner::clear();
            dialogs += opened ? 1 : 0;
            if (!opened) {
                wrong << list.tableName + QStringLiteral(": no dialog opened");
            }
        }
        qInfo("%s: %d new-row dialogs", windowCase.name, dialogs);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QCOMPARE(dialogs, int(pages.lists.size()));
    }

    // A declarer of each QiMing item, registered and nothing more, fills
    // every form page of the maximised window on this screen as a user does,
    // saves each, and with the lists and attachments stored as their dialogs
    // store them the check says "数据校验成功"; the report prints every page
    // and the declaration file is generated, marked as checked, the working
    // file untouched. With KEP_XCB_PICTURES the report is exported there.
    void aQiMingDeclarationFilledInItsWindowPassesPrintsAndGenerates_data()
    {
        addQiMingWindowRows();
    }
    void aQiMingDeclarationFilledInItsWindowPassesPrintsAndGenerates()
    {
        QFETCH(int, window);
        const WindowCase &windowCase = windowCases().at(window);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        QiMingFixture::registerWithFirstRow(declaration, windowCase.item);
        QiMingFixture::storeLists(declaration);
        if (windowCase.item == QiMingFixture::kVenture) {
            declaration.store(QiMingFixture::overseasRow());
        }
        QPointer<QDialog> shown = openMaximised(windowCase);
        QVERIFY(shown != nullptr);
        struct Close
        {
            QPointer<QDialog> &window;
            ~Close() { closeWindow(window); }
        } close{shown};

        const WindowPages pages = windowPages(windowCase.item);
        QVERIFY2(pages.missing.isEmpty(), qPrintable(pages.missing.join(QStringLiteral(", "))));
        QVERIFY(!pages.forms.isEmpty());
        QStringList filled;
        QTemporaryDir files;
        for (const ChainPage &page : pages.forms) {
            reveal(page.page);
            filled << QString::fromLatin1(page.page->metaObject()->className());
            QiMingFixture::fillCompletely(page.page);
            uploadEveryAttachment(page.page, files.path());
            KEPMessageBox::clear();
            QiMingFixture::clickSave(page.page);
            QVERIFY2(shownTexts() == QStringList{QStringLiteral("保存成功")},
                     qPrintable(QString::fromLatin1(page.page->metaObject()->className()) +
                                QStringLiteral(": ") + shownTexts().join(QStringLiteral(" | "))));
        }

        SharedFinishedPage *finalPage = finalPageOf(shown);
        QVERIFY(finalPage != nullptr);
        KEPFieldCheckService::getService()->revealPage(finalPage);
        KEPMessageBox::clear();
        child<QAbstractButton>(finalPage, QStringLiteral("dataCheckButton"))->click();
        QStringList marked;
        for (QWidget *widget : shown->findChildren<QWidget *>()) {
            if (KEPEntryMark::isMarked(widget)) {
                const auto tab = KEPFieldCheckService::findEnclosingTab(widget);
                marked << widget->objectName() + QLatin1Char('@') +
                              (tab.isNull()
                                   ? QString()
                                   : tab->first->tabText(tab->first->indexOf(tab->second)));
            }
        }
        QVERIFY2(shownTexts() == QStringList{QStringLiteral("数据校验成功")},
                 qPrintable(shownTexts().join(QStringLiteral(" | ")) + QStringLiteral(" marked: ") +
                            marked.join(QStringLiteral(", ")) + QStringLiteral(" filled: ") +
                            filled.join(QStringLiteral(", "))));

        QTemporaryDir folder;
        const QString pictures = qEnvironmentVariable("KEP_XCB_PICTURES");
        const QString pdf = (pictures.isEmpty() ? folder.path() : pictures) +
                            QStringLiteral("/report-%1.pdf").arg(windowCase.item);
        int printed = 0;
        QCOMPARE(printFromFinalPage(finalPage, pdf, &printed), QString());
        QPdfDocument document;
        document.load(pdf);
        QCOMPARE(document.status(), QPdfDocument::Ready);
        QCOMPARE(document.pageCount(), printed);
        QVERIFY(printed > 1);

        const QByteArray working = KEPTest::fileHash(currentDbFilePath);
        KEPMessageBox::clear();
        const QString generated =
            generateFromFinalPage(finalPage, folder.path(), QStringLiteral("申报书"));
        QVERIFY(!generated.isEmpty());
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("生成完成。"));
        QCOMPARE(KEPTest::fileHash(currentDbFilePath), working);
        auto copy = KEPStorageManager::instance()->openStorageWrapper(generated);
        KEP_Table_Header header;
        QVERIFY(copy != nullptr && KEPTest::readFirst(*copy, header));
        QCOMPARE(header.ShuJuKuMingCheng, KEPDeclarationFile::kCheckedKind);
    }

    // Saving every form page of that window as it opened changes no stored
    // value but the save times, and the declaration passes the check as it
    // does offscreen.
    void savingEveryPageKeepsEveryStoredRowAndTheCheck_data() { addWindowRows(); }
    void savingEveryPageKeepsEveryStoredRowAndTheCheck()
    {
        QFETCH(int, window);
        const WindowCase &windowCase = windowCases().at(window);
        const FreshWindow fresh(windowCase);
        QVERIFY(fresh.window != nullptr);

        KEPMessageBox::clear();
        const WindowPages pages = windowPages(windowCase.item);
        QVERIFY2(pages.missing.isEmpty(), qPrintable(pages.missing.join(QStringLiteral(", "))));
        QVERIFY(!pages.forms.isEmpty());
        QStringList saved;
        for (const ChainPage &page : pages.forms) {
            reveal(page.page);
            child<QAbstractButton>(page.page, QStringLiteral("saveButton"))->click();
            saved << QStringLiteral("保存成功");
        }
        QCOMPARE(shownTexts(), saved);
        const QStringList changed =
            differences(fresh.stored, storedValues(), QStringLiteral("file"));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
        QVERIFY(KEPFieldCheckService::getService()->checkAll());
    }

    // Not a test: with KEP_XCB_PICTURES naming a folder, pictures of every
    // window's pages, list rows, the check's messages and item 64's report
    // for a look by eye.
    void picturesOfEveryWindow_data() { addWindowRows(); }
    void picturesOfEveryWindow()
    {
        const QString folder = qEnvironmentVariable("KEP_XCB_PICTURES");
        if (folder.isEmpty()) {
            QSKIP("KEP_XCB_PICTURES names no folder");
        }
        QFETCH(int, window);
        const WindowCase &windowCase = windowCases().at(window);
        const FreshWindow fresh(windowCase);
        QVERIFY(fresh.window != nullptr);
        const Pictures pictures(folder, QString::fromLatin1(windowCase.name));
        pictureEveryTab(pictures,
                        fresh.window->findChild<QTabWidget *>(QStringLiteral("tabWidget")),
                        QStringLiteral("tab"));

        auto *check = fresh.window->findChild<QAbstractButton *>(QStringLiteral("dataCheckButton"));
        QVERIFY(check != nullptr);
        KEPMessageBox::setAnswering(false);
        pictures.nextMessageBox(QStringLiteral("check-passed"));
        check->click();
        KEPMessageBox::setAnswering(true);
        // As the client shows it: maximised by the window manager.
        {
            QPointer<QDialog> plain = StoredWindows::create(windowCase);
            QVERIFY(showMaximisedByTheManager(plain.data()));
            QTest::qWait(500);
            pictures.screen(QStringLiteral("as-the-client-shows-it"));
            closeWindow(plain);
        }
        if (windowCase.item == 64) {
            exportReportPdf(64, folder + QStringLiteral("/report-64.pdf"));
        }
    }

    // Not a test: with KEP_XCB_PICTURES naming a folder, pictures of the
    // basic information of each QiMing window maximised on this screen over
    // a complete declaration, in each state its answers give it: as stored,
    // with each answer of 是否申报过上一批计划 and of 是否破格申报, and with
    // 中国 and a foreign nationality (the longest name of the list), each
    // chosen as a user chooses it from the stored state and put back, its
    // page's top and bottom: "<screen>-<window>-states-<n>-<state>-top.png".
    void picturesOfTheQiMingWindowsInEveryState_data() { addQiMingWindowRows(); }
    void picturesOfTheQiMingWindowsInEveryState()
    {
        const QString folder = qEnvironmentVariable("KEP_XCB_PICTURES");
        if (folder.isEmpty()) {
            QSKIP("KEP_XCB_PICTURES names no folder");
        }
        QFETCH(int, window);
        const WindowCase &windowCase = windowCases().at(window);
        const FreshWindow fresh(windowCase);
        QVERIFY(fresh.window != nullptr);
        const Pictures pictures(folder, QString::fromLatin1(windowCase.name));
        struct State
        {
            const char *box;
            QString entry;
            const char *name;
        };
        const QVector<State> states = {
            {"declared", QString(), "declared-none"},
            {"declared", QStringLiteral("是"), "declared-yes"},
            {"declared", QStringLiteral("否"), "declared-no"},
            {"specialDeclaration", QString(), "special-none"},
            {"specialDeclaration", QStringLiteral("是"), "special-yes"},
            {"specialDeclaration", QStringLiteral("否"), "special-no"},
            {"nationality", QStringLiteral("中国"), "nationality-china"},
            {"nationality", QStringLiteral("波斯尼亚和黑塞哥维那"), "nationality-foreign"},
        };
        auto *first = fresh.window->findChild<QComboBox *>(QStringLiteral("declared"));
        QVERIFY(first != nullptr);
        QScrollArea *area = nullptr;
        for (QWidget *above = first->parentWidget(); above != nullptr && area == nullptr;
             above = above->parentWidget()) {
            area = qobject_cast<QScrollArea *>(above);
        }
        QVERIFY(area != nullptr);
        const auto picture = [&](int n, const char *name) {
            bringTabToFront(first);
            KEPTest::settle();
            const QString base = QStringLiteral("states-%1-%2")
                                     .arg(n, 2, 10, QLatin1Char('0'))
                                     .arg(QLatin1String(name));
            area->verticalScrollBar()->setValue(0);
            pictures.screen(base + QStringLiteral("-top"));
            if (area->verticalScrollBar()->maximum() > 0) {
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                pictures.screen(base + QStringLiteral("-bottom"));
                area->verticalScrollBar()->setValue(0);
            }
        };
        picture(0, "stored");
        int n = 0;
        for (const State &state : states) {
            auto *box = fresh.window->findChild<QComboBox *>(QLatin1String(state.box));
            QVERIFY2(box != nullptr, state.box);
            const QString kept = box->currentText();
            bringTabToFront(box);
            QVERIFY2(KEPTest::chooseEntry(box, state.entry), state.name);
            picture(++n, state.name);
            QVERIFY(KEPTest::chooseEntry(box, kept));
        }
    }

    // Not a test: with KEP_XCB_PICTURES naming a folder, pictures of a
    // field of each kind the check marks in item 64's window over a
    // registration alone (a line edit, a text edit, a single and a
    // multi-choice box, a date, a yes/no pair, an attachment and the photo),
    // marked as the check marks it, a box's list opened on it, and answered
    // as a user answers it: "<screen>-item 64-marks-<n>-<kind>-<state>.png".
    void picturesOfMarkedFieldsBeforeAndAfterTheyAreAnswered()
    {
        const QString folder = qEnvironmentVariable("KEP_XCB_PICTURES");
        if (folder.isEmpty()) {
            QSKIP("KEP_XCB_PICTURES names no folder");
        }
        const WindowCase &item64 = *std::find_if(windowCases().cbegin(), windowCases().cend(),
                                                 [](const WindowCase &c) { return c.item == 64; });
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        QPointer<QDialog> window = openMaximised(item64);
        QVERIFY(window != nullptr);
        QTemporaryDir files;
        const QString photo = files.filePath(QStringLiteral("照片.png"));
        {
            QFile out(photo);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(photoBytes());
        }
        const auto holdsNoValue = [](QWidget *field) {
            const QVariant value = KEPControlAdapter(field).getKEPData();
            return value.type() == QVariant::ByteArray ? value.toByteArray().isEmpty()
                                                       : value.toString().isEmpty();
        };
        // The first field of the kind a user can edit on the window's pages.
        const QList<QWidget *> pages = leafPages(window);
        const auto firstOf = [&](const std::function<bool(QWidget *)> &ofKind) -> QWidget * {
            for (QWidget *page : pages) {
                for (QWidget *widget : page->findChildren<QWidget *>()) {
                    if (ofKind(widget) && !widget->objectName().isEmpty() && widget->isEnabled() &&
                        widget->isVisibleTo(page)) {
                        return widget;
                    }
                }
            }
            return nullptr;
        };
        const auto typing = [](const QString &text) {
            return [text](QWidget *field) {
                field->setFocus();
                QTest::keyClicks(field, text);
            };
        };
        struct Kind
        {
            const char *name;
            QWidget *field;
            std::function<void(QWidget *)> answer;
        };
        const QVector<Kind> kinds = {
            {"line-edit", window->findChild<QWidget *>(QStringLiteral("duties")),
             typing(QStringLiteral("Engineer"))},
            {"text-edit",
             firstOf([](QWidget *w) { return qobject_cast<KEPLengthLimitTextEdit *>(w); }),
             [](QWidget *field) {
                 auto *edit = qobject_cast<KEPLengthLimitTextEdit *>(field);
                 edit->setFocus();
                 QTest::keyClicks(edit->viewport(), QStringLiteral("A short account."));
             }},
            {"single-choice-box", window->findChild<QWidget *>(QStringLiteral("nationalityArea")),
             [](QWidget *field) {
                 // The list opened and its first entry clicked.
                 auto *box = qobject_cast<QComboBox *>(field);
                 box->showPopup();
                 QTest::qWait(300);
                 QAbstractItemView *list = box->view();
                 const QModelIndex entry = list->model()->index(1, box->modelColumn());
                 QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                   list->visualRect(entry).center());
             }},
            {"multi-choice-box", firstOf([](QWidget *w) { return qobject_cast<YYComboBox *>(w); }),
             [](QWidget *field) {
                 auto *box = qobject_cast<YYComboBox *>(field);
                 tick(box, box->itemText(0));
                 static_cast<QComboBox *>(box)->hidePopup();
             }},
            {"date", window->findChild<QWidget *>(QStringLiteral("birthdate")),
             [](QWidget *field) {
                 QLineEdit *line = qobject_cast<QComboBox *>(field)->lineEdit();
                 line->setFocus();
                 QTest::keyClicks(line, QStringLiteral("19800102"));
                 QTest::keyClick(line, Qt::Key_Return);
             }},
            {"yes-no", firstOf([](QWidget *w) { return qobject_cast<KEPBaseRadioButton *>(w); }),
             [](QWidget *field) { qobject_cast<QAbstractButton *>(field)->click(); }},
            {"attachment", firstOf([](QWidget *w) { return qobject_cast<KEPPdfWidget *>(w); }),
             [&files](QWidget *field) {
                 KEPFileDialog::pushFileName(pdfFileOf(files.path(), 2000));
                 pdfChooseButton(field)->click();
             }},
            {"photo", window->findChild<QWidget *>(QStringLiteral("ZhengJianZhao")),
             [&photo](QWidget *field) {
                 KEPFileDialog::pushFileName(photo);
                 field->findChild<QPushButton *>()->click();
             }},
        };
        const Pictures pictures(folder, item64.name);
        KEPFieldCheckService *service = KEPFieldCheckService::getService();
        int n = 0;
        for (const Kind &kind : kinds) {
            QVERIFY2(kind.field != nullptr, kind.name);
            const QString name = QStringLiteral("marks-%1-%2-").arg(++n).arg(kind.name);
            scrollTo(kind.field);
            service->highlightInvalidWidgets({kind.field}, holdsNoValue);
            KEPEntryMark::bringIntoView(kind.field);
            QVERIFY2(KEPTest::isMarked(kind.field), kind.name);
            pictures.screen(name + QStringLiteral("marked"));
            if (auto *box = qobject_cast<QComboBox *>(kind.field)) {
                box->showPopup();
                QTest::qWait(300);
                pictures.screen(name + QStringLiteral("marked-list-open"));
                box->hidePopup();
                QTest::qWait(100);
            }
            kind.answer(kind.field);
            QTest::qWait(200);
            QVERIFY2(!holdsNoValue(kind.field), kind.name);
            QTRY_VERIFY2(!KEPTest::isMarked(kind.field), kind.name);
            QWidget *elsewhere = window->findChild<QWidget *>(QStringLiteral("idName"));
            if (elsewhere != nullptr && kind.field != elsewhere) {
                elsewhere->setFocus();
            }
            pictures.screen(name + QStringLiteral("answered"));
            if (auto *box = qobject_cast<QComboBox *>(kind.field)) {
                box->showPopup();
                QTest::qWait(300);
                pictures.screen(name + QStringLiteral("answered-list-open"));
                box->hidePopup();
                QTest::qWait(100);
            }
            service->clearInvalidMarks();
        }
        closeWindow(window);
    }

    // Not a test: with KEP_XCB_PICTURES naming a folder, pictures of item
    // 64's education row dialog saved with nothing filled, of both QiMing
    // windows' basic information with four-character keywords and a long
    // technical field, of the marked ID photo's chooser, of a marked
    // attachment before and after a PDF is chosen, and of item 32's honours
    // list after one of two marked rows was edited and saved.
    void picturesOfEmptyRowsQiMingFieldsAndMarks()
    {
        const QString folder = qEnvironmentVariable("KEP_XCB_PICTURES");
        if (folder.isEmpty()) {
            QSKIP("KEP_XCB_PICTURES names no folder");
        }
        const auto caseOf = [](qint64 item) {
            return *std::find_if(windowCases().cbegin(), windowCases().cend(),
                                 [item](const WindowCase &c) { return c.item == item; });
        };
        const Pictures pictures(folder, QStringLiteral("seen"));
        {
            KEPTest::DialogAnswering answering;
            Declaration declaration;
            declaration.registerItem(8, 64, QStringLiteral("李明"));
            QPointer<QDialog> window = openMaximised(caseOf(64));
            QVERIFY(window != nullptr);
            QWidget *page = KEPFieldCheckService::getService()->findPageWidget(
                QStringLiteral("ImEduBackgroudPage"));
            QVERIFY(page != nullptr);
            reveal(page);
            KEPModalRunner::pushHandler([&](QDialog *dialog) {
                dialog->show();
                if (!QTest::qWaitForWindowExposed(dialog)) {
                    return int(QDialog::Rejected);
                }
                QTest::qWait(300);
                KEPMessageBox::setAnswering(false);
                pictures.nextMessageBox(QStringLiteral("empty-row-saved"));
                child<QAbstractButton>(dialog, QStringLiteral("saveButton"))->click();
                KEPMessageBox::setAnswering(true);
                pictures.screen(QStringLiteral("empty-row-dialog-stays-open"));
                return int(QDialog::Rejected);
            });
            child<QAbstractButton>(page, QStringLiteral("addButton"))->click();
            KEPModalRunner::clear();
            pictures.screen(QStringLiteral("empty-row-list-unchanged"));
            closeWindow(window);
        }
        for (const qint64 item : {QiMingFixture::kInnovation, QiMingFixture::kVenture}) {
            const FreshWindow fresh(caseOf(item));
            QVERIFY(fresh.window != nullptr);
            const QStringList keywords = {QStringLiteral("智能制造"), QStringLiteral("数控机床"),
                                          QStringLiteral("工业软件")};
            for (int i = 0; i < keywords.size(); ++i) {
                auto *edit = fresh.window->findChild<QLineEdit *>(
                    QStringLiteral("technicalExpertiseClassify%1").arg(i + 1));
                QVERIFY(edit != nullptr);
                bringTabToFront(edit);
                edit->setText(keywords.at(i));
                edit->setCursorPosition(0);
            }
            auto *field =
                fresh.window->findChild<QComboBox *>(QStringLiteral("technicalFieldsClassify1"));
            QVERIFY(field != nullptr);
            const int longest = field->findText(QStringLiteral("第五代移动通信技术"),
                                                Qt::MatchStartsWith | Qt::MatchContains);
            if (longest >= 0) {
                field->setCurrentIndex(longest);
            }
            if (field->lineEdit() != nullptr) {
                field->lineEdit()->setCursorPosition(0);
            }
            KEPEntryMark::bringIntoView(field);
            pictures.screen(QStringLiteral("qiming-%1-basic-information").arg(item));
        }
        {
            const FreshWindow fresh(caseOf(QiMingFixture::kInnovation));
            QVERIFY(fresh.window != nullptr);
            auto *photo =
                fresh.window->findChild<KEPImageWidget *>(QStringLiteral("ZhengJianZhao"));
            QVERIFY(photo != nullptr);
            bringTabToFront(photo);
            KEPFieldCheckService::getService()->highlightInvalidWidgets({photo});
            pictures.screen(QStringLiteral("photo-marked"));
            KEPFileDialog::setAnswering(false);
            QTimer::singleShot(800, [&pictures] {
                pictures.screen(QStringLiteral("photo-marked-chooser"));
                if (QWidget *chooser = QApplication::activeModalWidget()) {
                    pictures.widget(chooser, QStringLiteral("photo-marked-chooser-whole"));
                    qobject_cast<QDialog *>(chooser)->reject();
                }
            });
            photo->findChild<QPushButton *>()->click();
            KEPFileDialog::setAnswering(true);
            KEPFieldCheckService::getService()->clearInvalidMarks();
        }
        {
            KEPTest::DialogAnswering answering;
            Declaration declaration;
            const WindowCase &innovation = caseOf(QiMingFixture::kInnovation);
            innovation.store(declaration);
            KEP_Table_FuJian attachments = declaration.first<KEP_Table_FuJian>();
            attachments.GongZuoHeTongMingCheng.clear();
            attachments.GongZuoHeTongShuJu.clear();
            declaration.storeFirst(attachments);
            QPointer<QDialog> window = openMaximised(innovation);
            QVERIFY(window != nullptr);
            QVERIFY(!KEPFieldCheckService::getService()->checkAll());
            auto *slot = window->findChild<KEPPdfWidget *>(QStringLiteral("GongZuoHeTongShuJu"));
            QVERIFY(slot != nullptr);
            QVERIFY(KEPEntryMark::isMarked(slot));
            pictures.screen(QStringLiteral("attachment-marked"));
            QTemporaryDir files;
            KEPFileDialog::pushFileName(pdfFileOf(files.path(), 3000));
            pdfChooseButton(slot)->click();
            QTRY_VERIFY(!KEPEntryMark::isMarked(slot));
            pictures.screen(QStringLiteral("attachment-chosen"));
            closeWindow(window);
        }
        {
            KEPTest::DialogAnswering answering;
            Declaration declaration;
            const WindowCase &item32 = caseOf(32);
            item32.store(declaration);
            Declarer_ImEngTechHonor honour = declaration.first<Declarer_ImEngTechHonor>();
            honour.department.clear();
            honour.setCheckField(QStringLiteral("department"), true);
            for (const Declarer_ImEngTechHonor &row : declaration.rows<Declarer_ImEngTechHonor>()) {
                QVERIFY(KEPMainModel::getModel()->deleteRecord(row));
            }
            for (int i = 0; i < 2; ++i) {
                honour.id = 0;
                honour.time = QStringLiteral("201%1年").arg(i + 7);
                declaration.store(honour);
            }
            QPointer<QDialog> window = openMaximised(item32);
            QVERIFY(window != nullptr);
            QWidget *page = KEPFieldCheckService::getService()->findPageWidget(
                QStringLiteral("ImEngTechHonorPage"));
            QVERIFY(page != nullptr);
            reveal(page);
            KEPAutoTableWidget *table = tableOf(page);
            emit KEPFieldCheckService::getService()->tableCheckModeChanged(table, true);
            pictures.screen(QStringLiteral("honours-two-rows-marked"));
            table->selectRow(0);
            KEPModalRunner::pushHandler(
                saving({{QStringLiteral("department"), QStringLiteral("工业和信息化部")}}));
            child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
            KEPModalRunner::clear();
            pictures.screen(QStringLiteral("honours-one-row-saved"));
            closeWindow(window);
        }
    }

    // Not a test: with KEP_XCB_PICTURES naming a folder, pictures of the
    // QiMing innovation window where the check stops at a yes/no group, at
    // a PDF name box and at a file another program holds, and of the
    // question a save dialog asks about an existing file, each on the
    // screen with its box.
    void picturesOfTheCheckStopsAndTheQuestions()
    {
        const QString folder = qEnvironmentVariable("KEP_XCB_PICTURES");
        if (folder.isEmpty()) {
            QSKIP("KEP_XCB_PICTURES names no folder");
        }
        const auto found = std::find_if(windowCases().cbegin(), windowCases().cend(),
                                        [](const WindowCase &windowCase) {
                                            return windowCase.item == QiMingFixture::kInnovation;
                                        });
        QVERIFY(found != windowCases().cend());
        const WindowCase &windowCase = *found;
        const Pictures pictures(folder, QStringLiteral("check"));
        // Each stop empties one column of the stored first row, or holds
        // the file.
        struct Stop
        {
            const char *name;
            std::function<void(Declaration &)> empty;
        };
        const QList<Stop> stops = {
            {"stops-at-the-avoidance-answer", emptyFirst<Declarer_ChuangXin>("avoidance")},
            {"stops-at-a-pdf-name", emptyFirst<KEP_Table_FuJian>("GongZuoHeTongMingCheng")},
            {"stops-at-a-held-file", nullptr},
        };
        for (const Stop &stop : stops) {
            KEPTest::DialogAnswering answering;
            Declaration declaration;
            windowCase.store(declaration);
            if (stop.empty) {
                stop.empty(declaration);
            }
            QPointer<QDialog> window = openMaximised(windowCase);
            QVERIFY(window != nullptr);
            auto *check = window->findChild<QAbstractButton *>(QStringLiteral("dataCheckButton"));
            QVERIFY(check != nullptr);
            std::unique_ptr<FileHeldElsewhere> held;
            if (!stop.empty) {
                held = std::make_unique<FileHeldElsewhere>();
                QVERIFY(held->isHolding());
            }
            KEPMessageBox::setAnswering(false);
            pictures.nextMessageBox(QString::fromLatin1(stop.name));
            check->click();
            KEPMessageBox::setAnswering(true);
            pictures.screen(QString::fromLatin1(stop.name) + QStringLiteral("-after"));
            held.reset();
            closeWindow(window);
        }

        // The generation under the name of a file that is there: the real
        // dialog, and its question over it, answered 取消.
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        windowCase.store(declaration);
        QPointer<QDialog> window = openMaximised(windowCase);
        QVERIFY(window != nullptr);
        SharedFinishedPage *finalPage = finalPageOf(window);
        QVERIFY(finalPage != nullptr);
        QVERIFY(KEPFieldCheckService::getService()->checkAll());
        QTemporaryDir target;
        const QString existing = target.filePath(QStringLiteral("申报材料.KEP"));
        QVERIFY(KEPTest::writeFileBytes(existing, "earlier"));
        KEPFileDialog::setAnswering(false);
        KEPMessageBox::setAnswering(false);
        QString question;
        QStringList buttons;
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (name == nullptr) {
                return int(QDialog::Rejected);
            }
            dialog->show();
            name->setText(existing);
            pictures.screen(QStringLiteral("generation-dialog"));
            answerNextBoxOnScreen(QStringLiteral("取消"), &question, &buttons, folder,
                                  QStringLiteral("generation-replace-question"));
            dialog->accept();
            return int(QDialog::Rejected);
        });
        finalPage->onCreateFile();
        stopAnsweringBoxesOnScreen();
        KEPModalRunner::clear();
        KEPMessageBox::setAnswering(true);
        QCOMPARE(question, QStringLiteral("文件“申报材料.KEP”已存在，是否替换？"));
        QFile kept(existing);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("earlier"));
        closeWindow(window);
    }

    // A field brought into view, as a refused save and the check bring the
    // one they mark, shows whole on this screen with the focus: the lowest
    // field of every form page of the maximised window, from the page's top.
    void aMarkedFieldIsBroughtIntoViewOnTheScreen_data() { addWindowRows(); }
    void aMarkedFieldIsBroughtIntoViewOnTheScreen()
    {
        QFETCH(int, window);
        const WindowCase &windowCase = windowCases().at(window);
        const FreshWindow fresh(windowCase);
        QVERIFY(fresh.window != nullptr);
        const QRect screen = fresh.window->screen()->availableGeometry();

        QStringList unseen;
        int judged = 0;
        int withoutField = 0;
        int scrolled = 0;
        const QList<ChainPage> pages = windowPages(windowCase.item).forms;
        for (const auto &page : pages) {
            reveal(page.page);
            const QStringList columns = columnsByTable().value(page.tableName);
            QWidget *lowest = lowestField(page.page, columns);
            auto *area = qobject_cast<QScrollArea *>(page.page->parentWidget()->parentWidget());
            // A page of attachments or of one text in its own scroll area.
            if (lowest == nullptr || area == nullptr) {
                ++withoutField;
                continue;
            }
            area->verticalScrollBar()->setValue(0);
            QCoreApplication::processEvents();
            scrolled += showsInItsScrollArea(lowest) ? 0 : 1;
            KEPEntryMark::bringIntoView(lowest);
            QCoreApplication::processEvents();
            ++judged;
            const QRect onScreen(lowest->mapToGlobal(QPoint()), lowest->size());
            if (!showsInItsScrollArea(lowest) || !screen.contains(onScreen) ||
                fresh.window->focusWidget() != lowest) {
                unseen << QStringLiteral("%1 %2 at %3,%4")
                              .arg(QString::fromLatin1(page.page->metaObject()->className()),
                                   lowest->objectName())
                              .arg(onScreen.x())
                              .arg(onScreen.y());
            }
        }
        QCOMPARE(judged + withoutField, pages.size());
        QVERIFY(judged > 0);
        // On the smaller screen some page of every window is taller than it.
        QVERIFY(scrolled > 0 || screen.height() > 900);
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
    }

    // Closing a window over input typed on one page (the first form page, or
    // the last) asks in a real box under "提示" that names that page alone,
    // with 保存, 不保存 and 取消: 取消 keeps the window and the input, 不保存
    // closes and deletes it. With KEP_XCB_PICTURES the box is pictured on
    // this screen.
    void closingAWindowOverTypedInputAsksOnScreen_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("lastPage");
        for (int i = 0; i < windowCases().size(); ++i) {
            for (const bool last : {false, true}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    QString::fromLatin1(windowCases().at(i).name),
                    last ? QStringLiteral("last page") : QStringLiteral("first page"))))
                    << i << last;
            }
        }
    }
    void closingAWindowOverTypedInputAsksOnScreen()
    {
        QFETCH(int, window);
        QFETCH(bool, lastPage);
        const WindowCase &windowCase = windowCases().at(window);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        windowCase.store(declaration);
        QPointer<QDialog> shown = openMaximised(windowCase);
        QVERIFY(shown != nullptr);
        // Whatever fails below, no box is left to the display and no window open.
        struct Restore
        {
            QPointer<QDialog> &window;
            ~Restore()
            {
                stopAnsweringBoxesOnScreen();
                KEPMessageBox::setAnswering(true);
                closeWindow(window);
            }
        } restore{shown};
        QLineEdit *edit = typableEdit(windowCase.item, lastPage);
        QVERIFY(edit != nullptr);
        edit->setFocus();
        // Shortened, the text differs whatever the field's limit and rule.
        const QString before = edit->text();
        QTest::keyClick(edit, Qt::Key_End);
        if (before.isEmpty()) {
            QTest::keyClicks(edit, QStringLiteral("1"));
        } else {
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
        // A number field writes its value out in full when it is left, as it
        // is when the window manager takes the focus from a closing window: a
        // shortened decimal ("1200.") may be the same value again.
        KEPTest::focusOut(edit);
        if (edit->text() == before) {
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("1"));
            KEPTest::focusOut(edit);
        }
        edit->setFocus();
        const QString typed = edit->text();
        QVERIFY(typed != before);
        // The page's caption in the tree, as the box names it.
        QString caption;
        for (QWidget *w = edit; w != nullptr && caption.isEmpty(); w = w->parentWidget()) {
            if (!KEPUnsavedPage::below(w).isEmpty()) {
                const auto tab = KEPFieldCheckService::findEnclosingTab(w);
                QVERIFY(!tab.isNull());
                caption = tab->first->tabText(tab->first->indexOf(tab->second));
            }
        }
        QVERIFY(!caption.isEmpty());
        const QString folder = qEnvironmentVariable("KEP_XCB_PICTURES");
        const QString name =
            QString::fromLatin1(windowCase.name) + (lastPage ? QStringLiteral("-last") : QString());

        KEPMessageBox::setAnswering(false);
        QString text;
        QStringList buttons;
        answerNextBoxOnScreen(QStringLiteral("取消"), &text, &buttons, folder, name);
        shown->close();
        QCOMPARE(text, QStringLiteral("以下页面有未保存的修改：") + caption);
        // The box lays its buttons out by role; their order there is its own.
        buttons.sort();
        QStringList offered{QStringLiteral("保存"), QStringLiteral("不保存"),
                            QStringLiteral("取消")};
        offered.sort();
        QCOMPARE(buttons, offered);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(edit->text(), typed);

        answerNextBoxOnScreen(QStringLiteral("不保存"), &text, &buttons, QString(), name);
        shown->close();
        KEPMessageBox::setAnswering(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.isNull());
    }

    // On a real display a value its field refuses, saved in a row dialog,
    // brings a box whose one button reads 确定 over the dialog, which stays
    // open with the text as typed and the field marked; 删除 on the list asks
    // with 确定 and 取消, and 取消 keeps the row. With KEP_XCB_PICTURES the
    // dialog, the boxes and the question are pictured on this screen.
    void aRefusedRowValueAndTheDeleteQuestionOnScreen_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("refused");
        QTest::newRow("special support honour ranking") << qint64(0x3000) << "TeltPersonHonorPage"
                                                        << "ranking"
                                                        << "20120315";
        QTest::newRow("32 standard ranking") << qint64(32) << "ImStandardsSettingPage"
                                             << "ranking"
                                             << "12345/6";
        QTest::newRow("1 paper ranking") << qint64(1) << "SharedPaperPage"
                                         << "ranking"
                                         << "20120315";
        QTest::newRow("special support product share")
            << qint64(0x3000) << "TeltEnterpriseProductPage"
            << "globalMarketShare"
            << "150";
    }
    void aRefusedRowValueAndTheDeleteQuestionOnScreen()
    {
        QFETCH(qint64, item);
        QFETCH(QString, pageName);
        QFETCH(QString, column);
        QFETCH(QString, refused);
        const WindowCase *windowCase = nullptr;
        for (const WindowCase &candidate : windowCases()) {
            if (candidate.item == item) {
                windowCase = &candidate;
            }
        }
        QVERIFY(windowCase != nullptr);
        const FreshWindow fresh(*windowCase);
        QVERIFY(fresh.window != nullptr);
        struct Restore
        {
            ~Restore()
            {
                stopAnsweringBoxesOnScreen();
                KEPMessageBox::setAnswering(true);
            }
        } restore;
        QWidget *page = KEPFieldCheckService::getService()->findPageWidget(pageName);
        QVERIFY(page != nullptr);
        reveal(page);
        auto *table = page->findChild<KEPAutoTableWidget *>();
        QVERIFY(table != nullptr && table->rowCount() > 0);
        const int rows = table->rowCount();
        const QString folder = qEnvironmentVariable("KEP_XCB_PICTURES");
        const QString name = pageName + QLatin1Char('-') + column;

        QString text;
        QStringList buttons;
        bool stayedOpen = false;
        bool marked = false;
        QString kept;
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog)) {
                return int(QDialog::Rejected);
            }
            auto *field = dialog->findChild<QLineEdit *>(column);
            if (field == nullptr) {
                return int(QDialog::Rejected);
            }
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, refused);
            KEPMessageBox::setAnswering(false);
            answerNextBoxOnScreen(QStringLiteral("确定"), &text, &buttons, folder,
                                  QStringLiteral("refused-") + name);
            dialog->findChild<QAbstractButton *>(QStringLiteral("saveButton"))->click();
            KEPMessageBox::setAnswering(true);
            QCoreApplication::processEvents();
            stayedOpen = dialog->isVisible() && dialog->result() != QDialog::Accepted;
            marked = KEPTest::isMarked(field);
            kept = field->text();
            if (!folder.isEmpty()) {
                Pictures(folder, QStringLiteral("refused")).screen(name + QStringLiteral("-kept"));
            }
            return int(QDialog::Rejected);
        });
        table->setCurrentCell(0, 0);
        emit table->itemDoubleClicked(table->item(0, 0));
        QVERIFY2(!text.isEmpty(), "no box was shown");
        QCOMPARE(buttons, QStringList{QStringLiteral("确定")});
        QVERIFY(stayedOpen);
        QVERIFY(marked);
        QCOMPARE(kept, refused);
        QCOMPARE(table->rowCount(), rows);

        table->selectRow(0);
        KEPMessageBox::setAnswering(false);
        answerNextBoxOnScreen(QStringLiteral("取消"), &text, &buttons, folder,
                              QStringLiteral("delete-") + pageName);
        page->findChild<QAbstractButton *>(QStringLiteral("delButton"))->click();
        KEPMessageBox::setAnswering(true);
        QCOMPARE(text, QStringLiteral("确定删除所选记录吗？"));
        buttons.sort();
        QStringList offered{QStringLiteral("确定"), QStringLiteral("取消")};
        offered.sort();
        QCOMPARE(buttons, offered);
        QCOMPARE(table->rowCount(), rows);
    }

    // Alt+S on a real display presses the 保存 of the page in front, once:
    // what was typed on the window's first form page is stored and one box
    // says so.
    void altSSavesThePageInFrontOnScreen_data() { addWindowRows(); }
    void altSSavesThePageInFrontOnScreen()
    {
        QFETCH(int, window);
        const WindowCase &windowCase = windowCases().at(window);
        const FreshWindow fresh(windowCase);
        QVERIFY(fresh.window != nullptr);
        fresh.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fresh.window.data()));
        QLineEdit *edit = typableEdit(windowCase.item);
        QVERIFY(edit != nullptr);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("X1"));
        QWidget *page = edit->parentWidget();
        while (page != nullptr && KEPUnsavedPage::below(page).isEmpty()) {
            page = page->parentWidget();
        }
        QVERIFY(page != nullptr);
        KEPUnsavedPage *unsaved = KEPUnsavedPage::below(page).first();
        KEPMessageBox::clear();

        QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);

        QTRY_COMPARE(shownTexts(), QStringList{QStringLiteral("保存成功")});
        QTest::qWait(200);
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("保存成功")});
        QVERIFY(!unsaved->showsUnsavedInput());
    }

    // The check's mark shows in the text area of every editable combo box of
    // every form page, whatever style sheets the page, its scroll area or
    // the box's own line edit bring.
    void theCheckMarkShowsOnEveryEditableComboBox_data() { addWindowRows(); }
    void theCheckMarkShowsOnEveryEditableComboBox()
    {
        QFETCH(int, window);
        const WindowCase &windowCase = windowCases().at(window);
        const FreshWindow fresh(windowCase);
        QVERIFY(fresh.window != nullptr);
        KEPFieldCheckService *service = KEPFieldCheckService::getService();
        const QColor pink = KEPEntryMark::colour();

        QStringList unmarked;
        int judged = 0;
        const WindowPages pages = windowPages(windowCase.item);
        QVERIFY2(pages.missing.isEmpty(), qPrintable(pages.missing.join(QStringLiteral(", "))));
        for (const ChainPage &page : pages.forms) {
            reveal(page.page);
            for (QComboBox *box : editableBoxes(page.page)) {
                service->highlightInvalidWidgets({box});
                QCoreApplication::processEvents();
                const QImage shot = box->grab().toImage();
                const QColor shown = mostCommonColour(shot, box->lineEdit()->geometry());
                ++judged;
                if (shown != pink) {
                    unmarked << QStringLiteral("%1 %2 (%3): %4")
                                    .arg(QString::fromLatin1(page.page->metaObject()->className()),
                                         box->objectName(),
                                         QString::fromLatin1(box->metaObject()->className()),
                                         shown.name());
                }
                service->clearInvalidMarks();
            }
        }
        QVERIFY(judged > 0);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1Char('\n'))));
    }
};

QObject *makeSaveRoadsTest();

int main(int argc, char *argv[])
{
    // The windows are judged as a user's desktop shows them.
    WindowManager manager;
    QString managerError;
    if (!manager.start(&managerError)) {
        std::fprintf(stderr, "test_xcb: %s\n", qPrintable(managerError));
        return 1;
    }
    KEPApplication app(argc, argv);
    QTemporaryDir dir;
    // The model's first open lands here instead of the application folder.
    currentDbFilePath = dir.filePath(QStringLiteral("db"));
    return KEPTest::runTestClasses({[] { return std::make_unique<WindowsOnScreenTest>(); },
                                    [] { return std::unique_ptr<QObject>(makeSaveRoadsTest()); }},
                                   argc, argv);
}

#include "test_windows.moc"
