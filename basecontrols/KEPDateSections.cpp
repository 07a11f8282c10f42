/*
 * Edits a partly typed "yyyy-MM-dd" text by cutting it into year, month and day sections, changing
 * those and joining them again. KEPDateHelper chooses the edit from the cursor and selection and
 * hands it to KEPDateSections, which routes it to the section at that position. An inserted digit
 * stays only if the section accepts the resulting text, and the year and month add their separator
 * once complete. Each section stores where it starts in the whole text, so updateStarts() has to
 * run after an edit before another position is looked up.
 */
#include "KEPDateSections.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QChar separator('-');

const QSet<QString> &monthTexts()
{
    // A lone "0" or "1" is an unfinished entry. "2" to "9" are missing because addLeadingZero()
    // has padded them before insertTwoDigit() looks here, and "00" is missing so that a second 0
    // is refused.
    static const QSet<QString> texts{"0",  "1",  "01", "02", "03", "04", "05",
                                     "06", "07", "08", "09", "10", "11", "12"};
    return texts;
}

const QSet<QString> &dayTexts()
{
    static const QSet<QString> texts = [] {
        QSet<QString> set{"0", "1", "2", "3"};
        // 7 becomes "07", while 10 to 31 stay as they are. The month is not consulted, so "31" is
        // accepted next to any month.
        for (int day = 1; day <= 31; ++day)
            set.insert(QString::number(day).rightJustified(2, '0'));
        return set;
    }();
    return texts;
}

const QRegularExpression &yearPattern()
{
    // Up to three digits pass freely, but a full year must lie in 1000 to 2999: "302" is accepted,
    // "3023" is not. Without the anchoring every text would match, since the first alternative
    // also matches nothing.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{0,3}|[12][0-9]{3}")));
    return pattern;
}

} // namespace

KEPDateSection::KEPDateSection(SectionType type, const QString &text) : m_text(text), m_type(type)
{
}

bool KEPDateSection::isValid() const
{
    return isValidText(m_text);
}

bool KEPDateSection::isComplete() const
{
    return isCompleteText(m_text);
}

bool KEPDateSection::hasText() const
{
    return !m_text.isEmpty();
}

bool KEPDateSection::isSeparatorEmpty() const
{
    return m_separator.isEmpty();
}

bool KEPDateSection::isEmpty() const
{
    // Counts the separator too: in "2023--17" the month has no digits but is not empty, whereas
    // hasText() looks at the digits alone.
    return length() == 0;
}

bool KEPDateSection::contains(int pos) const
{
    // The position just before the separator still belongs to the section: in "2023-05", 4 is in
    // the year and 5 in the month.
    return m_start <= pos && pos < m_start + length();
}

bool KEPDateSection::remove(int from, int to)
{
    const int lo = std::max(from, m_start);
    const int hi = std::min(to, m_start + length());
    // A range that only touches the section's end counts as well. Backspace in "2023-0" removes
    // position 5: the year gets lo = hi = 5, which is past its four digits, so its separator goes
    // too and "2023" is left.
    if (lo <= hi) {
        m_text.remove(lo - m_start, hi - lo);
        // A range that reaches past the digits takes the separator with it.
        if (hi - m_start > m_text.size())
            m_separator.clear();
    }
    return true;
}

bool KEPDateSection::append(QChar ch)
{
    if (!isComplete() && ch != separator) {
        m_text.append(ch);
        addLeadingZero();
    }
    if (isComplete())
        setSeparator(true);
    return true;
}

int KEPDateSection::length() const
{
    return m_text.size() + m_separator.size();
}

QString KEPDateSection::toString() const
{
    return m_text + m_separator;
}

void KEPDateSection::setSeparator(bool present)
{
    m_separator = present ? QString(separator) : QString();
}

void KEPDateSection::setStart(int start)
{
    m_start = start;
}

void KEPDateSection::addLeadingZero()
{
    const QChar from = leadingZeroFrom();
    if (!from.isNull() && m_text.size() == 1 && m_text.at(0) >= from)
        m_text.prepend('0');
}

KEPDateYearSection::KEPDateYearSection(const QString &text)
    : KEPDateSection(SectionType::YearSection, text)
{
}

bool KEPDateYearSection::isValidText(const QString &text) const
{
    return yearPattern().match(text).hasMatch();
}

bool KEPDateYearSection::isCompleteText(const QString &text) const
{
    return text.size() == 4;
}

