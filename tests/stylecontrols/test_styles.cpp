/*
 * Checks the looks and small behaviours of the shared style controls: background rules bound to
 * widgets, size binders that wait for the event loop, blue buttons, blue tabs, scroll areas, the
 * Escape filter and two labels. Simple looks are checked by sampling single pixels. The button and
 * tab looks are checked by building the same widgets twice, once under a style sheet and once
 * under the control's own drawing, and requiring identical pictures. The helpers at the top build
 * those pairs, put them into a given state and take the pictures; the data functions list the
 * combinations to compare.
 */
#include "KEPBlueButton.h"
#include "KEPDialogEscFilter.h"
#include "KEPLabels.h"
#include "KEPStyledContainers.h"
#include "KEPTestSupport.h"
#include "KEPUISheetBinder.h"
#include "StyleControlsTests.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// The rule exactly as the binder writes it. Sheets are compared as strings, so the line breaks and
// the tab count too.
QString whiteRule(const QString &selector)
{
    return QStringLiteral("\n%1{\nbackground-color:rgb(255,255,255);\n}\n\t").arg(selector);
}

// grab renders the widget with its children and does not need it on the screen. The point is used
// as an image pixel, which matches widget coordinates at a device pixel ratio of 1.
QColor pixelAt(QWidget *widget, const QPoint &point)
{
    return widget->grab().toImage().pixelColor(point);
}

using SizeBinder = std::function<bool(QWidget *)>;

// Counts the style changes a widget hears of.
class StyleChangeCounter : public QObject
{
public:
    // Becomes a child of the widget it watches and is deleted with it, so callers create it with
    // new and never delete it.
    explicit StyleChangeCounter(QWidget *widget) : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange) {
            ++count;
        }
        // The base class lets the event through, so counting does not change what the widget does.
        return QObject::eventFilter(watched, event);
    }
};

// The blue tab trees the main windows build (a first level, a second level
// under it, plain levels under either) and two no main window builds (tabs
// on the side, a second level alone); the innermost level holds a page of
// fields and two more pages.
enum class BlueTabTree {
    FirstLevel,
    SecondUnderFirst,
    PlainUnderSecond,
    PlainUnderFirst,
    FirstLevelOnTheSide,
    SecondAlone
};

// root owns the whole tree; the two plain pointers are valid as long as it lives.
struct BlueTabs
{
    std::unique_ptr<QWidget> root;
    QTabWidget *innermost = nullptr;
    QLineEdit *field = nullptr;
};

// Builds from the outside in: level stands for the tab widget being filled, and each added level
// takes its place. Two calls with the same value give identical trees, which the picture
// comparison relies on.
BlueTabs blueTabs(BlueTabTree tree)
{
    BlueTabs built;
    built.root = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(built.root.get());
    QTabWidget *level = tree == BlueTabTree::SecondAlone
                            ? static_cast<QTabWidget *>(new KEPSubBlueTabWidget)
                            : new KEPTopBlueTabWidget;
    layout->addWidget(level);
    // Puts a page of notes at index 0 and the inner tabs at index 1, then selects index 1, since
    // an unselected level would be hidden and missing from the picture. level is captured by
    // reference so that the next call nests one step deeper.
    const auto addLevel = [&level](QTabWidget *inner, const QString &title) {
        level->addTab(new QLabel(QStringLiteral("申报须知")), QStringLiteral("填表须知"));
        level->addTab(inner, title);
        level->setCurrentIndex(1);
        level = inner;
    };
    if (tree != BlueTabTree::FirstLevel && tree != BlueTabTree::PlainUnderFirst) {
        addLevel(new KEPSubBlueTabWidget, QStringLiteral("填写申报书"));
    }
    // PlainUnderSecond meets this condition and the one above, which gives three levels: first,
    // second and plain.
    if (tree == BlueTabTree::PlainUnderSecond || tree == BlueTabTree::PlainUnderFirst) {
        addLevel(new QTabWidget, QStringLiteral("一、基本情况"));
    }
    auto *page = new QWidget;
    auto *fields = new QVBoxLayout(page);
    built.field = new QLineEdit(QStringLiteral("填写的idName"));
    fields->addWidget(built.field);
    fields->addStretch();
    level->addTab(page, QStringLiteral("1-1. 个人基本情况"));
    level->addTab(new QWidget, QStringLiteral("1-2. 学习经历"));
    level->addTab(new QWidget, QStringLiteral("1-3. 工作经历"));
    if (tree == BlueTabTree::FirstLevelOnTheSide) {
        level->setTabPosition(QTabWidget::West);
    }
    // Its first page, the one with the field, is the current tab, because a tab widget selects the
    // first tab it is given.
    built.innermost = level;
    return built;
}

// Looks at direct children only, so the bar of a nested tab widget is never returned.
QTabBar *barOf(QTabWidget *tabs)
{
    return tabs->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
}

// The pointer resting on a tab, as the tab bar hears of it.
void hoverTab(QTabBar *bar, int index)
{
    // The tab has to exist: tabRect gives a null rectangle for an invalid index.
    const QPoint at = bar->tabRect(index).center();
    // The old position lies outside the bar, as when the pointer has just arrived. Sending hover
    // events directly keeps the test independent of where the real pointer is.
    QHoverEvent enter(QEvent::HoverEnter, at, QPoint(-1, -1));
    QCoreApplication::sendEvent(bar, &enter);
    QHoverEvent move(QEvent::HoverMove, at, at);
    QCoreApplication::sendEvent(bar, &move);
}

// Processes events after showing, so that layouts have settled before the picture is taken. It can
// be called again on a tree already shown to picture its present state.
QImage shown(QWidget *root, const QSize &size)
{
    root->resize(size);
    root->show();
    QCoreApplication::processEvents();
    return root->grab().toImage();
}

// Counts exact mismatches, without tolerance. Pictures of different sizes count as differing in
// every pixel of the first, so 900 by 400 would give 360000. Two null images give 0, which is why
// callers must rule out null pictures themselves.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size()) {
        return a.width() * a.height();
    }
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

