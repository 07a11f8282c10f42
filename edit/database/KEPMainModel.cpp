/*
 * Keeps the one model of the process and the storage it works on, which is either opened here by
 * path or handed in already open for viewing. currentDbFilePath, m_pStorageWapper, m_viewing and
 * the failure members describe one state together, so whatever changes the file has to set them
 * together. getModel() opens a missing storage on demand, but neither during a viewing nor again
 * for a request that has already failed. Acts group operations, so that what is held for them is
 * dropped, and failures are told, once per outermost act.
 */
#include "KEPMainModel.h"

#include "KEPConfig.h"
#include "KEPStorageLogging.h"
#include "KEPStorageManager.h"

#include <QFileInfo>

#include <utility>

QString currentDbFilePath;

namespace {

const qint64 kItemChuangXin = 1;
const qint64 kItemChuangYe = 2;
const qint64 kItemIcAndAi = 0x3000;

// Null until the constructor runs, which lets madeModel() tell whether a model exists without
// making one and opening a file.
KEPMainModel *g_madeModel = nullptr;
// The viewed file the model is first made on, if any.
std::shared_ptr<KEPStorageWrapper> g_firstViewed;

} // namespace

KEPMainModel::KEPMainModel()
{
    // Set before the file is opened, so madeModel() already answers while the open is running.
    g_madeModel = this;
    if (g_firstViewed) {
        // The exchange empties the global. Otherwise it would keep a share of the viewed storage,
        // and endViewing() could not let the file go.
        view(std::exchange(g_firstViewed, nullptr));
    } else {
        CreateStorage();
    }
}

KEPMainModel *KEPMainModel::madeModel()
{
    return g_madeModel;
}

KEPMainModel *KEPMainModel::viewModel(const std::shared_ptr<KEPStorageWrapper> &viewed)
{
    if (g_madeModel == nullptr) {
        // Left for the constructor to pick up. Making the model first and calling view()
        // afterwards would open the current or default file on the way.
        g_firstViewed = viewed;
        return getModel();
    }
    g_madeModel->view(viewed);
    return g_madeModel;
}

KEPMainModel *KEPMainModel::getModel()
{
    static KEPMainModel model;
    // A failed open is not repeated on each call, only once the request differs. If a missing file
    // failed, calls do nothing until it appears; if a file of 0 bytes failed, growing to 4096
    // bytes is enough for a new try.
    if (!model.m_pStorageWapper && !model.m_viewing &&
        !(model.m_failedOpen && *model.m_failedOpen == model.currentRequest()))
        model.CreateStorage();
    return &model;
}

bool KEPMainModel::OpenRequest::operator==(const OpenRequest &other) const
{
    return path == other.path && exists == other.exists && size == other.size &&
           modified == other.modified;
}

KEPMainModel::OpenRequest KEPMainModel::currentRequest() const
{
    OpenRequest request;
    // The same fallback as in CreateStorage(), but without writing the default path to
    // currentDbFilePath.
    request.path = currentDbFilePath.isEmpty() ? KEPConfig::getConfig(QString())->getDefDBFilePath()
                                               : currentDbFilePath;
    const QFileInfo file(request.path);
    request.exists = file.exists();
    if (request.exists) {
        request.size = file.size();
        request.modified = file.lastModified();
    }
    return request;
}

bool KEPMainModel::CreateStorage()
{
    if (currentDbFilePath.isEmpty())
        currentDbFilePath = KEPConfig::getConfig(QString())->getDefDBFilePath();
    qCDebug(kepStorage) << "CreateStorage KEPMainModel path:" << currentDbFilePath;
    return openCurrentFile();
}

bool KEPMainModel::openCurrentFile()
{
    // What is held was gathered with the storage before and must not be given out for the new one.
    m_heldFirstRecords.clear();
    m_actHeld = KEPFailure();
    KEPStorageManager *manager = KEPStorageManager::instance();
    KEPOpened<KEPStorageWrapper> opened = manager->getStorageWrapper(currentDbFilePath);
    m_pStorageWapper = opened.take();
    if (m_pStorageWapper) {
        m_failedOpen.reset();
        m_openFailure = KEPFailure();
    } else {
        // Taken after the attempt, so getModel() compares with the file as the failed open left
        // it.
        m_failedOpen = currentRequest();
        m_openFailure = opened.failure();
    }
    return m_pStorageWapper != nullptr;
}

