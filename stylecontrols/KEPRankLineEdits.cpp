/*
 * Provides the entry fields for a ranking such as 1/3, plain or with an asterisk after the place,
 * and for a code of fixed length. Both ranking fields rewrite the typed text into a normal form on
 * Enter and on focus-out, sharing the static functions of KEPRankLineEdit and differing only in
 * the Form they pass. On focus-out the colour is applied after the rewriting, so a lone 3 or a
 * reversed 5/3 is first put in order and then judged.
 */
#include "KEPRankLineEdits.h"

#include <QKeyEvent>
#include <QRegExpValidator>

namespace {

const QString noRank = QStringLiteral("无");
const QChar slash = QLatin1Char('/');
const QChar fullWidthSlash = QChar(0xFF0F);
const QChar star = QLatin1Char('*');
constexpr int creditCodeLength = 18;

// The number before any asterisk, 0 when it is not one.
quint64 placeNumber(const QString &part)
{
    // Without an asterisk indexOf gives -1, and left(-1) returns the whole string.
    return part.left(part.indexOf(star)).toULongLong();
}

QString withoutStar(const QString &part)
{
    return part.left(part.indexOf(star));
}

bool endsTheEdit(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// What the field's caption is followed by when a save refuses a ranking that
// is not of the form.
const QString kRankingMalformed =
    QStringLiteral("不符合格式，请按“个人排序/总人数”填写，如 1/3；无法排序时填写“无”。");

} // namespace

KEPRankLineEdit::KEPRankLineEdit(QWidget *parent) : KEPBaseLineEdit(parent)
{
    // Neither number may start with 0, so 0/3 is refused; both slash forms can be typed, and
    // normalizing turns the full-width one into the plain one.
    setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("(^[1-9]\\d*[/／][1-9]\\d*$|^[1-9]\\d*/[1-9]\\d*$)|^无$")), this));
}

QString KEPRankLineEdit::normalizedRank(const QString &text, Form form)
{
    QString rank = text.trimmed();
    if (rank == noRank || rank.isEmpty()) {
        return text;
    }
    rank.replace(fullWidthSlash, slash);
    // Empty parts are skipped, so "3/" counts as the lone number 3, and a text of slashes alone
    // leaves no part and becomes 1/1.
    const QStringList parts = rank.split(slash, Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        return QStringLiteral("1/1");
    }
    if (parts.size() == 1) {
        const QString &place = parts.first();
        return place + slash + QString::number(placeNumber(place));
    }
    if (parts.size() > 2) {
        return rank;
    }
    const QString &place = parts.at(0);
    const QString &total = parts.at(1);
    if (form == Form::Plain) {
        // The smaller number goes first: 10/3 becomes 3/10. Length is compared before value
        // because toULongLong yields 0 for a number too large for it.
        const bool swap = place.size() > total.size() || place.toULongLong() > total.toULongLong();
        return swap ? total + slash + place : rank;
    }
    const QString number = withoutStar(place);
    const bool starred = place.contains(star);
    const bool swap = number.size() > total.size() || number.toULongLong() > total.toULongLong();
    return swap ? total + (starred ? QString(star) : QString()) + slash + number : rank;
}

void KEPRankLineEdit::normalize(QLineEdit *edit, Form form)
{
    // A normal form the rule refuses (a lone number too long for a part, a
    // pair the field's limit would cut) would only hide what was typed.
    const QString normal = normalizedRank(edit->text(), form);
    if (normal != edit->text() && normal.size() <= edit->maxLength() &&
        KEPFieldRules::isRankingAccepted(normal, ruleForm(form))) {
        edit->setText(normal);
    }
}

KEPRankingForm KEPRankLineEdit::ruleForm(Form form)
{
    return form == Form::StarAfterPlace ? KEPRankingForm::StarredPlace : KEPRankingForm::Plain;
}

QString KEPRankLineEdit::entryProblem(const QString &text, Form form)
{
    // An empty field has no problem of form.
    if (text.isEmpty()) {
        return QString();
    }
    return KEPFieldRules::rankingProblem(KEPFieldRules::judgeRanking(text, ruleForm(form)),
                                         kRankingMalformed);
}

bool KEPRankLineEdit::isCustomKEPFieldValid() const
{
    return getKEPEntryProblem().isEmpty();
}

bool KEPRankLineEdit::marksWhileTyping() const
{
    return false;
}

void KEPRankLineEdit::focusOutEvent(QFocusEvent *event)
{
    KEPBaseLineEdit::focusOutEvent(event);
    normalize(this, Form::Plain);
    applyValidityColour();
}

void KEPRankLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (endsTheEdit(event)) {
        // Done before the base class handles the key, since QLineEdit emits returnPressed only for
        // text its validator accepts: 3 is not accepted yet, 3/3 is.
        normalize(this, Form::Plain);
    }
    KEPBaseLineEdit::keyPressEvent(event);
}

KEPRankLineEditEx::KEPRankLineEditEx(QWidget *parent) : KEPBaseLineEdit(parent)
{
    setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("((^[1-9]\\d*[*]?[/／][1-9]\\d*$|^[1-9]\\d*[*]?/[1-9]\\d*$)|^无$)")),
        this));
}

void KEPRankLineEditEx::focusOutEvent(QFocusEvent *event)
{
    KEPBaseLineEdit::focusOutEvent(event);
    KEPRankLineEdit::normalize(this, KEPRankLineEdit::Form::StarAfterPlace);
    applyValidityColour();
}

bool KEPRankLineEditEx::isCustomKEPFieldValid() const
{
    return getKEPEntryProblem().isEmpty();
}

bool KEPRankLineEditEx::marksWhileTyping() const
{
    return false;
}

void KEPRankLineEditEx::keyPressEvent(QKeyEvent *event)
{
    if (endsTheEdit(event)) {
        KEPRankLineEdit::normalize(this, KEPRankLineEdit::Form::StarAfterPlace);
    }
    KEPBaseLineEdit::keyPressEvent(event);
}

KEPQiYeSheHuiXinYongMaLineEdit::KEPQiYeSheHuiXinYongMaLineEdit(QWidget *parent)
    : KEPNumberAndEnglishLetterLineEdit(parent)
{
    setMaxLength(creditCodeLength);
}

bool KEPQiYeSheHuiXinYongMaLineEdit::isCustomKEPFieldValid() const
{
    // Compares with the limit set in the constructor, so changing that limit also changes the
    // length required; 17 characters are not enough.
    return getCustomKEPText().size() == maxLength();
}
