#pragma once

#include "KEPListPages.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImIndepInnProductsPage;
}

// The products an item-16 declarer's enterprise developed by its own
// innovation, at most ten. The declaration check finds the page by its class name and its
// list by the name "tableWidget".
class ImIndepInnProductsPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImIndepInnProductsPage(QWidget *parent = nullptr);
    ~ImIndepInnProductsPage() override;

    // What the page sets on its list beside its form.
    static KEPListPageSetup listSetup();

private:
    std::unique_ptr<Ui::ImIndepInnProductsPage> m_ui;
};
