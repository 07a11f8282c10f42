#include "TeltFixtures.h"

#include "KEPFieldCheckService.h"
#include "KEPRecords.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

namespace TeltFixture {

namespace {

// Shows the page, lets the user fill it and saves it.
void enterPage(QWidget *window, const char *className, const std::function<void(QWidget *)> &fill)
{
    QWidget *page = pageOf(window, QString::fromLatin1(className));
    QVERIFY2(page != nullptr, className);
    KEPFieldCheckService::getService()->revealPage(page);
    fill(page);
    child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
}

} // namespace

QWidget *pageOf(const QWidget *window, const QString &className)
{
    for (QWidget *widget : window->findChildren<QWidget *>()) {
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
    KEP_Table_FuJian attachments = filledRecord<KEP_Table_FuJian>();
    attachments.QiTaCaiLiaoMingCheng.clear();
    attachments.QiTaCaiLiaoShuJu.clear();
    declaration.storeFirst(attachments);
}

void enterCompletePages(QWidget *window)
{
    enterPage(window, "TeltBasicInfoPage",
              [](QWidget *page) { fillEveryField<Declarer_TeltBasicInfo>(page); });
    enterPage(window, "TeltEntInfoPage",
              [](QWidget *page) { fillEveryField<Declarer_TeltEntInfo>(page); });
    enterPage(window, "TeltFoundingTeamInfoPage", [](QWidget *page) {
        setText(page, QStringLiteral("foundingTeamBackground"), QStringLiteral("三位创始人"));
    });
    enterPage(window, "TeltEntrProjectPage",
              [](QWidget *page) { fillEveryField<Declarer_TeltEntrProject>(page); });
    enterPage(window, "TeltSituationAndFuturePlanPage", [](QWidget *page) {
        setText(page, QStringLiteral("aimAndPlan"), QStringLiteral("三年内量产"));
        child<QRadioButton>(page, QStringLiteral("avoidance_proxy"))->click();
    });
}

} // namespace TeltFixture
