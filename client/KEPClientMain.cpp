#include "KEPClientMain.h"

#include "KEPConfig.h"
#include "KEPEdit.h"
#include "KEPSingletonManager.h"

#include <QApplication>
#include <QDebug>

bool KEPClientMain::hasStartToken(const QStringList &arguments)
{
    return arguments.contains(QString::fromLatin1(kStartToken), Qt::CaseSensitive);
}

int KEPClientMain::run()
{
    if (!hasStartToken(QCoreApplication::arguments())) {
        return kExitNoToken;
    }
    const QString key = QString::fromLatin1(kInstanceKey);
    if (!KEPSingletonManager::getManager()->launchApp(key)) {
        return kExitOtherInstance;
    }
    KEPConfig::getConfig(key);
    qDebug() << "planType:" << kPlanType;
    if (!KEPEdit::getEdit()->showEdit(kPlanType)) {
        return 0;
    }
    return QApplication::exec();
}
