#include "KEPEdit.h"

#include "KEPBaseData.h"
#include "KEPDialogs.h"
#include "KEPEditContext.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPRegistration.h"
#include "KEPSingletonManager.h"
#include "KEPUtils.h"
#include "KEPWriteRefusal.h"

#include <QDebug>
#include <QDialog>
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
    Unreadable,
    // The file system refused a write the opening needs (a schema repair).
    ReadOnly,
    DiskFull,
    Checked,
    Unsupported,
};

struct Refusal
{
    FileVerdict verdict;
    const char *title;
    const char *text;
    bool namesFile;
};

const Refusal kRefusals[] = {
    {FileVerdict::Unreadable, "文件无法读取",
     "无法读取申报文件，文件可能已损坏或不是本客户端的申报文件：\n%1", true},
    {FileVerdict::ReadOnly, "文件无法写入", "申报文件不可写入（只读）：%1", true},
    {FileVerdict::DiskFull, "磁盘空间不足", "磁盘空间不足，未能保存：%1", true},
    {FileVerdict::Checked, "文件格式校验失败", "文件格式校验失败，请删除非法文件后重新填写!", false},
    {FileVerdict::Unsupported, "文件格式不正确", "不支持文件版本", false},
};

bool isRefusal(FileVerdict verdict)
{
    return std::any_of(std::begin(kRefusals), std::end(kRefusals),
                       [verdict](const Refusal &r) { return r.verdict == verdict; });
}

void showRefusal(FileVerdict verdict, const QString &path)
{
    for (const Refusal &refusal : kRefusals) {
        if (refusal.verdict == verdict) {
            const QString text = QString::fromUtf8(refusal.text);
            KEPMessageBox::information(nullptr, QString::fromUtf8(refusal.title),
                                       refusal.namesFile ? text.arg(path) : text);
        }
    }
}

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
FileVerdict judgeHeaders(const QList<KEP_Table_Header> &headers, int registrations)
{
    if (std::any_of(headers.cbegin(), headers.cend(), isHandedIn)) {
        return FileVerdict::Checked;
    }
    if (headers.size() > 2 || !std::all_of(headers.cbegin(), headers.cend(), isWorkingFileHeader)) {
        return FileVerdict::Unsupported;
    }
    if (registrations == 0) {
        return FileVerdict::Register;
    }
    if (headers.isEmpty()) {
        return FileVerdict::OpenAddingHeader;
    }
    return headers.size() == 2 ? FileVerdict::OpenKeepingNewestHeader : FileVerdict::Open;
}

// A file the file system would not let us write is named so: only a file
// that could not be read is called damaged.
FileVerdict unopenedVerdict(KEPMainModel *model)
{
    switch (writeRefusalOf(model->lastError())) {
    case KEPWriteRefusal::ReadOnly:
        return FileVerdict::ReadOnly;
    case KEPWriteRefusal::DiskFull:
        return FileVerdict::DiskFull;
    case KEPWriteRefusal::None:
        break;
    }
    return FileVerdict::Unreadable;
}

// A failed read never counts as an empty file: that would register over it.
FileVerdict judgeOpenFile(KEPMainModel *model, QList<KEP_Table_Header> &headers)
{
    if (!model->m_pStorageWapper || !model->getAllRecords(headers)) {
        return unopenedVerdict(model);
    }
    const int registrations = model->getRecordCount<KEP_Table_Registration>();
    if (registrations < 0) {
        return unopenedVerdict(model);
    }
    return judgeHeaders(headers, registrations);
}

void keepNewestHeader(KEPMainModel *model, QList<KEP_Table_Header> headers)
{
    std::sort(headers.begin(), headers.end(),
              [](const KEP_Table_Header &a, const KEP_Table_Header &b) { return a.id < b.id; });
    for (int i = 0; i + 1 < headers.size(); ++i) {
        model->deleteRecord(headers.at(i));
    }
}

