#include "KEPReportPreviewWidget.h"

#include "KEPCauseTexts.h"
#include "KEPDialogs.h"
#include "KEPPrintDialog.h"
#include "KEPReportEngine.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace KEPReport {

namespace {

// Space around and between the pages, in screen pixels.
constexpr int kGap = 12;

// The engine's cause of a failure, or the one its road stands for where the
// engine named none: a box never shows the engine's own words.
KEPFailure causeOr(const KEPFailure &failure, KEPCause otherwise)
{
    return failure.failed() ? failure : KEPFailure::of(otherwise, QString());
}

} // namespace

class PreviewReportWidget::PageView : public QWidget
{
public:
    explicit PageView(PreviewReportWidget *owner) : QWidget(owner), m_owner(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Screen pixels per 0.1 mm.
    qreal scale() const { return logicalDpiX() / 254.0 * m_owner->m_zoom; }

    QRectF pageRect(int index) const
    {
        const ReportLayout &layout = m_owner->m_layout;
        const qreal s = scale();
        qreal y = kGap;
        for (int i = 0; i < index; ++i) {
            y += layout.pages.at(i).size.height() * s + kGap;
        }
        const QSizeF size = layout.pages.at(index).size * s;
        return QRectF((width() - size.width()) / 2, y, size.width(), size.height());
    }

    void updateSize()
    {
        const ReportLayout &layout = m_owner->m_layout;
        const qreal s = scale();
        qreal height = kGap;
        qreal widest = 0;
        for (const LayoutPage &page : layout.pages) {
            height += page.size.height() * s + kGap;
            widest = qMax(widest, page.size.width() * s);
        }
        resize(qMax(int(widest) + 2 * kGap, m_owner->m_scrollArea->viewport()->width()),
               int(height));
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        const ReportLayout &layout = m_owner->m_layout;
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        const qreal factor = scale() * 254.0 / layout.dpi;
        for (int i = 0; i < layout.pages.size(); ++i) {
            const QRectF rect = pageRect(i);
            if (!rect.intersects(event->rect())) {
                continue;
            }
            painter.fillRect(rect, Qt::white);
            painter.save();
            painter.setClipRect(rect);
            painter.translate(rect.topLeft());
            painter.scale(factor, factor);
            paintPage(&painter, layout, i);
            painter.restore();
        }
    }

private:
    PreviewReportWidget *m_owner;
};

PreviewReportWidget::PreviewReportWidget(QWidget *parent)
    : QWidget(parent), m_scrollArea(new QScrollArea(this)), m_errorLabel(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_errorLabel);
    layout->addWidget(m_scrollArea);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_scrollArea->setObjectName(QStringLiteral("pageArea"));
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(this);
    m_scrollArea->setWidget(m_view);
    // The viewport gets its final size only once the dialog is laid out and
    // shown, and again whenever a scroll bar comes or goes: fit then.
    m_scrollArea->viewport()->installEventFilter(this);
    refresh();
}

PreviewReportWidget::~PreviewReportWidget() = default;

void PreviewReportWidget::setReport(ReportEngine *engine)
{
    if (m_engine) {
        disconnect(m_engine, nullptr, this, nullptr);
    }
    m_engine = engine;
    if (engine) {
        connect(engine, &ReportEngine::reportChanged, this, &PreviewReportWidget::refresh);
    }
    refresh();
}

int PreviewReportWidget::pageCount() const
{
    return m_layout.pages.size();
}

void PreviewReportWidget::refresh()
{
    // A new report of the engine while its pages are laid out is laid out
    // once these are done.
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    const QPointer<PreviewReportWidget> alive(this);
    m_refreshing = true;
    m_errorLabel->setText(QStringLiteral("正在生成报表……"));
    m_errorLabel->setVisible(true);
    m_scrollArea->setVisible(false);
    // The window goes on serving its events while the pages are laid out.
    const ReportLayout laid = m_engine ? m_engine->layout(ReportEngine::kPreviewResolution,
                                                          ReportEngine::Wait::ServingEvents)
                                       : ReportLayout();
    if (!alive) {
        return;
    }
    m_refreshing = false;
    m_layout = laid;
    if (m_refreshAgain) {
        m_refreshAgain = false;
        refresh();
        return;
    }
    // A report that could not be made from its file says why in the cause's
    // own words, in its place and once in a box.
    if (!m_layout.error.isEmpty()) {
        m_layout.pages.clear();
        m_layout.failure = causeOr(m_layout.failure, KEPCause::NotPainted);
    }
    const KEPCauseText cause = causeText(m_layout.failure);
    if (!m_layout.error.isEmpty()) {
        m_errorLabel->setText(cause.text);
    }
    if (!cause.text.isEmpty() && !m_toldNotices.contains(cause.text)) {
        m_toldNotices.append(cause.text);
        showFailure(this, m_layout.failure);
    }
    m_errorLabel->setVisible(!m_layout.error.isEmpty());
    m_scrollArea->setVisible(m_layout.error.isEmpty());
    applyFit();
    QStringList fresh;
    for (const QString &notice : qAsConst(m_layout.notices)) {
        if (!m_toldNotices.contains(notice)) {
            fresh.append(notice);
        }
    }
    if (!fresh.isEmpty()) {
        m_toldNotices += fresh;
        KEPMessageBox::information(this, QStringLiteral("提示"), fresh.join(QLatin1Char('\n')));
    }
    emit laidOut();
}

