/*
 * Drives the PDF field, the photo field and the photo binder as a user would, and checks the
 * picture rules behind them. A test that answers choosers first creates a DialogAnswering, then
 * queues a path with KEPFileDialog::pushFileName and clicks; it then reads the field's bytes and
 * name and the boxes KEPMessageBox recorded. The picture tests call KEPPictures::judge and decode
 * directly on generated bytes, and the field tests show that the same verdicts decide what is
 * stored, shown or refused. Ordinary files go into one temporary folder shared by the whole class,
 * where a later file of the same name replaces the earlier one.
 */
#include "KEPAttachmentFields.h"
#include "KEPBaseData.h"
#include "KEPBaseLineEdit.h"
#include "KEPBindSelectPhoto.h"
#include "KEPControlAdapter.h"
#include "KEPPDFWidget.h"
#include "KEPPictures.h"
#include "KEPTestPictures.h"
#include "KEPTestSupport.h"
#include "StyleControlsTests.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include <thread>

namespace {

constexpr qint64 mebibyte = 1024 * 1024;

// Finds a button by its exact caption, among children at any depth, and returns null when none has
// it. Captions are the handle here, so changing one in a field means changing it in these tests.
QPushButton *buttonNamed(QWidget *field, const QString &text)
{
    for (QPushButton *button : field->findChildren<QPushButton *>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// Lists the visible ones of the PDF field's three buttons, in the fixed order below whatever their
// order in the layout. The field must have all three, since the lookup's result is used directly.
QStringList shownButtons(QWidget *field)
{
    QStringList shown;
    for (const QString &text :
         {QStringLiteral("..."), QStringLiteral("查看"), QStringLiteral("删除")}) {
        // isHidden() tells whether the button itself was hidden. isVisible() would be false for
        // each of them, because most of these fields are never shown on screen.
        if (!buttonNamed(field, text)->isHidden()) {
            shown << text;
        }
    }
    return shown;
}

// A file of exactly `size` bytes, or the head's when that is longer: the head
// padded at the end, which picture and PDF readers ignore.
QString writeBytes(const QTemporaryDir &dir, const QString &name, qint64 size, QByteArray head)
{
    // With size 100 a head of 9 bytes gets 91 bytes of '%'; with size 0 the head is written
    // unchanged, which is how callers ask for a file without padding.
    if (head.size() < size) {
        head.append(QByteArray(int(size - head.size()), '%'));
    }
    const QString path = dir.filePath(name);
    // The file object goes out of scope on return, which flushes and closes it, so the content is
    // complete before a field opens the path. WriteOnly truncates a file left by an earlier row.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(head);
    return path;
}

// A PNG of the given size, or plain bytes without a picture.
QString writeFile(const QTemporaryDir &dir, const QString &name, qint64 size, QSize picture = {})
{
    // The default QSize is invalid, so without a picture the head is empty and the file consists
    // of '%' bytes alone, or of nothing when size is 0.
    const QByteArray bytes =
        picture.isValid() ? KEPTest::encodedPicture(picture, "PNG") : QByteArray();
    return writeBytes(dir, name, size, bytes);
}

// A file that begins as a PDF file does.
QString writePdf(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    return writeBytes(dir, name, size, QByteArrayLiteral("%PDF-1.7\n"));
}

// Searches by class rather than by object name, because a new field's name edit has no object name
// until PdfFileNameCtrlName gives it one.
QLineEdit *nameEditOf(KEPPdfWidget &field)
{
    return field.findChild<KEPBaseLineEdit *>();
}

// A named pipe with a writer waiting on it in a thread of its own: a reader
// that opens it gets an empty file at once, so that a field that still opens
// what it is given fails the test instead of hanging it. The writer is let go
// when the pipe is destroyed.
class PipeWithWriter
{
public:
    explicit PipeWithWriter(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made) {
            // The thread starts only when the pipe exists, and works on its own copy of the path.
            m_writer = std::thread([path = m_path] {
                // Opening a pipe for writing blocks until someone opens it for reading. The end is
                // closed again without a byte written, so that reader meets the end of the file at
                // once.
                const int end = ::open(path.constData(), O_WRONLY);
                if (end >= 0) {
                    ::close(end);
                }
            });
        }
    }
    ~PipeWithWriter()
    {
        // Without a pipe no thread was started, so there is nothing to release or join.
        if (!m_made) {
            return;
        }
        // A reader end of our own lets a writer still waiting go.
        const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        // Joined while the reader end is still open. If that end were closed first, a thread that
        // had not yet reached its open() would find no reader and wait for good. The join itself
        // is required, as destroying a joinable std::thread ends the program.
        m_writer.join();
        if (reader >= 0) {
            ::close(reader);
        }
        ::unlink(m_path.constData());
    }
    bool isMade() const { return m_made; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::thread m_writer;
};

} // namespace

class TestFields : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void choosersOpenWithAnEmptyNameBox_data();
    void choosersOpenWithAnEmptyNameBox();
    void newPdfFieldOffersOnlySelection();
    void pdfLimitIsInclusive_data();
    void pdfLimitIsInclusive();
    void pdfNameFollowsWhatsThisOrTheFile_data();
    void pdfNameFollowsWhatsThisOrTheFile();
    void refusedPdfKeepsTheAttachment_data();
    void refusedPdfKeepsTheAttachment();
    void cancelledPdfChoiceChangesNothing();
    void bytesThroughTheAdapterLeaveTheName();
    void deleteEmptiesWithoutAsking();
    void limitIsShownAsHint();
    void nameEditCarriesTheColumnAndTheEmptyFlag();
    void viewOpensTheViewerTitledWithTheName();
    void photoBoundsAreInclusive_data();
    void photoBoundsAreInclusive();
    void photoThatIsNoPictureIsRefused();
    void aPictureIsJudgedByTheSizeItsHeaderNames_data();
    void aPictureIsJudgedByTheSizeItsHeaderNames();
    void aJpegsScansAreCountedFromItsMarkers_data();
    void aJpegsScansAreCountedFromItsMarkers();
    void aPictureIsJudgedByAllOfItsBytes_data();
    void aPictureIsJudgedByAllOfItsBytes();
    void aPngsDecoderReadsOnlyTheChunksItShows_data();
    void aPngsDecoderReadsOnlyTheChunksItShows();
    void aPictureIsDecodedAtTheSizeItIsShown_data();
    void aPictureIsDecodedAtTheSizeItIsShown();
    void onlyAJpegOrAPngIsTheIdPhoto_data();
    void onlyAJpegOrAPngIsTheIdPhoto();
    void aPictureBombIsNeverDecoded_data();
    void aPictureBombIsNeverDecoded();
    void emptyPhotoShowsTheDefaultPicture();
    void photoIsShownScaledToTheLabel();
    void photoKeepsItsProportionsCentredInAnyFrame_data();
    void photoKeepsItsProportionsCentredInAnyFrame();
    void photoSelectionNamesTheFileBySuffix_data();
    void photoSelectionNamesTheFileBySuffix();
    void photoSelectionScalesIntoTheLabel_data();
    void photoSelectionScalesIntoTheLabel();
    void photoSelectionNamesOnlyQtEdits();
    void cancelledPhotoSelectionKeepsTheEarlierOne();
    void aChosenPathThatIsNoRegularFileIsRefusedAtOnce_data();
    void aChosenPathThatIsNoRegularFileIsRefusedAtOnce();

private:
    // Lives as long as the test object, so files written by a _data function are still there when
    // its rows run.
    QTemporaryDir m_dir;
};

void TestFields::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Qt settles the folder of its user settings at their first use in the
    // process. Taken here, under the entry's own home, it keeps the history
    // the file dialogs write from landing under a row's temporary home, made
    // anew in the system's temporary folder after the row removed it.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
}

// Qt's own dialog as each chooser opens it for a new user, whose home holds
// no pictures or documents folder: in the home folder, with nothing in the
// name box (a start folder that is not there stands in the box as a name).
void TestFields::choosersOpenWithAnEmptyNameBox_data()
{
    QTest::addColumn<QString>("chooser");
    QTest::newRow("PDF field") << QStringLiteral("pdf");
    QTest::newRow("photo field") << QStringLiteral("photo field");
    QTest::newRow("photo button") << QStringLiteral("photo button");
}

