#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include <memory>

class QPushButton;
class QShowEvent;

namespace Ui {
class SharedAttachmentPage;
}

// Nine attachment slots in which a PDF file is picked, tested against the
// slot's size limit and removed again. The page keeps no file: nothing it
// is given reaches a record or the disk, and its view buttons show nothing.
// The one thing that outlives a page is the folder the file dialogs start
// in, the path of the last file accepted by any page of the process.
//
// A slot is found by its key, attachment00 to attachment08: its label is
// key + "Label", its line edit the key itself, its buttons key +
// "_SelectButton", "_DeleteButton" and "_ShowButton".
class SharedAttachmentPage : public QWidget
{
    Q_OBJECT

public:
    explicit SharedAttachmentPage(QWidget *parent = nullptr);
    ~SharedAttachmentPage() override;

    // What the page would do with a slot's file; it keeps none. Always true.
    bool setAttachmentPath(QString key, QString path);
    bool refreshAttachments();
    // Takes a slot out of use: its buttons disabled, its line edit emptied.
    // Always true.
    bool disableAttachment(const QString &key);

    // The slot's caption: its label's text after the last "、", without
    // colons.
    QString displayCaption(const QString &key) const;
    // The largest file the slot takes, in bytes.
    static qint64 limitBytes(const QString &key);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onShowAttachment();
    void onSelectAttachment();
    void onDeleteAttachment();

private:
    // The key of the slot whose button sent the signal.
    QString senderKey() const;
    QPushButton *button(const QString &key, const QString &suffix) const;
    void setButtonEnabled(const QString &key, const QString &suffix, bool enabled);
    void refuse(const QString &key, const QString &text);

    std::unique_ptr<Ui::SharedAttachmentPage> m_ui;
    QMap<QString, QPushButton *> m_buttons;
};
