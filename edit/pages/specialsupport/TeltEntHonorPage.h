#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TeltEntHonorPage;
}

// The enterprise's honours, at most five (tab "5-4"). The declaration check
// finds the page by its class name and its table.
class TeltEntHonorPage : public QWidget
{
    Q_OBJECT

public:
    explicit TeltEntHonorPage(QWidget *parent = nullptr);
    ~TeltEntHonorPage() override;

private:
    std::unique_ptr<Ui::TeltEntHonorPage> m_ui;
};
