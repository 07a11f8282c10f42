/*
 * Checks the field classes, the adapter that reads and writes them, the caption lookup, the
 * read-only switch and the designer plugin, one test slot per behaviour. Table-driven tests pair a
 * slot with one of the same name ending in _data: that one runs first and fills columns, and the
 * test then fetches one row at a time by column name. Widgets travel through the tables as
 * factories, so each row gets a fresh object that the test owns. Several tests work through Qt
 * property names rather than C++ calls, because that is how the adapter can treat plain and field
 * widgets alike. Tests that expect debug lines must announce them before the call that prints
 * them.
 */
#include "KEPBaseButtons.h"
#include "KEPBaseControlsDesignerPluginCollection.h"
#include "KEPBaseDialog.h"
#include "KEPBaseLineEdit.h"
#include "KEPBaseTextEdit.h"
#include "KEPBaseWidget.h"
#include "KEPComboBoxes.h"
#include "KEPControlAdapter.h"
#include "KEPControls.h"
#include "KEPFieldCaption.h"
#include "KEPTestRegistry.h"
#include "KEPTestSupport.h"
#include "KEPTextBounds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QMimeData>
#include <QPluginLoader>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using WidgetFactory = std::function<QWidget *()>;
// Qt Test stores column values as QVariant, so the function type has to be known to the meta-type
// system before addColumn and QFETCH can carry it. Whoever calls a factory owns the widget it
// returns.
Q_DECLARE_METATYPE(WidgetFactory)
// Lays out a form and returns the field whose caption is asked for.
using FormBuilder = std::function<QWidget *(QWidget *form)>;
// The returned field belongs to the form passed in, directly or through a container inside it, so
// the caller must keep the form alive while it uses the field and must not delete the field
// itself.
Q_DECLARE_METATYPE(FormBuilder)

namespace {

using KEPTest::isMarked;

// A line edit with a rule that fails while its text contains "x".
class RuleLineEdit : public KEPBaseLineEdit
{
public:
    // Makes the rule fail without touching the text, which a test needs when the text is to stay
    // the same.
    bool failing = false;

protected:
    // Both causes are independent: "ax" fails through its text, "ok" fails only while the flag is
    // set.
    bool isCustomKEPFieldValid() const override { return !failing && !text().contains('x'); }
};

// A composite field whose text comes from elsewhere.
class ComputedTextWidget : public KEPBaseWidget
{
protected:
    // Ignores whatever was stored through setKEPText, so a reader that gets "computed" has gone
    // through the virtual method.
    QString getCustomKEPText() const override { return QStringLiteral("computed"); }
};

// Walks the properties from index 0, so inherited ones come first and the rest follow in order of
// declaration. Callers compare whole lists, which makes that order part of the check. Names are
// appended to writable without clearing it, so pass in an empty list.
QStringList ownPropertyNames(const QMetaObject *meta, QStringList *writable)
{
    QStringList names;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        // Drops what Qt's own widget classes declare, such as "enabled" or "text", and leaves the
        // field protocol.
        if (!name.startsWith(QLatin1String("KEP")))
            continue;
        names << name;
        if (property.isWritable())
            *writable << name;
    }
    return names;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here. A slot ending in _data is
// not a test of its own but supplies the rows for its partner, so the two names must stay in step.
class FieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldClassesDeclareTheirProtocol_data();
    void fieldClassesDeclareTheirProtocol();
    void freshBaseWidgetOffersNoValue();
    void dataFieldIsReadAsItsBytes();
    void overridesAreSeenThroughProperties();
    void dialogAvailabilityFlagsAreReadOnlyProperties();
    void pageBasesReportTheirOwnClassNames_data();
    void pageBasesReportTheirOwnClassNames();

    void adapterReadsAndWrites_data();
    void adapterReadsAndWrites();
    void adapterFlags_data();
    void adapterFlags();
    void adapterTableAttributes();
    void captionIsTheLabelTheFormShowsForTheField_data();
    void captionIsTheLabelTheFormShowsForTheField();

    void lineEditTakesAtMost9999Characters();
    void lineEditIsMarkedWhileItsRuleFails();
    void lineEditColoursAlsoWhenTextIsUnchanged();
    void lineEditHidesPlaceholderWhileDisabled();
    void lineEditBuiltInDisabledFormKeepsPlaceholder();

    void checkBoxText_data();
    void checkBoxText();
    void radioButtonPair_data();
    void radioButtonPair();
    void disabledRadioButtonIsCheckedButNotClicked();
    void radioButtonWithoutPairHasNoNoButton();

    void textEditPasteLeavesPlainText();
    void lengthLimit_data();
    void lengthLimit();
    void lengthLimitCutsLoadedTextFromTheEnd();
    void textEditsHoldTheirBytes_data();
    void textEditsHoldTheirBytes();
    void showingTheHeldTextAgainKeepsTheDocument_data();
    void showingTheHeldTextAgainKeepsTheDocument();

    void makeWidgetReadOnlyLocksInputsOnly();

    void designerCollectionOffersNoWidgets();
};

// Each row gives the full expected list and the part of it that can be written. A property that is
// added, renamed, reordered or made read-only therefore fails its row.
void FieldsTest::fieldClassesDeclareTheirProtocol_data()
{
    QTest::addColumn<WidgetFactory>("factory");
    QTest::addColumn<QStringList>("declared");
    QTest::addColumn<QStringList>("writable");

    // KEPFieldEmptySupported has to stay last: the dialog row takes the first seven names and so
    // leaves out just this one.
    const QStringList widgetProperties{"KEPText",          "KEPTextAvailable",      "KEPId",
                                       "KEPTableId",       "KEPTableName",          "KEPData",
                                       "KEPDataSupported", "KEPFieldEmptySupported"};
    QTest::newRow("KEPBaseWidget")
        << WidgetFactory([] { return new KEPBaseWidget; }) << widgetProperties << widgetProperties;
    // A dialog shares the protocol but for the may-stay-empty flag. KEPTextAvailable and
    // KEPDataSupported are declared yet absent from the second list, because they can be read but
    // not set as properties.
    QTest::newRow("KEPBaseDialog")
        << WidgetFactory([] { return new KEPBaseDialog; })
        << QStringList(widgetProperties.mid(0, 7))
        << QStringList{"KEPText", "KEPId", "KEPTableId", "KEPTableName", "KEPData"};
    QTest::newRow("KEPBaseLineEdit")
        << WidgetFactory([] { return new KEPBaseLineEdit; })
        << QStringList{"KEPText", "KEPTextAvailable", "KEPFieldValid", "KEPFieldEmptySupported"}
        << QStringList{"KEPText", "KEPFieldEmptySupported"};
    const QStringList textOnly{"KEPText", "KEPTextAvailable"};
    // These four share one shape: a text that can be read and written, and an availability flag
    // that can only be read.
    const QList<QPair<const char *, WidgetFactory>> textFields{
        {"KEPBaseTextEdit", [] { return new KEPBaseTextEdit; }},
        {"KEPLengthLimitTextEdit", [] { return new KEPLengthLimitTextEdit(10); }},
        {"KEPBaseCheckBox", [] { return new KEPBaseCheckBox; }},
        {"KEPBaseRadioButton", [] { return new KEPBaseRadioButton; }},
    };
    for (const auto &field : textFields)
        QTest::newRow(field.first) << field.second << textOnly << QStringList{"KEPText"};
    // KEPFieldValid and KEPEntryProblem are results the box works out, so the text is the one
    // thing that can be written.
    QTest::newRow("KEPBaseComboBox")
        << WidgetFactory([] { return new KEPBaseComboBox; })
        << QStringList{"KEPText", "KEPTextAvailable", "KEPFieldValid", "KEPEntryProblem"}
        << QStringList{"KEPText"};
}

