#include "KEPNationalityBinders.h"

#include "KEPComboBoxes.h"
#include "KEPEntryMark.h"
#include "KEPIdNumberField.h"
#include "KEPUserCommit.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMap>

namespace {

const QString china = QStringLiteral("中国");
const QString residentCard = QStringLiteral("居民身份证");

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

bool isItemOf(const QComboBox *comboBox, const QString &text)
{
    return comboBox->findData(text, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive) >=
           0;
}

// The box reports whether its text is listed, through the field property
// that the declaration check reads. A text that fits loses the mark at once;
// one that does not is marked when the box is left, or at once where the text
// was put in without the user typing (loading a row).
void judgeNationality(QComboBox *nationality, bool leaving)
{
    const QString text = nationality->currentText();
    const bool listed = text.isEmpty() || isItemOf(nationality, text);
    // A field box judges its own text once it is told an item is due; a
    // plain box carries the verdict as a property.
    if (auto *fieldBox = qobject_cast<KEPExistItemComboBox *>(nationality)) {
        fieldBox->setListedItemRequired(true);
    } else {
        nationality->setProperty("KEPFieldValid", listed);
    }
    if (listed) {
        KEPEntryMark::mark(nationality, KEPEntryMark::ownRule, false);
    } else if (leaving || !nationality->hasFocus()) {
        KEPEntryMark::mark(nationality, KEPEntryMark::ownRule, true);
    }
}

// The nationality's text where it is one of the box's items, else empty.
QString listedNationality(const QComboBox *nationality)
{
    const QString text = nationality->currentText();
    return isItemOf(nationality, text) ? text : QString();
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
        return {FieldState::Enabled, FieldState::EmptiedAndDisabled,
                FieldState::EmptiedAndDisabled};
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

// The state: a field applies or not.
void enable(QWidget *widget, FieldState state)
{
    if (widget != nullptr) {
        widget->setEnabled(state == FieldState::Enabled);
    }
}

// The user's choice: a field that no longer applies is emptied.
void empty(QComboBox *comboBox, FieldState state)
{
    if (comboBox != nullptr && state == FieldState::EmptiedAndDisabled) {
        comboBox->setCurrentText(QString());
    }
}

void empty(QLineEdit *lineEdit, FieldState state)
{
    if (lineEdit != nullptr && state == FieldState::EmptiedAndDisabled) {
        lineEdit->clear();
    }
}

} // namespace

KEPBindNationalityAndIdType::KEPBindNationalityAndIdType(QComboBox *nationality, QComboBox *idType,
                                                         QLineEdit *idNumber)
    : QObject(nationality), m_idType(idType), m_idNumber(idNumber)
{
    // Only "中国" fixes the type; the type a nationality presets is put in
    // when the user chooses the nationality.
    connect(nationality, &QComboBox::currentTextChanged, nationality, [nationality, idType]() {
        idType->setDisabled(listedNationality(nationality) == china);
    });
    new KEPComboCommitWatcher(nationality, [nationality, idType](const QString &, const QString &) {
        if (nationality->isEnabled()) {
            idType->setCurrentText(idTypeForNationality(listedNationality(nationality)));
        }
    });
    connect(idType, &QComboBox::currentTextChanged, idType, [nationality, idType, idNumber]() {
        if (nationality->isEnabled()) {
            KEPIdNumberField::applyTypeChange(idNumber, idType->currentText());
        }
    });
    idNumber->installEventFilter(this);
    // Without a type typing is free, from the start as after a type.
    KEPIdNumberField::applyInputRule(idNumber, idType->currentText());
}

KEPBindNationalityAndIdType::~KEPBindNationalityAndIdType() = default;

QString KEPBindNationalityAndIdType::idTypeForNationality(const QString &nationality)
{
    return idTypeByNationality().value(nationality, QStringLiteral("护照"));
}

bool KEPBindNationalityAndIdType::eventFilter(QObject *watched, QEvent *event)
{
    if (m_idNumber.is(watched) && event->type() == QEvent::FocusOut) {
        QLineEdit *idNumber = m_idNumber.get();
        const QComboBox *idType = m_idType.get();
        if (idNumber != nullptr && idType != nullptr) {
            KEPIdNumberField::markByRule(idNumber, idType->currentText());
        }
    }
    return QObject::eventFilter(watched, event);
}

KEPNationKeyFiledBind::KEPNationKeyFiledBind(QComboBox *nationality, QComboBox *nation,
                                             QComboBox *ethniChinese, QLineEdit *chineseName)
    : QObject(nationality), m_nationality(nationality), m_nation(nation),
      m_ethniChinese(ethniChinese), m_chineseName(chineseName)
{
    connect(nationality, &QComboBox::currentTextChanged, this,
            &KEPNationKeyFiledBind::onNationalChanged);
    new KEPComboCommitWatcher(nationality, [this](const QString &, const QString &committed) {
        const NationRule rule = ruleFor(committed.trimmed());
        // Chinese descent first, then the ethnic group, then the Chinese name.
        empty(m_ethniChinese.get(), rule.ethniChinese);
        empty(m_nation.get(), rule.nation);
        empty(m_chineseName.get(), rule.chineseName);
    });
    nationality->installEventFilter(this);
}

bool KEPNationKeyFiledBind::eventFilter(QObject *watched, QEvent *event)
{
    if (m_nationality.is(watched) && event->type() == QEvent::FocusOut) {
        if (QComboBox *nationality = m_nationality.get()) {
            judgeNationality(nationality, true);
        }
    }
    return QObject::eventFilter(watched, event);
}

void KEPNationKeyFiledBind::onNationalChanged()
{
    QComboBox *nationality = m_nationality.get();
    if (nationality == nullptr) {
        return;
    }
    judgeNationality(nationality, false);
    const NationRule rule = ruleFor(nationality->currentText().trimmed());
    enable(m_ethniChinese.get(), rule.ethniChinese);
    enable(m_nation.get(), rule.nation);
    enable(m_chineseName.get(), rule.chineseName);
}
