#include "KEPEdit.h"

#include "KEPBaseData.h"
#include "KEPCauseTexts.h"
#include "KEPDialogs.h"
#include "KEPEditContext.h"
#include "KEPEditLogging.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPRegistration.h"
#include "KEPSingletonManager.h"
#include "KEPUtils.h"
#include "KEPViewedFile.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

bool g_readOnlyForTesting = false;

// The layers below ask the facade through the edit context, from the moment
// the library is loaded; the facade itself is still made on first use.
const bool kEditFacadeHandedIn = [] {
    KEPEditContext::setReadOnlyQuery([] { return KEPEdit::getEdit()->isReadOnlyMode(); });
    KEPEditContext::setWidgetMonitor(
        [](QWidget *widget) { KEPEdit::getEdit()->monitorWidget(widget); });
    return true;
}();

const QString kCheckedMark = QStringLiteral("_CHECKED");

// What the header rows and the registration rows of the working file allow.
enum class FileVerdict {
    Open,
    // Two working-file headers: the older one goes, then the file opens.
    OpenKeepingNewestHeader,
    // A registration without header: the header is written, then it opens.
    OpenAddingHeader,
    Register,
    // The file could not be opened or read: the failure says why.
    Unopened,
    Checked,
    Unsupported,
};

bool isHandedIn(const KEP_Table_Header &header)
{
    return header.ShuJuKuMingCheng.contains(kCheckedMark);
}

bool isWorkingFileHeader(const KEP_Table_Header &header)
{
    return header.ShuJuKuMingCheng == KEPRegistration::clientKind();
}

// A file that has ever been handed in as a declaration is refused whatever
// else it holds; a working file holds one header of its own kind, two when a
// registration was once added beside an existing header.
FileVerdict judgeHeaders(const QList<KEP_Table_Header> &headers, bool registered)
{
    if (std::any_of(headers.cbegin(), headers.cend(), isHandedIn)) {
        return FileVerdict::Checked;
    }
    if (headers.size() > 2 || !std::all_of(headers.cbegin(), headers.cend(), isWorkingFileHeader)) {
        return FileVerdict::Unsupported;
    }
    if (!registered) {
        return FileVerdict::Register;
    }
    if (headers.isEmpty()) {
        return FileVerdict::OpenAddingHeader;
    }
    return headers.size() == 2 ? FileVerdict::OpenKeepingNewestHeader : FileVerdict::Open;
}

// Why the working file did not open or could not be read, on the file (or
// the folder where the cause lies), as the storage found it: a cause is
// never turned into another.
KEPFailure unopenedFailure(KEPFailure failure, const QString &path)
{
    if (!failure.failed()) {
        failure.cause = KEPCause::Failed;
    }
    if (failure.path.isEmpty()) {
        failure.path = path;
    }
    return failure;
}

// What the header rows and the registration say of the working file. The
// registration is read into the model's copy: a failed read never counts as
// a file without one, which would register over it.
FileVerdict judgeOpenFile(KEPMainModel *model, const QString &path,
                          QList<KEP_Table_Header> &headers, KEPFailure &failure)
{
    if (!model->m_pStorageWapper) {
        failure = unopenedFailure(model->openFailure(), path);
        return FileVerdict::Unopened;
    }
    const KEPResult<QList<KEP_Table_Header>> headerRows = model->getAllRecords<KEP_Table_Header>();
    if (headerRows.failed()) {
        failure = unopenedFailure(headerRows.failure(), path);
        return FileVerdict::Unopened;
    }
    headers.append(headerRows.value());
    const KEPResult<KEP_Table_Registration> registration = model->loadRegistration();
    if (registration.failed()) {
        failure = unopenedFailure(registration.failure(), path);
        return FileVerdict::Unopened;
    }
    return judgeHeaders(headers, registration.found());
}

// The start's refusal of the working file, once.
bool showStartRefusal(FileVerdict verdict, const KEPFailure &failure, const QString &path)
{
    switch (verdict) {
    case FileVerdict::Unopened:
        showFailure(nullptr, failure);
        return true;
    case FileVerdict::Checked:
        showFailure(nullptr, KEPFailure::of(KEPCause::NotDeclaration, path), KEPVerdict::HandedIn);
        return true;
    case FileVerdict::Unsupported:
        showFailure(nullptr, KEPFailure::of(KEPCause::NotDeclaration, path),
                    KEPVerdict::Unsupported);
        return true;
    default:
        return false;
    }
}

void keepNewestHeader(KEPMainModel *model, QList<KEP_Table_Header> headers)
{
    std::sort(headers.begin(), headers.end(),
              [](const KEP_Table_Header &a, const KEP_Table_Header &b) { return a.id < b.id; });
    for (int i = 0; i + 1 < headers.size(); ++i) {
        const KEPResult<> removed = model->deleteRecord(headers.at(i));
        if (!removed) {
            qCWarning(kepFacade) << "a second header could not be removed:"
                                 << removed.failure().detail;
        }
    }
}

