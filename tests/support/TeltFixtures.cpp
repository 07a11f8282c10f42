/*
 * Fills and saves the five single-record pages, either inside an existing window or each built
 * alone, and stores the list records directly. Both ways of entering pages walk the same table, so
 * they give a page the same input. What differs is where the page comes from: a search of the
 * window by class name, or the table's own maker, which needs no window.
 */
#include "TeltFixtures.h"

#include "KEPFieldCheckService.h"
#include "KEPRecords.h"
#include "TeltBasicInfoPage.h"
#include "TeltEntInfoPage.h"
#include "TeltEntrProjectPage.h"
#include "TeltFoundingTeamInfoPage.h"
#include "TeltSituationAndFuturePlanPage.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QtTest>

#include <QVector>

#include <functional>
#include <memory>

namespace TeltFixture {

namespace {

// Lets the user fill the shown page and saves it.
void enterPage(QWidget *page, const char *className, const std::function<void(QWidget *)> &fill)
{
    // On a null page this records a failure naming the class and returns from enterPage only. The
    // caller's loop goes on, so each missing page is reported.
    QVERIFY2(page != nullptr, className);
    fill(page);
    child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
}

// Returning the base pointer gives every page type the same function signature, which lets one
// table hold makers for all five.
template <typename Page> std::unique_ptr<QWidget> makePage()
{
    return std::make_unique<Page>(nullptr);
}

// The single-record pages of a complete declaration: their class, how a
// page of it is built alone and how the user fills it.
struct CompletePage
{
    const char *className;
    std::unique_ptr<QWidget> (*make)();
    std::function<void(QWidget *)> fill;
};

// Built on the first call and then shared. The order of the entries is the order in which pages
// are filled and saved, and a page added here is picked up by both entry routes.
const QVector<CompletePage> &completePages()
{
    static const QVector<CompletePage> pages = {
        {"TeltBasicInfoPage", &makePage<TeltBasicInfoPage>,
         [](QWidget *page) { fillEveryField<Declarer_TeltBasicInfo>(page); }},
        {"TeltEntInfoPage", &makePage<TeltEntInfoPage>,
         [](QWidget *page) { fillEveryField<Declarer_TeltEntInfo>(page); }},
        {"TeltFoundingTeamInfoPage", &makePage<TeltFoundingTeamInfoPage>,
         [](QWidget *page) {
             setText(page, QStringLiteral("foundingTeamBackground"), QStringLiteral("三位创始人"));
         }},
        {"TeltEntrProjectPage", &makePage<TeltEntrProjectPage>,
         [](QWidget *page) { fillEveryField<Declarer_TeltEntrProject>(page); }},
        {"TeltSituationAndFuturePlanPage", &makePage<TeltSituationAndFuturePlanPage>,
         [](QWidget *page) {
             setText(page, QStringLiteral("aimAndPlan"), QStringLiteral("三年内量产"));
             // Clicked rather than set, so the handlers connected to the button's click run as
             // they would for a user.
             child<QRadioButton>(page, QStringLiteral("avoidance_proxy"))->click();
         }},
    };
    return pages;
}

} // namespace

QWidget *pageOf(const QWidget *window, const QString &className)
{
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Compares the exact class name, so an object of a derived class with its own Q_OBJECT
        // does not match its base's name. The first match wins, and the window itself is not among
        // the candidates.
        if (className == QLatin1String(widget->metaObject()->className())) {
            return widget;
        }
    }
    return nullptr;
}

void storeCompleteLists(Declaration &declaration)
{
    declaration.store(filledRecord<Declarer_EducationBackground>());
    declaration.store(filledRecord<Declarer_WorkExperience>());
    declaration.store(filledRecord<Declarer_TeltPersonHonor>());
    declaration.store(filledRecord<Declarer_TeltCoreTech>());
    declaration.store(filledRecord<Declarer_TeltEnterpriseProduct>());
    declaration.store(filledRecord<Declarer_TeltEntHonor>());
    declaration.storeFirst(filledRecord<KEP_Table_FuJian>());
}

void enterCompletePages(QWidget *window)
{
    for (const CompletePage &page : completePages()) {
        QWidget *shown = pageOf(window, QString::fromLatin1(page.className));
        if (shown != nullptr) {
            // The page is revealed before it is filled, since enterPage expects a shown page. A
            // null result skips this step but still reaches enterPage, which reports it.
            KEPFieldCheckService::getService()->revealPage(shown);
        }
        enterPage(shown, page.className, page.fill);
    }
}

void storeCompletePages(Declaration &)
{
    for (const CompletePage &page : completePages()) {
        // The page lives for one pass of the loop: it is destroyed after its save and before the
        // next one is built, so no two are open together.
        const std::unique_ptr<QWidget> alone = page.make();
        alone->show();
        enterPage(alone.get(), page.className, page.fill);
    }
}

} // namespace TeltFixture
