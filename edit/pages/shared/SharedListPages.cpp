/*
 * Fixes, for each shared list pair, what its template bases leave open. SharedRowDialog builds the
 * form and sets up the row dialog for the record type; SharedListPage builds the form, binds the
 * list to that type and its dialog, and widens the columns to their captions. The constructors
 * here add only the choices that differ: a row limit given as a number or as a provider, a dialog
 * setup, and for three dialogs the binding of a start and an end time. The destructors are
 * defaulted here because unique_ptr needs the complete form class to delete it, and the ui_
 * headers supply that.
 */
#include "SharedListPages.h"

#include "ui_SharedAwardDialog.h"
#include "ui_SharedAwardPage.h"
#include "ui_SharedBookDialog.h"
#include "ui_SharedBookPage.h"
#include "ui_SharedEnterpriseHonorDialog.h"
#include "ui_SharedEnterpriseHonorPage.h"
#include "ui_SharedEnterpriseProductDialog.h"
#include "ui_SharedEnterpriseProductPage.h"
#include "ui_SharedHaiWaiChuangYeJingLiDialog.h"
#include "ui_SharedHaiWaiChuangYeJingLiPage.h"
#include "ui_SharedInvitationReportDialog.h"
#include "ui_SharedInvitationReportPage.h"
#include "ui_SharedPaperDialog.h"
#include "ui_SharedPaperPage.h"
#include "ui_SharedPatentDialog.h"
#include "ui_SharedPatentPage.h"
#include "ui_SharedResearchReportDialog.h"
#include "ui_SharedResearchReportPage.h"
#include "ui_SharedWorkAchievementsDialog.h"
#include "ui_SharedWorkAchievementsPage.h"
#include "ui_SharedWorkExperienceDialog.h"
#include "ui_SharedWorkExperiencePage.h"

#include "KEPTableMetaDataProvider.h"
#include "KEPYearMonthDayBinder.h"

namespace {

// The publication dialogs and the enterprise honour dialog keep the height
// they are first shown with; only the honour dialog keeps the default
// background.
const KEPRowDialogSetup kFixedHeight{
    {}, true, KEPRowDialogSetup::SizeAfterShow::FixedHeight, {}, {}};
// Differs from kFixedHeight only in the second value. The values are matched to the setup's fields
// by position, so reordering those fields would change the meaning of both constants.
const KEPRowDialogSetup kFixedHeightPlain{
    {}, false, KEPRowDialogSetup::SizeAfterShow::FixedHeight, {}, {}};

} // namespace

SharedWorkAchievementsDialog::SharedWorkAchievementsDialog(QWidget *parent)
    : SharedRowDialog(parent)
{
    // The base constructor has already run setupUi, so both time inputs exist when they are bound
    // to each other.
    KEPYearMonthDayBinder::bind(m_ui->startTime, m_ui->endTime);
}
SharedWorkAchievementsDialog::~SharedWorkAchievementsDialog() = default;
// The number picks the constructor that takes an int limit. 99999999 stays below the int maximum
// of 2147483647 and is far beyond what anyone would type in.
SharedWorkAchievementsPage::SharedWorkAchievementsPage(QWidget *parent)
    : SharedListPage(parent, 99999999)
{
}
SharedWorkAchievementsPage::~SharedWorkAchievementsPage() = default;

SharedWorkExperienceDialog::SharedWorkExperienceDialog(QWidget *parent) : SharedRowDialog(parent)
{
    KEPYearMonthDayBinder::bind(m_ui->startTime, m_ui->endTime);
}
SharedWorkExperienceDialog::~SharedWorkExperienceDialog() = default;
// This picks the constructor that takes a provider. The page's table takes the object over, so
// each page must create its own; one instance handed to two pages would have two owners.
SharedWorkExperiencePage::SharedWorkExperiencePage(QWidget *parent)
    : SharedListPage(parent, new KEPWorkExperienceRowLimitProvider)
{
}
SharedWorkExperiencePage::~SharedWorkExperiencePage() = default;

