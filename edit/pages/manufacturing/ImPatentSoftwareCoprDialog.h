#pragma once

#include "KEPSaveCheck.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ImPatentSoftwareCoprDialog;
}

// The row dialog of a property right of item 32: its kind first. A
// software work without a ranking takes "无".
class ImPatentSoftwareCoprDialog : public QDialog, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit ImPatentSoftwareCoprDialog(QWidget *parent = nullptr);
    ~ImPatentSoftwareCoprDialog() override;

    // A ranking that is not "无" or a place and a total warns and keeps the
    // dialog open with its input.
    bool checkBeforeSave() override;

private:
    std::unique_ptr<Ui::ImPatentSoftwareCoprDialog> m_ui;
};
