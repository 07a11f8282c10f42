#include "KEPCauseTexts.h"

#include "KEPDialogs.h"

#include <QDir>

namespace {

struct CauseRow
{
    KEPCause cause;
    const char *title;
    // Its %1 is the file or folder of the failure.
    const char *text;
};

const CauseRow kCauses[] = {
    {KEPCause::Held, "提示", "申报文件正被其他程序使用：%1"},
    {KEPCause::DiskFull, "磁盘空间不足", "磁盘空间不足，未能保存：%1"},
    {KEPCause::ReadOnly, "文件无法写入", "申报文件不可写入（只读）：%1"},
    {KEPCause::NoPermission, "没有权限", "没有读写申报文件的权限：%1"},
    {KEPCause::Damaged, "文件无法读取",
     "无法读取申报文件，文件可能已损坏或不是本客户端的申报文件：\n%1"},
    {KEPCause::NotDeclaration, "文件无法读取", "该文件不是申报文件：%1"},
    {KEPCause::BeyondLimits, "文件无法读取", "该文件超出申报文件的大小或内容限制：%1"},
    {KEPCause::NotRegular, "文件无法读取", "该路径不是普通文件：%1"},
    {KEPCause::Missing, "文件无法读取", "找不到文件：%1"},
    {KEPCause::FolderNotMade, "文件夹无法创建", "无法创建存放申报文件的文件夹：%1"},
    {KEPCause::Failed, "提示", "读取申报文件失败：%1"},
};

} // namespace

KEPCauseText causeText(const KEPFailure &failure)
{
    for (const CauseRow &row : kCauses) {
        if (row.cause == failure.cause) {
            return {QString::fromUtf8(row.title),
                    QString::fromUtf8(row.text).arg(QDir::toNativeSeparators(failure.path))};
        }
    }
    return {};
}

void showFailure(QWidget *parent, const KEPFailure &failure)
{
    const KEPCauseText shown = causeText(failure);
    if (!shown.text.isEmpty())
        KEPMessageBox::information(parent, shown.title, shown.text);
}
