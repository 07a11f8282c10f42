#pragma once

#include "KEPListPages.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImSocialOrgSituPage;
}

// The declarer's posts in social organisations (items 16 and 32), at most
// five. The declaration check finds the page by its class name and its
// list by the name "tableWidget".
class ImSocialOrgSituPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImSocialOrgSituPage(QWidget *parent = nullptr);
    ~ImSocialOrgSituPage() override;

    // What the page sets on its list beside its form.
    static KEPListPageSetup listSetup();

private:
    std::unique_ptr<Ui::ImSocialOrgSituPage> m_ui;
};
