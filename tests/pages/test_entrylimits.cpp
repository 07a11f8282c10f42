#include "KEPDialogs.h"
#include "KEPFieldCheckService.h"
#include "KEPLengthCut.h"
#include "KEPPageTestSupport.h"
#include "KEPTestSupport.h"
#include "KEPUnsavedPage.h"
#include "StoredWindows.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace KEPPageTest;

namespace {

// Qt's maximum length of a line edit nobody limited.
const int unlimited = 32767;

// The limited line edits of a window's form pages, each page revealed so
// that its set-up (which gives several fields their limits) has run. A combo
// box's editor is the box's own business.
QList<QLineEdit *> limitedEditsOf(QDialog *window)
{
    QList<QLineEdit *> edits;
    for (KEPUnsavedPage *page : KEPUnsavedPage::below(window)) {
        KEPFieldCheckService::getService()->revealPage(page->page());
        for (QLineEdit *edit : page->page()->findChildren<QLineEdit *>()) {
            if (edit->maxLength() < unlimited &&
                qobject_cast<QComboBox *>(edit->parentWidget()) == nullptr)
                edits << edit;
        }
    }
    return edits;
}

} // namespace

// Every limited line edit of the six windows cuts at whole characters, so
// that no road leaves half a character at its limit.
class EntryLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyLimitedLineEditCutsWholeCharacters_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("atLeast");
        // The limited edits each window's pages hold today.
        const int counts[] = {30, 37, 57, 71, 40, 57};
        for (int i = 0; i < StoredWindows::cases().size(); ++i) {
            QTest::newRow(StoredWindows::cases().at(i).name) << i << counts[i];
        }
    }
    void everyLimitedLineEditCutsWholeCharacters()
    {
        QFETCH(int, window);
        QFETCH(int, atLeast);
        const StoredWindows::Case &windowCase = StoredWindows::cases().at(window);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        windowCase.store(declaration);
        QPointer<QDialog> shown(StoredWindows::create(windowCase));
        QVERIFY(shown);
        shown->show();
        settle();

        const QList<QLineEdit *> edits = limitedEditsOf(shown);
        QStringList uncut;
        for (const QLineEdit *edit : edits) {
            if (!KEPLengthCut::isInstalled(edit))
                uncut << edit->objectName();
        }
        QVERIFY2(uncut.isEmpty(), qPrintable(uncut.join(QStringLiteral(", "))));
        QVERIFY2(edits.size() >= atLeast,
                 qPrintable(QStringLiteral("%1 limited line edits").arg(edits.size())));

        KEPMessageBox::pushAnswer(KEPMessageBox::SaveChoice::Discard);
        shown->close();
        delete shown.data();
    }
};

KEP_REGISTER_PAGE_TEST(EntryLimitsTest)
#include "test_entrylimits.moc"
