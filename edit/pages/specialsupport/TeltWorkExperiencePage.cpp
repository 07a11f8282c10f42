#include "TeltWorkExperiencePage.h"

#include "ui_TeltWorkExperiencePage.h"

#include "KEPRecords.h"
#include "TeltListSetup.h"
#include "TeltWorkExperienceDialog.h"

namespace {

// No practical limit on the jobs.
constexpr int kRowLimit = 99999999;

} // namespace

TeltWorkExperiencePage::TeltWorkExperiencePage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TeltWorkExperiencePage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_WorkExperience, TeltWorkExperienceDialog>(
        this, m_ui.get(),
        // The equivalent domestic post is not asked for.
        teltListSetup({100, 100, 100, 180, 160, 120, 180, 160, 220, 100, 100}, {7}), kRowLimit);
}

TeltWorkExperiencePage::~TeltWorkExperiencePage() = default;
