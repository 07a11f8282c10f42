#pragma once

#include "ImHonourForms.h"

#include <memory>

namespace Ui {
class ImOrtherHonorDialog;
}

// One honour or award in a field other than the item's own (items 32 and
// 64). An honour is a labour honour or "其他" and asks for its level; an
// award's name and department are free text and it asks for the ranking.
class ImOrtherHonorDialog : public ImHonourDialog
{
    Q_OBJECT

public:
    explicit ImOrtherHonorDialog(QWidget *parent = nullptr);
    ~ImOrtherHonorDialog() override;

private slots:
    void on_honorType_currentTextChanged(const QString &text);
    void on_name_currentTextChanged(const QString &text);

private:
    void runNameCascade(const QString &name) override;

    std::unique_ptr<Ui::ImOrtherHonorDialog> m_ui;
};