// Works with Qt's real dialog instead of queued answers. A timer looks for the modal dialog from
// inside the dialog's own event loop, notes its name box and folder, and rejects it, which lets
// the blocked click return.
void TestFields::choosersOpenWithAnEmptyNameBox()
{
    QFETCH(QString, chooser);
    QTemporaryDir home;
    const KEPTest::EnvironmentChanged environment{{"HOME", QFile::encodeName(home.path())},
                                                  {"XDG_CONFIG_HOME", QByteArray()}};
    KEPTest::DialogAnswering answering;
    // Switches the queued answers off again, so that a click really opens a dialog.
    KEPFileDialog::setAnswering(false);
    QString nameBox;
    QString folder;
    int dialogs = 0;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&]() {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        ++dialogs;
        const auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // A dialog without the expected edit leaves a text that fails the comparison below,
        // instead of an empty string that would pass it.
        nameBox = name != nullptr ? name->text() : QStringLiteral("(no name box)");
        folder = dialog->directory().absolutePath();
        // Without this the click further down would never return, since nobody else closes the
        // dialog.
        dialog->reject();
    });
    // Has to run before the click: once the dialog is open, control does not come back here until
    // it is closed.
    poll.start(10);

    if (chooser == QLatin1String("pdf")) {
        KEPPdfWidget field;
        buttonNamed(&field, QStringLiteral("..."))->click();
    } else if (chooser == QLatin1String("photo field")) {
        KEPImageWidget field;
        buttonNamed(&field, QStringLiteral("上传证件照"))->click();
    } else {
        QPushButton button;
        QLineEdit name;
        new KEPBindSelectPhoto(&button, &name, nullptr);
        button.click();
    }
    poll.stop();
    // Checked first, because the empty name expected next would also be found if no dialog had
    // opened at all.
    QCOMPARE(dialogs, 1);
    QCOMPARE(nameBox, QString());
    QCOMPARE(folder, QDir(home.path()).absolutePath());
}

void TestFields::newPdfFieldOffersOnlySelection()
{
    KEPPdfWidget field;
    QCOMPARE(shownButtons(&field), QStringList{QStringLiteral("...")});
    QVERIFY(field.isKEPDataSupported());
    QVERIFY(!field.isKEPTextAvailable());
    // 1024 * 1024 * 1024 bytes, the limit a field has before a page sets its own.
    QCOMPARE(field.getPdfFileLimitSize(), qint64(1073741824));
    QVERIFY(nameEditOf(field)->objectName().isEmpty());
    QVERIFY(nameEditOf(field)->isReadOnly());
}

void TestFields::pdfLimitIsInclusive_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");

    QTest::newRow("exactly the limit") << 2 * mebibyte << 2 * mebibyte << true << "";
    // 2097153 bytes are 2.00000095 M, which four decimals show as 2.0000, so the message names a
    // size that looks equal to the limit.
    QTest::newRow("one byte more") << 2 * mebibyte << 2 * mebibyte + 1 << false
                                   << "选择的文件大小为2.0000 M, 超出限制大小2 M, 请重新选择！";
    // 7864320 / 1048576 is exactly 7.5.
    QTest::newRow("well over") << 5 * mebibyte << 7 * mebibyte + mebibyte / 2 << false
                               << "选择的文件大小为7.5000 M, 超出限制大小5 M, 请重新选择！";
}

void TestFields::pdfLimitIsInclusive()
{
    QFETCH(qint64, limit);
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    KEPTest::DialogAnswering answering;
    KEPPdfWidget field;
    field.setPdfFileLimitSize(limit);
    const QString path = writePdf(m_dir, QStringLiteral("证明.pdf"), size);
    KEPFileDialog::pushFileName(path);

    buttonNamed(&field, QStringLiteral("..."))->click();

    // A refused file leaves the new field empty; an accepted one is stored in full length, padding
    // included.
    QCOMPARE(field.getKEPData().size(), accepted ? int(size) : 0);
    // value(0) gives an empty string when no chooser was opened, so that case fails as a plain
    // mismatch.
    QCOMPARE(KEPFileDialog::askedFilters().value(0), QStringLiteral("选择文件|文档(*.pdf)"));
    if (accepted) {
        QVERIFY(KEPMessageBox::shown().isEmpty());
    } else {
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("错误"));
        QCOMPARE(KEPMessageBox::last().text, message);
    }
}

void TestFields::pdfNameFollowsWhatsThisOrTheFile_data()
{
    QTest::addColumn<QString>("whatsThis");
    QTest::addColumn<QString>("shown");

    // The What's This text wins over the file's name and gets the suffix added. Without it the
    // file's own name is shown, with its inner dot kept.
    QTest::newRow("material name") << "学历证书"
                                   << "学历证书.pdf";
    QTest::newRow("the file's name") << ""
                                     << "degree.certificate.pdf";
}

void TestFields::pdfNameFollowsWhatsThisOrTheFile()
{
    QFETCH(QString, whatsThis);
    QFETCH(QString, shown);
    KEPTest::DialogAnswering answering;
    KEPPdfWidget field;
    field.setWhatsThis(whatsThis);
    KEPFileDialog::pushFileName(writePdf(m_dir, QStringLiteral("degree.certificate.pdf"), 100));

    buttonNamed(&field, QStringLiteral("..."))->click();

    QCOMPARE(nameEditOf(field)->text(), shown);
    // With an attachment the selection button makes way for viewing and deleting.
    QCOMPARE(shownButtons(&field), (QStringList{QStringLiteral("查看"), QStringLiteral("删除")}));
}

void TestFields::refusedPdfKeepsTheAttachment_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    const QString unreadable = QStringLiteral("文件读取失败，请重新选择！");
    QTest::newRow("vanished file") << m_dir.filePath(QStringLiteral("vanished.pdf")) << unreadable;
    // Size 0 and no picture make a file of no bytes, which is reported as unreadable and not as a
    // wrong format.
    QTest::newRow("empty file") << writeFile(m_dir, QStringLiteral("empty.pdf"), 0) << unreadable;
    // A real PNG under a PDF's name: the refusal has to come from the content, as the suffix is
    // the expected one.
    QTest::newRow("renamed picture")
        << writeFile(m_dir, QStringLiteral("扫描件.pdf"), 0, QSize(20, 20))
        << "文件“扫描件.pdf”不是PDF文件，请重新选择！";
    QTest::newRow("plain bytes") << writeFile(m_dir, QStringLiteral("damaged.pdf"), 300)
                                 << "文件“damaged.pdf”不是PDF文件，请重新选择！";
    // Four '%' bytes, one fewer than the five of "%PDF-", so a check of the header must cope with
    // a file shorter than the header.
    QTest::newRow("header cut short") << writeFile(m_dir, QStringLiteral("short.pdf"), 4)
                                      << "文件“short.pdf”不是PDF文件，请重新选择！";
}

void TestFields::refusedPdfKeepsTheAttachment()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    KEPTest::DialogAnswering answering;
    KEPPdfWidget field;
    KEPFileDialog::pushFileName(writePdf(m_dir, QStringLiteral("first.pdf"), 300));
    buttonNamed(&field, QStringLiteral("..."))->click();
    const QByteArray first = field.getKEPData();
    QVERIFY(first.startsWith("%PDF-"));

    KEPFileDialog::pushFileName(path);
    // The selection button is hidden once something is attached, so the slot is called by name.
    // Were the slot renamed, the call would do nothing and the count of boxes below would be 0.
    QMetaObject::invokeMethod(&field, "onSelectPdfFile");

    QCOMPARE(field.getKEPData(), first);
    QCOMPARE(nameEditOf(field)->text(), QStringLiteral("first.pdf"));
    QCOMPARE(shownButtons(&field), (QStringList{QStringLiteral("查看"), QStringLiteral("删除")}));
    // Exactly one box in total, which also shows that the first, accepted choice said nothing.
    QCOMPARE(KEPMessageBox::shown().size(), 1);
    QCOMPARE(KEPMessageBox::last().title, QStringLiteral("错误"));
    QCOMPARE(KEPMessageBox::last().text, message);
}

