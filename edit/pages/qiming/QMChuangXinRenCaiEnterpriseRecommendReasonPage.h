#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class QMChuangXinRenCaiEnterpriseRecommendReasonPageClass;
}

// The employing enterprise's reasons for recommending the declarer, at most
// 300 characters: the column recommendedReason of the shared
// Declarer_ChuangXin row. The declaration check finds the page by its class
// name.
class QMChuangXinRenCaiEnterpriseRecommendReasonPage : public QWidget
{
    Q_OBJECT

public:
    explicit QMChuangXinRenCaiEnterpriseRecommendReasonPage(QWidget *parent = nullptr);
    ~QMChuangXinRenCaiEnterpriseRecommendReasonPage() override;

private:
    std::unique_ptr<Ui::QMChuangXinRenCaiEnterpriseRecommendReasonPageClass> m_ui;
};
