#include "KEPPictures.h"
#include "KEPSanitized.h"
#include "KEPTestPictures.h"
#include "KEPTestSupport.h"
#include "ReportTests.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray encoded(const char *format)
{
    return KEPTest::encodedPicture(QSize(600, 900), format);
}

} // namespace

// Every photo, taken every road in a process of its own (photo_roads.cpp)
// with 2 GiB of address space: refused or shown, within 2 s of processor
// time (the child's limit), its peak at most 150 MB above what the process
// held before. A sanitized build is held to none of these bounds
// (KEPSanitized.h).
class PhotoRoadTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void eachPhotoIsRefusedOrShownWithinItsBound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("result");
        const QString format = QStringLiteral("文件格式不正确");
        const QString limits = QStringLiteral("上传证件照片限制为413*626以上，文件大小1M以下。");
        const QByteArray icon = KEPTest::iconHolding(KEPTest::blackPng(QSize(30000, 30000), 1));
        const QByteArray progressive = KEPTest::progressiveJpeg(QSize(10000, 2500));
        const QByteArray photo = KEPTest::photoPng();
        struct Picture
        {
            const char *row;
            QString name;
            QByteArray bytes;
            QStringList results; // uploaded, stored, printed
        };
        const QList<Picture> pictures{
            {"an icon bomb", "bomb.ico", icon, {format, "missing", "empty"}},
            {"an icon bomb named .png", "bomb.png", icon, {format, "missing", "empty"}},
            {"1 000 scans more",
             "scans.jpg",
             KEPTest::withLastScanRepeated(progressive, 1000),
             {format, "missing", "empty"}},
            {"14 000 scans more",
             "scans.jpg",
             KEPTest::withLastScanRepeated(progressive, 14000),
             {format, "missing", "empty"}},
            {"16-bit, 5000 x 5000",
             "deep.png",
             KEPTest::blackPng(QSize(5000, 5000), 16, 6),
             {limits, "证件照片尺寸过大（5000*5000），无法显示。 | " + limits,
              "图片尺寸过大（5000*5000），打印时不予显示。"}},
            {"16-bit at the limit",
             "deep.png",
             KEPTest::blackPng(QSize(5000, 2500), 16, 6),
             {"taken", "shown", "shown"}},
            {"progressive at the limits", "wide.jpg", progressive, {"taken", "shown", "shown"}},
            {"as many scans as the bound, at the limits",
             "wide.jpg",
             KEPTest::withLastScanRepeated(progressive, KEPPictures::kMaximumScans - 10),
             {"taken", "shown", "shown"}},
            {"a text running 2 GiB past the end after the pixels",
             "text.png",
             KEPTest::withRunawayTextChunk(photo, photo.size() - 12),
             {format, "missing", "empty"}},
            {"a text running 2 GiB past the end before the pixels",
             "text.png",
             KEPTest::withRunawayTextChunk(photo, 8 + 12 + 13),
             {format, "missing", "empty"}},
            // What the decoder holds of a text is 2 GiB that the limit
            // refuses at once, or what it says, touched.
            {"a text running 272 MiB past the end before the pixels",
             "text.png",
             KEPTest::withRunawayTextChunk(photo, 8 + 12 + 13, 0x11000000),
             {format, "missing", "empty"}},
            {"125 texts inflating to 7.9 MB each",
             "texts.png",
             KEPTest::withInflatingTexts(photo, 125, 7900000),
             {"taken", "shown", "shown"}},
            {"a scan for each component, 5000 x 5000",
             "scans.jpg",
             KEPTest::jpegOfOneComponentScans(),
             {limits, "证件照片尺寸过大（5000*5000），无法显示。 | " + limits,
              "图片尺寸过大（5000*5000），打印时不予显示。"}},
            {"a scan for each component, within the bound",
             "scans.jpg",
             KEPTest::sequentialJpeg(QSize(4000, 4000), {0x11, 0x11, 0x11}, {{0}, {1}, {2}}),
             {"taken", "shown", "shown"}},
            {"a header of 2^30 x 2^30 pixels of 16 bits",
             "huge.png",
             KEPTest::pngHeaderOnly(1u << 30, 1u << 30, 16, 6),
             {limits, "证件照片尺寸过大（1073741824*1073741824），无法显示。 | " + limits,
              "图片尺寸过大（1073741824*1073741824），打印时不予显示。"}},
            {"an ordinary JPEG", "photo.jpg", encoded("JPEG"), {"taken", "shown", "shown"}},
            {"an ordinary PNG", "photo.png", encoded("PNG"), {"taken", "shown", "shown"}},
        };
        const QStringList roads{"upload", "stored", "printed"};
        for (const Picture &picture : pictures) {
            for (int i = 0; i < roads.size(); ++i) {
                QTest::addRow("%s, %s", picture.row, qPrintable(roads.at(i)))
                    << picture.name << picture.bytes << roads.at(i) << picture.results.at(i);
            }
        }
    }

    void eachPhotoIsRefusedOrShownWithinItsBound()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, road);
        QFETCH(QString, result);
        QVERIFY(!bytes.isEmpty());
        QVERIFY(bytes.size() <= 1048576);
        QString said;
        takeTheRoad(name, bytes, road, &said);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(said, result);
    }

    // A photo whose pixels' one zlib stream holds its rows and then a
    // gigabyte or eight of zeros, or a second stream after the first: each
    // refused at once on every road as no picture, in the picture's own
    // words (never the layout's bound of time), within 0.5 s of processor
    // time; the same photo without them is taken and shown. The eight
    // gigabytes are 8 MB, past what an upload reads of a photo.
    void aPhotoWhosePixelsInflateBeyondItsRowsIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("result");
        const QString format = QStringLiteral("文件格式不正确");
        const QString limits = QStringLiteral("上传证件照片限制为413*626以上，文件大小1M以下。");
        struct Picture
        {
            const char *row;
            QByteArray bytes;
            QStringList results; // uploaded, stored, printed
        };
        const QList<Picture> pictures{
            {"its rows alone", KEPTest::photoPngWithStream(0), {"taken", "shown", "shown"}},
            {"its rows and 1 GiB of zeros",
             KEPTest::photoPngWithStream(qint64(1) << 30),
             {format, "missing", "empty"}},
            {"its rows and 8 GiB of zeros",
             KEPTest::photoPngWithStream(qint64(8) << 30),
             {limits, "missing", "empty"}},
            {"its rows and a second stream of them",
             KEPTest::photoPngWithStream(0, true),
             {format, "missing", "empty"}},
        };
        const QStringList roads{"upload", "stored", "printed"};
        for (const Picture &picture : pictures) {
            for (int i = 0; i < roads.size(); ++i) {
                QTest::addRow("%s, %s", picture.row, qPrintable(roads.at(i)))
                    << roads.at(i) << picture.bytes << picture.results.at(i);
            }
        }
    }

    void aPhotoWhosePixelsInflateBeyondItsRowsIsRefusedAtOnce()
    {
        QFETCH(QString, road);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, result);
        const bool eightGigabytes = QByteArray(QTest::currentDataTag()).contains("8 GiB");
        QVERIFY(eightGigabytes ? bytes.size() > 1048576 && bytes.size() < (8 << 20)
                               : bytes.size() <= 1048576);
        QString said;
        qint64 cpuMs = -1;
        takeTheRoad(QStringLiteral("stream.png"), bytes, road, &said, &cpuMs);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(said, result);
        QVERIFY2(KEPTest::kAddressSanitized || (cpuMs >= 0 && cpuMs <= 500),
                 qPrintable(QString::number(cpuMs)));
    }

    // Each picture the picture judge's fuzz target once found a fault with,
    // stored and printed: what it comes to is not known, only that it is
    // refused or shown within the bounds of the rows above, and that the
    // judge reckons its decoding whole.
    void eachFoundPictureIsRefusedOrShownWithinItsBound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("road");
        const auto found = KEPTest::foundFuzzInputs(QStringLiteral("fuzz_pictures"));
        for (const auto &picture : found) {
            for (const char *road : {"stored", "printed"}) {
                QTest::addRow("%s, %s", qPrintable(picture.first), road)
                    << picture.first << picture.second << QString::fromLatin1(road);
            }
        }
        if (found.isEmpty()) {
            QTest::newRow("none found") << QString() << QByteArray() << QString();
        }
    }

    void eachFoundPictureIsRefusedOrShownWithinItsBound()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, road);
        QVERIFY2(!name.isEmpty(),
                 qPrintable(QStringLiteral("no found picture in ") +
                            KEPTest::fuzzCorpusFolder(QStringLiteral("fuzz_pictures"))));
        // The judge's own reckoning, before any decode: at least 4 bytes a
        // pixel of the sides the header names, however far they multiply.
        const KEPPictures::Judgement judgement = KEPPictures::judge(bytes);
        QVERIFY2(judgement.decodedBytes >= 0, qPrintable(QString::number(judgement.decodedBytes)));
        if (judgement.size.isValid() && !judgement.size.isEmpty()) {
            QVERIFY2(judgement.decodedBytes / 4 / judgement.size.width() >= judgement.size.height(),
                     qPrintable(QStringLiteral("%1 bytes for %2 x %3")
                                    .arg(judgement.decodedBytes)
                                    .arg(judgement.size.width())
                                    .arg(judgement.size.height())));
        }
        QString said;
        takeTheRoad(name, bytes, road, &said);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY2(!said.isEmpty(), "the road said nothing of the picture");
    }

