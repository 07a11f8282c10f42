#pragma once

#include "KEPSaveCheck.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TeltEduBackgroudDialogClass;
}

// One education period of the special-support declaration, entered in the
// list of TeltEduBackgroudPage. A full-time period needs its practice.
class TeltEduBackgroudDialog : public QDialog, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit TeltEduBackgroudDialog(QWidget *parent = nullptr);
    ~TeltEduBackgroudDialog() override;

    // A full-time period without its practice warns, and the dialog stays
    // open with the input.
    bool checkBeforeSave() override;

private slots:
    // A school in China (or its special regions) has no English name to type.
    void on_country_currentTextChanged(const QString &text);

private:
    std::unique_ptr<Ui::TeltEduBackgroudDialogClass> m_ui;
};
