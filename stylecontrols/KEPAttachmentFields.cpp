/*
 * Implements two form fields whose value is a file's bytes: a PDF with its name beside it, and a
 * photo with a preview. In both, a chosen file is read under a size limit and checked before
 * anything is stored, so a refused choice leaves the old value in place. The PDF field leads
 * choosing and deleting through updatePdfFile() into setCustomKEPData(), which also switches the
 * buttons. The photo field keeps the original bytes, the decoded pixmap and the photo's own size
 * together, and showPicture() scales from them whenever the field is shown or resized.
 */
#include "KEPAttachmentFields.h"

#include "KEPBaseData.h"
#include "KEPBaseLineEdit.h"
#include "KEPBlueButton.h"
#include "KEPCauseTexts.h"
#include "KEPDialogs.h"
#include "KEPFileUtils.h"
#include "KEPPDFViewer.h"
#include "KEPPictures.h"
#include "KEPUtils.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString errorTitle = QStringLiteral("错误");
const QString chooseCaption = QStringLiteral("选择文件");
// Every PDF file begins with these bytes.
const QByteArray pdfSignature = QByteArrayLiteral("%PDF-");
constexpr double bytesPerMiB = 1024.0 * 1024.0;

double inMiB(qint64 bytes)
{
    return double(bytes) / bytesPerMiB;
}

// A photo is decoded for at least this room, so that a frame that grows as
// its window is laid out seldom needs it decoded again.
QSize decodedArea(const QSize &area)
{
    // Each side takes the larger value: an 80 x 120 label gives 640 x 640, an 800 x 500 one gives
    // 800 x 640.
    return area.expandedTo(QSize(640, 640));
}

// The folder of the last accepted photo, shared by every photo field.
QString &lastPictureFolder()
{
    // Starts as the user's pictures folder; onSelectImageFile() assigns through the reference once
    // a photo is accepted.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return folder;
}

} // namespace

