/*
 * Builds the shared texts afresh on each call, so callers may change their own copy.
 */
#include "ImListTexts.h"

namespace ImListTexts {

QString participationRankingMessage()
{
    return QStringLiteral("参与排名（个人排序/总人数） 不符合格式");
}

QStringList projectRoles()
{
    return {QString(), QStringLiteral("项目负责人（排名第一）"),
            QStringLiteral("主要参与人（排名第二至第五）"), QStringLiteral("一般参与人（其他）")};
}

} // namespace ImListTexts