// What stands above a blue button: nothing, the sheets the forms put there
// (a page's or a group box's white background rule, a scroll area's), or a
// sheet whose rules reach the button (a register dialog's rule for every
// push button, a mark's rule for every widget of a photo field, which comes
// once the button is shown).
enum class AboveTheButton { Nothing, WhitePage, WhiteGroupBox, ScrollArea, PushButtonRule, Mark };

// A state the button is shown in.
enum class BlueButtonState {
    Normal,
    Hovered,
    PointerAtRest,
    Pressed,
    PressedHovered,
    Disabled,
    DisabledHovered,
    KeyboardFocus,
    MouseFocus,
    Default,
    Checked
};

// One row of the button comparison: the surroundings, the state, the text and the settings a form
// may add. The defaults describe an enabled, untouched button with nothing above it.
struct BlueButtonCase
{
    AboveTheButton above = AboveTheButton::Nothing;
    BlueButtonState state = BlueButtonState::Normal;
    QString text;
    // Caps the form sets before the button is polished, and a width given
    // once it is shown (0: none).
    int formMaximumWidth = QWIDGETSIZE_MAX;
    // Applied after the window is shown, so it replaces limits the button took at its polish,
    // unlike formMaximumWidth, which is set before.
    int shownWidth = 0;
    bool pageFont = false;
    // A sheet code sets on the button itself, in place of the look's.
    QString ownSheet;
};

// window owns the other two. container is the widget that sheets and fonts are put on; the button
// sits in it or, for a scroll area, in the area's contents.
struct BlueButtonHost
{
    std::unique_ptr<QDialog> window;
    QPushButton *button = nullptr;
    QWidget *container = nullptr;
};

// The button in a dialog, as the forms hold it: below the sheet above it, on
// the look's old sheet of its own (a plain push button given the sheet in
// its constructor, as the blue button had it) or as a blue button.
BlueButtonHost blueButtonHost(const BlueButtonCase &shown, bool ownSheet)
{
    BlueButtonHost host;
    host.window = std::make_unique<QDialog>();
    auto *layout = new QVBoxLayout(host.window.get());
    QWidget *container = nullptr;
    QWidget *holder = nullptr;
    // container goes into the dialog and holder takes the button. They are the same widget except
    // for the scroll area, where the button has to sit in the contents.
    switch (shown.above) {
    case AboveTheButton::WhiteGroupBox: {
        auto *box = new KEPGroupBox;
        box->setObjectName(QStringLiteral("groupBox"));
        container = holder = box;
        break;
    }
    case AboveTheButton::ScrollArea: {
        auto *area = new KEPScrollArea;
        holder = new QWidget;
        holder->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
        area->setWidget(holder);
        area->setWidgetResizable(true);
        area->setMinimumSize(360, 120);
        container = area;
        break;
    }
    default:
        container = holder = new QWidget;
        container->setObjectName(QStringLiteral("page"));
    }
    if (shown.above == AboveTheButton::WhitePage) {
        KEPUISheetBinder::bindWidgetWhiteBackgroundColor(container);
    } else if (shown.above == AboveTheButton::PushButtonRule) {
        // The sheet below selects the dialog by this name. Its QPushButton rule has no name and so
        // reaches every push button inside.
        host.window->setObjectName(QStringLiteral("registerDialog"));
        host.window->setStyleSheet(
            QStringLiteral("QWidget#registerDialog {background-color:rgb(255,255,255);}"
                           "QComboBox {  height: 30px; }QLineEdit { height: 30px; }QPushButton { "
                           "height: 30px; }"));
    }
    if (shown.pageFont) {
        QFont font = container->font();
        // Set on the container, so the button receives the font by inheritance, as from a page.
        font.setPointSizeF(font.pointSizeF() * 1.5);
        font.setBold(true);
        container->setFont(font);
    }
    layout->addWidget(container);
    auto *inner = new QHBoxLayout(holder);
    // The reference is a plain QPushButton that carries the look's sheet; the subject is a
    // KEPBlueButton without it. Everything else about the two hosts is built the same.
    host.button = ownSheet ? new QPushButton(holder) : new KEPBlueButton(holder);
    if (ownSheet) {
        host.button->setStyleSheet(KEPBlueButtonLook::styleSheet());
    }
    // setStyleSheet replaces the sheet already there, so for such a row the reference loses the
    // look's sheet and both buttons carry the same one.
    if (!shown.ownSheet.isEmpty()) {
        host.button->setStyleSheet(shown.ownSheet);
    }
    host.button->setText(shown.text);
    host.button->setMaximumWidth(shown.formMaximumWidth);
    inner->addWidget(host.button);
    inner->addWidget(new QLabel(QStringLiteral("右侧")));
    host.container = container;
    return host;
}

// Takes a point in the button's own coordinates. A disabled button gives 0, which still compares
// equal between the two hosts.
int clicksAt(QPushButton *button, const QPoint &at)
{
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    return clicked.count();
}

