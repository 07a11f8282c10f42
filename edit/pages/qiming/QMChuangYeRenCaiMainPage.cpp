#include "QMChuangYeRenCaiMainPage.h"

#include "ui_QMChuangYeRenCaiMainPage.h"

#include "KEPPageScrollAreas.h"
#include "KEPResource.h"
#include "KEPStyledContainers.h"
#include "QMPageSupport.h"

QMChuangYeRenCaiMainPage::QMChuangYeRenCaiMainPage(QWidget *parent)
    : KEPBaseWidget(parent), m_ui(new Ui::QMChuangYeRenCaiMainPageClass)
{
    m_ui->setupUi(this);
    setWindowIcon(KEPResource::getResource()->getApplicationIcon());
    setWindowTitle(QStringLiteral("人才计划 - 创业人才"));
    // Opens on "填写申报书" at "一、基本信息"; the form chose the inner tabs.
    m_ui->tabWidget->setCurrentIndex(1);
    // A page taller than its tab scrolls instead of being squeezed; the basic
    // information scrolls in the form's own area, and so does the team page.
    KEPPageScrollAreas::putPagesInScrollAreas(m_ui->tabWidget);
    // Styled once, with every page in its place.
    KEPBlueTabStyle::applyTo(m_ui->tabWidget);
    // The pages bind and read now, within the window's building.
    QMPageSupport::initQueuedPages(this);
}

QMChuangYeRenCaiMainPage::~QMChuangYeRenCaiMainPage() = default;
