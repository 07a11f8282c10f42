#include "QMPageSupport.h"

#include "KEPEditLogging.h"
#include "KEPMainModel.h"

#include <QLineEdit>
#include <QMetaObject>

bool QMPageSupport::queueInitUI(QObject *page)
{
    if (page->metaObject()->indexOfMethod("initUI()") < 0) {
        qCDebug(kepPages) << "QMPageSupport: no slot initUI() in"
                          << page->metaObject()->className();
        return false;
    }
    return QMetaObject::invokeMethod(page, "initUI", Qt::QueuedConnection);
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
