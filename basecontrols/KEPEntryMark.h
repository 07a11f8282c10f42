#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

class QWidget;

// The background a field shows while its entry is no value. A style sheet
// anywhere above the field polishes it afresh and gives back the palette it
// had before, so the mark is put on again after every polish.
class KEPEntryMark : public QObject
{
    Q_OBJECT

public:
    // Owned by the widget.
    KEPEntryMark(QWidget *widget, const QColor &colour);

    // The pink of a field whose text its rule refuses.
    static QColor invalidColour() { return QColor(255, 192, 203); }

    void show(bool invalid);
    bool isShown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QWidget *m_widget;
    QColor m_colour;
    QPalette m_normal;
    bool m_shown = false;
};
