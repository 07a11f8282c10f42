// What the field rules and the length cut hold to over any text, judged
// alike by the fuzz target and by the ordinary tests of its found inputs:
// - a rule takes only a whole text: what it accepts has the form of its
//   kind from the first character to the last (no line end, no blank at
//   either end), and with a line feed after it, it is refused; an e-mail
//   address it takes holds printable characters only;
// - the cut keeps a start of the text that fits the limit and ends at a
//   boundary; no boundary parts a surrogate pair or a CR LF, comes before
//   a mark, a joiner or non-joiner, a variation selector, a skin-tone
//   modifier, a tag character or any other character that extends a
//   grapheme (Grapheme_Extend), whatever the script before it, or after a
//   joiner, and regional indicators pair from the start of their run;
// - the line edits keep the promises of KEPLineEditPromises.cpp.

#include "KEPRulesPromises.h"

#include "KEPFieldRules.h"
#include "KEPLengthCut.h"
#include "KEPLineEditPromises.h"

#include <algorithm>

namespace {
// What was broken, and the text's code units.
QString fail(const char *what, const QString &text)
{
    QString said = QString::fromLatin1(what) + QLatin1Char(':');
    for (const QChar ch : text)
        said += QStringLiteral(" %1").arg(unsigned(ch.unicode()), 4, 16, QLatin1Char('0'));
    return said;
}

bool isAsciiDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

bool isAsciiLetterOrDigit(QChar ch)
{
    return isAsciiDigit(ch) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
           (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'));
}

bool allOf(const QString &text, bool (*test)(QChar))
{
    for (const QChar ch : text) {
        if (!test(ch))
            return false;
    }
    return true;
}

uint codePointAt(const QString &text, int at)
{
    const QChar ch = text.at(at);
    if (ch.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(ch, text.at(at + 1));
    return ch.unicode();
}

// Every code point, a lone surrogate as one of its own, is one Qt counts
// printable: of no category Other_* (control, format, surrogate, private
// use, unassigned).
bool isPrintable(const QString &text)
{
    for (int at = 0; at < text.size();) {
        const uint codePoint = codePointAt(text, at);
        if (!QChar::isPrint(codePoint))
            return false;
        at += QChar::requiresSurrogates(codePoint) ? 2 : 1;
    }
    return true;
}

bool endsClean(const QString &text)
{
    return !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace() &&
           text.front() != QLatin1Char('\n') && text.back() != QLatin1Char('\n');
}

QString checkRules(const QString &text)
{
    const QString withLineFeed = text + QLatin1Char('\n');
    if (KEPFieldRules::isMobileNumberAccepted(text)) {
        if (text.size() != KEPFieldRules::kMobileNumberLength || text.front() != QLatin1Char('1') ||
            !allOf(text, isAsciiDigit))
            return fail("mobile number accepted", text);
    }
    if (KEPFieldRules::isPostalCodeAccepted(text)) {
        if (text.size() != 6 || !allOf(text, isAsciiDigit))
            return fail("postal code accepted", text);
    }
    if (KEPFieldRules::isEmailAccepted(text)) {
        for (const QChar ch : text) {
            if (ch.isSpace())
                return fail("email with a blank accepted", text);
        }
        if (text.count(QLatin1Char('@')) != 1)
            return fail("email accepted", text);
        if (!isPrintable(text))
            return fail("email with a control or format character accepted", text);
    }
    for (const KEPIdNumberRule &rule : KEPFieldRules::idNumberRules()) {
        if (!rule.accepts(text))
            continue;
        const bool shaped = allOf(text, isAsciiLetterOrDigit) && text.size() >= 8;
        if (!shaped)
            return fail("identity number accepted", text);
    }
    if (KEPFieldRules::isPercentAccepted(text) && !text.isEmpty() && !endsClean(text))
        return fail("percent with a blank accepted", text);
    if (KEPFieldRules::isRankingAccepted(text) && !endsClean(text))
        return fail("ranking with a blank accepted", text);

    if (!text.isEmpty()) {
        const bool anyAccepted = KEPFieldRules::isMobileNumberAccepted(withLineFeed) ||
                                 KEPFieldRules::isPostalCodeAccepted(withLineFeed) ||
                                 KEPFieldRules::isEmailAccepted(withLineFeed) ||
                                 KEPFieldRules::isPercentAccepted(withLineFeed) ||
                                 KEPFieldRules::isRankingAccepted(withLineFeed);
        if (anyAccepted)
            return fail("a text with a trailing line feed accepted", withLineFeed);
        for (const KEPIdNumberRule &rule : KEPFieldRules::idNumberRules()) {
            if (rule.accepts(withLineFeed))
                return fail("an identity number with a trailing line feed accepted", withLineFeed);
        }
    }
    return QString();
}

uint codePointBefore(const QString &text, int at)
{
    const QChar ch = text.at(at - 1);
    if (ch.isLowSurrogate() && at >= 2 && text.at(at - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(at - 2), ch);
    return ch.unicode();
}

bool belongsToThePrevious(uint codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        break;
    }
    // The Grapheme_Extend characters that are no marks: the non-joiner and
    // the half-width katakana sound marks.
    return codePoint == 0x200C || codePoint == 0x200D ||
           (codePoint >= 0xFE00 && codePoint <= 0xFE0F) ||
           (codePoint >= 0xFF9E && codePoint <= 0xFF9F) ||
           (codePoint >= 0xE0100 && codePoint <= 0xE01EF) ||
           (codePoint >= 0x1F3FB && codePoint <= 0x1F3FF) ||
           (codePoint >= 0xE0020 && codePoint <= 0xE007F);
}

bool isRegionalIndicator(uint codePoint)
{
    return codePoint >= 0x1F1E6 && codePoint <= 0x1F1FF;
}

QString checkBoundary(const QString &text, int at)
{
    if (at <= 0 || at >= text.size())
        return QString();
    if (text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
        return fail("a boundary inside a surrogate pair", text);
    if (text.at(at - 1) == QLatin1Char('\r') && text.at(at) == QLatin1Char('\n'))
        return fail("a boundary between CR and LF", text);
    if (belongsToThePrevious(codePointAt(text, at)))
        return fail("a boundary before a mark, joiner or modifier", text);
    if (codePointBefore(text, at) == 0x200D)
        return fail("a boundary after a joiner", text);
    if (isRegionalIndicator(codePointAt(text, at)) &&
        isRegionalIndicator(codePointBefore(text, at))) {
        // Inside a run of indicators, only between pairs.
        int start = at;
        while (start >= 2 && isRegionalIndicator(codePointBefore(text, start)))
            start -= 2;
        if ((at - start) % 4 != 0)
            return fail("a boundary inside a flag", text);
    }
    return QString();
}

QString checkCut(const QString &text, int limit)
{
    const QVector<int> boundaries = KEPLengthCut::characterBoundaries(text);
    if (boundaries.isEmpty() || boundaries.front() != 0 || boundaries.back() != text.size())
        return fail("boundaries without both ends", text);
    for (int i = 0; i < boundaries.size(); ++i) {
        if (i > 0 && boundaries.at(i) <= boundaries.at(i - 1))
            return fail("boundaries out of order", text);
        const QString broken = checkBoundary(text, boundaries.at(i));
        if (!broken.isEmpty())
            return broken;
    }
    const QString kept = KEPLengthCut::wholeCharacters(text, limit);
    if (!text.startsWith(kept) || (text.size() > limit && kept.size() > limit))
        return fail("a cut longer than its limit", text);
    if (text.size() > limit) {
        if (!boundaries.contains(kept.size()))
            return fail("a cut between boundaries", text);
        const int next = *std::upper_bound(boundaries.cbegin(), boundaries.cend(), kept.size());
        if (next <= limit)
            return fail("a cut shorter than the limit allows", text);
    }
    // The text edit's cut takes out whole characters only.
    const int cursor = limit % (text.size() + 1);
    for (const KEPLengthCut::Span &span : KEPLengthCut::excessSpans(text, cursor, limit)) {
        if (!boundaries.contains(span.position) ||
            !boundaries.contains(span.position + span.length))
            return fail("a text edit's cut between boundaries", text);
    }
    return QString();
}

// The text and, in *limit, the cut's limit an input of two bytes or more
// stands for; in *selector, what the limit's bytes hold above it.
QString decodedText(const QByteArray &input, int *limit, int *selector)
{
    const auto byte = [&input](int at) { return uint(uchar(input.at(at))); };
    const int head = int(byte(0) | (byte(1) << 8));
    *limit = head % 64;
    *selector = head / 64;
    QString text((input.size() - 2) / 2, Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i)
        text[i] = QChar(ushort(byte(2 + 2 * i) | (byte(3 + 2 * i) << 8)));
    return text;
}

} // namespace

namespace KEPRulesPromises {

QString broken(const QByteArray &input)
{
    if (input.size() < 2)
        return QString();
    int limit = 0;
    int selector = 0;
    const QString text = decodedText(input, &limit, &selector);
    QString broken = checkRules(text);
    if (broken.isEmpty())
        broken = checkCut(text, limit);
    if (broken.isEmpty())
        broken = KEPLineEditPromises::broken(text, selector, limit);
    return broken;
}

} // namespace KEPRulesPromises
