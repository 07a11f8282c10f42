/*
 * Checks the ready-made combo boxes: which entries they hold, how typed text is validated, and how
 * wide they make themselves. Most tests are driven by tables whose rows carry a factory, so that
 * one test body creates a fresh box of each class and sees it as a plain QComboBox. Expected lists
 * come partly from KEPBaseData, the source the tests also use for provinces, cities and
 * nationalities, and partly from literals. The sizing tests put the box on a page first, because
 * fonts and editor geometry are settled only there.
 */
#include "KEPBaseData.h"
#include "KEPDomainComboBoxes.h"
#include "KEPTestSupport.h"
#include "StyleControlsTests.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using KEPTest::itemsOf;

QStringList options(EnOptionType type)
{
    return KEPBaseData::getData()->getOptions(type);
}

using ComboFactory = std::function<QComboBox *()>;

// Wraps `new T` in a copyable function that fits a table column. The box comes back without a
// parent, so the caller has to take it over, by unique_ptr or by setParent.
template <typename T> ComboFactory make()
{
    return []() -> QComboBox * { return new T; };
}

} // namespace

// addColumn and QFETCH store the factory in a QVariant, which needs its type declared. The macro
// has to stand at global scope and before the first use of the type as a column.
Q_DECLARE_METATYPE(ComboFactory)

class TestDomainCombos : public QObject
{
    Q_OBJECT

private slots:
    void domainCombosHoldTheirLists_data();
    void domainCombosHoldTheirLists();
    void cascadeLevelsStartEmpty_data();
    void cascadeLevelsStartEmpty();
    void noChinaCountryKeepsTheOtherNationalitiesInOrder();
    void autoMatchDomainCombosMatchAnyPart();
    void returnKeepsTheTextAndOnlyRegionsDemandAnItem_data();
    void returnKeepsTheTextAndOnlyRegionsDemandAnItem();
    void classNamesAreTheirOwn();
    void regionAndIndustryBoxesSizeThemselves_data();
    void regionAndIndustryBoxesSizeThemselves();
    void aRegionBoxShowsItsLongestNameInItsOwnFont_data();
    void aRegionBoxShowsItsLongestNameInItsOwnFont();
};

// The third column is the text shown in a new box. It is empty where the list begins with a blank
// entry; KEP4SpecialDetailComboBox has no blank one, so its single entry is already current.
void TestDomainCombos::domainCombosHoldTheirLists_data()
{
    QTest::addColumn<ComboFactory>("make");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("current");

    QTest::newRow("KEP1SpecialDetailComboBox")
        << make<KEP1SpecialDetailComboBox>() << QStringList{QString(), QStringLiteral("学历破格")}
        << "";
    QTest::newRow("KEP2SpecialDetailComboBox")
        << make<KEP2SpecialDetailComboBox>()
        << QStringList{QString(), QStringLiteral("无海外学历破格"),
                       QStringLiteral("企业创办时间破格")}
        << "";
    QTest::newRow("KEP3SpecialDetailComboBox")
        << make<KEP3SpecialDetailComboBox>()
        << QStringList{QString(), QStringLiteral("海外工作时间破格")} << "";
    QTest::newRow("KEP4SpecialDetailComboBox")
        << make<KEP4SpecialDetailComboBox>() << QStringList{QStringLiteral("年龄破格")}
        << "年龄破格";
    QTest::newRow("KEPGuoNeiZhiWuComboBox") << make<KEPGuoNeiZhiWuComboBox>()
                                            << QStringList{QString(),
                                                           QStringLiteral("教授"),
                                                           QStringLiteral("副教授"),
                                                           QStringLiteral("讲师"),
                                                           QStringLiteral("博士后"),
                                                           QStringLiteral("企业高级职务")}
                                            << "";
    QTest::newRow("KEPPartTimeComboBox")
        << make<KEPPartTimeComboBox>()
        << QStringList{QString(), QStringLiteral("全职"), QStringLiteral("兼职")} << "";
    QTest::newRow("KEPPreviousEmployerTypeComboBox")
        << make<KEPPreviousEmployerTypeComboBox>() << options(OptionForeignUnitType) << "";
    QTest::newRow("KEPQiMingChuangXinPreviousEmployerTypeComboBox")
        << make<KEPQiMingChuangXinPreviousEmployerTypeComboBox>() << options(OptionForeignUnitType)
        << "";
    QTest::newRow("KEPQiMingQingNianPreviousEmployerTypeComboBox")
        << make<KEPQiMingQingNianPreviousEmployerTypeComboBox>() << options(OptionForeignUnitType)
        << "";
    // The same list as in the rows above with one entry more at its end; the comparison is by
    // order, so the place of the extra entry counts.
    QTest::newRow("KEPQiMingChuangYePreviousEmployerTypeComboBox")
        << make<KEPQiMingChuangYePreviousEmployerTypeComboBox>()
        << options(OptionForeignUnitType) + QStringList{QStringLiteral("未工作")} << "";
    QTest::newRow("KEPQuNianShenQingJiHuaComboBox")
        << make<KEPQuNianShenQingJiHuaComboBox>() << options(OptionTalentPlanName) << "";
    QStringList provinces = KEPBaseData::getData()->getProvince();
    // Position 1 puts the extra choice behind the first entry and ahead of the other provinces.
    // The row expects an empty current text, so the blank entry has to stay at 0.
    provinces.insert(1, QStringLiteral("暂无明确意向"));
    QTest::newRow("KEPAdjustProviceComboBox")
        << make<KEPAdjustProviceComboBox>() << provinces << "";
}

