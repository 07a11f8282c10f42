/*
 * Supplies the overseas venture list and its row dialog. The shared base templates carry both;
 * this code adds the start and end date binding and the row limit.
 */
#include "QMCY_HaiWaiChuangYeJingLi_Page.h"

#include "ui_QMCY_HaiWaiChuangYeJingLi_Dialog.h"
#include "ui_QMCY_HaiWaiChuangYeJingLi_Page.h"

#include "KEPTableMetaDataProvider.h"
#include "KEPYearMonthDayBinder.h"

QMCY_HaiWaiChuangYeJingLi_Dialog::QMCY_HaiWaiChuangYeJingLi_Dialog(QWidget *parent)
    : SharedRowDialog(parent)
{
    // Relies on the base constructor having already created the form's widgets.
    KEPYearMonthDayBinder::bind(m_ui->KaiShiShiJian, m_ui->JieShuShiJian);
}

QMCY_HaiWaiChuangYeJingLi_Dialog::~QMCY_HaiWaiChuangYeJingLi_Dialog() = default;

QMCY_HaiWaiChuangYeJingLi_Page::QMCY_HaiWaiChuangYeJingLi_Page(QWidget *parent)
    : SharedListPage(parent, new KEPVentureWorkExperienceRowLimitProvider)
{
}

QMCY_HaiWaiChuangYeJingLi_Page::~QMCY_HaiWaiChuangYeJingLi_Page() = default;
