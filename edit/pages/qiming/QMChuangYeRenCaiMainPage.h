#pragma once

#include "KEPBaseWidget.h"

#include <memory>

namespace Ui {
class QMChuangYeRenCaiMainPageClass;
}

// The whole declaration of the entrepreneurship talent item (人才计划 -
// 创业人才) in one widget: the filling notice, the declaration form in six
// parts on a two-level tab tree, the attachments and the final page, with
// the application's version beneath. Every page loads and saves its own
// record or list; the check finds the pages in the tree by class name and
// reveals one by walking up its tab widgets. The window manager builds it
// for a declaration registered for plan 1, item 2.
class QMChuangYeRenCaiMainPage : public KEPBaseWidget
{
    Q_OBJECT

public:
    explicit QMChuangYeRenCaiMainPage(QWidget *parent = nullptr);
    ~QMChuangYeRenCaiMainPage() override;

private:
    std::unique_ptr<Ui::QMChuangYeRenCaiMainPageClass> m_ui;
};
