#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TeltFoundingTeamInfoPageClass;
}

// The background of the founding team (tab "5-5"): the one column
// foundingTeamBackground of the Declarer_TeltEntInfo row that the enterprise
// information page shares. The declaration check finds the page by its
// class name.
class TeltFoundingTeamInfoPage : public QWidget
{
    Q_OBJECT

public:
    explicit TeltFoundingTeamInfoPage(QWidget *parent = nullptr);
    ~TeltFoundingTeamInfoPage() override;

private:
    std::unique_ptr<Ui::TeltFoundingTeamInfoPageClass> m_ui;
};
