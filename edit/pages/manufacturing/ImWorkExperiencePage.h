#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ImWorkExperiencePage;
}

// The declarer's main work experience ("1-3. 主要工作经历") of the manufacturing
// plan's three items, rows as stored. Item 64 also shows the vocational
// skill level, which its check requires of every row. The declaration check
// finds the page by its class name and its list by the name "tableWidget".
class ImWorkExperiencePage : public QWidget
{
    Q_OBJECT

public:
    explicit ImWorkExperiencePage(QWidget *parent = nullptr);
    ~ImWorkExperiencePage() override;

private:
    std::unique_ptr<Ui::ImWorkExperiencePage> m_ui;
};
