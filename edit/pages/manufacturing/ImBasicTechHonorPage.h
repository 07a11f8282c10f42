#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ImBasicTechHonorPage;
}

// Item 64's honours and awards from skill competitions and basic-process work,
// at most five; an award's class is shown after its name.
// The declaration check finds the page by its class name and its list by
// the name "tableWidget".
class ImBasicTechHonorPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImBasicTechHonorPage(QWidget *parent = nullptr);
    ~ImBasicTechHonorPage() override;

private:
    std::unique_ptr<Ui::ImBasicTechHonorPage> m_ui;
};
