#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ImEntHonorDialog;
}

// The row dialog of an enterprise honour or award, all free text. The level
// is asked for honours only; the ranking exists in the form and the row but
// is never shown.
class ImEntHonorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImEntHonorDialog(QWidget *parent = nullptr);
    ~ImEntHonorDialog() override;

private slots:
    // An honour shows its level and empties the hidden ranking; an award
    // hides the level and keeps what it holds.
    void on_honorType_currentTextChanged(const QString &text);

private:
    std::unique_ptr<Ui::ImEntHonorDialog> m_ui;
};
