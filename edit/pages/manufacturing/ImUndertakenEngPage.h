#pragma once

#include "KEPListPages.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImUndertakenEngPage;
}

// The engineering projects an item-32 declarer undertook, with the
// results and own contribution, at most ten. The declaration check finds the page by its class name
// and its list by the name "tableWidget".
class ImUndertakenEngPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImUndertakenEngPage(QWidget *parent = nullptr);
    ~ImUndertakenEngPage() override;

    // What the page sets on its list beside its form.
    static KEPListPageSetup listSetup();

private:
    std::unique_ptr<Ui::ImUndertakenEngPage> m_ui;
};
