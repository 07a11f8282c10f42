#pragma once

#include "ImBasicInfoPageBase.h"

#include <memory>

namespace Ui {
class ImBasicInfoEntPage;
}

// The personal basic information of item 16 (创新企业家): section
// "1-1. 个人基本信息" of its main page, on the row that the item's introduction
// and main story share. The declaration check finds the page by its class
// name.
class ImBasicInfoEntPage : public ImBasicInfoPageBase
{
    Q_OBJECT

public:
    explicit ImBasicInfoEntPage(QWidget *parent = nullptr);
    ~ImBasicInfoEntPage() override;

private:
    std::unique_ptr<Ui::ImBasicInfoEntPage> m_ui;
};
