/*
 * Drives the attachment slots of SharedAttachmentPage through their select, delete and view
 * buttons, then reads back the slot's text and which of its buttons are enabled. File dialogs are
 * answered from a queue: a path has to be pushed before the click that opens the dialog, and the
 * recorded folders, filters and message boxes are compared afterwards. The folder where the dialog
 * starts outlives a page, so the test that expects its initial value is declared first; Qt Test
 * runs the slots in declaration order.
 */
#include "KEPDialogs.h"
#include "KEPPageTestSupport.h"
#include "SharedAttachmentPage.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using KEPPageTest::child;

namespace {

// The qint64 type matters: QTest checks streamed data against the column type, and the "bytes"
// column is qint64, so an int product such as 5 * 1048576 would be rejected.
constexpr qint64 kMiB = 1024 * 1024;

// Sets the length with resize() and writes no content, since these tests depend on the size alone.
// Returns an empty string when the file can't be made. The file lives only as long as the
// QTemporaryDir, so the directory has to outlive every use of the path.
QString fileOfSize(const QTemporaryDir &dir, const QString &name, qint64 bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes)) {
        return QString();
    }
    return path;
}

// Slot buttons are found by object name, the slot key plus a suffix: "attachment00" and
// "_SelectButton" give "attachment00_SelectButton".
QPushButton *slotButton(const QWidget *page, const QString &key, const char *suffix)
{
    return child<QPushButton>(page, key + QLatin1String(suffix));
}

// Picks the file in the slot's file dialog.
void choose(const QWidget *page, const QString &key, const QString &path)
{
    // Queued before the click because click() runs the connected handler before it returns, and
    // the dialog takes its answer in there.
    KEPFileDialog::pushFileName(path);
    slotButton(page, key, "_SelectButton")->click();
}

QString slotText(const QWidget *page, const QString &key)
{
    return child<QLineEdit>(page, key)->text();
}

// A copy of the slot at one moment; it has to be taken again after a click.
struct SlotState
{
    QString text;
    bool select;
    bool del;
    bool show;
};

SlotState stateOf(const QWidget *page, const QString &key)
{
    // Filled by position, so the order here must match the fields of SlotState. The three flags
    // are all bool, and swapping two would compile without complaint.
    return {slotText(page, key), slotButton(page, key, "_SelectButton")->isEnabled(),
            slotButton(page, key, "_DeleteButton")->isEnabled(),
            slotButton(page, key, "_ShowButton")->isEnabled()};
}

} // namespace

// The class sits in a .cpp file, so its moc output is included at the end of the file; without
// that the meta-object would be missing at link time.
class AttachmentSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    // First: the start folder is process-wide and begins at ".".
    void theStartFolderIsSharedAndMovesOnlyWithAnAcceptedFile();
    void filesAreTestedAgainstTheSlotsLimit_data();
    void filesAreTestedAgainstTheSlotsLimit();
    void deleteAndViewChangeOnlyTheSlot();
    void showingAgainKeepsOneEntryPerButton();
};

// Three dialogs are asked for in turn. The first starts in the home folder, and taking a.pdf moves
// the start to that path. The second starts there, but its file is refused and moves nothing, so
// the third, on a new page, starts at a.pdf again.
void AttachmentSelectionTest::theStartFolderIsSharedAndMovesOnlyWithAnAcceptedFile()
{
    KEPTest::DialogAnswering answering;
    QTemporaryDir dir;
    const QString accepted = fileOfSize(dir, QStringLiteral("a.pdf"), 100);
    const QString refused = fileOfSize(dir, QStringLiteral("big.pdf"), 5 * kMiB + 1);
    {
        // The block destroys the first page before the second is built, so a folder remembered in
        // the page object itself would be lost and the last comparison would fail.
        SharedAttachmentPage first;
        first.show();
        choose(&first, QStringLiteral("attachment00"), accepted);
        choose(&first, QStringLiteral("attachment01"), refused);
    }
    SharedAttachmentPage second;
    second.show();
    // An empty name is what a cancelled file dialog returns. The dialog is still asked, which
    // records its start folder.
    KEPFileDialog::pushFileName(QString());
    slotButton(&second, QStringLiteral("attachment05"), "_SelectButton")->click();

    QCOMPARE(KEPFileDialog::askedFolders(), QStringList({QDir::homePath(), accepted, accepted}));
    QCOMPARE(KEPFileDialog::askedFilters().value(0), QStringLiteral("选择附件|PDF Files (*.pdf)"));
}