// No answer is queued, and the chooser then behaves as if the user had cancelled it: no bytes and
// no message.
void TestFields::cancelledPdfChoiceChangesNothing()
{
    KEPTest::DialogAnswering answering;
    KEPPdfWidget field;
    buttonNamed(&field, QStringLiteral("..."))->click();
    QVERIFY(field.getKEPData().isEmpty());
    QVERIFY(KEPMessageBox::shown().isEmpty());
}

// Through the adapter only the bytes are set. The name is a value of its own that a page fills
// separately, so neither new nor empty bytes may touch it, while the buttons follow the bytes both
// ways.
void TestFields::bytesThroughTheAdapterLeaveTheName()
{
    KEPPdfWidget field;
    nameEditOf(field)->setText(QStringLiteral("旧名.pdf"));
    KEPControlAdapter adapter(&field);

    adapter.setKEPData(QByteArrayLiteral("%PDF-1.4"));

    QCOMPARE(adapter.getKEPData().toByteArray(), QByteArrayLiteral("%PDF-1.4"));
    QCOMPARE(shownButtons(&field), (QStringList{QStringLiteral("查看"), QStringLiteral("删除")}));
    QCOMPARE(nameEditOf(field)->text(), QStringLiteral("旧名.pdf"));

    adapter.setKEPData(QByteArray());
    QCOMPARE(shownButtons(&field), QStringList{QStringLiteral("...")});
}

// Covers both ways of emptying a field, the button and clear(). Each has to remove the bytes and
// the name together, and neither may ask first.
void TestFields::deleteEmptiesWithoutAsking()
{
    KEPTest::DialogAnswering answering;
    KEPPdfWidget field;
    KEPFileDialog::pushFileName(writePdf(m_dir, QStringLiteral("a.pdf"), 10));
    buttonNamed(&field, QStringLiteral("..."))->click();

    buttonNamed(&field, QStringLiteral("删除"))->click();
    QVERIFY(field.getKEPData().isEmpty());
    QVERIFY(nameEditOf(field)->text().isEmpty());
    QVERIFY(KEPMessageBox::shown().isEmpty());

    // Filled again, so that clear() has something to remove.
    KEPFileDialog::pushFileName(writePdf(m_dir, QStringLiteral("b.pdf"), 10));
    buttonNamed(&field, QStringLiteral("..."))->click();
    field.clear();
    QVERIFY(field.getKEPData().isEmpty());
    QVERIFY(nameEditOf(field)->text().isEmpty());
}

void TestFields::limitIsShownAsHint()
{
    KEPPdfWidget field;
    // Set through the property system, as a form's setup code does. 0x500000 is 5242880 bytes, or
    // 5 * 1048576, which the hint shows as 5 M.
    field.setProperty("PdfFileLimitSize", qint64(0x500000));
    QCOMPARE(field.getPdfFileLimitSize(), qint64(0x500000));
    QCOMPARE(nameEditOf(field)->placeholderText(), QStringLiteral("上传文件大小限制为 5 M 以下!"));
    QCOMPARE(nameEditOf(field)->toolTip(), QStringLiteral("上传文件大小限制为 5 M 以下!"));
}

void TestFields::nameEditCarriesTheColumnAndTheEmptyFlag()
{
    QWidget page;
    auto *field = new KEPPdfWidget(&page);
    // Setting this property renames the inner edit, which is how a page finds the edit by its
    // column name in the search below.
    field->setProperty("PdfFileNameCtrlName", QStringLiteral("FuJianMingCheng"));
    field->setKEPFieldEmptySupported(true);

    auto *nameEdit = page.findChild<KEPBaseLineEdit *>(QStringLiteral("FuJianMingCheng"));
    QVERIFY(nameEdit != nullptr);
    QCOMPARE(field->getPdfFileNameCtrlName(), QStringLiteral("FuJianMingCheng"));
    // The flag was set on the field alone, so the field has to have passed it on to its edit.
    QVERIFY(nameEdit->isKEPFieldEmptySupported());
    QVERIFY(field->isKEPFieldEmptySupported());
}

void TestFields::viewOpensTheViewerTitledWithTheName()
{
    KEPTest::DialogAnswering answering;
    KEPPdfWidget field;
    field.setWhatsThis(QStringLiteral("合同"));
    KEPFileDialog::pushFileName(writePdf(m_dir, QStringLiteral("c.pdf"), 10));
    buttonNamed(&field, QStringLiteral("..."))->click();
    QString title;
    bool hasViewer = false;
    // The handler stands in for the user while the viewer is up. Title and content are copied
    // inside it because the dialog need not exist any more after the click.
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        title = dialog->windowTitle();
        hasViewer = dialog->findChild<KEPPDFWidget *>() != nullptr;
        return int(QDialog::Rejected);
    });

    buttonNamed(&field, QStringLiteral("查看"))->click();

    // Shows that the handler ran; otherwise title and hasViewer would only hold their starting
    // values.
    QCOMPARE(KEPModalRunner::runCount(), 1);
    QCOMPARE(title, QStringLiteral("合同.pdf"));
    QVERIFY(hasViewer);
}

void TestFields::photoBoundsAreInclusive_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("accepted");

    // The smallest size accepted, padded to exactly 1048576 bytes, so both bounds are met at once.
    // In the two rows after it 0 bytes means no padding, leaving the single missing pixel as the
    // only reason to refuse.
    QTest::newRow("smallest, at the file limit") << QSize(413, 626) << mebibyte << true;
    QTest::newRow("one pixel too narrow") << QSize(412, 626) << qint64(0) << false;
    QTest::newRow("one pixel too low") << QSize(413, 625) << qint64(0) << false;
    QTest::newRow("one byte too big") << QSize(413, 626) << mebibyte + 1 << false;
}

void TestFields::photoBoundsAreInclusive()
{
    QFETCH(QSize, size);
    QFETCH(qint64, bytes);
    QFETCH(bool, accepted);
    KEPTest::DialogAnswering answering;
    KEPImageWidget field;
    // Not a picture, but the field keeps whatever bytes it is given, so it serves as a marker that
    // a refused choice must leave in place.
    const QByteArray earlier = QByteArrayLiteral("earlier photo");
    field.setKEPData(earlier);
    const QString path = writeFile(m_dir, QStringLiteral("photo.png"), bytes, size);
    KEPFileDialog::pushFileName(path);

    buttonNamed(&field, QStringLiteral("上传证件照"))->click();

    if (accepted) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared with the file read back, so the photo is stored byte for byte, padding
        // included, and not encoded anew.
        QCOMPARE(field.getKEPData(), file.readAll());
        QVERIFY(KEPMessageBox::shown().isEmpty());
    } else {
        QCOMPARE(field.getKEPData(), earlier);
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("错误"));
        QCOMPARE(KEPMessageBox::last().text,
                 QStringLiteral("上传证件照片限制为413*626以上，文件大小1M以下。"));
    }
    QCOMPARE(KEPFileDialog::askedFilters().value(0),
             QStringLiteral("选择文件|图片(*.jpg *.jpeg *.png)"));
}

void TestFields::photoThatIsNoPictureIsRefused()
{
    KEPTest::DialogAnswering answering;
    KEPImageWidget field;
    // 5000 '%' bytes under a picture's name. The message differs from the one about size limits,
    // so the two causes stay distinguishable.
    KEPFileDialog::pushFileName(writeFile(m_dir, QStringLiteral("fake.png"), 5000));

    buttonNamed(&field, QStringLiteral("上传证件照"))->click();

    QVERIFY(field.getKEPData().isEmpty());
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("文件格式不正确"));
}

