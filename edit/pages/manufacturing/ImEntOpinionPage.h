#pragma once

#include "ImStatementPageBase.h"

#include <memory>

namespace Ui {
class ImEntOpinionPage;
}

// The enterprise's recommendation of its declarer (items 32 and 64): the
// column entOpinion of the shared Declarer_ImBasicInfo row, with a hint of
// what it weighs by item. The declaration check finds the page by its class
// name.
class ImEntOpinionPage : public ImStatementPageBase
{
    Q_OBJECT

public:
    explicit ImEntOpinionPage(QWidget *parent = nullptr);
    ~ImEntOpinionPage() override;

private:
    std::unique_ptr<Ui::ImEntOpinionPage> m_ui;
};
