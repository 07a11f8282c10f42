/*
 * Shows the entrepreneurship item's filling rules; it binds no record and saves nothing.
 */
#include "QMCY_TianBaoXuZhi_Page.h"

#include "ui_QMCY_TianBaoXuZhi_Page.h"

QMCY_TianBaoXuZhi_Page::QMCY_TianBaoXuZhi_Page(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMCY_TianBaoXuZhi_PageClass)
{
    m_ui->setupUi(this);
}

QMCY_TianBaoXuZhi_Page::~QMCY_TianBaoXuZhi_Page() = default;
