#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ImCommitmentPage;
}

// The declarer's commitment (items 32 and 64): whether experts or units are
// to be avoided in the anonymous review (avoidance "是" or "否") and which
// (avoidancePersonnel), in the shared Declarer_ImBasicInfo row. The
// declaration check finds the page by its class name.
class ImCommitmentPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImCommitmentPage(QWidget *parent = nullptr);
    ~ImCommitmentPage() override;

private:
    std::unique_ptr<Ui::ImCommitmentPage> m_ui;
};
