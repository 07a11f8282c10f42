#pragma once

#include "ImStatementPageBase.h"

#include <memory>

namespace Ui {
class ImMainTechLevelPage;
}

// Item 64's statement of the declarer's technical and skill level: the one
// column mainTechLevel of the shared Declarer_ImBasicInfo row, beside the
// guidance on what it must say. The declaration check finds the page by its
// class name.
class ImMainTechLevelPage : public ImStatementPageBase
{
    Q_OBJECT

public:
    explicit ImMainTechLevelPage(QWidget *parent = nullptr);
    ~ImMainTechLevelPage() override;

private:
    std::unique_ptr<Ui::ImMainTechLevelPage> m_ui;
};
