/*
 * Offers one fixed list of document types, built on the first call and shared afterwards.
 */
#include "ImIdDocumentRules.h"

namespace ImIdDocumentRules {

const QStringList &offeredTypes()
{
    static const QStringList types = {QString(), QStringLiteral("居民身份证"),
                                      QStringLiteral("香港身份证"), QStringLiteral("澳门身份证")};
    return types;
}

} // namespace ImIdDocumentRules
