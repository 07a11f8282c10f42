/*
 * Builds manufacturing pages from their class names and stores the list rows of item 64, so that
 * page tests can name a page in their data tables. A page is shown as soon as it is built, so the
 * declaration has to be prepared before it is asked for.
 */
#include "PageFixtures.h"

#include "ImBasicInfoAdvTechPage.h"
#include "ImBasicInfoManufPage.h"
#include "ImEntEconomicPage.h"
#include "ImEntInfoAdvTechPage.h"
#include "ImEntInfoInnPage.h"
#include "ImEntInfoManufPage.h"
#include "ImEntRdIprPage.h"
#include "ImMainTechLevelPage.h"
#include "ImSkillMasterStudioPage.h"

#include <QHash>

#include <functional>

namespace PageFixture {

namespace {

// Gives every page class a function of the same signature, so that the table below can hold them
// all.
template <class Page> std::unique_ptr<QWidget> make()
{
    return std::make_unique<Page>();
}

} // namespace

// The caller owns the page. A name that is not in the table yields ImMainTechLevelPage and not a
// null pointer.
std::unique_ptr<QWidget> makeShownPage(const QString &className)
{
    static const QHash<QString, std::function<std::unique_ptr<QWidget>()>> factories = {
        {QStringLiteral("ImBasicInfoAdvTechPage"), make<ImBasicInfoAdvTechPage>},
        {QStringLiteral("ImBasicInfoManufPage"), make<ImBasicInfoManufPage>},
        {QStringLiteral("ImMainTechLevelPage"), make<ImMainTechLevelPage>},
        {QStringLiteral("ImEntInfoAdvTechPage"), make<ImEntInfoAdvTechPage>},
        {QStringLiteral("ImEntInfoManufPage"), make<ImEntInfoManufPage>},
        {QStringLiteral("ImEntInfoInnPage"), make<ImEntInfoInnPage>},
        {QStringLiteral("ImEntEconomicPage"), make<ImEntEconomicPage>},
        {QStringLiteral("ImEntRdIprPage"), make<ImEntRdIprPage>},
        {QStringLiteral("ImSkillMasterStudioPage"), make<ImSkillMasterStudioPage>},
    };
    std::unique_ptr<QWidget> page = factories.value(className, make<ImMainTechLevelPage>)();
    page->show();
    return page;
}

// Stores one generic row in each of eight lists; the registration and the basic-information row
// are left to the caller.
void storeItem64Lists(Declaration &declaration)
{
    declaration.store(filledRecord<Declarer_ImUndertakenBasicTech>());
    declaration.store(filledRecord<Declarer_ImImportantPatent>());
    declaration.store(filledRecord<Declarer_ImStandardsSetting>());
    declaration.store(filledRecord<Declarer_ImTalentCulti>());
    declaration.store(filledRecord<Declarer_ImEduBackground>());
    declaration.store(filledRecord<Declarer_ImWorkExperience>());
    declaration.store(filledRecord<Declarer_ImBasicTechHonor>());
    declaration.store(filledRecord<Declarer_ImOrtherHonor>());
}

} // namespace PageFixture
