#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TeltWorkExperienceDialogClass;
}

// One job of the special-support declaration, entered in the list of
// TeltWorkExperiencePage.
class TeltWorkExperienceDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TeltWorkExperienceDialog(QWidget *parent = nullptr);
    ~TeltWorkExperienceDialog() override;

private slots:
    // An employer in China (or its special regions) has no English names to
    // type; what was typed stays.
    void on_country_currentTextChanged(const QString &text);

private:
    std::unique_ptr<Ui::TeltWorkExperienceDialogClass> m_ui;
};
