/*
 * Runs a report preview in a modal window. An exec adds a fresh preview to the splitter, wires the
 * buttons to it, then hands it the engine, which lays out the pages while the window already
 * serves events. The dialog owns the engine and the credentials provider, so the previews can rely
 * on both until the destructor takes them down.
 */
#include "KEPPrintPreviewDialog.h"

#include "ui_KEPPrintPreviewDialog.h"

#include "KEPReportEngine.h"
#include "KEPReportPreviewWidget.h"

#include <QGuiApplication>
#include <QScreen>

KEPPrintPreviewDialog::KEPPrintPreviewDialog(QWidget *parent)
    : QDialog(parent), m_pReportEngine(new KEPReport::ReportEngine(this)),
      ui(new Ui::KEPPrintPreviewDialogClass)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    const QRect place = geometryForScreen(QGuiApplication::primaryScreen()->geometry().size());
    resize(place.size());
    move(place.topLeft());
}

KEPPrintPreviewDialog::~KEPPrintPreviewDialog()
{
    // Every exec built a preview of its own.
    qDeleteAll(ui->splitter->findChildren<KEPReport::PreviewReportWidget *>(
        QString(), Qt::FindDirectChildrenOnly));
    // Deleted by hand although it is a child of the dialog: left to QObject's own clean-up it
    // would outlive the provider member, which it holds by raw pointer.
    delete m_pReportEngine;
    delete ui;
}

void KEPPrintPreviewDialog::setCredentialsProvider(
    std::unique_ptr<KEPReport::IDbCredentialsProvider> provider)
{
    m_pCredentialsProvider = std::move(provider);
    m_pReportEngine->dataManager()->registerDbCredentialsProvider(m_pCredentialsProvider.get());
}

KEPReport::PreviewReportWidget *KEPPrintPreviewDialog::previewWidget() const
{
    return m_pPreviewWidget.data();
}

QRect KEPPrintPreviewDialog::geometryForScreen(const QSize &screen)
{
    const double width = screen.width();
    const double height = screen.height();
    // A screen of 1920 by 1080 gives a window of 1536 by 864 at 192, 108.
    return QRect(int(width * 0.1), int(height * 0.1), int(width * 0.8), int(height * 0.8));
}

int KEPPrintPreviewDialog::exec()
{
    prepareReportView();
    // Shown, as exec shows it, before the pages are laid out: meanwhile the
    // window says so and answers, and may be closed.
    setAttribute(Qt::WA_ShowModal, true);
    setResult(0);
    show();
    m_pPreviewWidget->setReport(m_pReportEngine);
    // Closed while the pages were laid out: QDialog::exec would show the window again, so the
    // result cleared above, or set by the closing, is returned.
    if (!isVisible()) {
        return result();
    }
    return QDialog::exec();
}

void KEPPrintPreviewDialog::prepareReportView()
{
    m_pPreviewWidget = new KEPReport::PreviewReportWidget;
    ui->splitter->addWidget(m_pPreviewWidget);
    // These names are looked up at run time: a slot renamed in the preview still compiles here but
    // leaves its button without effect.
    connect(ui->printButton, SIGNAL(clicked()), m_pPreviewWidget, SLOT(print()));
    connect(ui->exportPDFButton, SIGNAL(clicked()), m_pPreviewWidget, SLOT(printToPDF()));
    // Printing goes through the print dialog only: the client offers no export.
    ui->exportPDFButton->hide();
    connect(ui->fitWidthButton, SIGNAL(clicked()), m_pPreviewWidget, SLOT(fitWidth()));
    connect(ui->fitHeightButton, SIGNAL(clicked()), m_pPreviewWidget, SLOT(fitPage()));
}
