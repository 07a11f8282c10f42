#pragma once

#include <QStringList>

// The education levels the forms of the manufacturing and the special
// support plans offer (the highest education of the basic information, the
// level of an education period): the empty entry first.
inline const QStringList &sharedEducationLevels()
{
    static const QStringList items = {QString(),
                                      QStringLiteral("研究生"),
                                      QStringLiteral("本科"),
                                      QStringLiteral("大专"),
                                      QStringLiteral("中专"),
                                      QStringLiteral("高中"),
                                      QStringLiteral("初中及以下")};
    return items;
}
