#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TeltEnterpriseProductDialogClass;
}

// One main product of the special-support declaration, entered in the list
// of TeltEnterpriseProductPage.
class TeltEnterpriseProductDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TeltEnterpriseProductDialog(QWidget *parent = nullptr);
    ~TeltEnterpriseProductDialog() override;

private:
    std::unique_ptr<Ui::TeltEnterpriseProductDialogClass> m_ui;
};
