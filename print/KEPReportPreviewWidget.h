#pragma once

#include "KEPReportLayout.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace KEPReport {

class ReportEngine;

// Shows the pages of the report it is handed one below the other and prints
// or exports them. Without a report, or once its engine is gone, it shows
// nothing.
class PreviewReportWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewReportWidget(QWidget *parent = nullptr);
    ~PreviewReportWidget() override;

    // The engine whose report it shows from now on, following its changes;
    // the engine stays its owner's.
    void setReport(ReportEngine *engine);

    int pageCount() const;
    // Whether the engine's report is laid out (or has failed); false while
    // its pages are laid out, which the widget says meanwhile.
    bool isLaidOut() const { return !m_refreshing; }
    // 1 shows the paper at its real size.
    qreal zoom() const { return m_zoom; }

signals:
    // The report is laid out, its pages or its failure shown.
    void laidOut();

public slots:
    void print();
    void printToPDF();
    void fitWidth();
    void fitPage();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class PageView;
    enum class Fit { Width, Page };

    void refresh();
    void applyFit();
    // False, after telling the user why, when there is nothing to print.
    bool canPrint();
    // Writes the pages into a new PDF file at the path; a failure is told
    // with its cause: the file's where it could not be written whole, else
    // the report's.
    void writePdf(const QString &path, int firstPage, int lastPage);
    QSizeF largestPage() const; // in screen pixels at zoom 1

    QPointer<ReportEngine> m_engine;
    ReportLayout m_layout;
    // The layout's notices already shown, so that a new layout of the same
    // report does not show them again.
    QStringList m_toldNotices;
    QScrollArea *m_scrollArea;
    PageView *m_view;
    QLabel *m_errorLabel;
    Fit m_fit = Fit::Width;
    qreal m_zoom = 1;
    bool m_fitting = false;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
};

} // namespace KEPReport