int KEPDateYearSection::insert(int pos, QChar ch)
{
    const int p = std::clamp(pos, 0, int(m_text.size()));
    m_text.insert(p, ch);
    int result = p + 1;
    if (!isValid()) {
        m_text.remove(p, 1);
        result = p;
    }
    if (isComplete()) {
        // The extra step carries the cursor over the separator: 3 typed at position 3 of "202-05"
        // gives 4, then 5, the start of the month.
        setSeparator(true);
        return result + 1;
    }
    return result;
}

QChar KEPDateYearSection::leadingZeroFrom() const
{
    return QChar();
}

KEPDateMonthSection::KEPDateMonthSection(const QString &text)
    : KEPDateSection(SectionType::MonthSection, text)
{
}

bool KEPDateMonthSection::isValidText(const QString &text) const
{
    return monthTexts().contains(text);
}

bool KEPDateMonthSection::isCompleteText(const QString &text) const
{
    return text.size() == 2;
}

int KEPDateSection::insertTwoDigit(int pos, QChar ch)
{
    const int p = std::clamp(pos, 0, int(m_text.size()));
    m_text.insert(p, ch);
    const int before = m_text.size();
    addLeadingZero();
    // A prepended zero pushes the typed digit one place on: 5 typed into an empty month gives "05"
    // and position 2, while 1 gives "1" and position 1.
    const int end = m_text.size() != before ? p + 2 : p + 1;
    if (isValid())
        return end;
    // For example, 5 typed after "1" in the month gives "15", which is refused, so "1" stays and
    // the position remains 1.
    m_text.remove(p, 1);
    return p;
}

int KEPDateMonthSection::insert(int pos, QChar ch)
{
    if (isComplete() || ch == separator)
        return pos;
    const int end = insertTwoDigit(pos, ch);
    if (isComplete()) {
        setSeparator(true);
        return end + 1;
    }
    return end;
}

QChar KEPDateMonthSection::leadingZeroFrom() const
{
    // 1 may still become 10, 11 or 12, so padding begins at 2.
    return QChar('2');
}

KEPDateDaySection::KEPDateDaySection(const QString &text)
    : KEPDateSection(SectionType::DaySection, text)
{
}

bool KEPDateDaySection::isValidText(const QString &text) const
{
    return dayTexts().contains(text);
}

bool KEPDateDaySection::isCompleteText(const QString &text) const
{
    return text.size() == 2;
}

int KEPDateDaySection::insert(int pos, QChar ch)
{
    if (isComplete() || ch == separator)
        return pos;
    return insertTwoDigit(pos, ch);
}

QChar KEPDateDaySection::leadingZeroFrom() const
{
    // 3 may still become 30 or 31, so padding begins at 4.
    return QChar('4');
}

KEPDateSections::KEPDateSections(const QString &text) : m_source(text)
{
    // value() yields an empty string for a part that does not exist, so a short text such as
    // "2023" simply gets empty month and day sections.
    const QStringList parts = text.split(separator, Qt::KeepEmptyParts);
    const QString yearText = parts.value(0);
    m_year = std::make_shared<KEPDateYearSection>(yearText);
    if (yearText.size() < text.size() && text.at(yearText.size()) == separator)
        m_year->setSeparator(true);

    const QString monthText = parts.value(1);
    m_month = std::make_shared<KEPDateMonthSection>(monthText);
    const int afterMonth = m_year->toString().size() + monthText.size();
    if (afterMonth < text.size() && text.at(afterMonth) == separator)
        m_month->setSeparator(true);

    // Whatever follows a third separator is dropped, and so is that separator.
    m_day = std::make_shared<KEPDateDaySection>(parts.value(2));
    updateStarts();
}

int KEPDateSections::append(QChar ch)
{
    // Looks for the last section in use, from the day backwards. With "2023" the year is complete,
    // so typing 5 sets its separator and goes to the month, giving "2023-05-".
    if (!m_day->isEmpty()) {
        m_day->append(ch);
    } else if (!m_month->isEmpty()) {
        if (m_month->isComplete()) {
            m_month->setSeparator(true);
            m_day->append(ch);
        } else {
            m_month->append(ch);
        }
    } else if (!m_year->isEmpty() && m_year->isComplete()) {
        m_year->setSeparator(true);
        m_month->append(ch);
    } else {
        m_year->append(ch);
    }
    updateStarts();
    return text().size();
}

