#pragma once

#include "KEPListPages.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImTalentCultiPage;
}

// The apprentices an item-64 declarer trained, with what master and
// apprentice achieved together, at most five. The declaration check finds the page by its class
// name and its list by the name "tableWidget".
class ImTalentCultiPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImTalentCultiPage(QWidget *parent = nullptr);
    ~ImTalentCultiPage() override;

    // What the page sets on its list beside its form.
    static KEPListPageSetup listSetup();

private:
    std::unique_ptr<Ui::ImTalentCultiPage> m_ui;
};