void TestFields::aPictureIsJudgedByTheSizeItsHeaderNames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QSize>("size");
    const auto row = [](const char *name, const QSize &size, int bitDepth, int colourType,
                        KEPPictures::Judgement::Verdict verdict) {
        QTest::newRow(name) << KEPTest::blackPng(size, bitDepth, colourType) << int(verdict)
                            << size;
    };
    using Verdict = KEPPictures::Judgement::Verdict;
    // Both bounds are met here at once: a side of 10000, and 10000 * 2500 * 4 = 100000000 bytes.
    row("the longest side", QSize(10000, 2500), 8, 2, Verdict::Decodable);
    // About a million pixels, far below what the memory bound allows, so only the length of the
    // side can refuse it.
    row("one column more", QSize(10001, 100), 1, 0, Verdict::TooLarge);
    row("one row more", QSize(100, 10001), 1, 0, Verdict::TooLarge);
    row("the most colour pixels", QSize(5000, 5000), 8, 6, Verdict::Decodable);
    // 5000 * 5000 pixels at 4 bytes make 100000000 bytes, which is accepted; this row adds 20000
    // bytes and is not.
    row("a row of colour pixels more", QSize(5000, 5001), 8, 2, Verdict::TooLarge);
    // A grey pixel is decoded into a byte or less, and scaling it takes a
    // copy of 4.
    row("the most grey pixels", QSize(5000, 4000), 1, 0, Verdict::Decodable);
    // At 1 + 4 bytes a pixel, 5000 * 4000 comes to the same 100000000 bytes, and one row more
    // exceeds it by 25000. The depth does not matter below 16 bits: the row before has one bit,
    // this one eight.
    row("a row of grey pixels more", QSize(5000, 4001), 8, 0, Verdict::TooLarge);
    // Sixteen bits a channel decode into 8 bytes a pixel.
    row("the most 16-bit pixels", QSize(5000, 2500), 16, 6, Verdict::Decodable);
    // 5000 * 2500 * 8 is 100000000 again, so the same bound holds for each pixel layout, and only
    // the number of pixels it admits differs.
    row("a row of 16-bit pixels more", QSize(5000, 2501), 16, 2, Verdict::TooLarge);
    row("16-bit at the colour pixels' limit", QSize(5000, 5000), 16, 6, Verdict::TooLarge);
    QTest::newRow("an icon holding a PNG bomb")
        << KEPTest::iconHolding(KEPTest::blackPng(QSize(30000, 30000), 1))
        << int(Verdict::NotAPicture) << QSize();
    QTest::newRow("a progressive JPEG at the limits")
        << KEPTest::progressiveJpeg(QSize(10000, 2500)) << int(Verdict::Decodable)
        << QSize(10000, 2500);
    // Begins like a PNG signature but breaks off inside it, so the verdict must not rest on the
    // first few bytes.
    QTest::newRow("no picture") << QByteArrayLiteral("\x89PNG but no more")
                                << int(Verdict::NotAPicture) << QSize();
    QTest::newRow("nothing") << QByteArray() << int(Verdict::NotAPicture) << QSize();
}

void TestFields::aPictureIsJudgedByTheSizeItsHeaderNames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, verdict);
    QFETCH(QSize, size);

    const KEPPictures::Judgement judgement = KEPPictures::judge(bytes);

    QCOMPARE(int(judgement.verdict), verdict);
    // Pictures that are too large still report their size, which the message for a stored photo
    // needs; what is no picture reports an invalid QSize.
    QCOMPARE(judgement.size, size);
}

void TestFields::aJpegsScansAreCountedFromItsMarkers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("scans");
    QTest::addColumn<int>("verdict");
    using Verdict = KEPPictures::Judgement::Verdict;
    const QByteArray baseline = KEPTest::encodedPicture(QSize(600, 900), "JPEG");
    const QByteArray progressive = KEPTest::progressiveJpeg(QSize(600, 900));
    // The number of scans progressiveJpeg() writes, checked by the "progressive" row. The two rows
    // at the bound subtract it to reach kMaximumScans and one more.
    const int written = 10;
    QTest::newRow("baseline") << baseline << 1 << int(Verdict::Decodable);
    QTest::newRow("progressive") << progressive << written << int(Verdict::Decodable);
    QTest::newRow("as many as the bound")
        << KEPTest::withLastScanRepeated(progressive, KEPPictures::kMaximumScans - written)
        << KEPPictures::kMaximumScans << int(Verdict::Decodable);
    QTest::newRow("one more") << KEPTest::withLastScanRepeated(
                                     progressive, KEPPictures::kMaximumScans - written + 1)
                              << KEPPictures::kMaximumScans + 1 << int(Verdict::TooManyScans);
    // Scan markers inside a segment are its data, skipped by its length.
    QByteArray comment = QByteArrayLiteral("\xff\xfe");
    const QByteArray markers = QByteArrayLiteral("\xff\xda").repeated(100);
    // The segment's length is stored high byte first and counts its own two bytes: 200 bytes of
    // markers give 202, written as 00 CA.
    comment += char((markers.size() + 2) >> 8);
    comment += char((markers.size() + 2) & 0xff);
    // Position 2 is right behind the start marker, where a segment may stand. A count that
    // searched for marker bytes without following the lengths would find 100 scans too many.
    QTest::newRow("scan markers in a comment")
        << QByteArray(progressive).insert(2, comment + markers) << written
        << int(Verdict::Decodable);
}

void TestFields::aJpegsScansAreCountedFromItsMarkers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, scans);
    QFETCH(int, verdict);

    const KEPPictures::Judgement judgement = KEPPictures::judge(bytes);

    QCOMPARE(judgement.scans, scans);
    QCOMPARE(int(judgement.verdict), verdict);
    QCOMPARE(judgement.format, QByteArrayLiteral("jpeg"));
}

