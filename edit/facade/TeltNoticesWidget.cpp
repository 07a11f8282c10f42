/*
 * Builds the notices widget from its generated form and adds no behaviour.
 */
#include "TeltNoticesWidget.h"

#include "ui_TeltNoticesWidget.h"

TeltNoticesWidget::TeltNoticesWidget(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TeltNoticesWidget>())
{
    m_ui->setupUi(this);
}

TeltNoticesWidget::~TeltNoticesWidget() = default;
