/*
 * Checks which print templates KEPResource returns, when it reads them again, and that the
 * built-in pictures can be loaded. The setup copies the fixture templates to a temporary folder,
 * points KEPResource there and installs a message handler that counts failed reads. Tests tell a
 * remembered result from a new read by that count, which is set back to zero before each test.
 * KEPResource itself is shared and keeps what it has read, so the order of the tests matters.
 */
#include "KEPBaseData.h"
#include "KEPResource.h"
#include "KEPTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

int g_missingReads = 0;
// Set when the counting handler is installed, used to pass messages on, and put back in
// cleanupTestCase().
QtMessageHandler g_previousHandler = nullptr;

void countMissingReads(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The count hangs on this prefix. If the reader's message began differently, the count would
    // stay at 0 and tests that expect no miss would pass without proving anything.
    if (message.startsWith(QLatin1String("readFileBinary:"))) {
        ++g_missingReads;
    }
    // Counted or not, the message goes on, so it still reaches the test output.
    g_previousHandler(type, context, message);
}

} // namespace

// Templates come from a copy of tests/basedata/fixture/print (cxrc, cxqyj and
// telt only); the pictures from the libraries' own trees.
class TestResource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void templateByCode_data();
    void templateByCode();
    void templateIsReadOnce();
    void missingTemplateIsLoggedOncePerCode();
    void codesOutsideTheTableAreNotLogged_data();
    void codesOutsideTheTableAreNotLogged();
    void templateByNameIsReadEveryTime();
    void qiMingTemplatesAreEmpty();
    void oneInstance();

    void applicationIcon();
    void pictures_data();
    void pictures();
    void loadingPictureIsAnimated();

private:
    QByteArray fixture(const QString &file) const;

    // The folder is removed together with this object, so it must live as long as templates are
    // read from it.
    QTemporaryDir m_templates;
    std::unique_ptr<KEPTest::DebugLinesOn> m_debugLines;
};

void TestResource::initTestCase()
{
    QVERIFY(m_templates.isValid());
    const QDir source(QStringLiteral(KEP_FIXTURE_DIR "/print"));
    for (const QString &file : source.entryList(QDir::Files)) {
        // Copies are used because templateIsReadOnce() deletes a template. QFile::copy() does not
        // overwrite and reports failure instead.
        QVERIFY(QFile::copy(source.filePath(file), m_templates.filePath(file)));
    }
    KEPResource::useTemplateFolderForTesting(m_templates.path());
    g_previousHandler = qInstallMessageHandler(countMissingReads);
    // A missing read shows as a debug line of the utilities.
    m_debugLines = std::make_unique<KEPTest::DebugLinesOn>();
}

void TestResource::cleanupTestCase()
{
    m_debugLines.reset();
    qInstallMessageHandler(g_previousHandler);
}

void TestResource::init()
{
    // QtTest calls init() before each test function and each data row, so every count starts from
    // 0.
    g_missingReads = 0;
}

QByteArray TestResource::fixture(const QString &file) const
{
    // Expected bytes come from the original folder, not from the copy the resource reads.
    return KEPTest::readFileBytes(QStringLiteral(KEP_FIXTURE_DIR "/print/") + file);
}

void TestResource::templateByCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("file");

    QTest::newRow("chuangxin") << int(ProjectItemChuangXin) << "cxrc.lrxml";
    QTest::newRow("qiyejia") << int(ProjectItemChuangXinQiYeJia) << "cxqyj.lrxml";
    QTest::newRow("telt") << int(ProjectItemTelt) << "telt.lrxml";
}

void TestResource::templateByCode()
{
    QFETCH(int, code);
    QFETCH(QString, file);
    const QByteArray bytes = KEPResource::getResource()->getPrintTemplate(code);
    // A failed read on both sides would give two equal empty arrays, so the bytes must be shown to
    // exist first.
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(bytes, fixture(file));
}

void TestResource::templateIsReadOnce()
{
    KEPResource *resource = KEPResource::getResource();
    const QByteArray first = resource->getPrintTemplate(int(ProjectItemChuangXinQiYeJia));
    QCOMPARE(resource->getPrintTemplate(QStringLiteral("cxqyj")), first);

    // With the file gone, the next call can only be answered from memory; a new read would raise
    // the count. The file stays missing for the tests that follow, so they must not ask for cxqyj
    // by name.
    QVERIFY(QFile::remove(m_templates.filePath("cxqyj.lrxml")));
    QCOMPARE(resource->getPrintTemplate(int(ProjectItemChuangXinQiYeJia)), first);
    QCOMPARE(g_missingReads, 0);
}

