#include "ImIdDocumentRules.h"

#include "KEPFieldRules.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

const QString kMark = QStringLiteral("background-color: lightpink;");

// Letters and digits, as many as the identity table accepts for the type.
QString lettersAndDigitsPattern(const QString &idType)
{
    return QStringLiteral("^[a-zA-Z0-9]{%1}$").arg(ImIdDocumentRules::longestNumber(idType));
}

} // namespace

namespace ImIdDocumentRules {

const QStringList &offeredTypes()
{
    static const QStringList types = {QString(), QStringLiteral("居民身份证"),
                                      QStringLiteral("香港身份证"), QStringLiteral("澳门身份证")};
    return types;
}

const QVector<ImIdDocumentInputRule> &inputRules()
{
    const QString hongKong = QStringLiteral("香港身份证");
    const QString macao = QStringLiteral("澳门身份证");
    static const QVector<ImIdDocumentInputRule> rules = {
        {QStringLiteral("居民身份证"), 17,
         QStringLiteral("(^\\d{15}$)|(^\\d{18}$)|(^\\d{17}(\\d|X|x)$)")},
        {hongKong, 0, lettersAndDigitsPattern(hongKong)},
        {macao, 0, lettersAndDigitsPattern(macao)},
    };
    return rules;
}

const ImIdDocumentInputRule *inputRule(const QString &idType)
{
    for (const ImIdDocumentInputRule &rule : inputRules()) {
        if (rule.idType == idType) {
            return &rule;
        }
    }
    return nullptr;
}

int longestNumber(const QString &idType)
{
    const KEPIdNumberRule *rule = KEPFieldRules::idNumberRule(idType);
    if (rule == nullptr || rule->exactLengths.isEmpty()) {
        return 0;
    }
    return *std::max_element(rule->exactLengths.cbegin(), rule->exactLengths.cend());
}

QString hint(const QString &idType)
{
    return QStringLiteral("请输入正确的%1位证件号码").arg(longestNumber(idType));
}

bool isAccepted(const QString &idType, const QString &idNumber)
{
    return KEPFieldRules::isIdNumberAccepted(idType, idNumber);
}

void applyTypeChange(QLineEdit *field, const QString &idType)
{
    const ImIdDocumentInputRule *rule = inputRule(idType);
    if (rule == nullptr) {
        applyInputRule(field, idType);
        return;
    }
    QString text = field->text();
    bool removed = false;
    for (int i = 0; i < text.length() && i < rule->letterFreeLength;) {
        if (text.at(i).isLetter()) {
            text.remove(i, 1);
            removed = true;
        } else {
            ++i;
        }
    }
    const int longest = longestNumber(idType);
    if (longest > 0 && text.length() > longest) {
        text.truncate(longest);
        removed = true;
    }
    // Set in full: a validator judges typed input only.
    if (removed) {
        field->setText(text);
    }
    applyInputRule(field, idType);
}

void applyInputRule(QLineEdit *field, const QString &idType)
{
    const ImIdDocumentInputRule *rule = inputRule(idType);
    QValidator *replaced = const_cast<QValidator *>(field->validator());
    if (rule == nullptr) {
        field->setValidator(nullptr);
    } else {
        field->setToolTip(hint(idType));
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression(rule->pattern), field));
    }
    // Only the newest rule is in force; the field owns the ones it held.
    if (replaced != nullptr && replaced->parent() == field) {
        delete replaced;
    }
}

void markByLength(QLineEdit *field, const QString &idType)
{
    if (isAccepted(idType, field->text())) {
        field->setStyleSheet(QString());
    } else if (!field->styleSheet().contains(kMark)) {
        field->setStyleSheet(field->styleSheet() + kMark);
    }
}

} // namespace ImIdDocumentRules