void TestDomainCombos::domainCombosHoldTheirLists()
{
    QFETCH(ComboFactory, make);
    QFETCH(QStringList, items);
    QFETCH(QString, current);
    const std::unique_ptr<QComboBox> combo(make());

    QCOMPARE(itemsOf(combo.get()), items);
    QCOMPARE(combo->currentText(), current);
    // The KEPText property is read by name through the meta-object and has to agree with what the
    // box displays.
    QCOMPARE(combo->property("KEPText").toString(), current);
}

void TestDomainCombos::cascadeLevelsStartEmpty_data()
{
    QTest::addColumn<ComboFactory>("make");
    QTest::newRow("province") << make<KEPProviceComboBox>();
    QTest::newRow("city") << make<KEPCityComboBox>();
    QTest::newRow("area") << make<KEPAreaComboBox>();
    QTest::newRow("industry 1") << make<KEPNationalIndustryClassify1ComboBox>();
    QTest::newRow("industry 2") << make<KEPNationalIndustryClassify2ComboBox>();
    QTest::newRow("industry 3") << make<KEPNationalIndustryClassify3ComboBox>();
    QTest::newRow("field 1") << make<KEPTechnicalFieldsClassify1ComboBox>();
    QTest::newRow("field 2") << make<KEPTechnicalFieldsClassify2ComboBox>();
    QTest::newRow("field 3") << make<KEPTechnicalFieldsClassify3ComboBox>();
    QTest::newRow("series") << make<KEPTechDuties1ComboBox>();
    QTest::newRow("title") << make<KEPTechDuties2ComboBox>();
    QTest::newRow("domain") << make<KEPAdvTechMastered1ComboBox>();
    QTest::newRow("process") << make<KEPAdvTechMastered2ComboBox>();
}

// These boxes are levels of a cascade and have no entries until something fills them. They are
// editable from the start, so text can be typed into them even while the list is empty.
void TestDomainCombos::cascadeLevelsStartEmpty()
{
    QFETCH(ComboFactory, make);
    const std::unique_ptr<QComboBox> combo(make());
    QCOMPARE(combo->count(), 0);
    QVERIFY(combo->isEditable());
}

void TestDomainCombos::noChinaCountryKeepsTheOtherNationalitiesInOrder()
{
    KEPNoChinaCountryComboBox combo;
    QStringList expected = options(OptionNationality);
    // removeOne takes out the first entry that equals the text exactly, so longer names that begin
    // with it, such as the one checked below, stay in the list.
    expected.removeOne(QStringLiteral("中国"));

    QCOMPARE(itemsOf(&combo), expected);
    // Not implied by the comparison above: if the source named the country twice, removeOne would
    // leave the second in the expected list too.
    QVERIFY(!itemsOf(&combo).contains(QStringLiteral("中国")));
    QCOMPARE(itemsOf(&combo).first(), QString());
    QVERIFY(itemsOf(&combo).contains(QStringLiteral("中国香港")));
}

