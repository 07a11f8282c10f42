/*
 * Judges a filled-in declaration by its item's chain of pages and lists, and stops at the first
 * entry that fails. checkAll clears the reasons of the last stop, checkRegisteredItem picks the
 * chain from the model, and runChain calls each entry, whose function is bound to the record type
 * behind its page. Pages are looked up in a registry of widgets by class name or object name, so
 * registerPageWidgets has to run on a main window before a check. The same service marks invalid
 * fields, remembers them for clearInvalidMarks, and opens the nested tabs that lead to a page.
 */
#include "KEPFieldCheckService.h"

#include "KEPBaseData.h"
#include "KEPClock.h"
#include "KEPDialogs.h"
#include "KEPEditContext.h"
#include "KEPEntryMark.h"
#include "KEPFieldCaption.h"
#include "KEPFieldRules.h"
#include "KEPRecords.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// runChain opens this page once every entry has passed. When no widget is registered under the
// name, the lookup gives null and revealPage does nothing.
const QString kFinalPageName = QStringLiteral("SharedFinishedPage");

// The record type is fixed here at compile time, so entries of different types fit into one
// vector. The unnamed bool is the flag runChain hands to each entry; a page has no use for it.
template <class T> KEPCheckEntry pageEntry(const char *pageName)
{
    return {QString::fromLatin1(pageName), KEPCheckEntry::Page, T::tableName(), false,
            [](KEPFieldCheckService *service, const QString &page, bool) {
                return service->checkPageWidget<T>(page);
            }};
}

// The function captures nothing: allowEmpty is stored in the entry, and runChain passes it back as
// allowEmptyList when the entry runs.
template <class T> KEPCheckEntry tableEntry(const char *pageName, bool allowEmpty = false)
{
    return {QString::fromLatin1(pageName), KEPCheckEntry::Table, T::tableName(), allowEmpty,
            [](KEPFieldCheckService *service, const QString &page, bool allowEmptyList) {
                return service->checkTableWidget<T>(page, allowEmptyList);
            }};
}

// Names the flag where a chain is written down. judgeStoredRows answers with it when a list holds
// no row at all, so a list without it needs at least one.
const bool kMayBeEmpty = true;

