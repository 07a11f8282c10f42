#pragma once

#include "ImHonourForms.h"

#include <memory>

namespace Ui {
class ImEngTechHonorDialog;
}

// One honour or award of item 32's engineering-technology honours. An
// honour's name and department are free text and it asks for its level; an
// award is one of the award list and asks for the ranking, a national
// science award also for its class.
class ImEngTechHonorDialog : public ImHonourDialog
{
    Q_OBJECT

public:
    explicit ImEngTechHonorDialog(QWidget *parent = nullptr);
    ~ImEngTechHonorDialog() override;

private slots:
    void on_honorType_currentTextChanged(const QString &text);
    void on_name_currentTextChanged(const QString &text);

private:
    void runNameCascade(const QString &name) override;

    std::unique_ptr<Ui::ImEngTechHonorDialog> m_ui;
};