void TestDomainCombos::autoMatchDomainCombosMatchAnyPart()
{
    KEPAdjustProviceComboBox combo;
    QCompleter *completer = combo.completer();
    QVERIFY(completer != nullptr);
    completer->setCompletionPrefix(QStringLiteral("江"));
    QStringList matches;
    // setCurrentRow returns false for a row past the last match, which ends the loop. Asking row
    // by row also reaches matches the completer has not yet gathered.
    for (int row = 0; completer->setCurrentRow(row); ++row) {
        matches << completer->currentCompletion();
    }
    // The typed character stands second in this name and first in the next one. Matching by prefix
    // would find only the latter, so this line is the one that proves matching inside a name.
    QVERIFY(matches.contains(QStringLiteral("浙江省")));
    QVERIFY(matches.contains(QStringLiteral("江苏省")));
}

void TestDomainCombos::returnKeepsTheTextAndOnlyRegionsDemandAnItem_data()
{
    QTest::addColumn<ComboFactory>("make");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    // The hints of the technical fields ask for "无" where nothing fits.
    QTest::newRow("technical field, none")
        << make<KEPTechnicalFieldsClassify1ComboBox>() << "无" << true;
    QTest::newRow("industry, none") << make<KEPNationalIndustryClassify1ComboBox>() << "无" << true;
    // The district list is shorter than the real one.
    QTest::newRow("district typed by hand") << make<KEPAreaComboBox>() << "长安镇" << true;
    // The entry is listed as "广东省"; the typed text lacks its last character. It is kept as typed,
    // but part of a listed name does not count as the item, so the field is invalid.
    QTest::newRow("province outside the list") << make<KEPProviceComboBox>() << "广东" << false;
    QTest::newRow("city outside the list") << make<KEPCityComboBox>() << "东莞" << false;
    QTest::newRow("intended province outside the list")
        << make<KEPAdjustProviceComboBox>() << "广东" << false;
    // The counterpart of the row before: the full name equals an entry and is valid in the same
    // box.
    QTest::newRow("a listed province") << make<KEPAdjustProviceComboBox>() << "广东省" << true;
}

void TestDomainCombos::returnKeepsTheTextAndOnlyRegionsDemandAnItem()
{
    QFETCH(ComboFactory, make);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    const std::unique_ptr<QComboBox> combo(make());
    // The cascade boxes start empty and get three entries here, while the intended-province box
    // brings its own list and is left alone. The cast is unchecked, so a new row with an empty box
    // must use a class derived from KEPAutoMatchComboBox. QComboBox::addItems is not virtual, so
    // the static type decides which addItems runs.
    if (combo->count() == 0) {
        static_cast<KEPAutoMatchComboBox *>(combo.get())
            ->addItems({QString(), QStringLiteral("广东省"), QStringLiteral("东莞市")});
    }
    // Taken before the key press, because a plain editable QComboBox adds the typed text to its
    // list on Return. Here the count must stay the same.
    const int items = combo->count();
    combo->lineEdit()->setText(typed);
    QTest::keyClick(combo.get(), Qt::Key_Return);

    QCOMPARE(combo->property("KEPText").toString(), typed);
    QCOMPARE(combo->count(), items);
    QCOMPARE(combo->property("KEPFieldValid").toBool(), valid);
}

void TestDomainCombos::regionAndIndustryBoxesSizeThemselves_data()
{
    QTest::addColumn<ComboFactory>("make");
    // The name the box shows whole however little room a page has, or empty
    // where it may shrink to a few characters.
    QTest::addColumn<QString>("wholeName");
    QTest::newRow("province") << make<KEPProviceComboBox>() << QStringLiteral("新疆维吾尔自治区");
    QTest::newRow("city") << make<KEPCityComboBox>() << QStringLiteral("自治区直辖县级行政区划");
    QTest::newRow("technical field")
        << make<KEPTechnicalFieldsClassify1ComboBox>() << QStringLiteral("新一代信息技术产业");
    QTest::newRow("area") << make<KEPAreaComboBox>() << QString();
    QTest::newRow("industry 1") << make<KEPNationalIndustryClassify1ComboBox>() << QString();
    QTest::newRow("industry 2") << make<KEPNationalIndustryClassify2ComboBox>() << QString();
    QTest::newRow("industry 3") << make<KEPNationalIndustryClassify3ComboBox>() << QString();
}

