#include "QMPageSupport.h"

#include "KEPEditLogging.h"
#include "KEPMainModel.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

// Set on a page while its initUI() is due: the order in which it was queued.
const char *const kInitDue = "QMInitUIDue";

// Runs the page's initUI() unless it ran already.
void runInitUI(QObject *page)
{
    if (!page->property(kInitDue).isValid()) {
        return;
    }
    page->setProperty(kInitDue, QVariant());
    QMetaObject::invokeMethod(page, "initUI", Qt::DirectConnection);
}

// The captions of one form layout: those that may wrap take the width of
// the widest of those that keep one line, measured again whenever a
// caption's font or style changes.
class WrappedCaptionWidths : public QObject
{
public:
    WrappedCaptionWidths(QFormLayout *form, QWidget *owner) : QObject(owner)
    {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole);
            auto *caption = item != nullptr ? qobject_cast<QLabel *>(item->widget()) : nullptr;
            if (caption == nullptr) {
                continue;
            }
            (caption->wordWrap() ? m_wrapping : m_oneLine) << caption;
            caption->installEventFilter(this);
        }
        apply();
    }

    bool isUseful() const { return !m_wrapping.isEmpty() && !m_oneLine.isEmpty(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::Polish) {
            apply();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        int widest = 0;
        for (const QPointer<QLabel> &caption : qAsConst(m_oneLine)) {
            if (caption) {
                widest = qMax(widest, caption->sizeHint().width());
            }
        }
        if (widest == 0) {
            return;
        }
        // Held at that width: a caption free to be narrower would be laid
        // out narrower still (a wrapping label asks for half its width
        // where its text takes a few lines) and run to many lines.
        for (const QPointer<QLabel> &caption : qAsConst(m_wrapping)) {
            if (caption &&
                (caption->minimumWidth() != widest || caption->maximumWidth() != widest)) {
                caption->setFixedWidth(widest);
            }
        }
    }

    QList<QPointer<QLabel>> m_wrapping;
    QList<QPointer<QLabel>> m_oneLine;
};

} // namespace

void QMPageSupport::keepFieldRoomBesideWrappedCaptions(QWidget *page)
{
    for (QFormLayout *form : page->findChildren<QFormLayout *>()) {
        QWidget *owner = form->parentWidget() != nullptr ? form->parentWidget() : page;
        auto *widths = new WrappedCaptionWidths(form, owner);
        if (!widths->isUseful()) {
            delete widths;
        }
    }
}

bool QMPageSupport::queueInitUI(QObject *page)
{
    if (page->metaObject()->indexOfMethod("initUI()") < 0) {
        qCDebug(kepPages) << "QMPageSupport: no slot initUI() in"
                          << page->metaObject()->className();
        return false;
    }
    static qulonglong queued = 0;
    page->setProperty(kInitDue, ++queued);
    return QMetaObject::invokeMethod(
        page, [page] { runInitUI(page); }, Qt::QueuedConnection);
}

void QMPageSupport::initQueuedPages(QWidget *mainPage)
{
    QList<QObject *> due;
    for (QObject *page : mainPage->findChildren<QObject *>()) {
        if (page->property(kInitDue).isValid()) {
            due << page;
        }
    }
    std::sort(due.begin(), due.end(), [](const QObject *a, const QObject *b) {
        return a->property(kInitDue).toULongLong() < b->property(kInitDue).toULongLong();
    });
    for (QObject *page : qAsConst(due)) {
        runInitUI(page);
    }
}

void QMPageSupport::showRegisteredEnterpriseName(QLineEdit *field)
{
    fillRegisteredEnterpriseName(field);
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString &text) {
        if (text.isEmpty()) {
            fillRegisteredEnterpriseName(field);
        }
    });
}

void QMPageSupport::fillRegisteredEnterpriseName(QLineEdit *field)
{
    if (field->text().isEmpty()) {
        field->setText(KEPMainModel::getModel()->getRegistration().QiYeMingCheng);
    }
}