void FieldsTest::fieldClassesDeclareTheirProtocol()
{
    QFETCH(WidgetFactory, factory);
    QFETCH(QStringList, declared);
    QFETCH(QStringList, writable);

    std::unique_ptr<QWidget> widget(factory());
    QStringList actualWritable;
    // This comparison also fills actualWritable, so it has to come before the next one.
    QCOMPARE(ownPropertyNames(widget->metaObject(), &actualWritable), declared);
    QCOMPARE(actualWritable, writable);
}

void FieldsTest::freshBaseWidgetOffersNoValue()
{
    // The adapter names the class it falls back on in a debug line.
    const KEPTest::DebugLinesOn debugLines;
    KEPBaseWidget widget;
    QCOMPARE(widget.property("KEPTextAvailable").toBool(), false);
    QCOMPARE(widget.property("KEPDataSupported").toBool(), false);
    QCOMPARE(widget.property("KEPId").toLongLong(), 0);

    KEPControlAdapter adapter(&widget);
    // An announced message that does not arrive fails the test, so this line also proves that the
    // fallback was taken. The text must match exactly, including the two blanks and the quotes.
    QTest::ignoreMessage(QtDebugMsg, "KEPControlAdapter::getKEPData  className: \"KEPBaseWidget\"");
    QVERIFY(!adapter.getKEPData().isValid());
    QTest::ignoreMessage(QtDebugMsg, "KEPControlAdapter::setKEPData  className: \"KEPBaseWidget\"");
    adapter.setKEPData(QStringLiteral("x"));
    // With neither text nor data on offer, the write must not leak into the stored values behind
    // the adapter's back.
    QVERIFY(widget.getKEPText().isEmpty());
    QVERIFY(widget.getKEPData().isEmpty());
}

void FieldsTest::dataFieldIsReadAsItsBytes()
{
    KEPBaseWidget widget;
    // The explicit length keeps the leading zero byte. Without it the constructor would stop at
    // that byte and give an empty array.
    const QByteArray bytes("\x00\x01pdf", 5);
    widget.setKEPDataSupported(true);
    widget.setKEPData(bytes);
    // Text and data are both on offer now, so the read below shows which one the adapter prefers:
    // the bytes, not "name".
    widget.setKEPTextAvailable(true);
    widget.setKEPText(QStringLiteral("name"));

    QCOMPARE(widget.property("KEPData").toByteArray(), bytes);
    QCOMPARE(widget.property("KEPText").toString(), QStringLiteral("name"));
    const QVariant value = KEPControlAdapter(&widget).getKEPData();
    // The type is checked by itself because toByteArray would also convert a string, and a text
    // read by mistake could go unnoticed.
    QCOMPARE(value.userType(), int(QMetaType::QByteArray));
    QCOMPARE(value.toByteArray(), bytes);

    KEPControlAdapter(&widget).setKEPData(QByteArray("new"));
    QCOMPARE(widget.getKEPData(), QByteArray("new"));
    // The write follows the same preference as the read and leaves the text alone.
    QCOMPARE(widget.getKEPText(), QStringLiteral("name"));
}

void FieldsTest::overridesAreSeenThroughProperties()
{
    ComputedTextWidget widget;
    widget.setKEPText(QStringLiteral("stored"));
    // Reading through a plain QObject pointer leaves the property system as the only way to the
    // value, which is how code without the class's header sees it. "stored" would come back if the
    // property read the member rather than the virtual getter.
    const QObject *object = &widget;
    QCOMPARE(object->property("KEPText").toString(), QStringLiteral("computed"));
}

void FieldsTest::dialogAvailabilityFlagsAreReadOnlyProperties()
{
    KEPBaseDialog dialog;
    // setProperty returns false for a declared property without a setter. It does so for an
    // undeclared name too, so the getters below confirm that the flags kept their values.
    QVERIFY(!dialog.setProperty("KEPTextAvailable", true));
    QVERIFY(!dialog.setProperty("KEPDataSupported", true));
    QCOMPARE(dialog.isKEPTextAvailable(), false);
    QCOMPARE(dialog.isKEPDataSupported(), false);

    // The C++ setters still work, so a dialog class decides about its flags while code that goes
    // by property names cannot.
    dialog.setKEPTextAvailable(true);
    dialog.setKEPDataSupported(true);
    QCOMPARE(dialog.property("KEPTextAvailable").toBool(), true);
    QCOMPARE(dialog.property("KEPDataSupported").toBool(), true);

    QVERIFY(dialog.setProperty("KEPTableName", QStringLiteral("Declarer_Info")));
    QCOMPARE(dialog.getKEPTableName(), QStringLiteral("Declarer_Info"));
}

void FieldsTest::pageBasesReportTheirOwnClassNames_data()
{
    QTest::addColumn<WidgetFactory>("factory");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("base");
    QTest::newRow("page widget") << WidgetFactory([] { return new KEPPageWidget; })
                                 << "KEPPageWidget"
                                 << "KEPBaseWidget";
    QTest::newRow("page dialog") << WidgetFactory([] { return new KEPPageDialog; })
                                 << "KEPPageDialog"
                                 << "KEPBaseDialog";
}

// A class reports its own name only if it carries its own Q_OBJECT; without it the base's name
// would come back. The names matter because the adapter prints them in its debug lines.
void FieldsTest::pageBasesReportTheirOwnClassNames()
{
    QFETCH(WidgetFactory, factory);
    QFETCH(QString, className);
    QFETCH(QString, base);

    std::unique_ptr<QWidget> page(factory());
    QCOMPARE(QString(page->metaObject()->className()), className);
    QVERIFY(page->inherits(base.toLatin1()));
    // For the page dialog this has no effect, since the flag is read-only there. The text must
    // still make the round trip: availability tells readers whether to use the text and does not
    // block the property.
    page->setProperty("KEPTextAvailable", false);
    page->setProperty("KEPText", QStringLiteral("t"));
    QCOMPARE(page->property("KEPText").toString(), QStringLiteral("t"));
}

