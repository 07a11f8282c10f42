#pragma once

#include "KEPSaveCheck.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ImWorkExperienceDialog;
}

// One post of the manufacturing plan's work-experience list: dates,
// country, employer and its relation to the declaring enterprise, position,
// professional title (the full title table for item 16's declarers, the
// reduced one otherwise), item 64's vocational skill level, full or part
// time, responsibilities and the proof as a PDF. A post without a country is
// refused, and the dialog stays open with the input.
class ImWorkExperienceDialog : public QDialog, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit ImWorkExperienceDialog(QWidget *parent = nullptr);
    ~ImWorkExperienceDialog() override;

    bool checkBeforeSave() override;

private slots:
    void on_country_currentTextChanged(const QString &text);

private:
    // Binds the duties to the title table of the declarer's item; false,
    // after saying why, while the basic information cannot be read.
    bool bindDuties();

    std::unique_ptr<Ui::ImWorkExperienceDialog> m_ui;
    bool m_dutiesBound = false;
};