// The header a registration writes, for a file whose registration row lost
// it; dated like the registration the judgement read.
KEPResult<> addMissingHeader(KEPMainModel *model)
{
    const KEP_Table_Registration &registration = model->getRegistration();
    KEP_Table_Header header = KEPRegistration::workingFileHeader(
        registration.JiHuaLeiXingBianMa, registration.ChuangJianShiJian.isEmpty()
                                             ? KEPUtils::getCurDateTime()
                                             : registration.ChuangJianShiJian);
    return model->insertRecord(header);
}

// The registration a first start has just stored, read back for its window:
// found, or the start ends with the cause (a registration that is not there
// after it was stored is a failed read of the file).
bool readStoredRegistration(KEPMainModel *model, const QString &path)
{
    const KEPResult<KEP_Table_Registration> registration = model->loadRegistration();
    if (registration.found()) {
        return true;
    }
    showFailure(nullptr, registration.failed() ? unopenedFailure(registration.failure(), path)
                                               : KEPFailure::of(KEPCause::Failed, path));
    return false;
}

// The item's name by its codes, not by the names stored beside them.
QString declarationTypeName(qint64 plan, qint64 item)
{
    const KEPBaseData *data = KEPBaseData::getData();
    if (item != ProjectItemNone && data->getProjectItemPlan(item) == plan) {
        const QString name = data->getProjectItemName(item);
        if (!name.isEmpty()) {
            return name;
        }
    }
    return data->getProjectPlanName(plan);
}

void showNoMainWindow(qint64 plan, qint64 item, const QString &path)
{
    const QString name = declarationTypeName(plan, item);
    // A plan no one knows is named by its code as the file stores it.
    const QString type = name.isEmpty() ? QStringLiteral("该申报类型（计划代码%1）").arg(plan)
                                        : QStringLiteral("“%1”").arg(name);
    KEPMessageBox::information(nullptr, QStringLiteral("提示"),
                               QStringLiteral("%1的填报窗口尚未提供，无法打开：%2")
                                   .arg(type, QDir::toNativeSeparators(path)));
}

// The viewing window's title says that it only shows the file, and which.
QString viewingTitle(const QString &title, const QString &path, bool workingFile)
{
    const QString name = QFileInfo(path).fileName();
    return workingFile ? QStringLiteral("%1（工作文件，只读查看：%2）").arg(title, name)
                       : QStringLiteral("%1（只读查看：%2）").arg(title, name);
}

} // namespace

KEPEdit *KEPEdit::getEdit()
{
    static KEPEdit edit;
    return &edit;
}

KEPEdit::~KEPEdit() = default;

bool KEPEdit::showEdit(int nProjectPlanType)
{
    qCDebug(kepFacade) << "=====showEdit start nProjectPlanType=" << nProjectPlanType << "======";
    KEPMainModel *model = KEPMainModel::getModel();
    QList<KEP_Table_Header> headers;
    const QString path = currentDbFilePath;
    KEPFailure failure;
    const FileVerdict verdict = judgeOpenFile(model, path, headers, failure);
    if (showStartRefusal(verdict, failure, path)) {
        return false;
    }
    if (verdict == FileVerdict::Register &&
        !(doRegistration(nProjectPlanType) && readStoredRegistration(model, path))) {
        return false;
    }
    if (verdict == FileVerdict::OpenKeepingNewestHeader) {
        keepNewestHeader(model, headers);
    }
    if (verdict == FileVerdict::OpenAddingHeader) {
        const KEPResult<> added = addMissingHeader(model);
        if (!added) {
            qCWarning(kepFacade) << "showEdit: the missing header could not be written:"
                                 << added.failure().detail;
        }
    }
    if (!headers.isEmpty() && verdict != FileVerdict::Register) {
        // The computer's name identifies the machine: not written.
        qCDebug(kepFacade) << "header ChuangJianShiJian:" << headers.last().ChuangJianShiJian;
    }

    // The registration the judgement read, or the one just stored.
    const KEP_Table_Registration &registration = model->getRegistration();
    const int planType = int(registration.JiHuaLeiXingBianMa);
    qCDebug(kepFacade) << "===== showEditInner real nProjectPlanType=" << planType << "======"
                       << " ChengXuBanBen:" << registration.ChengXuBanBen;
    // The device and declaration identifiers by their lengths only.
    qCDebug(kepFacade) << "SheBeiShiBieMa:" << registration.SheBeiShiBieMa.size()
                       << "characters, ShenBaoBiaoShi:" << registration.ShenBaoBiaoShi.size()
                       << "characters";
    return showEditInner(planType);
}

