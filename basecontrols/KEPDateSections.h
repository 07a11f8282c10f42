#pragma once

#include <QChar>
#include <QObject>
#include <QString>

#include <memory>

// The model behind the masked date editors: a text "yyyy-MM-dd" cut into a
// year, a month and a day section, to which one key press is applied at a
// time. Used only inside this library.

// One section: its digits and the separator shown right after them.
class KEPDateSection : public QObject
{
    Q_OBJECT

public:
    enum class SectionType { YearSection = 0, MonthSection = 1, DaySection = 2 };
    Q_ENUM(SectionType)

    KEPDateSection(SectionType type, const QString &text);

    virtual bool isValidText(const QString &text) const = 0;
    virtual bool isValid() const;
    virtual bool isCompleteText(const QString &text) const = 0;
    virtual bool isComplete() const;
    virtual bool hasText() const;
    virtual bool isSeparatorEmpty() const;
    virtual bool isEmpty() const;
    // Whether a position of the whole text falls into this section.
    virtual bool contains(int pos) const;
    // Removes the part of the range [from, to) of the whole text that falls
    // into this section.
    virtual bool remove(int from, int to);
    // Inserts at a position within the section; returns the position after
    // the insertion within the section.
    virtual int insert(int pos, QChar ch) = 0;
    virtual bool append(QChar ch);
    virtual int length() const;
    virtual QString toString() const;

    void setSeparator(bool present);
    void setStart(int start);

protected:
    // A lone first digit from this one on can only start a one-digit number
    // and gets its leading "0"; a null character for the year.
    virtual QChar leadingZeroFrom() const = 0;
    void addLeadingZero();
    // Inserts a digit into a two-digit section, with its leading "0" where
    // one is due; refused when the result is no valid text. Returns the
    // position after the insertion, or the insertion point when refused.
    int insertTwoDigit(int pos, QChar ch);

    QString m_text;
    QString m_separator;
    SectionType m_type;
    int m_start = 0;
};

class KEPDateYearSection : public KEPDateSection
{
public:
    explicit KEPDateYearSection(const QString &text);

    bool isValidText(const QString &text) const override;
    bool isCompleteText(const QString &text) const override;
    int insert(int pos, QChar ch) override;

protected:
    QChar leadingZeroFrom() const override;
};

class KEPDateMonthSection : public KEPDateSection
{
public:
    explicit KEPDateMonthSection(const QString &text);

    bool isValidText(const QString &text) const override;
    bool isCompleteText(const QString &text) const override;
    int insert(int pos, QChar ch) override;

protected:
    QChar leadingZeroFrom() const override;
};

class KEPDateDaySection : public KEPDateSection
{
public:
    explicit KEPDateDaySection(const QString &text);

    bool isValidText(const QString &text) const override;
    bool isCompleteText(const QString &text) const override;
    int insert(int pos, QChar ch) override;

protected:
    QChar leadingZeroFrom() const override;
};

// The three sections of one text.
class KEPDateSections
{
public:
    explicit KEPDateSections(const QString &text);

    // A character typed at the end; returns the length of the new text.
    int append(QChar ch);
    // A character typed inside the text; returns the new cursor position.
    int insert(int pos, QChar ch);
    void remove(int pos, int count);
    // Typing over a range: the range goes, then the character is typed at
    // its start; returns the new cursor position.
    int replace(int pos, int count, QChar ch);
    QString text() const;

private:
    void updateStarts();

    std::shared_ptr<KEPDateSection> m_year;
    std::shared_ptr<KEPDateSection> m_month;
    std::shared_ptr<KEPDateSection> m_day;
    QString m_source;
};

// Applies one key press to a text with its cursor and selection.
class KEPDateHelper : public QObject
{
    Q_OBJECT

public:
    enum class ActionType { Insert = 0, Replace = 1, Append = 2 };
    Q_ENUM(ActionType)

    KEPDateHelper(const QString &text, int cursorPosition, int selectionStart, int selectionLength);

    bool backspace();
    bool deleteChar();
    bool input(QChar ch);

    QString text() const;
    int cursorPosition() const;

private:
    // A removed selection leaves the cursor where it began, as in any line
    // edit.
    void removeSelection();

    int m_cursorPosition;
    int m_selectionStart;
    int m_selectionLength;
    QString m_text;
    std::shared_ptr<KEPDateSections> m_sections;
};
