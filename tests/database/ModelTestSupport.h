#pragma once

#include "KEPDatabaseMonitor.h"
#include "KEPRegistrationRecords.h"

#include <QObject>
#include <QStringList>

// What the tests of the main model and of the registration share: the change
// monitor's emissions as they came, and a registration row as a dialog
// leaves it.

// Every emission of the change monitor as "signal|path|table", in order.
class SignalLog : public QObject
{
public:
    SignalLog()
    {
        KEPDatabaseMonitor *m = KEPDatabaseMonitor::getMonitor();
        record(m, &KEPDatabaseMonitor::recordInsertFinished, "insert");
        record(m, &KEPDatabaseMonitor::recordDeleteFinished, "delete");
        record(m, &KEPDatabaseMonitor::recordUpdateFinished, "update");
        record(m, &KEPDatabaseMonitor::recordCountChanged, "count");
        record(m, &KEPDatabaseMonitor::recordCountentChanged, "content");
    }
    QStringList entries;

    // The signal names of one table, with the path checked.
    QStringList of(const QString &path) const
    {
        QStringList names;
        for (const QString &entry : entries) {
            const QStringList parts = entry.split(QLatin1Char('|'));
            names << (parts.at(1) == path ? parts.at(0) + QLatin1Char(' ') + parts.at(2)
                                          : QStringLiteral("other path ") + parts.at(1));
        }
        return names;
    }

private:
    template <class S> void record(KEPDatabaseMonitor *m, S signal, const char *name)
    {
        const QString label = QLatin1String(name);
        connect(m, signal, this, [this, label](const QString &path, const QString &table) {
            entries << label + QLatin1Char('|') + path + QLatin1Char('|') + table;
        });
    }
};

inline QStringList inserted(const QString &table)
{
    return {"insert " + table, "count " + table, "content " + table};
}

// A registration row with the names a dialog fills; the rest is the
// registration's to complete.
inline KEP_Table_Registration registrationFor(const QString &plan, const QString &item)
{
    KEP_Table_Registration r;
    r.JiHuaLeiXingMingCheng = plan;
    r.ShenBaoLeiXingMingCheng = item;
    r.ShenBaoRenXingMing = QStringLiteral("张三");
    r.QiYeMingCheng = QStringLiteral("某某科技有限公司");
    r.departmentName = QStringLiteral("推荐单位");
    r.ShenBaoSheng = QStringLiteral("江苏省");
    r.ShenBaoShi = QStringLiteral("南京市");
    r.ShenBaoQu = QStringLiteral("玄武区");
    r.GengXinShiJian = QStringLiteral("caller's time");
    return r;
}
