/*
 * Builds the manufacturing form pages for tests, fills and saves them, and judges where an item's
 * check stopped. The forms can be filled in two ways: enterItemPages works through the tabs of one
 * window, while storeItemPages builds the pages of the check chain one at a time through
 * makeShownPage. Both save through fillAndSavePage, which reads the stored row back and hands it
 * to failUnlessSaved. storeItemLists supplies the list rows that the form pages do not cover. The
 * saved values are read from the shared model's storage, so a declaration has to be open there
 * beforehand.
 */
#include "PageFixtures.h"

#include "ImBasicInfoAdvTechPage.h"
#include "ImBasicInfoEntPage.h"
#include "ImBasicInfoManufPage.h"
#include "ImCommitmentPage.h"
#include "ImEntEconomicPage.h"
#include "ImEntInfoAdvTechPage.h"
#include "ImEntInfoInnPage.h"
#include "ImEntInfoManufPage.h"
#include "ImEntOpinionPage.h"
#include "ImEntRdIprPage.h"
#include "ImFuJianPage.h"
#include "ImIntroductionPage.h"
#include "ImMainStoryPage.h"
#include "ImMainTechContriPage.h"
#include "ImMainTechLevelPage.h"
#include "ImSkillMasterStudioPage.h"

#include "KEPPageScrollAreas.h"

#include <QAbstractButton>
#include <QHash>
#include <QTabWidget>
#include <QtTest>

#include <QVector>

#include <functional>

