#include "TeltMainPage.h"

#include "ui_TeltMainPage.h"

#include "KEPEditLogging.h"
#include "KEPPageScrollAreas.h"
#include "KEPResource.h"
#include "KEPStyledContainers.h"

#include <QGuiApplication>
#include <QScreen>

TeltMainPage::TeltMainPage(QWidget *parent) : KEPBaseWidget(parent), m_ui(new Ui::TeltMainPageClass)
{
    m_ui->setupUi(this);
    setWindowIcon(KEPResource::getResource()->getApplicationIcon());
    setWindowTitle(QStringLiteral("科技创业领军项目"));
    // Opens on "填写申报书" at "一、基本信息".
    m_ui->tabWidget->setCurrentIndex(1);
    // A page taller than its tab scrolls instead of being squeezed; the basic
    // information scrolls in the form's own scroll area.
    KEPPageScrollAreas::putPagesInScrollAreas(m_ui->tabWidget);
    // Styled once, with every page in its place.
    KEPBlueTabStyle::applyTo(m_ui->tabWidget);
    setMaximumWidth(QGuiApplication::primaryScreen()->geometry().width() - 1);
}

TeltMainPage::~TeltMainPage() = default;

void TeltMainPage::resizeEvent(QResizeEvent *event)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    qCDebug(kepPages).nospace() << "TeltMainPage  resizeEvent screenWidth:" << screen.width()
                                << " screenHeight:" << screen.height();
    qCDebug(kepPages).nospace() << "TeltMainPage  resizeEvent width:" << width()
                                << " height:" << height();
    qCDebug(kepPages).nospace() << "TeltMainPage  resizeEvent tab_baseInfo  width:"
                                << m_ui->tab_baseInfo->width()
                                << " height:" << m_ui->tab_baseInfo->height();
    KEPBaseWidget::resizeEvent(event);
}
