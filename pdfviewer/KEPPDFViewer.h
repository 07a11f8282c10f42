#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// The entry to the PDF viewer: shows a document held in memory, such as the
// bytes of an attachment stored in the declaration file.
class KEPPDFViewer
{
public:
    static KEPPDFViewer *getViewer();

    // A modal, maximised window over the document; returns when the user
    // closes it.
    bool execDisplayPdfData(QByteArray pdfData, QString title);
    // A non-modal 800 x 800 window that lives as long as the parent.
    bool showPdfData(QWidget *parent, QByteArray pdfData, QString title);

private:
    KEPPDFViewer() = default;
};
