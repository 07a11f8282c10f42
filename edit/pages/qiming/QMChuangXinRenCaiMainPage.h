#pragma once

#include "KEPBaseWidget.h"

#include <memory>

namespace Ui {
class QMChuangXinRenCaiMainPageClass;
}

// The whole declaration of plan 1, item 1 (创新人才) in one widget: the
// notices, the eight parts of the declaration in a tab tree (parts five and
// seven with a level of their own), the attachments and the final page, with
// the application's version beneath. It keeps no data: every page loads and
// saves its own row or list. The check finds the pages in the tree by class
// name and reveals one by walking up its tab widgets. The window manager
// builds it for a declaration registered for plan 1, item 1.
class QMChuangXinRenCaiMainPage : public KEPBaseWidget
{
    Q_OBJECT

public:
    explicit QMChuangXinRenCaiMainPage(QWidget *parent = nullptr);
    ~QMChuangXinRenCaiMainPage() override;

private:
    std::unique_ptr<Ui::QMChuangXinRenCaiMainPageClass> m_ui;
};
