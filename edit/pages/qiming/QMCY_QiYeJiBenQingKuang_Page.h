#pragma once

#include "KEPSaveCheck.h"

#include <QWidget>

#include <memory>

namespace Ui {
class QMCY_QiYeJiBenQingKuang_Page;
}

// The enterprise the entrepreneurship declarer founded: name, credit code,
// control, registration, the founder's identity and share, contact,
// industry, capital, valuation and stage, the first 15 columns of the
// QMCY_Table_QiYeXinXi row that the research-capability page shares. The
// name is the registration's and cannot be edited here. The declaration
// check finds the page by its class name.
class QMCY_QiYeJiBenQingKuang_Page : public QWidget, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit QMCY_QiYeJiBenQingKuang_Page(QWidget *parent = nullptr);
    ~QMCY_QiYeJiBenQingKuang_Page() override;

    // Stores the registration's enterprise name while the row holds none.
    bool checkBeforeSave() override;

private slots:
    // Sets up the industry cascade, then shows the stored row and connects
    // the save button; queued by the constructor.
    void initUI();

private:
    std::unique_ptr<Ui::QMCY_QiYeJiBenQingKuang_Page> m_ui;
};