// Each row is a read, a write and a second read. An invalid QVariant means there is no value,
// which differs from an empty text. fallbackClass is the class named in the debug line, or empty
// where the widget answers through its own properties and no line is expected.
void FieldsTest::adapterReadsAndWrites_data()
{
    QTest::addColumn<WidgetFactory>("factory");
    QTest::addColumn<QVariant>("expectedRead");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("expectedAfterWrite");
    QTest::addColumn<QString>("fallbackClass");

    QTest::newRow("plain line edit falls back on its text")
        << WidgetFactory([] { return new QLineEdit(QStringLiteral("abc")); })
        << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("xyz"))
        << QVariant(QStringLiteral("xyz")) << "QLineEdit";
    // The fallback reads the current item, "b", but the write of "a" leaves the selection alone
    // although "a" is in the list.
    QTest::newRow("plain combo box is read but never written") << WidgetFactory([] {
        auto *box = new QComboBox;
        box->addItems({"a", "b"});
        box->setCurrentIndex(1);
        return box;
    }) << QVariant(QStringLiteral("b")) << QVariant(QStringLiteral("a"))
                                                               << QVariant(QStringLiteral("b"))
                                                               << "QComboBox";
    // A plain check box or label yields an invalid value before and after the write, so the
    // fallback does not invent an answer from the check state or the caption.
    QTest::newRow("plain check box has no value")
        << WidgetFactory([] { return new QCheckBox; }) << QVariant()
        << QVariant(QStringLiteral("是")) << QVariant() << "QCheckBox";
    QTest::newRow("label has no value")
        << WidgetFactory([] { return new QLabel(QStringLiteral("caption")); }) << QVariant()
        << QVariant(QStringLiteral("x")) << QVariant() << "QLabel";
    // An empty field that does offer its text reads as an empty string, unlike the rows above,
    // where nothing is on offer.
    QTest::newRow("field line edit")
        << WidgetFactory([] { return new KEPBaseLineEdit; }) << QVariant(QString())
        << QVariant(QStringLiteral("张三")) << QVariant(QStringLiteral("张三")) << "";
    // The blank first item stands for no choice, so the untouched box reads as an empty text until
    // the write picks the third item.
    QTest::newRow("field combo box selects the item") << WidgetFactory([] {
        auto *box = new KEPBaseComboBox;
        box->addItems({"", "全职", "兼职"});
        return box;
    }) << QVariant(QString()) << QVariant(QStringLiteral("兼职"))
                                                      << QVariant(QStringLiteral("兼职")) << "";
    // Writing a text that is not in the list keeps the current item; it neither clears the box nor
    // adds an entry.
    QTest::newRow("field combo box ignores a text that is no item")
        << WidgetFactory([] {
               auto *box = new KEPBaseComboBox;
               box->addItems({"", "全职"});
               box->setCurrentIndex(1);
               return box;
           })
        << QVariant(QStringLiteral("全职")) << QVariant(QStringLiteral("兼职"))
        << QVariant(QStringLiteral("全职")) << "";
    // An unchecked box is an answer, "否", and not an empty text.
    QTest::newRow("field check box")
        << WidgetFactory([] { return new KEPBaseCheckBox; }) << QVariant(QStringLiteral("否"))
        << QVariant(QStringLiteral("是")) << QVariant(QStringLiteral("是")) << "";
    QTest::newRow("field text edit")
        << WidgetFactory([] { return new KEPBaseTextEdit; }) << QVariant(QString())
        << QVariant(QStringLiteral("第一行\n第二行")) << QVariant(QStringLiteral("第一行\n第二行"))
        << "";
    // A stored text counts for nothing until it is marked as available: "hidden" is not given out,
    // and the adapter drops to the fallback for the class, which has no value for it.
    QTest::newRow("text field whose text is not available") << WidgetFactory([] {
        auto *widget = new KEPBaseWidget;
        widget->setKEPText(QStringLiteral("hidden"));
        return widget;
    }) << QVariant() << QVariant(QStringLiteral("x")) << QVariant()
                                                            << "KEPBaseWidget";
}

void FieldsTest::adapterReadsAndWrites()
{
    // The adapter names the class it falls back on in a debug line.
    const KEPTest::DebugLinesOn debugLines;
    QFETCH(WidgetFactory, factory);
    QFETCH(QVariant, expectedRead);
    QFETCH(QVariant, written);
    QFETCH(QVariant, expectedAfterWrite);
    QFETCH(QString, fallbackClass);

    std::unique_ptr<QWidget> widget(factory());
    KEPControlAdapter adapter(widget.get());
    // Announces the debug line for one coming call, for example getKEPData with className
    // "QLineEdit". Call it right before the matching adapter call, once per call, since each
    // announcement accounts for one message.
    const auto expectFallback = [&](const char *operation) {
        if (!fallbackClass.isEmpty()) {
            const QString message = QStringLiteral("KEPControlAdapter::%1  className: \"%2\"")
                                        .arg(QLatin1String(operation), fallbackClass);
            QTest::ignoreMessage(QtDebugMsg, message.toUtf8().constData());
        }
    };

    // The read, the write and the second read each print their own line on the fallback path,
    // hence three announcements.
    expectFallback("getKEPData");
    QCOMPARE(adapter.getKEPData(), expectedRead);
    expectFallback("setKEPData");
    adapter.setKEPData(written);
    expectFallback("getKEPData");
    QCOMPARE(adapter.getKEPData(), expectedAfterWrite);
}

