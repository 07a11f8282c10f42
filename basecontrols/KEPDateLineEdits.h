#pragma once

#include <QLineEdit>
#include <QPalette>
#include <QString>

// The typing rules of the masked date editors: only digits, the minus sign,
// Backspace, Delete and the arrows are taken; the separators and leading
// zeros appear by themselves. A text that is no date in the field's format
// turns the background red when the field loses the focus. Used only by the
// date field combo boxes.
class KEPMaskedDateLineEdit : public QLineEdit
{
public:
    struct Shape
    {
        int maxLength;
        QString placeholder;
        QString format;
        // "至今" passes the focus-out check.
        bool acceptsNow;
        // Digits are not taken while the cursor stands at the end of a full
        // field.
        bool fullAtMaxLength;
    };

    KEPMaskedDateLineEdit(const Shape &shape, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Shape m_shape;
    QPalette m_normalPalette;
};

// "yyyy-MM-dd"; "至今" passes only with allowNow.
class KEPYearMonthDayLineEdit : public KEPMaskedDateLineEdit
{
    Q_OBJECT

public:
    KEPYearMonthDayLineEdit(bool allowNow, QWidget *parent);
};

// "yyyy-MM"; "至今" always passes.
class KEPYearMonthLineEdit : public KEPMaskedDateLineEdit
{
    Q_OBJECT

public:
    explicit KEPYearMonthLineEdit(QWidget *parent);
};
