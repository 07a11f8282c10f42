#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QMainWindow>

class KEPPageSelector;
class KEPZoomSelector;
class QPdfDocument;

namespace Ui {
class KEPPDFWidget;
}

// The viewer over one document held in memory: a PDF view with a tool bar
// for zoom and pages. The document is read once control is back in the event
// loop, so a dialog around the viewer is already on screen.
class KEPPDFWidget : public QMainWindow
{
    Q_OBJECT

public:
    explicit KEPPDFWidget(QByteArray pdfData, QWidget *parent = nullptr);
    ~KEPPDFWidget() override;

public slots:
    void showPdfDatas();
    void on_actionZoom_In_triggered();
    void on_actionZoom_Out_triggered();

private:
    Ui::KEPPDFWidget *ui;
    KEPZoomSelector *m_zoomSelector;
    KEPPageSelector *m_pageSelector;
    QPdfDocument *m_document;
    QByteArray m_pdfData;
    QBuffer m_buffer;
};
