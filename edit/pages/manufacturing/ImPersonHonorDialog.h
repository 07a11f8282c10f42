#pragma once

#include "ImHonourForms.h"

#include <memory>

namespace Ui {
class ImPersonHonorDialog;
}

// One honour or award of item 16's declarer. An honour (a labour honour, an
// honour of private entrepreneurs or "其他") asks for its level; an award (a
// national science award or "其他") asks for the ranking, and a national
// science award for its class.
class ImPersonHonorDialog : public ImHonourDialog
{
    Q_OBJECT

public:
    explicit ImPersonHonorDialog(QWidget *parent = nullptr);
    ~ImPersonHonorDialog() override;

private slots:
    void on_honorType_currentTextChanged(const QString &text);
    void on_name_currentTextChanged(const QString &text);

private:
    void runNameCascade(const QString &name) override;

    std::unique_ptr<Ui::ImPersonHonorDialog> m_ui;
};
