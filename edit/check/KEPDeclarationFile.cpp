#include "KEPDeclarationFile.h"

#include "KEPBaseData.h"
#include "KEPCause.h"
#include "KEPEditLogging.h"
#include "KEPFileModes.h"
#include "KEPFileUtils.h"
#include "KEPNewFile.h"
#include "KEPRegistrationRecords.h"
#include "KEPStorageManager.h"
#include "KEPTemporaryCopies.h"
#include "KEPUserFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

#include <cerrno>

namespace KEPDeclarationFile {

const QString kClientKind = QStringLiteral("KEP_CLIENT");
const QString kCheckedKind = QStringLiteral("QRV2025_CLIENT_CHECKED");

namespace {

// Writes the working file's bytes into a new file of the owner's alone; the
// cause of a failure (errno) goes into error.
bool copyInto(const QString &from, const QString &to, int *error)
{
    QFile source(from);
    QFile copy(to);
    errno = 0;
    if (!source.open(QIODevice::ReadOnly) ||
        !KEPFileModes::openPrivate(&copy, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = errno;
        return false;
    }
    constexpr qint64 chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray bytes = source.read(chunk);
        errno = 0;
        if (bytes.isEmpty() || copy.write(bytes) != bytes.size()) {
            *error = errno;
            return false;
        }
    }
    return true;
}

// The storage names a full disk by its cause, from SQLite's code and errno.
bool markChecked(const QString &path, bool *diskFull)
{
    // The wrapper closes the file when it goes out of scope.
    const auto wrapper = KEPStorageManager::instance()->openStorageWrapper(path);
    if (!wrapper) {
        return false;
    }
    const KEPResult<KEP_Table_Header> read = wrapper->getFirstRecord<KEP_Table_Header>();
    if (!read.found()) {
        return false;
    }
    KEP_Table_Header header = read.value();
    header.ShuJuKuMingCheng = kCheckedKind;
    const KEPResult<> written = wrapper->updateRecord(header);
    if (written) {
        return true;
    }
    *diskFull = written.failure().cause == KEPCause::DiskFull;
    return false;
}

bool readsAsChecked(const QString &path)
{
    const auto wrapper = KEPStorageManager::instance()->openStorageWrapper(path);
    if (!wrapper) {
        return false;
    }
    const KEPResult<KEP_Table_Header> header = wrapper->getFirstRecord<KEP_Table_Header>();
    return header.found() && header->ShuJuKuMingCheng == kCheckedKind;
}

// Each header row is a working file's or a handed-in file's.
bool isDeclarationHeader(const KEP_Table_Header &header)
{
    return header.ShuJuKuMingCheng == kClientKind ||
           header.ShuJuKuMingCheng.contains(QStringLiteral("_CHECKED"));
}

bool isKnownPlan(qint64 plan)
{
    // A registration without plan code is taken for the special support plan.
    return plan == ProjectPlanNone || !KEPBaseData::getData()->getProjectPlanName(plan).isEmpty();
}

// A file the untrusted opening refused for what it holds: an object other
// than a table under a declaration's table name, or a column a
// declaration's table does not have, is not a declaration; a file beyond a
// bound is named with the bound it crossed; one whose bytes SQLite could not
// read under the client's key is damaged or another program's.
KEPFailure refusedFailure(const KEPFailure &failure, KEPCause otherwise, const QString &path)
{
    switch (failure.cause) {
    case KEPCause::NotDeclaration:
    case KEPCause::BeyondLimits:
        return failure;
    default:
        return KEPFailure::of(otherwise, path, failure.error);
    }
}

} // namespace

Judgement judge(const QString &path)
{
    Judgement judgement;
    KEPStorageManager *manager = KEPStorageManager::instance();
    manager->forgetViewed(path);
    const auto wrapper = manager->getStorageWrapper(path, KEPOpenMode::ReadOnly);
    if (!wrapper) {
        const KEPChosenFile &chosen = manager->lastViewedFile();
        if (manager->lastViewedFailure().failed()) {
            judgement.failure = manager->lastViewedFailure();
            // A held file, or one whose last write is not finished, is the
            // file's own cause; any other lay in the copy or its folder.
            if (judgement.failure.cause != KEPCause::Held &&
                judgement.failure.cause != KEPCause::Unfinished) {
                judgement.failed = KEPFileKind::ViewingCopy;
            }
            return judgement;
        }
        if (chosen.verdict == KEPChosenFile::TooLarge) {
            judgement.failure =
                KEPFailure::beyond(KEPLimit::FileSize, KEPStorageManager::kMostViewedBytes, path);
        } else if (chosen.verdict == KEPChosenFile::Read) {
            judgement.failure = refusedFailure(manager->lastFailure(), KEPCause::Damaged, path);
        } else {
            judgement.failure = chosen.failure(path);
            // What could not be opened for want of no known cause could not
            // be read as a declaration either.
            if (judgement.failure.cause == KEPCause::Failed) {
                judgement.failure.cause = KEPCause::Damaged;
            }
        }
        return judgement;
    }
    const KEPResult<QList<KEP_Table_Header>> headerRows =
        wrapper->getAllRecords<KEP_Table_Header>();
    const QList<KEP_Table_Header> &headers = headerRows.value();
    KEPResult<KEP_Table_Registration> registrationRow = KEPResult<KEP_Table_Registration>::noRow();
    if (!headerRows.failed() && !headers.isEmpty() &&
        std::all_of(headers.cbegin(), headers.cend(), isDeclarationHeader)) {
        registrationRow = wrapper->getFirstRecord<KEP_Table_Registration>();
    }
    const KEP_Table_Registration &registration = registrationRow.value();
    if (!registrationRow.found() || registration.id == 0 ||
        !isKnownPlan(registration.JiHuaLeiXingBianMa)) {
        const KEPFailure &failure =
            headerRows.failed() ? headerRows.failure() : registrationRow.failure();
        judgement.failure = refusedFailure(failure, KEPCause::NotDeclaration, path);
        manager->forgetViewed(path);
        return judgement;
    }
    judgement.workingFile =
        std::all_of(headers.cbegin(), headers.cend(), [](const KEP_Table_Header &header) {
            return header.ShuJuKuMingCheng == kClientKind;
        });
    judgement.plan = registration.JiHuaLeiXingBianMa;
    judgement.item = registration.ShenBaoLeiXingBianMa;
    return judgement;
}

QString temporaryFolderList()
{
    return KEPUserFolders::userFilesFolder() + QStringLiteral("/temporary-folders");
}

int removeStaleCopies(const QString &workingFile)
{
    // The working file's own folder holds what a first start left that was
    // killed while it built the new file.
    return KEPTemporaryCopies::removeStale(temporaryFolderList(),
                                           {QFileInfo(workingFile).absolutePath()});
}

Result generate(const QString &workingFile, const QString &target, KEPFailure *failure)
{
    const QFileInfo targetInfo(target);
    const QString workingCanonical = QFileInfo(workingFile).canonicalFilePath();
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == workingCanonical) {
        return Result::TargetIsWorkingFile;
    }
    const auto failed = [failure](Result result, const KEPFailure &cause) {
        if (failure != nullptr) {
            *failure = cause;
        }
        return result;
    };

