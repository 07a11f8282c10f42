#pragma once

#include "KEPListPages.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImUndertakenBasicTechPage;
}

// The basic-technology projects an item-64 declarer undertook, with the
// role and contribution, at most ten. The declaration check finds the page by its class name and
// its list by the name "tableWidget".
class ImUndertakenBasicTechPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImUndertakenBasicTechPage(QWidget *parent = nullptr);
    ~ImUndertakenBasicTechPage() override;

    // What the page sets on its list beside its form.
    static KEPListPageSetup listSetup();

private:
    std::unique_ptr<Ui::ImUndertakenBasicTechPage> m_ui;
};
