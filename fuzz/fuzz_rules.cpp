// The field rules and the length cut over any text: the input's bytes are
// UTF-16 code units (lone surrogates and unassigned characters among them),
// the first two bytes the limit of a cut.
//
// What it holds to:
// - a rule takes only a whole text: what it accepts has the form of its
//   kind from the first character to the last (no line end, no blank at
//   either end), and with a line feed after it, it is refused;
// - the cut keeps a start of the text that fits the limit and ends at a
//   boundary; no boundary parts a surrogate pair, comes before a mark, a
//   joiner, a variation selector, a skin-tone modifier or a tag character,
//   or after a joiner, and regional indicators pair from the start of
//   their run.

#include "KEPFieldRules.h"
#include "KEPLengthCut.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "fuzz_rules: %s:", what);
    for (const QChar ch : text)
        std::fprintf(stderr, " %04x", unsigned(ch.unicode()));
    std::fprintf(stderr, "\n");
    std::abort();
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

bool endsClean(const QString &text)
{
    return !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace() &&
           text.front() != QLatin1Char('\n') && text.back() != QLatin1Char('\n');
}

void checkRules(const QString &text)
{
    const QString withLineFeed = text + QLatin1Char('\n');
    if (KEPFieldRules::isMobileNumberAccepted(text)) {
        if (text.size() != KEPFieldRules::kMobileNumberLength || text.front() != QLatin1Char('1') ||
            !allOf(text, isAsciiDigit))
            fail("mobile number accepted", text);
    }
    if (KEPFieldRules::isPostalCodeAccepted(text)) {
        if (text.size() != 6 || !allOf(text, isAsciiDigit))
            fail("postal code accepted", text);
    }
    if (KEPFieldRules::isEmailAccepted(text)) {
        for (const QChar ch : text) {
            if (ch.isSpace())
                fail("email with a blank accepted", text);
        }
        if (text.count(QLatin1Char('@')) != 1)
            fail("email accepted", text);
    }
    for (const KEPIdNumberRule &rule : KEPFieldRules::idNumberRules()) {
        if (!rule.accepts(text))
            continue;
        const bool shaped = allOf(text, isAsciiLetterOrDigit) && text.size() >= 8;
        if (!shaped)
            fail("identity number accepted", text);
    }
    if (KEPFieldRules::isPercentAccepted(text) && !text.isEmpty() && !endsClean(text))
        fail("percent with a blank accepted", text);
    if (KEPFieldRules::isRankingAccepted(text) && !endsClean(text))
        fail("ranking with a blank accepted", text);

    if (!text.isEmpty()) {
        const bool anyAccepted = KEPFieldRules::isMobileNumberAccepted(withLineFeed) ||
                                 KEPFieldRules::isPostalCodeAccepted(withLineFeed) ||
                                 KEPFieldRules::isEmailAccepted(withLineFeed) ||
                                 KEPFieldRules::isPercentAccepted(withLineFeed) ||
                                 KEPFieldRules::isRankingAccepted(withLineFeed);
        if (anyAccepted)
            fail("a text with a trailing line feed accepted", withLineFeed);
        for (const KEPIdNumberRule &rule : KEPFieldRules::idNumberRules()) {
            if (rule.accepts(withLineFeed))
                fail("an identity number with a trailing line feed accepted", withLineFeed);
        }
    }
}

uint codePointAt(const QString &text, int at)
{
    const QChar ch = text.at(at);
    if (ch.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(ch, text.at(at + 1));
    return ch.unicode();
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
    return codePoint == 0x200D || (codePoint >= 0xFE00 && codePoint <= 0xFE0F) ||
           (codePoint >= 0xE0100 && codePoint <= 0xE01EF) ||
           (codePoint >= 0x1F3FB && codePoint <= 0x1F3FF) ||
           (codePoint >= 0xE0020 && codePoint <= 0xE007F);
}

bool isRegionalIndicator(uint codePoint)
{
    return codePoint >= 0x1F1E6 && codePoint <= 0x1F1FF;
}

void checkBoundary(const QString &text, int at)
{
    if (at <= 0 || at >= text.size())
        return;
    if (text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
        fail("a boundary inside a surrogate pair", text);
    if (belongsToThePrevious(codePointAt(text, at)))
        fail("a boundary before a mark, joiner or modifier", text);
    if (codePointBefore(text, at) == 0x200D)
        fail("a boundary after a joiner", text);
    if (isRegionalIndicator(codePointAt(text, at)) &&
        isRegionalIndicator(codePointBefore(text, at))) {
        // Inside a run of indicators, only between pairs.
        int start = at;
        while (start >= 2 && isRegionalIndicator(codePointBefore(text, start)))
            start -= 2;
        if ((at - start) % 4 != 0)
            fail("a boundary inside a flag", text);
    }
}

void checkCut(const QString &text, int limit)
{
    const QVector<int> boundaries = KEPLengthCut::characterBoundaries(text);
    if (boundaries.isEmpty() || boundaries.front() != 0 || boundaries.back() != text.size())
        fail("boundaries without both ends", text);
    for (int i = 0; i < boundaries.size(); ++i) {
        if (i > 0 && boundaries.at(i) <= boundaries.at(i - 1))
            fail("boundaries out of order", text);
        checkBoundary(text, boundaries.at(i));
    }
    const QString kept = KEPLengthCut::wholeCharacters(text, limit);
    if (!text.startsWith(kept) || (text.size() > limit && kept.size() > limit))
        fail("a cut longer than its limit", text);
    if (text.size() > limit) {
        if (!boundaries.contains(kept.size()))
            fail("a cut between boundaries", text);
        const int next = *std::upper_bound(boundaries.cbegin(), boundaries.cend(), kept.size());
        if (next <= limit)
            fail("a cut shorter than the limit allows", text);
    }
    // The text edit's cut takes out whole characters only.
    const int cursor = limit % (text.size() + 1);
    for (const KEPLengthCut::Span &span : KEPLengthCut::excessSpans(text, cursor, limit)) {
        if (!boundaries.contains(span.position) ||
            !boundaries.contains(span.position + span.length))
            fail("a text edit's cut between boundaries", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int limit = int(data[0] | (data[1] << 8)) % 64;
    data += 2;
    size -= 2;
    QString text(int(size / 2), Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i)
        text[i] = QChar(ushort(data[2 * i] | (data[2 * i + 1] << 8)));
    checkRules(text);
    checkCut(text, limit);
    return 0;
}
