#pragma once

#include "KEPListPages.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImStandardsSettingPage;
}

// The standards the declarer helped to set (items 32 and 64), at most five. The declaration check
// finds the page by its class name and its list by the name "tableWidget".
class ImStandardsSettingPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImStandardsSettingPage(QWidget *parent = nullptr);
    ~ImStandardsSettingPage() override;

    // What the page sets on its list beside its form.
    static KEPListPageSetup listSetup();

private:
    std::unique_ptr<Ui::ImStandardsSettingPage> m_ui;
};
