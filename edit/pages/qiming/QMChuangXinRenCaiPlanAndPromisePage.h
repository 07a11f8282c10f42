#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class QMChuangXinRenCaiPlanAndPromisePageClass;
}

// The declarer's work aim for the coming years with its feasibility, and the
// experts or units to be avoided in the anonymous review: workAim, avoidance
// and avoidancePersonnel of the shared Declarer_ChuangXin row. The second
// radio button ("无") is no column; its choice is stored as the "否" of
// avoidance. The declaration check finds the page by its class name.
class QMChuangXinRenCaiPlanAndPromisePage : public QWidget
{
    Q_OBJECT

public:
    explicit QMChuangXinRenCaiPlanAndPromisePage(QWidget *parent = nullptr);
    ~QMChuangXinRenCaiPlanAndPromisePage() override;

private:
    std::unique_ptr<Ui::QMChuangXinRenCaiPlanAndPromisePageClass> m_ui;
};
