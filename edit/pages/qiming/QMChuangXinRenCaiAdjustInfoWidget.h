#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class QMChuangXinRenCaiAdjustInfoWidgetClass;
}

// The declarer's adjustment wish: whether, not selected for the innovation
// item, the declarer would come through the corresponding provincial
// programme, and to which province (agreeAdjust and agreeAdjustProvince of
// the shared Declarer_ChuangXin row). The province applies only to "是".
// The declaration check finds the page by its class name.
class QMChuangXinRenCaiAdjustInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QMChuangXinRenCaiAdjustInfoWidget(QWidget *parent = nullptr);
    ~QMChuangXinRenCaiAdjustInfoWidget() override;

private:
    std::unique_ptr<Ui::QMChuangXinRenCaiAdjustInfoWidgetClass> m_ui;
};
