#pragma once

#include "ImStatementPageBase.h"

#include <memory>

namespace Ui {
class ImIntroductionPage;
}

// Item 16's account of the declarer's time in office at, or management of,
// the enterprise: the column introduction of the shared Declarer_ImBasicInfo
// row, beside the guidance. The declaration check finds the page by its
// class name.
class ImIntroductionPage : public ImStatementPageBase
{
    Q_OBJECT

public:
    explicit ImIntroductionPage(QWidget *parent = nullptr);
    ~ImIntroductionPage() override;

private:
    std::unique_ptr<Ui::ImIntroductionPage> m_ui;
};