void FieldsTest::adapterFlags_data()
{
    QTest::addColumn<WidgetFactory>("factory");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("emptySupported");
    QTest::addColumn<bool>("dataAvailable");

    // Without any of the properties the adapter takes defaults: the field is valid, may not stay
    // empty and has data.
    QTest::newRow("widget without properties")
        << WidgetFactory([] { return new QCheckBox; }) << true << false << true;
    // The adapter goes by property name alone, so properties set at run time on a plain QWidget
    // count like declared ones. The values are the opposite of the defaults, so a property that
    // was overlooked would show.
    QTest::newRow("dynamic properties count") << WidgetFactory([] {
        auto *widget = new QWidget;
        widget->setProperty("KEPFieldValid", false);
        widget->setProperty("KEPFieldEmptySupported", true);
        widget->setProperty("KEPTextAvailable", false);
        return widget;
    }) << false << true << false;
    QTest::newRow("line edit may not stay empty by default")
        << WidgetFactory([] { return new KEPBaseLineEdit; }) << true << false << true;
    QTest::newRow("line edit that may stay empty") << WidgetFactory([] {
        auto *edit = new KEPBaseLineEdit;
        edit->setKEPFieldEmptySupported(true);
        return edit;
    }) << true << true << true;
    // RuleLineEdit rejects any text containing "x". The may-stay-empty flag keeps its default of
    // false, which shows that the two answers do not depend on each other.
    QTest::newRow("line edit whose rule fails") << WidgetFactory([] {
        auto *edit = new RuleLineEdit;
        edit->setText(QStringLiteral("x"));
        return edit;
    }) << false << false << true;
    // Neither text nor data is on offer in a fresh KEPBaseWidget, so no data is available although
    // the field is valid and may stay empty.
    QTest::newRow("composite field") << WidgetFactory([] {
        auto *widget = new KEPBaseWidget;
        widget->setKEPFieldEmptySupported(true);
        return widget;
    }) << true << true << false;
    QTest::newRow("dialog has no may-stay-empty flag")
        << WidgetFactory([] { return new KEPBaseDialog; }) << true << false << false;
}

void FieldsTest::adapterFlags()
{
    QFETCH(WidgetFactory, factory);
    QFETCH(bool, valid);
    QFETCH(bool, emptySupported);
    QFETCH(bool, dataAvailable);

    std::unique_ptr<QWidget> widget(factory());
    const KEPControlAdapter adapter(widget.get());
    QCOMPARE(adapter.isKEPFieldValid(), valid);
    QCOMPARE(adapter.isKEPFieldEmptySupported(), emptySupported);
    QCOMPARE(adapter.isKEPDataAvailable(), dataAvailable);
}

// The argument of the getters is the value to return while nothing has been set. The test covers a
// widget without the properties and a field that declares them.
void FieldsTest::adapterTableAttributes()
{
    QLineEdit plain;
    KEPControlAdapter plainAdapter(&plain);
    QCOMPARE(plainAdapter.getKEPTableId(7), qint64(7));
    QCOMPARE(plainAdapter.getKEPTableName(QStringLiteral("t")), QStringLiteral("t"));
    // A negative id is a real value: it comes back as -3 and is not taken for an unset one.
    plainAdapter.setKEPTableId(-3);
    plainAdapter.setKEPTableName(QStringLiteral("Declarer_Info"));
    QCOMPARE(plainAdapter.getKEPTableId(7), qint64(-3));
    QCOMPARE(plainAdapter.getKEPTableName(QStringLiteral("t")), QStringLiteral("Declarer_Info"));

    KEPBaseWidget field;
    KEPControlAdapter fieldAdapter(&field);
    // A fresh field does declare the id, yet the caller's 9 comes back, so declaring the property
    // does not count as having set it.
    QCOMPARE(fieldAdapter.getKEPTableId(9), qint64(9));
    fieldAdapter.setKEPTableId(42);
    QCOMPARE(field.getKEPTableId(), qint64(42));
    QCOMPARE(fieldAdapter.getKEPTableId(9), qint64(42));
    // The write must land in the declared property. A dynamic one of a slightly different name
    // would leave the field's own getter without the value.
    QVERIFY(field.dynamicPropertyNames().isEmpty());
}

void FieldsTest::captionIsTheLabelTheFormShowsForTheField_data()
{
    QTest::addColumn<FormBuilder>("build");
    QTest::addColumn<QString>("caption");

    // Builders run after this function has returned, so they capture these helpers by value;
    // captures by reference would dangle.
    const auto label = [](const QString &text, QWidget *form) { return new QLabel(text, form); };
    const auto field = [](QWidget *parent) { return new KEPBaseComboBox(parent); };
    // The full-width colon and the two blanks after it are stripped from the caption.
    QTest::newRow("form row, colon and blanks go") << FormBuilder([=](QWidget *form) {
        auto *layout = new QFormLayout(form);
        QWidget *date = field(form);
        layout->addRow(label(QStringLiteral("出生日期：  "), form), date);
        return date;
    }) << "出生日期";
    // Markup, the star and the ASCII colon all go, so what remains is the plain name.
    QTest::newRow("rich text with a required star") << FormBuilder([=](QWidget *form) {
        auto *layout = new QFormLayout(form);
        QWidget *date = field(form);
        layout->addRow(label(QStringLiteral("<span style=\"color:red\">*</span>注册时间:"), form),
                       date);
        return date;
    }) << "注册时间";
    // The buddy sits in a later row and the field's own row has a label too, so neither closeness
    // nor order decides here: an explicit buddy comes first.
    QTest::newRow("buddy wins over the row") << FormBuilder([=](QWidget *form) {
        auto *layout = new QFormLayout(form);
        QWidget *date = field(form);
        QLabel *buddy = label(QStringLiteral("回国时间"), form);
        buddy->setBuddy(date);
        layout->addRow(label(QStringLiteral("其他"), form), date);
        layout->addRow(buddy);
        return date;
    }) << "回国时间";
    // One row of five cells: label, line edit, label, field, field. The argument picks the column
    // whose field is asked for, so both rows below test the same layout.
    const auto grid = [=](int fieldColumn) {
        return FormBuilder([=](QWidget *form) {
            auto *layout = new QGridLayout(form);
            layout->addWidget(label(QStringLiteral("姓名"), form), 0, 0);
            layout->addWidget(new QLineEdit(form), 0, 1);
            layout->addWidget(label(QStringLiteral("出生日期"), form), 0, 2);
            QWidget *date = field(form);
            layout->addWidget(date, 0, 3);
            layout->addWidget(field(form), 0, 4);
            return layout->itemAtPosition(0, fieldColumn)->widget();
        });
    };
    QTest::newRow("grid, the label just left") << grid(3) << "出生日期";
    // Column 4 has a field to its left, not a label. The search does not reach past it to the
    // label in column 2, which belongs to column 3, and the general word for a field without a
    // caption is used.
    QTest::newRow("grid, another field in between") << grid(4) << "此项";
    // Nothing stands to the left of the first field inside the nested layout, so the label of the
    // surrounding form row applies.
    QTest::newRow("period in one form row") << FormBuilder([=](QWidget *form) {
        auto *layout = new QFormLayout(form);
        auto *period = new QHBoxLayout;
        QWidget *from = field(form);
        period->addWidget(from);
        period->addWidget(label(QStringLiteral("结束时间"), form));
        period->addWidget(field(form));
        layout->addRow(label(QStringLiteral("开始时间"), form), period);
        return from;
    }) << "开始时间";
    // For the second field the label just before it in the nested layout wins over the one of the
    // whole row.
    QTest::newRow("period in one form row, its end") << FormBuilder([=](QWidget *form) {
        auto *layout = new QFormLayout(form);
        auto *period = new QHBoxLayout;
        period->addWidget(field(form));
        period->addWidget(label(QStringLiteral("结束时间"), form));
        QWidget *to = field(form);
        period->addWidget(to);
        layout->addRow(label(QStringLiteral("开始时间"), form), period);
        return to;
    }) << "结束时间";
    // A plain QWidget only groups the field for layout, so the search leaves it and finds the
    // label next to the container in the grid.
    QTest::newRow("plain container in a grid cell") << FormBuilder([=](QWidget *form) {
        auto *layout = new QGridLayout(form);
        layout->addWidget(label(QStringLiteral("企业成立时间"), form), 0, 0);
        auto *container = new QWidget(form);
        auto *inner = new QHBoxLayout(container);
        QWidget *date = field(container);
        inner->addWidget(date);
        inner->addStretch();
        layout->addWidget(container, 0, 1);
        return date;
    }) << "企业成立时间";
    // A group box ends the search, so the label beside it is not borrowed for a field inside. The
    // accessible name serves instead.
    QTest::newRow("group box is a part of its own") << FormBuilder([=](QWidget *form) {
        auto *layout = new QFormLayout(form);
        auto *group = new QGroupBox(form);
        auto *inner = new QVBoxLayout(group);
        QWidget *date = field(group);
        date->setAccessibleName(QStringLiteral("获奖年份"));
        inner->addWidget(date);
        layout->addRow(label(QStringLiteral("荣誉"), form), group);
        return date;
    }) << "获奖年份";
    QTest::newRow("no label at all") << FormBuilder([=](QWidget *form) {
        auto *layout = new QVBoxLayout(form);
        QWidget *date = field(form);
        layout->addWidget(date);
        return date;
    }) << "此项";
}

