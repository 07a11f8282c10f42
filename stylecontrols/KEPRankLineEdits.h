#pragma once

#include "KEPBaseLineEdit.h"
#include "KEPFieldRules.h"
#include "KEPValidatedLineEdits.h"

// A ranking "n/m" (place n of m) or "无". Typing is restricted to what can
// still become such a text; ending the edit, by leaving the field or by
// Return (before a dialog's default button sees the key), puts it into its
// normal form where that form is a ranking the rule accepts, so a check that
// follows judges the normal form; a text that cannot become one stays as
// typed. A text the ranking rule of KEPFieldRules refuses makes the field
// invalid, marked when the edit ends, and KEPEntryProblem says why, so that
// a save refuses it; an empty field is valid.
class KEPRankLineEdit : public KEPBaseLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString KEPEntryProblem READ getKEPEntryProblem)

public:
    explicit KEPRankLineEdit(QWidget *parent = nullptr);

    // Which ranking forms the normalisation knows.
    enum class Form {
        // "n/m".
        Plain,
        // "n/m" with an optional "*" after n, which stays on the first number.
        StarAfterPlace,
    };

    // The normal form of a ranking: full-width slashes become "/", a lone
    // number n becomes n/n, the smaller number goes first. "无", an empty
    // text and texts of three or more numbers are left as they are.
    static QString normalizedRank(const QString &text, Form form);
    // Puts the edit's text into its normal form where the ranking rule
    // accepts that form.
    static void normalize(QLineEdit *edit, Form form);
    // The ranking rule's form of the field's form.
    static KEPRankingForm ruleForm(Form form);
    // Empty while the text is empty or a ranking the rule accepts; else why
    // it is refused, in words that follow the field's caption.
    static QString entryProblem(const QString &text, Form form);

    QString getKEPEntryProblem() const { return entryProblem(text(), Form::Plain); }

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool isCustomKEPFieldValid() const override;
    bool marksWhileTyping() const override;
};

// A ranking whose place may carry an asterisk: "n*/m". It ends its edits and
// judges its text as KEPRankLineEdit does, the asterisk allowed.
class KEPRankLineEditEx : public KEPBaseLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString KEPEntryProblem READ getKEPEntryProblem)

public:
    explicit KEPRankLineEditEx(QWidget *parent = nullptr);

    QString getKEPEntryProblem() const
    {
        return KEPRankLineEdit::entryProblem(text(), KEPRankLineEdit::Form::StarAfterPlace);
    }

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool isCustomKEPFieldValid() const override;
    bool marksWhileTyping() const override;
};

// An enterprise's unified social credit code: 18 digits and Latin letters.
// It counts as invalid until all 18 are there.
class KEPQiYeSheHuiXinYongMaLineEdit : public KEPNumberAndEnglishLetterLineEdit
{
    Q_OBJECT

public:
    explicit KEPQiYeSheHuiXinYongMaLineEdit(QWidget *parent = nullptr);

protected:
    bool isCustomKEPFieldValid() const override;
};
