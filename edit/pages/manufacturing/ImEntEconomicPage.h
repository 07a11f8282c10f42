#pragma once

#include "KEPSaveCheck.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImEntEconomicPage;
}

// The enterprise's economic figures of 2022 to 2024 (item 16) and whether
// it has overseas branches, on the one Declarer_ImEntEconomic row. The
// declaration check finds the page by its class name.
class ImEntEconomicPage : public QWidget, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit ImEntEconomicPage(QWidget *parent = nullptr);
    ~ImEntEconomicPage() override;

    // Warns about every money figure with more than two decimals; false
    // stores nothing and keeps the input.
    bool checkBeforeSave() override;

private:
    void enableOverseasFields(bool enabled);
    bool withoutOverseasBranches() const;

    std::unique_ptr<Ui::ImEntEconomicPage> m_ui;
};
