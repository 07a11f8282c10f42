#include "KEPDeclarationFile.h"

#include "KEPBaseData.h"
#include "KEPEditLogging.h"
#include "KEPFileUtils.h"
#include "KEPRegistrationRecords.h"
#include "KEPStorageManager.h"
#include "KEPTemporaryCopies.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <memory>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace KEPDeclarationFile {

const QString kClientKind = QStringLiteral("KEP_CLIENT");
const QString kCheckedKind = QStringLiteral("QRV2025_CLIENT_CHECKED");

namespace {

const QString kSuffix = QStringLiteral(".KEP");

bool copyInto(const QString &from, QFile *to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return false;
    }
    constexpr qint64 chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray bytes = source.read(chunk);
        if (bytes.isEmpty() || to->write(bytes) != bytes.size()) {
            return false;
        }
    }
    return to->flush();
}

bool markChecked(const QString &path)
{
    // The wrapper closes the file when it goes out of scope.
    const auto wrapper = KEPStorageManager::instance()->openStorageWrapper(path);
    KEP_Table_Header header;
    if (!wrapper || !wrapper->GetFirstRecord(header)) {
        return false;
    }
    header.ShuJuKuMingCheng = kCheckedKind;
    return wrapper->UpdateRecord(header);
}

bool readsAsChecked(const QString &path)
{
    const auto wrapper = KEPStorageManager::instance()->openStorageWrapper(path);
    KEP_Table_Header header;
    return wrapper && wrapper->GetFirstRecord(header) && header.ShuJuKuMingCheng == kCheckedKind;
}

// A rename that takes the place of an existing file.
bool replaceFile(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<LPCWSTR>(QFileInfo(from).absoluteFilePath().utf16()),
                       reinterpret_cast<LPCWSTR>(QFileInfo(to).absoluteFilePath().utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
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
    return plan == ProjectPlanNone ||
           !KEPBaseData::getData()->getProjectPlanName(EnumProjectPlan(plan)).isEmpty();
}

Judgement::Verdict verdictOfUnopened(const KEPChosenFile &chosen)
{
    switch (chosen.verdict) {
    case KEPChosenFile::NotRegular:
        return Judgement::NotRegular;
    case KEPChosenFile::Unreadable:
        if (chosen.openError == EACCES || chosen.openError == EPERM) {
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
    QList<KEP_Table_Header> headers;
    KEP_Table_Registration registration;
    if (!wrapper->GetAllRecords(headers) || headers.isEmpty() ||
        !std::all_of(headers.cbegin(), headers.cend(), isDeclarationHeader) ||
        !wrapper->GetFirstRecord(registration) || registration.id == 0 ||
        !isKnownPlan(registration.JiHuaLeiXingBianMa)) {
        judgement.verdict = verdictOfRefused(wrapper->lastError(), Judgement::NotDeclaration);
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

QString temporaryFolderList(const QString &workingFile)
{
    return QFileInfo(workingFile).absolutePath() + QStringLiteral("/temporary-folders");
}

int removeStaleCopies(const QString &workingFile)
{
    return KEPTemporaryCopies::removeStale(temporaryFolderList(workingFile));
}

QString withSuffix(const QString &path)
{
    return path.endsWith(kSuffix) ? path : path + kSuffix;
}

Result generate(const QString &workingFile, const QString &target)
{
    const QFileInfo targetInfo(target);
    const QString workingCanonical = QFileInfo(workingFile).canonicalFilePath();
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == workingCanonical) {
        return Result::TargetIsWorkingFile;
    }

    KEPTemporaryCopies::rememberFolder(temporaryFolderList(workingFile), targetInfo.absolutePath());
    const std::unique_ptr<QTemporaryFile> copy = KEPTemporaryCopies::create(target);
    // A viewed file is read only through its private copy, never by name.
    if (!copy || !copyInto(KEPStorageManager::instance()->readPath(workingFile), copy.get())) {
        qCDebug(kepCheck) << "KEPDeclarationFile: no copy beside" << target;
        return Result::CopyFailed;
    }
    copy->close();
    if (!markChecked(copy->fileName()) || !readsAsChecked(copy->fileName())) {
        return Result::MarkFailed;
    }
    if (!replaceFile(copy->fileName(), target)) {
        qCDebug(kepCheck) << "KEPDeclarationFile: the copy cannot replace" << target;
        return Result::TargetNotReplaced;
    }
    // The copy was made private (mode 600) and stays so as the declaration
    // file.
    copy->setAutoRemove(false);
    return Result::Written;
}

} // namespace KEPDeclarationFile