// The rows sit on both sides of each limit. A file of 6 MiB is refused in attachment07 and taken
// in attachment08, which shows that the limit belongs to the slot and not to the page.
void AttachmentSelectionTest::filesAreTestedAgainstTheSlotsLimit_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("bytes");
    // The warning; empty when the file is taken.
    QTest::addColumn<QString>("warning");
    const QString zero = QStringLiteral("选择的文件大小为0字节, 请重新选择！");
    QTest::newRow("empty file") << QStringLiteral("attachment00") << qint64(0) << zero;
    QTest::newRow("5 MiB") << QStringLiteral("attachment00") << 5 * kMiB << QString();
    // 5242881 bytes divided by 1048576 is 5.00 after rounding, so the warning shows the same
    // figure as the limit. The refusal must therefore come from comparing bytes, not the rounded
    // size.
    QTest::newRow("5 MiB and a byte")
        << QStringLiteral("attachment00") << 5 * kMiB + 1
        << QStringLiteral("选择的文件大小为5.00 M, 超出限制大小5 M, 请重新选择！");
    QTest::newRow("6 MiB in a 5 MiB slot")
        << QStringLiteral("attachment07") << 6 * kMiB
        << QStringLiteral("选择的文件大小为6.00 M, 超出限制大小5 M, 请重新选择！");
    QTest::newRow("6 MiB in slot 08") << QStringLiteral("attachment08") << 6 * kMiB << QString();
    QTest::newRow("15 MiB in slot 08") << QStringLiteral("attachment08") << 15 * kMiB << QString();
    QTest::newRow("15 MiB and a byte in slot 08")
        << QStringLiteral("attachment08") << 15 * kMiB + 1
        << QStringLiteral("选择的文件大小为15.00 M, 超出限制大小15 M, 请重新选择！");
}

void AttachmentSelectionTest::filesAreTestedAgainstTheSlotsLimit()
{
    QFETCH(QString, key);
    QFETCH(qint64, bytes);
    QFETCH(QString, warning);
    KEPTest::DialogAnswering answering;
    QTemporaryDir dir;
    const QString path = fileOfSize(dir, QStringLiteral("任意名称.pdf"), bytes);
    // An empty path would look like a cancelled dialog and give no warning, so a file that could
    // not be made has to stop the test here.
    QVERIFY(!path.isEmpty());
    SharedAttachmentPage page;
    page.show();
    choose(&page, key, path);

    const SlotState state = stateOf(&page, key);
    if (warning.isEmpty()) {
        QVERIFY(KEPMessageBox::shown().isEmpty());
        // The slot's caption, whatever the file was called.
        QCOMPARE(state.text, page.displayCaption(key) + QStringLiteral(".pdf"));
        // A filled slot takes no second file until it is deleted: select is off, delete and view
        // are on.
        QVERIFY(!state.select && state.del && state.show);
    } else {
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().text, warning);
        QCOMPARE(KEPMessageBox::last().title, page.displayCaption(key));
        QCOMPARE(KEPMessageBox::last().icon, QMessageBox::Warning);
        QCOMPARE(state.text, QStringLiteral("未上传附件"));
        // A refusal leaves the placeholder text but all three buttons enabled, unlike a deleted
        // slot, where only select stays on.
        QVERIFY(state.select && state.del && state.show);
    }
}

void AttachmentSelectionTest::deleteAndViewChangeOnlyTheSlot()
{
    KEPTest::DialogAnswering answering;
    QTemporaryDir dir;
    SharedAttachmentPage page;
    page.show();
    QCOMPARE(page.displayCaption(QStringLiteral("attachment01")), QStringLiteral("学位证书扫描件"));

    const QString key = QStringLiteral("attachment01");
    choose(&page, key, fileOfSize(dir, QStringLiteral("degree.pdf"), 10));
    QCOMPARE(slotText(&page, key), QStringLiteral("学位证书扫描件.pdf"));
    slotButton(&page, key, "_ShowButton")->click();
    QCOMPARE(slotText(&page, key), QStringLiteral("学位证书扫描件.pdf"));
    QVERIFY(KEPMessageBox::shown().isEmpty());
    // Viewing neither ran a modal dialog nor changed the slot's text.
    QCOMPARE(KEPModalRunner::runCount(), 0);

    slotButton(&page, key, "_DeleteButton")->click();
    SlotState state = stateOf(&page, key);
    QCOMPARE(state.text, QStringLiteral("未上传附件"));
    QVERIFY(state.select && !state.del && !state.show);

    // A slot never filled.
    slotButton(&page, QStringLiteral("attachment04"), "_DeleteButton")->click();
    state = stateOf(&page, QStringLiteral("attachment04"));
    QCOMPARE(state.text, QStringLiteral("未上传附件"));
    QVERIFY(state.select && !state.del && !state.show);
    // This button is named without a slot key. No slot holds a file at this point, as attachment01
    // was emptied above.
    QVERIFY(!child(&page, QStringLiteral("showButton"))->isEnabled());
}

void AttachmentSelectionTest::showingAgainKeepsOneEntryPerButton()
{
    KEPTest::DialogAnswering answering;
    QTemporaryDir dir;
    SharedAttachmentPage page;
    // Together with the show() after the loop the page is shown four times. If each showing
    // connected the buttons again, the single click below would ask for four dialogs instead of
    // one.
    for (int i = 0; i < 3; ++i) {
        page.show();
        page.hide();
    }
    page.show();
    // The buttons still act once each.
    const QString key = QStringLiteral("attachment03");
    choose(&page, key, fileOfSize(dir, QStringLiteral("work.pdf"), 10));
    QCOMPARE(KEPFileDialog::askedFilters().size(), 1);
    QCOMPARE(slotText(&page, key), QStringLiteral("工作经历证明材料.pdf"));
}

KEP_REGISTER_PAGE_TEST(AttachmentSelectionTest)

#include "test_attachmentselection.moc"
