// The innovation item's pages as a declarer sees them: a declaration filled
// in through its form pages, each page saved as a picture at the screen's
// width.
//   kep_qiming_look <folder for the pictures>
// Run it under Xvfb with the screen size to look at.

#include "KEPApplication.h"
#include "KEPTestSupport.h"
#include "QiMingFixtures.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

QString g_folder;

QString sizeTag()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
}

void save(QWidget *widget, const QString &name)
{
    QTest::qWait(300);
    const QString path = QStringLiteral("%1/%2-%3.png").arg(g_folder, sizeTag(), name);
    widget->window()->grab().save(path);
    qInfo() << "saved" << path;
}

} // namespace

int main(int argc, char *argv[])
{
    KEPApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    KEPTest::DialogAnswering answering;
    KEPPageTest::Declaration declaration;
    currentDbFilePath = declaration.path();
    QiMingFixture::registerInnovation(declaration);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString &pageClass : QiMingFixture::formPages()) {
        auto page = QiMingFixture::makeShownPage(pageClass);
        page->resize(screen.width() - 60, qMin(page->sizeHint().height(), screen.height()));
        save(page.get(), pageClass + QStringLiteral("-empty"));
        QiMingFixture::fillCompletely(page.get());
        QiMingFixture::clickSave(page.get());
        save(page.get(), pageClass);
    }
    return 0;
}