// The check chains, one per item, in the order in which the applicant meets
// the pages.
const QHash<qint64, QVector<KEPCheckEntry>> &chains()
{
    // Built on the first call and kept, so the references handed out stay valid. A page name must
    // equal the class name or the object name a widget is registered under, since a page that is
    // not found passes. One record type may stand behind several pages: Declarer_ImBasicInfo has
    // three entries in the first chain, each for a different page.
    static const QHash<qint64, QVector<KEPCheckEntry>> all = {
        {ProjectItemChuangXinQiYeJia,
         {
             pageEntry<Declarer_ImBasicInfo>("ImBasicInfoEntPage"),
             tableEntry<Declarer_ImEduBackground>("ImEduBackgroudPage"),
             tableEntry<Declarer_ImWorkExperience>("ImWorkExperiencePage"),
             tableEntry<Declarer_ImEntHonor>("ImEntHonorPage"),
             tableEntry<Declarer_ImPersonHonor>("ImPersonHonorPage"),
             tableEntry<Declarer_ImSocialOrgSitu>("ImSocialOrgSituPage"),
             pageEntry<Declarer_ImEntInfo>("ImEntInfoInnPage"),
             pageEntry<Declarer_ImEntEconomic>("ImEntEconomicPage"),
             pageEntry<Declarer_ImEntRdIpr>("ImEntRdIprPage"),
             tableEntry<Declarer_ImIndepInnProducts>("ImIndepInnProductsPage"),
             tableEntry<Declarer_ImUndertakenProjects>("ImUndertakenProjectsPage"),
             pageEntry<Declarer_ImBasicInfo>("ImIntroductionPage"),
             pageEntry<Declarer_ImBasicInfo>("ImMainStoryPage"),
             pageEntry<KEP_Table_FuJian_Im>("ImFuJianPage"),
         }},
        {ProjectItemXianJinZhiZao,
         {
             pageEntry<Declarer_ImBasicInfo>("ImBasicInfoManufPage"),
             tableEntry<Declarer_ImEduBackground>("ImEduBackgroudPage"),
             tableEntry<Declarer_ImWorkExperience>("ImWorkExperiencePage"),
             pageEntry<Declarer_ImEntInfo>("ImEntInfoManufPage"),
             pageEntry<Declarer_ImBasicInfo>("ImMainTechContriPage"),
             tableEntry<Declarer_ImUndertakenEng>("ImUndertakenEngPage"),
             tableEntry<Declarer_ImPatentSoftwareCopr>("ImPatentSoftwareCoprPage"),
             tableEntry<Declarer_ImStandardsSetting>("ImStandardsSettingPage"),
             tableEntry<Declarer_ImEngTechHonor>("ImEngTechHonorPage"),
             tableEntry<Declarer_ImOrtherHonor>("ImOrtherHonorPage"),
             tableEntry<Declarer_ImSocialOrgSitu>("ImSocialOrgSituPage"),
             pageEntry<Declarer_ImBasicInfo>("ImCommitmentPage"),
             pageEntry<Declarer_ImBasicInfo>("ImEntOpinionPage"),
             pageEntry<KEP_Table_FuJian_Im>("ImFuJianPage"),
         }},
        {ProjectItemXianJinJiChuGongYi,
         {
             pageEntry<Declarer_ImBasicInfo>("ImBasicInfoAdvTechPage"),
             tableEntry<Declarer_ImEduBackground>("ImEduBackgroudPage"),
             tableEntry<Declarer_ImWorkExperience>("ImWorkExperiencePage"),
             pageEntry<Declarer_ImEntInfo>("ImEntInfoAdvTechPage"),
             pageEntry<Declarer_ImBasicInfo>("ImMainTechLevelPage"),
             tableEntry<Declarer_ImUndertakenBasicTech>("ImUndertakenBasicTechPage"),
             tableEntry<Declarer_ImImportantPatent>("ImImportantPatentPage"),
             tableEntry<Declarer_ImStandardsSetting>("ImStandardsSettingPage"),
             tableEntry<Declarer_ImBasicTechHonor>("ImBasicTechHonorPage"),
             tableEntry<Declarer_ImOrtherHonor>("ImOrtherHonorPage"),
             tableEntry<Declarer_ImTalentCulti>("ImTalentCultiPage"),
             pageEntry<Declarer_ImSkillMasterStudio>("ImSkillMasterStudioPage"),
             pageEntry<Declarer_ImBasicInfo>("ImCommitmentPage"),
             pageEntry<Declarer_ImBasicInfo>("ImEntOpinionPage"),
             pageEntry<KEP_Table_FuJian_Im>("ImFuJianPage"),
         }},
        {ProjectItemTelt,
         {
             pageEntry<Declarer_TeltBasicInfo>("TeltBasicInfoPage"),
             tableEntry<Declarer_EducationBackground>("TeltEduBackgroudPage"),
             tableEntry<Declarer_WorkExperience>("TeltWorkExperiencePage"),
             tableEntry<Declarer_TeltPersonHonor>("TeltPersonHonorPage"),
             pageEntry<Declarer_TeltEntInfo>("TeltEntInfoPage"),
             tableEntry<Declarer_TeltCoreTech>("TeltCoreTechPage"),
             tableEntry<Declarer_TeltEnterpriseProduct>("TeltEnterpriseProductPage"),
             tableEntry<Declarer_TeltEntHonor>("TeltEntHonorPage"),
             pageEntry<Declarer_TeltEntInfo>("TeltFoundingTeamInfoPage"),
             pageEntry<Declarer_TeltEntrProject>("TeltEntrProjectPage"),
             pageEntry<Declarer_TeltBasicInfo>("TeltSituationAndFuturePlanPage"),
             pageEntry<KEP_Table_FuJian>("Telt_FuJian_Page"),
         }},
        {ProjectItemChuangXin,
         {
             pageEntry<Declarer_ChuangXin>("QMCX_JiBenXinXi_Page"),
             tableEntry<Declarer_EducationBackground>("SharedEduBackgroudPage"),
             tableEntry<Declarer_WorkExperience>("SharedWorkExperiencePage"),
             tableEntry<Declarer_WorkAchievements>("SharedWorkAchievementsPage", kMayBeEmpty),
             tableEntry<Declarer_Paper>("SharedPaperPage", kMayBeEmpty),
             tableEntry<Declarer_Book>("SharedBookPage", kMayBeEmpty),
             tableEntry<Declarer_ResearchReport>("SharedResearchReportPage", kMayBeEmpty),
             tableEntry<Declarer_InvitationReport>("SharedInvitationReportPage", kMayBeEmpty),
             tableEntry<Declarer_Patent>("SharedPatentPage", kMayBeEmpty),
             tableEntry<Declarer_Award>("SharedAwardPage", kMayBeEmpty),
             pageEntry<Declarer_ChuangXin>("QMChuangXinRenCaiPlanAndPromisePage"),
             pageEntry<Declarer_ChuangXin>("QMChuangXinRenCaiEnterpriseBaseInfoPage"),
             tableEntry<Enterprise_Honor>("SharedEnterpriseHonorPage"),
             tableEntry<Enterprise_Product>("SharedEnterpriseProductPage"),
             pageEntry<Declarer_ChuangXin>("QMChuangXinRenCaiEnterpriseRecommendReasonPage"),
             pageEntry<Declarer_ChuangXin>("QMChuangXinRenCaiAdjustInfoWidget"),
             pageEntry<KEP_Table_FuJian>("KEP_FuJian_Page"),
         }},
        {ProjectItemChuangYe,
         {
             pageEntry<Declarer_ChuangYe>("QMCY_JiBenXinXi_Page"),
             tableEntry<Declarer_EducationBackground>("SharedEduBackgroudPage"),
             tableEntry<KEP_Table_HaiWaiChuangYeJingLi>("SharedHaiWaiChuangYeJingLiPage"),
             tableEntry<Declarer_WorkExperience>("SharedWorkExperiencePage"),
             tableEntry<Declarer_WorkAchievements>("SharedWorkAchievementsPage", kMayBeEmpty),
             tableEntry<Declarer_Paper>("SharedPaperPage", kMayBeEmpty),
             tableEntry<Declarer_Book>("SharedBookPage", kMayBeEmpty),
             tableEntry<Declarer_ResearchReport>("SharedResearchReportPage", kMayBeEmpty),
             tableEntry<Declarer_InvitationReport>("SharedInvitationReportPage", kMayBeEmpty),
             tableEntry<Declarer_Patent>("SharedPatentPage", kMayBeEmpty),
             tableEntry<Declarer_Award>("SharedAwardPage", kMayBeEmpty),
             pageEntry<QMCY_Table_QiYeXinXi>("QMCY_QiYeJiBenQingKuang_Page"),
             tableEntry<Enterprise_Honor>("SharedEnterpriseHonorPage"),
             tableEntry<Enterprise_Product>("SharedEnterpriseProductPage"),
             pageEntry<QMCY_Table_QiYeXinXi>("QMCY_QiYeYanFaNengLi_Page"),
             pageEntry<Declarer_ChuangYe>("QMCY_TuanDuiTouRongZhi_Page"),
             pageEntry<Declarer_ChuangYe>("QMCY_TiaoJiXinXi_Page"),
             pageEntry<KEP_Table_FuJian>("KEP_FuJian_Page"),
         }},
    };
    return all;
}

