#include "QMChuangXinRenCaiMainPage.h"

#include "ui_QMChuangXinRenCaiMainPage.h"

#include "KEPPageScrollAreas.h"
#include "KEPStyledContainers.h"
#include "QMPageSupport.h"

QMChuangXinRenCaiMainPage::QMChuangXinRenCaiMainPage(QWidget *parent)
    : KEPBaseWidget(parent), m_ui(new Ui::QMChuangXinRenCaiMainPageClass)
{
    m_ui->setupUi(this);
    setWindowTitle(QStringLiteral("人才计划 - 创新人才"));
    // Opens on "填写申报书"; the inner levels stay on their first tabs.
    m_ui->tabWidget->setCurrentIndex(1);
    // A page taller than its tab scrolls instead of being squeezed; the
    // basic information has its own scroll area already.
    KEPPageScrollAreas::putPagesInScrollAreas(m_ui->tabWidget);
    // Styled once, with every page in its place.
    KEPBlueTabStyle::applyTo(m_ui->tabWidget);
    // The pages bind and read now, within the window's building.
    QMPageSupport::initQueuedPages(this);
}

QMChuangXinRenCaiMainPage::~QMChuangXinRenCaiMainPage() = default;
