/*
 * Switches one form between two shapes. An honour has a typed name and department and a level,
 * while an award picks its name from a list and may ask for a class. The type slot changes the
 * shape and then runs the name cascade, which a change of name also runs.
 */
#include "ImEngTechHonorDialog.h"

#include "ui_ImEngTechHonorDialog.h"

#include "KEPEditLogging.h"

using namespace ImHonourForms;

ImEngTechHonorDialog::ImEngTechHonorDialog(QWidget *parent)
    : ImHonourDialog(parent), m_ui(new Ui::ImEngTechHonorDialog)
{
    m_ui->setupUi(this);
    takeFields();
    refill(m_grade, allLevels());
    refill(m_rank, {QStringLiteral("特等奖"), QStringLiteral("一等奖"), QStringLiteral("二等奖"),
                    QStringLiteral("三等奖")});
    addTypes(false);
    finishSetUp<Declarer_ImEngTechHonor>(m_ui->saveButton);
}

ImEngTechHonorDialog::~ImEngTechHonorDialog() = default;

void ImEngTechHonorDialog::on_honorType_currentTextChanged(const QString &text)
{
    if (text.contains(honourType())) {
        askForLevel();
        // The award branch empties this list, so the levels have to be put back when the type
        // returns to honour.
        refill(m_grade, allLevels());
        emptyFreeText(m_name);
        emptyFreeText(m_department);
        m_rank->setCurrentIndex(0);
    } else {
        showRow(m_grade, false);
        m_grade->clear();
        showRow(m_ranking, true);
        makeChoice(m_name);
        refill(m_name, awardNames());
        makeChoice(m_department);
    }
    runNameCascade(m_name->currentText());
}

void ImEngTechHonorDialog::on_name_currentTextChanged(const QString &text)
{
    runNameCascade(text);
}

void ImEngTechHonorDialog::runNameCascade(const QString &name)
{
    qCDebug(kepPages) << "-------on_name_currentTextChanged------------";
    // The type is read from its box on each run, since the cascade is started by changes of type
    // and of name alike.
    const bool award = m_honorType->currentText().contains(awardType());
    // The name is tested before the type, so an honour whose typed name contains this word ends
    // here too; the row for the other name is opened for an award alone.
    if (name.contains(otherName())) {
        showRow(m_rank, false);
        m_rank->setCurrentIndex(0);
        if (award) {
            showRow(m_grade, false);
            m_grade->setCurrentText(QString());
            showRow(m_nameOther, true);
        }
        freeDepartment(m_department, departmentHint(), departmentHint());
        return;
    }
    if (award) {
        showRow(m_grade, false);
        m_grade->setCurrentText(QString());
        const QStringList classes = awardClasses(name);
        // An award without classes passes an empty body here, and its class row is hidden below.
        offerDepartment(m_department, classes.isEmpty() ? QString() : stateCouncil());
        if (!classes.isEmpty()) {
            refill(m_rank, classes);
        }
        showRow(m_rank, !classes.isEmpty());
        m_rank->setCurrentIndex(0);
        dropOtherName();
        return;
    }
    // Reached for every type that is not an award: there is no class to ask for, and name and
    // department are typed.
    showRow(m_rank, false);
    makeFreeText(m_name);
    makeFreeText(m_department);
    dropOtherName();
}