// The widgets that show the mark of a field: every button of the group a
// button answers in, else the field itself.
QList<QWidget *> answersOf(QWidget *field)
{
    auto *button = qobject_cast<QAbstractButton *>(field);
    const QButtonGroup *group = button != nullptr ? button->group() : nullptr;
    // True both for a field that is no button and for a button that belongs to no group.
    if (group == nullptr) {
        return {field};
    }
    QList<QWidget *> answers;
    for (QAbstractButton *answer : group->buttons()) {
        answers << answer;
    }
    return answers;
}

} // namespace

// The clearer keeps a pointer to this object beyond the constructor. That holds because
// getService, which makes the shared instance, never deletes it.
KEPFieldCheckService::KEPFieldCheckService()
{
    // Stored rows take the marks of the last check away; the binding below
    // asks for it through the edit context.
    KEPEditContext::setCheckMarksClearer([this] { clearInvalidMarks(); });
    // A list table hears of its check mode from itself.
    connect(this, &KEPFieldCheckService::tableCheckModeChanged, this,
            [](QWidget *pTableWidget, bool bEnable) {
                // The signal carries a plain widget; one that is no KEPAutoTableWidget casts to
                // null and has no check mode to switch.
                if (auto *table = qobject_cast<KEPAutoTableWidget *>(pTableWidget)) {
                    table->requestCheckMode(bEnable);
                }
            });
}