// Shows the host, brings the button into the wanted state and pictures the whole window. The order
// matters: activation moves the focus and layout moves the button, so both come before the
// pointer, focus and pressed state are set. A null image means that the window did not become
// active or the state was not reached, and the caller has to treat that as a failure.
QImage blueButtonPicture(const BlueButtonCase &shown, BlueButtonHost &host)
{
    QPushButton *button = host.button;
    button->setEnabled(shown.state != BlueButtonState::Disabled &&
                       shown.state != BlueButtonState::DisabledHovered);
    button->setDefault(shown.state == BlueButtonState::Default);
    if (shown.state == BlueButtonState::Checked) {
        // setChecked has no effect on a button that is not checkable, so this comes first.
        button->setCheckable(true);
        button->setChecked(true);
    }
    host.window->show();
    QApplication::setActiveWindow(host.window.get());
    if (!QTest::qWaitForWindowActive(host.window.get())) {
        return QImage();
    }
    // Set after the window is shown, so it reaches a button that is already polished. A look that
    // settled everything at the first polish would miss it.
    if (shown.above == AboveTheButton::Mark) {
        host.container->setStyleSheet(QStringLiteral("QWidget { background-color: lightpink; }"));
    }
    if (shown.shownWidth > 0) {
        button->setFixedWidth(shown.shownWidth);
    }
    // The fixed width and the mark can change size hints, so the window is fitted again before the
    // pointer is aimed at the button's centre.
    host.window->adjustSize();
    QCoreApplication::processEvents();
    // A dialog gives its first button the focus when it is activated; losing
    // it would release a pressed button.
    button->clearFocus();
    // The pointer rests in the dialog's margin, off the button, unless the
    // state wants it on the button.
    QTest::mouseMove(host.window.get(), QPoint(1, 1));
    const auto hover = [button] { QTest::mouseMove(button, button->rect().center()); };
    switch (shown.state) {
    case BlueButtonState::Hovered:
    case BlueButtonState::DisabledHovered:
        hover();
        break;
    case BlueButtonState::PointerAtRest:
        // What a window appearing under a pointer at rest tells the button.
        button->setAttribute(Qt::WA_UnderMouse);
        break;
    case BlueButtonState::Pressed:
        // setDown gives the pressed look without a mouse press, so no release or click follows.
        button->setDown(true);
        break;
    case BlueButtonState::PressedHovered:
        hover();
        button->setDown(true);
        break;
    case BlueButtonState::KeyboardFocus:
        // Qt marks a window this way once the keyboard has moved the focus, and styles use it to
        // decide whether to draw a focus frame. MouseFocus below leaves it unset, so the two
        // states can look different.
        host.window->setAttribute(Qt::WA_KeyboardFocusChange);
        button->setFocus(Qt::TabFocusReason);
        break;
    case BlueButtonState::MouseFocus:
        button->setFocus(Qt::MouseFocusReason);
        break;
    default:
        break;
    }

    QCoreApplication::processEvents();
    // The fixture shows the state it claims.
    const bool hovered = shown.state == BlueButtonState::Hovered ||
                         shown.state == BlueButtonState::PointerAtRest ||
                         shown.state == BlueButtonState::PressedHovered ||
                         shown.state == BlueButtonState::DisabledHovered;
    const bool focused =
        shown.state == BlueButtonState::KeyboardFocus || shown.state == BlueButtonState::MouseFocus;
    const bool pressed =
        shown.state == BlueButtonState::Pressed || shown.state == BlueButtonState::PressedHovered;
    // Checks all three flags against the wanted state, so a stray pointer or focus cannot make a
    // row compare some other state than the one it names.
    if (button->underMouse() != hovered || button->hasFocus() != focused ||
        button->isDown() != pressed) {
        return QImage();
    }
    // Pictures the window instead of the button, so that changes to the surroundings or to the
    // button's place are noticed too.
    const QImage picture = host.window->grab().toImage();
    // The pointer goes to the window on top: the next one shown.
    host.window->hide();
    return picture;
}

} // namespace

// QTest columns hold their values in QVariant, which needs these declarations for custom types.
// They have to stand at global scope, after the types and before their first use in a column.
Q_DECLARE_METATYPE(SizeBinder)
Q_DECLARE_METATYPE(BlueTabTree)
Q_DECLARE_METATYPE(BlueButtonCase)

class TestStyles : public QObject
{
    Q_OBJECT

private slots:
    void backgroundRulesAreAppendedBehindTheSheet();
    void backgroundRuleSelectsByKindAndName_data();
    void backgroundRuleSelectsByKindAndName();
    void backgroundRuleLeavesOtherChildrenAlone();
    void groupBoxFollowsItsObjectName();
    void backgroundRuleLeavesWithTheNameItSelects_data();
    void backgroundRuleLeavesWithTheNameItSelects();
    void pageRenamedBeforeItsFirstPolishIsNeverRestyled();
    void renamedPageMovesWithoutRestylingItsChildren();
    void sizeBindersUseTheSizeOnceTheLoopRuns_data();
    void sizeBindersUseTheSizeOnceTheLoopRuns();
    void afterShowCallsAreDroppedWithTheirWidget();
    void whiteBackgroundAfterShowWaitsForTheLoop();
    void blueButtonIsBlueAndGreyWhenDisabled();
    void blueButtonLooksAsUnderItsOwnSheet_data();
    void blueButtonLooksAsUnderItsOwnSheet();
    void topTabsShowTheSelectedTabOnBlue();
    void subTabsUnderlineTheSelectedTab();
    void nestedTabLevelsKeepTheirLooks();
    void blueTabsLookAsUnderOneSheetOnTheTree_data();
    void blueTabsLookAsUnderOneSheetOnTheTree();
    void fieldsUnderTheBlueTabsArePolishedWithoutASheet();
    void scrollAreaIsWhiteWithoutFrame();
    void escapeDoesNotCloseAGuardedDialog();
    void enterStillReachesTheDefaultButton();
    void helpLabelShowsTheAnchorsValue_data();
    void helpLabelShowsTheAnchorsValue();
    void versionLabelNamesTheApplicationVersion();
};

void TestStyles::backgroundRulesAreAppendedBehindTheSheet()
{
    QWidget widget;
    widget.setObjectName(QStringLiteral("page"));
    widget.setStyleSheet(QStringLiteral("color:red;"));

    // Bound twice on purpose: a repeated call adds a second copy of the rule.
    QVERIFY(KEPUISheetBinder::bindWidgetWhiteBackgroundColor(&widget));
    QVERIFY(KEPUISheetBinder::bindWidgetWhiteBackgroundColor(&widget));
    // The rules wait for the first polish, which comes before any paint.
    QCOMPARE(widget.styleSheet(), QStringLiteral("color:red;"));
    // Triggers the polish without showing the widget.
    widget.ensurePolished();

    const QString rule = whiteRule(QStringLiteral("QWidget#page"));
    // The earlier sheet stays in front, followed by one rule for each call.
    QCOMPARE(widget.styleSheet(), QStringLiteral("color:red;") + rule + rule);

    // Once polished, a widget gets a rule at once.
    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(&widget);
    QCOMPARE(widget.styleSheet(), QStringLiteral("color:red;") + rule + rule + rule);
}

