#pragma once

#include "KEPSaveCheck.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ImCommitmentPage;
}

// The declarer's commitment (items 32 and 64): whether experts or units are
// to be avoided in the anonymous review (avoidance "是" or "否") and which
// (avoidancePersonnel), in the shared Declarer_ImBasicInfo row. The
// declaration check finds the page by its class name.
class ImCommitmentPage : public QWidget, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit ImCommitmentPage(QWidget *parent = nullptr);
    ~ImCommitmentPage() override;

    // An unanswered question, or "有" without a list, is pointed out; the
    // save goes ahead all the same (the declaration check refuses both).
    // Always true.
    bool checkBeforeSave() override;

private:
    std::unique_ptr<Ui::ImCommitmentPage> m_ui;
};
