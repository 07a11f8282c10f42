#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QTableWidgetItem;
class QWidget;

// The one mark of a refused entry: a lightpink background rule in the
// field's own style sheet that selects the field alone (by its class and
// its name), and the same colour on a list's table cell.
//
// A field may be refused by several owners at once (its own input rule, the
// identity rule, a refused save, the declaration check); each marks it under
// its own reason, and the field stays marked while any reason holds, so one
// owner's verdict never takes away another's. The rule lives in the field's
// own sheet, which wins over every sheet above it, and is put back when
// anyone replaces that sheet, so neither style sheets nor polish lose it;
// unmarked, the field has the sheet others gave it. A line edit that is a
// combo box's editor marks the combo box; a composite field shows the mark
// on its marked part (KEPBaseWidget::markedPart), and a change of its value
// is a change its mark is judged again on.
class KEPEntryMark : public QObject
{
    Q_OBJECT

public:
    // True while the entry is still refused.
    using Judge = std::function<bool()>;

    // The reasons of the owners that mark fields.
    static const char *const ownRule;
    static const char *const idRule;
    static const char *const refusedSave;
    static const char *const declarationCheck;

    // The colour of every mark.
    static QColor colour();
    // The classes of widget that show the mark; a field shows it on the
    // first widget of one of them, itself or its marked part.
    static QStringList markableClasses();

    // Marks or unmarks the field for the reason.
    static void mark(QWidget *field, const char *reason, bool marked);
    // Marks the field for the reason, then judges it again whenever one of
    // the watched fields (the field itself when none is given) changes its
    // value, once the change has been handled: the mark goes as soon as the
    // judge accepts the entry.
    static void markUntilAccepted(QWidget *field, const char *reason, const Judge &stillRefused,
                                  const QList<QWidget *> &watched = {});
    // Whether the field shows the mark, for any reason or for this one.
    static bool isMarked(const QWidget *field);
    static bool isMarkedFor(const QWidget *field, const char *reason);

    static void markCell(QTableWidgetItem *cell);
    static bool isCellMarked(const QTableWidgetItem *cell);

    // Scrolls every scroll area around the field so that it shows whole
    // (one larger than the view from its top and left edge), and gives it
    // the focus.
    static void bringIntoView(QWidget *field);

    // The dynamic property that mirrors whether a widget is marked.
    static const char *const markedProperty;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // Judges the field again once the change at hand has been handled.
    void judgeSoon();

private:
    explicit KEPEntryMark(QWidget *widget);

    static QWidget *shownBy(QWidget *field);
    static KEPEntryMark *of(const QWidget *widget);
    static KEPEntryMark *ensure(QWidget *field);
    // The mark shows on this widget for the field as well.
    void showFor(QWidget *field);
    void setReason(const QByteArray &reason, bool marked, const Judge &judge);
    void watch(QWidget *field);
    void judgeAgain();
    void apply();

    QWidget *m_widget;
    // Whether the widget is of a kind that shows the mark.
    bool m_markable;
    // The fields whose mark the widget shows besides its own.
    QList<QPointer<QWidget>> m_fields;
    // The sheet as others set it, and the one the mark made of it.
    QString m_others;
    QString m_composed;
    // A reason without a judge holds until its owner takes it away.
    QHash<QByteArray, Judge> m_reasons;
    QList<QPointer<QWidget>> m_watched;
    bool m_judgingDue = false;
};
