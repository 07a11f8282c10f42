// Writes the client's icon at the sizes of the hicolor theme:
//   kep_make_icons <icon.png> <folder>  ->  <folder>/<n>x<n>/apps/kep-client.png
#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kep_make_icons <icon.png> <folder>\n");
        return 2;
    }
    // An unreadable or undecodable file gives a null image. Exit code 1 stands for a failed read
    // or write, 2 for wrong arguments.
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "kep_make_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Both %2 take the size, as in 48x48/apps.
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        QDir().mkpath(apps);
        // Keeps the proportions: a 100x50 source becomes 64x32 in the 64x64 folder. Each size is
        // scaled from the source, so losses do not add up.
        const QImage scaled =
            icon.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!scaled.save(apps + QStringLiteral("/kep-client.png"))) {
            return 1;
        }
    }
    return 0;
}
