#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ImEduBackgroudDialog;
}

// One period of study of the manufacturing plan's education list: dates,
// country and college (the English name typed only where none is known
// and the country is not China), field, degree and level, full-time study
// and the certificate as a PDF. Every entry is accepted as it stands; the
// declaration check reports the gaps.
class ImEduBackgroudDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImEduBackgroudDialog(QWidget *parent = nullptr);
    ~ImEduBackgroudDialog() override;

private slots:
    void on_country_currentTextChanged(const QString &text);

private:
    std::unique_ptr<Ui::ImEduBackgroudDialog> m_ui;
};
