#include "KEPCauseTexts.h"

#include "KEPDialogs.h"

#include <QDir>
#include <QLocale>

#include <utility>

namespace {

struct CauseRow
{
    KEPCause cause;
    KEPVerdict verdict;
    const char *title;
    // Its %1 is the file or folder of the failure; a BeyondLimits text's %2
    // is the bound crossed.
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
     "该文件超出申报文件的大小或内容限制%2：%1"},
    {KEPCause::NotRegular, KEPVerdict::Refused, "文件无法读取", "该路径不是普通文件：%1"},
    {KEPCause::Missing, KEPVerdict::Refused, "文件无法读取", "找不到文件：%1"},
    {KEPCause::Unfinished, KEPVerdict::Refused, "文件无法读取", "文件正在写入或上次写入未完成：%1"},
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
    {KEPCause::Unfinished, KEPVerdict::NotViewed, "无法查看申报文件",
     "文件正在写入或上次写入未完成，无法查看：%1"},
    {KEPCause::BeyondLimits, KEPVerdict::NotViewed, "无法查看申报文件",
     "该文件超出申报文件的大小或内容限制%2，无法查看：%1"},

    {KEPCause::NotDeclaration, KEPVerdict::HandedIn, "文件格式校验失败",
     "文件格式校验失败，请删除非法文件后重新填写!\n%1"},
    {KEPCause::NotDeclaration, KEPVerdict::Unsupported, "文件格式不正确", "不支持文件版本\n%1"},
};

enum class Figure { Bytes, Rows, Steps };

// The bound a file beyond the limits crossed, as the text names it; %1 is
// its figure.
struct LimitRow
{
    KEPLimit limit;
    const char *words;
    Figure figure;
};

const LimitRow kLimits[] = {
    {KEPLimit::FileSize, "文件最大 %1", Figure::Bytes},
    {KEPLimit::Attachment, "单个附件最大 %1", Figure::Bytes},
    {KEPLimit::OtherMaterial, "其他材料附件最大 %1", Figure::Bytes},
    {KEPLimit::Text, "单项文字最长 %1", Figure::Bytes},
    {KEPLimit::Number, "单项数值最长 %1", Figure::Bytes},
    {KEPLimit::Value, "单项内容最大 %1", Figure::Bytes},
    {KEPLimit::ListRows, "每个列表最多 %1 条记录", Figure::Rows},
    {KEPLimit::ReadBytes, "全部内容最大 %1", Figure::Bytes},
    {KEPLimit::Heap, "读取所用内存最大 %1", Figure::Bytes},
    {KEPLimit::Work, "读取的运算量最多 %1 步", Figure::Steps},
};

QString figureText(qint64 most, Figure figure)
{
    if (figure != Figure::Bytes)
        return QLocale(QLocale::Chinese, QLocale::China).toString(most);
    const std::pair<int, const char *> units[] = {{30, "GB"}, {20, "MB"}, {10, "KB"}};
    for (const auto &unit : units) {
        const qint64 size = qint64(1) << unit.first;
        if (most >= size && most % size == 0)
            return QStringLiteral("%1 %2").arg(most / size).arg(QLatin1String(unit.second));
    }
    return QStringLiteral("%1 字节").arg(most);
}

// "（单个附件最大 8 MB）", or nothing where the bound is not known.
QString boundText(const KEPFailure &failure)
{
    for (const LimitRow &row : kLimits) {
        if (row.limit == failure.limit)
            return QStringLiteral("（%1）").arg(
                QString::fromUtf8(row.words).arg(figureText(failure.most, row.figure)));
    }
    return QString();
}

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
    const QString text = QString::fromUtf8(row->text);
    const QString path = QDir::toNativeSeparators(failure.path);
    // Both in one pass: a "%2" in the path stays as it is.
    return {QString::fromUtf8(row->title), text.contains(QLatin1String("%2"))
                                               ? text.arg(path, boundText(failure))
                                               : text.arg(path)};
}

void showFailure(QWidget *parent, const KEPFailure &failure, KEPVerdict verdict)
{
    const KEPCauseText shown = causeText(failure, verdict);
    if (!shown.text.isEmpty())
        KEPMessageBox::information(parent, shown.title, shown.text);
}
