#include "KEPEditManager.h"

#include "KEPAutoTableWidget.h"
#include "KEPBaseData.h"
#include "KEPDialogEscFilter.h"
#include "KEPDialogGuard.h"
#include "KEPEditLogging.h"
#include "KEPFieldCheckService.h"
#include "KEPMainEditWidget.h"
#include "KEPMainModel.h"
#include "KEPUnsavedPage.h"
#include "QImAdvBasicTechTalentsMainPage.h"
#include "QImAdvManufTechTalentsMainPage.h"
#include "QImInnEntrepreneursMainPage.h"
#include "QMChuangXinRenCaiMainPage.h"
#include "QMChuangYeRenCaiMainPage.h"
#include "TeltMainPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVector>

namespace {

enum ReadOnlyMode { ModeNone = 0, ModeExec = 1, ModeShow = 2 };

template <class Page> QWidget *buildPage()
{
    return new Page(nullptr);
}

struct MainPageEntry
{
    qint64 plan;
    qint64 item; // ProjectItemNone: every item of the plan
    QWidget *(*build)();
};

// One entry per main window; a page is built without parent and is
// complete, with its pages bound to the open file, once constructed.
const QVector<MainPageEntry> &mainPages()
{
    static const QVector<MainPageEntry> pages{
        // A registration without plan code is taken for the special support plan.
        {ProjectPlanTelt, ProjectItemNone, buildPage<TeltMainPage>},
        {ProjectPlanNone, ProjectItemNone, buildPage<TeltMainPage>},
        {ProjectPlanIm, ProjectItemXianJinJiChuGongYi, buildPage<QImAdvBasicTechTalentsMainPage>},
        {ProjectPlanIm, ProjectItemChuangXinQiYeJia, buildPage<QImInnEntrepreneursMainPage>},
        {ProjectPlanIm, ProjectItemXianJinZhiZao, buildPage<QImAdvManufTechTalentsMainPage>},
        {ProjectPlanQiMing, ProjectItemChuangXin, buildPage<QMChuangXinRenCaiMainPage>},
        {ProjectPlanQiMing, ProjectItemChuangYe, buildPage<QMChuangYeRenCaiMainPage>},
    };
    return pages;
}

KEPEditManager::MainPageFactory &testFactory()
{
    static KEPEditManager::MainPageFactory factory;
    return factory;
}

const MainPageEntry *mainPageEntry(qint64 plan, qint64 item)
{
    for (const MainPageEntry &entry : mainPages()) {
        if (entry.plan == plan && (entry.item == ProjectItemNone || entry.item == item)) {
            return &entry;
        }
    }
    return nullptr;
}

QWidget *createMainPage(const KEP_Table_Registration &registration)
{
    if (testFactory()) {
        return testFactory()(registration);
    }
    const MainPageEntry *entry =
        mainPageEntry(registration.JiHuaLeiXingBianMa, registration.ShenBaoLeiXingBianMa);
    return entry != nullptr ? entry->build() : nullptr;
}

// Buttons that only show what is there stay usable in every read-only window.
void disableUnlessViewing(QWidget *widget)
{
    static const QSet<QString> viewing{QStringLiteral("查看"), QStringLiteral("数据校验")};
    if (!viewing.contains(static_cast<QPushButton *>(widget)->text())) {
        widget->setEnabled(false);
    }
}

void setLineEditReadOnly(QWidget *widget)
{
    static_cast<QLineEdit *>(widget)->setReadOnly(true);
}

void setTextEditReadOnly(QWidget *widget)
{
    static_cast<QTextEdit *>(widget)->setReadOnly(true);
}

void disable(QWidget *widget)
{
    widget->setEnabled(false);
}

struct ReadOnlyRule
{
    const QMetaObject *widgetClass;
    void (*apply)(QWidget *);
};

// The first rule whose class the widget is (or derives from) applies.
const ReadOnlyRule kReadOnlyRules[] = {
    {&QPushButton::staticMetaObject, disableUnlessViewing},
    {&QLineEdit::staticMetaObject, setLineEditReadOnly},
    {&QTextEdit::staticMetaObject, setTextEditReadOnly},
    {&QComboBox::staticMetaObject, disable},
    {&QRadioButton::staticMetaObject, disable},
    {&QCheckBox::staticMetaObject, disable},
};

// In the window the facade runs modally the report can still be previewed
// and filled attachments viewed.
bool isSparedInExecMode(const QWidget *widget)
{
    static const QSet<QString> spared{QStringLiteral("printPreviewButton")};
    const QString name = widget->objectName();
    return spared.contains(name) ||
           (name.endsWith(QStringLiteral("_ShowButton")) && widget->isEnabled());
}

// The form pages of the window that hold input never saved, in tree order.
QList<KEPUnsavedPage *> pagesWithUnsavedInput(const QWidget *window)
{
    QList<KEPUnsavedPage *> unsaved;
    for (KEPUnsavedPage *page : KEPUnsavedPage::below(window)) {
        if (page->showsUnsavedInput()) {
            unsaved << page;
        }
    }
    return unsaved;
}

// The caption of the tab that shows the page, as the tree names it.
QString treeCaptionOf(QWidget *page)
{
    const auto tab = KEPFieldCheckService::findEnclosingTab(page);
    if (tab.isNull() || tab->first == nullptr) {
        return page->windowTitle();
    }
    return tab->first->tabText(tab->first->indexOf(tab->second));
}

// Closing a main window over typed input asks first: 保存 saves each such
// page through its own save, front to back, and a page that refuses keeps
// the window open on it, with its own message.
void askBeforeClosingMainWindow(QDialog *window)
{
    KEPDialogGuard::guard(window)->askBeforeClosing(
        [window] {
            // The question is one act: a held file is waited for once.
            const KEPMainModel::Act act;
            // While viewing, the pages' owners of unsaved input hold none.
            QStringList captions;
            for (KEPUnsavedPage *page : pagesWithUnsavedInput(window)) {
                captions << treeCaptionOf(page->page());
            }
            return captions.isEmpty() ? QString() : KEPDialogGuard::unsavedPagesText(captions);
        },
        [window] {
            // So is the saving of every page.
            const KEPMainModel::Act act;
            for (KEPUnsavedPage *page : pagesWithUnsavedInput(window)) {
                KEPFieldCheckService::getService()->revealPage(page->page());
                if (!page->save()) {
                    return false;
                }
            }
            return true;
        });
}

} // namespace

