#pragma once

#include "KEPSaveCheck.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ImStandardsSettingDialog;
}

// The row dialog of a standard. It keeps the default background.
class ImStandardsSettingDialog : public QDialog, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit ImStandardsSettingDialog(QWidget *parent = nullptr);
    ~ImStandardsSettingDialog() override;

    // A ranking that is not "无" or a place and a total warns and keeps the
    // dialog open with its input.
    bool checkBeforeSave() override;

private:
    std::unique_ptr<Ui::ImStandardsSettingDialog> m_ui;
};
