/*
 * Pairs one long text column with its guidance and leaves the rest to the statement base class.
 */
#include "ImIntroductionPage.h"

#include "ui_ImIntroductionPage.h"

namespace {

const char *const kGuidance =
    "  准确、客观阐述申报人任职/管理申报企业期间，引领申报企业走“专精特新”发展道路的主要情况，"
    "围绕爱国敬业、勇于创新、攻坚克难、追求卓越、履行社会责任、拓展国际视野等方面，"
    "体现所取得的突出成就、典型成果等。必须包括以下内容，并可视情况增加内容：\n"
    "（一）贯彻落实党的路线、方针、政策，依法合规经营、合法纳税的情况。（重点成果、典型事例）\n"
    "（二）在科技创新、市场创新、产品创新、管理创新、科技成果转化等方面的成就。"
    "（具体数量、指标、参数等）\n"
    "（三）潜心攻关“卡脖子”技术难题、填补技术空白的情况，以及所取得的突破性成果。"
    "（具体指标、参数）\n"
    "（四）在服务国家战略、承担社会责任等方面的情况。\n"
    "（五）在企业品牌树立、质量管理、安全生产等方面的成果。\n"
    "（六）带动企业参与对外开放、拓展国际市场的创新举措，以及企业产品和服务的国际影响力情况。";

} // namespace

ImIntroductionPage::ImIntroductionPage(QWidget *parent)
    : ImStatementPageBase(parent), m_ui(new Ui::ImIntroductionPage)
{
    m_ui->setupUi(this);
    // The column is named by a string, so it must match the record's spelling. The save button
    // exists only after setupUi, which therefore runs first.
    setUpStatement({QStringLiteral("introduction"), QString::fromUtf8(kGuidance), {}},
                   m_ui->saveButton);
}

ImIntroductionPage::~ImIntroductionPage() = default;
