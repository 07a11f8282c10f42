#include "SharedFinishedPage.h"

#include "ui_SharedFinishedPage.h"

#include "KEPBaseData.h"
#include "KEPCauseTexts.h"
#include "KEPDeclarationFile.h"
#include "KEPDialogs.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPPrintPreviewDialog.h"
#include "KEPReportLoading.h"
#include "KEPResource.h"

#include <QFileInfo>

namespace {

const QString kTitle = QStringLiteral("提示");
const QString kChangeTarget = QStringLiteral("请更换生成位置重新生成。");

// Whether the cause lies at the target's place (the target, or its folder):
// only there can another place help.
bool liesAtTarget(const KEPFailure &failure, const QString &target)
{
    const QFileInfo chosen(target);
    const QString at = QFileInfo(failure.path).absoluteFilePath();
    return at == chosen.absoluteFilePath() || at == chosen.absolutePath();
}

} // namespace

SharedFinishedPage::SharedFinishedPage(QWidget *parent)
    : QWidget(parent), ui(new Ui::SharedFinishedPageClass)
{
    ui->setupUi(this);
    connect(ui->dataCheckButton, &QPushButton::clicked, this, &SharedFinishedPage::onVerifyData);
    connect(ui->printPreviewButton, &QPushButton::clicked, this,
            &SharedFinishedPage::onPrintPreview);
    connect(ui->createFileButton, &QPushButton::clicked, this, &SharedFinishedPage::onCreateFile);
    connect(ui->modifyRegisterInfoButton, &QCommandLinkButton::clicked, this,
            &SharedFinishedPage::onModifyRegisterInfo);
    ui->modifyRegisterInfoButton->hide();
    offer(false, false);
}

SharedFinishedPage::~SharedFinishedPage()
{
    delete ui;
}

void SharedFinishedPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    offer(false, false);
    ui->modifyRegisterInfoButton->setEnabled(false);
}

void SharedFinishedPage::offer(bool preview, bool generation)
{
    ui->printPreviewButton->setEnabled(preview);
    ui->createFileButton->setEnabled(generation);
}

void SharedFinishedPage::inform(const QString &text)
{
    KEPMessageBox::information(this, kTitle, text);
}

void SharedFinishedPage::warn(const QString &text)
{
    KEPMessageBox::warning(this, kTitle, text);
}

bool SharedFinishedPage::passesCheck(const QString &failure)
{
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    if (service->checkAll()) {
        return true;
    }
    // A stop at unsaved input, at a file that could not be read or at a text
    // beyond its bound has told the user its own cause; a field that can say
    // what is wrong with its text says it.
    if (!service->stoppedAtUnsavedInput() && !service->stoppedAtFailedRead() &&
        !service->stoppedAtBeyondBound()) {
        const QString problem = service->stoppedAtProblem();
        warn(problem.isEmpty() ? failure : problem);
    }
    return false;
}

bool SharedFinishedPage::onModifyRegisterInfo()
{
    return true;
}

bool SharedFinishedPage::onVerifyData()
{
    if (passesCheck(QStringLiteral("填报数据不完整，请补充信息后再次校验。"))) {
        inform(QStringLiteral("数据校验成功"));
        offer(true, true);
    } else {
        offer(false, false);
    }
    return true;
}

bool SharedFinishedPage::onPrintPreview()
{
    offer(false, false);
    if (!passesCheck(
            QStringLiteral("填报数据不完整，请补充信息后再次校验，通过校验后再打印预览。"))) {
        offer(true, false);
        return false;
    }
    KEPPrintPreviewDialog dialog(this);
    dialog.setCredentialsProvider(std::make_unique<KEPDbCredentialsProvider>());
    // Without a template the dialog still opens, empty; the warning has said why.
    loadPrintTemplate(dialog.getReportEngine());
    KEPModalRunner::exec(&dialog);
    offer(true, true);
    return true;
}

bool SharedFinishedPage::loadPrintTemplate(KEPReport::ReportEngine *engine)
{
    const KEP_Table_Registration &registration = KEPMainModel::getModel()->getRegistration();
    const int item = int(registration.ShenBaoLeiXingBianMa);
    const int code = int(registration.ShenBaoZiLeiXingBianMa) | item;
    const QByteArray bytes = KEPResource::getResource()->getPrintTemplate(code);
    if (bytes.isEmpty()) {
        warn(QStringLiteral("没有找到type=%1的报表资源").arg(item));
        return false;
    }
    // A viewed file is read only through its private copy, never by name.
    QByteArray pointed =
        KEPReportLoading::pointAtDeclarationFile(bytes, KEPReportLoading::modelReadFile());
    engine->loadFromByteArray(&pointed);
    if (code == ProjectItemTelt) {
        const QString names = registration.ShenBaoZiLeiXingMingCheng;
        KEPReport::IDataSourceManager *data = engine->dataManager();
        data->setReportVariable(QStringLiteral("subTypeIc"),
                                KEPReportLoading::integratedCircuitBox(names));
        data->setReportVariable(QStringLiteral("subTypeAi"),
                                KEPReportLoading::artificialIntelligenceBox(names));
    }
    return true;
}

QString SharedFinishedPage::askTarget()
{
    return KEPFileDialog::getSaveFileName(this, QStringLiteral("选择生成位置"), QString(),
                                          QStringLiteral("申报文件(*.KEP)"), QStringLiteral("KEP"));
}

bool SharedFinishedPage::onCreateFile()
{
    // Whatever follows, the check has moved through other pages.
    offer(false, false);
    if (!passesCheck(QStringLiteral("填报数据不完整，请补充信息后再次校验，通过校验后再生成。"))) {
        return false;
    }
    // The dialog has added the suffix before asking about a file it replaces.
    const QString target = askTarget();
    if (target.isEmpty()) {
        return false;
    }
    const KEPFailure failure = KEPDeclarationFile::generate(currentDbFilePath, target);
    if (!failure.failed()) {
        inform(QStringLiteral("生成完成。"));
        return true;
    }
    const KEPCauseText shown = causeText(failure, KEPVerdict::Generated);
    const QString text =
        liesAtTarget(failure, target) ? shown.text + QLatin1Char('\n') + kChangeTarget : shown.text;
    KEPMessageBox::warning(this, shown.title, text);
    // A target that is no file to replace (or none of the user's to
    // replace), or whose file was taken away meanwhile, was not written at
    // all.
    return failure.cause != KEPCause::SameFile && failure.cause != KEPCause::Replaced &&
           failure.cause != KEPCause::NotRegular && failure.cause != KEPCause::IsFolder &&
           failure.cause != KEPCause::NotReplaceable;
}