void FieldsTest::captionIsTheLabelTheFormShowsForTheField()
{
    QFETCH(FormBuilder, build);
    QFETCH(QString, caption);
    // The form owns what the builder creates and has to outlive the lookup. It is not shown, so
    // the caption has to come from the structure of the layouts.
    QWidget form;
    const QWidget *field = build(&form);
    QCOMPARE(KEPFieldCaption(field), caption);
}

void FieldsTest::lineEditTakesAtMost9999Characters()
{
    KEPBaseLineEdit edit;
    // One character more than fits: the surplus is cut off instead of the whole text being
    // refused, and the result still counts as valid.
    edit.setKEPText(QString(10000, 'a'));
    QCOMPARE(edit.text().size(), 9999);
    QCOMPARE(edit.property("KEPTextAvailable").toBool(), true);
    QCOMPARE(edit.property("KEPFieldValid").toBool(), true);
}

void FieldsTest::lineEditIsMarkedWhileItsRuleFails()
{
    RuleLineEdit edit;
    // "a" passes and "x" breaks the rule. The Backspace below leaves "a", which is valid again, so
    // the mark must go without any call from outside.
    QTest::keyClicks(&edit, QStringLiteral("ax"));
    QVERIFY(isMarked(&edit));
    QCOMPARE(edit.property("KEPFieldValid").toBool(), false);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QVERIFY(!isMarked(&edit));
    // A sheet set from outside stays when the mark comes and goes.
    const QString own = QStringLiteral("color: green;");
    // Set while the field is unmarked. The final comparison is exact, so removing the mark has to
    // give back this sheet and not an empty one or one with remains of the mark.
    edit.setStyleSheet(own);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    QVERIFY(isMarked(&edit));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.styleSheet(), own);
}

void FieldsTest::lineEditColoursAlsoWhenTextIsUnchanged()
{
    RuleLineEdit edit;
    edit.setKEPText(QStringLiteral("ok"));
    edit.failing = true;
    // QLineEdit does not emit textChanged when the same text is set again, so a mark that hung on
    // that signal alone would stay out. The setter has to check the rule each time.
    edit.setKEPText(QStringLiteral("ok"));
    QVERIFY(isMarked(&edit));
}

void FieldsTest::lineEditHidesPlaceholderWhileDisabled()
{
    QWidget form;
    auto *edit = new KEPBaseLineEdit(&form);
    edit->setPlaceholderText(QStringLiteral("输入手机号码"));
    edit->setEnabled(false);
    // The hint is taken away while the field is disabled and must be remembered, since enabling
    // brings the same words back.
    QVERIFY(edit->placeholderText().isEmpty());
    edit->setEnabled(true);
    QCOMPARE(edit->placeholderText(), QStringLiteral("输入手机号码"));

    // Disabling the form disables the edit as well.
    form.setEnabled(false);
    QVERIFY(edit->placeholderText().isEmpty());
    form.setEnabled(true);
    QCOMPARE(edit->placeholderText(), QStringLiteral("输入手机号码"));
}

void FieldsTest::lineEditBuiltInDisabledFormKeepsPlaceholder()
{
    QWidget form;
    // Disabling the form before the edit exists means the edit starts out disabled and sees no
    // change from enabled to disabled. A hint set in that state must not be replaced by an older,
    // empty one when the form is enabled.
    form.setEnabled(false);
    auto *edit = new KEPBaseLineEdit(&form);
    edit->setPlaceholderText(QStringLiteral("hint"));
    form.setEnabled(true);
    QCOMPARE(edit->placeholderText(), QStringLiteral("hint"));
}

// "是" is the one text here that checks the box. Anything else, "yes" and the empty text included,
// unchecks it, and each unchecking row starts checked so that the change is visible.
void FieldsTest::checkBoxText_data()
{
    QTest::addColumn<bool>("initiallyChecked");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("checked");
    QTest::newRow("yes checks") << false << "是" << true;
    QTest::newRow("no unchecks") << true << "否" << false;
    QTest::newRow("empty unchecks") << true << "" << false;
    QTest::newRow("other text unchecks") << true << "yes" << false;
}

void FieldsTest::checkBoxText()
{
    QFETCH(bool, initiallyChecked);
    QFETCH(QString, written);
    QFETCH(bool, checked);

    KEPBaseCheckBox box;
    box.setChecked(initiallyChecked);
    box.setProperty("KEPText", written);
    QCOMPARE(box.isChecked(), checked);
    // The text read back follows the check state and not what was written: after "yes" it is "否".
    QCOMPARE(box.property("KEPText").toString(),
             checked ? QStringLiteral("是") : QStringLiteral("否"));
}

