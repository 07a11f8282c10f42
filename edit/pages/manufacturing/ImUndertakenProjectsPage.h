#pragma once

#include "KEPListPages.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImUndertakenProjectsPage;
}

// The engineering projects an item-16 declarer led, at most ten. The
// dialog has no input for the own contribution, so its column stays hidden. The declaration check
// finds the page by its class name and its list by the name "tableWidget".
class ImUndertakenProjectsPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImUndertakenProjectsPage(QWidget *parent = nullptr);
    ~ImUndertakenProjectsPage() override;

    // What the page sets on its list beside its form.
    static KEPListPageSetup listSetup();

private:
    std::unique_ptr<Ui::ImUndertakenProjectsPage> m_ui;
};
