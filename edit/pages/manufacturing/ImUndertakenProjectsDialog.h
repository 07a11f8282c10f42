#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ImUndertakenProjectsDialog;
}

// The row dialog of an enterprise project; the months are not compared.
class ImUndertakenProjectsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImUndertakenProjectsDialog(QWidget *parent = nullptr);
    ~ImUndertakenProjectsDialog() override;

private:
    std::unique_ptr<Ui::ImUndertakenProjectsDialog> m_ui;
};
