/*
 * Turns a failure into the title and text of a message box and shows that box. The words stand in
 * constant tables: one keyed by cause and verdict, others for the kinds of file that are no
 * declaration, and one that words the bound a file crossed. The lookup by verdict falls back to
 * the Refused row, and the lookup by kind falls back to the one by verdict where it has no words.
 * Where no row fits, the result is empty and showFailure opens nothing. The tables are never
 * written, so the functions may be called in any order.
 */
#include "KEPCauseTexts.h"

#include "KEPDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <utility>

namespace {

// One wording of a cause under one verdict; rowOf finds it by the pair of both. The strings are
// UTF-8 and become a QString only when a text is built, so the table needs no construction at
// start-up.
struct CauseRow
{
    KEPCause cause;
    KEPVerdict verdict;
    const char *title;
    // Its %1 is the file or folder of the failure; a BeyondLimits text's %2
    // is the bound crossed, as is a NotDeclaration text's where one is.
    const char *text;
};

// rowOf takes the first row with the pair asked for, so a second row for the same pair would never
// be read. A verdict needs a row only where its words differ from the Refused ones: Held has none
// under Generated and gets its Refused text there. Placeholders are filled by number, not by
// position, which is why NotDeclaration can put %2 before %1.
const CauseRow kCauses[] = {
    {KEPCause::Held, KEPVerdict::Refused, "提示", "申报文件正被其他程序使用：%1"},
    {KEPCause::DiskFull, KEPVerdict::Refused, "磁盘空间不足", "磁盘空间不足，未能保存：%1"},
    {KEPCause::ReadOnly, KEPVerdict::Refused, "文件无法写入", "申报文件不可写入（只读）：%1"},
    {KEPCause::NoPermission, KEPVerdict::Refused, "没有权限", "没有读写申报文件的权限：%1"},
    {KEPCause::FolderNoPermission, KEPVerdict::Refused, "没有权限",
     "没有读写申报文件所在文件夹的权限：%1"},
    {KEPCause::Damaged, KEPVerdict::Refused, "文件无法读取",
     "无法读取申报文件，文件可能已损坏或不是本客户端的申报文件：\n%1"},
    {KEPCause::NotDeclaration, KEPVerdict::Refused, "文件无法读取", "该文件不是申报文件%2：%1"},
    {KEPCause::BeyondLimits, KEPVerdict::Refused, "文件无法读取",
     "该文件超出申报文件的大小或内容限制%2：%1"},
    {KEPCause::NotRegular, KEPVerdict::Refused, "文件无法读取", "该路径不是普通文件：%1"},
    {KEPCause::IsFolder, KEPVerdict::Refused, "文件无法写入", "该位置已有同名的文件夹：%1"},
    {KEPCause::Missing, KEPVerdict::Refused, "文件无法读取", "找不到文件：%1"},
    {KEPCause::NameTooLong, KEPVerdict::Refused, "文件名过长", "文件名过长：%1"},
    {KEPCause::Unfinished, KEPVerdict::Refused, "文件无法读取", "文件正在写入或上次写入未完成：%1"},
    {KEPCause::FolderNotMade, KEPVerdict::Refused, "文件夹无法创建",
     "无法创建存放申报文件的文件夹：%1"},
    {KEPCause::Linked, KEPVerdict::Refused, "文件夹无法使用", "该文件夹是链接，不能使用：%1"},
    {KEPCause::NotOwn, KEPVerdict::Refused, "文件夹无法使用", "该文件夹属于其他用户，不能使用：%1"},
    {KEPCause::Failed, KEPVerdict::Refused, "提示", "读取申报文件失败：%1"},
    {KEPCause::Replaced, KEPVerdict::Refused, "提示",
     "文件在写入完成前被其他用户或程序移走或替换：%1"},
    {KEPCause::NotReplaceable, KEPVerdict::Refused, "没有权限",
     "该文件属于其他用户，没有替换它的权限：%1"},
    {KEPCause::SameFile, KEPVerdict::Refused, "提示", "目标文件就是正在填报的申报文件：%1"},
    {KEPCause::ReportTemplate, KEPVerdict::Refused, "报表无法生成",
     "报表模板无法读取，无法生成报表"},
    {KEPCause::PrintRefused, KEPVerdict::Refused, "打印失败",
     "打印机未能开始打印，请检查打印机后重试"},
    {KEPCause::NoPagesInRange, KEPVerdict::Refused, "打印失败", "所选页码范围内没有报表页面"},
    {KEPCause::NotPainted, KEPVerdict::Refused, "打印失败", "报表页面未能全部绘制"},
    // The file was read: the report made of it is what crossed its bound.
    {KEPCause::ReportBeyondLimits, KEPVerdict::Refused, "报表无法生成",
     "报表超出排版限制%2，无法生成报表：%1"},
    {KEPCause::ReportNoConnection, KEPVerdict::Refused, "报表无法生成",
     "报表模板中的查询没有对应的数据库连接，无法生成报表"},
    {KEPCause::NoFileName, KEPVerdict::Refused, "提示", "打印失败：没有文件名"},

    {KEPCause::Held, KEPVerdict::NotViewed, "无法查看申报文件",
     "申报文件正被其他程序使用，无法查看：%1"},

    {KEPCause::Missing, KEPVerdict::NotViewed, "无法查看申报文件", "找不到文件：%1"},
    {KEPCause::NoPermission, KEPVerdict::NotViewed, "无法查看申报文件", "没有读取该文件的权限：%1"},
    {KEPCause::NotRegular, KEPVerdict::NotViewed, "无法查看申报文件",
     "该路径不是普通文件，无法查看：%1"},
    {KEPCause::NotDeclaration, KEPVerdict::NotViewed, "无法查看申报文件",
     "该文件不是申报文件%2，无法查看：%1"},
    {KEPCause::Damaged, KEPVerdict::NotViewed, "无法查看申报文件",
     "无法读取申报文件，文件可能已损坏或不是本客户端的申报文件：\n%1"},
    {KEPCause::Unfinished, KEPVerdict::NotViewed, "无法查看申报文件",
     "文件正在写入或上次写入未完成，无法查看：%1"},
    {KEPCause::BeyondLimits, KEPVerdict::NotViewed, "无法查看申报文件",
     "该文件超出申报文件的大小或内容限制%2，无法查看：%1"},
    {KEPCause::Failed, KEPVerdict::NotViewed, "无法查看申报文件", "读取该文件失败，无法查看：%1"},

    {KEPCause::DiskFull, KEPVerdict::Generated, "磁盘空间不足",
     "磁盘空间不足，未能生成申报文件：%1"},
    {KEPCause::ReadOnly, KEPVerdict::Generated, "文件无法写入",
     "文件夹不可写入（只读），未能生成申报文件：%1"},
    {KEPCause::NoPermission, KEPVerdict::Generated, "没有权限",
     "没有在该文件夹中写入文件的权限，未能生成申报文件：%1"},
    {KEPCause::Missing, KEPVerdict::Generated, "生成失败", "找不到文件夹，未能生成申报文件：%1"},
    {KEPCause::NameTooLong, KEPVerdict::Generated, "生成失败", "文件名过长，未能生成申报文件：%1"},
    {KEPCause::FolderNotMade, KEPVerdict::Generated, "文件夹无法创建",
     "无法创建生成申报文件所用的文件夹：%1"},
    {KEPCause::NotRegular, KEPVerdict::Generated, "生成失败",
     "生成位置已有同名的文件夹或其他非普通文件，无法替换：%1"},
    {KEPCause::IsFolder, KEPVerdict::Generated, "生成失败",
     "生成位置已有同名的文件夹，无法替换：%1"},
    {KEPCause::NotReplaceable, KEPVerdict::Generated, "没有权限",
     "生成位置已有其他用户的同名文件，没有替换它的权限，未能生成申报文件：%1"},
    {KEPCause::Replaced, KEPVerdict::Generated, "生成失败",
     "生成的文件在放入生成位置前被其他用户或程序移走或替换：%1"},
    {KEPCause::SameFile, KEPVerdict::Generated, "生成失败", "生成位置是正在填报的申报文件本身：%1"},
    {KEPCause::Failed, KEPVerdict::Generated, "生成失败", "生成申报文件失败：%1"},
    {KEPCause::BeyondLimits, KEPVerdict::Generated, "生成失败",
     "填报内容超出申报文件的大小或内容限制%2，未能生成申报文件：%1"},

    {KEPCause::NotDeclaration, KEPVerdict::HandedIn, "文件格式校验失败",
     "文件格式校验失败，请删除非法文件后重新填写!\n%1"},
    {KEPCause::NotDeclaration, KEPVerdict::Unsupported, "文件格式不正确", "不支持文件版本\n%1"},
};

// A verdict whose boxes all bear one title, whatever the cause (and where
// the cause has no words of the verdict's own).
struct VerdictTitleRow
{
    KEPVerdict verdict;
    const char *title;
};

// A title here beats the title in the cause's row, also when that row is the Refused fallback.
// ReadOnly has no NotViewed row, so a viewing shows its Refused text under this title.
const VerdictTitleRow kVerdictTitles[] = {
    {KEPVerdict::NotViewed, "无法查看申报文件"},
};

// What a kind of file other than a declaration could not have done; %1 is
// the cause's words, %2 the file or folder.
struct KindRow
{
    KEPFileKind kind;
    const char *title;
    const char *text;
};

// Declaration has no row, and that is what sends it to the verdict table in causeText. A new kind
// without a row would be worded as a declaration as well.
const KindRow kKinds[] = {
    {KEPFileKind::ViewingCopy, "无法查看申报文件", "无法建立查看用的临时副本：%1：%2"},
    {KEPFileKind::ReportFile, "无法写入报表文件", "无法写入报表文件：%1：%2"},
    {KEPFileKind::Attachment, "错误", "无法读取所选文件：%1：%2"},
};

// A kind's own words for a cause, where they are not the kind's template's;
// %1 is the file or folder, by its name alone where `byName`.
struct KindCauseRow
{
    KEPFileKind kind;
    KEPCause cause;
    const char *text;
    bool byName;
};

// These rows are tried before the kind's template. The two photo causes depend on them: neither
// kWords nor kCauses has a row for them, so without these rows their text would be empty and no
// box would appear.
const KindCauseRow kKindCauses[] = {
    {KEPFileKind::Attachment, KEPCause::NotRegular, "文件“%1”不是普通文件，请重新选择！", true},
    {KEPFileKind::Attachment, KEPCause::NoPermission, "没有读取该文件的权限：%1", false},
    {KEPFileKind::Attachment, KEPCause::Missing, "文件读取失败，请重新选择！", false},
    {KEPFileKind::Attachment, KEPCause::Failed, "文件读取失败，请重新选择！", false},
    {KEPFileKind::Attachment, KEPCause::PhotoOutsideLimits,
     "上传证件照片限制为413*626以上，文件大小1M以下。", false},
    {KEPFileKind::Attachment, KEPCause::PhotoFormat, "文件格式不正确", false},
};

// A cause in the words that follow what could not be done; a BeyondLimits
// text's %1 is the bound crossed.
struct WordsRow
{
    KEPCause cause;
    const char *words;
};

// Fragments without a path, since each is set in the middle of a KindRow text. The report's own
// causes, such as NotPainted, have none and get their whole Refused sentence instead.
const WordsRow kWords[] = {
    {KEPCause::Held, "文件正被其他程序使用"},
    {KEPCause::DiskFull, "磁盘空间不足"},
    {KEPCause::ReadOnly, "文件或文件夹只读"},
    {KEPCause::NoPermission, "没有权限"},
    {KEPCause::FolderNoPermission, "没有文件夹的读写权限"},
    {KEPCause::Damaged, "文件已损坏"},
    {KEPCause::NotDeclaration, "文件内容不符合要求"},
    {KEPCause::BeyondLimits, "超出大小或内容限制%1"},
    {KEPCause::NotRegular, "不是普通文件或文件夹"},
    {KEPCause::IsFolder, "已有同名的文件夹"},
    {KEPCause::Missing, "找不到文件或文件夹"},
    {KEPCause::NameTooLong, "文件名过长"},
    {KEPCause::Unfinished, "文件正在写入或上次写入未完成"},
    {KEPCause::FolderNotMade, "文件夹无法创建"},
    {KEPCause::Linked, "文件夹是链接"},
    {KEPCause::NotOwn, "文件夹属于其他用户"},
    {KEPCause::Replaced, "文件已被其他程序移走或替换"},
    {KEPCause::NotReplaceable, "已有其他用户的同名文件，没有替换它的权限"},
    {KEPCause::SameFile, "与正在编辑的工作文件是同一个文件"},
    {KEPCause::Failed, "读写失败"},
};

// Bytes is scaled to a unit; Rows and Steps are both printed as a plain count, the counting word
// being part of the LimitRow text. That is why the seconds of ReportTime can use Rows.
enum class Figure { Bytes, Rows, Steps };

// The bound a file beyond the limits crossed, as the text names it; %1 is
// its figure.
struct LimitRow
{
    KEPLimit limit;
    const char *words;
    Figure figure;
};

// A limit without a row, such as None, gives no bound text, and the message then reads on without
// it.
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
    {KEPLimit::ReportPages, "报表最多 %1 页", Figure::Rows},
    {KEPLimit::ReportTime, "报表排版最长 %1 秒", Figure::Rows},
    {KEPLimit::ReportCharacters, "报表最多排版 %1 个字符", Figure::Rows},
    {KEPLimit::SchemaObjects, "数据库对象最多 %1 个", Figure::Rows},
    {KEPLimit::SchemaText, "数据库对象的定义最长 %1", Figure::Bytes},
};

