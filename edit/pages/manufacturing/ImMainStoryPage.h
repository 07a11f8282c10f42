#pragma once

#include "ImStatementPageBase.h"

#include <memory>

namespace Ui {
class ImMainStoryPage;
}

// Item 16's main story of the declarer: the column mainStory of the shared
// Declarer_ImBasicInfo row, beside the guidance. The declaration check finds
// the page by its class name.
class ImMainStoryPage : public ImStatementPageBase
{
    Q_OBJECT

public:
    explicit ImMainStoryPage(QWidget *parent = nullptr);
    ~ImMainStoryPage() override;

private:
    std::unique_ptr<Ui::ImMainStoryPage> m_ui;
};
