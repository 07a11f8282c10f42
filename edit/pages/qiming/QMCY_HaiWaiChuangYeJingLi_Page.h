#pragma once

#include "KEPRecords.h"
#include "SharedListPair.h"

namespace Ui {
class QMCY_HaiWaiChuangYeJingLi_Page;
class QMCY_HaiWaiChuangYeJingLi_DialogClass;
} // namespace Ui

// The entrepreneurship item's own list of overseas venture experience,
// QMCY_Table_HaiWaiChuangYeJingLi: period, country, employer in Chinese and
// English, duties and one PDF proof a row, at most 15 rows together with the
// work experience. The item's main page shows the shared overseas list
// instead, so no page holds this one.
class QMCY_HaiWaiChuangYeJingLi_Dialog
    : public SharedRowDialog<QMCY_Table_HaiWaiChuangYeJingLi,
                             Ui::QMCY_HaiWaiChuangYeJingLi_DialogClass>
{
    Q_OBJECT

public:
    explicit QMCY_HaiWaiChuangYeJingLi_Dialog(QWidget *parent = nullptr);
    ~QMCY_HaiWaiChuangYeJingLi_Dialog() override;
};

class QMCY_HaiWaiChuangYeJingLi_Page
    : public SharedListPage<QMCY_Table_HaiWaiChuangYeJingLi, QMCY_HaiWaiChuangYeJingLi_Dialog,
                            Ui::QMCY_HaiWaiChuangYeJingLi_Page>
{
    Q_OBJECT

public:
    explicit QMCY_HaiWaiChuangYeJingLi_Page(QWidget *parent = nullptr);
    ~QMCY_HaiWaiChuangYeJingLi_Page() override;
};
