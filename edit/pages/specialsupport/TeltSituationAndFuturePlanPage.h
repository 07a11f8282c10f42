#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TeltSituationAndFuturePlanPageClass;
}

// The enterprise's present situation and future plan and the experts or
// units to be avoided in the anonymous review (tab "6-2"): three columns of
// the Declarer_TeltBasicInfo row that the basic-information page shares.
// The declaration check finds the page by its class name.
class TeltSituationAndFuturePlanPage : public QWidget
{
    Q_OBJECT

public:
    explicit TeltSituationAndFuturePlanPage(QWidget *parent = nullptr);
    ~TeltSituationAndFuturePlanPage() override;

private:
    std::unique_ptr<Ui::TeltSituationAndFuturePlanPageClass> m_ui;
};