KEPFieldCheckService *KEPFieldCheckService::getService()
{
    // Made on the first call and never deleted, so the clearer set in the constructor and the
    // connections to widgets stay usable until the process ends.
    static KEPFieldCheckService *service = new KEPFieldCheckService();
    return service;
}

void KEPFieldCheckService::watch(QWidget *widget)
{
    // A widget comes here again whenever its window is registered again or its page is first
    // revealed. The unique connection keeps forgetWidget at one call per destroyed widget; it
    // needs a member function as the slot, as Qt cannot compare lambdas.
    connect(widget, &QObject::destroyed, this, &KEPFieldCheckService::forgetWidget,
            Qt::UniqueConnection);
}

// Runs from the destroyed signal, when only the QObject part of the widget is left. The pointer
// therefore serves as a key and for comparison, and nothing is read through it.
void KEPFieldCheckService::forgetWidget(QObject *object)
{
    m_tabChains.remove(object);
    // The names come from the notes of registerPageWidgets, because a dying widget no longer
    // reports its own class name. A widget that was only watched by revealPage has no note and
    // yields a default pair.
    const auto names = m_registeredNames.take(object);
    // A name that a live widget registered later still belongs to that one.
    for (const QString &name : {names.first, names.second}) {
        const auto found = m_pageRegistry.constFind(name);
        // Qt clears guarded pointers before it emits destroyed, so the dying widget's own entry
        // normally reads as null here. An entry that points to another widget is left alone.
        if (found != m_pageRegistry.cend() &&
            (found->isNull() || static_cast<QObject *>(found->data()) == object)) {
            m_pageRegistry.remove(name);
        }
    }
}

// Enters every widget below the root under two names, but not the root itself. It may be called
// again for the same root, for instance after pages were added: the entries are overwritten and
// the root is kept once.
bool KEPFieldCheckService::registerPageWidgets(QWidget *root)
{
    if (root == nullptr) {
        return true;
    }
    // Windows closed since the last call read as null. Dropping them keeps the list to live roots,
    // which checkRegisteredItem relies on to tell whether there is anything to judge.
    m_registeredRoots.removeAll(nullptr);
    if (!m_registeredRoots.contains(root)) {
        m_registeredRoots.append(root);
    }
    const QList<QWidget *> widgets = root->findChildren<QWidget *>(QString());
    for (QWidget *widget : widgets) {
        const QString className = QString::fromLatin1(widget->metaObject()->className());
        const QString objectName = widget->objectName();
        // A later insert replaces an earlier one, so a name shared by many widgets, such as the
        // class name of a plain line edit, leads to the last one walked. Only a name that a single
        // widget bears is fit for a chain.
        m_pageRegistry.insert(className, widget);
        m_pageRegistry.insert(objectName, widget);
        // Kept because forgetWidget must find both entries at a time when the widget can no longer
        // be asked for them.
        m_registeredNames.insert(widget, qMakePair(className, objectName));
        watch(widget);
    }
    return true;
}

