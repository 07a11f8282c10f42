#pragma once

#include "KEPSaveCheck.h"

#include <QWidget>

#include <memory>

namespace Ui {
class QMChuangXinRenCaiEnterpriseBaseInfoPage;
}

// The innovation item's employing enterprise: name, credit code, address,
// industry, contact, kind, the figures of 2024 and what it offers the
// declarer, 22 columns of the shared Declarer_ChuangXin row. The name is
// the registration's and cannot be edited here. The declaration check finds
// the page by its class name.
class QMChuangXinRenCaiEnterpriseBaseInfoPage : public QWidget, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit QMChuangXinRenCaiEnterpriseBaseInfoPage(QWidget *parent = nullptr);
    ~QMChuangXinRenCaiEnterpriseBaseInfoPage() override;

    // Stores the registration's enterprise name while the row holds none.
    bool checkBeforeSave() override;

private slots:
    // Sets up the industry cascade, then shows the stored row and connects
    // the save button; queued by the constructor.
    void initUI();

private:
    std::unique_ptr<Ui::QMChuangXinRenCaiEnterpriseBaseInfoPage> m_ui;
};
