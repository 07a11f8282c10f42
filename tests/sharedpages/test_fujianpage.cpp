/*
 * Tests KEP_FuJian_Page: when its special slot is on, what saving writes and how large a file each
 * slot takes. The slot depends on an answer kept in one of two basic-information tables, picked by
 * item number, and the page learns it when it is built or from a change notice. The helpers keep
 * these two ways apart: storeAnswer() writes without a notice, saveAnswer() goes through the main
 * model and causes one. A page therefore has to exist before saveAnswer() is called, but after
 * storeAnswer() if it is to start with that answer.
 */
#include "KEPAttachmentFields.h"
#include "KEPDatabaseMonitor.h"
#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPEntityTransfer.h"
#include "KEPMainModel.h"
#include "KEPPageTestSupport.h"
#include "KEPResultReads.h"
#include "KEP_FuJian_Page.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using KEPPageTest::child;
using KEPPageTest::Declaration;
using KEPPageTest::textOf;

namespace {

// The column with the file's data, followed by the column with its name. The page's widgets carry
// the same names, so both constants serve to find widgets as well as to check the record.
const QString kSpecial = QStringLiteral("PoGeCaiLiaoShuJu");
const QString kSpecialName = QStringLiteral("PoGeCaiLiaoMingCheng");

KEP_Table_FuJian filledAttachments()
{
    return KEPPageTest::filledRecord<KEP_Table_FuJian>();
}

// Stores the basic-information row of the item with the answer to "是否破格申报".
template <typename T> T basicRow(const QString &answer)
{
    // Everything but the answer keeps its default value.
    T row;
    row.specialDeclaration = answer;
    return row;
}

// Item 1 keeps its answer in Declarer_ChuangXin and any other item in Declarer_ChuangYe, so call
// it only for items 1 and 2. A page that is already open does not notice this write.
void storeAnswer(Declaration &declaration, qint64 item, const QString &answer)
{
    if (item == 1) {
        declaration.storeFirst(basicRow<Declarer_ChuangXin>(answer));
    } else {
        declaration.storeFirst(basicRow<Declarer_ChuangYe>(answer));
    }
}

// Writes the answer through the main model, as the basic-information page
// saves it, so that the change is announced.
void saveAnswer(qint64 item, const QString &answer)
{
    KEPMainModel *model = KEPMainModel::getModel();
    if (item == 1) {
        Declarer_ChuangXin row = KEP_FOUND(model->getFirstRecord<Declarer_ChuangXin>());
        row.specialDeclaration = answer;
        // An id of 0 is a row not stored yet, which is inserted; a stored row is updated, so no
        // second one appears beside it. A failing QVERIFY leaves only this helper, and the calling
        // test runs on.
        QVERIFY(row.id == 0 ? model->insertRecord(row) : model->updateRecord(row));
    } else {
        Declarer_ChuangYe row = KEP_FOUND(model->getFirstRecord<Declarer_ChuangYe>());
        row.specialDeclaration = answer;
        QVERIFY(row.id == 0 ? model->insertRecord(row) : model->updateRecord(row));
    }
}

KEPPdfWidget *field(const QWidget *page, const QString &dataColumn)
{
    return child<KEPPdfWidget>(page, dataColumn);
}

// The button is recognised by its caption "...", so a changed caption breaks the search. Returns
// nullptr when no button matches.
QPushButton *chooseButton(const KEPPdfWidget *pdf)
{
    for (QPushButton *button : pdf->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("...")) {
            return button;
        }
    }
    return nullptr;
}

// A file that begins as a PDF does, of exactly that many bytes.
QString pdfFileOfSize(const QTemporaryDir &dir, qint64 bytes)
{
    const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(bytes));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    QByteArray content = KEPPageTest::pdfBytes();
    // Pads with spaces up to the wanted size. The size must be at least that of pdfBytes(); for a
    // smaller one nothing is appended and the file comes out longer than asked.
    content.append(QByteArray(int(bytes - content.size()), ' '));
    file.write(content);
    return path;
}

} // namespace

class AttachmentPageTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void theExceptionSlotFollowsTheBasicInformation_data();
    void theExceptionSlotFollowsTheBasicInformation();
    void eitherBasicTableAnnouncesTheChange_data();
    void eitherBasicTableAnnouncesTheChange();
    void otherItemsKeepTheSlot();
    void aSwitchedOffFileIsNeverSavedBack();
    void savingKeepsTheColumnsOfOtherPages();
    void nothingIsWrittenWhileViewing();
    void filesAreTakenUpToTheSlotsLimit_data();
    void filesAreTakenUpToTheSlotsLimit();
};

// Qt Test calls this after every test function and data row, failed ones included. The read-only
// mode is static state and would otherwise carry over from nothingIsWrittenWhileViewing into later
// tests.
void AttachmentPageTest::cleanup()
{
    KEPEdit::setReadOnlyModeForTesting(false);
}

