/*
 * Joins the guidance from a table of lines and passes it, with the column name and the save
 * button, to the statement base class.
 */
#include "ImMainTechContriPage.h"

#include "ui_ImMainTechContriPage.h"

namespace {

// Seven lines, each ended by a line break; the first is indented.
QString guidance()
{
    // Adjacent literals join into one entry, so only a comma ends a line; dropping one would merge
    // two numbered points.
    static const char *const lines[] = {
        "  围绕弘扬工程师文化，准确、客观阐述个人在热爱祖国、敬业奉献、开拓创新、成果转化、"
        "技术传承等方面的主要情况，主要体现在相关方面的重点成果。必须包括以下内容，"
        "并可视情况增加内容：",
        "（一）拥护党的路线、方针、政策，矢志工程科技报国理想信念的具体实践。",
        "（二）在企业技术研发一线的先进事迹，在从业过程中遵守相关法律法规和技术规范、"
        "遵守工程伦理和职业道德的具体实践。",
        "（三）在专业领域技术研发，产品制造，工程项目规划、设计与实施过程中，提出的创新性技术、"
        "方法、方案等的情况。（具体指标、参数）",
        "（四）作为申报企业技术总负责人，在新产品、新装置、新材料、新技术等研发过程中实现的"
        "技术成果转化业绩。（具体指标、参数）",
        "（五）请区分团队成果，重点阐述个人在解决“卡脖子”技术难题、解决复杂工程问题、"
        "填补技术空白等方面发挥的主要作用。",
        "（六）推动团队人员培养或行业人才培养方面取得的成果。",
    };
    QString text;
    for (const char *line : lines) {
        // The break follows the last line too, so the text ends with an empty line.
        text += QString::fromUtf8(line) + QLatin1Char('\n');
    }
    return text;
}

} // namespace

ImMainTechContriPage::ImMainTechContriPage(QWidget *parent)
    : ImStatementPageBase(parent), m_ui(new Ui::ImMainTechContriPage)
{
    m_ui->setupUi(this);
    setUpStatement({QStringLiteral("mainTechContri"), guidance(), {}}, m_ui->saveButton);
}

ImMainTechContriPage::~ImMainTechContriPage() = default;