namespace PageFixture {

namespace {

// Returns the page as a QWidget, so that the instances for different page classes have one
// signature and fit into one table.
template <class Page> std::unique_ptr<QWidget> make()
{
    return std::make_unique<Page>();
}

} // namespace

std::unique_ptr<QWidget> makeShownPage(const QString &className)
{
    // Built once, at the first call. It holds makers, not pages, so two calls with the same name
    // give two separate pages.
    static const QHash<QString, std::function<std::unique_ptr<QWidget>()>> factories = {
        {QStringLiteral("ImBasicInfoAdvTechPage"), make<ImBasicInfoAdvTechPage>},
        {QStringLiteral("ImBasicInfoManufPage"), make<ImBasicInfoManufPage>},
        {QStringLiteral("ImBasicInfoEntPage"), make<ImBasicInfoEntPage>},
        {QStringLiteral("ImMainTechLevelPage"), make<ImMainTechLevelPage>},
        {QStringLiteral("ImMainTechContriPage"), make<ImMainTechContriPage>},
        {QStringLiteral("ImIntroductionPage"), make<ImIntroductionPage>},
        {QStringLiteral("ImMainStoryPage"), make<ImMainStoryPage>},
        {QStringLiteral("ImEntOpinionPage"), make<ImEntOpinionPage>},
        {QStringLiteral("ImCommitmentPage"), make<ImCommitmentPage>},
        {QStringLiteral("ImFuJianPage"), make<ImFuJianPage>},
        {QStringLiteral("ImEntInfoAdvTechPage"), make<ImEntInfoAdvTechPage>},
        {QStringLiteral("ImEntInfoManufPage"), make<ImEntInfoManufPage>},
        {QStringLiteral("ImEntInfoInnPage"), make<ImEntInfoInnPage>},
        {QStringLiteral("ImEntEconomicPage"), make<ImEntEconomicPage>},
        {QStringLiteral("ImEntRdIprPage"), make<ImEntRdIprPage>},
        {QStringLiteral("ImSkillMasterStudioPage"), make<ImSkillMasterStudioPage>},
    };
    const auto factory = factories.constFind(className);
    if (factory == factories.cend()) {
        // A misspelt class would otherwise test some other page and pass.
        qFatal("makeShownPage: no form page of class %s", qPrintable(className));
    }
    // The caller owns the page. It is shown, but calls queued by showing it are not run here, so a
    // test that depends on them has to let them run first.
    std::unique_ptr<QWidget> page = (*factory)();
    page->show();
    return page;
}

void storeItemLists(Declaration &declaration, qint64 item, const QString &leftEmpty)
{
    // The lambda is generic because the rows are of different record types. The row is built
    // before the names are compared, so for the tab left empty just the storing is skipped.
    const auto storeUnless = [&](const char *tab, auto row) {
        if (leftEmpty != QLatin1String(tab)) {
            declaration.store(row);
        }
    };
    storeUnless("tab_EduExp", filledRecord<Declarer_ImEduBackground>());
    storeUnless("tab_WorkExp", filledRecord<Declarer_ImWorkExperience>());
    // The tab's name alone does not decide the record: tab_EngTechHonor takes
    // Declarer_ImEngTechHonor for item 32 but Declarer_ImBasicTechHonor in the last branch, which
    // serves 64 and whatever is neither 16 nor 32.
    if (item == 16) {
        storeUnless("tab_EntHonor", filledRecord<Declarer_ImEntHonor>());
        storeUnless("tab_PersonHonor", filledRecord<Declarer_ImPersonHonor>());
        storeUnless("tab_SocialOrgSitu", filledRecord<Declarer_ImSocialOrgSitu>());
        storeUnless("tab_IndepInnProducts", filledRecord<Declarer_ImIndepInnProducts>());
        storeUnless("tab_UndertakenProjects", filledRecord<Declarer_ImUndertakenProjects>());
    } else if (item == 32) {
        storeUnless("tab_UndertakenEng", filledRecord<Declarer_ImUndertakenEng>());
        storeUnless("tab_PatentSoftwareCopr", filledRecord<Declarer_ImPatentSoftwareCopr>());
        storeUnless("tab_StandardsSetting", filledRecord<Declarer_ImStandardsSetting>());
        storeUnless("tab_EngTechHonor", filledRecord<Declarer_ImEngTechHonor>());
        storeUnless("tab_OrtherHonor", filledRecord<Declarer_ImOrtherHonor>());
        storeUnless("tab_SocialOrgSitu", filledRecord<Declarer_ImSocialOrgSitu>());
    } else {
        storeUnless("tab_UndertakenBasicTech", filledRecord<Declarer_ImUndertakenBasicTech>());
        storeUnless("tab_zyzl", filledRecord<Declarer_ImImportantPatent>());
        storeUnless("tab_StandardsSetting", filledRecord<Declarer_ImStandardsSetting>());
        storeUnless("tab_EngTechHonor", filledRecord<Declarer_ImBasicTechHonor>());
        storeUnless("tab_OrtherHonor", filledRecord<Declarer_ImOrtherHonor>());
        storeUnless("tab_ImTalentCultiPage", filledRecord<Declarer_ImTalentCulti>());
    }
}

// The name column of an attachment slot's data column.
QString nameColumnOf(const QString &dataColumn)
{
    for (const KEPAttachmentSlot &slot : ImFuJianPage::slotTable()) {
        if (slot.dataColumn == dataColumn) {
            return slot.nameColumn;
        }
    }
    // A column that belongs to no slot gives an empty name.
    return QString();
}

void fillItem64ClosingPages(QWidget *window)
{
    QWidget *commitment = child(window, QStringLiteral("tab_commitment"));
    KEPFieldCheckService::getService()->revealPage(commitment);
    child<QAbstractButton>(commitment, QStringLiteral("avoidance"))->click();
    setText(commitment, QStringLiteral("avoidancePersonnel"), QStringLiteral("张三；某某研究所"));
    // The button is looked up inside the page, not the window, because the pages share the object
    // name saveButton.
    child<QAbstractButton>(commitment, QStringLiteral("saveButton"))->click();

    QWidget *opinion = child(window, QStringLiteral("tab_entOpinion"));
    KEPFieldCheckService::getService()->revealPage(opinion);
    setText(opinion, QStringLiteral("entOpinion"), QStringLiteral("同意推荐。"));
    child<QAbstractButton>(opinion, QStringLiteral("saveButton"))->click();

    // The entered values are dropped here, but fillAndSave has already compared them with the
    // stored row.
    fillAndSave<KEP_Table_FuJian_Im>(window, QStringLiteral("tab3"));
}

// Judges from the coarse to the fine and returns at the first difference: the check's outcome,
// then the page shown, then the marks on it. With passed true and failingPage "tab_MainStory" it
// answers "the check passed" without looking at the window.
QString checkStopMismatch(bool passed, QWidget *window, const QString &failingPage,
                          const QString &blankedTable, const QString &blanked,
                          const QStringList &markedCells)
{
    if (passed != failingPage.isEmpty()) {
        return passed ? QStringLiteral("the check passed") : QStringLiteral("the check failed");
    }
    // The outcome is as expected from here on, so a pass means that no failing page was named and
    // just the front tab is left to judge.
    if (passed) {
        auto *top = child<QTabWidget>(window, QStringLiteral("tabWidget"));
        const QString shown = KEPPageScrollAreas::pageOfTab(top, top->currentIndex())->objectName();
        return shown == QLatin1String("tab4") ? QString()
                                              : QStringLiteral("the check ends on ") + shown;
    }
    QWidget *failing = child(window, failingPage);
    if (failing == nullptr || !failing->isVisible()) {
        return failingPage + QStringLiteral(" is not shown");
    }
    // `blanked` is the data column here, while the mark is looked for on the field of its name
    // column. This has to come before the general case, which would look for a field named after
    // the data column.
    if (blankedTable == KEP_Table_FuJian_Im::tableName()) {
        return isMarked(child(failing, nameColumnOf(blanked)))
                   ? QString()
                   : nameColumnOf(blanked) + QStringLiteral(" is not marked");
    }
    if (!blanked.isEmpty()) {
        return isMarked(child(failing, blanked)) ? QString()
                                                 : blanked + QStringLiteral(" is not marked");
    }
    if (markedCells.isEmpty()) {
        return isMarked(tableOf(failing)) ? QString() : QStringLiteral("the list is not marked");
    }
    // The lists are compared in order, so markedCells has to name the columns in the order
    // markedColumns gives them. One marked cell too many is a difference as well.
    const QStringList marked = markedColumns(tableOf(failing), 0);
    return marked == markedCells ? QString()
                                 : QStringLiteral("marked cells: ") + marked.join(QLatin1Char(','));
}

void failUnlessSaved(const QString &tab, const QHash<QString, QVariant> &entered,
                     const QHash<QString, QVariant> &stored)
{
    QStringList faults = storedMismatches(stored, entered);
    // Without this, a page on which no field was found could count as saved, there being no
    // entered value to compare.
    if (entered.isEmpty()) {
        faults << QStringLiteral("nothing was filled");
    }
    if (!faults.isEmpty()) {
        // qFail records the failure and returns, so the caller runs on. The location reported is
        // this line whichever page failed, hence the tab's name in the text.
        QTest::qFail(qPrintable(tab + QStringLiteral(": ") + faults.join(QStringLiteral("; "))),
                     __FILE__, __LINE__);
    }
}

QHash<QString, QHash<QString, QVariant>> enterItemPages(QWidget *window, qint64 item)
{
    using Fill = QHash<QString, QVariant> (*)(QWidget *, const QString &);
    struct FormTab
    {
        const char *tab;
        Fill fill;
    };
    // The tabs are filled in the order written. Several save into one table (three of item 16's
    // into Declarer_ImBasicInfo), which is why the result is kept by tab and not by table.
    static const QHash<qint64, QVector<FormTab>> tabs = {
        {16,
         {{"tab_BasicInfoEnt", &fillAndSave<Declarer_ImBasicInfo>},
          {"tab_EntInfo", &fillAndSave<Declarer_ImEntInfo>},
          {"tab_EntEeconBenefits", &fillAndSave<Declarer_ImEntEconomic>},
          {"tab_EntRdIpr", &fillAndSave<Declarer_ImEntRdIpr>},
          {"tab_Introduction", &fillAndSave<Declarer_ImBasicInfo>},
          {"tab_MainStory", &fillAndSave<Declarer_ImBasicInfo>},
          {"tab3", &fillAndSave<KEP_Table_FuJian_Im>}}},
        {32,
         {{"tab_PersonalInfo", &fillAndSave<Declarer_ImBasicInfo>},
          {"tab_EntInfo", &fillAndSave<Declarer_ImEntInfo>},
          {"tab_mainTechContriPage", &fillAndSave<Declarer_ImBasicInfo>}}},
        {64,
         {{"tab_PersonalInfo", &fillAndSave<Declarer_ImBasicInfo>},
          {"tab_MainStory", &fillAndSave<Declarer_ImBasicInfo>},
          {"tab_EntInfo", &fillAndSave<Declarer_ImEntInfo>},
          {"tab_studio", &fillAndSave<Declarer_ImSkillMasterStudio>}}},
    };
    QHash<QString, QHash<QString, QVariant>> entered;
    // An item that is not in the table gives an empty list, so this loop fills nothing for it.
    for (const FormTab &tab : tabs.value(item)) {
        entered.insert(QLatin1String(tab.tab), tab.fill(window, QString::fromLatin1(tab.tab)));
    }
    // Item 16 has had its attachments filled as tab3 above; for the others the attachment page
    // comes with the closing pages.
    if (item != 16) {
        fillItem64ClosingPages(window);
    }
    return entered;
}

void storeItemPages(qint64 item)
{
    using Fill = QHash<QString, QVariant> (*)(QWidget *, const QString &);
    // The macro makes one fillAndSavePage instance for each record type listed, under its table
    // name, so that a name known at run time picks the type to fill and read back.
    static const QHash<QString, Fill> fills = {
#define KEP_FIXTURE_FILL(T) {T::tableName(), &fillAndSavePage<T>},
        KEP_FOR_EACH_RECORD(KEP_FIXTURE_FILL)
#undef KEP_FIXTURE_FILL
    };
    for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(item)) {
        // The chain's entries of other kinds have no form to fill here and are passed over;
        // storeItemLists stores rows for lists.
        if (entry.kind == KEPCheckEntry::Page) {
            const Fill fill = fills.value(entry.tableName);
            if (fill == nullptr) {
                qFatal("storeItemPages: no table %s", qPrintable(entry.tableName));
            }
            // The page is destroyed at the end of the round, before the next one is built. Its
            // name also serves to name it in a failure.
            const std::unique_ptr<QWidget> page = makeShownPage(entry.pageName);
            fill(page.get(), entry.pageName);
        }
    }
}

} // namespace PageFixture
