/*
 * Reshapes the form for one honour or award in a cascade. The chosen type refills the names, and
 * the chosen name then decides the department, the level and the class. Both slots end in
 * runNameCascade(), so the dependent fields follow whichever of the two boxes changed.
 */
#include "ImPersonHonorDialog.h"

#include "ui_ImPersonHonorDialog.h"

#include "KEPEditLogging.h"

using namespace ImHonourForms;

namespace {

// The one honour whose awarding bodies need two lines.
const QString kNonPublicEconomyBuilders =
    QStringLiteral("全国非公有制经济人士优秀中国特色社会主义事业建设者");

} // namespace

ImPersonHonorDialog::ImPersonHonorDialog(QWidget *parent)
    : ImHonourDialog(parent), m_ui(new Ui::ImPersonHonorDialog)
{
    m_ui->setupUi(this);
    // The fields must be taken before addTypes(), whose first current type already runs the slot
    // that uses them.
    takeFields();
    // "荣誉" becomes current and sets up the honour form.
    addTypes(true);
    finishSetUp<Declarer_ImPersonHonor>(m_ui->saveButton);
}

ImPersonHonorDialog::~ImPersonHonorDialog() = default;

void ImPersonHonorDialog::on_honorType_currentTextChanged(const QString &text)
{
    if (text.contains(honourType())) {
        askForLevel();
        refill(m_name, honoursOf(personalHonours()) << otherName());
        m_rank->setCurrentIndex(0);
    } else {
        // An award has no level, so the box is reset as well as hidden and keeps no choice from an
        // earlier honour.
        showRow(m_grade, false);
        m_grade->setCurrentIndex(0);
        showRow(m_ranking, true);
        refill(m_name, awardNames());
    }
    // Called directly so that the dependent fields follow the new type even when the name's text
    // stays the same and its change signal does not fire.
    runNameCascade(m_name->currentText());
}

void ImPersonHonorDialog::on_name_currentTextChanged(const QString &text)
{
    runNameCascade(text);
}

void ImPersonHonorDialog::runNameCascade(const QString &name)
{
    qCDebug(kepPages) << "-------on_name_currentTextChanged------------";
    const bool honour = isHonour();
    if (!honour) {
        showRow(m_grade, false);
        m_grade->setCurrentIndex(0);
    }
    // With "其他" the declarer types both name and department, so the lookups below do not apply. An
    // honour may then be of any level, while an award keeps its level hidden.
    if (name.contains(otherName())) {
        showRow(m_rank, false);
        m_rank->setCurrentIndex(0);
        if (honour) {
            refill(m_grade, allLevels());
        }
        showRow(m_nameOther, true);
        freeDepartment(m_department, QStringLiteral("请输入"), departmentHint());
        return;
    }

    if (honour) {
        refill(m_grade, nationalLevel());
    }
    dropOtherName();
    const QString honourBody = awardingBodyOf(personalHonours(), name);
    const QStringList classes = awardClasses(name);
    // An award with classes but no honour body falls to the state council; a name with neither
    // passes an empty body.
    offerDepartment(m_department,
                    honourBody.isEmpty() && !classes.isEmpty() ? stateCouncil() : honourBody);
    if (name.contains(kNonPublicEconomyBuilders)) {
        m_department->setFixedHeight(50);
    }
    // Classes refill and show the class row. Without classes or a body it is cleared and hidden;
    // with a body alone it is left as it was.
    if (!classes.isEmpty()) {
        refill(m_rank, classes);
        showRow(m_rank, true);
    } else if (honourBody.isEmpty()) {
        showRow(m_rank, false);
        m_rank->setCurrentIndex(0);
    }
}