    // Others may write the target's folder, and its owner may rename what
    // others made in it: the copy, and the journal the storage keeps while
    // it marks the copy, are made in a folder of the user's alone, and only
    // the finished copy enters the target's folder, as one new file. Both
    // folders are noted first, so that a start after a killed generation
    // finds what it left.
    const QString work = KEPUserFolders::privateCacheFolder(QStringLiteral("generations"));
    if (work.isEmpty()) {
        qCDebug(kepCheck) << "KEPDeclarationFile: no private folder for the copy";
        return failed(
            Result::CopyFailed,
            KEPFailure::of(KEPCause::FolderNotMade,
                           QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)));
    }
    const QString list = temporaryFolderList();
    const QStringList noted{work, targetInfo.absolutePath()};
    for (const QString &folder : noted) {
        if (!KEPTemporaryCopies::rememberFolder(list, folder)) {
            qCWarning(kepCheck)
                << "KEPDeclarationFile: the list of temporary folders cannot be written:" << list;
        }
    }
    const auto forget = qScopeGuard([&list, &noted] {
        for (const QString &folder : noted) {
            KEPTemporaryCopies::forgetFolder(list, folder);
        }
    });
    int error = 0;
    std::unique_ptr<KEPTemporaryCopies::PrivateFolder> folder =
        KEPTemporaryCopies::PrivateFolder::create(work + QLatin1Char('/') + targetInfo.fileName(),
                                                  &error);
    const QString copy = folder ? folder->filePath(targetInfo.fileName()) : QString();
    // A viewed file is read only through its private copy, never by name.
    if (!folder || !copyInto(KEPStorageManager::instance()->readPath(workingFile), copy, &error)) {
        qCDebug(kepCheck) << "KEPDeclarationFile: no private copy for" << target;
        // The folder, and what it holds, goes before the list is looked at.
        folder.reset();
        return failed(
            isDiskFull(error) ? Result::DiskFull : Result::CopyFailed,
            KEPFailure::of(error != 0 ? causeOfErrno(error) : KEPCause::Failed, work, error));
    }
    bool diskFull = false;
    if (!markChecked(copy, &diskFull) || !readsAsChecked(copy)) {
        folder.reset();
        return diskFull ? failed(Result::DiskFull, KEPFailure::of(KEPCause::DiskFull, work))
                        : failed(Result::MarkFailed, KEPFailure::of(KEPCause::Failed, copy));
    }
    // The verified copy enters the target's folder as a new file of mode
    // 600 and takes the target's place there, or leaves nothing.
    KEPNewFile entering(target);
    const bool placed = entering.isOpen() && entering.copyFrom(copy) && entering.commit();
    folder.reset();
    if (placed) {
        return Result::Written;
    }
    const KEPFailure &cause = entering.failure();
    qCDebug(kepCheck) << "KEPDeclarationFile: the copy did not enter" << target << "at step"
                      << int(entering.failedStep());
    if (entering.failedStep() == KEPNewFile::Step::Place) {
        return failed(Result::TargetNotReplaced, cause);
    }
    return failed(cause.cause == KEPCause::DiskFull ? Result::DiskFull : Result::CopyFailed, cause);
}

} // namespace KEPDeclarationFile
