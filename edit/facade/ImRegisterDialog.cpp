/*
 * Fills the choices of the registration form, swaps the recommending units whenever the enterprise
 * type changes, and turns the form into a registration record for the base dialog.
 */
#include "ImRegisterDialog.h"

#include "ui_ImRegisterDialog.h"

#include "KEPBaseData.h"

ImRegisterDialog::ImRegisterDialog(int planType, QWidget *parent)
    : KEPRegisterDialogBase(parent), m_ui(std::make_unique<Ui::ImRegisterDialog>())
{
    Q_UNUSED(planType)
    m_ui->setupUi(this);
    m_ui->type->addItems(KEPBaseData::getData()->getDeclarationType(QStringLiteral("智造")));
    connect(m_ui->entNature, &QComboBox::currentTextChanged, this,
            &ImRegisterDialog::on_entNature_CurrentTextChanged);
    setUpRegisterDialog(m_ui->saveButton, m_ui->cancelButton,
                        QStringLiteral("YORDeclarerRegisterDialog"));
    m_ui->departmentName->setEditable(true);
    // The type handler reads this list, so it has to be filled before the user can change the
    // type.
    m_localDepartments = provincialDepartments();
}

ImRegisterDialog::~ImRegisterDialog() = default;

void ImRegisterDialog::on_entNature_CurrentTextChanged(const QString &text)
{
    // addItems() appends, so without this the units of the previous type would stay on offer.
    m_ui->departmentName->clear();
    m_ui->departmentName->addItems(text.contains(QStringLiteral("中央企业"))
                                       ? KEPBaseData::getData()->getYangQi()
                                       : m_localDepartments);
}

bool ImRegisterDialog::takeAnswers()
{
    Declarer_RegisterInformation preset;
    preset.plan = QStringLiteral("制造业人才支持计划");
    auto answers = registerInformationFromForm(this, preset);
    if (!answers) {
        return false;
    }
    // Reached only on success, so a failed attempt keeps the answers accepted before.
    m_registerInfo = answers;
    return true;
}
