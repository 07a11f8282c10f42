#pragma once

#include "KEPSaveCheck.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TeltPersonHonorDialog;
}

// One personal honour of the special-support declaration, entered in the
// list of TeltPersonHonorPage.
class TeltPersonHonorDialog : public QDialog, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit TeltPersonHonorDialog(QWidget *parent = nullptr);
    ~TeltPersonHonorDialog() override;

    // A ranking the ranking rule refuses warns, is marked and keeps the
    // dialog open with its input, as in the other row dialogs with a
    // ranking: the declaration check judges the stored row by that rule.
    bool checkBeforeSave() override;

private:
    std::unique_ptr<Ui::TeltPersonHonorDialog> m_ui;
};