void AttachmentPageTest::theExceptionSlotFollowsTheBasicInformation_data()
{
    QTest::addColumn<qint64>("item");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("enabled");
    // The loop variable is qint64 to match both the "item" column and %lld. Two items with three
    // answers each give six rows, and an empty answer counts as "否".
    for (const qint64 item : {1, 2}) {
        QTest::addRow("item %lld, 是", item) << item << QStringLiteral("是") << true;
        QTest::addRow("item %lld, 否", item) << item << QStringLiteral("否") << false;
        QTest::addRow("item %lld, empty", item) << item << QString() << false;
    }
}

void AttachmentPageTest::theExceptionSlotFollowsTheBasicInformation()
{
    QFETCH(qint64, item);
    QFETCH(QString, answer);
    QFETCH(bool, enabled);
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    declaration.registerItem(1, item, QStringLiteral("李明"));
    // The stored record has a file in the special slot, so empty text on the page shows that the
    // page cleared it, not that there was nothing to show.
    declaration.storeFirst(filledAttachments());
    storeAnswer(declaration, item, answer);

    // At construction: a switched-off slot is shown empty.
    {
        KEP_FuJian_Page page;
        QCOMPARE(field(&page, kSpecial)->isEnabled(), enabled);
        QCOMPARE(textOf(&page, kSpecialName).isEmpty(), !enabled);
        QCOMPARE(textOf(&page, kSpecial).isEmpty(), !enabled);
    }

    // On a change: the page built under the other answer follows at once;
    // a slot switched on comes back empty.
    storeAnswer(declaration, item, enabled ? QStringLiteral("否") : QStringLiteral("是"));
    // Built under the opposite answer, so saveAnswer() has to flip the slot. For "是" the page
    // starts switched off and is turned on; for "否" or an empty answer it starts on with the
    // stored file, then is turned off and emptied.
    KEP_FuJian_Page page;
    QCOMPARE(field(&page, kSpecial)->isEnabled(), !enabled);
    // No event loop runs between this call and the checks, so the page must react before the call
    // returns; a queued update would come too late.
    saveAnswer(item, answer);
    QCOMPARE(field(&page, kSpecial)->isEnabled(), enabled);
    QVERIFY(textOf(&page, kSpecialName).isEmpty());
    QVERIFY(textOf(&page, kSpecial).isEmpty());
}

// The third row names a table that does not hold the answer. The page must ignore that notice
// although the stored answer has changed by then.
void AttachmentPageTest::eitherBasicTableAnnouncesTheChange_data()
{
    QTest::addColumn<QString>("announced");
    QTest::addColumn<bool>("followed");
    QTest::newRow("innovation table") << QStringLiteral("Declarer_ChuangXin") << true;
    QTest::newRow("entrepreneurship table") << QStringLiteral("Declarer_ChuangYe") << true;
    QTest::newRow("another table") << QStringLiteral("Declarer_Award") << false;
}

void AttachmentPageTest::eitherBasicTableAnnouncesTheChange()
{
    QFETCH(QString, announced);
    QFETCH(bool, followed);
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    declaration.registerItem(1, 1, QStringLiteral("李明"));
    KEP_FuJian_Page page;
    // Without a basic-information row there is no answer, and the slot of item 1 is off.
    QVERIFY(!field(&page, kSpecial)->isEnabled());

    // Stored without an announcement; the page learns of it from the next
    // change notice that names a basic-information table.
    storeAnswer(declaration, 1, QStringLiteral("是"));
    QVERIFY(!field(&page, kSpecial)->isEnabled());
    // The notice carries only a path and a table name, not the answer. For the entrepreneurship
    // row the item is still 1, with its answer in Declarer_ChuangXin, so the page has to read the
    // answer again for its own item whichever of the two tables is named.
    KEPDatabaseMonitor::getMonitor()->notifyRecordUpdate(declaration.path(), announced);
    QCOMPARE(field(&page, kSpecial)->isEnabled(), followed);
}

// No basic-information row is stored here. For item 1 that switches the slot off; for this item
// the slot stays on and keeps its file.
void AttachmentPageTest::otherItemsKeepTheSlot()
{
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    declaration.registerItem(4, 0x3000, QStringLiteral("李明"));
    declaration.storeFirst(filledAttachments());
    KEP_FuJian_Page page;
    QVERIFY(field(&page, kSpecial)->isEnabled());
    QVERIFY(!textOf(&page, kSpecialName).isEmpty());
}

