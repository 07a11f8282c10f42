#pragma once

#include "KEPRecords.h"
#include "SharedListPair.h"

// The list pages and row dialogs that the two QiMing items share. Each pair is
// a page and a dialog of its own class over one table; the check finds the
// pages by class name and their tables by the name "tableWidget".

namespace Ui {
class SharedWorkAchievementsPage;
class SharedWorkAchievementsDialogClass;
class SharedWorkExperiencePage;
class SharedWorkExperienceDialogClass;
class SharedHaiWaiChuangYeJingLiPage;
class SharedHaiWaiChuangYeJingLiDialogClass;
class SharedBookPageClass;
class SharedBookDialogClass;
class SharedResearchReportPageClass;
class SharedResearchReportDialogClass;
class SharedPaperPageClass;
class SharedPaperDialogClass;
class SharedInvitationReportPage;
class SharedInvitationReportDialogClass;
class SharedPatentPageClass;
class SharedPatentDialogClass;
class SharedAwardPageClass;
class SharedAwardDialogClass;
class SharedEnterpriseHonorPage;
class SharedEnterpriseHonorDialogClass;
class SharedEnterpriseProductPage;
class SharedEnterpriseProductDialogClass;
} // namespace Ui

// The declarer's work achievements: period, project, ranking, results and own
// contribution; no row limit to speak of.
class SharedWorkAchievementsDialog
    : public SharedRowDialog<Declarer_WorkAchievements, Ui::SharedWorkAchievementsDialogClass>
{
    Q_OBJECT

public:
    explicit SharedWorkAchievementsDialog(QWidget *parent = nullptr);
    ~SharedWorkAchievementsDialog() override;
};

class SharedWorkAchievementsPage
    : public SharedListPage<Declarer_WorkAchievements, SharedWorkAchievementsDialog,
                            Ui::SharedWorkAchievementsPage>
{
    Q_OBJECT

public:
    explicit SharedWorkAchievementsPage(QWidget *parent = nullptr);
    ~SharedWorkAchievementsPage() override;
};

// Main work experience with its proof; at most 15 rows together with the
// overseas venture experience.
class SharedWorkExperienceDialog
    : public SharedRowDialog<Declarer_WorkExperience, Ui::SharedWorkExperienceDialogClass>
{
    Q_OBJECT

public:
    explicit SharedWorkExperienceDialog(QWidget *parent = nullptr);
    ~SharedWorkExperienceDialog() override;
};

class SharedWorkExperiencePage
    : public SharedListPage<Declarer_WorkExperience, SharedWorkExperienceDialog,
                            Ui::SharedWorkExperiencePage>
{
    Q_OBJECT

public:
    explicit SharedWorkExperiencePage(QWidget *parent = nullptr);
    ~SharedWorkExperiencePage() override;
};

// Overseas venture experience with its proof; at most 15 rows together with
// the work experience.
class SharedHaiWaiChuangYeJingLiDialog
    : public SharedRowDialog<KEP_Table_HaiWaiChuangYeJingLi,
                             Ui::SharedHaiWaiChuangYeJingLiDialogClass>
{
    Q_OBJECT

public:
    explicit SharedHaiWaiChuangYeJingLiDialog(QWidget *parent = nullptr);
    ~SharedHaiWaiChuangYeJingLiDialog() override;
};

class SharedHaiWaiChuangYeJingLiPage
    : public SharedListPage<KEP_Table_HaiWaiChuangYeJingLi, SharedHaiWaiChuangYeJingLiDialog,
                            Ui::SharedHaiWaiChuangYeJingLiPage>
{
    Q_OBJECT

public:
    explicit SharedHaiWaiChuangYeJingLiPage(QWidget *parent = nullptr);
    ~SharedHaiWaiChuangYeJingLiPage() override;
};

// Books; the four publication lists hold at most 10 rows together.
class SharedBookDialog : public SharedRowDialog<Declarer_Book, Ui::SharedBookDialogClass>
{
    Q_OBJECT

public:
    explicit SharedBookDialog(QWidget *parent = nullptr);
    ~SharedBookDialog() override;
};

class SharedBookPage
    : public SharedListPage<Declarer_Book, SharedBookDialog, Ui::SharedBookPageClass>
{
    Q_OBJECT

public:
    explicit SharedBookPage(QWidget *parent = nullptr);
    ~SharedBookPage() override;
};

