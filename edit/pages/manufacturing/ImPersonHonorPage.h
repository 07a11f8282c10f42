#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ImPersonHonorPage;
}

// Item 16's personal honours and awards, at most five; an award's class is
// shown after its name, except after "其他".
// The declaration check finds the page by its class name and its list by
// the name "tableWidget".
class ImPersonHonorPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImPersonHonorPage(QWidget *parent = nullptr);
    ~ImPersonHonorPage() override;

private:
    std::unique_ptr<Ui::ImPersonHonorPage> m_ui;
};
