#pragma once

#include "KEPBaseWidget.h"

#include <memory>

namespace Ui {
class TeltMainPageClass;
}

// The whole declaration of the special support plan (科技创业领军人才) in one
// widget: the notices, the declarer's and the enterprise's pages in a
// two-level tab tree, the attachments and the final page, with the
// application's version beneath. The check finds the pages in the tree by
// class name and reveals one by walking up its tab widgets.
class TeltMainPage : public KEPBaseWidget
{
    Q_OBJECT

public:
    explicit TeltMainPage(QWidget *parent = nullptr);
    ~TeltMainPage() override;

protected:
    // Sizes only, for telling how the window fits the screen.
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<Ui::TeltMainPageClass> m_ui;
};
