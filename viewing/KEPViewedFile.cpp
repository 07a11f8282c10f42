#include "KEPViewedFile.h"

#include "KEPBaseData.h"
#include "KEPFileUtils.h"
#include "KEPHeldFolder.h"
#include "KEPRegistrationRecords.h"
#include "KEPStorageDefinition.h"
#include "KEPStorageFailure.h"
#include "KEPStorageLogging.h"
#include "KEPStorageWrapper.h"
#include "KEPTemporaryCopies.h"
#include "KEPUserFolders.h"
#include "KEPViewedCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cerrno>

namespace {

// The header kinds of a working file and of a handed-in file.
const QString kClientKind = QStringLiteral("KEP_CLIENT");
const QString kCheckedMark = QStringLiteral("_CHECKED");

// A failure that lies in the copy or its folder is the copy's; one on the
// file itself (held, its last write not finished, not read) is the file's.
KEPViewedFile::Refusal copyRefusal(const KEPFailure &failure, const QString &path)
{
    return {failure, failure.path == path ? KEPFileKind::Declaration : KEPFileKind::ViewingCopy};
}

// Each header row is a working file's or a handed-in file's.
bool isDeclarationHeader(const KEP_Table_Header &header)
{
    return header.ShuJuKuMingCheng == kClientKind || header.ShuJuKuMingCheng.contains(kCheckedMark);
}

// Whether the file holds the table, as SQLite's own schema of the file says
// (no statement runs); the untrusted opening let no view or virtual table
// stand under a declaration's table name.
bool holdsTable(const KEPStorageWrapper &wrapper, const QString &name)
{
    return sqlite3_table_column_metadata(wrapper.storage()->handle(), "main",
                                         name.toUtf8().constData(), nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool isKnownPlan(qint64 plan)
{
    // A registration without plan code is taken for the special support plan.
    return plan == ProjectPlanNone || !KEPBaseData::getData()->getProjectPlanName(plan).isEmpty();
}

} // namespace

int KEPViewedFile::removeStaleCopies()
{
    // Where no viewing ever made the folder, nothing is made for the sweep;
    // where it stands, it is judged and swept through its descriptor.
    if (!QFileInfo(KEPUserFolders::viewedCopiesFolder()).isDir()) {
        return 0;
    }
    KEPFailure entered;
    const std::shared_ptr<KEPHeldFolder> held =
        KEPUserFolders::heldCacheFolder(QStringLiteral("viewed-copies"), &entered);
    return held ? KEPTemporaryCopies::removeStaleFrom(*held) : 0;
}

std::shared_ptr<KEPStorageWrapper> KEPViewedFile::openSnapshot(const QString &path,
                                                               Refusal *refusal)
{
    *refusal = Refusal();
    KEPFailure entered;
    // The copy is made, read and removed through the folder held, whatever
    // is renamed above it meanwhile.
    const std::shared_ptr<KEPHeldFolder> held =
        KEPUserFolders::heldCacheFolder(QStringLiteral("viewed-copies"), &entered);
    const QString folder = held ? held->path() : QString();
    std::shared_ptr<KEPTemporaryCopies::HeldCopy> copy;
    int error = 0;
    if (held) {
        KEPTemporaryCopies::removeStaleFrom(*held);
        errno = 0;
        copy = KEPTemporaryCopies::HeldCopy::create(held, QStringLiteral("viewed"));
        error = errno;
    }
    if (!copy) {
        // A file that is not to be read says so before the copy's folder.
        const KEPChosenFile chosen = KEPFileUtils::judgeChosenFile(path);
        *refusal =
            !chosen.isRead()
                ? Refusal{chosen.failure, KEPFileKind::Declaration}
                : copyRefusal(folder.isEmpty() ? entered : KEPFailure::inFolder(folder, error),
                              path);
        return nullptr;
    }
    const KEPChosenCopy copied = KEPViewedCopy::take(path, kMostBytes, copy.get(), folder);
    copy->close();
    if (!copied.chosen.isRead()) {
        refusal->failure = copied.chosen.failure;
        return nullptr;
    }
    if (copied.failure.failed()) {
        *refusal = copyRefusal(copied.failure, path);
        return nullptr;
    }
    try {
        // The copy, and what SQLite kept beside it, goes after the storage.
        std::shared_ptr<KEPStorage> storage(initStorage(copy->sqliteName()).release(),
                                            [copy](KEPStorage *opened) { delete opened; });
        storage->open(KEPOpenMode::ReadOnly, KEPMissingFile::Fail);
        // Named by the chosen path: the user knows the file by it.
        return std::make_shared<KEPStorageWrapper>(path, storage);
    } catch (const KEPStorageError &e) {
        refusal->failure = storageFailure(e.code(), e.systemError(), QString::fromUtf8(e.what()),
                                          path, e.refusal());
    } catch (const std::exception &e) {
        refusal->failure = KEPFailure::of(KEPCause::Failed, path);
        refusal->failure.detail = QString::fromUtf8(e.what());
    }
    qCDebug(kepStorage) << "viewed file not opened:" << path << refusal->failure.detail;
    return nullptr;
}

std::shared_ptr<KEPViewedFile> KEPViewedFile::open(const QString &path, Refusal *refusal)
{
    std::shared_ptr<KEPStorageWrapper> wrapper = openSnapshot(path, refusal);
    if (!wrapper)
        return nullptr;
    // A database under the client's key without a declaration's header and
    // registration tables is no declaration.
    if (!holdsTable(*wrapper, KEP_Table_Header::tableName()) ||
        !holdsTable(*wrapper, KEP_Table_Registration::tableName())) {
        refusal->failure = KEPFailure::of(KEPCause::NotDeclaration, path);
        return nullptr;
    }
    const KEPResult<QList<KEP_Table_Header>> headerRows =
        wrapper->getAllRecords<KEP_Table_Header>();
    if (headerRows.failed()) {
        refusal->failure = headerRows.failure();
        return nullptr;
    }
    const QList<KEP_Table_Header> &headers = headerRows.value();
    if (headers.isEmpty() || !std::all_of(headers.cbegin(), headers.cend(), isDeclarationHeader)) {
        refusal->failure = KEPFailure::of(KEPCause::NotDeclaration, path);
        return nullptr;
    }
    const KEPResult<KEP_Table_Registration> registrationRow =
        wrapper->getFirstRecord<KEP_Table_Registration>();
    if (registrationRow.failed()) {
        refusal->failure = registrationRow.failure();
        return nullptr;
    }
    const KEP_Table_Registration &registration = registrationRow.value();
    if (!registrationRow.found() || registration.id == 0 ||
        !isKnownPlan(registration.JiHuaLeiXingBianMa)) {
        refusal->failure = KEPFailure::of(KEPCause::NotDeclaration, path);
        return nullptr;
    }
    std::shared_ptr<KEPViewedFile> viewed(new KEPViewedFile);
    viewed->m_path = path;
    viewed->m_wrapper = std::move(wrapper);
    viewed->m_workingFile =
        std::all_of(headers.cbegin(), headers.cend(), [](const KEP_Table_Header &header) {
            return header.ShuJuKuMingCheng == kClientKind;
        });
    viewed->m_plan = registration.JiHuaLeiXingBianMa;
    viewed->m_item = registration.ShenBaoLeiXingBianMa;
    return viewed;
}