SharedHaiWaiChuangYeJingLiDialog::SharedHaiWaiChuangYeJingLiDialog(QWidget *parent)
    : SharedRowDialog(parent)
{
    KEPYearMonthDayBinder::bind(m_ui->KaiShiShiJian, m_ui->JieShuShiJian);
}
SharedHaiWaiChuangYeJingLiDialog::~SharedHaiWaiChuangYeJingLiDialog() = default;
// Uses the same provider class as SharedWorkExperiencePage, which is how the two lists come under
// one joint limit. Changing the class on one page alone would break that pairing.
SharedHaiWaiChuangYeJingLiPage::SharedHaiWaiChuangYeJingLiPage(QWidget *parent)
    : SharedListPage(parent, new KEPWorkExperienceRowLimitProvider)
{
}
SharedHaiWaiChuangYeJingLiPage::~SharedHaiWaiChuangYeJingLiPage() = default;

SharedBookDialog::SharedBookDialog(QWidget *parent) : SharedRowDialog(parent, kFixedHeight) {}
SharedBookDialog::~SharedBookDialog() = default;
// The four publication pages all pass this provider class instead of a number, since a number
// would limit each list separately: four lists of 10 would admit 40 rows.
SharedBookPage::SharedBookPage(QWidget *parent)
    : SharedListPage(parent, new KEPAchievementRowLimitProvider)
{
}
SharedBookPage::~SharedBookPage() = default;

SharedResearchReportDialog::SharedResearchReportDialog(QWidget *parent)
    : SharedRowDialog(parent, kFixedHeight)
{
}
SharedResearchReportDialog::~SharedResearchReportDialog() = default;
SharedResearchReportPage::SharedResearchReportPage(QWidget *parent)
    : SharedListPage(parent, new KEPAchievementRowLimitProvider)
{
}
SharedResearchReportPage::~SharedResearchReportPage() = default;

SharedPaperDialog::SharedPaperDialog(QWidget *parent) : SharedRowDialog(parent, kFixedHeight) {}
SharedPaperDialog::~SharedPaperDialog() = default;
SharedPaperPage::SharedPaperPage(QWidget *parent)
    : SharedListPage(parent, new KEPAchievementRowLimitProvider)
{
}
SharedPaperPage::~SharedPaperPage() = default;

SharedInvitationReportDialog::SharedInvitationReportDialog(QWidget *parent)
    : SharedRowDialog(parent, kFixedHeight)
{
}
SharedInvitationReportDialog::~SharedInvitationReportDialog() = default;
SharedInvitationReportPage::SharedInvitationReportPage(QWidget *parent)
    : SharedListPage(parent, new KEPAchievementRowLimitProvider)
{
}
SharedInvitationReportPage::~SharedInvitationReportPage() = default;

SharedPatentDialog::SharedPatentDialog(QWidget *parent) : SharedRowDialog(parent) {}
SharedPatentDialog::~SharedPatentDialog() = default;
// A plain number keeps this limit apart from the publications' joint one, so ten patents take no
// room from books or papers.
SharedPatentPage::SharedPatentPage(QWidget *parent) : SharedListPage(parent, 10) {}
SharedPatentPage::~SharedPatentPage() = default;

SharedAwardDialog::SharedAwardDialog(QWidget *parent) : SharedRowDialog(parent) {}
SharedAwardDialog::~SharedAwardDialog() = default;
SharedAwardPage::SharedAwardPage(QWidget *parent) : SharedListPage(parent, 5) {}
SharedAwardPage::~SharedAwardPage() = default;

// Takes the plain setup: the height is fixed as in the publication dialogs, but the background
// stays as it is by default.
SharedEnterpriseHonorDialog::SharedEnterpriseHonorDialog(QWidget *parent)
    : SharedRowDialog(parent, kFixedHeightPlain)
{
}
SharedEnterpriseHonorDialog::~SharedEnterpriseHonorDialog() = default;
SharedEnterpriseHonorPage::SharedEnterpriseHonorPage(QWidget *parent) : SharedListPage(parent, 5) {}
SharedEnterpriseHonorPage::~SharedEnterpriseHonorPage() = default;

SharedEnterpriseProductDialog::SharedEnterpriseProductDialog(QWidget *parent)
    : SharedRowDialog(parent)
{
}
SharedEnterpriseProductDialog::~SharedEnterpriseProductDialog() = default;
// Like the award and honour pages, this list has a limit of 5 for itself; a full list in one of
// them leaves the other two unaffected.
SharedEnterpriseProductPage::SharedEnterpriseProductPage(QWidget *parent)
    : SharedListPage(parent, 5)
{
}
SharedEnterpriseProductPage::~SharedEnterpriseProductPage() = default;
