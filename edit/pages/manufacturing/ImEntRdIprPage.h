#pragma once

#include "KEPSaveCheck.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImEntRdIprPage;
}

// The enterprise's research staff, research spending, research institution
// and intellectual property (item 16), on the one Declarer_ImEntRdIpr row.
// The declaration check finds the page by its class name.
class ImEntRdIprPage : public QWidget, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit ImEntRdIprPage(QWidget *parent = nullptr);
    ~ImEntRdIprPage() override;

    // Warns about a research share or spending with more than two
    // decimals; false stores nothing and keeps the input.
    bool checkBeforeSave() override;

private:
    std::unique_ptr<Ui::ImEntRdIprPage> m_ui;
};