// Only group boxes are selected by their own kind; a line edit is addressed as QWidget like a
// plain widget.
void TestStyles::backgroundRuleSelectsByKindAndName_data()
{
    QTest::addColumn<QWidget *>("widget");
    QTest::addColumn<QString>("selector");

    // The column holds QWidget pointers, and the streamed value has to have exactly that type,
    // hence the casts.
    QTest::newRow("group box") << static_cast<QWidget *>(new QGroupBox) << "QGroupBox#box";
    QTest::newRow("styled group box") << static_cast<QWidget *>(new KEPGroupBox) << "QGroupBox#box";
    QTest::newRow("plain widget") << new QWidget << "QWidget#box";
    QTest::newRow("line edit") << static_cast<QWidget *>(new QLineEdit) << "QWidget#box";
}

void TestStyles::backgroundRuleSelectsByKindAndName()
{
    QFETCH(QWidget *, widget);
    QFETCH(QString, selector);
    // The widgets are created by the data function, one for each row, and this takes over the
    // fetched one so that it is deleted with the test.
    const std::unique_ptr<QWidget> owner(widget);
    // Starts from an empty sheet even for a control that sets one when constructed.
    widget->setStyleSheet(QString());
    const QString before = widget->styleSheet();
    // KEPGroupBox adds its own rule on renaming; compare only what the call adds.
    widget->blockSignals(true);
    widget->setObjectName(QStringLiteral("box"));
    widget->blockSignals(false);

    KEPUISheetBinder::bindWidgetBackgroundColor(widget, QStringLiteral("rgb(255,255,255)"));
    widget->ensurePolished();

    QCOMPARE(widget->styleSheet(), before + whiteRule(selector));
}

void TestStyles::backgroundRuleLeavesOtherChildrenAlone()
{
    QWidget page;
    page.setObjectName(QStringLiteral("page"));
    // A plain QWidget paints a background from a sheet when this attribute is set.
    page.setAttribute(Qt::WA_StyledBackground);
    page.resize(100, 100);
    auto *inner = new QWidget(&page);
    inner->setObjectName(QStringLiteral("inner"));
    // Makes the child fill itself with its palette colour. It would turn white if the rule
    // selected every widget below the page instead of the page by name.
    inner->setAutoFillBackground(true);
    inner->setGeometry(50, 50, 50, 50);

    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(&page);

    // The child covers 50 to 99 in both directions, so the first point shows the page and the
    // second the child.
    QCOMPARE(pixelAt(&page, QPoint(10, 10)), QColor(Qt::white));
    QVERIFY(pixelAt(&page, QPoint(75, 75)) != QColor(Qt::white));
}

void TestStyles::groupBoxFollowsItsObjectName()
{
    KEPGroupBox box;
    box.setObjectName(QStringLiteral("first"));
    QCOMPARE(box.styleSheet(), whiteRule(QStringLiteral("QGroupBox#first")));

    // Renaming appends a rule for the new name and leaves the old one standing, so the sheet grows
    // with each new name.
    box.setObjectName(QStringLiteral("second"));
    QCOMPARE(box.styleSheet(), whiteRule(QStringLiteral("QGroupBox#first")) +
                                   whiteRule(QStringLiteral("QGroupBox#second")));
}

void TestStyles::backgroundRuleLeavesWithTheNameItSelects_data()
{
    // The rule is kept where it can still select something: a child that bears the old name keeps
    // it alive. Group boxes keep theirs in any case.
    QTest::addColumn<bool>("groupBox");
    QTest::addColumn<bool>("childWithTheFormName");
    QTest::addColumn<bool>("polishedFirst");
    QTest::addColumn<bool>("ruleKept");

    // A page named by its own form and renamed by the form that holds it,
    // before it is polished (a page being built) or after (a page shown).
    QTest::newRow("renamed page") << false << false << false << false;
    QTest::newRow("renamed page, polished first") << false << false << true << false;
    QTest::newRow("a child bears the form's name") << false << true << false << true;
    QTest::newRow("a child bears the form's name, polished first") << false << true << true << true;
    QTest::newRow("group box") << true << false << false << true;
}

void TestStyles::backgroundRuleLeavesWithTheNameItSelects()
{
    QFETCH(bool, groupBox);
    QFETCH(bool, childWithTheFormName);
    QFETCH(bool, polishedFirst);
    QFETCH(bool, ruleKept);
    const std::unique_ptr<QWidget> page(groupBox ? new QGroupBox : new QWidget);
    page->setObjectName(QStringLiteral("FormPage"));
    // A sheet the page already has must survive both the rule's arrival and its removal.
    page->setStyleSheet(QStringLiteral("QLabel{color:red;}"));
    if (childWithTheFormName) {
        (new QWidget(page.get()))->setObjectName(QStringLiteral("FormPage"));
    }
    if (polishedFirst) {
        page->ensurePolished();
    }
    // On a polished page the rule enters the sheet here; on an unpolished one it is still waiting
    // when the rename comes. Both ways have to end with the same sheet.
    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(page.get());

    page->setObjectName(QStringLiteral("tab_page"));
    // Gives a waiting rule its chance to be applied, so the comparison does not pass merely
    // because nothing was polished.
    page->ensurePolished();

    const QString rule = whiteRule(groupBox ? QStringLiteral("QGroupBox#FormPage")
                                            : QStringLiteral("QWidget#FormPage"));
    QCOMPARE(page->styleSheet(),
             QStringLiteral("QLabel{color:red;}") + (ruleKept ? rule : QString()));
}

