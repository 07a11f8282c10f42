// What the line edits hold to over any text, judged alike by the rules' fuzz
// target and by the ordinary tests of its found inputs:
// - a text put in by a stored row is shown as it stands (cut at a whole
//   character only where it passes the edit's limit); one the user puts in
//   is held as a start of it that ends between whole characters, within the
//   limit, or not at all;
// - a field that holds its text as valid holds what its kind's rule takes:
//   an e-mail address, a mobile number, a postal code, a decimal or a
//   percentage, and no line break in the kinds whose rules refuse one; a
//   save names that line break, and only that;
// - a decimal field never changes a number's value when the edit ends, and
//   leaves a value a row put in as it stands;
// - a text the identity-number field's validator takes as finished is one
//   the type's rule accepts, a number with a line break fits no type, and
//   the field is marked exactly when the rule refuses its number;
// - the date rule takes as a value only a whole text of its format (no line
//   end or blank around it), gives a value's day, and names a problem
//   exactly for what it does not take.

#include "KEPLineEditPromises.h"

#include "KEPDateRule.h"
#include "KEPEntryMark.h"
#include "KEPFieldRules.h"
#include "KEPIdNumberField.h"
#include "KEPLengthCut.h"
#include "KEPValidatedLineEdits.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QValidator>

#include <vector>

namespace {

using Kind = KEPValidatedLineEdit::Kind;

QString fail(const char *what, const QString &text)
{
    QString said = QString::fromLatin1(what) + QLatin1Char(':');
    for (const QChar ch : text)
        said += QStringLiteral(" %1").arg(unsigned(ch.unicode()), 4, 16, QLatin1Char('0'));
    return said;
}

const Kind kinds[] = {
    Kind::Chinese,
    Kind::ChineseAndNumber,
    Kind::OnlyChineseTip,
    Kind::English,
    Kind::OnlyEnglishTip,
    Kind::Email,
    Kind::NumberAndEnglishLetter,
    Kind::IdCode,
    Kind::Number,
    Kind::NumberAndDot,
    Kind::Number0To100,
    Kind::MobilePhone,
    Kind::Telephone,
    Kind::PostalCode,
    Kind::DoubleNumber,
    Kind::DoubleNumberDot1,
    Kind::DoubleNumberDot2,
    Kind::PositiveDoubleNumber,
    Kind::NegativeDoubleNumber,
    Kind::PercentNumber,
    Kind::PercentNumberDot1,
    Kind::PercentNumberNoLimit,
    Kind::PercentNumberNoTopLimit,
};
constexpr int kindCount = int(sizeof(kinds) / sizeof(kinds[0]));

// The rule a field of the kind judges its whole text by, where one does.
bool (*wholeRule(Kind kind))(const QString &)
{
    switch (kind) {
    case Kind::Email:
        return &KEPFieldRules::isEmailAccepted;
    case Kind::MobilePhone:
        return &KEPFieldRules::isMobileNumberAccepted;
    case Kind::PostalCode:
        return &KEPFieldRules::isPostalCodeAccepted;
    case Kind::PercentNumber:
    case Kind::PercentNumberDot1:
        return &KEPFieldRules::isPercentAccepted;
    default:
        return nullptr;
    }
}

bool refusesLineBreaks(Kind kind)
{
    return kind == Kind::Email || kind == Kind::MobilePhone || kind == Kind::PostalCode ||
           kind == Kind::IdCode;
}

// The line edits, made once for the process: one of each kind, and an
// identity-number field. They live as long as the process does.
struct Fields
{
    std::vector<KEPValidatedLineEdit *> edits;
    KEPIdCodeLineEdit *idNumber = nullptr;
};

Fields &fields()
{
    static Fields *made = [] {
        auto *f = new Fields;
        // An identity number's kind is its own class.
        for (const Kind kind : kinds)
            f->edits.push_back(kind == Kind::IdCode ? new KEPIdCodeLineEdit
                                                    : new KEPValidatedLineEdit(kind, nullptr));
        f->idNumber = new KEPIdCodeLineEdit;
        return f;
    }();
    return *made;
}

void leave(QLineEdit *edit)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
}

void commit(QLineEdit *edit, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(edit, &event);
}

// Whether `held` is a start of `text` that ends between whole characters.
bool isWholeStart(const QString &held, const QString &text)
{
    return text.startsWith(held) && KEPLengthCut::characterBoundaries(text).contains(held.size());
}

bool isLoneSignOrPoint(const QString &text)
{
    return text == QLatin1String("+") || text == QLatin1String("-") || text == QLatin1String(".") ||
           text == QLatin1String("+.") || text == QLatin1String("-.");
}

QString checkValidity(KEPValidatedLineEdit *edit, Kind kind, const QString &text)
{
    const bool valid = edit->isKEPFieldValid();
    if (valid && !text.isEmpty()) {
        if (bool (*rule)(const QString &) = wholeRule(kind); rule != nullptr && !rule(text))
            return fail("a line edit holds as valid what its rule refuses", text);
        if (edit->decimals() > 0 && !KEPFieldRules::isDecimalAccepted(text))
            return fail("a decimal field holds as valid what is no number", text);
        if (refusesLineBreaks(kind) && KEPFieldRules::holdsLineBreak(text))
            return fail("a line edit holds a line break as valid", text);
    }
    if (refusesLineBreaks(kind) &&
        edit->property("KEPEntryProblem").toString() != KEPFieldRules::lineBreakProblem(text))
        return fail("a save would not name the line break, or name one not there", text);
    return QString();
}

