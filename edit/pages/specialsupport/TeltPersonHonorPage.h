#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TeltPersonHonorPage;
}

// The declarer's personal honours and awards in the special support plan, at
// most five: section "四、个人荣誉奖项情况" of its main page. The
// declaration check finds the page by its class name and its table.
class TeltPersonHonorPage : public QWidget
{
    Q_OBJECT

public:
    explicit TeltPersonHonorPage(QWidget *parent = nullptr);
    ~TeltPersonHonorPage() override;

private:
    std::unique_ptr<Ui::TeltPersonHonorPage> m_ui;
};