void TestStyles::pageRenamedBeforeItsFirstPolishIsNeverRestyled()
{
    // What a main form does with each page it holds: the page's own form
    // names it and binds its background, the main form names it again and
    // then the window is shown.
    QWidget window;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("FormPage"));
    auto *label = new QLabel(QStringLiteral("text"), page);
    // Watches a child, because a sheet set on the page would also restyle everything inside it. A
    // count of 0 means that the page never had a sheet set.
    const auto *counter = new StyleChangeCounter(label);
    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(page);
    // Renamed while the rule is still waiting, so it is dropped before it ever reaches the sheet.
    page->setObjectName(QStringLiteral("tab_page"));
    page->setParent(&window);
    window.ensurePolished();

    QCOMPARE(counter->count, 0);
    QVERIFY(page->styleSheet().isEmpty());
}

void TestStyles::renamedPageMovesWithoutRestylingItsChildren()
{
    QWidget first;
    QWidget second;
    auto *page = new QWidget(&first);
    page->setObjectName(QStringLiteral("FormPage"));
    auto *label = new QLabel(QStringLiteral("text"), page);
    // Polished first, so that the rule stands in the sheet until the rename.
    page->ensurePolished();
    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(page);
    // Proves that there was a rule for the rename to remove; otherwise the count below would show
    // nothing.
    QVERIFY(!page->styleSheet().isEmpty());
    page->setObjectName(QStringLiteral("tab_page"));
    // Installed after the rename, so the restyling caused by removing the rule is not counted,
    // only what the move causes.
    const auto *counter = new StyleChangeCounter(label);

    page->setParent(&second);

    QCOMPARE(counter->count, 0);
}

// The sizes expected once the loop has run, for a widget laid out at 300 by 100.
void TestStyles::sizeBindersUseTheSizeOnceTheLoopRuns_data()
{
    QTest::addColumn<SizeBinder>("bind");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");

    const QSize unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Raises the minimum only; the maximum stays at Qt's default.
    QTest::newRow("minimum") << SizeBinder(&KEPUISheetBinder::bindWidgetMinimumAfterShow)
                             << QSize(300, 100) << unbounded;
    QTest::newRow("fixed size") << SizeBinder(&KEPUISheetBinder::bindWidgetFixedSizeAfterShow)
                                << QSize(300, 100) << QSize(300, 100);
    // Fixing one direction still raises the minimum in both: the width is held at 300, while the
    // height may grow from 100 upwards. The fixed height row is the mirror image.
    QTest::newRow("fixed width") << SizeBinder(&KEPUISheetBinder::bindWidgetFixedWidthAfterShow)
                                 << QSize(300, 100) << QSize(300, QWIDGETSIZE_MAX);
    QTest::newRow("fixed height") << SizeBinder(&KEPUISheetBinder::bindWidgetFixedHeightAfterShow)
                                  << QSize(300, 100) << QSize(QWIDGETSIZE_MAX, 100);
}

void TestStyles::sizeBindersUseTheSizeOnceTheLoopRuns()
{
    QFETCH(SizeBinder, bind);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);

    QWidget widget;
    // Differs from the later size, so a binder that read the size at the call would leave 50 by 20
    // behind.
    widget.resize(50, 20);
    QVERIFY(bind(&widget));
    // The form is laid out after the call; the size that counts is this one.
    widget.resize(300, 100);
    // Nothing may be applied before the event loop runs.
    QCOMPARE(widget.minimumSize(), QSize(0, 0));

    QCoreApplication::processEvents();

    QCOMPARE(widget.minimumSize(), minimum);
    QCOMPARE(widget.maximumSize(), maximum);
}

void TestStyles::afterShowCallsAreDroppedWithTheirWidget()
{
    // A form closed before the event loop runs takes its waiting calls with
    // it (running them would touch a deleted widget); another form's calls,
    // queued around them, still run.
    auto *closed = new QWidget;
    QWidget kept;
    kept.setObjectName(QStringLiteral("kept"));
    kept.resize(120, 80);
    // The calls alternate between the two widgets, so dropping those of one must leave both the
    // number and the order of the other's intact.
    KEPUISheetBinder::bindWidgetFixedSizeAfterShow(closed);
    KEPUISheetBinder::bindWidgetWhiteBackgroundColorAfterShow(&kept);
    KEPUISheetBinder::bindWidgetWhiteBackgroundColorAfterShow(closed);
    KEPUISheetBinder::bindWidgetFixedSizeAfterShow(&kept);
    delete closed;

    QCoreApplication::processEvents();

    // Both calls for the surviving widget have run, the background as well as the size.
    QCOMPARE(kept.styleSheet(), whiteRule(QStringLiteral("QWidget#kept")));
    QCOMPARE(kept.minimumSize(), QSize(120, 80));
    QCOMPARE(kept.maximumSize(), QSize(120, 80));
}

void TestStyles::whiteBackgroundAfterShowWaitsForTheLoop()
{
    QWidget widget;
    KEPUISheetBinder::bindWidgetWhiteBackgroundColorAfterShow(&widget);
    // Named after the call on purpose: the selector has to use the name the widget has when the
    // loop runs.
    widget.setObjectName(QStringLiteral("named"));
    QVERIFY(widget.styleSheet().isEmpty());

    QCoreApplication::processEvents();

    QCOMPARE(widget.styleSheet(), whiteRule(QStringLiteral("QWidget#named")));
}

void TestStyles::blueButtonIsBlueAndGreyWhenDisabled()
{
    KEPBlueButton button;
    button.setText(QStringLiteral("保存"));
    button.resize(120, 40);
    // The point lies near the corner, away from the text, so it shows the plain background.
    QCOMPARE(pixelAt(&button, QPoint(3, 3)), QColor(29, 151, 252));

    button.setEnabled(false);
    QCOMPARE(pixelAt(&button, QPoint(3, 3)), QColor(128, 128, 128));

    // The file button shares the blue background, although it is a class of its own.
    KEPFileOperatorButton fileButton;
    fileButton.resize(120, 40);
    QCOMPARE(pixelAt(&fileButton, QPoint(3, 3)), QColor(29, 151, 252));
}

