#pragma once

#include "KEPSaveCheck.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ImSocialOrgSituDialog;
}

// The row dialog of a post in a social organisation, with the period of the
// post checked before it is saved.
class ImSocialOrgSituDialog : public QDialog, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit ImSocialOrgSituDialog(QWidget *parent = nullptr);
    ~ImSocialOrgSituDialog() override;

    // An invalid or reversed period warns and keeps the dialog open with its
    // input.
    bool checkBeforeSave() override;

private:
    std::unique_ptr<Ui::ImSocialOrgSituDialog> m_ui;
};
