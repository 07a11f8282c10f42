#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPLengthCut.h"
#include "KEPMainModel.h"
#include "KEPPageTestSupport.h"
#include "KEPRecords.h"
#include "KEPTestSupport.h"
#include "KEPUnsavedPage.h"
#include "StoredWindows.h"

#include "ImRegisterDialog.h"
#include "ImTalentCultiDialog.h"
#include "KEPBaseData.h"
#include "SharedListPages.h"
#include "TeltCoreTechDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace KEPPageTest;

// Closing a main window, a row dialog or the registration dialog over typed
// input asks 保存 / 不保存 / 取消, and each answer does what it says; Return
// in a field of a main window presses none of its buttons.
namespace {

using Choice = KEPMessageBox::SaveChoice;

const QString kTyped = QStringLiteral("总工程师");

// The boxes under "提示" that asked about unsaved input, by their texts.
QStringList askedToSave()
{
    const QStringList buttons{QStringLiteral("保存"), QStringLiteral("不保存"),
                              QStringLiteral("取消")};
    QStringList asked;
    for (const KEPMessageBox::Shown &box : KEPMessageBox::shown()) {
        if (box.buttons == buttons && box.title == QStringLiteral("提示")) {
            asked << box.text;
        }
    }
    return asked;
}

// The declarer's duties as stored on the basic row of the plan.
QString storedDuties(const Declaration &declaration, qint64 plan)
{
    if (plan == 4) {
        return declaration.first<Declarer_TeltBasicInfo>().duties;
    }
    return declaration.first<Declarer_ImBasicInfo>().duties;
}

// A main window, shown, with its pages' queued set-up run; closed without
// asking and deleted at the latest when the test ends.
struct ShownWindow
{
    explicit ShownWindow(QDialog *made) : window(made)
    {
        if (window) {
            window->show();
            settle();
        }
    }
    ~ShownWindow()
    {
        if (window) {
            KEPMessageBox::pushAnswer(Choice::Discard);
            window->close();
            delete window.data();
        }
    }
    bool isOpen() const { return window && window->isVisible(); }
    QPointer<QDialog> window;
};

struct WindowCase
{
    const char *name;
    qint64 plan;
    qint64 item;
    const char *caption;
};

// The four windows the client opens, and the tree caption of the page that
// holds 职务.
const WindowCase kWindows[] = {
    {"item 64", 8, 64, "1-1. 个人基本信息"},
    {"item 32", 8, 32, "1-1. 个人基本信息"},
    {"item 16", 8, 16, "1-1. 个人基本信息"},
    {"special support", 4, 0x3000, "一、基本信息"},
};

void addWindowColumns()
{
    QTest::addColumn<qint64>("plan");
    QTest::addColumn<qint64>("item");
    QTest::addColumn<QString>("caption");
}

// One row per window.
void addWindowRows()
{
    addWindowColumns();
    for (const WindowCase &window : kWindows) {
        QTest::newRow(window.name)
            << window.plan << window.item << QString::fromUtf8(window.caption);
    }
}

// Types into the named line edit of the window as a user does, its page
// brought to the front; null without such a field.
QLineEdit *typeInto(QWidget *window, const QString &name, const QString &text)
{
    auto *edit = window->findChild<QLineEdit *>(name);
    if (edit != nullptr) {
        KEPFieldCheckService::getService()->revealPage(edit);
        setText(window, name, text);
    }
    return edit;
}

// The value of the current test row's column of that name.
qint64 rowValue(const char *column)
{
    return *static_cast<qint64 *>(QTest::qData(column, qMetaTypeId<qint64>()));
}

QDialog *registeredAndOpened(Declaration &declaration, qint64 plan, qint64 item, bool readOnly)
{
    declaration.registerItem(plan, item, QStringLiteral("李明"));
    KEPEditManager *manager = KEPEditManager::getManager();
    return readOnly ? manager->createShowReadOnlyEdit() : manager->createNormalEdit();
}

// The main window of the test row's plan and item (its columns "plan" and
// "item") over a declaration of its own registered for them, shown, or
// opened for viewing; every box and modal run is answered while it lives.
struct WindowOfTheRow
{
    explicit WindowOfTheRow(bool readOnly = false)
        : plan(rowValue("plan")),
          shown(registeredAndOpened(declaration, plan, rowValue("item"), readOnly))
    {
    }
    // 职务 typed as a user does; null without such a field.
    QLineEdit *typeDuties() const
    {
        return typeInto(shown.window, QStringLiteral("duties"), kTyped);
    }
    QString storedDuties() const { return ::storedDuties(declaration, plan); }

