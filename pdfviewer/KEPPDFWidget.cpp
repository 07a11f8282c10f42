#include "KEPPDFWidget.h"

#include "KEPPageSelector.h"
#include "KEPZoomSelector.h"
#include "ui_KEPPDFWidget.h"

#include <QPdfDocument>
#include <QPdfView>

namespace {

constexpr double zoomStep = 1.4142135623730951;

} // namespace

KEPPDFWidget::KEPPDFWidget(QByteArray pdfData, QWidget *parent)
    : QMainWindow(parent), ui(new Ui::KEPPDFWidget), m_zoomSelector(new KEPZoomSelector(this)),
      m_pageSelector(new KEPPageSelector(this)), m_document(new QPdfDocument(this)),
      m_pdfData(pdfData)
{
    ui->setupUi(this);

    m_zoomSelector->setMaximumWidth(180);
    m_pageSelector->setMinimumWidth(180);
    m_pageSelector->setMaximumWidth(250);
    ui->mainToolBar->insertWidget(ui->actionZoom_In, m_zoomSelector);
    ui->mainToolBar->addWidget(m_pageSelector);

    m_pageSelector->attachPageNavigation(ui->pdfView->pageNavigation());

    connect(m_zoomSelector, &KEPZoomSelector::zoomModeChanged, ui->pdfView, &QPdfView::setZoomMode);
    connect(m_zoomSelector, &KEPZoomSelector::zoomFactorChanged, ui->pdfView,
            &QPdfView::setZoomFactor);
    m_zoomSelector->reset();

    ui->pdfView->setDocument(m_document);
    connect(ui->pdfView, &QPdfView::zoomFactorChanged, m_zoomSelector,
            &KEPZoomSelector::setZoomFactor);

    m_buffer.setData(m_pdfData);
    m_buffer.open(QIODevice::ReadOnly);

    QMetaObject::invokeMethod(this, &KEPPDFWidget::showPdfDatas, Qt::QueuedConnection);
}

KEPPDFWidget::~KEPPDFWidget()
{
    // The view renders the document on a thread of its own and the document
    // reads the buffer: take them down in that order, before the buffer goes
    // and before the children would be deleted in their creation order.
    delete ui->pdfView;
    delete m_document;
    delete ui;
}

void KEPPDFWidget::showPdfDatas()
{
    m_document->load(&m_buffer);
}

void KEPPDFWidget::on_actionZoom_In_triggered()
{
    ui->pdfView->setZoomFactor(
        KEPZoomSelector::boundedZoomFactor(ui->pdfView->zoomFactor() * zoomStep));
}

void KEPPDFWidget::on_actionZoom_Out_triggered()
{
    ui->pdfView->setZoomFactor(
        KEPZoomSelector::boundedZoomFactor(ui->pdfView->zoomFactor() / zoomStep));
}
