#include "TeltPersonHonorDialog.h"

#include "ui_TeltPersonHonorDialog.h"

#include "KEPEditLogging.h"
#include "KEPRecords.h"
#include "KEPRowDialogs.h"

TeltPersonHonorDialog::TeltPersonHonorDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::TeltPersonHonorDialog)
{
    m_ui->setupUi(this);
    KEPRowDialogSetup setup;
    setup.maxLengths = {{QStringLiteral("ranking"), 8}};
    KEPRowDialogs::setUpRowDialog<Declarer_TeltPersonHonor>(this, m_ui->saveButton, setup);
}

TeltPersonHonorDialog::~TeltPersonHonorDialog() = default;

QString TeltPersonHonorDialog::rankingWarning(const QString &ranking)
{
    if (ranking == QStringLiteral("无")) {
        return QString();
    }
    if (!ranking.contains(QLatin1Char('/'))) {
        return QStringLiteral("排名（个人排序/总人数） 不符合格式");
    }
    const QStringList parts = ranking.split(QLatin1Char('/'));
    const QString &rank = parts.at(0);
    const QString &total = parts.at(1);
    if (rank.size() > 4 || total.size() > 4) {
        return QStringLiteral("个人排序或总人数长度过大，请检查");
    }
    if (rank.toInt() == 0 || total.toInt() == 0) {
        return QStringLiteral("个人排序或总人数不能为0");
    }
    return QString();
}

bool TeltPersonHonorDialog::checkBeforeSave()
{
    qCDebug(kepPages) << "TeltPersonHonorDialog::on_saveButton_clicked()";
    const QString warning = rankingWarning(m_ui->ranking->text());
    if (!warning.isEmpty()) {
        KEPRowDialogs::warn(this, warning);
    }
    return true;
}
