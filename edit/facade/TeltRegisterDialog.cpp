/*
 * Builds the registration form once, then turns its widgets into a record when the base class asks
 * for the answers on save. The record reaches m_registerInfo only after its check has passed.
 */
#include "TeltRegisterDialog.h"

#include "ui_TeltRegisterDialog.h"

#include <QStringList>

TeltRegisterDialog::TeltRegisterDialog(int planType, QWidget *parent)
    : KEPRegisterDialogBase(parent), m_ui(std::make_unique<Ui::TeltRegisterDialog>())
{
    Q_UNUSED(planType)
    m_ui->setupUi(this);
    // Ticking one category unticks the other; both may stay unticked.
    connect(m_ui->checkBoxIc, &QAbstractButton::clicked, this, [this] {
        if (m_ui->checkBoxIc->isChecked()) {
            // setChecked() does not emit clicked, so the two handlers cannot set each other off.
            m_ui->checkBoxAi->setChecked(false);
        }
    });
    connect(m_ui->checkBoxAi, &QAbstractButton::clicked, this, [this] {
        if (m_ui->checkBoxAi->isChecked()) {
            m_ui->checkBoxIc->setChecked(false);
        }
    });
    setUpRegisterDialog(m_ui->saveButton, m_ui->cancelButton,
                        QStringLiteral("YORDeclarerRegisterDialog"));
    m_ui->departmentName->clear();
    m_ui->departmentName->addItems(provincialDepartments());
}

TeltRegisterDialog::~TeltRegisterDialog() = default;

bool TeltRegisterDialog::takeAnswers()
{
    QStringList categories;
    for (const QCheckBox *box : {m_ui->checkBoxIc, m_ui->checkBoxAi}) {
        if (box->isChecked()) {
            categories << box->text();
        }
    }
    Declarer_RegisterInformation preset;
    preset.plan = QStringLiteral("国家高层次人才特殊支持计划");
    preset.type = QStringLiteral("科技创业领军人才");
    // One ticked box gives its text alone, none gives an empty string; codesFor() later searches
    // this text for category names.
    preset.subType = categories.join(QLatin1Char(','));
    auto answers = registerInformationFromForm(this, preset);
    if (!answers) {
        // An incomplete form leaves m_registerInfo untouched.
        return false;
    }
    m_registerInfo = answers;
    return true;
}
