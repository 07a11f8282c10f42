#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class QMCX_JiBenXinXi_PageClass;
}

// The innovation item's basic information: the declarer's person and
// documents, the work before coming to China, the post offered and the
// declaration details, 53 columns of the Declarer_ChuangXin row that the
// item's other pages share. The fields that depend on others are tied
// together by binders once the form is finished; the declaration check
// finds the page by its class name.
class QMCX_JiBenXinXi_Page : public QWidget
{
    Q_OBJECT

public:
    explicit QMCX_JiBenXinXi_Page(QWidget *parent = nullptr);
    ~QMCX_JiBenXinXi_Page() override;

private slots:
    // Creates the binders, then shows the stored row and connects the save
    // button; queued by the constructor.
    void initUI();

private:
    std::unique_ptr<Ui::QMCX_JiBenXinXi_PageClass> m_ui;
};
