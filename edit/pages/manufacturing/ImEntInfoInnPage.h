#pragma once

#include "ImEntInfoPageBase.h"

#include <memory>

namespace Ui {
class ImEntInfoInnPage;
}

// The enterprise information of item 16 (创新企业家), with the owner's share
// of a privately owned enterprise. The declaration check finds the page by
// its class name.
class ImEntInfoInnPage : public ImEntInfoPageBase
{
    Q_OBJECT

public:
    explicit ImEntInfoInnPage(QWidget *parent = nullptr);
    ~ImEntInfoInnPage() override;

private:
    std::unique_ptr<Ui::ImEntInfoInnPage> m_ui;
};
