#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ImIndepInnProductsDialog;
}

// The row dialog of an innovative product. Its stage list has no empty
// entry: once chosen, a stage can be changed but not cleared.
class ImIndepInnProductsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImIndepInnProductsDialog(QWidget *parent = nullptr);
    ~ImIndepInnProductsDialog() override;

private:
    std::unique_ptr<Ui::ImIndepInnProductsDialog> m_ui;
};