void TestFields::aPictureIsJudgedByAllOfItsBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("verdict");
    // What decoding it holds for the whole picture.
    QTest::addColumn<qint64>("decodedBytes");
    using Verdict = KEPPictures::Judgement::Verdict;
    const qint64 largest = std::numeric_limits<qint64>::max();
    const QByteArray photo = KEPTest::photoPng();
    // 413 * 626 pixels at 4 bytes each, 1034152 in all.
    const qint64 photoPixels = 413 * 626 * 4;
    // The signature's 8 bytes, the 12 each chunk needs for length, type and checksum, and the
    // header's 13 bytes of data. Offset 33 is therefore where the first chunk after the header may
    // go.
    const int afterHeader = 8 + 12 + 13;

    // A PNG's chunks, from its header to its end.
    QTest::newRow("a photo") << photo << int(Verdict::Decodable) << photoPixels;
    // What follows the end chunk is no part of the picture, so the hundred stray bytes do not
    // spoil the verdict.
    QTest::newRow("its texts and bytes after its end")
        << KEPTest::withInflatingTexts(photo, 4, 1000) + QByteArray(100, 'x')
        << int(Verdict::Decodable) << photoPixels;
    // The end chunk carries no data and takes 12 bytes, so this position lies directly in front of
    // it.
    QTest::newRow("a text running 2 GiB past the end after the pixels")
        << KEPTest::withRunawayTextChunk(photo, photo.size() - 12) << int(Verdict::NotAPicture)
        << qint64(0);
    QTest::newRow("a text running 2 GiB past the end before the pixels")
        << KEPTest::withRunawayTextChunk(photo, afterHeader) << int(Verdict::NotAPicture)
        << qint64(0);
    // 0x11000000 is 285212672 bytes. The length alone, checked against the bytes left, has to be
    // enough to refuse it, also when it is well under 2 GiB.
    QTest::newRow("a text running 272 MiB past the end before the pixels")
        << KEPTest::withRunawayTextChunk(photo, afterHeader, 0x11000000)
        << int(Verdict::NotAPicture) << qint64(0);
    // Removes the 12 bytes of the end chunk and 8 bytes before it; the next row removes the end
    // chunk alone. Either is enough to refuse the picture.
    QTest::newRow("pixels cut short")
        << photo.left(photo.size() - 20) << int(Verdict::NotAPicture) << qint64(0);
    QTest::newRow("no end") << photo.left(photo.size() - 12) << int(Verdict::NotAPicture)
                            << qint64(0);
    // A capital first letter marks a PNG chunk as critical: a decoder that does not know it may
    // not skip it.
    QTest::newRow("a critical chunk no decoder knows")
        << KEPTest::withBeforePngEnd(photo, KEPTest::pngChunk("ABCD", "x"))
        << int(Verdict::NotAPicture) << qint64(0);
    // The small first letter would make this an optional chunk that can be skipped, so it is the
    // byte 01 in its type that has to be noticed.
    QTest::newRow("a chunk type of no letters")
        << KEPTest::withBeforePngEnd(photo, KEPTest::pngChunk("t\x01XT", "x"))
        << int(Verdict::NotAPicture) << qint64(0);
    // A PNG's pixels, one zlib stream of its rows: interlaced ones in their
    // seven passes, some of them empty in a small picture.
    QTest::newRow("its rows in one stream")
        << KEPTest::photoPngWithStream(0) << int(Verdict::Decodable) << photoPixels;
    QTest::newRow("interlaced") << KEPTest::interlacedPng(QSize(413, 626), 8, 2)
                                << int(Verdict::Decodable) << photoPixels;
    // 15 pixels at 5 bytes: the grey rule of a byte plus a copy of 4 holds for interlaced pictures
    // as well.
    QTest::newRow("interlaced, 3 x 5 of one bit") << KEPTest::interlacedPng(QSize(3, 5), 1, 0)
                                                  << int(Verdict::Decodable) << qint64(3 * 5 * 5);
    // Sixteen bits a channel count 8 bytes a pixel whatever the size, here 63 * 8 = 504.
    QTest::newRow("interlaced, 9 x 7 of 16 bits, with alpha")
        << KEPTest::interlacedPng(QSize(9, 7), 16, 6) << int(Verdict::Decodable)
        << qint64(9 * 7 * 8);
    QTest::newRow("interlaced, 1 x 1 grey with alpha")
        << KEPTest::interlacedPng(QSize(1, 1), 8, 4) << int(Verdict::Decodable) << qint64(4);
    // The extra million zeros compress to very little, so they do not show in the file's size; the
    // stream must be measured against the rows the header promises.
    QTest::newRow("its rows and then a megabyte of zeros")
        << KEPTest::photoPngWithStream(1 << 20) << int(Verdict::NotAPicture) << qint64(0);
    QTest::newRow("its rows and a second stream of them")
        << KEPTest::photoPngWithStream(0, true) << int(Verdict::NotAPicture) << qint64(0);
    // Well-formed chunks in a valid order are not enough: a picture also needs pixel data.
    QTest::newRow("a header and no pixels")
        << photo.left(afterHeader) + KEPTest::pngChunk("IEND", QByteArray())
        << int(Verdict::NotAPicture) << qint64(0);

    // Sides that multiply past 64 bits are counted, never wrapped.
    QTest::newRow("2^30 x 2^30 colour pixels") << KEPTest::pngHeaderOnly(1u << 30, 1u << 30, 8, 6)
                                               << int(Verdict::TooLarge) << (qint64(1) << 62);
    // 2^60 pixels at 8 bytes are 2^63, one more than qint64 holds, so the count stops at the
    // largest value. The row before, at 4 bytes, gives 2^62 and still fits.
    QTest::newRow("2^30 x 2^30 pixels of 16 bits")
        << KEPTest::pngHeaderOnly(1u << 30, 1u << 30, 16, 6) << int(Verdict::TooLarge) << largest;
    QTest::newRow("the largest sides a header names")
        << KEPTest::pngHeaderOnly(0x7fffffff, 0x7fffffff, 8, 2) << int(Verdict::TooLarge)
        << largest;

    // A JPEG's coefficients, wherever the decoder keeps them: 2 bytes for
    // each of a block's 64, every block of every component.
    const QList<int> full{0x11, 0x11, 0x11};
    // With every component in a single scan no coefficients are kept for later, so only the pixels
    // count: 5000 * 5000 * 4.
    QTest::newRow("one scan of every component")
        << KEPTest::sequentialJpeg(QSize(5000, 5000), full, {{0, 1, 2}}) << int(Verdict::Decodable)
        << qint64(100000000);
    // 5000 pixels are 625 blocks a side. 625 * 625 blocks of 128 bytes are 50000000 for each
    // component and 150000000 for three, more than the finished picture takes.
    QTest::newRow("a scan for each component")
        << KEPTest::jpegOfOneComponentScans() << int(Verdict::TooLarge) << qint64(150000000);
    // The first scan holds every component, but the later one reopens part of them, so the
    // coefficients of all three have to be kept as in the row before.
    QTest::newRow("a later scan of fewer components")
        << KEPTest::sequentialJpeg(QSize(5000, 5000), full, {{0, 1, 2}, {0}})
        << int(Verdict::TooLarge) << qint64(150000000);
    // 500 * 500 blocks * 128 bytes * 3 components = 96000000. That exceeds the 64000000 bytes of
    // pixels, so the larger of the two is what counts.
    QTest::newRow("a scan for each component, within the bound")
        << KEPTest::sequentialJpeg(QSize(4000, 4000), full, {{0}, {1}, {2}})
        << int(Verdict::Decodable) << qint64(96000000);
    // Rows of 313 blocks of two by two, and one by one.
    QTest::newRow("a scan for each subsampled component")
        << KEPTest::sequentialJpeg(QSize(5000, 5000), {0x22, 0x11, 0x11}, {{0}, {1}, {2}})
        << int(Verdict::Decodable) << qint64(100000000);
    // Here the coefficients are the smaller part. The first component has 1250 * 314 blocks and
    // the other two 625 * 157 each, which makes 588750 blocks or 75360000 bytes, so the pixels'
    // 100000000 decide.
    QTest::newRow("a scan for each subsampled component of a wider picture")
        << KEPTest::sequentialJpeg(QSize(10000, 2500), {0x22, 0x11, 0x11}, {{0}, {1}, {2}})
        << int(Verdict::Decodable) << qint64(100000000);
    // A fourth component raises the 96000000 of the three-component picture of this size to
    // 128000000, past the bound.
    QTest::newRow("a scan for each of four components")
        << KEPTest::sequentialJpeg(QSize(4000, 4000), {0x11, 0x11, 0x11, 0x11},
                                   {{0}, {1}, {2}, {3}})
        << int(Verdict::TooLarge) << qint64(128000000);
    QByteArray shortScan = KEPTest::sequentialJpeg(QSize(400, 400), full, {{0, 1, 2}});
    // A scan header of three components is 12 bytes long: 2 for the length, 1 for the count, 6 for
    // the components and 3 at the end. The length is cut to 10 while the count still says 3. The
    // explicit 5 is needed because the text contains a zero byte.
    shortScan.replace(QByteArray("\xff\xda\x00\x0c\x03", 5), QByteArray("\xff\xda\x00\x0a\x03", 5));
    QTest::newRow("a scan header shorter than its components")
        << shortScan << int(Verdict::NotAPicture) << qint64(0);
}

// Everything the decoder reads of a picture is judged: a PNG's every chunk, a
// JPEG's every scan.
void TestFields::aPictureIsJudgedByAllOfItsBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, verdict);
    QFETCH(qint64, decodedBytes);
    // Each of these inputs passes the photo's file limit, so the file's size alone would not have
    // stopped it; the verdict has to come from the content.
    QVERIFY(bytes.size() <= KEPImageWidget::maximumPhotoBytes);

    const KEPPictures::Judgement judgement = KEPPictures::judge(bytes);

    QCOMPARE(int(judgement.verdict), verdict);
    // For bytes that are no picture the count has no meaning, so the 0 in those rows is a filler
    // and is not compared.
    if (verdict != KEPPictures::Judgement::NotAPicture) {
        QCOMPARE(judgement.decodedBytes, decodedBytes);
    }
    // Ties the two functions together: what judge() calls decodable, decode() must really turn
    // into an image.
    if (verdict == KEPPictures::Judgement::Decodable) {
        QVERIFY(!KEPPictures::decode(bytes, QSize(640, 640)).isNull());
    }
}

