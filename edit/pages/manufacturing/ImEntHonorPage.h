#pragma once

#include "KEPListPages.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImEntHonorPage;
}

// The honours and awards of an item-16 declarer's enterprise, at most
// five. The ranking is kept in the row but never shown. The declaration check finds the page by its
// class name and its list by the name "tableWidget".
class ImEntHonorPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImEntHonorPage(QWidget *parent = nullptr);
    ~ImEntHonorPage() override;

    // What the page sets on its list beside its form.
    static KEPListPageSetup listSetup();

private:
    std::unique_ptr<Ui::ImEntHonorPage> m_ui;
};
