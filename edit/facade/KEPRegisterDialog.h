#pragma once

#include "KEPRegisterDialogBase.h"

#include <QStringList>

#include <memory>

namespace Ui {
class KEPRegisterDialog;
}

// A registration that edits the registration row itself: plan and item of
// the talent plan or the postdoctoral programme, name, enterprise and
// province, city and district.
class KEPRegisterDialog : public KEPRegisterDialogBase
{
    Q_OBJECT

public:
    explicit KEPRegisterDialog(int planType, QWidget *parent = nullptr);
    ~KEPRegisterDialog() override;

    // The accepted row, its plan and item codes taken from the chosen
    // names; null until a save passed its check.
    std::shared_ptr<KEP_Table_Registration> getRegistrationRecord() const { return m_registration; }

    // Offers this plan alone, with these of its items, the first chosen.
    void offerItems(const QString &planName, const QStringList &itemNames);

protected:
    bool takeAnswers() override;

private:
    std::unique_ptr<Ui::KEPRegisterDialog> m_ui;
    std::shared_ptr<KEP_Table_Registration> m_registration;
};
