#include "QMPageSupport.h"

#include "KEPEditLogging.h"
#include "KEPMainModel.h"

#include <QLineEdit>
#include <QMetaObject>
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

} // namespace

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