// The blue button's look, its size hints and the minimum size it takes at
// its polish, drawn without a sheet of its own, are what the look's sheet on
// the button gave, in every state, for short, empty and over-long texts,
// below the sheets the forms put above it and below rules that reach it.
void TestStyles::blueButtonLooksAsUnderItsOwnSheet_data()
{
    QTest::addColumn<BlueButtonCase>("shown");

    const QString save = QStringLiteral("保存");
    const QString upload = QStringLiteral("上传证件照片文件（jpg，1M以下）");
    // Takes the case by value, so a variable can be changed and used again for the next row
    // without touching the rows already added.
    const auto row = [](const char *name, BlueButtonCase shown) { QTest::newRow(name) << shown; };
    // Supplies a case with a short text; rows that need more change the returned value.
    const auto in = [save](BlueButtonState state, AboveTheButton above = AboveTheButton::Nothing) {
        BlueButtonCase shown;
        shown.state = state;
        shown.above = above;
        shown.text = save;
        return shown;
    };
    row("normal", in(BlueButtonState::Normal));
    row("hovered", in(BlueButtonState::Hovered));
    row("pointer at rest over it", in(BlueButtonState::PointerAtRest));
    row("pressed", in(BlueButtonState::Pressed));
    row("pressed under the mouse", in(BlueButtonState::PressedHovered));
    row("disabled", in(BlueButtonState::Disabled));
    row("disabled under the mouse", in(BlueButtonState::DisabledHovered));
    row("focus from a key", in(BlueButtonState::KeyboardFocus));
    row("focus from a click", in(BlueButtonState::MouseFocus));
    row("default button", in(BlueButtonState::Default));
    row("checked", in(BlueButtonState::Checked));
    BlueButtonCase empty = in(BlueButtonState::Normal);
    empty.text.clear();
    row("no text", empty);
    BlueButtonCase wide = in(BlueButtonState::Hovered);
    wide.text = upload;
    row("text wider than the least width", wide);
    // Narrower than the long text, so how the text is cut off is compared as well.
    wide.shownWidth = 120;
    row("text wider than the button", wide);
    BlueButtonCase capped = in(BlueButtonState::Normal);
    // Set before the polish, at which the button takes its least width, so this row settles which
    // of the two limits wins.
    capped.formMaximumWidth = 90;
    row("form caps the width below the least width", capped);
    BlueButtonCase font = in(BlueButtonState::Normal);
    font.pageFont = true;
    row("page in a larger bold font", font);
    row("on a white page", in(BlueButtonState::Normal, AboveTheButton::WhitePage));
    row("on a white page, hovered", in(BlueButtonState::Hovered, AboveTheButton::WhitePage));
    row("on a white page, focus from a key",
        in(BlueButtonState::KeyboardFocus, AboveTheButton::WhitePage));
    row("in a white group box, disabled",
        in(BlueButtonState::Disabled, AboveTheButton::WhiteGroupBox));
    row("in a scroll area, pressed", in(BlueButtonState::Pressed, AboveTheButton::ScrollArea));
    row("below a rule for every push button",
        in(BlueButtonState::Normal, AboveTheButton::PushButtonRule));
    row("below a rule for every push button, hovered",
        in(BlueButtonState::Hovered, AboveTheButton::PushButtonRule));
    row("below a mark given once shown", in(BlueButtonState::Normal, AboveTheButton::Mark));
    row("below a mark given once shown, disabled",
        in(BlueButtonState::Disabled, AboveTheButton::Mark));
    BlueButtonCase replaced = in(BlueButtonState::Hovered, AboveTheButton::WhitePage);
    // Here the blue button has to give up its own drawing and look like a plain button with the
    // same sheet.
    replaced.ownSheet = QStringLiteral("QPushButton{color:rgb(200,0,0);}");
    row("a sheet of its own set by code", replaced);
}

void TestStyles::blueButtonLooksAsUnderItsOwnSheet()
{
    QFETCH(BlueButtonCase, shown);

    // One host is finished before the next is built. Its window is hidden by then, so it cannot
    // take the pointer or the focus from the second.
    BlueButtonHost sheet = blueButtonHost(shown, true);
    const QImage expected = blueButtonPicture(shown, sheet);
    BlueButtonHost styled = blueButtonHost(shown, false);
    const QImage actual = blueButtonPicture(shown, styled);

    // Both pictures are checked for null first, because two failed fixtures would otherwise
    // compare as equal.
    QVERIFY(!expected.isNull());
    QVERIFY(!actual.isNull());
    // Sizes are compared apart from the pixels: layouts use the hints and limits, and a difference
    // there might not show in this particular window.
    QCOMPARE(styled.button->sizeHint(), sheet.button->sizeHint());
    QCOMPARE(styled.button->minimumSizeHint(), sheet.button->minimumSizeHint());
    QCOMPARE(styled.button->minimumSize(), sheet.button->minimumSize());
    QCOMPARE(styled.button->maximumSize(), sheet.button->maximumSize());
    QCOMPARE(styled.button->geometry(), sheet.button->geometry());
    // Hover and mouse tracking decide whether the button repaints as the pointer moves, which a
    // still picture cannot show.
    QCOMPARE(styled.button->testAttribute(Qt::WA_Hover), sheet.button->testAttribute(Qt::WA_Hover));
    QCOMPARE(styled.button->hasMouseTracking(), sheet.button->hasMouseTracking());
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(differingPixels(actual, expected), 0);
    // A click reaches the button up to its edges, as under the sheet.
    const QRect edges = sheet.button->rect();
    // bottomRight of a QRect is the last pixel inside it, so both points still belong to the
    // button.
    for (const QPoint &at : {edges.topLeft(), edges.bottomRight()}) {
        QCOMPARE(clicksAt(styled.button, at), clicksAt(sheet.button, at));
    }
}

