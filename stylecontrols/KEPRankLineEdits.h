#pragma once

#include "KEPBaseLineEdit.h"
#include "KEPValidatedLineEdits.h"

// A ranking "n/m" (place n of m) or "无". Typing is restricted to what can
// still become such a text; ending the edit, by leaving the field or by
// Return (before a dialog's default button sees the key), puts it into its
// normal form, so a check that follows always judges the normal form.
class KEPRankLineEdit : public KEPBaseLineEdit
{
    Q_OBJECT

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
    // Puts the edit's text into its normal form.
    static void normalize(QLineEdit *edit, Form form);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// A ranking whose place may carry an asterisk: "n*/m". It ends its edits as
// KEPRankLineEdit does.
class KEPRankLineEditEx : public KEPBaseLineEdit
{
    Q_OBJECT

public:
    explicit KEPRankLineEditEx(QWidget *parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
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
