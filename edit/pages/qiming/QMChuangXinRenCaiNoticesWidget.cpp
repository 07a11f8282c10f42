/*
 * Shows the innovation item's filling rules from the form alone; no record is bound or saved.
 */
#include "QMChuangXinRenCaiNoticesWidget.h"

#include "ui_QMChuangXinRenCaiNoticesWidget.h"

QMChuangXinRenCaiNoticesWidget::QMChuangXinRenCaiNoticesWidget(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMChuangXinRenCaiNoticesWidgetClass)
{
    m_ui->setupUi(this);
}

QMChuangXinRenCaiNoticesWidget::~QMChuangXinRenCaiNoticesWidget() = default;
