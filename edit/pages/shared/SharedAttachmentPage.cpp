/*
 * Lets the user pick a PDF for a slot, tests it and shows the outcome in the slot's line edit and
 * buttons. Object names hold the page together: the constructor chooses a handler by the end of a
 * button's name, and the handler takes the slot's key from its beginning. Buttons are then looked
 * up in m_buttons, which showEvent() fills, so their state can be changed only once the page has
 * been shown. setAttachmentPath() and refreshAttachments() are called at the points where a file
 * would be stored or reloaded, but do nothing except return true.
 */
#include "SharedAttachmentPage.h"

#include "ui_SharedAttachmentPage.h"

#include "KEPCauseTexts.h"
#include "KEPDialogs.h"
#include "KEPEditContext.h"
#include "KEPFileUtils.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QString kNoAttachment = QStringLiteral("未上传附件");
const QString kSelect = QStringLiteral("_SelectButton");
const QString kDelete = QStringLiteral("_DeleteButton");
const QString kShow = QStringLiteral("_ShowButton");
const QString kOtherMaterialKey = QStringLiteral("attachment08");
constexpr qint64 kBytesPerMiB = 1024 * 1024;

// The folder every page's file dialog starts in: the last accepted file.
QString &lastChosenPath()
{
    // "." is the working directory, used until a first file is accepted; onSelectAttachment()
    // assigns through the returned reference.
    static QString path = QStringLiteral(".");
    return path;
}

// Both the size test and the refusal text draw on this, so they cannot disagree. A key other than
// attachment08, even an unknown one, gets 5.
int limitMiB(const QString &key)
{
    return key == kOtherMaterialKey ? 15 : 5;
}

} // namespace

SharedAttachmentPage::SharedAttachmentPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::SharedAttachmentPage)
{
    m_ui->setupUi(this);
    for (QPushButton *pushButton : findChildren<QPushButton *>()) {
        // "attachment00_SelectButton" yields "SelectButton". A select button may carry something
        // after that word, while the other two kinds must match exactly.
        const QString last = pushButton->objectName().split(QLatin1Char('_')).last();
        if (last.startsWith(QStringLiteral("SelectButton"))) {
            connect(pushButton, &QPushButton::clicked, this,
                    &SharedAttachmentPage::onSelectAttachment);
        } else if (last == QStringLiteral("DeleteButton")) {
            connect(pushButton, &QPushButton::clicked, this,
                    &SharedAttachmentPage::onDeleteAttachment);
        } else if (last == QStringLiteral("ShowButton")) {
            connect(pushButton, &QPushButton::clicked, this,
                    &SharedAttachmentPage::onShowAttachment);
        }
    }
    KEPEditContext::monitorWidget(this);
}

// The Ui class is complete only in this source, so the unique_ptr's deletion has to be compiled
// here.
SharedAttachmentPage::~SharedAttachmentPage() = default;

bool SharedAttachmentPage::setAttachmentPath(QString key, QString path)
{
    Q_UNUSED(key)
    Q_UNUSED(path)
    return true;
}

bool SharedAttachmentPage::refreshAttachments()
{
    return true;
}

bool SharedAttachmentPage::disableAttachment(const QString &key)
{
    setButtonEnabled(key, kSelect, false);
    setButtonEnabled(key, kDelete, false);
    if (QPushButton *show = button(key, kShow)) {
        // The view button is switched on when a file is accepted and off when it is deleted, so
        // its state tells whether there is a path to clear. It has to be read before it is
        // disabled below.
        if (show->isEnabled()) {
            setAttachmentPath(key, QString());
        }
        show->setEnabled(false);
    }
    if (auto *edit = findChild<QLineEdit *>(key)) {
        edit->setText(QString());
    }
    return true;
}

QString SharedAttachmentPage::displayCaption(const QString &key) const
{
    const auto *label = findChild<QLabel *>(key + QStringLiteral("Label"));
    if (label == nullptr) {
        return QString();
    }
    // "1、身份证：" becomes "身份证：" here and "身份证" once the colons, full-width or ASCII, are gone. A
    // label without "、" is kept whole.
    QString caption = label->text().section(QStringLiteral("、"), -1);
    caption.remove(QStringLiteral("："));
    caption.remove(QLatin1Char(':'));
    return caption;
}

