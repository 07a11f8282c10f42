/*
 * Assembles the guidance line by line and passes it, with the column name and the save button, to
 * the statement base class.
 */
#include "ImMainTechLevelPage.h"

#include "ui_ImMainTechLevelPage.h"

namespace {

// Six lines, each indented and ended by a line break.
QString guidance()
{
    // The commas separate the entries; literals without one between them form a single line.
    static const char *const lines[] = {
        "围绕弘扬工匠精神，准确、客观阐述个人的技术技能水平以及在热爱祖国、敬业奉献、攻坚克难、"
        "追求卓越、技能传承等方面的主要情况，主要体现在相关方面的重点成果。必须包括以下内容，"
        "并可视情况增加内容：",
        "（一）积极拥护党的路线、方针、政策，矢志技能成才、技能报国的具体实践。",
        "（二）掌握的先进基础工艺或技能专长、绝招绝技，以及所产生的经济效益、社会效益、"
        "提质增效情况等。（具体事例、参数）",
        "（三）坚守企业生产一线，精益求精，遵守相关法律法规和技术规范、遵守伦理准则和职业道德的"
        "先进事迹。",
        "（四）所解决的关键工艺难题，总结出的先进操作技术方法，对旧工艺的技术革新情况，"
        "通过创新创造解决工艺或实践操作难题情况等。",
        "（五）技术技能传承成效，包括带徒传艺的规模、质量（具体事例）情况等。",
    };
    QString text;
    for (const char *line : lines) {
        // The indent is added here, so the entries must not carry their own or they would be
        // indented twice.
        text += QStringLiteral("  ") + QString::fromUtf8(line) + QLatin1Char('\n');
    }
    return text;
}

} // namespace

ImMainTechLevelPage::ImMainTechLevelPage(QWidget *parent)
    : ImStatementPageBase(parent), m_ui(new Ui::ImMainTechLevelPage)
{
    m_ui->setupUi(this);
    setUpStatement({QStringLiteral("mainTechLevel"), guidance(), {}}, m_ui->saveButton);
}

ImMainTechLevelPage::~ImMainTechLevelPage() = default;