QString figureText(qint64 most, Figure figure)
{
    // The locale is fixed, so the digits are grouped alike whatever the system's settings: 20000
    // becomes 20,000.
    if (figure != Figure::Bytes)
        return QLocale(QLocale::Chinese, QLocale::China).toString(most);
    // The largest unit comes first, and a unit is taken only if it divides the figure exactly, so
    // a bound is never shown rounded. 8388608 is 8 times 1048576 and gives 8 MB; 1572864 is one
    // and a half MB and so gives 1536 KB; 1500 fits no unit and is written in bytes, as is 0.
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
    // The brackets are added here and not in the cause texts, so that an unknown bound leaves no
    // empty pair behind.
    for (const LimitRow &row : kLimits) {
        if (row.limit == failure.limit)
            return QStringLiteral("（%1）").arg(
                QString::fromUtf8(row.words).arg(figureText(failure.most, row.figure)));
    }
    return QString();
}

// The pointer leads into the constant table and stays valid. It is null when the pair has no row,
// which the caller must test before using it.
const CauseRow *rowOf(KEPCause cause, KEPVerdict verdict)
{
    for (const CauseRow &row : kCauses) {
        if (row.cause == cause && row.verdict == verdict)
            return &row;
    }
    return nullptr;
}

// The verdict is the one asked for, passed apart from the row because a fallback row bears Refused
// instead.
QString titleOf(const CauseRow &row, KEPVerdict verdict)
{
    for (const VerdictTitleRow &title : kVerdictTitles) {
        if (title.verdict == verdict)
            return QString::fromUtf8(title.title);
    }
    return QString::fromUtf8(row.title);
}

} // namespace

