#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class QImAdvBasicTechTalentsMainPage;
}

// The whole declaration of item 64 (先进基础工艺人才) in one widget: the
// notices, the item's pages in a two-level tab tree and the final page,
// with the application's version beneath. The check finds the pages in the
// tree by class name and reveals one by walking up its tab widgets.
class QImAdvBasicTechTalentsMainPage : public QWidget
{
    Q_OBJECT

public:
    explicit QImAdvBasicTechTalentsMainPage(QWidget *parent = nullptr);
    ~QImAdvBasicTechTalentsMainPage() override;

private:
    std::unique_ptr<Ui::QImAdvBasicTechTalentsMainPage> m_ui;
};
