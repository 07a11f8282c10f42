#include "QImAdvBasicTechTalentsMainPage.h"

#include "ui_QImAdvBasicTechTalentsMainPage.h"

#include "KEPBaseData.h"
#include "KEPPageScrollAreas.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

QImAdvBasicTechTalentsMainPage::QImAdvBasicTechTalentsMainPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QImAdvBasicTechTalentsMainPage)
{
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icon/resources/icon/app.png")));
    setWindowTitle(QStringLiteral("制造业 - 先进基础工艺人才"));
    m_ui->Tab_Notices->setType(ProjectItemXianJinJiChuGongYi);
    // Opens on "填写申报书"; the inner levels stay on their first tabs.
    m_ui->tabWidget->setCurrentIndex(1);
    // A page taller than its tab scrolls instead of being squeezed.
    KEPPageScrollAreas::putPagesInScrollAreas(m_ui->tabWidget);
    // The full geometry of the default screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setMaximumSize(screen.width() - 10, screen.height() - 20);
}

QImAdvBasicTechTalentsMainPage::~QImAdvBasicTechTalentsMainPage() = default;
