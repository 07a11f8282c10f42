#pragma once

#include "KEPBaseWidget.h"

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace KEPPictures {
struct Judgement;
}

class KEPBaseLineEdit;
class KEPBlueButton;
class QLabel;

// The field of one attached PDF document: its value is the file's bytes. The
// read-only name edit beside it is a field of its own: a form names it after
// the record column of the attachment's name (PdfFileNameCtrlName), and the
// record binding finds it by that name. Only choosing, deleting and clear()
// touch the name; setting the bytes through the field interface does not.
class KEPPdfWidget : public KEPBaseWidget
{
    Q_OBJECT
    Q_PROPERTY(qint64 PdfFileLimitSize READ getPdfFileLimitSize WRITE setPdfFileLimitSize)
    Q_PROPERTY(QString PdfFileNameCtrlName READ getPdfFileNameCtrlName WRITE setPdfFileNameCtrlName)

public:
    explicit KEPPdfWidget(QWidget *parent = nullptr);

    qint64 getPdfFileLimitSize() const { return m_limitSize; }
    // Also shows the limit, in MiB, as the name edit's hint.
    void setPdfFileLimitSize(qint64 bytes);
    QString getPdfFileNameCtrlName() const;
    void setPdfFileNameCtrlName(const QString &name);

    // The same as the delete button.
    void clear();

    // The name edit shows the attachment's mark.
    QWidget *markedPart() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QByteArray getCustomKEPData() const override;
    void setCustomKEPData(const QByteArray &data) override;
    void setCustomKEPFieldEmptySupported(bool supported) override;

private slots:
    void onSelectPdfFile();
    void onDeletePdfFile();
    void onShowPdfFile();

private:
    bool updatePdfFile(const QString &path);
    bool updatePdfFile(const QString &fileName, const QByteArray &bytes);

    QByteArray m_pdfData;
    qint64 m_limitSize = 1073741824;
    QString m_startFolder;
    KEPBaseLineEdit *m_nameEdit;
    KEPBlueButton *m_selectButton;
    KEPBlueButton *m_showButton;
    KEPBlueButton *m_deleteButton;
};

// The declarer's ID photo: its value is the picture file's bytes exactly as
// read. While empty it shows the built-in default photo, which is never
// stored. The picture is shown as large as the frame allows, centred, with
// its proportions kept, and follows the frame's size.
class KEPImageWidget : public KEPBaseWidget
{
    Q_OBJECT

public:
    explicit KEPImageWidget(QWidget *parent = nullptr);

    // The smallest accepted photo is 413 x 626 pixels; the largest file 1 MiB.
    static constexpr int minimumPhotoWidth = 413;
    static constexpr int minimumPhotoHeight = 626;
    static constexpr qint64 maximumPhotoBytes = 1048576;

    // The picture's frame shows the photo's mark.
    QWidget *markedPart() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QByteArray getCustomKEPData() const override;
    void setCustomKEPData(const QByteArray &data) override;

private slots:
    void onSelectImageFile();

private:
    // Decodes and shows the bytes; the judgement they were decoded by is
    // given back when asked.
    bool updateImage(const QByteArray &bytes, KEPPictures::Judgement *judged = nullptr);
    // Scales the decoded picture into the label's current size; a label
    // grown past what was decoded has the photo decoded again for it.
    bool showPicture();

    QByteArray m_imageData;
    // The size the photo's header names; invalid while no photo is shown.
    QSize m_photoSize;
    // The photo as decoded for the label, or the default picture.
    QPixmap m_picture;
    QLabel *m_pictureLabel;
    KEPBlueButton *m_uploadButton;
};