// Without stillInvalid the marks are plainly set and stay until something takes them away. With
// it, each mark gets a judge that can ask again whether the field is still invalid. Null entries
// in the list are skipped.
bool KEPFieldCheckService::highlightInvalidWidgets(QList<QWidget *> widgets,
                                                   const StillInvalid &stillInvalid)
{
    for (QWidget *widget : qAsConst(widgets)) {
        if (widget == nullptr) {
            continue;
        }
        // A yes/no column is answered through any button of its group, and
        // the user looks for the mark on the question, not on one answer.
        const QList<QWidget *> shown = answersOf(widget);
        for (QWidget *button : shown) {
            // Noted for clearInvalidMarks. If two buttons of one group are both in the list, each
            // button of the group is noted twice and later simply unmarked twice.
            m_highlightedWidgets.append(button);
        }
        if (!stillInvalid) {
            for (QWidget *button : shown) {
                KEPEntryMark::mark(button, KEPEntryMark::declarationCheck, true);
            }
            continue;
        }
        // The judge outlives this call and perhaps the field as well. A field that is gone counts
        // as no longer invalid, so stillInvalid never receives a null pointer.
        const QPointer<QWidget> field(widget);
        const KEPEntryMark::Judge judge = [field, stillInvalid] {
            return field && stillInvalid(field.data());
        };
        // All buttons of the group share one judge, which looks at the field that was reported and
        // not at the button that carries the mark.
        for (QWidget *button : shown) {
            KEPEntryMark::markUntilAccepted(button, KEPEntryMark::declarationCheck, judge, shown);
        }
    }
    return true;
}

bool KEPFieldCheckService::enablePageCheckMode(QTableWidget *table)
{
    if (table == nullptr) {
        return true;
    }
    // A list with rows is asked to show its check mode itself. An empty one has no row to point
    // at, so the table as a whole is marked.
    if (table->rowCount() != 0) {
        qCDebug(kepCheck) << "KEPFieldCheckService:: emit tableCheckModeChanged ";
        emit tableCheckModeChanged(table, true);
    } else {
        qCDebug(kepCheck) << "KEPFieldCheckService::enablePageCheckMode rowCount() == 0 ";
        highlightInvalidWidgets({table});
    }
    return true;
}

bool KEPFieldCheckService::clearInvalidMarks()
{
    // Widgets destroyed since they were marked read as null and are passed over. The list is
    // emptied afterwards, so a second call finds nothing to do.
    for (const QPointer<QWidget> &widget : qAsConst(m_highlightedWidgets)) {
        if (widget) {
            KEPEntryMark::mark(widget, KEPEntryMark::declarationCheck, false);
        }
    }
    m_highlightedWidgets.clear();
    return true;
}

QWidget *KEPFieldCheckService::findPageWidget(const QString &name) const
{
    // An unknown name gives a default, null pointer, the same answer as for a page that was
    // destroyed. Callers have to expect null.
    return m_pageRegistry.value(name).data();
}

// Finds the nearest tab widget around w and the tab page that leads to it. For a field in a group
// box on a tab page, the walk passes the field and the box and answers with the tabs and that
// page. Without a tab widget above, the answer is a null pointer.
QSharedPointer<QPair<QTabWidget *, QWidget *>> KEPFieldCheckService::findEnclosingTab(QWidget *w)
{
    // Scroll areas, viewports and stacked widgets of other owners are
    // crossed like any container.
    for (QWidget *page = w; page != nullptr; page = page->parentWidget()) {
        QWidget *parent = page->parentWidget();
        // QTabWidget keeps its pages in an inner QStackedWidget whose parent is the tab widget.
        // The child directly below that stack is the one setCurrentWidget accepts. At the top
        // window the parent is null, and the cast answers null too.
        if (qobject_cast<QStackedWidget *>(parent) != nullptr) {
            if (auto *tabs = qobject_cast<QTabWidget *>(parent->parent())) {
                return QSharedPointer<QPair<QTabWidget *, QWidget *>>::create(tabs, page);
            }
        }
    }
    return {};
}