// The header a registration writes, for a file whose registration row lost
// it; dated like the registration.
bool addMissingHeader(KEPMainModel *model)
{
    model->loadRegistration();
    const KEP_Table_Registration &registration = model->getRegistration();
    KEP_Table_Header header = KEPRegistration::workingFileHeader(
        registration.JiHuaLeiXingBianMa, registration.ChuangJianShiJian.isEmpty()
                                             ? KEPUtils::getCurDateTime()
                                             : registration.ChuangJianShiJian);
    return model->insertRecord(header);
}

void showNoMainWindow(const KEP_Table_Registration &registration)
{
    const QString item = registration.ShenBaoLeiXingMingCheng.isEmpty()
                             ? QStringLiteral("该申报类型")
                             : QStringLiteral("“%1”").arg(registration.ShenBaoLeiXingMingCheng);
    KEPMessageBox::information(nullptr, QStringLiteral("提示"),
                               QStringLiteral("%1的填报窗口尚未提供，无法打开。").arg(item));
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
    qDebug() << "=====showEdit start nProjectPlanType=" << nProjectPlanType << "======";
    KEPMainModel *model = KEPMainModel::getModel();
    QList<KEP_Table_Header> headers;
    const FileVerdict verdict = judgeOpenFile(model, headers);
    if (isRefusal(verdict)) {
        showRefusal(verdict, currentDbFilePath);
        return false;
    }
    if (verdict == FileVerdict::Register && !doRegistration(nProjectPlanType)) {
        return false;
    }
    if (verdict == FileVerdict::OpenKeepingNewestHeader) {
        keepNewestHeader(model, headers);
    }
    if (verdict == FileVerdict::OpenAddingHeader && !addMissingHeader(model)) {
        qDebug() << "showEdit: the missing header could not be written:" << model->lastError();
    }
    if (!headers.isEmpty() && verdict != FileVerdict::Register) {
        qDebug() << "compute name:" << headers.last().DianNaoMingCheng
                 << " ChuangJianShiJian:" << headers.last().ChuangJianShiJian;
    }

    model->loadRegistration();
    const KEP_Table_Registration &registration = model->getRegistration();
    const int planType = int(registration.JiHuaLeiXingBianMa);
    qDebug() << "===== showEditInner real nProjectPlanType=" << planType << "======"
             << " ChengXuBanBen:" << registration.ChengXuBanBen;
    qDebug() << "SheBeiShiBieMa:" << registration.SheBeiShiBieMa
             << " ShenBaoBiaoShi:" << registration.ShenBaoBiaoShi;
    return showEditInner(planType);
}

bool KEPEdit::showEditInner(int nProjectPlanType)
{
    Q_UNUSED(nProjectPlanType)
    QDialog *window = KEPEditManager::getManager()->createNormalEdit();
    if (window == nullptr) {
        showNoMainWindow(KEPMainModel::getModel()->getRegistration());
        return false;
    }
    KEPSingletonManager::getManager()->attachWindow(window);
    window->showMaximized();
    return true;
}

bool KEPEdit::showEdit(QString strFilePath)
{
    KEPMainModel *model = KEPMainModel::getModel();
    const QString workingFile = currentDbFilePath;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    model->resetDb(strFilePath, KEPOpenMode::ReadOnly);
    const bool readable = model->m_pStorageWapper != nullptr;
    QPointer<QDialog> window;
    if (readable) {
        model->loadRegistration();
        window = KEPEditManager::getManager()->createExecReadOnlyEdit();
    }
    QGuiApplication::restoreOverrideCursor();

    if (!readable) {
        showRefusal(FileVerdict::Unreadable, strFilePath);
    } else if (window.isNull()) {
        showNoMainWindow(model->getRegistration());
    }
    const bool shown = !window.isNull();
    if (shown) {
        // Maximised like the editing window: at its natural size the tab tree
        // needs arrows and a sideways scroll.
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        KEPSingletonManager::getManager()->attachWindow(window);
        KEPModalRunner::exec(window);
        // Closing ends read-only mode; the pages go before the model returns
        // to the working file.
        if (window) {
            window->close();
            delete window;
        }
    }
    model->resetDb(workingFile, KEPOpenMode::ReadWrite);
    model->loadRegistration();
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
