#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class QMCY_TuanDuiTouRongZhi_PageClass;
}

// The founding team, the enterprise's investment and financing and its
// development aims and plans, and the experts or units to be avoided in the
// anonymous review: five columns of the shared Declarer_ChuangYe row. The
// content scrolls with its save button. The declaration check finds the
// page by its class name.
class QMCY_TuanDuiTouRongZhi_Page : public QWidget
{
    Q_OBJECT

public:
    explicit QMCY_TuanDuiTouRongZhi_Page(QWidget *parent = nullptr);
    ~QMCY_TuanDuiTouRongZhi_Page() override;

private:
    std::unique_ptr<Ui::QMCY_TuanDuiTouRongZhi_PageClass> m_ui;
};