void TestStyles::topTabsShowTheSelectedTabOnBlue()
{
    KEPTopBlueTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("基本信息"));
    tabs.addTab(new QWidget, QStringLiteral("企业信息"));
    // Applied once the tabs are in place and before the widget is shown.
    KEPBlueTabStyle::applyTo(&tabs);
    tabs.resize(400, 300);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));

    QTabBar *bar = tabs.tabBar();
    const QRect selected = bar->tabRect(0);
    const QRect other = bar->tabRect(1);
    // The first tab is selected by default. Two pixels in from its corner lies background, clear
    // of the text.
    QCOMPARE(pixelAt(bar, selected.topLeft() + QPoint(2, 2)), QColor(29, 151, 252));
    QCOMPARE(pixelAt(bar, other.topLeft() + QPoint(2, 2)), QColor(Qt::white));
}

void TestStyles::subTabsUnderlineTheSelectedTab()
{
    KEPSubBlueTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("个人"));
    tabs.addTab(new QWidget, QStringLiteral("单位"));
    KEPBlueTabStyle::applyTo(&tabs);
    tabs.resize(400, 300);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));

    QTabBar *bar = tabs.tabBar();
    const QRect selected = bar->tabRect(0);
    const QRect other = bar->tabRect(1);
    QCOMPARE(pixelAt(bar, selected.topLeft() + QPoint(2, 2)), QColor(Qt::white));
    // bottom is the last row inside the tab, where the underline is drawn. The tab's own
    // background stays white, unlike on the first level.
    QCOMPARE(pixelAt(bar, QPoint(selected.center().x(), selected.bottom())), QColor(29, 151, 252));
    QCOMPARE(pixelAt(bar, QPoint(other.center().x(), other.bottom())), QColor(Qt::white));
}

// As in a main window: one sheet on the page that holds the tree, a second
// level and a plain third level under the first. Each level keeps its own
// look, and below the second level the second level's look wins.
void TestStyles::nestedTabLevelsKeepTheirLooks()
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *top = new KEPTopBlueTabWidget(&page);
    layout->addWidget(top);
    auto *sub = new KEPSubBlueTabWidget;
    top->addTab(sub, QStringLiteral("填写申报书"));
    top->addTab(new QWidget, QStringLiteral("完成"));
    auto *third = new QTabWidget;
    sub->addTab(third, QStringLiteral("一、基本情况"));
    sub->addTab(new QWidget, QStringLiteral("二、其他"));
    third->addTab(new QWidget, QStringLiteral("1-1. 个人"));
    third->addTab(new QWidget, QStringLiteral("1-2. 学习"));
    // One call on the page covers all three levels, including the plain QTabWidget, which has no
    // look of its own.
    KEPBlueTabStyle::applyTo(&page);
    page.resize(600, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const QRect topSelected = top->tabBar()->tabRect(0);
    QCOMPARE(pixelAt(top->tabBar(), topSelected.topLeft() + QPoint(2, 2)), QColor(29, 151, 252));
    // The cast gives the list one element type. The plain level has to pass the same checks as the
    // second level, whose look it takes over.
    for (QTabWidget *below : {static_cast<QTabWidget *>(sub), third}) {
        QTabBar *bar = below->tabBar();
        const QRect selected = bar->tabRect(0);
        QCOMPARE(pixelAt(bar, selected.topLeft() + QPoint(2, 2)), QColor(Qt::white));
        QCOMPARE(pixelAt(bar, QPoint(selected.center().x(), selected.bottom())),
                 QColor(29, 151, 252));
        QCOMPARE(pixelAt(bar, QPoint(bar->tabRect(1).center().x(), bar->tabRect(1).bottom())),
                 QColor(Qt::white));
    }
    // The second level's tabs keep its own, wider padding.
    QVERIFY(sub->tabBar()->tabRect(0).height() > top->tabBar()->tabRect(0).height());
}

// The look of every tab level, selected, unselected and hovered, the bar's
// offset, the frameless pane and the white behind the pages, drawn without a
// sheet above the pages, is the look one sheet on the tree's root gave.
void TestStyles::blueTabsLookAsUnderOneSheetOnTheTree_data()
{
    // hovered is the index of a tab on the innermost level, or -1 for none. That level has three
    // tabs and its first is selected, so 0 hovers the selected tab.
    QTest::addColumn<BlueTabTree>("tree");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("hovered");

    const QSize wide(900, 400);
    QTest::newRow("first level") << BlueTabTree::FirstLevel << wide << -1;
    QTest::newRow("first level, hovered") << BlueTabTree::FirstLevel << wide << 2;
    QTest::newRow("first level, selected tab hovered") << BlueTabTree::FirstLevel << wide << 0;
    // Too narrow for the three tabs, so the bar cannot show them all at full width; this state has
    // to look alike under both styles too.
    QTest::newRow("first level, tabs wider than the window")
        << BlueTabTree::FirstLevel << QSize(260, 200) << 1;
    QTest::newRow("second level") << BlueTabTree::SecondUnderFirst << wide << -1;
    QTest::newRow("second level, hovered") << BlueTabTree::SecondUnderFirst << wide << 1;
    QTest::newRow("second level, tabs wider than the window")
        << BlueTabTree::SecondUnderFirst << QSize(300, 260) << 1;
    QTest::newRow("plain level under the second") << BlueTabTree::PlainUnderSecond << wide << 2;
    QTest::newRow("plain level under the first") << BlueTabTree::PlainUnderFirst << wide << 1;
    QTest::newRow("first level, tabs on the side") << BlueTabTree::FirstLevelOnTheSide << wide << 1;
    QTest::newRow("second level alone") << BlueTabTree::SecondAlone << wide << 1;
}

