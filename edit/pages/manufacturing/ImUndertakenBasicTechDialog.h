#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ImUndertakenBasicTechDialog;
}

// The row dialog of a basic-technology project, with the declarer's role.
class ImUndertakenBasicTechDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImUndertakenBasicTechDialog(QWidget *parent = nullptr);
    ~ImUndertakenBasicTechDialog() override;

private:
    std::unique_ptr<Ui::ImUndertakenBasicTechDialog> m_ui;
};
