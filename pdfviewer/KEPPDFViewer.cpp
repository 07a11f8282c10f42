/*
 * Wraps a KEPPDFWidget over the given bytes in a window of its own, reached through one shared
 * viewer object. One way blocks in KEPModalRunner until the dialog ends; the other shows the
 * window and returns at once. Both return true whether or not the document can be read.
 */
#include "KEPPDFViewer.h"

#include "KEPDialogs.h"
#include "KEPPDFWidget.h"

#include <QDialog>
#include <QVBoxLayout>

KEPPDFViewer *KEPPDFViewer::getViewer()
{
    static KEPPDFViewer viewer;
    return &viewer;
}

bool KEPPDFViewer::execDisplayPdfData(QByteArray pdfData, QString title)
{
    QDialog dialog(nullptr, Qt::WindowMaximizeButtonHint);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(&dialog);
    // The layout hands the widget to the dialog, which deletes it on leaving this function.
    layout->addWidget(new KEPPDFWidget(pdfData, nullptr));
    dialog.setWindowTitle(title);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    KEPModalRunner::exec(&dialog);
    return true;
}

bool KEPPDFViewer::showPdfData(QWidget *parent, QByteArray pdfData, QString title)
{
    auto *window = new QWidget(parent);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(new KEPPDFWidget(pdfData, nullptr));
    // Without Qt::Window, a widget with a parent would be drawn inside that parent.
    window->setWindowFlags(window->windowFlags() | Qt::Window);
    window->setWindowTitle(title);
    window->resize(800, 800);
    window->show();
    return true;
}
