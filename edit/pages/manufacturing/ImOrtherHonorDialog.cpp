/*
 * Moves the form between an honour and an award in two steps: the type's slot resets the fields,
 * then the name's cascade sets level, other name and department. Refills announce nothing, so each
 * step calls the next itself.
 */
#include "ImOrtherHonorDialog.h"

#include "ui_ImOrtherHonorDialog.h"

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
    // The type's slot stays silent here, as the names are already filled; finishSetUp runs the
    // name's cascade once at the end.
    addTypes(false);
    finishSetUp<Declarer_ImOrtherHonor>(m_ui->saveButton);
}

ImOrtherHonorDialog::~ImOrtherHonorDialog() = default;

void ImOrtherHonorDialog::on_honorType_currentTextChanged(const QString &text)
{
    if (text.contains(honourType())) {
        askForLevel();
        makeChoice(m_name);
        refill(m_name, honourNames());
    } else {
        showRow(m_grade, false);
        m_grade->setCurrentIndex(0);
        showRow(m_ranking, true);
        emptyFreeText(m_name);
        dropOtherName();
        emptyFreeText(m_department);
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
    // Tested first because "其他" has no awarding body in the table. An award with any other name
    // matches neither branch, so a typed department survives further typing in the name.
    if (name.contains(otherName())) {
        if (honour) {
            refill(m_grade, allLevels());
            showRow(m_grade, true);
            showRow(m_nameOther, true);
        } else {
            showRow(m_grade, false);
            m_grade->setCurrentIndex(0);
        }
        freeDepartment(m_department, departmentHint(), departmentHint());
    } else if (honour) {
        refill(m_grade, nationalLevel());
        showRow(m_grade, true);
        dropOtherName();
        showRow(m_department, true);
        // An empty name finds no body, which leaves only the empty entry to choose.
        offerDepartment(m_department, awardingBodyOf(labourHonours(), name));
    }
}