int KEPDateSections::insert(int pos, QChar ch)
{
    int result = pos;
    if (m_year->contains(pos)) {
        // A position in no section, such as the end of the text, changes nothing here; input() and
        // replace() send that case to append().
        if (m_year->isComplete() && pos == 4) {
            m_year->setSeparator(true);
            // The cursor stands before the separator, so the character belongs to the month. If
            // the month is already full it is refused, yet the cursor still moves from 4 to 5.
            const int local = m_month->insert(0, ch);
            result = local + m_year->length();
        } else {
            result = m_year->insert(pos, ch);
        }
    } else if (m_month->contains(pos)) {
        const int local = pos - m_year->length();
        if (m_month->isComplete() && local == 2) {
            m_month->setSeparator(true);
            const int dayLocal = m_day->insert(0, ch);
            result = dayLocal + m_year->length() + m_month->length();
        } else {
            const int monthLocal = m_month->insert(local, ch);
            result = monthLocal + m_year->length();
        }
    } else if (m_day->contains(pos)) {
        const int dayLocal = m_day->insert(pos - m_year->length() - m_month->length(), ch);
        result = dayLocal + m_year->length() + m_month->length();
    }
    updateStarts();
    return result;
}

void KEPDateSections::remove(int pos, int count)
{
    // All three calls use the starts from before the removal, so updateStarts() must wait until
    // the end. Removing 3 characters at 5 from "2023-05-17" empties the month, and the separators
    // are then restored to give "2023--17".
    m_year->remove(pos, pos + count);
    m_month->remove(pos, pos + count);
    m_day->remove(pos, pos + count);
    // A section with content keeps the separators in front of it, so that a
    // removed month never lets the day slide into its place.
    if (!m_month->isEmpty() || !m_day->isEmpty())
        m_year->setSeparator(true);
    if (!m_day->isEmpty())
        m_month->setSeparator(true);
    updateStarts();
}

int KEPDateSections::replace(int pos, int count, QChar ch)
{
    // Typing 1 over "05" in "2023-05" first leaves "2023"; position 5 is then past the end, so
    // append() makes it "2023-1" and returns 6.
    remove(pos, count);
    // A range that reached the end may take the separator before it as
    // well: the character then goes on at the new end.
    return pos >= text().size() ? append(ch) : insert(pos, ch);
}

QString KEPDateSections::text() const
{
    return m_year->toString() + m_month->toString() + m_day->toString();
}

void KEPDateSections::updateStarts()
{
    m_year->setStart(0);
    m_month->setStart(m_year->length());
    m_day->setStart(m_year->length() + m_month->length());
}

KEPDateHelper::KEPDateHelper(const QString &text, int cursorPosition, int selectionStart,
                             int selectionLength)
    : m_cursorPosition(cursorPosition), m_selectionStart(selectionStart),
      m_selectionLength(selectionLength), m_text(text),
      m_sections(std::make_shared<KEPDateSections>(text))
{
}

bool KEPDateHelper::backspace()
{
    // With the cursor at 0 the range is -1 to 0, which the sections clip to nothing, so the text
    // stays as it is.
    if (m_selectionLength != 0)
        removeSelection();
    else
        m_sections->remove(m_cursorPosition - 1, 1);
    return true;
}

bool KEPDateHelper::deleteChar()
{
    if (m_selectionLength != 0)
        removeSelection();
    else
        m_sections->remove(m_cursorPosition, 1);
    return true;
}

bool KEPDateHelper::input(QChar ch)
{
    // A selection takes precedence over the cursor. m_text keeps the text given at construction,
    // so the comparison with its size holds for one key press and the next one needs a new helper.
    if (m_selectionLength != 0)
        m_cursorPosition = m_sections->replace(m_selectionStart, m_selectionLength, ch);
    else if (m_cursorPosition == m_text.size())
        m_cursorPosition = m_sections->append(ch);
    else
        m_cursorPosition = m_sections->insert(m_cursorPosition, ch);
    return true;
}

void KEPDateHelper::removeSelection()
{
    m_sections->remove(m_selectionStart, m_selectionLength);
    m_cursorPosition = m_selectionStart;
}

QString KEPDateHelper::text() const
{
    return m_sections->text();
}

int KEPDateHelper::cursorPosition() const
{
    return m_cursorPosition;
}
