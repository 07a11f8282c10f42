#pragma once

#include "ImEntInfoPageBase.h"

#include <memory>

namespace Ui {
class ImEntInfoManufPage;
}

// The enterprise information of item 32 (先进制造技术人才), with the 2024
// figures of the enterprise, in a scroll area of its own. The declaration
// check finds the page by its class name.
class ImEntInfoManufPage : public ImEntInfoPageBase
{
    Q_OBJECT

public:
    explicit ImEntInfoManufPage(QWidget *parent = nullptr);
    ~ImEntInfoManufPage() override;

private:
    std::unique_ptr<Ui::ImEntInfoManufPage> m_ui;
};
