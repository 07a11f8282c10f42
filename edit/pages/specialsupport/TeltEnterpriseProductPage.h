#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TeltEnterpriseProductPage;
}

// The enterprise's main products, at most five (tab "5-3"), with the stage
// of their core technology, their revenue and market shares. The
// declaration check finds the page by its class name and its table.
class TeltEnterpriseProductPage : public QWidget
{
    Q_OBJECT

public:
    explicit TeltEnterpriseProductPage(QWidget *parent = nullptr);
    ~TeltEnterpriseProductPage() override;

private:
    std::unique_ptr<Ui::TeltEnterpriseProductPage> m_ui;
};