void TestFields::aPngsDecoderReadsOnlyTheChunksItShows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The alpha of the picture's first pixel.
    QTest::addColumn<int>("alpha");
    const QByteArray photo = KEPTest::photoPng();
    QTest::newRow("a text") << KEPTest::withBeforePngEnd(
                                   photo,
                                   KEPTest::pngChunk("tEXt", QByteArray("Comment\0said", 12)))
                            << 255;
    // The texts are put into otherwise valid photos, so each row stays decodable and only the
    // handling of the added chunk is under test.
    QTest::newRow("a compressed text") << KEPTest::withInflatingTexts(photo, 1, 1000) << 255;
    QTest::newRow("an international text")
        << KEPTest::withBeforePngEnd(
               photo, KEPTest::pngChunk("iTXt", QByteArray("Comment\0\0\0zh\0\0said", 18)))
        << 255;
    // Texts of some kilobytes that inflate to 7.9 MB each.
    QTest::newRow("texts inflating to megabytes")
        << KEPTest::withInflatingTexts(photo, 4, 7900000) << 255;
    // A palette's transparency is the picture's own: it is kept.
    QImage palette(QSize(413, 626), QImage::Format_Indexed8);
    // A palette of one colour with an alpha of 100, so each pixel of the picture carries a
    // transparency that must survive decoding.
    palette.setColorTable({qRgba(0, 128, 128, 100)});
    palette.fill(0);
    QByteArray transparent;
    QBuffer buffer(&transparent);
    buffer.open(QIODevice::WriteOnly);
    palette.save(&buffer, "PNG");
    // Makes sure the writer stored the transparency in a tRNS chunk; without one the row would not
    // test that the chunk is kept.
    QVERIFY(transparent.contains("tRNS"));
    QTest::newRow("a palette's transparency")
        << KEPTest::withBeforePngEnd(transparent,
                                     KEPTest::pngChunk("tEXt", QByteArray("Comment\0said", 12)))
        << 100;
}

void TestFields::aPngsDecoderReadsOnlyTheChunksItShows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, alpha);
    QCOMPARE(int(KEPPictures::judge(bytes).verdict), int(KEPPictures::Judgement::Decodable));

    // An invalid QSize asks for the picture at its full size.
    const QImage picture = KEPPictures::decode(bytes, QSize());

    QCOMPARE(picture.size(), QSize(413, 626));
    QCOMPARE(picture.pixelColor(0, 0).alpha(), alpha);
    // QImage lists the texts its decoder read, so an empty list shows that the text chunks never
    // reached it, while the alpha above shows that the tRNS chunk did.
    QCOMPARE(picture.textKeys(), QStringList());
}

void TestFields::aPictureIsDecodedAtTheSizeItIsShown_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("decoded");
    // The source is 4000 x 3000. A box of 400 x 400 is limited by the width, a tenth, which gives
    // 400 x 300; a box of 8000 x 8000 would mean doubling it, so the picture stays as it is.
    for (const QByteArray &format : {QByteArrayLiteral("JPEG"), QByteArrayLiteral("PNG")}) {
        QTest::addRow("%s, reduced", format.constData())
            << format << QSize(400, 400) << QSize(400, 300);
        QTest::addRow("%s, never enlarged", format.constData())
            << format << QSize(8000, 8000) << QSize(4000, 3000);
        QTest::addRow("%s, whole without a size", format.constData())
            << format << QSize() << QSize(4000, 3000);
    }
}

void TestFields::aPictureIsDecodedAtTheSizeItIsShown()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, shown);
    QFETCH(QSize, decoded);
    QImage picture(QSize(4000, 3000), QImage::Format_ARGB32);
    picture.fill(QColor(0, 128, 128, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, format.constData()));

    const QImage image = KEPPictures::decode(bytes, shown);

    QCOMPARE(image.size(), decoded);
    // Only the green part is compared, since JPEG does not store the alpha the picture was filled
    // with. The pixel is taken from the middle, away from the edges.
    QCOMPARE(image.pixelColor(decoded.width() / 2, decoded.height() / 2).green(), 128);
}

void TestFields::onlyAJpegOrAPngIsTheIdPhoto_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // The upload's box, empty when the photo is taken.
    QTest::addColumn<QString>("refused");
    // The box when a file holds it, empty when it says nothing.
    QTest::addColumn<QString>("storedBox");
    QTest::addColumn<bool>("shown");
    const QString format = QStringLiteral("文件格式不正确");
    const QString limits = QStringLiteral("上传证件照片限制为413*626以上，文件大小1M以下。");
    // The icon is small in bytes, and one row gives it a .png name, so the format has to be
    // recognised from the content and not from the suffix.
    const QByteArray icon = KEPTest::iconHolding(KEPTest::blackPng(QSize(30000, 30000), 1));
    const QByteArray progressive = KEPTest::progressiveJpeg(QSize(10000, 2500));
    QTest::newRow("an icon bomb") << "bomb.ico" << icon << format << QString() << false;
    QTest::newRow("an icon bomb named .png") << "bomb.png" << icon << format << QString() << false;
    // The picture already holds ten scans and its size is within the limits, so the added scans
    // are the sole reason for refusing it.
    QTest::newRow("1 000 scans more")
        << "scans.jpg" << KEPTest::withLastScanRepeated(progressive, 1000) << format << QString()
        << false;
    QTest::newRow("14 000 scans more")
        << "scans.jpg" << KEPTest::withLastScanRepeated(progressive, 14000) << format << QString()
        << false;
    // 5000 * 5000 * 8 is 200000000 bytes, twice the bound. Unlike the rows above it is a proper
    // picture, so the upload names the limits, and a stored one is explained with its size.
    QTest::newRow("16-bit, 5000 x 5000")
        << "deep.png" << KEPTest::blackPng(QSize(5000, 5000), 16, 6) << limits
        << QStringLiteral("证件照片尺寸过大（5000*5000），无法显示。\n") + limits << false;
    QTest::newRow("16-bit at the limit")
        << "deep.png" << KEPTest::blackPng(QSize(5000, 2500), 16, 6) << QString() << QString()
        << true;
    QTest::newRow("progressive at the limits")
        << "wide.jpg" << progressive << QString() << QString() << true;
    for (const char *kind : {"JPEG", "PNG"}) {
        const QByteArray bytes = KEPTest::encodedPicture(QSize(600, 900), kind);
        QTest::addRow("an ordinary %s", kind)
            << QStringLiteral("photo.") + QString::fromLatin1(kind).toLower() << bytes << QString()
            << QString() << true;
    }
}

// Takes the same bytes along two ways. As an upload they are either stored and shown or refused
// with a box; as stored data they are kept in any case, and only the display and a possible box
// depend on the verdict.
void TestFields::onlyAJpegOrAPngIsTheIdPhoto()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refused);
    QFETCH(QString, storedBox);
    QFETCH(bool, shown);
    QVERIFY(!bytes.isEmpty());
    QVERIFY(bytes.size() <= KEPImageWidget::maximumPhotoBytes);
    // Size 0 leaves the bytes without padding, so the stored photo can be compared with them
    // directly.
    const QString path = writeBytes(m_dir, name, 0, bytes);
    KEPTest::DialogAnswering answering;
    KEPImageWidget field;
    field.resize(200, 300);
    auto *label = field.findChild<QLabel *>();
    field.setKEPData(QByteArray());
    // The picture shown for a missing photo, taken at the field size used for both fields below,
    // so that the comparisons tell whether a real photo is displayed.
    const QImage missing = label->pixmap(Qt::ReturnByValue).toImage();

    // Uploaded.
    KEPFileDialog::pushFileName(path);
    buttonNamed(&field, QStringLiteral("上传证件照"))->click();
    QCOMPARE(field.getKEPData(), refused.isEmpty() ? bytes : QByteArray());
    QCOMPARE(KEPMessageBox::shown().size(), refused.isEmpty() ? 0 : 1);
    if (!refused.isEmpty()) {
        QCOMPARE(KEPMessageBox::last().text, refused);
    }
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage() != missing, shown);

    // Stored, as in a viewed file: kept as stored, shown or missing.
    KEPImageWidget stored;
    stored.resize(200, 300);
    auto *storedLabel = stored.findChild<QLabel *>();
    // The upload may already have produced a box, so only boxes beyond this count belong to the
    // stored photo.
    const int boxes = KEPMessageBox::shown().size();
    stored.setKEPData(bytes);
    QCOMPARE(stored.getKEPData(), bytes);
    QCOMPARE(storedLabel->pixmap(Qt::ReturnByValue).toImage() != missing, shown);
    QCOMPARE(KEPMessageBox::shown().size(), boxes + (storedBox.isEmpty() ? 0 : 1));
    if (!storedBox.isEmpty()) {
        QCOMPARE(KEPMessageBox::last().text, storedBox);
    }
}