// The initial and after columns use the same code for the pair's state. The click columns stay at
// 0 throughout, because a written answer must not look like one given by the user.
void FieldsTest::radioButtonPair_data()
{
    QTest::addColumn<int>("initial"); // 0 none, 1 yes, 2 no
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("yesClicks");
    QTest::addColumn<int>("noClicks");

    QTest::newRow("neither checked reads empty") << 0 << "x" << 0 << "" << 0 << 0;
    // An exclusive QButtonGroup refuses setChecked(false) on its checked button, so clearing an
    // answer takes more than that call.
    QTest::newRow("empty text unchecks yes") << 1 << "" << 0 << "" << 0 << 0;
    QTest::newRow("empty text unchecks no") << 2 << "" << 0 << "" << 0 << 0;
    // A written answer is no click: what a click does is the user's choice.
    QTest::newRow("yes checks without a click") << 0 << "是" << 1 << "是" << 0 << 0;
    // The text is written to the yes button although the button to be checked is its partner. One
    // field thus stands for both buttons.
    QTest::newRow("no checks the partner without a click") << 1 << "否" << 2 << "否" << 0 << 0;
    QTest::newRow("yes again checks without a click") << 1 << "是" << 1 << "是" << 0 << 0;
}

void FieldsTest::radioButtonPair()
{
    QFETCH(int, initial);
    QFETCH(QString, written);
    QFETCH(int, after);
    QFETCH(QString, read);
    QFETCH(int, yesClicks);
    QFETCH(int, noClicks);

    QWidget form;
    auto *yes = new KEPBaseRadioButton(&form);
    auto *no = new QRadioButton(&form);
    // The group is exclusive by default and does not own its buttons; they belong to the form.
    QButtonGroup group;
    group.addButton(yes);
    group.addButton(no);
    if (initial == 1)
        yes->setChecked(true);
    if (initial == 2)
        no->setChecked(true);
    // The spies start after the initial state is set, so they cover the written text alone.
    QSignalSpy yesSpy(yes, &QAbstractButton::clicked);
    QSignalSpy noSpy(no, &QAbstractButton::clicked);

    yes->setProperty("KEPText", written);
    QCOMPARE(yes->isChecked(), after == 1);
    QCOMPARE(no->isChecked(), after == 2);
    QCOMPARE(yes->property("KEPText").toString(), read);
    QCOMPARE(yesSpy.count(), yesClicks);
    QCOMPARE(noSpy.count(), noClicks);
}

void FieldsTest::disabledRadioButtonIsCheckedButNotClicked()
{
    QWidget form;
    auto *yes = new KEPBaseRadioButton(&form);
    auto *no = new QRadioButton(&form);
    QButtonGroup group;
    group.addButton(yes);
    group.addButton(no);
    yes->setEnabled(false);
    QSignalSpy clicks(yes, &QAbstractButton::clicked);
    // Qt ignores click() on a disabled button, so a setter built on it would leave the answer
    // unset in a locked form. Setting the state directly works whether the button is enabled or
    // not.
    yes->setKEPText(QStringLiteral("是"));
    QVERIFY(yes->isChecked());
    QCOMPARE(clicks.count(), 0);
}

void FieldsTest::radioButtonWithoutPairHasNoNoButton()
{
    QWidget form;
    auto *alone = new KEPBaseRadioButton(&form);
    // Without a partner there is no button that could stand for "否", so the text is dropped and
    // the field reads as unanswered.
    alone->setKEPText(QStringLiteral("否"));
    QCOMPARE(alone->getKEPText(), QString());

    auto *yes = new KEPBaseRadioButton(&form);
    QButtonGroup group;
    group.addButton(yes);
    // Together with yes this makes three buttons, and neither of the other two is clearly the "no"
    // one.
    for (int i = 0; i < 2; ++i)
        group.addButton(new QRadioButton(&form));
    group.buttons().at(2)->setChecked(true);
    // The write must not guess a partner or disturb the present choice: the third button stays
    // checked, and the field still reads empty instead of "否".
    yes->setKEPText(QStringLiteral("否"));
    QCOMPARE(yes->getKEPText(), QString());
    QVERIFY(group.buttons().at(2)->isChecked());
}

void FieldsTest::textEditPasteLeavesPlainText()
{
    KEPBaseTextEdit edit;
    edit.setKEPText(QStringLiteral("前"));
    edit.moveCursor(QTextCursor::End);
    auto *mime = new QMimeData;
    // The clipboard offers HTML and plain text at once. A QTextEdit that accepts rich text would
    // take the HTML and bring in bold and italics.
    mime->setHtml(QStringLiteral("<b>粗体</b><i>斜体</i>"));
    mime->setText(QStringLiteral("粗体斜体"));
    // The clipboard takes ownership of the object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    edit.paste();

    QCOMPARE(edit.getKEPText(), QStringLiteral("前粗体斜体"));
    // One character loaded and four pasted make positions 1 to 5. charFormat describes the
    // character before the cursor, so the loop starts at 1 and covers the first character as well.
    for (int position = 1; position <= 5; ++position) {
        QTextCursor cursor(edit.document());
        cursor.setPosition(position);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
        QCOMPARE(cursor.charFormat().fontItalic(), false);
    }
    QCOMPARE(edit.textCursor().position(), 5);
}

// The limit counts characters other than ASCII blanks, tabs and line breaks. What exceeds it is
// cut from the text just before the cursor, so new input gives way and older text stays.
void FieldsTest::lengthLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");

    // "ab cd" has four counted characters and "e" makes five, so the limit is met. The four
    // white-space characters after it cost nothing, and the cursor ends at 5 + 5 = 10.
    QTest::newRow("white space is free") << 5 << "ab cd" << 5 << "e \n\t "
                                         << "ab cde \n\t " << 10;
    QTest::newRow("a character over the limit at the end goes") << 5 << "abcde" << 5 << "f"
                                                                << "abcde" << 5;
    QTest::newRow("a character typed inside goes, the cursor stays") << 5 << "abcde" << 2 << "X"
                                                                     << "abcde" << 2;
    // Four counted characters plus "e" and "f" make six, so "f" goes and the blank before it
    // stays. Nine characters remain, with the cursor behind them.
    QTest::newRow("spaces and line breaks survive a cut") << 5 << "a b\nc d" << 7 << "e f"
                                                          << "a b\nc de " << 9;
    // Two and six make eight counted characters, two over the limit, so "g" and "h" are removed
    // and not the whole paste.
    QTest::newRow("a pasted run loses only its excess") << 6 << "ab" << 2 << "cdefgh"
                                                        << "abcdef" << 6;
    // Three and three make six, two over the limit. The cut takes "z" and "y" back from the
    // cursor, which leaves "x" in front and the old "abc" untouched, though it lies at the end of
    // the text.
    QTest::newRow("a paste at the start cuts before the cursor only") << 4 << "abc" << 0 << "xyz"
                                                                      << "xabc" << 1;
    // Unlike an ASCII blank, U+3000 uses up one of the three places, so there is no room for "c".
    QTest::newRow("full-width space counts") << 3 << "a\u3000b" << 3 << "c"
                                             << "a\u3000b" << 3;
    // The emoji takes two QChar units. Removing just one would leave half a surrogate pair in the
    // text.
    QTest::newRow("a character outside the basic plane goes as a whole")
        << 2 << "ab" << 2 << "\U0001F600"
        << "ab" << 2;
    // 299 letters and three free characters make 302 positions. "y" is the 300th counted
    // character, so nothing is cut and the cursor moves on to 303.
    QTest::newRow("exactly the limit is left alone")
        << 300 << QString(299, 'x') + "  \n"
        << 302 << "y" << QString(299, 'x') + "  \ny" << 303;
}

