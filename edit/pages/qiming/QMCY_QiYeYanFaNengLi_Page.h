#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class QMCY_QiYeYanFaNengLi_PageClass;
}

// The founded enterprise's research capability and economic figures: its
// assets, debt ratio, staff, research spending and shares, research
// institution, patents, and the revenue and profit of the last three years
// with their growth; the last 23 columns of the QMCY_Table_QiYeXinXi row
// that the enterprise-situation page shares. The declaration check finds
// the page by its class name.
class QMCY_QiYeYanFaNengLi_Page : public QWidget
{
    Q_OBJECT

public:
    explicit QMCY_QiYeYanFaNengLi_Page(QWidget *parent = nullptr);
    ~QMCY_QiYeYanFaNengLi_Page() override;

private:
    std::unique_ptr<Ui::QMCY_QiYeYanFaNengLi_PageClass> m_ui;
};