void TestFields::aPictureBombIsNeverDecoded_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bitDepth");
    // 900 million pixels of one bit would need 4500000000 bytes at 5 a pixel, and black rows
    // compress to a small file. The second row needs 2000000000.
    QTest::newRow("1-bit 30 000 x 30 000") << QSize(30000, 30000) << 1;
    QTest::newRow("grey 20 000 x 20 000") << QSize(20000, 20000) << 8;
}

void TestFields::aPictureBombIsNeverDecoded()
{
    QFETCH(QSize, size);
    QFETCH(int, bitDepth);
    const QByteArray bomb = KEPTest::blackPng(size, bitDepth);
    // Small enough for the photo's file limit: only its size gives it away.
    QVERIFY(bomb.size() < KEPImageWidget::maximumPhotoBytes / 2);
    const QString path = writeBytes(m_dir, QStringLiteral("bomb.png"), 0, bomb);
    KEPTest::DialogAnswering answering;
    KEPImageWidget field;
    field.resize(200, 300);
    auto *label = field.findChild<QLabel *>();
    const QByteArray earlier = QByteArrayLiteral("earlier photo");
    field.setKEPData(earlier);
    // The earlier bytes are no picture, so the label already shows what stands for a missing
    // photo; the stored picture must leave that image unchanged.
    const QImage missing = label->pixmap(Qt::ReturnByValue).toImage();

    // Chosen for upload: refused with the photo's limits.
    KEPFileDialog::pushFileName(path);
    buttonNamed(&field, QStringLiteral("上传证件照"))->click();
    QCOMPARE(field.getKEPData(), earlier);
    QCOMPARE(KEPMessageBox::shown().size(), 1);
    QCOMPARE(KEPMessageBox::last().text,
             QStringLiteral("上传证件照片限制为413*626以上，文件大小1M以下。"));

    // Stored, as in a viewed file: shown as missing, said once, kept as stored.
    field.setKEPData(bomb);
    QCOMPARE(field.getKEPData(), bomb);
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage(), missing);
    QCOMPARE(KEPMessageBox::shown().size(), 2);
    QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
    QCOMPARE(KEPMessageBox::last().text,
             QStringLiteral("证件照片尺寸过大（%1*%2），无法显示。\n"
                            "上传证件照片限制为413*626以上，文件大小1M以下。")
                 .arg(size.width())
                 .arg(size.height()));
    // The same bytes once more, as when a page is refilled. The count stays at 2, so the user is
    // not told again.
    field.setKEPData(bomb);
    QCOMPARE(KEPMessageBox::shown().size(), 2);

    // Chosen through a page's photo binder: nothing is shown of it.
    QWidget page;
    auto *button = new QPushButton(&page);
    auto *shown = new QLabel(&page);
    shown->resize(120, 160);
    // The binder accepts a null name edit; here only the label and the callback take part.
    new KEPBindSelectPhoto(button, nullptr, shown, [](const QString &) {});
    KEPFileDialog::pushFileName(path);
    button->click();
    QVERIFY(shown->pixmap(Qt::ReturnByValue).isNull());
}

// Goes through the three states without a photo: never filled, filled with nothing, and filled
// with bytes that are no picture. The label has an image in each, and the last keeps its bytes.
void TestFields::emptyPhotoShowsTheDefaultPicture()
{
    KEPImageWidget field;
    field.resize(200, 300);
    auto *label = field.findChild<QLabel *>();
    // Never filled, as on a page whose row is not stored yet.
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    field.setKEPData(QByteArray());
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(field.getKEPData().isEmpty());

    field.setKEPData(QByteArrayLiteral("no picture"));
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(field.getKEPData(), QByteArrayLiteral("no picture"));
}

void TestFields::photoIsShownScaledToTheLabel()
{
    KEPImageWidget field;
    field.resize(200, 400);
    auto *label = field.findChild<QLabel *>();
    // The frame's side margins are not the picture's.
    label->resize(126, 160);
    // The frame takes 3 pixels on either side of the 126, and the picture has to fit into what is
    // left.
    QCOMPARE(label->contentsRect().size(), QSize(120, 160));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImage(600, 400, QImage::Format_RGB32).save(&buffer, "PNG");

    field.setKEPData(buffer.data());

    // 600 x 400 into 120 x 160 is limited by the width: a fifth gives 120 x 80. Scaled to the
    // whole label it would come out as 126 x 84.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(120, 80));

    // A label may have no size yet when a page is filled early. The picture must then still be set
    // and not be scaled away to nothing.
    label->resize(0, 0);
    field.setKEPData(buffer.data());
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
}

void TestFields::photoKeepsItsProportionsCentredInAnyFrame_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::newRow("wide and flat") << QSize(600, 250);
    QTest::newRow("tall and narrow") << QSize(150, 600);
    QTest::newRow("the page's own") << QSize(240, 300);
}

// Resizes a field that already shows a photo, then measures the drawn result: the proportions,
// that one side fills the frame, and that the margins left over are equal.
void TestFields::photoKeepsItsProportionsCentredInAnyFrame()
{
    QFETCH(QSize, frame);
    // A portrait of the smallest accepted size, dark on a white frame.
    QImage portrait(KEPImageWidget::minimumPhotoWidth, KEPImageWidget::minimumPhotoHeight,
                    QImage::Format_RGB32);
    portrait.fill(Qt::darkBlue);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    portrait.save(&buffer, "PNG");
    KEPImageWidget field;
    // The search for the picture's edge below stops at the first pixel that is not white, so the
    // frame has to be white and the portrait dark.
    field.setStyleSheet(QStringLiteral("background: white;"));
    field.setKEPData(buffer.data());
    field.resize(300, 300);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));

    // The frame changes after the picture was set; the picture follows it.
    field.resize(frame);
    // The resize reaches the label through the layout, so pending events are handled before
    // anything is measured.
    QCoreApplication::processEvents();
    auto *label = field.findChild<QLabel *>();
    const QSize area = label->contentsRect().size();
    const QSize shown = label->pixmap(Qt::ReturnByValue).size();
    const double ratio = double(portrait.width()) / portrait.height();
    // The ratio of 413 to 626 is about 0.66; whole pixels cannot meet it exactly, hence the
    // tolerance.
    QVERIFY2(qAbs(double(shown.width()) / shown.height() - ratio) < 0.01,
             qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    // Scaling with the proportions kept may round a pixel away.
    QVERIFY(area.width() - shown.width() <= 1 || area.height() - shown.height() <= 1);
    // The line above asks that at least one side fills the frame, and this one that neither side
    // runs over it.
    QVERIFY(shown.width() <= area.width() && shown.height() <= area.height());

    // Centred: as much frame on the left as on the right, above as below.
    const QImage grabbed = label->grab().toImage();
    const QRect drawn = label->contentsRect();
    const int middleRow = drawn.center().y();
    const int middleColumn = drawn.center().x();
    int left = drawn.left();
    // Walks inwards from the left edge along the middle row. The bound ends the walk if no dark
    // pixel is there, and the check below then fails on the distance.
    while (left < drawn.right() && grabbed.pixelColor(left, middleRow) == Qt::white) {
        ++left;
    }
    int top = drawn.top();
    while (top < drawn.bottom() && grabbed.pixelColor(middleColumn, top) == Qt::white) {
        ++top;
    }
    // In an area 240 wide a picture 160 wide should begin 40 pixels in. The one pixel allowed
    // covers an odd remainder, which cannot be halved evenly.
    QVERIFY(qAbs((left - drawn.left()) - (area.width() - shown.width()) / 2) <= 1);
    QVERIFY(qAbs((top - drawn.top()) - (area.height() - shown.height()) / 2) <= 1);
}

