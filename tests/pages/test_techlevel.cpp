/*
 * Tests the page that edits the mainTechLevel column: its state on an empty declaration, the width
 * its guidance may take, and what a save changes. Pages are created by class name and their
 * widgets found by object name, after the Declaration has been opened. The saving test compares
 * the whole stored row with the one it put in, so a change to another column fails as well.
 */
#include "PageFixtures.h"

#include "ImMainTechLevelPage.h"
#include "KEPTestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextEdit>
#include <QtTest>

using namespace PageFixture;

class MainTechLevelPageTest : public QObject
{
    Q_OBJECT

private slots:
    void openingAnEmptyDeclarationWritesNothing()
    {
        Declaration declaration;
        // Starts counting once the declaration is open, which leaves the writes of building and
        // showing the page.
        WriteCounter counter;
        auto page = makeShownPage(QStringLiteral("ImMainTechLevelPage"));
        QCOMPARE(counter.writes(), 0);
        QCOMPARE(declaration.count<Declarer_ImBasicInfo>(), 0);
        auto *edit = child<QTextEdit>(page.get(), QStringLiteral("mainTechLevel"));
        QVERIFY(edit->toPlainText().isEmpty());
        QCOMPARE(edit->placeholderText(), QStringLiteral("请输入"));
    }

    void theGuidanceTakesAtMostHalfTheDesignWidth()
    {
        Declaration declaration;
        auto page = makeShownPage(QStringLiteral("ImMainTechLevelPage"));
        auto *label = child<QLabel>(page.get(), QStringLiteral("label_mainTechLevel"));
        QCOMPARE(label->maximumWidth(), 586);
        // Offers the label far more room than its maximum; the events then carry out the layout
        // before the width is read.
        page->resize(1900, 1000);
        QCoreApplication::processEvents();
        QVERIFY(label->width() <= 586);
        QVERIFY(label->text().endsWith(QLatin1Char('\n')));
        QCOMPARE(label->text().count(QLatin1Char('\n')), 6);
    }

    void savingChangesOnlyTheTechnicalLevel()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        // Texts in columns this page does not edit, two of them other statements, would reveal a
        // save that dropped them.
        Declarer_ImBasicInfo before;
        before.type_Id = 64;
        before.name = QStringLiteral("李明");
        before.idNumber = QStringLiteral("110101199003071234");
        before.mainTechContri = QStringLiteral("技术贡献");
        before.entOpinion = QStringLiteral("企业意见");
        before.mainTechLevel = QStringLiteral("旧的陈述");
        declaration.storeFirst(before);

        auto page = makeShownPage(QStringLiteral("ImMainTechLevelPage"));
        auto *edit = child<QTextEdit>(page.get(), QStringLiteral("mainTechLevel"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("旧的陈述"));
        edit->setPlainText(QStringLiteral("新的陈述\n第二段"));
        child<QAbstractButton>(page.get(), QStringLiteral("saveButton"))->click();
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));

        const Declarer_ImBasicInfo after = declaration.first<Declarer_ImBasicInfo>();
        QCOMPARE(after.mainTechLevel, QStringLiteral("新的陈述\n第二段"));
        QHash<QString, QVariant> expected = columnValues(before);
        // The new text was compared with what was typed just above, so taking it from the stored
        // row hides nothing.
        expected.insert(QStringLiteral("mainTechLevel"), after.mainTechLevel);
        QCOMPARE(columnValues(after), expected);
    }
};

KEP_REGISTER_PAGE_TEST(MainTechLevelPageTest)
#include "test_techlevel.moc"