void TestResource::missingTemplateIsLoggedOncePerCode()
{
    KEPResource *resource = KEPResource::getResource();
    // 0x104 is 0x100 | 0x4, a combined code that has a template name but no file in the copy. The
    // count of 1 holds only if no earlier test has asked for this code.
    QCOMPARE(resource->getPrintTemplate(0x104), QByteArray());
    QCOMPARE(g_missingReads, 1);
    QCOMPARE(resource->getPrintTemplate(0x104), QByteArray());
    // The empty result is remembered too, so the second request causes no further read.
    QCOMPARE(g_missingReads, 1);
    QCOMPARE(resource->getPrintTemplate(int(ProjectItemChuangYe)), QByteArray());
    // Each code is remembered separately: a different missing one adds its own miss, 1 + 1 = 2.
    QCOMPARE(g_missingReads, 2);
}

void TestResource::codesOutsideTheTableAreNotLogged_data()
{
    QTest::addColumn<int>("code");

    QTest::newRow("none") << 0;
    QTest::newRow("ic") << int(ProjectItemIc);
    QTest::newRow("ai") << int(ProjectItemAi);
    // An extra bit makes the code unknown, so codes are matched whole and not by the bits they
    // contain.
    QTest::newRow("combined with a bit too many") << (int(ProjectItemChuangXin) | 0x8);
    QTest::newRow("negative") << -1;
}

void TestResource::codesOutsideTheTableAreNotLogged()
{
    QFETCH(int, code);
    QCOMPARE(KEPResource::getResource()->getPrintTemplate(code), QByteArray());
    QCOMPARE(g_missingReads, 0);
}

void TestResource::templateByNameIsReadEveryTime()
{
    KEPResource *resource = KEPResource::getResource();
    QCOMPARE(resource->getPrintTemplate(QStringLiteral("telt")), fixture("telt.lrxml"));
    QCOMPARE(resource->getPrintTemplate(QStringLiteral("bs")), QByteArray());
    QCOMPARE(resource->getPrintTemplate(QStringLiteral("bs")), QByteArray());
    // Requests by name are not remembered: two calls for the same missing file count 2, where two
    // calls by code count 1.
    QCOMPARE(g_missingReads, 2);
}

void TestResource::qiMingTemplatesAreEmpty()
{
    KEPResource *resource = KEPResource::getResource();
    QCOMPARE(resource->getQiMingBSSBRYHZBTemplate(), QByteArray());
    QCOMPARE(resource->getQiMingSBRYHZBTemplate(), QByteArray());
    QCOMPARE(resource->getQiMingSHTGHZBTemplate(), QByteArray());
    // Three different templates give one miss each. Repeating one of them below leaves the count
    // at 3, so these empty results are remembered as well.
    QCOMPARE(g_missingReads, 3);
    resource->getQiMingSBRYHZBTemplate();
    QCOMPARE(g_missingReads, 3);
}

void TestResource::oneInstance()
{
    QVERIFY(KEPResource::getResource() != nullptr);
    QCOMPARE(KEPResource::getResource(), KEPResource::getResource());
}

void TestResource::applicationIcon()
{
    const QIcon icon = KEPResource::getResource()->getApplicationIcon();
    QVERIFY(!icon.isNull());
    // QIcon gives a smaller pixmap when its picture is smaller than the size asked for, so this
    // also shows that a large enough picture is present.
    QCOMPARE(icon.pixmap(QSize(256, 256)).size(), QSize(256, 256));
}

// Both libraries' trees must carry the pictures; the base data's picture of
// the loading dialog is the one the style controls read.
void TestResource::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("icon") << ":/icon/resources/icon/app.png" << QSize(256, 256);
    QTest::newRow("background") << ":/image/resources/image/bk.png" << QSize(300, 300);
    QTest::newRow("loading") << ":/image/resources/image/loading.gif" << QSize(800, 600);
    QTest::newRow("default photo") << ":/icon/resources/image/user.png" << QSize(295, 413);
}

void TestResource::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    // The GIF is left out; only the PNG pictures must carry transparency.
    if (path.endsWith(".png")) {
        QVERIFY(image.hasAlphaChannel());
    }
}

void TestResource::loadingPictureIsAnimated()
{
    QImageReader reader(":/image/resources/image/loading.gif");
    QVERIFY(reader.supportsAnimation());
    QCOMPARE(reader.imageCount(), 8);
    QImage frame;
    int frames = 0;
    // read() returns false after the last frame or on a damaged one. Counting the frames therefore
    // shows that all 8 can be decoded, not just that the reader announces 8.
    while (reader.read(&frame)) {
        ++frames;
    }
    QCOMPARE(frames, 8);
    QVERIFY(!KEPBaseData::getData()->getDefaultUserPicture().isEmpty());
}

// Icons and pixmaps need a GUI application object, which the guiless main would not create.
QTEST_MAIN(TestResource)
#include "test_resource.moc"
