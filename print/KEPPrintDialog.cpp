#include "KEPPrintDialog.h"

#include "KEPDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QToolButton>

namespace {

const QString kPdfSuffix = QStringLiteral("pdf");

} // namespace

KEPPrintDialog::KEPPrintDialog(QPrinter *printer, QWidget *parent)
    : QPrintDialog(printer, parent), m_printers(findChild<QComboBox *>(QStringLiteral("printers"))),
      m_fileName(findChild<QLineEdit *>(QStringLiteral("filename")))
{
    // Qt's own check of the file output would ask about an existing file
    // before the suffix is added (its "No" the default) and open the file
    // for appending to see whether it may be written: the OK button comes
    // here instead, and a printer is still checked by Qt.
    if (auto *buttons = findChild<QDialogButtonBox *>()) {
        disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
        connect(buttons, &QDialogButtonBox::accepted, this, &KEPPrintDialog::acceptChosen);
    }
    if (auto *browse = findChild<QToolButton *>(QStringLiteral("fileBrowser"))) {
        disconnect(browse, &QToolButton::clicked, nullptr, nullptr);
        connect(browse, &QToolButton::clicked, this, &KEPPrintDialog::chooseFile);
    }
}

bool KEPPrintDialog::writesToFile() const
{
    return m_fileName != nullptr && m_fileName->isEnabled();
}

void KEPPrintDialog::acceptChosen()
{
    if (writesToFile() || m_printers == nullptr) {
        accept();
    } else {
        QMetaObject::invokeMethod(this, "_q_checkFields");
    }
}

void KEPPrintDialog::chooseFile()
{
    const QString chosen = KEPFileDialog::getSaveFileName(
        this, windowTitle(),
        KEPFileDialog::startFolder(m_fileName ? m_fileName->text() : QString()),
        QStringLiteral("PDF文件(*.pdf)"), kPdfSuffix);
    if (chosen.isEmpty() || m_fileName == nullptr) {
        return;
    }
    m_confirmed = chosen;
    m_fileName->setText(chosen);
    if (m_printers != nullptr) {
        // The file output is the last entry.
        m_printers->setCurrentIndex(m_printers->count() - 1);
    }
}

void KEPPrintDialog::done(int result)
{
    QPrinter *output = printer();
    if (result == Accepted && output->outputFormat() == QPrinter::PdfFormat &&
        !output->outputFileName().isEmpty()) {
        const QString target = KEPFileDialog::withSuffix(output->outputFileName(), kPdfSuffix);
        output->setOutputFileName(target);
        if (m_fileName != nullptr) {
            m_fileName->setText(target);
        }
        // As the save dialog does, the dialog stays open on "取消".
        if (target != m_confirmed && !KEPFileDialog::replaceAllowed(this, windowTitle(), target)) {
            return;
        }
        m_confirmed = target;
    }
    QPrintDialog::done(result);
}