void TestFields::photoSelectionNamesTheFileBySuffix_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("shown");

    QTest::newRow("png") << "photo.png"
                         << "证件照片.png";
    // The part after the last dot is the suffix, and its capitals are kept. With no dot at all the
    // suffix is empty, but the dot of the fixed name stays.
    QTest::newRow("several dots") << "my.id.photo.JPG"
                                  << "证件照片.JPG";
    QTest::newRow("no dot") << "photo"
                            << "证件照片.";
}

void TestFields::photoSelectionNamesTheFileBySuffix()
{
    QFETCH(QString, fileName);
    QFETCH(QString, shown);
    KEPTest::DialogAnswering answering;
    QWidget page;
    auto *button = new QPushButton(&page);
    auto *name = new QLineEdit(&page);
    QStringList called;
    new KEPBindSelectPhoto(button, name, [&](const QString &path) { called << path; });
    // This test writes no file at that path. Without a label there is no picture to load, and the
    // name and the callback come from the path alone.
    const QString path = m_dir.filePath(fileName);
    KEPFileDialog::pushFileName(path);

    button->click();

    QCOMPARE(name->text(), shown);
    QCOMPARE(called, QStringList{path});
}

void TestFields::photoSelectionScalesIntoTheLabel_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");

    // 800 x 600 into 120 x 160 is limited by the width, giving 120 x 90. The next row doubles a
    // smaller picture: the binder enlarges to fill its label, while KEPPictures::decode does not.
    QTest::newRow("reduced") << QSize(800, 600) << QSize(120, 90);
    QTest::newRow("enlarged") << QSize(60, 80) << QSize(120, 160);
}

void TestFields::photoSelectionScalesIntoTheLabel()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    KEPTest::DialogAnswering answering;
    QWidget page;
    auto *button = new QPushButton(&page);
    auto *label = new QLabel(&page);
    label->resize(120, 160);
    new KEPBindSelectPhoto(button, nullptr, label, [](const QString &) {});
    KEPFileDialog::pushFileName(writeFile(m_dir, QStringLiteral("scaled.png"), 0, picture));

    button->click();

    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), shown);
}

void TestFields::photoSelectionNamesOnlyQtEdits()
{
    KEPTest::DialogAnswering answering;
    QWidget page;
    auto *button = new QPushButton(&page);
    auto *label = new QLabel(&page);
    auto *fieldEdit = new KEPBaseLineEdit(&page);
    auto *plainEdit = new QLineEdit(&page);
    auto *textEdit = new QTextEdit(&page);
    new KEPBindSelectPhoto(button, fieldEdit, label, [](const QString &) {});
    new KEPBindSelectPhoto(button, plainEdit, label, [](const QString &) {});
    new KEPBindSelectPhoto(button, textEdit, label, [](const QString &) {});
    const QString path = writeFile(m_dir, QStringLiteral("named.png"), 0, QSize(10, 10));
    // All three binders listen to the same button, so one click opens three choosers and each uses
    // up one queued answer.
    for (int i = 0; i < 3; ++i) {
        KEPFileDialog::pushFileName(path);
    }

    button->click();

    // The project's own edit is left empty, while a plain QLineEdit and a QTextEdit receive the
    // name, although all three were passed in the same way.
    QVERIFY(fieldEdit->text().isEmpty());
    QCOMPARE(plainEdit->text(), QStringLiteral("证件照片.png"));
    QCOMPARE(textEdit->toPlainText(), QStringLiteral("证件照片.png"));
}

void TestFields::cancelledPhotoSelectionKeepsTheEarlierOne()
{
    KEPTest::DialogAnswering answering;
    QWidget page;
    auto *button = new QPushButton(&page);
    auto *label = new QLabel(&page);
    label->resize(120, 160);
    auto *name = new QLineEdit(&page);
    int calls = 0;
    new KEPBindSelectPhoto(button, name, label, [&](const QString &) { ++calls; });
    KEPFileDialog::pushFileName(writeFile(m_dir, QStringLiteral("kept.png"), 0, QSize(60, 80)));
    button->click();

    // The one queued answer was used by the first click, so this choice counts as cancelled. The
    // callback must not run again, and name and picture have to stay.
    button->click();

    QCOMPARE(calls, 1);
    QCOMPARE(name->text(), QStringLiteral("证件照片.png"));
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
}

void TestFields::aChosenPathThatIsNoRegularFileIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kind");
    // Each of the three choosers meets each kind of path, which makes nine rows.
    for (const QString field : {"pdf", "photo", "photo chooser"}) {
        for (const QString kind : {"pipe", "device behind a link", "folder"}) {
            QTest::newRow(qPrintable(field + QStringLiteral(", ") + kind)) << field << kind;
        }
    }
}

// A pipe, a device behind an ordinary name, or a folder is refused before
// anything of it is read, and the field keeps what it held.
void TestFields::aChosenPathThatIsNoRegularFileIsRefusedAtOnce()
{
    QFETCH(QString, field);
    QFETCH(QString, kind);
    KEPTest::DialogAnswering answering;
    // The path gets the suffix the chooser expects, so a refusal cannot be put down to the name.
    const QString suffix =
        field == QStringLiteral("pdf") ? QStringLiteral("pdf") : QStringLiteral("jpg");
    const QString name = QStringLiteral("x.") + suffix;
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // Declared after the folder and therefore destroyed before it: the waiting thread is released
    // and the pipe unlinked while the folder still exists.
    std::unique_ptr<PipeWithWriter> pipe;
    if (kind == QStringLiteral("pipe")) {
        pipe = std::make_unique<PipeWithWriter>(path);
        QVERIFY(pipe->isMade());
    } else if (kind == QStringLiteral("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else {
        // The device delivers zeros without end, so a field that read the file to its end would
        // not return. The check also has to look at the link's target, as the link's own name
        // appears ordinary.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    }
    KEPFileDialog::pushFileName(path);
    const QString refusal = QStringLiteral("文件“%1”不是普通文件，请重新选择！").arg(name);

    if (field == QStringLiteral("pdf")) {
        KEPPdfWidget pdf;
        pdf.setPdfFileLimitSize(5 * mebibyte);
        pdf.setKEPData(QByteArrayLiteral("%PDF-1.7 earlier"));
        // Called by name because the field already holds an attachment and its selection button is
        // hidden.
        QMetaObject::invokeMethod(&pdf, "onSelectPdfFile");
        QCOMPARE(pdf.getKEPData(), QByteArrayLiteral("%PDF-1.7 earlier"));
    } else if (field == QStringLiteral("photo")) {
        KEPImageWidget photo;
        photo.setKEPData(QByteArrayLiteral("earlier photo"));
        buttonNamed(&photo, QStringLiteral("上传证件照"))->click();
        QCOMPARE(photo.getKEPData(), QByteArrayLiteral("earlier photo"));
    } else {
        QWidget page;
        auto *button = new QPushButton(&page);
        auto *label = new QLabel(&page);
        auto *nameEdit = new QLineEdit(&page);
        int calls = 0;
        new KEPBindSelectPhoto(button, nameEdit, label, [&](const QString &) { ++calls; });
        button->click();
        // Nothing of the refused choice may reach the page: neither the callback nor the name
        // edit.
        QCOMPARE(calls, 0);
        QVERIFY(nameEdit->text().isEmpty());
    }
    // One box for each refusal, and the same wording for all three choosers, naming the file but
    // not its folder.
    QCOMPARE(KEPMessageBox::shown().size(), 1);
    QCOMPARE(KEPMessageBox::last().title, QStringLiteral("错误"));
    QCOMPARE(KEPMessageBox::last().text, refusal);
}

static RegisterStyleControlsTest<TestFields> registerTestFields;
#include "test_fields.moc"
