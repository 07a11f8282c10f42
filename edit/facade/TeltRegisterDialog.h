#pragma once

#include "KEPRegisterDialogBase.h"

#include <memory>

namespace Ui {
class TeltRegisterDialog;
}

// The one-time registration of a declarer of the special support plan: an
// optional talent category (integrated circuits or artificial intelligence,
// at most one), name, enterprise and recommending unit.
class TeltRegisterDialog : public KEPRegisterDialogBase
{
    Q_OBJECT

public:
    explicit TeltRegisterDialog(int planType, QWidget *parent = nullptr);
    ~TeltRegisterDialog() override;

    // The accepted answers; null until a save passed its check.
    std::shared_ptr<Declarer_RegisterInformation> getRegisterInformation() const
    {
        return m_registerInfo;
    }

protected:
    bool takeAnswers() override;

private:
    std::unique_ptr<Ui::TeltRegisterDialog> m_ui;
    std::shared_ptr<Declarer_RegisterInformation> m_registerInfo;
};