void FieldsTest::lengthLimit()
{
    QFETCH(int, limit);
    QFETCH(QString, initial);
    QFETCH(int, cursor);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);
    QFETCH(int, expectedCursor);

    KEPLengthLimitTextEdit edit(limit);
    edit.setPlainText(initial);
    QCOMPARE(edit.toPlainText(), initial);
    // textCursor returns a copy, so the moved cursor has to be handed back to the edit.
    QTextCursor position = edit.textCursor();
    position.setPosition(cursor);
    edit.setTextCursor(position);
    // Created after the text is loaded, since loading it emits textChanged as well.
    QSignalSpy changes(&edit, &QTextEdit::textChanged);

    edit.insertPlainText(inserted);
    QCOMPARE(edit.getKEPText(), expected);
    QCOMPARE(edit.textCursor().position(), expectedCursor);
    // The user's own change is announced once; the correction is silent.
    QCOMPARE(changes.count(), 1);
}

void FieldsTest::lengthLimitCutsLoadedTextFromTheEnd()
{
    KEPLengthLimitTextEdit edit(5);
    edit.setProperty("KEPText", QStringLiteral("一二 三四\n五六七"));
    // Seven counted characters against a limit of five: the last two go, while the blank and the
    // line break do not count and stay.
    QCOMPARE(edit.getKEPText(), QStringLiteral("一二 三四\n五"));

    QTest::keyClicks(&edit, QStringLiteral("a"));
    // The typed letter is the sixth counted character, so one has to go. The count is checked
    // rather than the text, which leaves open where the cursor stood after loading.
    QCOMPARE(edit.getKEPText().remove(' ').remove('\n').size(), 5);
}

void FieldsTest::textEditsHoldTheirBytes_data()
{
    QTest::addColumn<int>("limit"); // 0: a free text field
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expected");

    // A limit of 10 counted characters: 1 KiB.
    const QString ten = QStringLiteral("一二三四五六七八九十");
    // The ten characters take three bytes each in UTF-8, 30 in all, so 994 blanks fill the field
    // to exactly 1024 bytes.
    const QString room = ten + QString(1024 - 30, ' ');
    QTest::newRow("typed blanks past the bytes go") << 10 << false << room << " " << room;
    // Blanks are free under the character limit, so the bytes alone stop this run: 994 of the 2000
    // fit.
    QTest::newRow("a pasted run of blanks is cut at the bytes")
        << 10 << true << ten << QString(2000, ' ') << room;
    // 30 + 497 + 497 = 1024, so everything fits to the last byte.
    QTest::newRow("pasted blanks and line ends up to the bytes are kept")
        << 10 << true << ten << QString(497, ' ') + QString(497, '\n')
        << ten + QString(497, ' ') + QString(497, '\n');
    // 1021 bytes leave room for one three-byte character. The second would need bytes 1025 to 1027
    // and is dropped.
    QTest::newRow("a character that fits whole is kept, the next goes")
        << 10 << false << QString(1021, ' ') << QStringLiteral("一二")
        << QString(1021, ' ') + QStringLiteral("一");
    // The emoji needs four bytes where three are left, so nothing of it may stay.
    QTest::newRow("a pasted character outside the basic plane goes whole")
        << 10 << true << QString(1021, '\t') << QStringLiteral("\U0001F600") << QString(1021, '\t');
    // Three emoji of four bytes and two joiners of three make 18 bytes, and 17 are free. The first
    // emoji alone would fit, but the sequence is one visible character and goes as one.
    QTest::newRow("a joined emoji goes whole")
        << 10 << true << QString(1024 - 17, ' ')
        << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") << QString(1024 - 17, ' ');
    // 1 MiB without a limit.
    const QString mebibyte = QString((1 << 20) - 2, 'a');
    QTest::newRow("a free field takes a paste up to its bytes")
        << 0 << true << mebibyte << "bc" << mebibyte + "bc";
    QTest::newRow("a free field cuts a paste at its bytes")
        << 0 << true << mebibyte << "bcd" << mebibyte + "bc";
    QTest::newRow("a free field keeps no half character")
        << 0 << true << mebibyte << QStringLiteral("一") << mebibyte;
    QTest::newRow("a free field cuts what is typed past its bytes") << 0 << false << mebibyte + "bc"
                                                                    << "d" << mebibyte + "bc";
}

// What the user types or pastes into a text field stays within the field's
// bytes (a limited field 8 bytes a counted character in whole KiB, a free
// one 1 MiB), cut at whole characters; a stored text is shown as it stands.
void FieldsTest::textEditsHoldTheirBytes()
{
    QFETCH(int, limit);
    QFETCH(bool, pasted);
    QFETCH(QString, initial);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);

    const std::unique_ptr<KEPBaseTextEdit> edit =
        limit == 0 ? std::make_unique<KEPBaseTextEdit>()
                   : std::make_unique<KEPLengthLimitTextEdit>(limit);
    // The bound comes from KEPTextBounds while the rows spell out their own sizes, so a change to
    // one without the other shows up here.
    const qint64 bound =
        limit == 0 ? KEPTextBounds::kMostFreeTextBytes : KEPTextBounds::limitedTextBytes(limit);
    edit->setProperty("KEPText", initial);
    QCOMPARE(edit->getKEPText(), initial);
    edit->moveCursor(QTextCursor::End);
    if (pasted) {
        QApplication::clipboard()->setText(inserted);
        // Pasting and typing reach the edit by different routes, and both have to respect the
        // bytes. The shortcut uses the clipboard, while the other branch sends one key event that
        // carries the whole text.
        QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::sendKeyEvent(QTest::Press, edit.get(), Qt::Key_unknown, inserted, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, edit.get(), Qt::Key_unknown, inserted, Qt::NoModifier);
    }
    // Comparing sizes first reports a wrong length as two numbers before texts of up to a mebibyte
    // are compared.
    QCOMPARE(edit->getKEPText().size(), expected.size());
    QCOMPARE(edit->getKEPText(), expected);
    QVERIFY(edit->getKEPText().toUtf8().size() <= bound);

    // A stored text beyond the bytes is shown as it stands.
    const QString stored = expected + QString(5, ' ');
    // Blanks do not count towards the character limit, so nothing but the byte bound could shorten
    // this text, and that bound applies to input and not to loading.
    edit->setProperty("KEPText", stored);
    QCOMPARE(edit->getKEPText(), stored);
}

