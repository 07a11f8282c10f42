// Saves the screen of the display it runs on to a PNG, after an optional
// delay: a look at another program's windows under Xvfb.
//   kep_screen_grab <out.png> [delay-ms]

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    if (argc > 2) {
        QThread::msleep(QByteArray(argv[2]).toULong());
    }
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
