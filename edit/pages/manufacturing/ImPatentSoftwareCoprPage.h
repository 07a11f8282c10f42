#pragma once

#include "KEPListPages.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImPatentSoftwareCoprPage;
}

// Item 32's patents, software works, plant or animal varieties and other
// property rights, at most five. The declaration check finds the page by its class name and its
// list by the name "tableWidget".
class ImPatentSoftwareCoprPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImPatentSoftwareCoprPage(QWidget *parent = nullptr);
    ~ImPatentSoftwareCoprPage() override;

    // What the page sets on its list beside its form.
    static KEPListPageSetup listSetup();

private:
    std::unique_ptr<Ui::ImPatentSoftwareCoprPage> m_ui;
};
