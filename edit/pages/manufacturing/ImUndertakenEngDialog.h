#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ImUndertakenEngDialog;
}

// The row dialog of an engineering project of item 32. The ranking is held
// to its form by its edit alone, and the months are not compared.
class ImUndertakenEngDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImUndertakenEngDialog(QWidget *parent = nullptr);
    ~ImUndertakenEngDialog() override;

private:
    std::unique_ptr<Ui::ImUndertakenEngDialog> m_ui;
};
