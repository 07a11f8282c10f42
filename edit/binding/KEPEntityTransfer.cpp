#include "KEPEntityTransfer.h"

namespace KEPEntityTransferDetail {

QSet<QString> editableNames(const QWidget *form)
{
    QSet<QString> names;
    for (const QWidget *widget : formWidgets(form)) {
        if (widget->isVisibleTo(form) && widget->isEnabled()) {
            names.insert(widget->objectName());
        }
    }
    return names;
}

QByteArray untouchedProperty(const QString &tableName)
{
    return QByteArrayLiteral("KEPUntouched_") + tableName.toLatin1();
}

} // namespace KEPEntityTransferDetail