KEPCauseText causeText(const KEPFailure &failure, KEPVerdict verdict)
{
    const CauseRow *row = rowOf(failure.cause, verdict);
    // The cause has no words for this verdict, so its Refused words stand in; when Refused was
    // asked for, this repeats the same search and again finds nothing.
    if (!row)
        row = rowOf(failure.cause, KEPVerdict::Refused);
    // Reached for None, which has no row. The empty text is what showFailure reads as nothing to
    // show.
    if (!row)
        return {};
    const QString title = titleOf(*row, verdict);
    const QString text = QString::fromUtf8(row->text);
    const QString path = QDir::toNativeSeparators(failure.path);
    // Both in one pass: a "%2" in the path stays as it is.
    // A cause of the report itself names no file.
    if (!text.contains(QLatin1String("%1")))
        return {title, text};
    // The form with two arguments is kept for texts that have a %2, since Qt warns about an
    // argument without a placeholder. An unknown bound fills %2 with nothing: NotDeclaration for
    // /tmp/a then reads “该文件不是申报文件：/tmp/a”.
    return {title, text.contains(QLatin1String("%2")) ? text.arg(path, boundText(failure))
                                                      : text.arg(path)};
}

// Tries three sources in turn: the kind's own words for the cause, the kind's template around the
// cause's fragment, and last the Refused words of the verdict table.
KEPCauseText causeText(const KEPFailure &failure, KEPFileKind kind)
{
    const KindRow *found = nullptr;
    for (const KindRow &row : kKinds) {
        if (row.kind == kind)
            found = &row;
    }
    if (!found)
        return causeText(failure);
    for (const KindCauseRow &row : kKindCauses) {
        if (row.kind == kind && row.cause == failure.cause) {
            // By name alone, /tmp/photos/a.jpg is shown as a.jpg; otherwise the whole path appears
            // with the platform's separators.
            const QString named = row.byName ? QFileInfo(failure.path).fileName()
                                             : QDir::toNativeSeparators(failure.path);
            const QString text = QString::fromUtf8(row.text);
            return {QString::fromUtf8(found->title),
                    text.contains(QLatin1String("%1")) ? text.arg(named) : text};
        }
    }
    const WordsRow *words = nullptr;
    for (const WordsRow &row : kWords) {
        if (row.cause == failure.cause)
            words = &row;
    }
    // No fragment for this cause, so the template cannot be filled; the Refused sentence is shown
    // under its own title, or nothing for None.
    if (!words)
        return causeText(failure);
    // The bound goes into the fragment first, and the finished fragment then becomes %1 of the
    // template. DiskFull for a ReportFile at /tmp/r.pdf gives “无法写入报表文件：磁盘空间不足：/tmp/r.pdf”.
    const QString cause = failure.cause == KEPCause::BeyondLimits
                              ? QString::fromUtf8(words->words).arg(boundText(failure))
                              : QString::fromUtf8(words->words);
    // Both in one pass: a "%2" in the cause's words or the path stays.
    return {QString::fromUtf8(found->title),
            QString::fromUtf8(found->text).arg(cause, QDir::toNativeSeparators(failure.path))};
}

void showFailure(QWidget *parent, const KEPFailure &failure, KEPVerdict verdict)
{
    // The text decides, not the cause, so a cause without words opens no empty box.
    const KEPCauseText shown = causeText(failure, verdict);
    if (!shown.text.isEmpty())
        KEPMessageBox::information(parent, shown.title, shown.text);
}

void showFailure(QWidget *parent, const KEPFailure &failure, KEPFileKind kind)
{
    const KEPCauseText shown = causeText(failure, kind);
    if (!shown.text.isEmpty())
        KEPMessageBox::information(parent, shown.title, shown.text);
}
