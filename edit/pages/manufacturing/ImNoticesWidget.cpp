/*
 * Picks a notices file by item code and shows it in place of the form's built-in notice. The code
 * selects a folder, the folder gives a path below the application's data directory, and the file's
 * text is set as HTML.
 */
#include "ImNoticesWidget.h"

#include "ui_ImNoticesWidget.h"

#include "KEPBaseData.h"
#include "KEPFileUtils.h"

#include <QCoreApplication>
#include <QHash>

namespace {

QString noticesFolder(int code)
{
    static const QHash<int, QString> folders{
        {ProjectItemChuangXinQiYeJia, QStringLiteral("cxqyj")},
        {ProjectItemXianJinZhiZao, QStringLiteral("xjzz")},
        {ProjectItemXianJinJiChuGongYi, QStringLiteral("xjjc")},
    };
    return folders.value(code, QStringLiteral("default"));
}

} // namespace

ImNoticesWidget::ImNoticesWidget(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::ImNoticesWidget>())
{
    m_ui->setupUi(this);
}

ImNoticesWidget::~ImNoticesWidget() = default;

QString ImNoticesWidget::noticesFilePath(const QString &dataFolder, int code)
{
    // For example, "/app/data" with ProjectItemXianJinZhiZao gives "/app/data/xjzz/Notices.html".
    return QStringLiteral("%0/%1/%2")
        .arg(dataFolder, noticesFolder(code), QStringLiteral("Notices.html"));
}

void ImNoticesWidget::setType(int code)
{
    const QString dataFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/data");
    const QString html = KEPFileUtils::readFileText(noticesFilePath(dataFolder, code));
    // Setting an empty text would blank the notice already shown.
    if (!html.isEmpty()) {
        m_ui->noticesEdit->setHtml(html);
    }
}
