/*
 * Puts four kinds of date field through five kinds of font or style change and checks that the
 * value set beforehand survives, then checks separately that a calendar's picker grows with its
 * page's font. The data function crosses a list of callables that build a field with a list that
 * change its surroundings, so the test body handles each pair without knowing either. The body's
 * order matters: fill the field, apply the change, then show and compare.
 */
#include "KEPDateComboBoxes.h"
#include "KEPTestRegistry.h"

#include <QApplication>
#include <QListWidget>
#include <QStyleFactory>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

// A date field built on a page, as a form builds it.
using DateFieldOnPage = std::function<KEPBaseComboBox *(QWidget *)>;
Q_DECLARE_METATYPE(DateFieldOnPage)
// What reaches the field's page (and with it the popup) after it was filled.
using PageChange = std::function<void(QWidget *page, QTabWidget *tabs)>;
Q_DECLARE_METATYPE(PageChange)

namespace {

QFont enlargedFont(const QFont &font)
{
    QFont larger = font;
    // Needs a font sized in points, since pointSizeF() is -1 for one sized in pixels; 10 pt
    // becomes 15 pt.
    larger.setPointSizeF(font.pointSizeF() * 1.5);
    return larger;
}

} // namespace

// The picker in a date field's popup is sized again whenever a font or style
// reaches it; none of that may touch the field's value.
class PopupSizingTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this after each data row, even a failed one, so an enlarged application font
    // cannot leak into the next row.
    void cleanup() { QApplication::setFont(m_appFont); }

    void aChangeReachingThePopupKeepsTheValue_data();
    void aChangeReachingThePopupKeepsTheValue();
    void thePickerIsSizedAgainAfterAFontChange();

private:
    const QFont m_appFont = QApplication::font();
};

void PopupSizingTest::aChangeReachingThePopupKeepsTheValue_data()
{
    QTest::addColumn<DateFieldOnPage>("make");
    QTest::addColumn<QString>("value");
    QTest::addColumn<PageChange>("change");
    const QList<std::tuple<const char *, DateFieldOnPage, const char *>> fields = {
        {"calendar", [](QWidget *page) { return new KEPYearMonthDayComboBox(page); }, "1990-03-07"},
        {"calendar with 至今", [](QWidget *page) { return new KEPYearMonthDayNowComboBox(page); },
         "至今"},
        {"years", [](QWidget *page) { return new KEPYearComboBox(page); }, "2020年"},
        {"months", [](QWidget *page) { return new KEPYearMonthComboBox(page); }, "2020-03"},
    };
    const QList<QPair<const char *, PageChange>> changes = {
        // The main page's form puts each page into its tab after the page
        // filled itself.
        {"placed in a styled tab",
         [](QWidget *page, QTabWidget *tabs) {
             // The sheet is set first, so it reaches the already filled field when insertTab()
             // reparents the page.
             tabs->setStyleSheet(QStringLiteral("QWidget { font-size: 15pt; }"));
             tabs->insertTab(0, page, QStringLiteral("1-1. 个人基本信息"));
         }},
        {"page style sheet",
         [](QWidget *page, QTabWidget *) {
             page->setStyleSheet(QStringLiteral("QWidget#page { background: white; }"));
         }},
        {"page font",
         [](QWidget *page, QTabWidget *) { page->setFont(enlargedFont(page->font())); }},
        {"application font",
         [](QWidget *, QTabWidget *) {
             QApplication::setFont(enlargedFont(QApplication::font()));
         }},
        {"widget style",
         [](QWidget *page, QTabWidget *) {
             QStyle *style = QStyleFactory::create(QStringLiteral("Windows"));
             // QWidget::setStyle() takes no ownership, so the page owns the one style its widgets
             // share.
             style->setParent(page);
             // A style set this way does not pass down to child widgets, so each descendant gets
             // it directly.
             for (QWidget *widget : page->findChildren<QWidget *>()) {
                 widget->setStyle(style);
             }
         }},
    };
    for (const auto &field : fields) {
        for (const auto &change : changes) {
            QTest::addRow("%s, %s", std::get<0>(field), change.first)
                << std::get<1>(field) << QString::fromUtf8(std::get<2>(field)) << change.second;
        }
    }
}

void PopupSizingTest::aChangeReachingThePopupKeepsTheValue()
{
    QFETCH(DateFieldOnPage, make);
    QFETCH(QString, value);
    QFETCH(PageChange, change);
    QTabWidget tabs;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    KEPBaseComboBox *field = make(page);
    (new QVBoxLayout(page))->addWidget(field);
    field->setKEPText(value);

    change(page, &tabs);
    // The styled-tab change has already inserted the page, which gave it a parent; the other
    // changes leave that to this step.
    if (page->parent() == nullptr) {
        tabs.addTab(page, QStringLiteral("page"));
    }
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QCOMPARE(field->getKEPText(), value);
    QCOMPARE(field->currentText(), value);
}

void PopupSizingTest::thePickerIsSizedAgainAfterAFontChange()
{
    QWidget page;
    auto *field = new KEPYearMonthDayComboBox(&page);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The first opening gives the size to compare with; the same picker widget is measured again
    // after the font change.
    field->showPopup();
    auto *list = qobject_cast<QListWidget *>(field->view());
    QVERIFY(list != nullptr);
    QWidget *picker = list->itemWidget(list->item(0));
    const QSize before = picker->size();
    field->hidePopup();

    page.setFont(enlargedFont(page.font()));
    field->showPopup();
    // The new size may arrive through later events, so the check is retried while the event loop
    // runs; both dimensions must grow.
    QTRY_VERIFY(picker->width() > before.width() && picker->height() > before.height());
    QVERIFY(picker->width() >= picker->sizeHint().width());
    QVERIFY(picker->height() >= picker->sizeHint().height());
    field->hidePopup();
}

KEP_REGISTER_TEST(PopupSizingTest)
#include "test_popupsizing.moc"
