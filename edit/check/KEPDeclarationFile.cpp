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
    case KEPChosenFile::Read:
    case KEPChosenFile::TooLarge:
        break;
    }
    return Judgement::NotDeclaration;
}

} // namespace

Judgement judge(const QString &path)
{
    Judgement judgement;
    const KEPChosenFile chosen = KEPFileUtils::judgeChosenFile(path);
    if (chosen.verdict != KEPChosenFile::Read) {
        judgement.verdict = verdictOfUnopened(chosen);
        return judgement;
    }
    const auto wrapper =
        KEPStorageManager::instance()->getStorageWrapper(path, KEPOpenMode::ReadOnly);
    if (!wrapper) {
        judgement.verdict = Judgement::Unreadable;
        return judgement;
    }
    QList<KEP_Table_Header> headers;
    KEP_Table_Registration registration;
    if (!wrapper->GetAllRecords(headers) || headers.isEmpty() ||
        !std::all_of(headers.cbegin(), headers.cend(), isDeclarationHeader) ||
        !wrapper->GetFirstRecord(registration) || registration.id == 0 ||
        !isKnownPlan(registration.JiHuaLeiXingBianMa)) {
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

Result generate(const QString &workingFile, const QString &target)
{
    const QFileInfo targetInfo(target);
    const QString workingCanonical = QFileInfo(workingFile).canonicalFilePath();
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == workingCanonical) {
        return Result::TargetIsWorkingFile;
    }

    KEPTemporaryCopies::rememberFolder(temporaryFolderList(workingFile), targetInfo.absolutePath());
    const std::unique_ptr<QTemporaryFile> copy = KEPTemporaryCopies::create(target);
    if (!copy || !copyInto(workingFile, copy.get())) {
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
