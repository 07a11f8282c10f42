/*
 * Edits the enterprise's research capability and economic figures. No setup is queued: the level
 * list is filled and the row bound within the constructor, so the page is loaded once it is built.
 */
#include "QMCY_QiYeYanFaNengLi_Page.h"

#include "ui_QMCY_QiYeYanFaNengLi_Page.h"

#include "KEPBaseData.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

QMCY_QiYeYanFaNengLi_Page::QMCY_QiYeYanFaNengLi_Page(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMCY_QiYeYanFaNengLi_PageClass)
{
    m_ui->setupUi(this);
    // Filled before loading, so that a stored level is selected.
    m_ui->QiYeYanFaJiGouDengJi->addItems(KEPBaseData::getData()->getOptions(OptionRdOrgLevel));
    bindSingleRecordPage<QMCY_Table_QiYeXinXi>(this, m_ui->saveButton);
}

QMCY_QiYeYanFaNengLi_Page::~QMCY_QiYeYanFaNengLi_Page() = default;
