/*
 * Runs the form for one honour or award, where the chosen type decides the names offered and the
 * chosen name decides which of grade, class and department are asked for. A change of type refills
 * the names and then runs the name cascade, and a change of name runs the same cascade. The
 * cascade leaves early for the "other" name and treats the listed names together after that.
 */
#include "ImBasicTechHonorDialog.h"

#include "ui_ImBasicTechHonorDialog.h"

#include "KEPEditLogging.h"

using namespace ImHonourForms;

namespace {

QStringList honourNames()
{
    return {QStringLiteral("中华技能大奖"), QStringLiteral("全国技术能手"), otherName()};
}

} // namespace

ImBasicTechHonorDialog::ImBasicTechHonorDialog(QWidget *parent)
    : ImHonourDialog(parent), m_ui(new Ui::ImBasicTechHonorDialog)
{
    m_ui->setupUi(this);
    takeFields();
    refill(m_name, honourNames());
    addTypes(false);
    finishSetUp<Declarer_ImBasicTechHonor>(m_ui->saveButton);
}

// Defined here, where the Ui class is complete, because the unique_ptr has to delete an object the
// header only forward-declares.
ImBasicTechHonorDialog::~ImBasicTechHonorDialog() = default;

void ImBasicTechHonorDialog::on_honorType_currentTextChanged(const QString &text)
{
    if (text.contains(honourType())) {
        askForLevel();
        refill(m_name, honourNames());
        m_rank->setCurrentIndex(0);
    } else {
        showRow(m_ranking, true);
        refill(m_name, awardNames());
    }
    // The cascade depends on the type as well as the name, so it runs here even if the refill
    // leaves the name's text unchanged.
    runNameCascade(m_name->currentText());
}

void ImBasicTechHonorDialog::on_name_currentTextChanged(const QString &text)
{
    runNameCascade(text);
}

void ImBasicTechHonorDialog::runNameCascade(const QString &name)
{
    qCDebug(kepPages) << "-------on_name_currentTextChanged------------";
    const bool honour = isHonour();
    if (name.contains(otherName())) {
        showRow(m_rank, false);
        m_rank->setCurrentIndex(0);
        // The "other" name belongs to both types: as an honour it may have any level, as an award
        // it has none.
        if (honour) {
            showRow(m_grade, true);
            refill(m_grade, allLevels());
        } else {
            showRow(m_grade, false);
        }
        showRow(m_nameOther, true);
        freeDepartment(m_department, departmentHint(), departmentHint());
        return;
    }

    if (honour) {
        refill(m_grade, nationalLevel());
        showRow(m_grade, true);
    } else {
        showRow(m_grade, false);
        m_grade->setCurrentIndex(0);
    }
    dropOtherName();

    const QStringList classes = awardClasses(name);
    // A name with award classes takes the state council; "全国技术能手", if it has none, takes the
    // ministry. A name that fits neither test passes on an empty body.
    QString body;
    if (!classes.isEmpty()) {
        body = stateCouncil();
    } else if (name.contains(QStringLiteral("中华技能大奖")) ||
               name.contains(QStringLiteral("全国技术能手"))) {
        body = skillAwardsMinistry();
    }
    offerDepartment(m_department, body);
    if (!classes.isEmpty()) {
        refill(m_rank, classes);
        showRow(m_rank, true);
    } else {
        showRow(m_rank, false);
        m_rank->setCurrentIndex(0);
    }
}
