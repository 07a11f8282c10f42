#include "KEPDeclarationFile.h"

#include "KEPBaseData.h"
#include "KEPEditLogging.h"
#include "KEPFileModes.h"
#include "KEPFileUtils.h"
#include "KEPRegistrationRecords.h"
#include "KEPStorageManager.h"
#include "KEPTemporaryCopies.h"
#include "KEPUserFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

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

bool isDiskFull(int error)
{
#ifdef EDQUOT
    if (error == EDQUOT) {
        return true;
    }
#endif
    return error == ENOSPC;
}

// The storage names a full disk by SQLite's text for SQLITE_FULL.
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

Judgement::Verdict verdictOfUnopened(const KEPChosenFile &chosen)
{
    switch (chosen.verdict) {
    case KEPChosenFile::NotRegular:
        return Judgement::NotRegular;
    case KEPChosenFile::Unreadable:
        if (chosen.permissionRefused()) {
            return Judgement::NoPermission;
        }
        return chosen.openError == ENOENT ? Judgement::Missing : Judgement::Unreadable;
    case KEPChosenFile::TooLarge:
        return Judgement::BeyondLimits;
    case KEPChosenFile::Read:
        break;
    }
    return Judgement::NotDeclaration;
}

// A file the untrusted opening refused for what it holds: an object other
// than a table under a declaration's table name is not a declaration; a
// value or a read beyond the limits is named so.
Judgement::Verdict verdictOfRefused(const QString &error, Judgement::Verdict otherwise)
{
    if (!KEPStorage::isUntrustedRefusal(error)) {
        return otherwise;
    }
    return error.startsWith(QLatin1String("not a table")) ? Judgement::NotDeclaration
                                                          : Judgement::BeyondLimits;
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
        judgement.verdict = chosen.verdict != KEPChosenFile::Read
                                ? verdictOfUnopened(chosen)
                                : verdictOfRefused(manager->lastError(), Judgement::Unreadable);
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
        judgement.verdict = verdictOfRefused(failure.detail, Judgement::NotDeclaration);
        manager->forgetViewed(path);
        return judgement;
    }
    judgement.verdict = Judgement::Declaration;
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

Result generate(const QString &workingFile, const QString &target)
{
    const QFileInfo targetInfo(target);
    const QString workingCanonical = QFileInfo(workingFile).canonicalFilePath();
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == workingCanonical) {
        return Result::TargetIsWorkingFile;
    }

    // Others may write the target's folder: the copy, and the journal the
    // storage keeps while it marks the copy, are made in a folder nobody
    // else can enter, on the same file system, and the finished copy is
    // renamed onto the target. The folder is noted first, so that a start
    // after a killed generation finds it.
    const QString list = temporaryFolderList();
    if (!KEPTemporaryCopies::rememberFolder(list, targetInfo.absolutePath())) {
        qCWarning(kepCheck)
            << "KEPDeclarationFile: the list of temporary folders cannot be written:" << list;
    }
    const auto forget = qScopeGuard([&list, &targetInfo] {
        KEPTemporaryCopies::forgetFolder(list, targetInfo.absolutePath());
    });
    int error = 0;
    std::unique_ptr<KEPTemporaryCopies::PrivateFolder> folder =
        KEPTemporaryCopies::PrivateFolder::create(target, &error);
    const QString copy = folder ? folder->filePath(targetInfo.fileName()) : QString();
    // A viewed file is read only through its private copy, never by name.
    if (!folder || !copyInto(KEPStorageManager::instance()->readPath(workingFile), copy, &error)) {
        qCDebug(kepCheck) << "KEPDeclarationFile: no copy beside" << target;
        // The folder, and what it holds, goes before the list is looked at.
        folder.reset();
        return isDiskFull(error) ? Result::DiskFull : Result::CopyFailed;
    }
    bool diskFull = false;
    if (!markChecked(copy, &diskFull) || !readsAsChecked(copy)) {
        folder.reset();
        return diskFull ? Result::DiskFull : Result::MarkFailed;
    }
    // The copy was made private (mode 600) and stays so as the declaration
    // file.
    if (!KEPTemporaryCopies::takePlace(copy, target)) {
        qCDebug(kepCheck) << "KEPDeclarationFile: the copy cannot replace" << target;
        folder.reset();
        return Result::TargetNotReplaced;
    }
    folder.reset();
    return Result::Written;
}

} // namespace KEPDeclarationFile