    KEPTest::DialogAnswering answering;
    Declaration declaration;
    qint64 plan;
    ShownWindow shown;
};

// The save buttons of the window or dialog itself (not of a box over it),
// counted by caption: with the mnemonic, and any other 保存.
struct SaveCaptions
{
    int withMnemonic = 0;
    QStringList without;
};

SaveCaptions saveCaptionsOf(QWidget *window)
{
    SaveCaptions captions;
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->window() != window) {
            continue;
        }
        if (button->text() == QStringLiteral("保存(&S)")) {
            ++captions.withMnemonic;
        } else if (button->text().contains(QStringLiteral("保存"))) {
            captions.without << button->objectName() + QLatin1Char(' ') + button->text();
        }
    }
    return captions;
}

// Presses Alt+S where the window's focus is, as a user does.
void pressAltS(QWidget *window)
{
    QWidget *focus = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_S, Qt::AltModifier);
}

// The caption of the tab that shows the page in the window's tree.
QString tabCaptionOf(QWidget *page)
{
    const auto tab = KEPFieldCheckService::findEnclosingTab(page);
    return tab.isNull() ? QString() : tab->first->tabText(tab->first->indexOf(tab->second));
}

QString dialogText(const QString &title)
{
    return QStringLiteral("“%1”有未保存的修改。").arg(title);
}

// A row dialog of each plan, built alone as the list pages build it.
struct RowDialogCase
{
    const char *name;
    std::function<QDialog *()> make;
    const char *field;
};

const QVector<RowDialogCase> &rowDialogs()
{
    static const QVector<RowDialogCase> cases{
        {"manufacturing talent cultivation", [] { return new ImTalentCultiDialog(nullptr); },
         "apprenticeName"},
        {"special support core technology", [] { return new TeltCoreTechDialog(nullptr); }, "name"},
        {"QiMing award", [] { return new SharedAwardDialog(nullptr); }, "name"},
    };
    return cases;
}

// The case's row dialog under the title "新增", shown and set up.
std::unique_ptr<QDialog> openRowDialog(const RowDialogCase &row)
{
    std::unique_ptr<QDialog> made(row.make());
    made->setWindowTitle(QStringLiteral("新增"));
    made->show();
    settle();
    return made;
}

// Watches every widget below a window while it goes: ~QWidget still sends
// the focused field a focus-out after the destructors of the field's own
// classes have run, and whatever a filter then did to it would be done to
// half an object. A widget is in its destructor once it no longer reports
// the class it was made as. Counts those focus-outs, and names what was
// set on such a widget afterwards (a property, a sheet: the field's mark).
class DyingWidgetProbe : public QObject
{
public:
    explicit DyingWidgetProbe(QWidget *root)
    {
        watch(root);
        for (QWidget *widget : root->findChildren<QWidget *>()) {
            watch(widget);
        }
        qApp->installEventFilter(this);
    }
    ~DyingWidgetProbe() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto made = m_made.constFind(watched);
        if (made == m_made.constEnd() || watched->metaObject() == made.value()) {
            return false;
        }
        if (event->type() == QEvent::FocusOut) {
            ++focusOutsWhileDying;
        } else if (event->type() == QEvent::DynamicPropertyChange ||
                   event->type() == QEvent::StyleChange) {
            setWhileDying << QStringLiteral("%1 %2: event %3")
                                 .arg(QString::fromLatin1(made.value()->className()),
                                      watched->objectName())
                                 .arg(int(event->type()));
        }
        return false;
    }

    int focusOutsWhileDying = 0;
    QStringList setWhileDying;

private:
    void watch(QWidget *widget)
    {
        m_made.insert(widget, widget->metaObject());
        connect(widget, &QObject::destroyed, this, [this](QObject *gone) { m_made.remove(gone); });
    }

    QHash<const QObject *, const QMetaObject *> m_made;
};

