#pragma once

#include "ImHonourForms.h"

#include <memory>

namespace Ui {
class ImBasicTechHonorDialog;
}

// One honour or award of item 64's skill-competition and basic-process
// honours. An honour ("中华技能大奖", "全国技术能手" or "其他") asks for its level;
// an award (a national science award or "其他") asks for the ranking, and a
// national science award for its class.
class ImBasicTechHonorDialog : public ImHonourDialog
{
    Q_OBJECT

public:
    explicit ImBasicTechHonorDialog(QWidget *parent = nullptr);
    ~ImBasicTechHonorDialog() override;

private slots:
    void on_honorType_currentTextChanged(const QString &text);
    void on_name_currentTextChanged(const QString &text);

private:
    void runNameCascade(const QString &name) override;

    std::unique_ptr<Ui::ImBasicTechHonorDialog> m_ui;
};
