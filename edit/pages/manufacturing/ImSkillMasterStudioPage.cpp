/*
 * Lets the declarer write the studio plan directly on the page, without a list or row dialog. The
 * constructor puts hints on the fields and binds them to the single Declarer_ImSkillMasterStudio
 * record; checkBeforeSave() then judges the studio area before anything is stored.
 */
#include "ImSkillMasterStudioPage.h"

#include "ui_ImSkillMasterStudioPage.h"

#include "ImDecimalCheck.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

namespace {

// A hint shown both in the empty field and over it.
template <class W> void setHint(W *field, const QString &hint)
{
    // The placeholder shows only while the field is empty; the tool tip keeps the hint within
    // reach after typing starts.
    field->setPlaceholderText(hint);
    field->setToolTip(hint);
}

} // namespace

QString ImSkillMasterStudioPage::workPlanHint()
{
    // Four points, one per line. The last is split over two literals without a line break, so it
    // reads as one paragraph.
    return QStringLiteral("包括不限于以下内容：\n"
                          "（一）未来两年工作目标（总体目标、工作方式、预期成果等）\n"
                          "（二）拟解决的基础制造工艺或实践操作难题（主要技术参数、指标）\n"
                          "（三）工作室成立的必要性及前景作用（关键基础工艺急需紧缺性等）\n"
                          "（四）现有基础优势（申报人在该领域技术技能经验和工作基础，企业团队基础、"
                          "研发投入和成果积累情况等）");
}

ImSkillMasterStudioPage::ImSkillMasterStudioPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImSkillMasterStudioPage)
{
    m_ui->setupUi(this);
    setHint(m_ui->workPlan, workPlanHint());
    setHint(m_ui->mainWorkDirections,
            QStringLiteral("须对应《产业基础创新发展目录》中“基础制造工艺及装备”所列方向"));
    setHint(m_ui->fundUtilizationPlan, QStringLiteral("包括经费的专项管理办法、计划用途等。"));
    setHint(
        m_ui->entSupportSitu,
        QStringLiteral("企业拟给予技能大师工作室配套的硬软件、场地、资金、政策等支持和激励措施。"));
    setHint(m_ui->studioArea, QStringLiteral("工作室面积（㎡） 请保留两位小数。"));
    bindSingleRecordPage<Declarer_ImSkillMasterStudio>(this, m_ui->saveButton);
    m_ui->label_5->hide();
}

ImSkillMasterStudioPage::~ImSkillMasterStudioPage() = default;

bool ImSkillMasterStudioPage::checkBeforeSave()
{
    // The field is passed by name, so it must match the form's object name. An area of 120.50
    // passes, while 120.505 is refused.
    return ImDecimalCheck::check(this, {QStringLiteral("studioArea")});
}
