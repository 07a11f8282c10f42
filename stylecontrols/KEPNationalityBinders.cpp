#include "KEPNationalityBinders.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>

namespace {

const QString china = QStringLiteral("中国");
const QString residentCard = QStringLiteral("居民身份证");
// Every line edit starts with this limit.
constexpr int defaultMaxLength = 9999;

const QMap<QString, QString> &idTypeByNationality()
{
    static const QMap<QString, QString> table{
        {china, residentCard},
        {QStringLiteral("中国香港"), QStringLiteral("香港身份证")},
        {QStringLiteral("中国澳门"), QStringLiteral("澳门身份证")},
        {QStringLiteral("中国台湾"), QStringLiteral("台胞证")},
        {QString(), QString()},
    };
    return table;
}

const QMap<QString, int> &maxLengthByIdType()
{
    static const QMap<QString, int> table{
        {residentCard, 18},
        {QStringLiteral("香港身份证"), 8},
        {QStringLiteral("澳门身份证"), 8},
        {QStringLiteral("台胞证"), 9},
    };
    return table;
}

bool isItemOf(const QComboBox *comboBox, const QString &text)
{
    return comboBox->findData(text, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive)
           >= 0;
}

// What a nationality does to the three dependent fields.
enum class FieldState { Enabled, EmptiedAndDisabled };

struct NationRule
{
    FieldState nation;
    FieldState ethniChinese;
    FieldState chineseName;
};

NationRule ruleFor(const QString &nationality)
{
    if (nationality == china) {
        return {FieldState::Enabled, FieldState::EmptiedAndDisabled, FieldState::EmptiedAndDisabled};
    }
    for (const QString &region :
         {QStringLiteral("香港"), QStringLiteral("澳门"), QStringLiteral("台湾")}) {
        if (nationality.contains(region)) {
            return {FieldState::EmptiedAndDisabled, FieldState::EmptiedAndDisabled,
                    FieldState::EmptiedAndDisabled};
        }
    }
    if (!nationality.isEmpty()) {
        return {FieldState::EmptiedAndDisabled, FieldState::Enabled, FieldState::Enabled};
    }
    return {FieldState::Enabled, FieldState::Enabled, FieldState::Enabled};
}

void apply(QComboBox *comboBox, FieldState state)
{
    if (comboBox == nullptr) {
        return;
    }
    if (state == FieldState::EmptiedAndDisabled) {
        comboBox->setCurrentText(QString());
    }
    comboBox->setEnabled(state == FieldState::Enabled);
}

void apply(QLineEdit *lineEdit, FieldState state)
{
    if (lineEdit == nullptr) {
        return;
    }
    if (state == FieldState::EmptiedAndDisabled) {
        lineEdit->clear();
    }
    lineEdit->setEnabled(state == FieldState::Enabled);
}

} // namespace

KEPBindNationalityAndIdType::KEPBindNationalityAndIdType(QComboBox *nationality,
                                                         QComboBox *idType, QLineEdit *idNumber)
    : QObject(nationality)
{
    connect(nationality, &QComboBox::currentTextChanged, nationality, [nationality, idType]() {
        QString text = nationality->currentText();
        if (!isItemOf(nationality, text)) {
            text.clear();
        }
        const QString type = idTypeForNationality(text);
        if (nationality->isEnabled()) {
            idType->setCurrentText(type);
        }
        idType->setDisabled(text == china && type == residentCard);
    });
    connect(idType, &QComboBox::currentTextChanged, idType,
            [nationality, idType, idNumber]() {
                if (nationality->isEnabled()) {
                    idNumber->setMaxLength(maxIdNumberLength(idType->currentText()));
                }
            });
}

KEPBindNationalityAndIdType::~KEPBindNationalityAndIdType() = default;

QString KEPBindNationalityAndIdType::idTypeForNationality(const QString &nationality)
{
    return idTypeByNationality().value(nationality, QStringLiteral("护照"));
}

int KEPBindNationalityAndIdType::maxIdNumberLength(const QString &idType)
{
    return maxLengthByIdType().value(idType, defaultMaxLength);
}

KEPNationKeyFiledBind::KEPNationKeyFiledBind(QComboBox *nationality, QComboBox *nation,
                                             QComboBox *ethniChinese, QLineEdit *chineseName)
    : QObject(nationality), m_nationality(nationality), m_nation(nation),
      m_ethniChinese(ethniChinese), m_chineseName(chineseName)
{
    connect(nationality, &QComboBox::currentTextChanged, this,
            &KEPNationKeyFiledBind::onNationalChanged);
}

void KEPNationKeyFiledBind::onNationalChanged()
{
    const NationRule rule = ruleFor(m_nationality->currentText().trimmed());
    // Chinese descent first, then the ethnic group, then the Chinese name.
    apply(m_ethniChinese, rule.ethniChinese);
    apply(m_nation, rule.nation);
    apply(m_chineseName, rule.chineseName);
}