// Brings a page to the front by selecting its tab in every tab widget around it. A null page is
// accepted and changes nothing.
bool KEPFieldCheckService::revealPage(QWidget *page)
{
    if (page == nullptr) {
        return true;
    }
    // The way to a page is worked out on the first reveal and kept until forgetWidget drops it, so
    // it presumes that a page stays in its tabs. An empty way, for a page outside all tabs, is
    // kept as well and not searched for again.
    QSharedPointer<QList<TabStep>> chain = m_tabChains.value(page);
    if (!chain) {
        chain = QSharedPointer<QList<TabStep>>::create();
        m_tabChains.insert(page, chain);
        watch(page);
        // Each search starts at the tab widget found last, so the chain runs from the innermost
        // tab outwards. A page in a tab that itself lies in another tab gives two steps, and the
        // loop ends when no tab widget is left above.
        for (auto step = findEnclosingTab(page); step; step = findEnclosingTab(step->first)) {
            chain->append(TabStep(step->first, step->second));
        }
    }
    for (const TabStep &step : qAsConst(*chain)) {
        if (step.first && step.second) {
            step.first->setCurrentWidget(step.second);
        }
    }
    return true;
}

QString KEPFieldCheckService::unsavedPageMessage()
{
    // Tells the user that the page has unsaved changes and that they must be saved before the data
    // check.
    return QStringLiteral("本页有未保存的修改，请先保存后再进行数据校验。");
}

// The page must not be null, since its class name is logged.
void KEPFieldCheckService::refuseUnsavedPage(QWidget *page)
{
    qCDebug(kepCheck) << "KEPFieldCheckService: unsaved input, the check stops at"
                      << page->metaObject()->className();
    // Set before the message is shown. It lets the caller of checkAll tell this stop from an
    // invalid field, and it stands until the next checkAll.
    m_stoppedAtUnsavedInput = true;
    KEPMessageBox::information(page, QStringLiteral("提示"), unsavedPageMessage());
}

void KEPFieldCheckService::refuseBeyondBound(QWidget *parent, const QString &text)
{
    // The counterpart of the flag for unsaved input, for a stop at a value beyond its bound; the
    // caller supplies the words.
    m_stoppedAtBeyondBound = true;
    KEPMessageBox::warning(parent, QStringLiteral("提示"), text);
}

// Names a column in the words the user sees: first the header of the list, then the caption from
// the record's metadata, at last a general word for "this item".
QString KEPFieldCheckService::listColumnCaption(const QTableWidget *table,
                                                const QStringList &shownColumns,
                                                const KEPRecordDetail::TableMeta &meta,
                                                const QString &column)
{
    // The position in shownColumns is taken as the column number in the table, so both must have
    // the same order: the third name reads header item 2. A column the list does not show gives -1
    // and goes on to the metadata.
    const int shown = shownColumns.indexOf(column);
    const QTableWidgetItem *header = shown >= 0 ? table->horizontalHeaderItem(shown) : nullptr;
    if (header != nullptr && !header->text().trimmed().isEmpty()) {
        return header->text().trimmed();
    }
    const QString caption = meta.caption(column);
    return caption.isEmpty() ? QStringLiteral("此项") : caption;
}

qint64 KEPFieldCheckService::registeredItemCode()
{
    // This code is the key of the chains and of the exemptions below.
    return KEPMainModel::getModel()->getRegistration().ShenBaoLeiXingBianMa;
}

