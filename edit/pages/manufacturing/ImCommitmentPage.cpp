#include "ImCommitmentPage.h"

#include "ui_ImCommitmentPage.h"

#include "KEPDialogs.h"
#include "KEPKeyBinders.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

ImCommitmentPage::ImCommitmentPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImCommitmentPage)
{
    m_ui->setupUi(this);
    new KEPBindAvoidance(m_ui->avoidance, m_ui->avoidance_proxy, m_ui->avoidancePersonnel);
    bindSingleRecordPage<Declarer_ImBasicInfo>(this, m_ui->saveButton);
}

ImCommitmentPage::~ImCommitmentPage() = default;

bool ImCommitmentPage::checkBeforeSave()
{
    const QString title = QStringLiteral("警告");
    if (m_ui->avoidance->isChecked()) {
        // Blanks count as a list: only nothing at all is pointed out.
        if (m_ui->avoidancePersonnel->toPlainText().isEmpty()) {
            KEPMessageBox::information(
                this, title, QStringLiteral("在匿名评审过程中是否有需要回避的专家和单位不能为空"));
        }
    } else if (!m_ui->avoidance_proxy->isChecked()) {
        KEPMessageBox::information(
            this, title, QStringLiteral("在匿名评审过程中是否有需要回避的专家和单位未选择"));
    }
    return true;
}
