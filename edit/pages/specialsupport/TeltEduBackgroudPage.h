#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TeltEduBackgroudPage;
}

// The declarer's main education in the special support plan, at most ten
// periods, the latest start first: section "二、主要学历" of its main page.
// The declaration check finds the page by its class name and its table.
class TeltEduBackgroudPage : public QWidget
{
    Q_OBJECT

public:
    explicit TeltEduBackgroudPage(QWidget *parent = nullptr);
    ~TeltEduBackgroudPage() override;

private:
    std::unique_ptr<Ui::TeltEduBackgroudPage> m_ui;
};