// Where a page has room, the box is as wide as its entries; where it has
// none, a box of a long list gives way down to its least contents length (a
// box of a few entries keeps each of them whole: KEPBaseComboBox); its list
// opens as wide as its entries in its font, larger with a larger font.
void TestDomainCombos::regionAndIndustryBoxesSizeThemselves()
{
    QFETCH(ComboFactory, make);
    QFETCH(QString, wholeName);
    QWidget page;
    // From the next line on the page owns the box and deletes it, so no smart pointer is used
    // here.
    QComboBox *box = make();
    box->setParent(&page);
    const QString longEntry = QStringLiteral("软件和信息技术服务业中的集成电路设计与测试服务");
    QStringList entries = {QString(), QStringLiteral("短"), longEntry};
    // Together with the three entries above the list has kFewEntries + 3 entries, so the box is
    // past the bound up to which it would keep each entry whole.
    for (int i = 0; i < KEPBaseComboBox::kFewEntries; ++i) {
        entries << QStringLiteral("短%1").arg(i);
    }
    box->addItems(entries);
    page.show();
    // Widths are read after the page is exposed, when the style and font of the box have been
    // applied.
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const QFontMetrics metrics = box->fontMetrics();
    QVERIFY(box->sizeHint().width() > metrics.horizontalAdvance(longEntry));
    if (wholeName.isEmpty()) {
        // The long entry has 23 characters, so a box that may shrink has to get by with less than
        // the width of about eleven of them.
        QVERIFY2(box->minimumSizeHint().width() < metrics.horizontalAdvance(longEntry) / 2,
                 qPrintable(QString::number(box->minimumSizeHint().width())));
    } else {
        QVERIFY(box->minimumSizeHint().width() > metrics.horizontalAdvance(wholeName));
        // Keeping one name whole must not turn into demanding room for the longest entry: the
        // least width stays below the preferred one.
        QVERIFY(box->minimumSizeHint().width() < box->sizeHint().width());
    }

    int before = 0;
    // Each pass starts from the page's font, which the loop leaves alone, so the sizes are 1.0 and
    // 1.5 times the page's and do not build on each other.
    for (const qreal scale : {1.0, 1.5}) {
        QFont font = page.font();
        font.setPointSizeF(font.pointSizeF() * scale);
        box->setFont(font);
        // With the box at its least width, a list that merely copied the width of its box would be
        // too narrow for the long entry, so the list must have measured its entries.
        box->resize(box->minimumSizeHint());
        box->showPopup();
        QAbstractItemView *list = box->view();
        QTRY_VERIFY(list->isVisible());
        QVERIFY(list->width() >= QFontMetrics(font).horizontalAdvance(longEntry));
        // The first pass compares with 0 and passes trivially; the second proves that the list
        // grew with the font.
        QVERIFY(list->width() > before);
        before = list->width();
        // Closed before the next font is set, so that the next pass opens the list anew and its
        // width is worked out again.
        box->hidePopup();
    }
}

void TestDomainCombos::aRegionBoxShowsItsLongestNameInItsOwnFont_data()
{
    QTest::addColumn<ComboFactory>("make");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("bold");

    const QStringList provinces = KEPBaseData::getData()->getProvince();
    QStringList cities;
    // The cities of all provinces go into one list, since the box has to have room for the widest
    // of them whichever province is chosen.
    for (const QString &province : provinces) {
        cities << KEPBaseData::getData()->getCity(province);
    }
    const ComboFactory province = make<KEPProviceComboBox>();
    const ComboFactory city = make<KEPCityComboBox>();
    QTest::newRow("provinces, the page's font") << province << provinces << "" << 1.0 << false;
    QTest::newRow("provinces, twice as large") << province << provinces << "" << 2.0 << false;
    // The first row's font again, after one twice as large: a width carried over from the larger
    // font would fail the upper bound of the test.
    QTest::newRow("provinces, the page's font again")
        << province << provinces << "" << 1.0 << false;
    QTest::newRow("provinces, half as large") << province << provinces << "" << 0.5 << false;
    QTest::newRow("provinces, serif, bold")
        << province << provinces << "Noto Serif CJK SC" << 1.5 << true;
    QTest::newRow("cities, the page's font") << city << cities << "" << 1.0 << false;
    QTest::newRow("cities, twice as large") << city << cities << "" << 2.0 << false;
    QTest::newRow("cities, serif") << city << cities << "Noto Serif CJK SC" << 1.0 << false;
    QTest::newRow("cities, Latin serif, bold") << city << cities << "DejaVu Serif" << 1.25 << true;
    QTest::newRow("cities, monospace")
        << city << cities << "Noto Sans Mono CJK SC" << 0.75 << false;
}

