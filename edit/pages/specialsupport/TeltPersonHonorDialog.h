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

    // The warning a ranking gets, empty for none: "无", or a rank and a total
    // joined by "/", each of at most four characters and neither 0 (a part
    // that is no number counts as 0). Only the first two parts are looked at.
    static QString rankingWarning(const QString &ranking);

    // Warns on a ranking of another form; the row is stored all the same,
    // and the declaration check asks only that the ranking is not empty.
    bool checkBeforeSave() override;

private:
    std::unique_ptr<Ui::TeltPersonHonorDialog> m_ui;
};
