#include "KEPEntityTransfer.h"

namespace {

// Rules that undo each other's values would never settle; real forms settle
// after one or two rewrites.
constexpr int kMostRewrites = 4;

} // namespace

namespace KEPEntityTransferDetail {

void writeFormValues(const QVector<FormValue> &values)
{
    // What each widget showed right after it was written: a control that
    // gives a value back in its own form is not written again for that.
    QVector<QVariant> written(values.size());
    const auto write = [&values, &written](int index) {
        KEPControlAdapter adapter(values.at(index).widget);
        adapter.setKEPData(values.at(index).value);
        written[index] = adapter.getKEPData();
    };
    for (int index = 0; index < values.size(); ++index) {
        write(index);
    }
    for (int round = 0; round < kMostRewrites; ++round) {
        bool rewritten = false;
        for (int index = 0; index < values.size(); ++index) {
            if (KEPControlAdapter(values.at(index).widget).getKEPData() != written.at(index)) {
                write(index);
                rewritten = true;
            }
        }
        if (!rewritten) {
            return;
        }
    }
}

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
