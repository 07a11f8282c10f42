/*
 * Connects a button's click to a photo chooser, shows the choice under a fixed display name, in
 * one variant also as a scaled preview, and hands the path to the callback last. The work is done
 * in lambdas that hold plain widget pointers, so those widgets must exist for as long as the
 * button can be clicked. The button is also the connection's context: the connection ends with the
 * button, not with this object, which keeps no state.
 */
#include "KEPBindSelectPhoto.h"

#include "KEPAttachmentFields.h"
#include "KEPCauseTexts.h"
#include "KEPDialogs.h"
#include "KEPFileUtils.h"
#include "KEPPictures.h"
#include "KEPUtils.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>

#include <algorithm>

namespace {

QString pictureFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

// The picture fills the label's width or height and fits inside it,
// enlarged or reduced as needed; it is decoded no larger than the label.
void showScaled(QLabel *label, const QString &path)
{
    const QSize area = label->size();
    KEPPictures::Judgement judgement;
    const QPixmap picture = QPixmap::fromImage(KEPPictures::decode(
        KEPFileUtils::readChosenFile(path, KEPImageWidget::maximumPhotoBytes).bytes, area,
        &judgement));
    // A null picture clears the label. Leaving here on an empty area also keeps the divisions
    // below from dividing by zero.
    if (picture.isNull() || area.isEmpty()) {
        label->setPixmap(picture);
        return;
    }
    const QSize size = judgement.size;
    // The larger quotient wins, or the other side would overflow: an 800 x 1200 photo in a 200 x
    // 200 label gives 4 and 6, so 6 is used and the result is 133 x 200. A factor below 1
    // enlarges.
    const double factor =
        std::max(double(size.width()) / area.width(), double(size.height()) / area.height());
    label->setPixmap(picture.scaled(int(size.width() / factor), int(size.height() / factor),
                                    Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void showName(QWidget *nameWidget, const QString &name)
{
    if (nameWidget == nullptr) {
        return;
    }
    // The static casts below rely on this name. A subclass with its own Q_OBJECT and another name
    // matches neither test and is left unchanged.
    const QString className = QString::fromLatin1(nameWidget->metaObject()->className());
    if (className.contains(QLatin1String("QLineEdit"))) {
        static_cast<QLineEdit *>(nameWidget)->setText(name);
    } else if (className.contains(QLatin1String("QTextEdit"))) {
        static_cast<QTextEdit *>(nameWidget)->setText(name);
    }
}

// A pipe, device or folder is refused before anything reads it.
bool isRegularChoice(QWidget *parent, const QString &path)
{
    const QFileInfo file(path);
    // A path that does not exist passes, so only something present that is not a file is refused
    // here.
    if (!file.exists() || file.isFile()) {
        return true;
    }
    showFailure(parent, KEPFailure::of(KEPCause::NotRegular, path), KEPFileKind::Attachment);
    return false;
}

} // namespace

KEPBindSelectPhoto::KEPBindSelectPhoto(QPushButton *button, QLineEdit *nameEdit, Callback callback)
    : QObject(button)
{
    connect(button, &QPushButton::clicked, button, [button, nameEdit, callback]() {
        const QString path = KEPFileDialog::selectPhoto(button, pictureFolder());
        if (path.isEmpty() || !isRegularChoice(button, path)) {
            return;
        }
        // Unlike the other constructor's name widget, nameEdit must not be null.
        nameEdit->setText(photoDisplayName(path));
        // Calling an empty std::function throws, so this test lets a page pass none.
        if (callback) {
            callback(path);
        }
    });
}

KEPBindSelectPhoto::KEPBindSelectPhoto(QPushButton *button, QWidget *nameWidget,
                                       QLabel *pictureLabel, Callback callback)
    : QObject(button)
{
    connect(button, &QPushButton::clicked, button, [button, nameWidget, pictureLabel, callback]() {
        const QString path = KEPFileDialog::selectPhoto(button, pictureFolder());
        if (path.isEmpty() || !isRegularChoice(button, path)) {
            return;
        }
        // The preview and the name come before the callback, which therefore finds both already
        // updated.
        showScaled(pictureLabel, path);
        showName(nameWidget, photoDisplayName(path));
        if (callback) {
            callback(path);
        }
    });
}

KEPBindSelectPhoto::~KEPBindSelectPhoto() = default;

QString KEPBindSelectPhoto::photoDisplayName(const QString &path)
{
    // suffix() is the part after the last dot, case kept: "a.b.JPG" gives "证件照片.JPG".
    return QStringLiteral("证件照片.") + QFileInfo(path).suffix();
}