void TestStyles::blueTabsLookAsUnderOneSheetOnTheTree()
{
    QFETCH(BlueTabTree, tree);
    QFETCH(QSize, size);
    QFETCH(int, hovered);

    // The reference tree has one sheet on its root; the other gets its look through applyTo. Both
    // are otherwise built alike.
    BlueTabs sheet = blueTabs(tree);
    sheet.root->setStyleSheet(KEPBlueTabStyle::styleSheet());
    BlueTabs styled = blueTabs(tree);
    KEPBlueTabStyle::applyTo(styled.root.get());
    shown(sheet.root.get(), size);
    // Kept from before the hover, so that it can be checked below that the hover changed
    // something.
    const QImage unhovered = shown(styled.root.get(), size);
    if (hovered >= 0) {
        hoverTab(barOf(sheet.innermost), hovered);
        // Both bars get the same events, so a difference between the pictures comes from the
        // styles alone.
        hoverTab(barOf(styled.innermost), hovered);
    }

    const QImage expected = shown(sheet.root.get(), size);
    const QImage actual = shown(styled.root.get(), size);
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(differingPixels(actual, expected), 0);
    // A hovered tab other than the selected one shows it.
    const bool hoverShows = hovered >= 0 && hovered != styled.innermost->currentIndex();
    // Guards against hover events that do nothing, which would let two unhovered pictures match.
    // Index 2 with tab 0 selected must change the picture; index 0 or -1 must leave it as it was.
    QCOMPARE(differingPixels(actual, unhovered) > 0, hoverShows);
}

// A sheet above the pages would have every field polished under it.
void TestStyles::fieldsUnderTheBlueTabsArePolishedWithoutASheet()
{
    BlueTabs styled = blueTabs(BlueTabTree::PlainUnderSecond);
    KEPBlueTabStyle::applyTo(styled.root.get());
    shown(styled.root.get(), QSize(900, 400));

    // A field that is not shown might not have been polished yet, and the check of its style would
    // then prove nothing.
    QVERIFY(styled.field->isVisible());
    // QStyleSheetStyle is the style Qt puts on a widget that has a sheet on itself or above it, so
    // the class name tells whether a sheet reaches the field.
    QVERIFY(!styled.field->style()->inherits("QStyleSheetStyle"));
    int levels = 0;
    for (QTabWidget *tabs : styled.root->findChildren<QTabWidget *>()) {
        QVERIFY(!tabs->style()->inherits("QStyleSheetStyle"));
        // The sheet sits on the tab bars, which have no pages below them, so it does not spread to
        // the fields.
        QVERIFY(barOf(tabs)->style()->inherits("QStyleSheetStyle"));
        ++levels;
    }
    // The first, second and plain levels. The count also keeps the loop from passing because it
    // found nothing.
    QCOMPARE(levels, 3);
}

void TestStyles::scrollAreaIsWhiteWithoutFrame()
{
    KEPScrollArea area;
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    area.setWidget(contents);
    area.setWidgetResizable(true);
    area.resize(200, 200);

    // A frame style of 0 means neither a shape nor a shadow, so the corner pixel below already
    // belongs to the white area.
    QCOMPARE(area.frameStyle(), 0);
    QCOMPARE(pixelAt(&area, QPoint(0, 0)), QColor(Qt::white));
    QCOMPARE(pixelAt(&area, QPoint(100, 100)), QColor(Qt::white));
}

void TestStyles::escapeDoesNotCloseAGuardedDialog()
{
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    new QVBoxLayout(&dialog);
    dialog.layout()->addWidget(edit);
    // Parented to the dialog, which deletes it; no pointer is kept.
    new KEPDialogEscFilter(&dialog);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    edit->setFocus();

    // Sent to the field and to the dialog itself, because a line edit passes Escape on to its
    // parent and the filter has to stop both ways.
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Escape);

    QVERIFY(dialog.isVisible());
    QCOMPARE(rejected.count(), 0);
    // Other keys must still get through to the field.
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QCOMPARE(edit->text(), QStringLiteral("ab"));
}

// A line edit lets Return travel on to the dialog, which then clicks its default button. The
// filter must not swallow that key along with Escape.
void TestStyles::enterStillReachesTheDefaultButton()
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *edit = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("确定"), &dialog);
    layout->addWidget(edit);
    layout->addWidget(ok);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    new KEPDialogEscFilter(&dialog);
    dialog.show();
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key_Return);

    QVERIFY(!dialog.isVisible());
    // Accepted shows that the dialog closed through the button, not by some other way of hiding
    // it.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// The title is the anchor's visible text and the message is its value attribute; text outside the
// anchor is ignored.
void TestStyles::helpLabelShowsTheAnchorsValue_data()
{
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("anchor with value")
        << "说明：<a href=\"#\" value=\"请上传盖章扫描件\">填写帮助</a>"
        << "填写帮助"
        << "请上传盖章扫描件";
    // Line breaks are allowed both between the attributes and inside the value, and those in the
    // value are kept.
    QTest::newRow("value across lines") << "<a href=\"#\"\nvalue=\"第一行\n第二行\">帮助</a>"
                                        << "帮助"
                                        << "第一行\n第二行";
    QTest::newRow("first anchor counts") << "<a value=\"一\">甲</a><a value=\"二\">乙</a>"
                                         << "甲"
                                         << "一";
    // Without a value the title is empty as well, even though the anchor has a text.
    QTest::newRow("anchor without value") << "<a href=\"#\">帮助</a>"
                                          << ""
                                          << "";
}

void TestStyles::helpLabelShowsTheAnchorsValue()
{
    QFETCH(QString, labelText);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Has to exist before the link is activated, because that opens a message box and nobody is
    // there to answer it.
    KEPTest::DialogAnswering answering;
    QWidget page;
    auto *label = new KEPLinkHelperMessageBoxLabel(&page);
    label->setText(labelText);

    // Emitted directly, so no click on the rendered link is needed. The anchor's content comes
    // from the label's text, not from the argument.
    emit label->linkActivated(QStringLiteral("#"));

    // One box appears in every case, even when the anchor has no value.
    QCOMPARE(KEPMessageBox::shown().size(), 1);
    QCOMPARE(KEPMessageBox::last().title, title);
    QCOMPARE(KEPMessageBox::last().text, text);
}

void TestStyles::versionLabelNamesTheApplicationVersion()
{
    KEPAppVersionLabel label;
    // The version is written out in full, so this line has to change together with the version the
    // label shows.
    QCOMPARE(label.text(), QStringLiteral("Version:0.0.1.0"));
}

// Constructed before main runs, which is when the class joins the tests.
static RegisterStyleControlsTest<TestStyles> registerTestStyles;
#include "test_styles.moc"
