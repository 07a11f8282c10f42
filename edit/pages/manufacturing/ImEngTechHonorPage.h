#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ImEngTechHonorPage;
}

// Item 32's honours and awards in engineering technology, at most five; an
// award's class is shown after its name.
// The declaration check finds the page by its class name and its list by
// the name "tableWidget".
class ImEngTechHonorPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImEngTechHonorPage(QWidget *parent = nullptr);
    ~ImEngTechHonorPage() override;

private:
    std::unique_ptr<Ui::ImEngTechHonorPage> m_ui;
};