qint64 SharedAttachmentPage::limitBytes(const QString &key)
{
    // attachment08 gives 15 × 1048576 = 15728640, the others 5 × 1048576 = 5242880.
    return limitMiB(key) * kBytesPerMiB;
}

void SharedAttachmentPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    for (QPushButton *pushButton : findChildren<QPushButton *>()) {
        // Inserting under the same name replaces the entry, so showing the page again adds no
        // duplicates.
        m_buttons.insert(pushButton->objectName(), pushButton);
    }
    refreshAttachments();
}

void SharedAttachmentPage::onShowAttachment()
{
    // The page holds no file to show.
}

void SharedAttachmentPage::onSelectAttachment()
{
    const QString key = senderKey();
    const QString path = KEPFileDialog::getOpenFileName(
        this, QStringLiteral("选择附件"), lastChosenPath(), QStringLiteral("PDF Files (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    // A file that is gone or cannot be read reads as 0 bytes.
    const QFileInfo file(path);
    // A folder is refused here with its own cause; a missing path passes on and is refused below
    // as 0 bytes.
    if (file.exists() && !file.isFile()) {
        refuse(key,
               causeText(KEPFailure::of(KEPCause::NotRegular, path), KEPFileKind::Attachment).text);
        return;
    }
    const qint64 size = file.isReadable() ? file.size() : 0;
    if (size == 0) {
        refuse(key, QStringLiteral("选择的文件大小为0字节, 请重新选择！"));
        return;
    }
    // A file of exactly the limit is accepted. One of 7864320 bytes in a 5 MiB slot is refused and
    // reported as 7.50 M; the cast to double keeps the fraction.
    if (size > limitBytes(key)) {
        refuse(key, QString::asprintf("选择的文件大小为%.2f M, 超出限制大小%d M, 请重新选择！",
                                      double(size) / kBytesPerMiB, limitMiB(key)));
        return;
    }
    auto *edit = findChild<QLineEdit *>(key);
    // Without a line edit for the key, nothing is changed: neither the buttons nor the remembered
    // path.
    if (!file.exists() || edit == nullptr) {
        return;
    }
    setAttachmentPath(key, path);
    // Shows the slot's caption with ".pdf", not the name of the chosen file.
    edit->setText(displayCaption(key) + QStringLiteral(".pdf"));
    lastChosenPath() = path;
    // A filled slot must be emptied with its delete button before another file can be picked.
    setButtonEnabled(key, kSelect, false);
    setButtonEnabled(key, kDelete, true);
    setButtonEnabled(key, kShow, true);
}

void SharedAttachmentPage::onDeleteAttachment()
{
    const QString key = senderKey();
    setAttachmentPath(key, QString());
    if (auto *edit = findChild<QLineEdit *>(key)) {
        edit->setText(kNoAttachment);
    }
    setButtonEnabled(key, kSelect, true);
    setButtonEnabled(key, kDelete, false);
    setButtonEnabled(key, kShow, false);
}

QString SharedAttachmentPage::senderKey() const
{
    const auto *pushButton = qobject_cast<const QPushButton *>(sender());
    // Takes everything before the first underscore, so a key must not contain one. The result is
    // empty when no button sent the signal.
    return pushButton == nullptr ? QString()
                                 : pushButton->objectName().split(QLatin1Char('_')).first();
}

QPushButton *SharedAttachmentPage::button(const QString &key, const QString &suffix) const
{
    // Null for a name not in the map, so callers test the result.
    return m_buttons.value(key + suffix);
}

void SharedAttachmentPage::setButtonEnabled(const QString &key, const QString &suffix, bool enabled)
{
    if (QPushButton *pushButton = button(key, suffix)) {
        pushButton->setEnabled(enabled);
    }
}

void SharedAttachmentPage::refuse(const QString &key, const QString &text)
{
    KEPMessageBox::warning(this, displayCaption(key), text);
}
