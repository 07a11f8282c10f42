/*
 * Checks the attachment page: its eleven slots with their captions and size limits, which slots
 * are switched on for which stored answers, and what a save writes back. Each test makes a
 * Declaration first, stores rows in it if the case needs them, and then builds the page, which
 * reads those rows without being handed the declaration. The tests then look up fields by object
 * name through kSlots and compare their state, or the rows stored after a click on the save
 * button. Answers stored while a page is open need a hide and show before the page follows them.
 */
#include "PageFixtures.h"

#include "ImFuJianPage.h"
#include "KEPAttachmentFields.h"
#include "KEPEdit.h"
#include "KEPTestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace PageFixture;

namespace {

// The eleven slots from top to bottom, as the form names them.
const AttachmentSlotCase kSlots[] = {
    {"attachment00Label", "1、有效身份证件:", "ShenFenZhengShuJu", "ShenFenZhengMingCheng"},
    {"attachment_gzht", "2、干部任免证明、控股证明或在职证明材料:", "GongZuoHeTongShuJu",
     "GongZuoHeTongMingCheng"},
    {"attachment_yyzz", "3、企业营业执照副本扫描件:", "QiYeYingYeZhiZhaoShuJu",
     "QiYeYingYeZhiZhaoMingCheng"},
    {"attachment_xm", "4、项目(工程)成果证明材料:", "XiangMuCaiLiaoShuJu",
     "XiangMuCaiLiaoMingCheng"},
    {"label_coreTech", "5、知识产权证明材料:", "coreTechData", "coreTech"},
    {"label_QiYeZhiZiMingCheng", "6、荣誉奖项证明材料:", "QiYeZhiZiShuJu", "QiYeZhiZiMingCheng"},
    {"attachment_integrity", "7、廉洁及无违纪违法证明材料:", "integrityData", "integrity"},
    {"attachment_financialStatements", "8、企业近三年完税证明材料:", "financialStatementsData",
     "financialStatements"},
    {"attachment_income", "9、收入证明材料:", "incomeData", "income"},
    {"attachment_poge", "10、破格说明材料:", "PoGeCaiLiaoShuJu", "PoGeCaiLiaoMingCheng"},
    {"attachment08Label", "11、其他需要提交的材料:", "QiTaCaiLiaoShuJu", "QiTaCaiLiaoMingCheng"},
};

// Slots count from 1 as in the captions, so slot 11 reads kSlots[10]. The number isn't checked
// here; callers must stay within 1 to 11.
KEPPdfWidget *field(const QWidget *page, int slot)
{
    return child<KEPPdfWidget>(page, latin(kSlots[slot - 1].data));
}

// Returns the label's whole text, with the leading number and the closing colon. The bare material
// name is read from the field's whatsThis() instead.
QString caption(const QWidget *page, int slot)
{
    return child<QLabel>(page, latin(kSlots[slot - 1].label))->text();
}

// Sets just the three answers that the slot rules are tested against. The item number goes into
// type_Id. Calling it again during a test stands for an answer changed on another page.
void storeBasicInfo(Declaration &declaration, qint64 item, const QString &entNature,
                    const QString &specialDeclaration)
{
    Declarer_ImBasicInfo row;
    row.type_Id = item;
    row.entNature = entNature;
    row.specialDeclaration = specialDeclaration;
    declaration.storeFirst(row);
}

// The page is shown anew, as when its tab is opened again.
void showAgain(QWidget *page)
{
    // Hiding first matters: show() on a widget that is already visible brings no new show event,
    // so the page would not look at the stored answers again.
    page->hide();
    page->show();
}

} // namespace

