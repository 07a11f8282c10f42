#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class QMCY_TiaoJiXinXi_PageClass;
}

// The entrepreneurship declarer's adjustment wish on a page of its own:
// whether, not selected for the item, the declarer would come through the
// corresponding provincial programme, and to which province (agreeAdjust and
// agreeAdjustProvince of the shared Declarer_ChuangYe row, which the basic
// information also edits). The province applies only to "是". No main page
// holds it; the declaration check looks for it by its class name.
class QMCY_TiaoJiXinXi_Page : public QWidget
{
    Q_OBJECT

public:
    explicit QMCY_TiaoJiXinXi_Page(QWidget *parent = nullptr);
    ~QMCY_TiaoJiXinXi_Page() override;

private:
    std::unique_ptr<Ui::QMCY_TiaoJiXinXi_PageClass> m_ui;
};
