#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ImTalentCultiDialog;
}

// The row dialog of a trained apprentice.
class ImTalentCultiDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImTalentCultiDialog(QWidget *parent = nullptr);
    ~ImTalentCultiDialog() override;

private:
    std::unique_ptr<Ui::ImTalentCultiDialog> m_ui;
};