// Qt Test runs the private slots, and a function ending in _data supplies the rows for the one it
// is named after. The rows don't build on one another, since each run has its own declaration and
// page.
class FuJianPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so a read-only mode left on by an earlier
    // test can't keep fields from being edited here.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void everySlotStandsUnderItsCaptionWithItsLimit()
    {
        Declaration declaration;
        ImFuJianPage page;
        // The size is checked before the loop because a failed QCOMPARE leaves the function, and
        // at(i) must not be asked for a row beyond the table.
        QCOMPARE(ImFuJianPage::slotTable().size(), 11);
        for (int i = 0; i < 11; ++i) {
            const AttachmentSlotCase &slot = kSlots[i];
            const KEPAttachmentSlot &row = ImFuJianPage::slotTable().at(i);
            QCOMPARE(row.dataColumn, latin(slot.data));
            QCOMPARE(row.nameColumn, latin(slot.name));
            auto *pdf = child<KEPPdfWidget>(&page, latin(slot.data));
            QVERIFY2(pdf != nullptr, slot.data);
            QVERIFY2(child<QLineEdit>(pdf, latin(slot.name)) != nullptr, slot.name);
            // Index 10 is slot 11, with 15 * 1024 * 1024 = 15728640 bytes; the other ten take 5 *
            // 1024 * 1024 = 5242880.
            QCOMPARE(pdf->getPdfFileLimitSize(), i == 10 ? qint64(15728640) : qint64(5242880));
            // Slots 2 and 7 are left out because their names depend on the stored basic
            // information; the rules test below checks them.
            if (i != 1 && i != 6) {
                QCOMPARE(caption(&page, i + 1), QString::fromUtf8(slot.caption));
                QCOMPARE(pdf->whatsThis(), row.materialName);
            }
        }
        // For slots 3 and 8 the material name is worded differently from the caption, so it is
        // spelled out here instead of being derived from kSlots.
        QCOMPARE(field(&page, 3)->whatsThis(), QStringLiteral("企业营业执照及股权结构证明"));
        QCOMPARE(field(&page, 8)->whatsThis(), QStringLiteral("企业近三年纳税证明材料"));
        QVERIFY(!child(&page, QStringLiteral("showButton"))->isEnabled());
    }

    // Slot 11 is always there and may stay empty; slots 1 to 7 are always
    // asked for; slots 8 to 10 and the names of 2 and 7 follow the stored
    // basic information.
    void theRulesFollowItemNatureAndSpecialDeclaration_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("entNature");
        QTest::addColumn<QString>("special");
        QTest::addColumn<QString>("slot2");
        QTest::addColumn<QString>("slot7");
        const QString privateNature = QStringLiteral("民营企业及其他");
        const QString stateNature = QStringLiteral("中央企业");
        const struct
        {
            qint64 item;
            const char *privateSlot2;
            const char *stateSlot2;
        } items[] = {
            {16, "控股证明材料", "干部任免材料"},
            {32, "在职证明材料", "在职证明材料"},
            {64, "在职证明材料", "在职证明材料"},
        };
        // Three items, two kinds of ownership and three answers give 18 rows, and the one without
        // basic information makes 19. Ownership changes slot 2's name for item 16 alone, but slot
        // 7's name for all three items.
        for (const auto &item : items) {
            for (const bool privatelyOwned : {true, false}) {
                for (const QString &special :
                     {QStringLiteral("是"), QStringLiteral("否"), QString()}) {
                    QTest::newRow(qPrintable(QStringLiteral("item %1, %2, special '%3'")
                                                 .arg(item.item)
                                                 .arg(privatelyOwned ? "private" : "state")
                                                 .arg(special)))
                        << item.item << (privatelyOwned ? privateNature : stateNature) << special
                        << QString::fromUtf8(privatelyOwned ? item.privateSlot2 : item.stateSlot2)
                        << (privatelyOwned ? QStringLiteral("无违纪违法证明材料")
                                           : QStringLiteral("廉洁证明材料"));
                }
            }
        }
        // Item 0 is the mark for storing nothing at all; the test skips storeBasicInfo for it. The
        // page must then fall back to the names a state-owned declarer gets with item 32 or 64.
        QTest::newRow("no basic information")
            << qint64(0) << QString() << QString() << QStringLiteral("在职证明材料")
            << QStringLiteral("廉洁证明材料");
    }
    void theRulesFollowItemNatureAndSpecialDeclaration()
    {
        QFETCH(qint64, item);
        QFETCH(QString, entNature);
        QFETCH(QString, special);
        QFETCH(QString, slot2);
        QFETCH(QString, slot7);
        Declaration declaration;
        if (item != 0) {
            storeBasicInfo(declaration, item, entNature, special);
        }
        // Counting starts after the basic information is stored, so that write is left out, while
        // building the page, showing it and showing it again must all write nothing.
        WriteCounter counter;
        auto page = makeShownPage(QStringLiteral("ImFuJianPage"));
        showAgain(page.get());
        QCOMPARE(counter.writes(), 0);

        // Item 64 with the answer "是", for example, gives 1 to 7, 9, 10 and 11, leaving 8 off. An
        // empty answer counts like "否" and leaves slot 10 off.
        QSet<int> on = {1, 2, 3, 4, 5, 6, 7, 11};
        if (item == 16) {
            on << 8;
        }
        if (item == 64) {
            on << 9;
        }
        if (special == QStringLiteral("是")) {
            on << 10;
        }
        for (int slot = 1; slot <= 11; ++slot) {
            KEPPdfWidget *pdf = field(page.get(), slot);
            QVERIFY2(pdf->isEnabled() == on.contains(slot), qPrintable(QString::number(slot)));
            // A slot that is switched off must accept being empty, or the check would ask for a
            // file the user can't enter. Slot 11 is switched on and still optional.
            const bool mayStayEmpty = slot == 11 || !on.contains(slot);
            QVERIFY2(pdf->isKEPFieldEmptySupported() == mayStayEmpty,
                     qPrintable(QString::number(slot)));
        }
        QCOMPARE(caption(page.get(), 2), QStringLiteral("2、%1:").arg(slot2));
        QCOMPARE(field(page.get(), 2)->whatsThis(), slot2);
        QCOMPARE(caption(page.get(), 7), QStringLiteral("7、%1:").arg(slot7));
        QCOMPARE(field(page.get(), 7)->whatsThis(), slot7);
    }

    // Answers changed on other pages count from the next time the tab is
    // opened; a slot switched off keeps its file and shows it again when
    // switched back on, and a save in between writes it back unchanged.
    void aSwitchedOffSlotKeepsItsFile()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        storeBasicInfo(declaration, 64, QStringLiteral("中央企业"), QStringLiteral("是"));
        KEP_Table_FuJian_Im stored;
        stored.PoGeCaiLiaoMingCheng = QStringLiteral("破格说明材料.pdf");
        stored.PoGeCaiLiaoShuJu = pdfBytes();
        declaration.storeFirst(stored);
        auto page = makeShownPage(QStringLiteral("ImFuJianPage"));
        KEPPdfWidget *exception = field(page.get(), 10);
        QVERIFY(exception->isEnabled());

        storeBasicInfo(declaration, 64, QStringLiteral("中央企业"), QStringLiteral("否"));
        // Storing the new answer doesn't reach a page that is already shown; the slot stays on
        // until showAgain below.
        QVERIFY(exception->isEnabled());
        {
            // The block ends the counting before the save further down, which is meant to write.
            WriteCounter counter;
            showAgain(page.get());
            QCOMPARE(counter.writes(), 0);
        }
        QVERIFY(!exception->isEnabled());
        QCOMPARE(exception->getKEPData(), pdfBytes());
        child<QAbstractButton>(page.get(), QStringLiteral("saveButton"))->click();
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));
        // Read from the declaration and not from the widget, this shows that the save wrote the
        // disabled slot's bytes instead of clearing the column.
        QCOMPARE(declaration.first<KEP_Table_FuJian_Im>().PoGeCaiLiaoShuJu, pdfBytes());

        storeBasicInfo(declaration, 64, QStringLiteral("中央企业"), QStringLiteral("是"));
        showAgain(page.get());
        QVERIFY(exception->isEnabled());
        QCOMPARE(exception->getKEPData(), pdfBytes());
        QCOMPARE(textOf(exception, QStringLiteral("PoGeCaiLiaoMingCheng")),
                 QStringLiteral("破格说明材料.pdf"));
    }

    void aChosenFileIsTakenUpToTheSlotsLimit_data()
    {
        addAttachmentLimitRows({{1, 5242880}, {11, 15728640}});
        // 5242881 is one byte more than slot 1 may take and far below slot 11's 15728640, so it
        // shows that the limit belongs to the slot and not to the page.
        QTest::newRow("slot 11 above slot 1's limit") << 11 << qint64(5242881) << true;
    }
    void aChosenFileIsTakenUpToTheSlotsLimit()
    {
        QFETCH(int, slot);
        QFETCH(qint64, size);
        QFETCH(bool, taken);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        auto page = makeShownPage(QStringLiteral("ImFuJianPage"));
        KEPPdfWidget *pdf = field(page.get(), slot);
        // The file is stored under the material's name, whatever it was called.
        const QString mismatch = chooseAttachmentMismatch(pdf, latin(kSlots[slot - 1].name), size,
                                                          taken, pdf->whatsThis() + ".pdf");
        // The helper returns a description of what differed, so an empty string means the outcome
        // was as expected, and any other text becomes the failure message.
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The five attachment pairs without a slot pass through every save.
    void savingKeepsThePairsWithoutASlot()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        storeBasicInfo(declaration, 16, QStringLiteral("民营企业"), QStringLiteral("是"));
        // This copy stays untouched after it is stored and serves as the expected value for
        // columns that nobody edits.
        const KEP_Table_FuJian_Im before = filledRecord<KEP_Table_FuJian_Im>();
        declaration.storeFirst(before);
        QHash<QString, QVariant> entered;
        {
            // The page is gone at the end of this block, so the comparison below rests on what was
            // stored and not on a live widget.
            auto page = makeShownPage(QStringLiteral("ImFuJianPage"));
            for (const AttachmentSlotCase &slot : kSlots) {
                const QString text = QStringLiteral("%PDF-1.4 ") + latin(slot.data);
                // Each slot gets its own content, such as "%PDF-1.4 coreTechData" for slot 5, so a
                // save that mixed up two columns would be noticed.
                setText(page.get(), latin(slot.data), text);
                entered.insert(latin(slot.data), text.toUtf8());
            }
            child<QAbstractButton>(page.get(), QStringLiteral("saveButton"))->click();
        }
        // The entered map holds the eleven data columns under their column names; the pairs
        // without a slot aren't in it and have to match the row from before.
        verifyStored(columnValues(declaration.first<KEP_Table_FuJian_Im>()), entered,
                     columnValues(before));
    }

    // What the check judges: an empty slot asked for marks its field and its
    // name edit; slot 11 and a slot switched off may stay empty.
    void theCheckAsksForTheSlotsSwitchedOn()
    {
        Declaration declaration;
        // Item 32 with "否" switches slots 8, 9 and 10 off. Of the five pairs blanked below, slot
        // 1's is then the one that must be filled.
        storeBasicInfo(declaration, 32, QStringLiteral("中央企业"), QStringLiteral("否"));
        KEP_Table_FuJian_Im stored = filledRecord<KEP_Table_FuJian_Im>();
        for (const char *column :
             {"ShenFenZhengShuJu", "ShenFenZhengMingCheng", "QiTaCaiLiaoShuJu",
              "QiTaCaiLiaoMingCheng", "incomeData", "income", "PoGeCaiLiaoShuJu",
              "PoGeCaiLiaoMingCheng", "financialStatementsData", "financialStatements"}) {
            // Columns ending in ShuJu or Data hold the file's bytes and get an empty byte array;
            // the rest hold its name and get an empty string. "incomeData" is thus blanked as
            // bytes and "income" as text.
            stored.setValue(latin(column), latin(column).endsWith(QLatin1String("ShuJu")) ||
                                                   latin(column).endsWith(QLatin1String("Data"))
                                               ? QVariant(QByteArray())
                                               : QVariant(QString()));
        }
        declaration.storeFirst(stored);
        auto page = makeShownPage(QStringLiteral("ImFuJianPage"));
        QStringList invalid;
        for (QWidget *widget :
             KEPFieldCheckService::collectInvalidWidgets<KEP_Table_FuJian_Im>(page.get(), stored)) {
            invalid << widget->objectName();
        }
        // Sorting makes the comparison independent of the order in which the widgets are
        // collected.
        invalid.sort();
        QCOMPARE(invalid, QStringList({"ShenFenZhengMingCheng", "ShenFenZhengShuJu"}));
    }
};

KEP_REGISTER_PAGE_TEST(FuJianPageTest)
#include "test_fujian.moc"