// Lists the columns of a table that may stay empty for one item. Declarer_EducationBackground with
// ProjectItemChuangXin gives eduLevel; the same table with ProjectItemTelt gives an empty list, so
// nothing is exempt there.
QStringList KEPFieldCheckService::exemptColumns(const QString &tableName, qint64 itemCode)
{
    // The QiMing education dialog has no field for the education level, so
    // its rows keep it empty; the special-support dialog asks for it.
    struct Exemption
    {
        qint64 itemCode;
        QString tableName;
        QStringList columns;
    };
    static const QVector<Exemption> exemptions = {
        {ProjectItemChuangXin,
         QStringLiteral("Declarer_EducationBackground"),
         {QStringLiteral("eduLevel")}},
        {ProjectItemChuangYe,
         QStringLiteral("Declarer_EducationBackground"),
         {QStringLiteral("eduLevel")}},
    };
    QStringList columns;
    for (const Exemption &exemption : exemptions) {
        if (exemption.itemCode == itemCode && exemption.tableName == tableName) {
            columns << exemption.columns;
        }
    }
    return columns;
}

// Has three outcomes: a failure when the rows cannot be read, true when the list passes, and false
// when a row fails or a required list is empty. Callers must look at the failure before they use
// the value.
KEPResult<bool> KEPFieldCheckService::judgeStoredRows(const KEPTableDef &def,
                                                      KEPListRowJudge &judge, bool allowEmpty)
{
    // A stored row, read as far as the judge looks at it.
    class StoredRow : public KEPListRowJudge::Row
    {
    public:
        // The query returns only the columns the judge reads, in the judge's order, so a column of
        // the definition needs its place in the result. With columns 4 and 1 read,
        // m_resultColumn[4] is 0 and m_resultColumn[1] is 1. The others stay -1, so the judge may
        // ask only for columns it named in columnsRead.
        StoredRow(const KEPTableDef &def, const QVector<int> &read)
            : m_def(def), m_resultColumn(def.columns.size(), -1)
        {
            for (int i = 0; i < read.size(); ++i) {
                m_resultColumn[read.at(i)] = i;
            }
        }
        bool isEmpty(int column) const override
        {
            return m_statement->isEmptyAt(m_resultColumn.at(column), m_def.columns.at(column).kind);
        }
        QString text(int column) const override
        {
            return m_statement->textAt(m_resultColumn.at(column));
        }
        // Set anew for each row before the judge sees it, and meant for use only while that row is
        // being judged.
        const KEPStatement *m_statement = nullptr;

    private:
        const KEPTableDef &m_def;
        QVector<int> m_resultColumn;
    };

    StoredRow row(def, judge.columnsRead());
    bool anyRow = false;
    bool passes = true;
    const KEPResult<> read = KEPMainModel::getModel()->readColumns(
        def, judge.columnsRead(), [&](const KEPStatement &statement) {
            anyRow = true;
            row.m_statement = &statement;
            passes = judge.passes(row);
            // Returning false asks readColumns to end at the failing row. The result depends on
            // that, as a later row would overwrite passes.
            return passes;
        });
    if (!read) {
        // A list the file cannot give back is not an empty list.
        qCDebug(kepCheck) << "KEPFieldCheckService::judgeStoredRows: the rows of" << def.tableName
                          << "cannot be read";
        return KEPResult<bool>::fail(read.failure());
    }
    // Without a row the judge was never asked, and passes still has its initial true. The flag
    // decides instead: an empty list passes only where the chain allows it.
    return anyRow ? passes : allowEmpty;
}

// An unknown item gets an empty chain, not an error. runChain passes an empty chain, so a caller
// that cannot be sure of the item must test it first, as checkManufacturing does.
const QVector<KEPCheckEntry> &KEPFieldCheckService::checkChain(qint64 itemCode)
{
    static const QVector<KEPCheckEntry> none;
    const auto found = chains().constFind(itemCode);
    return found == chains().cend() ? none : *found;
}