KEPEditManager *KEPEditManager::getManager()
{
    static KEPEditManager *manager = new KEPEditManager();
    return manager;
}

bool KEPEditManager::hasMainPage(qint64 plan, qint64 item)
{
    return mainPageEntry(plan, item) != nullptr;
}

void KEPEditManager::setMainPageFactoryForTesting(MainPageFactory factory)
{
    testFactory() = std::move(factory);
}

QDialog *KEPEditManager::createMainWindow()
{
    KEPMainModel *model = KEPMainModel::getModel();
    const KEP_Table_Registration &registration = model->getRegistration();
    qCDebug(kepFacade) << "planType:" << registration.JiHuaLeiXingBianMa
                       << "  planName:" << registration.JiHuaLeiXingMingCheng;
    QWidget *page = nullptr;
    {
        // Building a window is one act: several of its pages show the same
        // stored row, and a held file is waited for once.
        const KEPMainModel::Act act(model);
        page = createMainPage(registration);
    }
    if (page == nullptr) {
        qCDebug(kepFacade) << "=== type:" << registration.ShenBaoLeiXingBianMa
                           << " not find ==================";
        return nullptr;
    }
    qCDebug(kepFacade) << "=== MainPage Width:" << page->width() << " Height:" << page->height();
    KEPFieldCheckService::getService()->registerPageWidgets(page);

    auto *window = new QDialog(nullptr);
    new KEPDialogEscFilter(window);
    // Return in a field presses none of the window's buttons.
    KEPDialogGuard::guard(window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    putMainPageInto(window, page);
    window->setWindowFlags(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint);
    return window;
}

void KEPEditManager::track(QDialog *window, QSet<QObject *> &windows)
{
    QObject *key = window;
    window->installEventFilter(this);
    windows.insert(key);
    // Also a window deleted without being closed leaves its set.
    connect(window, &QObject::destroyed, this, [this, key] { forget(key); });
}

void KEPEditManager::forget(QObject *window)
{
    m_setNormalEdit.remove(window);
    if (m_setReadOnlyEdit.remove(window) && m_setReadOnlyEdit.isEmpty()) {
        // The viewed pages took the page names in the check service; the
        // editable windows get them back, so that their check judges them.
        for (QObject *normal : qAsConst(m_setNormalEdit)) {
            KEPFieldCheckService::getService()->registerPageWidgets(
                normal->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
        }
        emit endReadOnlyMode();
    }
}

QDialog *KEPEditManager::createNormalEdit()
{
    QDialog *window = createMainWindow();
    if (window != nullptr) {
        track(window, m_setNormalEdit);
        // After tracking, so that a close kept open is not taken as closed.
        askBeforeClosingMainWindow(window);
    }
    return window;
}

QDialog *KEPEditManager::createReadOnlyEdit(int mode)
{
    m_nMode = mode;
    QDialog *window = createMainWindow();
    if (window == nullptr) {
        return nullptr;
    }
    track(window, m_setReadOnlyEdit);
    if (m_setReadOnlyEdit.size() == 1) {
        emit beginReadOnlyMode();
    }
    return window;
}

QDialog *KEPEditManager::createExecReadOnlyEdit()
{
    return createReadOnlyEdit(ModeExec);
}

QDialog *KEPEditManager::createShowReadOnlyEdit()
{
    return createReadOnlyEdit(ModeShow);
}

bool KEPEditManager::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ShowToParent:
        if (isReadOnlyMode()) {
            // After the show has been handled; a widget gone by then is skipped.
            QPointer<QObject> target(watched);
            QMetaObject::invokeMethod(
                this,
                [this, target] {
                    if (target) {
                        makeWidgetReadOnly(target);
                    }
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::Close:
        forget(watched);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KEPEditManager::makeWidgetReadOnly(QObject *pWidget)
{
    auto *root = qobject_cast<QWidget *>(pWidget);
    if (root == nullptr) {
        return;
    }
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (m_nMode == ModeExec && isSparedInExecMode(widget)) {
            continue;
        }
        for (const ReadOnlyRule &rule : kReadOnlyRules) {
            if (widget->metaObject()->inherits(rule.widgetClass)) {
                rule.apply(widget);
                break;
            }
        }
    }
    // A list's edit button stays the way to view its current row; the table
    // knows when there is one.
    for (KEPAutoTableWidget *table : root->findChildren<KEPAutoTableWidget *>()) {
        table->updateButtons();
    }
}
