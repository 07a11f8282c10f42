#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class QImAdvManufTechTalentsMainPage;
}

// The whole declaration of item 32 (先进制造技术人才) in one widget: the
// notices, the item's pages in a two-level tab tree (the honour lists as 3-4
// of the achievements section) and the final page, with the application's
// version beneath.
class QImAdvManufTechTalentsMainPage : public QWidget
{
    Q_OBJECT

public:
    explicit QImAdvManufTechTalentsMainPage(QWidget *parent = nullptr);
    ~QImAdvManufTechTalentsMainPage() override;

private:
    std::unique_ptr<Ui::QImAdvManufTechTalentsMainPage> m_ui;
};
