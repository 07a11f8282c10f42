#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TeltNoticesWidget;
}

// The filling notices of the special support plan, a fixed text of its form.
class TeltNoticesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TeltNoticesWidget(QWidget *parent = nullptr);
    ~TeltNoticesWidget() override;

private:
    std::unique_ptr<Ui::TeltNoticesWidget> m_ui;
};
