/*
 * Checks the attachment page against one table of slots, from the labels and limits on screen to
 * the names and bytes in the stored row. The tests look widgets up by the names in that table, and
 * the data columns double as the names of the PDF fields. A Declaration is set up before the page
 * in each test, because the page is built over what is stored by then. Values go in through the
 * widgets, saveButton writes them, and the row is read back and compared column by column.
 */
#include "KEPPageTestSupport.h"

#include "KEPAttachmentFields.h"
#include "KEPEdit.h"
#include "KEPRecords.h"
#include "Telt_FuJian_Page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace KEPPageTest;

namespace {

// Row order matters: the limit test picks rows by a number counted from 1, so a slot inserted in
// the middle shifts which limits are tested. The caption carries its number and colon, while the
// material is the bare text from which the stored file name is built.
const AttachmentSlotCase kSlots[] = {
    {"attachment00Label", "1、有效身份证件:", "ShenFenZhengShuJu", "ShenFenZhengMingCheng",
     "有效身份证件", 5, false},
    {"attachment02Label", "2、个人荣誉奖项证明:", "personHonorData", "personHonor",
     "个人荣誉奖项证明", 5, false},
    {"attachment04Label", "3、企业营业执照及股权结构证明:", "QiYeYingYeZhiZhaoShuJu",
     "QiYeYingYeZhiZhaoMingCheng", "企业营业执照及股权结构证明", 5, false},
    {"attachment05Label", "4、入资投资协议或入资投资证明:", "capitalInvestmentData",
     "capitalInvestment", "入资投资协议或入资投资证明", 5, false},
    {"label_2", "5、企业近三年财务报表:", "financialStatementsData", "financialStatements",
     "企业近三年财务报表", 5, false},
    {"label", "6、企业知识产权或核心技术证明:", "coreTechData", "coreTech",
     "企业知识产权或核心技术证明", 5, false},
    {"attachment06Label", "7、企业荣誉资质证明:", "entHonorData", "entHonor", "企业荣誉资质证明", 5,
     false},
    {"attachment08Label", "8、其他需要提交的材料:", "QiTaCaiLiaoShuJu", "QiTaCaiLiaoMingCheng",
     "其他需要提交的材料", 15, true},
};

} // namespace

class TeltAttachmentsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before each test function and each data row, so a read-only mode left on by
    // an earlier test does not carry over.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void everySlotStandsUnderItsCaptionWithItsLimit()
    {
        Declaration declaration;
        Telt_FuJian_Page page;
        for (const AttachmentSlotCase &slot : kSlots) {
            auto *label = child<QLabel>(&page, latin(slot.label));
            QVERIFY2(label != nullptr, slot.label);
            QCOMPARE(label->text(), QString::fromUtf8(slot.caption));
            auto *field = child<KEPPdfWidget>(&page, latin(slot.data));
            QVERIFY2(field != nullptr, slot.data);
            // The name field is searched inside the PDF field and not on the page, so a line edit
            // placed elsewhere would not be found for this slot.
            auto *name = child<QLineEdit>(field, latin(slot.name));
            QVERIFY2(name != nullptr, slot.name);
            QCOMPARE(name->placeholderText(),
                     QStringLiteral("上传文件大小限制为 %1 M 以下!").arg(slot.limitMiB));
            // The limit shown to the user and the one enforced come from the same table entry: 5
            // gives "5 M" in the placeholder and 5 * 1048576 = 5242880 bytes here.
            QCOMPARE(field->getPdfFileLimitSize(), qint64(slot.limitMiB) * 1048576);
            QCOMPARE(field->isKEPFieldEmptySupported(), slot.mayStayEmpty);
            QCOMPARE(field->whatsThis(), QString::fromUtf8(slot.material));
        }
        // Nothing has been stored or chosen yet, and showButton has to be disabled in that state.
        QVERIFY(!child(&page, QStringLiteral("showButton"))->isEnabled());
    }

    // The stored name is the material's, whatever the file is called; a file
    // over the slot's limit is refused and the slot stays as it was.
    void aChosenFileIsStoredUnderTheMaterialsNameWithinTheLimit_data()
    {
        // The pairs are slot number and limit in bytes, one for each limit in the table: slot 3
        // has 5 MiB = 5242880, slot 8 has 15 MiB = 15728640.
        addAttachmentLimitRows({{3, 5242880}, {8, 15728640}});
    }
    void aChosenFileIsStoredUnderTheMaterialsNameWithinTheLimit()
    {
        QFETCH(int, slot);
        QFETCH(qint64, size);
        QFETCH(bool, taken);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        // Slot numbers start at 1, so slot 3 is kSlots[2].
        const AttachmentSlotCase &chosen = kSlots[slot - 1];
        Telt_FuJian_Page page;
        page.show();
        auto *field = child<KEPPdfWidget>(&page, latin(chosen.data));
        const QString mismatch =
            chooseAttachmentMismatch(field, latin(chosen.name), size, taken,
                                     QString::fromUtf8(chosen.material) + QStringLiteral(".pdf"));
        // The helper describes the first thing it found wrong as text; an empty text means the
        // choice went as expected.
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        if (!taken) {
            return;
        }
        // Choosing a file only fills the page; the row comes into being with the save below.
        QCOMPARE(declaration.count<KEP_Table_FuJian>(), 0);
        child<QAbstractButton>(&page, QStringLiteral("saveButton"))->click();
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));
        const KEP_Table_FuJian stored = declaration.first<KEP_Table_FuJian>();
        QCOMPARE(stored.getStringOrEmpty(latin(chosen.name)),
                 QString::fromUtf8(chosen.material) + QStringLiteral(".pdf"));
    }

    // The other plans' attachments in the same row pass through every save.
    void savingKeepsTheOtherPlansAttachments()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        KEP_Table_FuJian before = filledRecord<KEP_Table_FuJian>();
        before.PoGeCaiLiaoShuJu = QByteArrayLiteral("%PDF-1.4 破格材料");
        // The page's own columns are emptied, so whatever they hold after the save came from the
        // page and not from the filler.
        for (const AttachmentSlotCase &slot : kSlots) {
            before.setValue(latin(slot.name), QVariant(QString()));
            before.setValue(latin(slot.data), QVariant(QByteArray()));
        }
        declaration.storeFirst(before);

        // The inner scope destroys the first page before the row is read and the page is opened
        // again.
        QHash<QString, QString> entered;
        {
            Telt_FuJian_Page page;
            page.show();
            for (const AttachmentSlotCase &slot : kSlots) {
                const QString name = QString::fromUtf8(slot.material) + QStringLiteral(".pdf");
                setText(&page, latin(slot.name), name);
                // The material name follows the PDF prefix, so every slot gets different bytes and
                // two swapped slots would show up.
                setText(&page, latin(slot.data), QStringLiteral("%PDF-1.4 ") + name);
                entered.insert(latin(slot.name), name);
                entered.insert(latin(slot.data), QStringLiteral("%PDF-1.4 ") + name);
            }
            child<QAbstractButton>(&page, QStringLiteral("saveButton"))->click();
        }
        const KEP_Table_FuJian stored = declaration.first<KEP_Table_FuJian>();
        const QHash<QString, QVariant> old = columnValues(before);
        // The loop runs over every column of the old row: those entered must hold the new text,
        // the rest, PoGeCaiLiaoShuJu among them, must equal the old value.
        for (auto it = old.cbegin(); it != old.cend(); ++it) {
            QVariant value;
            stored.getValue(it.key(), value);
            if (entered.contains(it.key())) {
                const QString text = value.type() == QVariant::ByteArray
                                         ? QString::fromUtf8(value.toByteArray())
                                         : value.toString();
                QCOMPARE(text, entered.value(it.key()));
            } else {
                QVERIFY2(value == it.value(), qPrintable(it.key()));
            }
        }

        Telt_FuJian_Page reopened;
        for (auto it = entered.cbegin(); it != entered.cend(); ++it) {
            QCOMPARE(textOf(&reopened, it.key()).isEmpty(), false);
        }
        QCOMPARE(textOf(&reopened, QStringLiteral("QiYeYingYeZhiZhaoMingCheng")),
                 QStringLiteral("企业营业执照及股权结构证明.pdf"));
    }

    void buildingThePageWritesNothing()
    {
        Declaration declaration;
        // The counter starts after the declaration is set up, so the writes it reports are the
        // page's.
        WriteCounter counter;
        Telt_FuJian_Page page;
        QCOMPARE(counter.writes(), 0);
        QCOMPARE(declaration.count<KEP_Table_FuJian>(), 0);
    }
};
// Q_OBJECT in a .cpp file needs the .moc include that follows; without it the class has no
// meta-object code to link.
KEP_REGISTER_PAGE_TEST(TeltAttachmentsTest)

#include "test_attachments.moc"