// The kept column tells whether the second write may leave the document alone. The rows that say
// false differ in content, or hold characters that the edit does not give back as written.
void FieldsTest::showingTheHeldTextAgainKeepsTheDocument_data()
{
    QTest::addColumn<int>("limit"); // 0: no limit
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("again");
    QTest::addColumn<bool>("kept");

    QTest::newRow("the same text") << 0 << "一二 三四\n五"
                                   << "一二 三四\n五" << true;
    QTest::newRow("another text") << 0 << "一二三"
                                  << "一二四" << false;
    QTest::newRow("the same text within the limit") << 5 << "一二 三"
                                                    << "一二 三" << true;
    // The edit shows the text cut to five counted characters, which differs from what is written
    // again. It must still see that the cut would give the same result, or each refresh would
    // reset the user's cursor.
    QTest::newRow("a stored text over the limit") << 5 << "一二 三四\n五六七"
                                                  << "一二 三四\n五六七" << true;
    QTest::newRow("over the limit with a character outside the basic plane")
        << 3 << "a\U0001F600bc"
        << "a\U0001F600bc" << true;
    // Both texts are cut to five characters and part at the fifth, so the document has to change.
    QTest::newRow("over the limit, another text") << 5 << "一二三四五六"
                                                  << "一二三四六五" << false;
    QTest::newRow("a no-break space the cut takes") << 3 << "abc\u00a0"
                                                    << "abc\u00a0" << false;
    // The document gives line breaks back as a single "\n", so the held text differs from the
    // written one and the text is loaded anew.
    QTest::newRow("a carriage return") << 5 << "ab\r\ncd"
                                       << "ab\r\ncd" << false;
}

void FieldsTest::showingTheHeldTextAgainKeepsTheDocument()
{
    QFETCH(int, limit);
    QFETCH(QString, shown);
    QFETCH(QString, again);
    QFETCH(bool, kept);

    // The return type is spelled out because the two branches make pointers to different classes,
    // from which a lambda cannot deduce one type.
    const auto makeEdit = [limit]() -> std::unique_ptr<KEPBaseTextEdit> {
        if (limit == 0)
            return std::make_unique<KEPBaseTextEdit>();
        return std::make_unique<KEPLengthLimitTextEdit>(limit);
    };
    const std::unique_ptr<KEPBaseTextEdit> edit = makeEdit();
    edit->setProperty("KEPText", shown);
    QTextCursor cursor = edit->textCursor();
    // Loading a text puts the cursor back at the start, so a position away from it reveals whether
    // the document was replaced.
    cursor.setPosition(2);
    edit->setTextCursor(cursor);
    // The revision grows with edits to the document, so it also gives away a reload that ends in
    // the same text.
    const int revision = edit->document()->revision();

    edit->setProperty("KEPText", again);
    // Whatever the edit did, it shows what a fresh edit shows for the text.
    const std::unique_ptr<KEPBaseTextEdit> fresh = makeEdit();
    fresh->setProperty("KEPText", again);
    QCOMPARE(edit->getKEPText(), fresh->getKEPText());
    // The text it already shows leaves the document, and the user's cursor,
    // as they were.
    QCOMPARE(edit->document()->revision() == revision, kept);
    if (kept)
        QCOMPARE(edit->textCursor().position(), 2);
}

void FieldsTest::makeWidgetReadOnlyLocksInputsOnly()
{
    QWidget root;
    auto *layout = new QVBoxLayout(&root);
    auto *group = new QGroupBox(&root);
    auto *inner = new QVBoxLayout(group);
    // These widgets are created without a parent; adding them to a layout below hands them to the
    // group box or the root, which then deletes them.
    auto *line = new KEPBaseLineEdit;
    auto *kept = new QLineEdit;
    kept->setObjectName(QStringLiteral("keep"));
    auto *text = new QTextEdit;
    auto *combo = new QComboBox;
    auto *radio = new QRadioButton;
    auto *check = new QCheckBox;
    auto *button = new QPushButton(QStringLiteral("保存"));
    auto *label = new QLabel(QStringLiteral("名称"));
    // The text inputs and the combo box sit inside the group box, so they are reached only if the
    // walk goes into nested containers.
    for (QWidget *widget : QList<QWidget *>{line, kept, text, combo})
        inner->addWidget(widget);
    for (QWidget *widget : QList<QWidget *>{radio, check, button, label})
        layout->addWidget(widget);
    layout->addWidget(group);
    // The edit to be spared is left out, since renaming it would lose the name "keep". The other
    // widgets get names that differ from it.
    for (QWidget *widget : QList<QWidget *>{line, text, combo, radio, check, button, label, group})
        widget->setObjectName(widget->metaObject()->className());

    QVERIFY(KEPControls::makeWidgetReadOnly(&root, QStringLiteral("keep")));
    QVERIFY(line->isReadOnly());
    QVERIFY(!kept->isReadOnly());
    QVERIFY(text->isReadOnly());
    // Combo boxes, radio buttons and check boxes have no such read-only mode as the text inputs,
    // so they are locked by being disabled.
    QVERIFY(!combo->isEnabled());
    QVERIFY(!radio->isEnabled());
    QVERIFY(!check->isEnabled());
    QVERIFY(button->isEnabled());
    QVERIFY(label->isEnabled());
    // Disabling a container would disable what is inside it too, including the edit that is to be
    // spared, so the lock has to be set on the inputs one by one.
    QVERIFY(group->isEnabled());
    QVERIFY(root.isEnabled());
}

void FieldsTest::designerCollectionOffersNoWidgets()
{
    // The path of the built library comes from the environment, so the test needs that variable
    // set. If loading fails, the check below prints the loader's reason.
    QPluginLoader loader(qEnvironmentVariable("KEP_BASECONTROLS_LIBRARY"));
    QObject *instance = loader.instance();
    QVERIFY2(instance, qPrintable(loader.errorString()));
    QCOMPARE(QString(instance->metaObject()->className()),
             QStringLiteral("KEPBaseControlsDesignerPluginCollection"));
    // The cast goes through Qt's interface declaration and gives null if the plugin does not
    // announce the interface. An empty widget list is then the expected answer and not a failed
    // load.
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(instance);
    QVERIFY(collection);
    QVERIFY(collection->customWidgets().isEmpty());
}

// Makes the class known to the shared test runner. The moc include has to follow because a class
// with Q_OBJECT is defined in this source file and not in a header.
KEP_REGISTER_TEST(FieldsTest)
#include "test_fields.moc"