QString checkLineEdit(const QString &text, int selector, int limit)
{
    const int index = selector % kindCount;
    const Kind kind = kinds[index];
    KEPValidatedLineEdit *edit = fields().edits.at(size_t(index));
    edit->setMaxLength(32767);
    if (limit > 0)
        KEPLengthCut::limit(edit, limit);
    const int maxLength = edit->maxLength();

    // Put in by a stored row, then tabbed through.
    edit->setKEPText(text);
    const QString shown = edit->text();
    if (text.size() <= maxLength ? shown != text
                                 : !isWholeStart(shown, text) || shown.size() > maxLength)
        return fail("a stored value is not shown as it stands", text);
    QString broken = checkValidity(edit, kind, shown);
    if (!broken.isEmpty())
        return broken;
    leave(edit);
    if (edit->decimals() > 0 && edit->text() != shown)
        return fail("tabbing through a stored decimal changes it", text);
    broken = checkValidity(edit, kind, edit->text());
    if (!broken.isEmpty())
        return broken;

    // Put in by the user, through the cut and the validator, then left.
    edit->setKEPText(QString());
    commit(edit, text);
    const QString held = edit->text();
    if (!held.isEmpty() && (!isWholeStart(held, text) || held.size() > maxLength))
        return fail("a line edit holds what is no whole start of what was put in", text);
    leave(edit);
    const QString left = edit->text();
    if (edit->decimals() > 0 && left != held && !KEPFieldRules::isSameDecimal(left, held) &&
        !(isLoneSignOrPoint(held) && KEPFieldRules::isSameDecimal(left, QStringLiteral("0"))))
        return fail("a decimal field changes a number's value when left", text);
    return checkValidity(edit, kind, left);
}

QString checkIdNumber(const QString &text, int selector)
{
    const QVector<KEPIdNumberRule> &rules = KEPFieldRules::idNumberRules();
    const int chosen = selector % (rules.size() + 1);
    const QString idType = chosen < rules.size() ? rules.at(chosen).idType : QString();
    const bool accepted = KEPFieldRules::isIdNumberAccepted(idType, text);
    if (accepted && KEPFieldRules::holdsLineBreak(text))
        return fail("an identity number with a line break accepted", text);

    KEPIdCodeLineEdit *edit = fields().idNumber;
    edit->setKEPText(QString());
    KEPIdNumberField::applyTypeChange(edit, idType);
    if (const QValidator *validator = edit->validator()) {
        QString typed = text;
        int position = typed.size();
        if (validator->validate(typed, position) == QValidator::Acceptable && !accepted)
            return fail("an identity number typed whole that its type refuses", text);
    }
    edit->setKEPText(text);
    KEPIdNumberField::markByRule(edit, idType);
    if (KEPEntryMark::isMarkedFor(edit, KEPEntryMark::idRule) == accepted)
        return fail("the identity-number field's mark differs from its rule", text);
    if (edit->isKEPFieldValid() && KEPFieldRules::holdsLineBreak(edit->text()))
        return fail("the identity-number field holds a line break as valid", text);
    if (edit->property("KEPEntryProblem").toString() !=
        KEPFieldRules::lineBreakProblem(edit->text()))
        return fail("a save would not name the identity number's line break", text);
    return QString();
}

QString checkDates(const QString &text)
{
    for (const KEPDateRule::Kind kind :
         {KEPDateRule::Kind::Year, KEPDateRule::Kind::Month, KEPDateRule::Kind::Day}) {
        for (const bool acceptsNow : {false, true}) {
            KEPDateRule rule;
            rule.kind = kind;
            rule.acceptsNow = acceptsNow;
            rule.untilToday = acceptsNow;
            const KEPDateEntry entry = rule.judge(text);
            if (rule.problem(text).isEmpty() != isDateValue(entry))
                return fail("a date's problem and its verdict differ", text);
            if (rule.judge(text + QLatin1Char('\n')) == KEPDateEntry::Value)
                return fail("a date with a trailing line feed taken", text);
            if (entry != KEPDateEntry::Value)
                continue;
            if (text.front().isSpace() || text.back().isSpace() ||
                KEPFieldRules::holdsLineBreak(text))
                return fail("a date with a blank or a line end taken", text);
            const bool now = acceptsNow && text == QStringLiteral("至今");
            if (!now && kind != KEPDateRule::Kind::Year && !rule.date(text).isValid())
                return fail("a date taken that gives no day", text);
        }
    }
    return QString();
}

} // namespace

namespace KEPLineEditPromises {

QString broken(const QString &text, int selector, int limit)
{
    QString broken = checkLineEdit(text, selector, limit);
    if (broken.isEmpty())
        broken = checkIdNumber(text, selector);
    if (broken.isEmpty())
        broken = checkDates(text);
    // The marks judge again on posted events; they are not let pile up.
    QCoreApplication::sendPostedEvents();
    return broken;
}

} // namespace KEPLineEditPromises
