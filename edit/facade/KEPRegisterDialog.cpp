/*
 * Collects a registration row from a form in which the chosen plan decides the items on offer. The
 * constructor links the two lists, fills them and hands the buttons to the base class, whose save
 * step calls takeAnswers(). That reads the form, derives the codes and keeps the row only if the
 * check passes.
 */
#include "KEPRegisterDialog.h"

#include "ui_KEPRegisterDialog.h"

#include "KEPBaseData.h"
#include "KEPCascadeBinders.h"

#include <QSignalBlocker>

KEPRegisterDialog::KEPRegisterDialog(int planType, QWidget *parent)
    : KEPRegisterDialogBase(parent), m_ui(std::make_unique<Ui::KEPRegisterDialog>())
{
    Q_UNUSED(planType)
    m_ui->setupUi(this);
    KEPBaseComboBox *plan = m_ui->JiHuaLeiXingMingCheng;
    KEPBaseComboBox *item = m_ui->ShenBaoLeiXingMingCheng;
    connect(
        plan, &QComboBox::currentTextChanged, plan,
        [plan, item] {
            item->clear();
            item->addItems(KEPBaseData::getData()->getDeclarationType(plan->currentText()));
        },
        Qt::DirectConnection);
    // Filled after the connection above: the first plan added becomes current, and that change
    // fills the item list.
    plan->addItems(KEPBaseData::getData()->getDeclarationType(QString()));
    new KEPBindProviceCityArea(m_ui->ShenBaoSheng, m_ui->ShenBaoShi, m_ui->ShenBaoQu);
    // Comes after setupUi(), which gives an unnamed dialog the name used here as the style
    // selector.
    setUpRegisterDialog(m_ui->saveButton, m_ui->cancelButton, objectName());
}

KEPRegisterDialog::~KEPRegisterDialog() = default;

void KEPRegisterDialog::offerItems(const QString &planName, const QStringList &itemNames)
{
    {
        // The plan's own list of items would follow the change of plan.
        const QSignalBlocker blocker(m_ui->JiHuaLeiXingMingCheng);
        m_ui->JiHuaLeiXingMingCheng->clear();
        m_ui->JiHuaLeiXingMingCheng->addItem(planName);
    }
    m_ui->ShenBaoLeiXingMingCheng->clear();
    m_ui->ShenBaoLeiXingMingCheng->addItems(itemNames);
}

bool KEPRegisterDialog::takeAnswers()
{
    KEP_Table_Registration record;
    PageToEntity(this, &record, nullptr);
    // The codes are required columns without widgets of their own.
    record.JiHuaLeiXingBianMa = KEPBaseData::projectPlanNameToEnum(record.JiHuaLeiXingMingCheng);
    record.ShenBaoLeiXingBianMa =
        KEPBaseData::projectItemNameToEnum(record.ShenBaoLeiXingMingCheng);
    if (!checkRequiredFields(this, QString(), record)) {
        return false;
    }
    // A refused save returns earlier, so a row accepted before stays as it was.
    m_registration = std::make_shared<KEP_Table_Registration>(record);
    return true;
}
