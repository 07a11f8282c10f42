#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class QMCY_TianBaoXuZhi_PageClass;
}

// The entrepreneurship item's rules for filling in the declaration, one
// fixed read-only text.
class QMCY_TianBaoXuZhi_Page : public QWidget
{
    Q_OBJECT

public:
    explicit QMCY_TianBaoXuZhi_Page(QWidget *parent = nullptr);
    ~QMCY_TianBaoXuZhi_Page() override;

private:
    std::unique_ptr<Ui::QMCY_TianBaoXuZhi_PageClass> m_ui;
};