bool KEPFieldCheckService::runChain(const QVector<KEPCheckEntry> &chain)
{
    for (const KEPCheckEntry &entry : chain) {
        // The first failing entry ends the run. Later pages stay unjudged, and the user meets one
        // failing page at a time.
        if (!entry.run(this, entry.pageName, entry.allowEmpty)) {
            return false;
        }
    }
    revealPage(findPageWidget(kFinalPageName));
    return true;
}

bool KEPFieldCheckService::checkQiMingInnovation()
{
    return runChain(checkChain(ProjectItemChuangXin));
}

bool KEPFieldCheckService::checkQiMingVenture()
{
    return runChain(checkChain(ProjectItemChuangYe));
}

bool KEPFieldCheckService::checkSpecialSupport()
{
    return runChain(checkChain(ProjectItemTelt));
}

// Serves three items that differ only in their chain. Any other code is answered with false here,
// because its empty chain would otherwise count as passed.
bool KEPFieldCheckService::checkManufacturing()
{
    const qint64 item = registeredItemCode();
    const bool manufacturing = item == ProjectItemChuangXinQiYeJia ||
                               item == ProjectItemXianJinZhiZao ||
                               item == ProjectItemXianJinJiChuGongYi;
    return manufacturing && runChain(checkChain(item));
}

// Keeps the words for a stop caused by a line break in the first invalid field. The list must not
// be empty. A first field that is no line edit leaves no words.
void KEPFieldCheckService::noteStopProblem(const QList<QWidget *> &invalid)
{
    auto *first = qobject_cast<const QLineEdit *>(invalid.first());
    if (first == nullptr) {
        return;
    }
    // Only the words of the field rules' own table: a line break.
    const QString problem = KEPFieldRules::lineBreakProblem(first->text());
    // The text is judged afresh and compared with the problem noted on the field. Only when both
    // name the same line break are the caption and the problem joined, with a space between them,
    // so a differing note is not passed on.
    if (!problem.isEmpty() && first->property("KEPEntryProblem").toString() == problem) {
        m_stoppedAtProblem = KEPFieldCaption(first) + QLatin1Char(' ') + problem;
    }
}

// Clears the reasons first, so that after a false answer they speak of this run and not of an
// earlier one.
bool KEPFieldCheckService::checkAll()
{
    m_stoppedAtUnsavedInput = false;
    m_stoppedAtFailedRead = false;
    m_stoppedAtBeyondBound = false;
    m_stoppedAtProblem.clear();
    // One act: a held file is waited for once and said once.
    const KEPMainModel::Act act;
    return checkRegisteredItem();
}

bool KEPFieldCheckService::checkRegisteredItem()
{
    // Pages that are not there pass, so without a live main window every
    // entry would pass unjudged.
    m_registeredRoots.removeAll(nullptr);
    // Answers false without setting a reason for the stop, so the flags alone do not explain this
    // case.
    if (m_registeredRoots.isEmpty()) {
        qCDebug(kepCheck)
            << "KEPFieldCheckService::checkAll: no main window is open, nothing to judge";
        return false;
    }
    // Every date of the declaration is judged by the same day.
    const KEPClock::Held today;
    KEPMainModel *model = KEPMainModel::getModel();
    // Nothing the check does writes the file, so a record read once stands
    // for the whole check.
    const KEPMainModel::Act act(model);
    // Three kinds of item are asked for by the model's own tests, and isIcAndAiItem leads to the
    // chain of ProjectItemTelt. Whatever is left goes to checkManufacturing, which refuses a code
    // it does not know.
    if (model->isChuangXinItem()) {
        return checkQiMingInnovation();
    }
    if (model->isChuangYeItem()) {
        return checkQiMingVenture();
    }
    if (model->isIcAndAiItem()) {
        return checkSpecialSupport();
    }
    return checkManufacturing();
}
