#include "QMChuangXinRenCaiAdjustInfoWidget.h"

#include "ui_QMChuangXinRenCaiAdjustInfoWidget.h"

#include "KEPKeyBinders.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

QMChuangXinRenCaiAdjustInfoWidget::QMChuangXinRenCaiAdjustInfoWidget(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMChuangXinRenCaiAdjustInfoWidgetClass)
{
    m_ui->setupUi(this);
    // Before loading: agreeAdjust precedes the province in the row, so the
    // loaded answer enables or empties the province before its stored text
    // is put in.
    new KEPBindComboBoxKeyWidgetDisable(m_ui->agreeAdjust, {QString(), QStringLiteral("否")},
                                        m_ui->agreeAdjustProvince);
    bindSingleRecordPage<Declarer_ChuangXin>(this, m_ui->saveButton);
}

QMChuangXinRenCaiAdjustInfoWidget::~QMChuangXinRenCaiAdjustInfoWidget() = default;
