#pragma once

#include <QRegularExpression>
#include <QString>
#include <QVector>

#include <optional>

// The rules of the field kinds that many forms share: the identity-document
// number by its type, the mobile number and the e-mail address. This table is
// the one place that knows them: the fields' input rules, tool tips and marks
// and the page-record transfer that the declaration check runs are all built
// on it, so that what a field lets a user type, what it marks when left and
// what the check refuses agree on every page of every plan.
struct KEPIdNumberRule
{
    // The text of the idType column the rule applies to (whole text, exact).
    QString idType;
    // The whole numbers the rule accepts.
    QString accepted;
    // The shape typed input must be able to grow into; every number that can
    // be typed whole is one that `accepted` takes.
    QString typed;
    // The number field's tool tip while the type is chosen.
    QString hint;

    bool accepts(const QString &idNumber) const;
};

// A ranking: the declarer's place among all named and their number, as
// "place/total" ("1/3"), or "无" where no place can be given. The place of
// the starred form may carry one "*" (a corresponding author: "2*/5").
enum class KEPRankingForm { Plain, StarredPlace };
// What the ranking rule makes of a text, in the order it tests: not of the
// form "place/total" (an empty text among them), a part of more than four
// characters, a part that is no number of ASCII digits, a part that is 0, a
// place above the total (the form again).
enum class KEPRankingVerdict { Accepted, Malformed, TooLong, NotDigits, Zero };

namespace KEPFieldRules {

extern const QString kIdTypeColumn;
extern const QString kIdNumberColumn;
extern const QString kMobileNumberColumn;
constexpr int kMobileNumberLength = 11;

const QVector<KEPIdNumberRule> &idNumberRules();
// The rule of a document type, or null where the type imposes none (a
// passport, or no type chosen): any number is then accepted and typed.
const KEPIdNumberRule *idNumberRule(const QString &idType);
// True when the number fits the document type; a number with a line break
// fits none, a type without a rule included.
bool isIdNumberAccepted(const QString &idType, const QString &idNumber);

// A text with a line feed or carriage return in it, as a paste may bring
// after a number or an address: the rules of those kinds refuse it, their
// fields keep it as it stands and mark it, and a save says why.
bool holdsLineBreak(const QString &text);
// Where a line break that ends the text begins (CR LF, LF or CR); the
// text's length where none ends it.
int trailingLineBreakAt(const QString &text);
// What a save says after a field's caption when its text holds a line
// break; empty for a text without one.
QString lineBreakProblem(const QString &text);

// Eleven ASCII digits beginning with 1; an empty number fails.
bool isMobileNumberAccepted(const QString &mobileNumber);
// What typing may put into a mobile-number field: digits (full-width ones
// too), blanks, hyphens and plus signs, in any number, so that no keystroke
// is dropped and leaves another number behind.
QRegularExpression mobileNumberTyped();
// The number a typed or pasted text stands for: blanks and hyphens gone,
// full-width digits made ASCII, a leading +86 or 0086 dropped. Null when
// that leaves no accepted number, or the text holds a line break; the text
// is then kept as it is.
QString mobileNumberOf(const QString &typed);

// The form name@domain with a dot inside the domain, of printable
// characters only: no blanks of any kind (the full-width one included), no
// control or format characters; an empty address fails.
bool isEmailAccepted(const QString &email);
// What typing may make of an e-mail address: any beginning of that form.
QRegularExpression emailTyped();

// Six ASCII digits; an empty code fails.
bool isPostalCodeAccepted(const QString &postalCode);
// What typing may put into a postal-code field.
QRegularExpression postalCodeTyped();

// The number a decimal field reads in the text: one in the C locale (a full
// stop as its point, no group separators, no blanks around it) that a double
// holds to its last digit, so that the value a field shows, saves and the
// check reads is the one written; nothing for any other text: words, an
// empty text, "inf" or "nan", one beyond the range of a double (309 nines,
// "1e400"), one whose digits a double would change (9007199254740993,
// twenty significant digits, "1e-400").
std::optional<double> decimalNumber(const QString &text);
// Whether two decimal texts of that form write the same number, digit for
// digit ("3.10" and "3.1", "1E-3" and "0.001"; not "3.14159" and "3.1"),
// without reading either into a double. False where either is no such
// text.
bool isSameDecimal(const QString &one, const QString &other);
// What a decimal field holds: such a number, or nothing. The fields, their
// save and the check of stored rows judge a decimal by it.
bool isDecimalAccepted(const QString &text);

// Such a number from bottom to top; an empty text passes, any other text
// that is no such number fails.
bool isNumberWithin(const QString &text, double bottom, double top);
// A share of a whole in percent: a number from 0 to 100, or empty.
constexpr double kPercentBottom = 0;
constexpr double kPercentTop = 100;
bool isPercentAccepted(const QString &text);

// The one ranking rule of the rank fields, the row dialogs' own ranking
// test and the declaration check of stored rows.
extern const QString kNoRanking;
constexpr int kRankingPartLength = 4;
KEPRankingVerdict judgeRanking(const QString &text, KEPRankingForm form = KEPRankingForm::Plain);
bool isRankingAccepted(const QString &text, KEPRankingForm form = KEPRankingForm::Plain);
// What a row dialog says of a refused ranking: `malformed` where the text
// is not of the form, the rule's own words for the other verdicts; empty
// for an accepted one.
QString rankingProblem(KEPRankingVerdict verdict, const QString &malformed);

} // namespace KEPFieldRules
