#pragma once

#include "KEPSaveCheck.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ImImportantPatentDialog;
}

// The row dialog of an important patent.
class ImImportantPatentDialog : public QDialog, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit ImImportantPatentDialog(QWidget *parent = nullptr);
    ~ImImportantPatentDialog() override;

    // A ranking that is not "无" or a place and a total warns and keeps the
    // dialog open with its input.
    bool checkBeforeSave() override;

private:
    std::unique_ptr<Ui::ImImportantPatentDialog> m_ui;
};