QSizeF PreviewReportWidget::largestPage() const
{
    QSizeF largest;
    for (const LayoutPage &page : m_layout.pages) {
        largest = largest.expandedTo(page.size);
    }
    return largest * (logicalDpiX() / 254.0);
}

bool PreviewReportWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Resize) {
        applyFit();
    }
    return QWidget::eventFilter(watched, event);
}

void PreviewReportWidget::applyFit()
{
    if (m_fitting) {
        return;
    }
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    const QSizeF page = largestPage();
    const QSize viewport = m_scrollArea->viewport()->size();
    if (page.isEmpty() || viewport.isEmpty()) {
        m_view->updateSize();
        return;
    }
    const qreal byWidth = (viewport.width() - 2 * kGap) / page.width();
    const qreal byHeight = (viewport.height() - 2 * kGap) / page.height();
    m_zoom = qMax<qreal>(0.05, m_fit == Fit::Width ? byWidth : qMin(byWidth, byHeight));
    m_view->updateSize();
}

void PreviewReportWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyFit();
}

void PreviewReportWidget::fitWidth()
{
    m_fit = Fit::Width;
    applyFit();
}

void PreviewReportWidget::fitPage()
{
    m_fit = Fit::Page;
    applyFit();
}

bool PreviewReportWidget::canPrint()
{
    // Nothing is printed before its pages are laid out.
    if (!m_engine || m_refreshing) {
        return false;
    }
    if (m_layout.failure.failed() || !m_layout.error.isEmpty()) {
        showFailure(this, causeOr(m_layout.failure, KEPCause::NotPainted));
        return false;
    }
    return true;
}

void PreviewReportWidget::print()
{
    if (!canPrint()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    KEPPrintDialog dialog(&printer, this);
    if (KEPModalRunner::exec(&dialog) != QDialog::Accepted) {
        return;
    }
    // The pages are painted from the paper's corner; the dialog's range
    // narrows them.
    printer.setFullPage(true);
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() : 0;
    const int last = range ? printer.toPage() : 0;
    if (printer.outputFormat() != QPrinter::PdfFormat) {
        const Printed printed = m_engine->printReport(&printer, first, last);
        if (!printed) {
            // Laid out anew at the printer's resolution, the report may
            // cross its budget there; or the printer refused the pages.
            showFailure(this, causeOr(printed.failure, KEPCause::PrintRefused));
        }
        return;
    }
    // Printed to a file, the report takes the export's road: the suffix,
    // the question about a file already there (asked here when the dialog
    // did not), and a new private file that replaces it only once whole.
    const QString file = KEPFileDialog::withSuffix(printer.outputFileName(), QStringLiteral("pdf"));
    if (printer.outputFileName().isEmpty()) {
        const KEPCauseText said = causeText(KEPFailure::of(KEPCause::NoFileName, QString()));
        KEPMessageBox::warning(this, said.title, said.text);
        return;
    }
    if (file != dialog.confirmedFile() &&
        !KEPFileDialog::replaceAllowed(this, dialog.windowTitle(), file)) {
        return;
    }
    writePdf(file, first, last);
}

void PreviewReportWidget::printToPDF()
{
    if (!canPrint()) {
        return;
    }
    // The dialog adds the suffix before it asks about replacing a file, so
    // the path is written as it comes.
    const QString path =
        KEPFileDialog::getSaveFileName(this, QStringLiteral("导出PDF"), QString(),
                                       QStringLiteral("PDF文件(*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty()) {
        return;
    }
    writePdf(path, 0, 0);
}

void PreviewReportWidget::writePdf(const QString &path, int firstPage, int lastPage)
{
    const Printed written = m_engine->printToPdf(path, firstPage, lastPage);
    if (written) {
        return;
    }
    // A file that could not be written whole names its cause; a report
    // that could not be painted says why.
    if (written.inFile) {
        showFailure(this, written.failure, KEPFileKind::ReportFile);
    } else {
        showFailure(this, causeOr(written.failure, KEPCause::NotPainted));
    }
}

} // namespace KEPReport
