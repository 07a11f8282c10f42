#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TeltEntHonorDialog;
}

// One honour of the declaring enterprise, entered in the list of
// TeltEntHonorPage.
class TeltEntHonorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TeltEntHonorDialog(QWidget *parent = nullptr);
    ~TeltEntHonorDialog() override;

private:
    std::unique_ptr<Ui::TeltEntHonorDialog> m_ui;
};