void AttachmentPageTest::aSwitchedOffFileIsNeverSavedBack()
{
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    declaration.registerItem(1, 2, QStringLiteral("李明"));
    declaration.storeFirst(filledAttachments());
    storeAnswer(declaration, 2, QStringLiteral("否"));
    KEP_FuJian_Page page;
    page.show();

    // The check shows the stored row again before it judges the page.
    EntityToPage(&page, declaration.first<KEP_Table_FuJian>());
    // Makes sure the disabled slot really holds a file again; otherwise the save would have
    // nothing to drop and the checks below would pass for nothing.
    QVERIFY(!textOf(&page, kSpecial).isEmpty());
    KEPPageTest::clickButton(&page, QStringLiteral("saveButton"));

    QCOMPARE(KEPPageTest::shownTexts(), QStringList({QStringLiteral("保存成功")}));
    const KEP_Table_FuJian saved = declaration.first<KEP_Table_FuJian>();
    QVERIFY(saved.PoGeCaiLiaoShuJu.isEmpty());
    QVERIFY(saved.PoGeCaiLiaoMingCheng.isEmpty());
    // The column lists names separated by "|". Splitting compares whole names, so a longer name
    // that contains this one can't cause a false match.
    QVERIFY(!saved._USE_FOR_CHECK.split(QLatin1Char('|')).contains(kSpecialName));
    QVERIFY(!field(&page, kSpecial)->isEnabled());
}

void AttachmentPageTest::savingKeepsTheColumnsOfOtherPages()
{
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    declaration.registerItem(1, 1, QStringLiteral("李明"));
    // With "否" the save would drop the special file, and the comparison of PoGeCaiLiaoShuJu below
    // would fail.
    storeAnswer(declaration, 1, QStringLiteral("是"));
    const KEP_Table_FuJian stored = filledAttachments();
    declaration.storeFirst(stored);
    KEP_FuJian_Page page;
    KEPPageTest::clickButton(&page, QStringLiteral("saveButton"));

    const KEP_Table_FuJian saved = declaration.first<KEP_Table_FuJian>();
    // Saving must start from the stored row: a record built only from this page's widgets would
    // lose income and coreTechData.
    QCOMPARE(saved.income, stored.income);
    QCOMPARE(saved.coreTechData, stored.coreTechData);
    QCOMPARE(saved.PoGeCaiLiaoShuJu, stored.PoGeCaiLiaoShuJu);
    QCOMPARE(saved.QiTaCaiLiaoMingCheng, stored.QiTaCaiLiaoMingCheng);
}

void AttachmentPageTest::nothingIsWrittenWhileViewing()
{
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    declaration.registerItem(1, 1, QStringLiteral("李明"));
    // No answer is stored, so the special slot is off although the row has a file for it. Emptying
    // it on screen must not reach the store.
    declaration.storeFirst(filledAttachments());
    // Comes after the rows are stored, since nothing can be written once the declaration is open
    // for reading only.
    declaration.reopenReadOnly();
    KEPEdit::setReadOnlyModeForTesting(true);
    // Created before the page, so that writes during construction and showing are counted as well
    // as those of the button.
    KEPPageTest::WriteCounter writes;

    KEP_FuJian_Page page;
    page.show();
    KEPPageTest::clickButton(&page, QStringLiteral("saveButton"));
    QCOMPARE(writes.writes(), 0);
    QVERIFY(KEPPageTest::shownTexts().isEmpty());
}

void AttachmentPageTest::filesAreTakenUpToTheSlotsLimit_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("taken");
    // Reads the limits from the page's own table, so a new slot is tested without a change here.
    // The limit is inclusive: limitBytes is taken, one byte more is refused.
    for (const KEPAttachmentSlot &slot : KEP_FuJian_Page::slotTable()) {
        const QByteArray name = slot.dataColumn.toLatin1();
        QTest::addRow("%s at the limit", name.constData())
            << slot.dataColumn << slot.limitBytes << true;
        QTest::addRow("%s one byte more", name.constData())
            << slot.dataColumn << slot.limitBytes + 1 << false;
    }
}

void AttachmentPageTest::filesAreTakenUpToTheSlotsLimit()
{
    QFETCH(QString, slot);
    QFETCH(qint64, bytes);
    QFETCH(bool, taken);
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    declaration.registerItem(1, 1, QStringLiteral("李明"));
    // Any other answer would switch the special slot off, and it could not take a file of any
    // size.
    storeAnswer(declaration, 1, QStringLiteral("是"));
    QTemporaryDir dir;
    const QString path = pdfFileOfSize(dir, bytes);
    QVERIFY(!path.isEmpty());

    KEP_FuJian_Page page;
    page.show();
    KEPPdfWidget *pdf = field(&page, slot);
    // click() does nothing on a disabled button, so without this check a slot that is off would
    // look like one that refused the file.
    QVERIFY(pdf->isEnabled());
    KEPFileDialog::pushFileName(path);
    chooseButton(pdf)->click();
    // The property holds the file's bytes. A refused file leaves it empty and shows one message;
    // an accepted file is kept at full length without a message.
    QCOMPARE(pdf->property("KEPData").toByteArray().size(), taken ? int(bytes) : 0);
    QCOMPARE(KEPPageTest::shownTexts().size(), taken ? 0 : 1);
}

KEP_REGISTER_PAGE_TEST(AttachmentPageTest)

#include "test_fujianpage.moc"
