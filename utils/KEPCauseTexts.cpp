#include "KEPCauseTexts.h"

#include "KEPDialogs.h"

#include <QDir>

namespace {

struct CauseRow
{
    KEPCause cause;
    KEPVerdict verdict;
    const char *title;
    // Its %1 is the file or folder of the failure.
    const char *text;
};

const CauseRow kCauses[] = {
    {KEPCause::Held, KEPVerdict::Refused, "提示", "申报文件正被其他程序使用：%1"},
    {KEPCause::DiskFull, KEPVerdict::Refused, "磁盘空间不足", "磁盘空间不足，未能保存：%1"},
    {KEPCause::ReadOnly, KEPVerdict::Refused, "文件无法写入", "申报文件不可写入（只读）：%1"},
    {KEPCause::NoPermission, KEPVerdict::Refused, "没有权限", "没有读写申报文件的权限：%1"},
    {KEPCause::Damaged, KEPVerdict::Refused, "文件无法读取",
     "无法读取申报文件，文件可能已损坏或不是本客户端的申报文件：\n%1"},
    {KEPCause::NotDeclaration, KEPVerdict::Refused, "文件无法读取", "该文件不是申报文件：%1"},
    {KEPCause::BeyondLimits, KEPVerdict::Refused, "文件无法读取",
     "该文件超出申报文件的大小或内容限制：%1"},
    {KEPCause::NotRegular, KEPVerdict::Refused, "文件无法读取", "该路径不是普通文件：%1"},
    {KEPCause::Missing, KEPVerdict::Refused, "文件无法读取", "找不到文件：%1"},
    {KEPCause::FolderNotMade, KEPVerdict::Refused, "文件夹无法创建",
     "无法创建存放申报文件的文件夹：%1"},
    {KEPCause::Failed, KEPVerdict::Refused, "提示", "读取申报文件失败：%1"},

    {KEPCause::Missing, KEPVerdict::NotViewed, "无法查看申报文件", "找不到文件：%1"},
    {KEPCause::NoPermission, KEPVerdict::NotViewed, "无法查看申报文件", "没有读取该文件的权限：%1"},
    {KEPCause::NotRegular, KEPVerdict::NotViewed, "无法查看申报文件",
     "该路径不是普通文件，无法查看：%1"},
    {KEPCause::NotDeclaration, KEPVerdict::NotViewed, "无法查看申报文件",
     "该文件不是申报文件，无法查看：%1"},
    {KEPCause::Damaged, KEPVerdict::NotViewed, "无法查看申报文件",
     "无法读取申报文件，文件可能已损坏或不是本客户端的申报文件：\n%1"},
    {KEPCause::BeyondLimits, KEPVerdict::NotViewed, "无法查看申报文件",
     "该文件超出申报文件的大小或内容限制，无法查看：%1"},

    {KEPCause::NotDeclaration, KEPVerdict::HandedIn, "文件格式校验失败",
     "文件格式校验失败，请删除非法文件后重新填写!\n%1"},
    {KEPCause::NotDeclaration, KEPVerdict::Unsupported, "文件格式不正确", "不支持文件版本\n%1"},
};

const CauseRow *rowOf(KEPCause cause, KEPVerdict verdict)
{
    for (const CauseRow &row : kCauses) {
        if (row.cause == cause && row.verdict == verdict)
            return &row;
    }
    return nullptr;
}

} // namespace

KEPCauseText causeText(const KEPFailure &failure, KEPVerdict verdict)
{
    const CauseRow *row = rowOf(failure.cause, verdict);
    if (!row)
        row = rowOf(failure.cause, KEPVerdict::Refused);
    if (!row)
        return {};
    return {QString::fromUtf8(row->title),
            QString::fromUtf8(row->text).arg(QDir::toNativeSeparators(failure.path))};
}

void showFailure(QWidget *parent, const KEPFailure &failure, KEPVerdict verdict)
{
    const KEPCauseText shown = causeText(failure, verdict);
    if (!shown.text.isEmpty())
        KEPMessageBox::information(parent, shown.title, shown.text);
}
