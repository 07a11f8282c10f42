/*
 * Fills an item-64 declaration through its edit window, then checks what the item's check and the
 * printed report make of the stored rows. FilledWindow does the filling once per test and keeps
 * the values it entered, so that a test can compare against them later. The check test blanks one
 * column in storage, runs the check and looks at the tab it stops on. The report test lays out the
 * print template over the same declaration and searches its text for the entered values.
 */
#include "PageFixtures.h"

#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPPageScrollAreas.h"
#include "KEPReportEngine.h"
#include "KEPReportLoading.h"
#include "KEPResource.h"
#include "KEPTestSupport.h"

#include <QDialog>
#include <QPointer>
#include <QTabWidget>
#include <QtTest>

using namespace PageFixture;

namespace {

// An item-64 window over a declaration filled in through its pages: the
// personal information, the technical level, the enterprise information,
// the studio plan and the closing pages, each saved from its page, beside
// complete lists.
struct FilledWindow
{
    // Declared first, so it is in place before the pages are saved and is destroyed after the
    // other members.
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    QPointer<QDialog> window;
    // What was entered on the two pages, by column name; the report test looks these values up
    // again.
    QHash<QString, QVariant> enterprise;
    QHash<QString, QVariant> studio;

    FilledWindow()
    {
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        storeItem64Lists(declaration);
        window = KEPEditManager::getManager()->createNormalEdit();
        // A constructor cannot fail the test, so it stops here and leaves the pointer null; each
        // test verifies the pointer before using the rest.
        if (window == nullptr) {
            return;
        }
        window->show();
        fillAndSave<Declarer_ImBasicInfo>(window.data(), QStringLiteral("tab_PersonalInfo"));
        fillAndSave<Declarer_ImBasicInfo>(window.data(), QStringLiteral("tab_MainStory"));
        enterprise = fillAndSave<Declarer_ImEntInfo>(window.data(), QStringLiteral("tab_EntInfo"));
        studio =
            fillAndSave<Declarer_ImSkillMasterStudio>(window.data(), QStringLiteral("tab_studio"));
        fillItem64ClosingPages(window.data());
    }
    // The body of a destructor runs before the members go, so the window is closed while the
    // declaration it edits still exists. The QPointer is null if the window is already gone, and
    // deleting null does nothing.
    ~FilledWindow() { delete window; }
};

template <class T> void blankStored(Declaration &declaration, const QString &column)
{
    // Reads the whole row, empties one column and stores it back, so the other columns keep their
    // values. The open page is not touched and still shows the old text.
    T row = declaration.first<T>();
    row.setValue(column, QVariant(QString()));
    declaration.storeFirst(row);
}

// Every text of the laid-out report, in print order.
QString reportText(const QString &databasePath)
{
    KEPDbCredentialsProvider provider;
    KEPReport::ReportEngine engine;
    engine.dataManager()->registerDbCredentialsProvider(&provider);
    QByteArray bytes = KEPReportLoading::pointAtDeclarationFile(
        KEPResource::getResource()->getPrintTemplate(64), databasePath);
    // A template that does not load gives an empty text, in which none of the non-empty values the
    // test looks for can be found.
    if (!engine.loadFromByteArray(&bytes)) {
        return QString();
    }
    QString text;
    for (const KEPReport::LayoutPage &page :
         engine.layout(KEPReport::ReportEngine::kPreviewResolution).pages) {
        for (const KEPReport::LayoutBand &band : page.bands) {
            for (const KEPReport::LayoutItem &item : band.items) {
                // Joined without a separator, so a value split over consecutive items is still
                // found as one piece.
                text += item.text;
            }
        }
    }
    return text;
}

} // namespace

class EnterpriseCheckTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. The mode is static and would
    // otherwise carry over from an earlier test.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // A declaration filled in through the window passes the enterprise and
    // studio steps of the item's check; a required field blanked in the
    // stored row stops the check at its page with the field marked. Rows
    // the item does not offer are never required.
    void theCheckJudgesTheEnterpriseAndStudioPages_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("blanked");
        QTest::addColumn<QString>("failingPage");
        const QString enterprise = Declarer_ImEntInfo::tableName();
        const QString studio = Declarer_ImSkillMasterStudio::tableName();
        // An empty table name blanks nothing, and an empty failing page means that the check has
        // to pass.
        QTest::newRow("complete") << QString() << QString() << QString();
        QTest::newRow("credit code") << enterprise << "creditCode"
                                     << "tab_EntInfo";
        QTest::newRow("bank account") << enterprise << "entBankAccountNum"
                                      << "tab_EntInfo";
        QTest::newRow("description") << enterprise << "entBaseResume"
                                     << "tab_EntInfo";
        // These two columns are blanked as well, yet the check still passes, because item 64 does
        // not show their rows.
        QTest::newRow("hidden certificates") << enterprise << "entInterCert" << QString();
        QTest::newRow("hidden identity") << enterprise << "entIdentity" << QString();
        QTest::newRow("studio name") << studio << "studioName"
                                     << "tab_studio";
        QTest::newRow("studio location") << studio << "studioLocation"
                                         << "tab_studio";
        QTest::newRow("work plan") << studio << "workPlan"
                                   << "tab_studio";
    }
    void theCheckJudgesTheEnterpriseAndStudioPages()
    {
        QFETCH(QString, table);
        QFETCH(QString, blanked);
        QFETCH(QString, failingPage);
        FilledWindow filled;
        QVERIFY(filled.window != nullptr);
        // The row type is a template argument and has to be known at compile time, so the table
        // name selects the call.
        if (table == Declarer_ImEntInfo::tableName()) {
            blankStored<Declarer_ImEntInfo>(filled.declaration, blanked);
        } else if (!table.isEmpty()) {
            blankStored<Declarer_ImSkillMasterStudio>(filled.declaration, blanked);
        }

        const bool passed = KEPFieldCheckService::getService()->checkAll();
        QCOMPARE(passed, failingPage.isEmpty());
        if (passed) {
            // After a passing check the window stands on the top-level page tab4.
            auto *top = child<QTabWidget>(filled.window.data(), QStringLiteral("tabWidget"));
            QCOMPARE(KEPPageScrollAreas::pageOfTab(top, top->currentIndex())->objectName(),
                     QStringLiteral("tab4"));
        } else {
            QVERIFY(child(filled.window.data(), failingPage)->isVisible());
            // The input carries the name of its column, so the blanked column also finds the
            // widget that must be marked.
            QVERIFY(isMarked(child(filled.window.data(), blanked)));
        }
    }

    void theReportShowsTheEnterpriseAndTheStudio()
    {
        FilledWindow filled;
        QVERIFY(filled.window != nullptr);
        const QString text = reportText(filled.declaration.path());
        for (const char *column :
             {"creditCode", "entBankOfDeposit", "entContactPerson", "entBaseResume"}) {
            const QString value = filled.enterprise.value(QLatin1String(column)).toString();
            // Any text contains the empty string, so an empty or missing value would pass the
            // search unnoticed; it is ruled out first.
            QVERIFY2(!value.isEmpty() && text.contains(value), column);
        }
        for (const char *column : {"studioName", "studioLocation", "workPlan"}) {
            const QString value = filled.studio.value(QLatin1String(column)).toString();
            QVERIFY2(!value.isEmpty() && text.contains(value), column);
        }
        // The name taken over from the basic information reached the report.
        const QString name = filled.declaration.first<Declarer_ImEntInfo>().enterpriseName;
        QVERIFY(!name.isEmpty());
        QVERIFY(text.contains(name));
    }
};

// The class is declared in a source file, so its meta-object code has to be included below for
// Q_OBJECT to link.
KEP_REGISTER_PAGE_TEST(EnterpriseCheckTest)
#include "test_enterprisecheck.moc"
