#pragma once

#include "KEPRegisterDialogBase.h"

#include <QStringList>

#include <memory>

namespace Ui {
class ImRegisterDialog;
}

// The one-time registration of a declarer of the manufacturing talent plan:
// item, name, enterprise, enterprise type and recommending unit. The
// recommending units offered follow the enterprise type.
class ImRegisterDialog : public KEPRegisterDialogBase
{
    Q_OBJECT

public:
    explicit ImRegisterDialog(int planType, QWidget *parent = nullptr);
    ~ImRegisterDialog() override;

    // The accepted answers; null until a save passed its check.
    std::shared_ptr<Declarer_RegisterInformation> getRegisterInformation() const
    {
        return m_registerInfo;
    }

    // Refills the recommending units for the chosen enterprise type, which
    // leaves the recommending unit empty. Connected explicitly, so it is no
    // slot: the form's connection by name would find no signal for it.
    void on_entNature_CurrentTextChanged(const QString &text);

protected:
    bool takeAnswers() override;

private:
    std::unique_ptr<Ui::ImRegisterDialog> m_ui;
    std::shared_ptr<Declarer_RegisterInformation> m_registerInfo;
    QStringList m_localDepartments;
};
