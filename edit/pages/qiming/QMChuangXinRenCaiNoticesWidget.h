#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class QMChuangXinRenCaiNoticesWidgetClass;
}

// The innovation item's rules for filling in the declaration, one fixed
// read-only text.
class QMChuangXinRenCaiNoticesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QMChuangXinRenCaiNoticesWidget(QWidget *parent = nullptr);
    ~QMChuangXinRenCaiNoticesWidget() override;

private:
    std::unique_ptr<Ui::QMChuangXinRenCaiNoticesWidgetClass> m_ui;
};
