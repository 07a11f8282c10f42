#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ImEduBackgroudPage;
}

// The declarer's main study history ("1-2. 主要学习经历") of the manufacturing
// plan's three items: at most ten periods, the latest start first; a college
// outside the lists shows as "其他:" and its name. The declaration check
// finds the page by its class name and its list by the name "tableWidget".
class ImEduBackgroudPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImEduBackgroudPage(QWidget *parent = nullptr);
    ~ImEduBackgroudPage() override;

private:
    std::unique_ptr<Ui::ImEduBackgroudPage> m_ui;
};