// Research and technical reports, under the publications' joint limit.
class SharedResearchReportDialog
    : public SharedRowDialog<Declarer_ResearchReport, Ui::SharedResearchReportDialogClass>
{
    Q_OBJECT

public:
    explicit SharedResearchReportDialog(QWidget *parent = nullptr);
    ~SharedResearchReportDialog() override;
};

class SharedResearchReportPage
    : public SharedListPage<Declarer_ResearchReport, SharedResearchReportDialog,
                            Ui::SharedResearchReportPageClass>
{
    Q_OBJECT

public:
    explicit SharedResearchReportPage(QWidget *parent = nullptr);
    ~SharedResearchReportPage() override;
};

// Papers, under the publications' joint limit; a paper row needs all nine
// fields.
class SharedPaperDialog : public SharedRowDialog<Declarer_Paper, Ui::SharedPaperDialogClass>
{
    Q_OBJECT

public:
    explicit SharedPaperDialog(QWidget *parent = nullptr);
    ~SharedPaperDialog() override;
};

class SharedPaperPage
    : public SharedListPage<Declarer_Paper, SharedPaperDialog, Ui::SharedPaperPageClass>
{
    Q_OBJECT

public:
    explicit SharedPaperPage(QWidget *parent = nullptr);
    ~SharedPaperPage() override;
};

// Reports given on invitation, under the publications' joint limit.
class SharedInvitationReportDialog
    : public SharedRowDialog<Declarer_InvitationReport, Ui::SharedInvitationReportDialogClass>
{
    Q_OBJECT

public:
    explicit SharedInvitationReportDialog(QWidget *parent = nullptr);
    ~SharedInvitationReportDialog() override;
};

class SharedInvitationReportPage
    : public SharedListPage<Declarer_InvitationReport, SharedInvitationReportDialog,
                            Ui::SharedInvitationReportPage>
{
    Q_OBJECT

public:
    explicit SharedInvitationReportPage(QWidget *parent = nullptr);
    ~SharedInvitationReportPage() override;
};

// Patents, at most 10.
class SharedPatentDialog : public SharedRowDialog<Declarer_Patent, Ui::SharedPatentDialogClass>
{
    Q_OBJECT

public:
    explicit SharedPatentDialog(QWidget *parent = nullptr);
    ~SharedPatentDialog() override;
};

class SharedPatentPage
    : public SharedListPage<Declarer_Patent, SharedPatentDialog, Ui::SharedPatentPageClass>
{
    Q_OBJECT

public:
    explicit SharedPatentPage(QWidget *parent = nullptr);
    ~SharedPatentPage() override;
};

// Awards, at most 5.
class SharedAwardDialog : public SharedRowDialog<Declarer_Award, Ui::SharedAwardDialogClass>
{
    Q_OBJECT

public:
    explicit SharedAwardDialog(QWidget *parent = nullptr);
    ~SharedAwardDialog() override;
};

class SharedAwardPage
    : public SharedListPage<Declarer_Award, SharedAwardDialog, Ui::SharedAwardPageClass>
{
    Q_OBJECT

public:
    explicit SharedAwardPage(QWidget *parent = nullptr);
    ~SharedAwardPage() override;
};

// The enterprise's honours and qualifications, at most 5.
class SharedEnterpriseHonorDialog
    : public SharedRowDialog<Enterprise_Honor, Ui::SharedEnterpriseHonorDialogClass>
{
    Q_OBJECT

public:
    explicit SharedEnterpriseHonorDialog(QWidget *parent = nullptr);
    ~SharedEnterpriseHonorDialog() override;
};

class SharedEnterpriseHonorPage
    : public SharedListPage<Enterprise_Honor, SharedEnterpriseHonorDialog,
                            Ui::SharedEnterpriseHonorPage>
{
    Q_OBJECT

public:
    explicit SharedEnterpriseHonorPage(QWidget *parent = nullptr);
    ~SharedEnterpriseHonorPage() override;
};

// The enterprise's main products, at most 5.
class SharedEnterpriseProductDialog
    : public SharedRowDialog<Enterprise_Product, Ui::SharedEnterpriseProductDialogClass>
{
    Q_OBJECT

public:
    explicit SharedEnterpriseProductDialog(QWidget *parent = nullptr);
    ~SharedEnterpriseProductDialog() override;
};

class SharedEnterpriseProductPage
    : public SharedListPage<Enterprise_Product, SharedEnterpriseProductDialog,
                            Ui::SharedEnterpriseProductPage>
{
    Q_OBJECT

public:
    explicit SharedEnterpriseProductPage(QWidget *parent = nullptr);
    ~SharedEnterpriseProductPage() override;
};
