#pragma once

#include "ImStatementPageBase.h"

#include <memory>

namespace Ui {
class ImMainTechContriPage;
}

// Item 32's statement of the declarer's main technical contribution: the
// column mainTechContri of the shared Declarer_ImBasicInfo row, beside the
// guidance on what it must say. The declaration check finds the page by its
// class name.
class ImMainTechContriPage : public ImStatementPageBase
{
    Q_OBJECT

public:
    explicit ImMainTechContriPage(QWidget *parent = nullptr);
    ~ImMainTechContriPage() override;

private:
    std::unique_ptr<Ui::ImMainTechContriPage> m_ui;
};
