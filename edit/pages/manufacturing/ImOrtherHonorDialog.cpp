#include "ImOrtherHonorDialog.h"

#include "ui_ImOrtherHonorDialog.h"

#include <QSignalBlocker>

using namespace ImHonourForms;

namespace {

QStringList honourNames()
{
    return honoursOf(labourHonours()) << otherName();
}

} // namespace

ImOrtherHonorDialog::ImOrtherHonorDialog(QWidget *parent)
    : ImHonourDialog(parent), m_ui(new Ui::ImOrtherHonorDialog)
{
    m_ui->setupUi(this);
    takeFields();
    refill(m_name, honourNames());
    {
        const QSignalBlocker blocker(m_honorType);
        m_honorType->addItems({honourType(), awardType()});
    }
    finishSetUp<Declarer_ImOrtherHonor>(m_ui->saveButton);
}

ImOrtherHonorDialog::~ImOrtherHonorDialog() = default;

void ImOrtherHonorDialog::on_honorType_currentTextChanged(const QString &text)
{
    if (text.contains(honourType())) {
        showRow(m_grade, true);
        showRow(m_ranking, false);
        m_ranking->clear();
        makeChoice(m_name);
        refill(m_name, honourNames());
    } else {
        showRow(m_grade, false);
        m_grade->setCurrentIndex(0);
        showRow(m_ranking, true);
        {
            const QSignalBlocker blocker(m_name);
            makeFreeText(m_name);
            m_name->clear();
            m_name->setEditText(QString());
        }
        showRow(m_nameOther, false);
        m_nameOther->clear();
        makeFreeText(m_department);
        m_department->clear();
        m_department->setEditText(QString());
    }
    runNameCascade(m_name->currentText());
}

void ImOrtherHonorDialog::on_name_currentTextChanged(const QString &text)
{
    runNameCascade(text);
}

void ImOrtherHonorDialog::runNameCascade(const QString &name)
{
    const bool honour = isHonour();
    if (name.contains(otherName())) {
        if (honour) {
            refill(m_grade, {QStringLiteral("世界级"), QStringLiteral("国家级"),
                             QStringLiteral("省部级"), QStringLiteral("其他")});
            showRow(m_grade, true);
            showRow(m_nameOther, true);
        } else {
            showRow(m_grade, false);
            m_grade->setCurrentIndex(0);
        }
        freeDepartment(m_department, departmentHint(), departmentHint());
    } else if (honour) {
        refill(m_grade, {QStringLiteral("国家级")});
        showRow(m_grade, true);
        showRow(m_nameOther, false);
        m_nameOther->clear();
        showRow(m_department, true);
        offerDepartment(m_department, awardingBodyOf(labourHonours(), name));
    }
}