// Gives the field the focus in its active window, as a user's click does.
bool focusIn(QWidget *field)
{
    QApplication::setActiveWindow(field->window());
    field->setFocus(Qt::MouseFocusReason);
    return field->hasFocus();
}

// The first plain line edit of the form pages that a user can type into and
// that cuts at whole characters.
QLineEdit *firstTypableCutEdit(QDialog *window)
{
    for (KEPUnsavedPage *page : KEPUnsavedPage::below(window)) {
        KEPFieldCheckService::getService()->revealPage(page->page());
        for (QLineEdit *edit : page->page()->findChildren<QLineEdit *>()) {
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() &&
                KEPLengthCut::isInstalled(edit) &&
                qobject_cast<QComboBox *>(edit->parentWidget()) == nullptr) {
                return edit;
            }
        }
    }
    return nullptr;
}

// The nationality box of the window's personal page.
QComboBox *nationalityBox(QDialog *window)
{
    for (const char *name : {"nationality", "nationalityArea"}) {
        if (auto *box = window->findChild<QComboBox *>(QString::fromLatin1(name))) {
            return box;
        }
    }
    return nullptr;
}

} // namespace

class ClosingTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // 保存 stores the typed page and closes, 不保存 closes and stores nothing,
    // 取消 keeps the window open with the input; the one box names the page
    // by its caption in the tree.
    void closingAMainWindowOverTypedInputAsks_data()
    {
        addWindowColumns();
        QTest::addColumn<int>("answer");
        const QPair<const char *, Choice> answers[] = {
            {"save", Choice::Save}, {"discard", Choice::Discard}, {"cancel", Choice::Cancel}};
        for (const WindowCase &window : kWindows) {
            for (const auto &answer : answers) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(window.name, answer.first)))
                    << window.plan << window.item << QString::fromUtf8(window.caption)
                    << int(answer.second);
            }
        }
    }
    void closingAMainWindowOverTypedInputAsks()
    {
        QFETCH(QString, caption);
        QFETCH(int, answer);
        WindowOfTheRow row;
        QVERIFY(row.shown.isOpen());
        QLineEdit *duties = row.typeDuties();
        QVERIFY(duties != nullptr);

        KEPMessageBox::pushAnswer(Choice(answer));
        row.shown.window->close();

        QCOMPARE(askedToSave(), QStringList{QStringLiteral("以下页面有未保存的修改：") + caption});
        switch (Choice(answer)) {
        case Choice::Save:
            QVERIFY(!row.shown.isOpen());
            QCOMPARE(row.storedDuties(), kTyped);
            break;
        case Choice::Discard:
            QVERIFY(!row.shown.isOpen());
            QVERIFY(row.storedDuties().isEmpty());
            break;
        case Choice::Cancel:
            QVERIFY(row.shown.isOpen());
            QCOMPARE(duties->text(), kTyped);
            QVERIFY(row.storedDuties().isEmpty());
            break;
        }
    }

    // A window opened over a complete declaration in the file shows each
    // page as stored, so no page holds unsaved input: closed, it goes at
    // once. Typed into one page (the first form page, then one further on),
    // the box names that page alone, and 不保存 deletes the window.
    void aWindowOverAStoredDeclarationAsksOnlyAboutTheTypedPage_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("laterPage");
        for (int i = 0; i < StoredWindows::cases().size(); ++i) {
            for (const bool later : {false, true}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    QString::fromLatin1(StoredWindows::cases().at(i).name),
                    later ? QStringLiteral("a later page") : QStringLiteral("the first page"))))
                    << i << later;
            }
        }
    }
    void aWindowOverAStoredDeclarationAsksOnlyAboutTheTypedPage()
    {
        QFETCH(int, window);
        QFETCH(bool, laterPage);
        const StoredWindows::Case &windowCase = StoredWindows::cases().at(window);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        windowCase.store(declaration);
        ShownWindow shown(StoredWindows::create(windowCase));
        QVERIFY(shown.isOpen());

        QStringList unsaved;
        QList<QWidget *> formPages;
        for (KEPUnsavedPage *page : KEPUnsavedPage::below(shown.window)) {
            KEPFieldCheckService::getService()->revealPage(page->page());
            formPages << page->page();
            if (page->showsUnsavedInput()) {
                unsaved << QString::fromLatin1(page->page()->metaObject()->className());
            }
        }
        QVERIFY(formPages.size() > 1);
        QVERIFY2(unsaved.isEmpty(), qPrintable(unsaved.join(QStringLiteral(", "))));

        // A line edit a user can type into, on the first form page that has
        // one or on the last.
        QLineEdit *typed = nullptr;
        QWidget *typedPage = nullptr;
        QWidget *firstTypable = nullptr;
        for (QWidget *page : formPages) {
            KEPFieldCheckService::getService()->revealPage(page);
            for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
                if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() &&
                    !edit->objectName().isEmpty() &&
                    qobject_cast<QComboBox *>(edit->parentWidget()) == nullptr) {
                    typed = edit;
                    typedPage = page;
                    firstTypable = firstTypable != nullptr ? firstTypable : page;
                    break;
                }
            }
            if (typed != nullptr && !laterPage) {
                break;
            }
        }
        QVERIFY(typed != nullptr);
        QCOMPARE(typedPage != firstTypable, laterPage);
        KEPFieldCheckService::getService()->revealPage(typed);
        // Shortened, the text differs whatever the field's limit and rule.
        const QString before = typed->text();
        setText(typedPage, typed->objectName(),
                before.isEmpty() ? QStringLiteral("1") : before.chopped(1));

        KEPMessageBox::pushAnswer(Choice::Discard);
        shown.window->close();

        QCOMPARE(askedToSave(),
                 QStringList{QStringLiteral("以下页面有未保存的修改：") + tabCaptionOf(typedPage)});
        QVERIFY(!shown.isOpen());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.window.isNull());
    }

    // Nothing typed, or typed and saved: the window closes at once.
    void aMainWindowWithoutUnsavedInputClosesAtOnce_data()
    {
        addWindowColumns();
        QTest::addColumn<bool>("typedAndSaved");
        for (const WindowCase &window : kWindows) {
            for (const bool saved : {false, true}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    window.name, saved ? QStringLiteral("saved") : QStringLiteral("untouched"))))
                    << window.plan << window.item << QString::fromUtf8(window.caption) << saved;
            }
        }
    }
    void aMainWindowWithoutUnsavedInputClosesAtOnce()
    {
        QFETCH(bool, typedAndSaved);
        WindowOfTheRow row;
        QVERIFY(row.shown.isOpen());
        if (typedAndSaved) {
            QLineEdit *duties = row.typeDuties();
            QVERIFY(duties != nullptr);
            QWidget *page = duties->parentWidget();
            while (page->findChild<QAbstractButton *>(QStringLiteral("saveButton")) == nullptr) {
                page = page->parentWidget();
            }
            page->findChild<QAbstractButton *>(QStringLiteral("saveButton"))->click();
            QCOMPARE(row.storedDuties(), kTyped);
        }

        row.shown.window->close();

        QCOMPARE(askedToSave(), QStringList());
        QVERIFY(!row.shown.isOpen());
    }

    // A page whose own check refuses the save keeps the window open on that
    // page, with its message and every input as typed.
    void aRefusedSaveKeepsTheMainWindowOpenOnThatPage_data() { addWindowRows(); }
    void aRefusedSaveKeepsTheMainWindowOpenOnThatPage()
    {
        WindowOfTheRow row;
        QLineEdit *duties = row.typeDuties();
        QVERIFY(duties != nullptr);
        // A birth date without its day cannot be stored.
        setText(row.shown.window, QStringLiteral("birthdate"), QStringLiteral("1980-05"));
        // The user looks at another tab before closing.
        auto *tabs = row.shown.window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        QVERIFY(tabs != nullptr);
        tabs->setCurrentIndex(0);

        KEPMessageBox::pushAnswer(Choice::Save);
        row.shown.window->close();

        QVERIFY(row.shown.isOpen());
        QVERIFY(duties->isVisible());
        QCOMPARE(duties->text(), kTyped);
        QVERIFY(row.storedDuties().isEmpty());
        QCOMPARE(askedToSave().size(), 1);
        QVERIFY2(KEPMessageBox::last().text.contains(QStringLiteral("出生")) ||
                     KEPMessageBox::last().text.contains(QStringLiteral("日期")),
                 qPrintable(KEPMessageBox::last().text));
    }

    // Viewing a declaration read-only never asks, whatever its fields show.
    void aReadOnlyWindowNeverAsks_data() { addWindowRows(); }
    void aReadOnlyWindowNeverAsks()
    {
        WindowOfTheRow row(true);
        QVERIFY(row.shown.isOpen());
        auto *duties = row.shown.window->findChild<QLineEdit *>(QStringLiteral("duties"));
        QVERIFY(duties != nullptr);
        duties->setText(kTyped);

        row.shown.window->close();

        QCOMPARE(askedToSave(), QStringList());
        QVERIFY(!row.shown.isOpen());
    }

    // Return in 职务 ends the edit there: no file chooser opens (the ID
    // photo's upload button was the window's default) and nothing is stored.
    void returnInAMainWindowFieldPressesNoButton_data() { addWindowRows(); }
    void returnInAMainWindowFieldPressesNoButton()
    {
        WindowOfTheRow row;
        QLineEdit *duties = row.typeDuties();
        QVERIFY(duties != nullptr);
        WriteCounter writes;

        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(duties, key);
        }

        QCOMPARE(KEPFileDialog::askedFilters(), QStringList());
        QCOMPARE(writes.writes(), 0);
        QVERIFY(row.shown.isOpen());
        QCOMPARE(duties->text(), kTyped);
        int defaults = 0;
        for (const QPushButton *button : row.shown.window->findChildren<QPushButton *>()) {
            defaults += button->isDefault() || button->autoDefault() ? 1 : 0;
        }
        QCOMPARE(defaults, 0);
    }

    // Alt+S presses the 保存 of the page in front, and only that one: every
    // save button of the window shows the mnemonic; on the basic page Alt+S
    // stores 职务; with another page in front it saves that page alone (one
    // box, not two, and not none for two buttons of one key) and leaves
    // 职务 typed on the hidden page unsaved.
    void altSSavesThePageInFrontOnly_data() { addWindowRows(); }
    void altSSavesThePageInFrontOnly()
    {
        WindowOfTheRow row;
        QVERIFY(row.shown.isOpen());
        row.shown.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(row.shown.window));
        const SaveCaptions captions = saveCaptionsOf(row.shown.window);
        QVERIFY2(captions.without.isEmpty(), qPrintable(captions.without.join(QLatin1Char('\n'))));
        QVERIFY(captions.withMnemonic > 1);

        QLineEdit *duties = row.typeDuties();
        QVERIFY(duties != nullptr);
        duties->setFocus();
        KEPMessageBox::clear();
        pressAltS(row.shown.window);
        QTRY_COMPARE(row.storedDuties(), kTyped);
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("保存成功")});

        // Another page with a save button in front.
        QWidget *dutiesPage = duties->parentWidget();
        while (dutiesPage->findChild<QAbstractButton *>(QStringLiteral("saveButton")) == nullptr) {
            dutiesPage = dutiesPage->parentWidget();
        }
        QPushButton *other = nullptr;
        for (QPushButton *button :
             row.shown.window->findChildren<QPushButton *>(QStringLiteral("saveButton"))) {
            if (!dutiesPage->isAncestorOf(button) && button->text() == QStringLiteral("保存(&S)")) {
                other = button;
                break;
            }
        }
        QVERIFY(other != nullptr);
        const QString typedLater = QStringLiteral("厂长");
        setText(row.shown.window, QStringLiteral("duties"), typedLater);
        KEPFieldCheckService::getService()->revealPage(other);
        QVERIFY(other->isVisible());
        QVERIFY(!duties->isVisible());
        KEPMessageBox::clear();
        pressAltS(row.shown.window);
        QTRY_COMPARE(KEPMessageBox::shown().size(), 1);
        QTest::qWait(200);
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(row.storedDuties(), kTyped);
        QCOMPARE(duties->text(), typedLater);
    }

    // Alt+S presses a row dialog's 保存, which shows the mnemonic: the row
    // is handed back and the dialog accepted, as by a click.
    void altSSavesARowDialog_data()
    {
        QTest::addColumn<int>("dialog");
        for (int i = 0; i < rowDialogs().size(); ++i) {
            QTest::newRow(rowDialogs().at(i).name) << i;
        }
    }
    void altSSavesARowDialog()
    {
        QFETCH(int, dialog);
        const RowDialogCase &row = rowDialogs().at(dialog);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        std::unique_ptr<QDialog> shown = openRowDialog(row);
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));
        const SaveCaptions captions = saveCaptionsOf(shown.get());
        QVERIFY2(captions.without.isEmpty(), qPrintable(captions.without.join(QLatin1Char('\n'))));
        QCOMPARE(captions.withMnemonic, 1);
        setText(shown.get(), QString::fromLatin1(row.field), kTyped);
        child<QWidget>(shown.get(), QString::fromLatin1(row.field))->setFocus();

        pressAltS(shown.get());

        QTRY_COMPARE(shown->result(), int(QDialog::Accepted));
        QVERIFY(!shown->isVisible());
        QVERIFY(shown->property("KEPEntity").isValid());
        QCOMPARE(askedToSave(), QStringList());
    }

    // The registration dialog's 保存 is pressed by Alt+S as well: over
    // empty answers it refuses with its message and stays open.
    void altSPressesTheRegistrationDialogsSave()
    {
        KEPTest::DialogAnswering answering;
        ImRegisterDialog dialog(ProjectPlanIm);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        settle();
        const SaveCaptions captions = saveCaptionsOf(&dialog);
        QVERIFY2(captions.without.isEmpty(), qPrintable(captions.without.join(QLatin1Char('\n'))));
        QCOMPARE(captions.withMnemonic, 1);
        KEPMessageBox::clear();

        pressAltS(&dialog);

        QTRY_COMPARE(KEPMessageBox::shown().size(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.getRegisterInformation());
    }

    // A row dialog of each plan: closed untouched it closes at once; closed
    // (or Escape pressed) over typed input it asks under its title, 取消 keeps
    // it open with the input, 不保存 rejects it, 保存 hands the row back.
    void closingARowDialogOverTypedInputAsks_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<bool>("escape");
        for (int i = 0; i < rowDialogs().size(); ++i) {
            for (const bool escape : {false, true}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    QString::fromLatin1(rowDialogs().at(i).name),
                    escape ? QStringLiteral("Escape") : QStringLiteral("title bar"))))
                    << i << escape;
            }
        }
    }
    void closingARowDialogOverTypedInputAsks()
    {
        QFETCH(int, dialog);
        QFETCH(bool, escape);
        const RowDialogCase &row = rowDialogs().at(dialog);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        const auto close = [escape](QDialog *shown) {
            if (escape) {
                QTest::keyClick(shown, Qt::Key_Escape);
            } else {
                shown->close();
            }
        };
        const auto open = [&row] { return openRowDialog(row); };

        std::unique_ptr<QDialog> untouched = open();
        close(untouched.get());
        QCOMPARE(askedToSave(), QStringList());
        QVERIFY(!untouched->isVisible());

        for (const Choice answer : {Choice::Cancel, Choice::Discard, Choice::Save}) {
            KEPMessageBox::clear();
            std::unique_ptr<QDialog> typed = open();
            setText(typed.get(), QString::fromLatin1(row.field), kTyped);
            KEPMessageBox::pushAnswer(answer);
            close(typed.get());
            QCOMPARE(askedToSave(), QStringList{dialogText(QStringLiteral("新增"))});
            QCOMPARE(typed->isVisible(), answer == Choice::Cancel);
            QCOMPARE(textOf(typed.get(), QString::fromLatin1(row.field)), kTyped);
            QCOMPARE(typed->result(),
                     int(answer == Choice::Save ? QDialog::Accepted : QDialog::Rejected));
            QCOMPARE(typed->property("KEPEntity").isValid(), answer == Choice::Save);
        }
    }

    // A row dialog whose own check refuses the save offered on closing stays
    // open with its input, and hands nothing back.
    void aRowDialogThatRefusesTheSaveStaysOpen()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        SharedAwardDialog dialog(nullptr);
        dialog.setWindowTitle(QStringLiteral("编辑"));
        dialog.show();
        settle();
        setText(&dialog, QStringLiteral("name"), kTyped);
        // A year cut short cannot be stored.
        setText(&dialog, QStringLiteral("time"), QStringLiteral("19"));

        KEPMessageBox::pushAnswer(Choice::Save);
        dialog.close();

        QVERIFY(dialog.isVisible());
        QCOMPARE(textOf(&dialog, QStringLiteral("name")), kTyped);
        QVERIFY(!dialog.property("KEPEntity").isValid());
        QCOMPARE(KEPMessageBox::shown().size(), 2);
    }

    // The registration dialog asks on its title bar's close over typed
    // answers; its own 取消 button and an untouched dialog close at once.
    void closingTheRegistrationDialogAsksOverTypedAnswers()
    {
        KEPTest::DialogAnswering answering;
        {
            ImRegisterDialog dialog(ProjectPlanIm);
            dialog.show();
            settle();
            dialog.close();
            QCOMPARE(askedToSave(), QStringList());
            QVERIFY(!dialog.isVisible());
        }
        {
            ImRegisterDialog dialog(ProjectPlanIm);
            dialog.show();
            settle();
            setText(&dialog, QStringLiteral("name"), QStringLiteral("李明"));
            child<QPushButton>(&dialog, QStringLiteral("cancelButton"))->click();
            QCOMPARE(askedToSave(), QStringList());
            QVERIFY(!dialog.isVisible());
        }
        for (const Choice answer : {Choice::Cancel, Choice::Save, Choice::Discard}) {
            KEPMessageBox::clear();
            ImRegisterDialog dialog(ProjectPlanIm);
            dialog.show();
            settle();
            setText(&dialog, QStringLiteral("name"), QStringLiteral("李明"));
            KEPMessageBox::pushAnswer(answer);
            dialog.close();
            QCOMPARE(askedToSave(), QStringList{dialogText(dialog.windowTitle())});
            // The answers are incomplete: 保存 refuses and keeps them.
            QCOMPARE(dialog.isVisible(), answer != Choice::Discard);
            QCOMPARE(textOf(&dialog, QStringLiteral("name")), QStringLiteral("李明"));
            QVERIFY(!dialog.getRegisterInformation());
        }
    }

    // A form page deleted while a field of it has the focus in its active
    // window (the nationality, typed outside its list, or a line edit that
    // cuts at whole characters): the field's focus-out from its destructor
    // changes nothing on it. (A window or row dialog that goes hides first,
    // which takes the focus from its fields while they are whole.)
    void aFormPageGoesWithTheFocusInAField_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("nationality");
        for (int i = 0; i < StoredWindows::cases().size(); ++i) {
            for (const bool nationality : {true, false}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    QString::fromLatin1(StoredWindows::cases().at(i).name),
                    nationality ? QStringLiteral("nationality") : QStringLiteral("line edit"))))
                    << i << nationality;
            }
        }
    }
    void aFormPageGoesWithTheFocusInAField()
    {
        QFETCH(int, window);
        QFETCH(bool, nationality);
        const StoredWindows::Case &windowCase = StoredWindows::cases().at(window);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        windowCase.store(declaration);
        ShownWindow opened(StoredWindows::create(windowCase));
        QVERIFY(opened.isOpen());
        QDialog *shown = opened.window;

        QWidget *field = nullptr;
        if (nationality) {
            QComboBox *box = nationalityBox(shown);
            QVERIFY(box != nullptr);
            KEPFieldCheckService::getService()->revealPage(box);
            // A box that takes typing holds a text outside its list.
            if (box->lineEdit() != nullptr) {
                KEPTest::typeInto(box, QStringLiteral("不在列表中"));
            }
            field = box;
        } else {
            QLineEdit *edit = firstTypableCutEdit(shown);
            QVERIFY(edit != nullptr);
            KEPFieldCheckService::getService()->revealPage(edit);
            field = edit;
        }
        QVERIFY2(focusIn(field), qPrintable(field->objectName()));
        QWidget *page = nullptr;
        for (KEPUnsavedPage *formPage : KEPUnsavedPage::below(shown)) {
            if (formPage->page()->isAncestorOf(field)) {
                page = formPage->page();
            }
        }
        QVERIFY(page != nullptr);

        DyingWidgetProbe probe(page);
        delete page;
        QVERIFY(probe.focusOutsWhileDying > 0);
        QVERIFY2(probe.setWhileDying.isEmpty(),
                 qPrintable(probe.setWhileDying.join(QStringLiteral("; "))));
    }
};

KEP_REGISTER_PAGE_TEST(ClosingTest)
#include "test_closing.moc"
