/*
 * Turns a choice or a typed percentage in an editable combo box into zoom signals, and shows a
 * factor handed back to it as text. Picks from the list and finished edits both end in
 * onCurrentTextChanged, which tells the fit modes from percentages; setZoomFactor goes the other
 * way and changes only what the box shows.
 */
#include "KEPZoomSelector.h"

#include <QLineEdit>

#include <algorithm>

namespace {

const QString fitWidthText = QStringLiteral("适合页宽");
const QString fitPageText = QStringLiteral("适合页高");
// Counts the two fit entries: 0 and 1 are the fits, 2 is 12% and 8 is 100%. An entry added or
// removed before it must move this too.
constexpr int hundredPercentIndex = 8;

} // namespace

KEPZoomSelector::KEPZoomSelector(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // A typed zoom ends with Return as with leaving: it joins no list.
    setInsertPolicy(QComboBox::NoInsert);
    addItems({fitWidthText, fitPageText, QStringLiteral("12%"), QStringLiteral("25%"),
              QStringLiteral("33%"), QStringLiteral("50%"), QStringLiteral("66%"),
              QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("125%"),
              QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("400%")});
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { onCurrentTextChanged(itemText(index)); });
    connect(lineEdit(), &QLineEdit::editingFinished, this,
            [this]() { onCurrentTextChanged(lineEdit()->text()); });
}

double KEPZoomSelector::boundedZoomFactor(double factor)
{
    return std::clamp(factor, minimumZoomFactor, maximumZoomFactor);
}

void KEPZoomSelector::setZoomFactor(double zoomFactor)
{
    // On an editable box this replaces only the edit's text: no index change,
    // so the view is not told again.
    setCurrentText(QString::number(qRound(zoomFactor * 100)) + QLatin1Char('%'));
}

void KEPZoomSelector::reset()
{
    setCurrentIndex(hundredPercentIndex);
}

void KEPZoomSelector::onCurrentTextChanged(const QString &text)
{
    if (text == fitWidthText) {
        emit zoomModeChanged(QPdfView::FitToWidth);
        return;
    }
    if (text == fitPageText) {
        emit zoomModeChanged(QPdfView::FitInView);
        return;
    }
    // Whole numbers only: "150%" gives 1.5, "5" gives 0.05 and is raised to 0.1, while "12.5%"
    // fails toInt and falls back to 1.0.
    QString percent = text;
    percent.remove(QLatin1Char('%'));
    bool isNumber = false;
    const int value = percent.toInt(&isNumber, 10);
    emit zoomModeChanged(QPdfView::CustomZoom);
    emit zoomFactorChanged(isNumber ? boundedZoomFactor(value / 100.0) : 1.0);
}
