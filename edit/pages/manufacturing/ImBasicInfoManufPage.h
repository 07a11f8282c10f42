#pragma once

#include "ImBasicInfoPageBase.h"

#include <memory>

namespace Ui {
class ImBasicInfoManufPage;
}

// The personal basic information of item 32 (先进制造技术人才): section
// "1-1. 个人基本信息" of its main page. The declaration check finds the page by its
// class name.
class ImBasicInfoManufPage : public ImBasicInfoPageBase
{
    Q_OBJECT

public:
    explicit ImBasicInfoManufPage(QWidget *parent = nullptr);
    ~ImBasicInfoManufPage() override;

private:
    std::unique_ptr<Ui::ImBasicInfoManufPage> m_ui;
};
