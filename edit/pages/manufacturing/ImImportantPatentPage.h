#pragma once

#include "KEPListPages.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImImportantPatentPage;
}

// Item 64's most widely applied patents, at most five. The declaration check finds the page by its
// class name and its list by the name "tableWidget".
class ImImportantPatentPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImImportantPatentPage(QWidget *parent = nullptr);
    ~ImImportantPatentPage() override;

    // What the page sets on its list beside its form.
    static KEPListPageSetup listSetup();

private:
    std::unique_ptr<Ui::ImImportantPatentPage> m_ui;
};
