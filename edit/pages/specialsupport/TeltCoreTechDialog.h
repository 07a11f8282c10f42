#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TeltCoreTechDialog;
}

// One core technology or item of intellectual property of the
// special-support declaration, entered in the list of TeltCoreTechPage.
class TeltCoreTechDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TeltCoreTechDialog(QWidget *parent = nullptr);
    ~TeltCoreTechDialog() override;

private:
    std::unique_ptr<Ui::TeltCoreTechDialog> m_ui;
};
