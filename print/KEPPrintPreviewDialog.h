#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <memory>

namespace KEPReport {
class IDbCredentialsProvider;
class PreviewReportWidget;
class ReportEngine;
} // namespace KEPReport

namespace Ui {
class KEPPrintPreviewDialogClass;
}

// The modal window in which the declarer looks at the report of the plan and
// prints it: the engine's preview under the print and fit buttons. The caller
// fills the engine before exec, which builds the preview.
class KEPPrintPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit KEPPrintPreviewDialog(QWidget *parent);
    // The preview goes first, then the engine, then the credentials provider
    // the engine reads with.
    ~KEPPrintPreviewDialog() override;

    KEPReport::ReportEngine *getReportEngine() { return m_pReportEngine; }
    // Keeps the provider for the dialog's life and hands it to the engine.
    void setCredentialsProvider(std::unique_ptr<KEPReport::IDbCredentialsProvider> provider);

    // Builds and wires the preview, shows the dialog and lays the pages
    // out while it serves its events, then runs it (unless it was closed
    // meanwhile).
    int exec() override;

    // The preview built by exec; null before.
    KEPReport::PreviewReportWidget *previewWidget() const;
    // Four fifths of the screen's size, a tenth of it in from its corner.
    static QRect geometryForScreen(const QSize &screen);

private:
    void prepareReportView();

    std::unique_ptr<KEPReport::IDbCredentialsProvider> m_pCredentialsProvider;
    KEPReport::ReportEngine *m_pReportEngine;
    QPointer<KEPReport::PreviewReportWidget> m_pPreviewWidget;
    Ui::KEPPrintPreviewDialogClass *ui;
};
