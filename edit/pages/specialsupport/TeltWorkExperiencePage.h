#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TeltWorkExperiencePage;
}

// The declarer's work history in the special support plan, in the order the
// jobs were entered: section "三、工作经历" of its main page. The
// declaration check finds the page by its class name and its table.
class TeltWorkExperiencePage : public QWidget
{
    Q_OBJECT

public:
    explicit TeltWorkExperiencePage(QWidget *parent = nullptr);
    ~TeltWorkExperiencePage() override;

private:
    std::unique_ptr<Ui::TeltWorkExperiencePage> m_ui;
};
