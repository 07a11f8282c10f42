#pragma once

#include "ImEntInfoPageBase.h"

#include <memory>

namespace Ui {
class ImEntInfoAdvTechPage;
}

// The enterprise information of item 64 (先进基础工艺人才): section
// "1-4. 企业基本信息" of its main page, with the bank row that only this item
// asks for. The declaration check finds the page by its class name.
class ImEntInfoAdvTechPage : public ImEntInfoPageBase
{
    Q_OBJECT

public:
    explicit ImEntInfoAdvTechPage(QWidget *parent = nullptr);
    ~ImEntInfoAdvTechPage() override;

private:
    std::unique_ptr<Ui::ImEntInfoAdvTechPage> m_ui;
};
