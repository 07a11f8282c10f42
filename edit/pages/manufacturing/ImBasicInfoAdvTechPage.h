#pragma once

#include "ImBasicInfoPageBase.h"

#include <memory>

namespace Ui {
class ImBasicInfoAdvTechPage;
}

// The personal basic information of item 64 (先进基础工艺人才): section
// "1-1. 个人基本信息" of its main page. The declaration check finds the page by its
// class name.
class ImBasicInfoAdvTechPage : public ImBasicInfoPageBase
{
    Q_OBJECT

public:
    explicit ImBasicInfoAdvTechPage(QWidget *parent = nullptr);
    ~ImBasicInfoAdvTechPage() override;

private:
    std::unique_ptr<Ui::ImBasicInfoAdvTechPage> m_ui;
};