bool KEPEdit::showEditInner(int nProjectPlanType)
{
    Q_UNUSED(nProjectPlanType)
    // Building and showing the window is one act: a held file is waited for
    // once and said once, and its pages read what they could not read when
    // the user comes to them.
    const KEPMainModel::Act act;
    QDialog *window = KEPEditManager::getManager()->createNormalEdit();
    if (window == nullptr) {
        const KEP_Table_Registration &registration = KEPMainModel::getModel()->getRegistration();
        showNoMainWindow(registration.JiHuaLeiXingBianMa, registration.ShenBaoLeiXingBianMa,
                         currentDbFilePath);
        return false;
    }
    KEPSingletonManager::getManager()->attachWindow(window);
    window->showMaximized();
    return true;
}

bool KEPEdit::showEdit(QString strFilePath)
{
    // The file is judged and opened once: the window, its pages, the check
    // and the report read through this one viewing until the window closes.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    KEPViewedFile::Refusal refusal;
    const std::shared_ptr<KEPViewedFile> viewed = KEPViewedFile::open(strFilePath, &refusal);
    QGuiApplication::restoreOverrideCursor();
    if (!viewed) {
        // Each box names the file, or the folder where its copy could not
        // be made, with the cause as it was met.
        if (refusal.kind == KEPFileKind::ViewingCopy) {
            showFailure(nullptr, refusal.failure, KEPFileKind::ViewingCopy);
        } else {
            showFailure(nullptr, refusal.failure, KEPVerdict::NotViewed);
        }
        return false;
    }
    // The editor's own file, when one is open for editing: the model returns
    // to it afterwards. A process that only views opens no other file.
    const KEPMainModel *before = KEPMainModel::madeModel();
    const QString workingFile =
        before != nullptr && before->m_pStorageWapper && !before->isViewing() ? currentDbFilePath
                                                                              : QString();
    const KEP_Table_Registration editing =
        workingFile.isEmpty() ? KEP_Table_Registration() : before->getRegistration();

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    KEPMainModel *model = KEPMainModel::viewModel(viewed->wrapper());
    QPointer<QDialog> window;
    // The registration the viewing judged, read into the model's copy; a
    // failed read is told with its cause.
    KEPResult<KEP_Table_Registration> registration = model->loadRegistration();
    registration.nameFile(strFilePath);
    if (registration.found()) {
        window = KEPEditManager::getManager()->createExecReadOnlyEdit();
    }
    QGuiApplication::restoreOverrideCursor();

    if (!registration.found()) {
        showFailure(nullptr,
                    registration.failed() ? registration.failure()
                                          : KEPFailure::of(KEPCause::NotDeclaration, strFilePath),
                    KEPVerdict::NotViewed);
    } else if (window.isNull()) {
        showNoMainWindow(viewed->plan(), viewed->item(), strFilePath);
    }
    const bool shown = !window.isNull();
    if (shown) {
        window->setWindowTitle(
            viewingTitle(window->windowTitle(), viewed->path(), viewed->isWorkingFile()));
        // Maximised like the editing window: at its natural size the tab tree
        // needs arrows and a sideways scroll.
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        KEPSingletonManager::getManager()->attachWindow(window);
        KEPModalRunner::exec(window);
        // Closing ends read-only mode; the pages go before the model lets go
        // of the viewed file.
        if (window) {
            window->close();
            delete window;
        }
    }
    // The private copy goes with the viewing; a later viewing judges the
    // file again.
    model->endViewing();
    if (!workingFile.isEmpty()) {
        model->resetDb(workingFile, KEPOpenMode::ReadWrite);
        // The editor's window was built for the registration it read: where
        // it cannot be read again, the model keeps that one, and a failure
        // is told with its cause.
        const KEPResult<KEP_Table_Registration> again = model->loadRegistration();
        if (!again.found()) {
            model->restoreRegistration(editing);
            showFailure(nullptr, again.failure());
        }
    }
    return shown;
}

bool KEPEdit::showQiMingEdit()
{
    return showEdit(ProjectPlanQiMing);
}

bool KEPEdit::showHaiWaiYinCaiEdit()
{
    return showEdit(ProjectPlanHaiWaiYinCai);
}

bool KEPEdit::verifyDeclarer(int nProjectPlanType)
{
    Q_UNUSED(nProjectPlanType)
    return KEPFieldCheckService::getService()->checkAll();
}

bool KEPEdit::monitorWidget(QWidget *pWidget)
{
    if (pWidget != nullptr) {
        pWidget->installEventFilter(KEPEditManager::getManager());
    }
    return true;
}

bool KEPEdit::isReadOnlyMode() const
{
    return g_readOnlyForTesting || KEPEditManager::getManager()->isReadOnlyMode();
}

void KEPEdit::setReadOnlyModeForTesting(bool on)
{
    g_readOnlyForTesting = on;
}