KEPPdfWidget::KEPPdfWidget(QWidget *parent)
    : KEPBaseWidget(parent),
      m_startFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
      m_nameEdit(new KEPBaseLineEdit(this)), m_selectButton(new KEPBlueButton(this)),
      m_showButton(new KEPBlueButton(this)), m_deleteButton(new KEPBlueButton(this))
{
    setKEPDataSupported(true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_nameEdit->setReadOnly(true);
    m_selectButton->setText(QStringLiteral("..."));
    m_showButton->setText(QStringLiteral("查看"));
    m_deleteButton->setText(QStringLiteral("删除"));
    layout->addWidget(m_nameEdit, 1);
    layout->addWidget(m_selectButton);
    layout->addWidget(m_showButton);
    layout->addWidget(m_deleteButton);

    connect(m_selectButton, &QPushButton::clicked, this, &KEPPdfWidget::onSelectPdfFile);
    connect(m_deleteButton, &QPushButton::clicked, this, &KEPPdfWidget::onDeletePdfFile);
    connect(m_showButton, &QPushButton::clicked, this, &KEPPdfWidget::onShowPdfFile);

    m_nameEdit->setObjectName(QString());
    // Brings the field into its empty state, with only the choose button visible. The virtual
    // setCustomKEPData() reached from here is this class's own, since a subclass is not
    // constructed yet.
    updatePdfFile(QString(), QByteArray());
}

void KEPPdfWidget::setPdfFileLimitSize(qint64 bytes)
{
    // A limit of 10485760 bytes reads as 10 M; %.0f rounds a limit that is not a whole number of
    // MiB. The hint is written only here, so the default limit shows none until a form sets one.
    const QString hint = QString::asprintf("上传文件大小限制为 %.0f M 以下!", inMiB(bytes));
    m_nameEdit->setToolTip(hint);
    m_nameEdit->setPlaceholderText(hint);
    m_limitSize = bytes;
}

QString KEPPdfWidget::getPdfFileNameCtrlName() const
{
    return m_nameEdit->objectName();
}

void KEPPdfWidget::setPdfFileNameCtrlName(const QString &name)
{
    m_nameEdit->setObjectName(name);
}

void KEPPdfWidget::clear()
{
    // Empties the name and the bytes together, and valueChanged() is sent even if the field was
    // already empty.
    onDeletePdfFile();
}

QWidget *KEPPdfWidget::markedPart()
{
    return m_nameEdit;
}

void KEPPdfWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void KEPPdfWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

QByteArray KEPPdfWidget::getCustomKEPData() const
{
    return m_pdfData;
}

void KEPPdfWidget::setCustomKEPData(const QByteArray &data)
{
    m_pdfData = data;
    const bool empty = m_pdfData.isEmpty();
    // Choosing is offered only while there is no attachment, so a present one has to be deleted
    // before another can be picked.
    m_selectButton->setVisible(empty);
    m_showButton->setVisible(!empty);
    m_deleteButton->setVisible(!empty);
    emit valueChanged();
}

void KEPPdfWidget::setCustomKEPFieldEmptySupported(bool supported)
{
    KEPBaseWidget::setCustomKEPFieldEmptySupported(supported);
    // The name edit is a field in its own right, so the setting must be passed on to it or the two
    // would differ.
    m_nameEdit->setKEPFieldEmptySupported(supported);
}

void KEPPdfWidget::onSelectPdfFile()
{
    const QString path = KEPFileDialog::getOpenFileName(this, chooseCaption, m_startFolder,
                                                        QStringLiteral("文档(*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    updatePdfFile(path);
}

void KEPPdfWidget::onDeletePdfFile()
{
    updatePdfFile(QString(), QByteArray());
}

void KEPPdfWidget::onShowPdfFile()
{
    // The viewer is given the stored bytes, not a path, so an attachment loaded from a record
    // opens the same way as one just chosen.
    KEPPDFViewer::getViewer()->execDisplayPdfData(m_pdfData, m_nameEdit->text());
}

bool KEPPdfWidget::updatePdfFile(const QString &path)
{
    // A refused choice must not delete the attachment already there.
    const KEPChosenFile chosen = KEPFileUtils::readChosenFile(path, m_limitSize);
    // Handled apart from the other read failures because this message names both sizes: a file of
    // 12582912 bytes against a limit of 10485760 reads as 12.0000 M and 10 M.
    if (chosen.failure.cause == KEPCause::BeyondLimits) {
        KEPMessageBox::information(
            this, errorTitle,
            QString::asprintf("选择的文件大小为%.4f M, 超出限制大小%.0f M, 请重新选择！",
                              inMiB(chosen.size), inMiB(m_limitSize)));
        return false;
    }
    if (!chosen.isRead()) {
        showFailure(this, chosen.failure, KEPFileKind::Attachment);
        return false;
    }
    const QByteArray &bytes = chosen.bytes;
    // Empty bytes mean "no attachment" in this field, so accepting an empty file would act as a
    // delete.
    if (bytes.isEmpty()) {
        showFailure(this, KEPFailure::of(KEPCause::Failed, path), KEPFileKind::Attachment);
        return false;
    }
    // Nor must a renamed or damaged file, which the viewer could not show.
    const QString fileName = QFileInfo(path).fileName();
    if (!bytes.startsWith(pdfSignature)) {
        KEPMessageBox::information(
            this, errorTitle, QStringLiteral("文件“%1”不是PDF文件，请重新选择！").arg(fileName));
        return false;
    }
    return updatePdfFile(fileName, bytes);
}

// The name follows the bytes: none for empty bytes, the widget's What's This text plus ".pdf"
// where the form set one, and otherwise the chosen file's name.
bool KEPPdfWidget::updatePdfFile(const QString &fileName, const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        m_nameEdit->setKEPText(QString());
    } else if (!whatsThis().isEmpty()) {
        m_nameEdit->setKEPText(whatsThis() + QStringLiteral(".pdf"));
    } else {
        m_nameEdit->setKEPText(fileName);
    }
    // Comes after the name, so a slot directly connected to valueChanged() finds the new name
    // beside the new bytes.
    setCustomKEPData(bytes);
    return true;
}

KEPImageWidget::KEPImageWidget(QWidget *parent)
    : KEPBaseWidget(parent), m_pictureLabel(new QLabel(this)),
      m_uploadButton(new KEPBlueButton(this))
{
    setKEPDataSupported(true);
    setKEPTextAvailable(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    m_pictureLabel->setMinimumSize(80, 120);
    m_pictureLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // These margins are taken off contentsRect(), the area the picture is scaled to: a label 80
    // wide leaves 74.
    m_pictureLabel->setContentsMargins(3, 0, 3, 0);
    m_uploadButton->setText(QStringLiteral("上传证件照"));
    // The text states minimumPhotoWidth, minimumPhotoHeight and maximumPhotoBytes in words, so it
    // must change along with them.
    m_uploadButton->setToolTip(
        QStringLiteral("上传证件照片文件格式为jpg,尺寸大小需413*626以上，文件大小1M以下。"));
    layout->addWidget(m_pictureLabel);
    layout->addWidget(m_uploadButton);
    connect(m_uploadButton, &QPushButton::clicked, this, &KEPImageWidget::onSelectImageFile);
    // A page whose row is not stored yet never fills the field: it shows the
    // default photo from the start.
    updateImage(m_imageData);
}

QWidget *KEPImageWidget::markedPart()
{
    return m_pictureLabel;
}

void KEPImageWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Scales again from m_picture, not from the pixmap on the label, so repeated resizing does not
    // add up losses.
    showPicture();
}

void KEPImageWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showPicture();
}

QByteArray KEPImageWidget::getCustomKEPData() const
{
    return m_imageData;
}

void KEPImageWidget::setCustomKEPData(const QByteArray &data)
{
    // A stored photo far too large to decode is shown as missing and its
    // bytes stay as the file holds them; a fill of the same photo again (a
    // check's reload) says nothing again.
    const bool changed = data != m_imageData;
    // Must be stored before updateImage(), because showPicture() may decode m_imageData again for
    // a large label.
    m_imageData = data;
    KEPPictures::Judgement judgement;
    updateImage(m_imageData, &judgement);
    if (changed && judgement.verdict == KEPPictures::Judgement::TooLarge) {
        KEPMessageBox::information(
            this, QStringLiteral("提示"),
            QStringLiteral("证件照片尺寸过大（%1*%2），无法显示。\n")
                    .arg(judgement.size.width())
                    .arg(judgement.size.height()) +
                causeText(KEPFailure::of(KEPCause::PhotoOutsideLimits, QString()),
                          KEPFileKind::Attachment)
                    .text);
    }
    emit valueChanged();
}

void KEPImageWidget::onSelectImageFile()
{
    const QString path = KEPFileDialog::getOpenFileName(this, chooseCaption, lastPictureFolder(),
                                                        KEPUtils::photoFilter());
    if (path.isEmpty()) {
        return;
    }
    const KEPChosenFile chosen = KEPFileUtils::readChosenFile(path, maximumPhotoBytes);
    // Too many bytes is reported under the same cause as wrong pixel dimensions below, so the user
    // gets the photo's limits in either case.
    if (chosen.failure.cause == KEPCause::BeyondLimits) {
        showFailure(this, KEPFailure::of(KEPCause::PhotoOutsideLimits, path),
                    KEPFileKind::Attachment);
        return;
    }
    if (!chosen.isRead()) {
        showFailure(this, chosen.failure, KEPFileKind::Attachment);
        return;
    }
    // Judged from its bytes alone, whatever its name, and decoded once, for
    // the label that shows it, only where its judgement allows it (a
    // judgement inflates a PNG's pixels, so it is made once).
    KEPPictures::Judgement judgement;
    const QImage picture = KEPPictures::decode(
        chosen.bytes, decodedArea(m_pictureLabel->contentsRect().size()), &judgement);
    // The photo's own size is compared, as the decoded picture may have been reduced for the
    // label. 413 x 626 passes; 400 x 700 is refused for its width.
    if (judgement.verdict == KEPPictures::Judgement::TooLarge ||
        (judgement.verdict == KEPPictures::Judgement::Decodable &&
         (judgement.size.width() < minimumPhotoWidth ||
          judgement.size.height() < minimumPhotoHeight))) {
        showFailure(this, KEPFailure::of(KEPCause::PhotoOutsideLimits, path),
                    KEPFileKind::Attachment);
        return;
    }
    // Must follow the size check: a photo judged too large has no picture either and would be
    // reported here as a wrong format.
    if (picture.isNull()) {
        showFailure(this, KEPFailure::of(KEPCause::PhotoFormat, path), KEPFileKind::Attachment);
        return;
    }
    lastPictureFolder() = QFileInfo(path).absolutePath();
    // Set directly, since setCustomKEPData() would judge and decode the same bytes a second time.
    // All three members must describe the same photo before showPicture() uses them.
    m_imageData = chosen.bytes;
    m_photoSize = judgement.size;
    m_picture = QPixmap::fromImage(picture);
    showPicture();
    emit valueChanged();
}

bool KEPImageWidget::updateImage(const QByteArray &bytes, KEPPictures::Judgement *judged)
{
    KEPPictures::Judgement judgement;
    m_picture = QPixmap::fromImage(
        KEPPictures::decode(bytes, decodedArea(m_pictureLabel->contentsRect().size()), &judgement));
    // An invalid size marks the default picture: showPicture() then does not decode m_imageData
    // and takes the proportions from the pixmap.
    m_photoSize = m_picture.isNull() ? QSize() : judgement.size;
    if (judged) {
        *judged = judgement;
    }
    if (m_picture.isNull()) {
        m_picture.loadFromData(KEPBaseData::getData()->getDefaultUserPicture());
    }
    return showPicture();
}

bool KEPImageWidget::showPicture()
{
    // The label centres the picture; scaled to the largest size that fits,
    // it keeps its proportions whatever the frame's.
    const QSize area = m_pictureLabel->contentsRect().size();
    // Nothing to scale, or nowhere to scale it to: show what there is.
    if (m_picture.isNull() || area.isEmpty()) {
        m_pictureLabel->setPixmap(m_picture);
        return !m_picture.isNull();
    }
    if (m_photoSize.isValid()) {
        // While the label is within 640 x 640, decodedArea() gives the same area as for the first
        // decoding, so ordinary resizing only rescales.
        const QSize needed = KEPPictures::fitted(m_photoSize, decodedArea(area));
        if (needed.width() > m_picture.width() || needed.height() > m_picture.height()) {
            const QImage again = KEPPictures::decode(m_imageData, decodedArea(area));
            // If decoding fails this time, the earlier picture stays and is enlarged instead.
            if (!again.isNull()) {
                m_picture = QPixmap::fromImage(again);
            }
        }
    }
    // The photo's own size gives the exact ratio, whereas the sides of a reduced pixmap are
    // rounded to whole pixels.
    const QSize source = m_photoSize.isValid() ? m_photoSize : m_picture.size();
    const double ratio = double(source.width()) / source.height();
    QSize target;
    // A frame wider in proportion than the photo is bounded by its height, otherwise by its width.
    // For a 413 x 626 photo (ratio about 0.66), a 300 x 300 area gives 197 x 300 and a 150 x 300
    // area gives 150 x 227.
    if (double(area.width()) / area.height() > ratio) {
        target = QSize(int(area.height() * ratio), area.height());
    } else {
        target = QSize(area.width(), int(area.width() / ratio));
    }
    const QPixmap scaled = m_picture.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_pictureLabel->setPixmap(scaled);
    return !scaled.isNull();
}
