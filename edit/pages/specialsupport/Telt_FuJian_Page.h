#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class Telt_FuJian_Page;
}

// The special-support attachments ("上传附件"): eight PDF slots of the one
// KEP_Table_FuJian row, whose other attachment columns belong to the other
// plans' pages. The declaration check finds the page by its class name.
class Telt_FuJian_Page : public QWidget
{
    Q_OBJECT

public:
    explicit Telt_FuJian_Page(QWidget *parent = nullptr);
    ~Telt_FuJian_Page() override;

private:
    std::unique_ptr<Ui::Telt_FuJian_Page> m_ui;
};