// Boxes of a window share what their names measure; a box in another font
// than the boxes before it asks for the room its names take in its own font,
// however few of the names it has to measure for it: at its least width its
// editor shows the widest name whole, with not a character to spare.
void TestDomainCombos::aRegionBoxShowsItsLongestNameInItsOwnFont()
{
    QFETCH(ComboFactory, make);
    QFETCH(QStringList, names);
    QFETCH(QString, family);
    QFETCH(qreal, scale);
    QFETCH(bool, bold);
    QWidget page;
    QFont font = page.font();
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    // The box gets no entries in this test, so the room it asks for has to come from names it
    // knows by itself.
    QComboBox *box = make();
    box->setFont(font);
    box->setParent(&page);
    box->ensurePolished();
    // Guards the measurement: with an empty or tiny list the widest name would be next to nothing
    // and the comparison would say little.
    QVERIFY(names.size() > 30);
    // Built from the font the box has after polishing and with the box as paint device, so that
    // the names are measured as the box draws them.
    const QFontMetrics metrics(box->font(), box);
    int widest = 0;
    for (const QString &name : names) {
        widest = qMax(widest, metrics.horizontalAdvance(name));
    }
    page.show();
    // Only the width is reduced to the minimum, because the test is about the room for the text
    // along the line.
    box->resize(box->minimumSizeHint().width(), box->sizeHint().height());
    // Lets the pending resize and layout events through, so that the editor has its final geometry
    // before it is measured.
    QCoreApplication::processEvents();
    QLineEdit *edit = box->lineEdit();
    QVERIFY(edit != nullptr);
    // The room the editor draws its text in: two pixels kept either side.
    const QMargins margins = edit->textMargins();
    // For example, an editor 150 pixels wide inside its frame with text margins of 3 on each side
    // leaves 150 - 3 - 3 - 4 = 140.
    const int room = edit->contentsRect().width() - margins.left() - margins.right() - 2 * 2;
    QVERIFY2(room >= widest + 1,
             qPrintable(QStringLiteral("%1 px of %2").arg(room).arg(widest + 1)));
    // The upper bound allows one Chinese character beyond the lower one. With a widest name of 120
    // pixels and a character of 15, the room may lie between 121 and 136.
    QVERIFY2(room <= widest + 1 + metrics.horizontalAdvance(QChar(0x4E2D)),
             qPrintable(QStringLiteral("%1 px for %2").arg(room).arg(widest + 1)));
}

// className() gives the nearest class that has its own Q_OBJECT, so a class without the macro
// would report its base here, and the casts below would not tell it apart either.
void TestDomainCombos::classNamesAreTheirOwn()
{
    KEPPartTimeComboBox partTime;
    KEPCityComboBox city;
    QCOMPARE(QString::fromLatin1(partTime.metaObject()->className()),
             QStringLiteral("KEPPartTimeComboBox"));
    QVERIFY(qobject_cast<KEPExistItemComboBox *>(&partTime) != nullptr);
    // Both are region boxes, yet the city box must not pass for a province box; what it has in
    // common with others is the base checked next.
    QVERIFY(qobject_cast<KEPProviceComboBox *>(&city) == nullptr);
    QVERIFY(qobject_cast<KEPAutoMatchAdjustWithComboBox *>(&city) != nullptr);
}

static RegisterStyleControlsTest<TestDomainCombos> registerTestDomainCombos;
#include "test_domaincombos.moc"