void KEPMainModel::resetDb(QString path, KEPOpenMode mode)
{
    // A file given to view is opened once, by its viewing (view()), never
    // by its path here.
    if (mode != KEPOpenMode::ReadWrite) {
        qCWarning(kepStorage) << "resetDb: a file is viewed through its viewing, not by path";
        // Leaves the model viewing with no storage, which also keeps getModel() from opening a
        // file by path afterwards.
        view(nullptr, KEPFailure::of(KEPCause::Failed, path));
        return;
    }
    currentDbFilePath = path;
    m_viewing = false;
    // Gives up the model's share of the old storage before the next open. Others that share the
    // wrapper still keep it alive.
    m_pStorageWapper.reset();
    qCDebug(kepStorage) << "m_pStorageWapper use_count: " << m_pStorageWapper.use_count();
    openCurrentFile();
    qCDebug(kepStorage) << "resetDb KEPMainModel path:" << currentDbFilePath;
}

// Without `viewed` the model still counts as viewing and has a failure to show: the one passed in
// or, if that is none, a general one for the path. currentDbFilePath is therefore set before
// m_openFailure, which uses it.
void KEPMainModel::view(const std::shared_ptr<KEPStorageWrapper> &viewed, const KEPFailure &failure)
{
    m_heldFirstRecords.clear();
    m_actHeld = KEPFailure();
    m_failedOpen.reset();
    m_viewing = true;
    m_pStorageWapper = viewed;
    currentDbFilePath = viewed ? viewed->filePath() : failure.path;
    m_openFailure = viewed             ? KEPFailure()
                    : failure.failed() ? failure
                                       : KEPFailure::of(KEPCause::Failed, currentDbFilePath);
    qCDebug(kepStorage) << "view KEPMainModel path:" << currentDbFilePath;
}

void KEPMainModel::endViewing()
{
    if (!m_viewing)
        return;
    // m_viewing stays true on purpose: with it false, the next getModel() would find no storage
    // and open currentDbFilePath by name.
    m_heldFirstRecords.clear();
    m_pStorageWapper.reset();
    m_openFailure = KEPFailure::of(KEPCause::Failed, currentDbFilePath);
}

KEPResult<KEP_Table_Registration> KEPMainModel::loadRegistration()
{
    KEPResult<KEP_Table_Registration> read = getFirstRecord<KEP_Table_Registration>();
    // A failed read keeps the registration of the last good one, and the item tests below answer
    // from that copy. They do not read the file, so after a change they follow only once this has
    // run again.
    if (read.ok())
        m_registration = read.value();
    return read;
}

bool KEPMainModel::isChuangXinItem() const
{
    return m_registration.ShenBaoLeiXingBianMa == kItemChuangXin;
}

bool KEPMainModel::isChuangYeItem() const
{
    return m_registration.ShenBaoLeiXingBianMa == kItemChuangYe;
}

bool KEPMainModel::isIcAndAiItem() const
{
    return m_registration.ShenBaoLeiXingBianMa == kItemIcAndAi;
}

KEPTransactionGuard KEPMainModel::transaction() const
{
    return KEPTransactionGuard(m_pStorageWapper ? m_pStorageWapper->storage() : nullptr);
}

KEPResult<> KEPMainModel::readColumns(const KEPTableDef &def, const QVector<int> &columns,
                                      const std::function<bool(const KEPStatement &)> &row)
{
    return operate<KEPResult<>>(
        [&](KEPStorageWrapper &w) { return w.readColumns(def, columns, row); });
}

bool KEPMainModel::toTellFailure()
{
    // Outside an act every failure is to be told. Within one, nested acts included, three failures
    // give true, false, false. The call itself uses up the one telling, so ask only when about to
    // tell.
    if (m_acts == 0)
        return true;
    const bool first = !m_actTold;
    m_actTold = true;
    return first;
}

QString KEPMainModel::notifyPath() const
{
    return m_pStorageWapper ? m_pStorageWapper->filePath() : currentDbFilePath;
}

// Acts nest by count; the model must outlive each of them.
KEPMainModel::Act::Act(KEPMainModel *model) : m_model(model)
{
    ++m_model->m_acts;
}

KEPMainModel::Act::~Act()
{
    // Only the outermost act clears up: with two nested, the inner end goes from 2 to 1 and keeps
    // what is held, the outer from 1 to 0 and drops it.
    if (--m_model->m_acts == 0) {
        m_model->m_heldFirstRecords.clear();
        m_model->m_actHeld = KEPFailure();
        m_model->m_actTold = false;
    }
}
