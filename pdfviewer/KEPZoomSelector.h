#pragma once

#include <QComboBox>
#include <QPdfView>

// The zoom box of the viewer's tool bar: two fit modes and fixed percentages,
// or a typed percentage.
class KEPZoomSelector : public QComboBox
{
    Q_OBJECT

public:
    explicit KEPZoomSelector(QWidget *parent = nullptr);

    // Every factor that reaches the view lies in this range: a typed zero or
    // negative percentage would leave the view without a drawable page.
    static constexpr double minimumZoomFactor = 0.1;
    static constexpr double maximumZoomFactor = 10.0;
    static double boundedZoomFactor(double factor);

signals:
    void zoomModeChanged(QPdfView::ZoomMode zoomMode);
    void zoomFactorChanged(double zoomFactor);

public slots:
    void setZoomFactor(double zoomFactor);
    void reset();
    void onCurrentTextChanged(const QString &text);
};
