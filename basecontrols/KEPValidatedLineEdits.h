#pragma once

#include "KEPBaseLineEdit.h"

#include <QIntValidator>

// Whole numbers between its bottom and top, typed without leading zeros. A
// keystroke that leaves the range is refused, not held as intermediate.
class KEPIntValidator : public QIntValidator
{
public:
    KEPIntValidator(int bottom, int top, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};

// A line edit set up by one row of rules: its validator, input method,
// placeholder hint, maximum length and, for decimals, the rewriting on focus
// loss. The validator only restricts typing; the field stays valid, except
// for the kinds whose whole text the field rules judge (e-mail, mobile
// number, postal code), the percentages with bounds and the decimals: a
// non-empty text of the wrong form, a percentage out of its range, or a
// decimal field's text that reads as no number (one beyond the range of a
// double, "inf", words or blanks a stored row brought), is kept as it
// stands, is invalid and is marked when the field is left or filled. A
// decimal field never changes a number's value: when the user leaves it
// after an edit, it shows the number with its decimals only where that
// writes the same digits, and a value a row put in stays as it stands; a
// number whose digits a double cannot keep is refused. A mobile
// number typed with blanks, hyphens, full-width digits or +86 becomes its
// eleven digits when the edit ends. Numbers are read and validated in the C locale, so a value
// the validator took is never rewritten into something else.
class KEPValidatedLineEdit : public KEPBaseLineEdit
{
public:
    enum class Kind {
        Chinese,
        ChineseAndNumber,
        OnlyChineseTip,
        English,
        OnlyEnglishTip,
        Email,
        NumberAndEnglishLetter,
        IdCode,
        Number,
        NumberAndDot,
        Number0To100,
        MobilePhone,
        Telephone,
        PostalCode,
        DoubleNumber,
        DoubleNumberDot1,
        DoubleNumberDot2,
        PositiveDoubleNumber,
        NegativeDoubleNumber,
        PercentNumber,
        PercentNumberDot1,
        PercentNumberNoLimit,
        PercentNumberNoTopLimit,
    };

    KEPValidatedLineEdit(Kind kind, QWidget *parent);

    // The decimals a number the field read shows once the field is left; 0
    // for a field that holds no decimal number.
    int decimals() const { return m_decimals; }

protected:
    void focusOutEvent(QFocusEvent *event) override;
    bool isCustomKEPFieldValid() const override;
    bool marksWhileTyping() const override;

private:
    // True unless the field judges a range and holds a number outside it.
    bool isInRange() const;

    int m_decimals = 0;
    bool (*m_accepted)(const QString &) = nullptr;
    bool m_judgesRange = false;
    double m_bottom = 0;
    double m_top = 0;
};

class KEPChineseLineEdit : public KEPValidatedLineEdit
{
    Q_OBJECT
public:
    explicit KEPChineseLineEdit(QWidget *parent = nullptr);
};

class KEPChineseAndNumberLineEdit : public KEPValidatedLineEdit
{
    Q_OBJECT
public:
    explicit KEPChineseAndNumberLineEdit(QWidget *parent = nullptr);
};

class KEPOnlyChineseTipLineEdit : public KEPValidatedLineEdit
{
    Q_OBJECT
public:
    explicit KEPOnlyChineseTipLineEdit(QWidget *parent = nullptr);
};

class KEPEnglishLineEdit : public KEPValidatedLineEdit
{
    Q_OBJECT
public:
    explicit KEPEnglishLineEdit(QWidget *parent = nullptr);
};

// The classes below without Q_OBJECT report the class name of their field
// base at run time; forms and the field adapter reach them through their
// properties.
class KEPOnlyEnglishTipLineEdit : public KEPValidatedLineEdit
{
public:
    explicit KEPOnlyEnglishTipLineEdit(QWidget *parent = nullptr);
};

class KEPEmailLineEdit : public KEPValidatedLineEdit
{
public:
    explicit KEPEmailLineEdit(QWidget *parent = nullptr);
};

class KEPNumberAndEnglishLetterLineEdit : public KEPValidatedLineEdit
{
    Q_OBJECT
public:
    explicit KEPNumberAndEnglishLetterLineEdit(QWidget *parent = nullptr);

protected:
    KEPNumberAndEnglishLetterLineEdit(Kind kind, QWidget *parent);
};

// An identity or document number. Once a page gives it a maximum length
// other than the default, only an empty text or a text of exactly that
// length is valid.
class KEPIdCodeLineEdit : public KEPNumberAndEnglishLetterLineEdit
{
    Q_OBJECT
public:
    explicit KEPIdCodeLineEdit(QWidget *parent = nullptr);

    bool isCustomKEPFieldValid() const override;
};

class KEPNumberLineEdit : public KEPValidatedLineEdit
{
public:
    explicit KEPNumberLineEdit(QWidget *parent = nullptr);
};

class KEPNumberAndDotLineEdit : public KEPValidatedLineEdit
{
public:
    explicit KEPNumberAndDotLineEdit(QWidget *parent = nullptr);
};

class KEP0To100NumberLineEdit : public KEPValidatedLineEdit
{
    Q_OBJECT
public:
    explicit KEP0To100NumberLineEdit(QWidget *parent = nullptr);
};

class KEPMobilePhoneLineEdit : public KEPValidatedLineEdit
{
public:
    explicit KEPMobilePhoneLineEdit(QWidget *parent = nullptr);
};

class KEPTelephoneLineEdit : public KEPValidatedLineEdit
{
    Q_OBJECT
public:
    explicit KEPTelephoneLineEdit(QWidget *parent = nullptr);
};

// Six digits; a text of another length is kept as typed and marked.
class KEPPostalCodeLineEdit : public KEPValidatedLineEdit
{
public:
    explicit KEPPostalCodeLineEdit(QWidget *parent = nullptr);
};

class KEPDoubleNumberLineEdit : public KEPValidatedLineEdit
{
    Q_OBJECT
public:
    explicit KEPDoubleNumberLineEdit(QWidget *parent = nullptr);
};

class KEPDoubleNumberDot1LineEdit : public KEPValidatedLineEdit
{
    Q_OBJECT
public:
    explicit KEPDoubleNumberDot1LineEdit(QWidget *parent = nullptr);
};

class KEPDoubleNumberDot2LineEdit : public KEPValidatedLineEdit
{
    Q_OBJECT
public:
    explicit KEPDoubleNumberDot2LineEdit(QWidget *parent = nullptr);
};

class KEPPositiveDoubleNumberLineEdit : public KEPValidatedLineEdit
{
public:
    explicit KEPPositiveDoubleNumberLineEdit(QWidget *parent = nullptr);
};

class KEPNegativeDoubleNumberLineEdit : public KEPValidatedLineEdit
{
public:
    explicit KEPNegativeDoubleNumberLineEdit(QWidget *parent = nullptr);
};

class KEPPercentNumberLineEdit : public KEPValidatedLineEdit
{
public:
    explicit KEPPercentNumberLineEdit(QWidget *parent = nullptr);
};

class KEPPercentNumberDot1LineEdit : public KEPValidatedLineEdit
{
public:
    explicit KEPPercentNumberDot1LineEdit(QWidget *parent = nullptr);
};

class KEPPercentNumberNoLimitLineEdit : public KEPValidatedLineEdit
{
public:
    explicit KEPPercentNumberNoLimitLineEdit(QWidget *parent = nullptr);
};

class KEPPercentNumberNoTopLimitLineEdit : public KEPValidatedLineEdit
{
public:
    explicit KEPPercentNumberNoTopLimitLineEdit(QWidget *parent = nullptr);
};