private:
    // Takes the picture the road in a child (photo_roads.cpp) and judges
    // its bound: the child ends of itself within its processor limit, and
    // its peak grew at most 150 MB. *said is what the road came to, and
    // *cpuMs, when asked, the processor time it took.
    void takeTheRoad(const QString &name, const QByteArray &bytes, const QString &road,
                     QString *said, qint64 *cpuMs = nullptr)
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        file.close();

        // 2 GiB of address space, which a sanitized build reserves many
        // times over at its start.
        const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
        QVERIFY2(!prlimit.isEmpty(), "prlimit (util-linux) is needed to bound the road");
        const QStringList taken{qEnvironmentVariable("KEP_PHOTO_ROADS"), road, file.fileName()};
        QProcess child;
        if (KEPTest::kAddressSanitized) {
            child.start(taken.first(), taken.mid(1));
        } else {
            child.start(prlimit, QStringList{QStringLiteral("--as=%1").arg(qint64(2) << 30),
                                             QStringLiteral("--")} +
                                     taken);
        }
        const bool finished = child.waitForFinished(120000);
        if (!finished) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY(finished);
        // Killed at its processor limit, it ends by a signal.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QMap<QString, QString> lines;
        for (const QString &line : QString::fromUtf8(child.readAllStandardOutput()).split('\n')) {
            lines.insert(line.section('\t', 0, 0), line.section('\t', 1));
        }
        *said = lines.value("result");
        if (cpuMs) {
            *cpuMs = lines.value("cpuMs", "-1").toLongLong();
        }
        const qint64 grew = lines.value("grewKiB", "-1").toLongLong();
        QVERIFY2(grew >= 0 && (KEPTest::kAddressSanitized || grew <= 150000000 / 1024),
                 qPrintable(lines.value("grewKiB")));
        qInfo("%s %s: grew %lld KiB, %s ms of processor time", qPrintable(name), qPrintable(road),
              grew, qPrintable(lines.value("cpuMs")));
    }

    QTemporaryDir m_dir;
};

QObject *newPhotoRoadTests()
{
    return new PhotoRoadTests;
}

#include "tst_photoroads.moc"
