#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ImOrtherHonorPage;
}

// The honours and awards in other fields of items 32 and 64, at most five,
// shown as stored.
// The declaration check finds the page by its class name and its list by
// the name "tableWidget".
class ImOrtherHonorPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImOrtherHonorPage(QWidget *parent = nullptr);
    ~ImOrtherHonorPage() override;

private:
    std::unique_ptr<Ui::ImOrtherHonorPage> m_ui;
};
