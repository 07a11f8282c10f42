#pragma once

#include "KEPSaveCheck.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImSkillMasterStudioPage;
}

// Item 64's plan for a skill-master studio, on the one
// Declarer_ImSkillMasterStudio row. Whatever the answer on an existing
// studio, every field stays open and required. The declaration check finds
// the page by its class name.
class ImSkillMasterStudioPage : public QWidget, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit ImSkillMasterStudioPage(QWidget *parent = nullptr);
    ~ImSkillMasterStudioPage() override;

    // The hint on the work plan: what the goals must cover.
    static QString workPlanHint();

    // Warns about a studio area with more than two decimals; false stores
    // nothing and keeps the input.
    bool checkBeforeSave() override;

private:
    std::unique_ptr<Ui::ImSkillMasterStudioPage> m_ui;
};
