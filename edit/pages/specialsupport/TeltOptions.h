#pragma once

#include <QStringList>

// The highest education of the basic information and the level of an
// education period, in the special-support forms: the empty entry first.
inline const QStringList &teltEducationLevels()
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
