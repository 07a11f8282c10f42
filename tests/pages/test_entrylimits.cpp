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

// The line edits of a window's form pages, each page revealed so that its
// set-up (which gives several fields their limits) has run. A combo box's
// editor is the box's own business.
QList<QLineEdit *> lineEditsOf(QDialog *window)
{
    QList<QLineEdit *> edits;
    for (KEPUnsavedPage *page : KEPUnsavedPage::below(window)) {
        KEPFieldCheckService::getService()->revealPage(page->page());
        for (QLineEdit *edit : page->page()->findChildren<QLineEdit *>()) {
            if (qobject_cast<QComboBox *>(edit->parentWidget()) == nullptr)
                edits << edit;
        }
    }
    return edits;
}

} // namespace

// Every line edit of the six windows cuts at whole characters, so that no
// road leaves half a character at its limit: one a page limited, and one
// that keeps Qt's limit.
class EntryLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyLimitedLineEditCutsWholeCharacters_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<int>("atQtsLimit");
        // The limited edits each window's pages hold today, and those that
        // keep Qt's limit.
        const int counts[] = {30, 37, 57, 71, 40, 57};
        const int atQtsLimit[] = {12, 7, 7, 0, 2, 0};
        for (int i = 0; i < StoredWindows::cases().size(); ++i) {
            QTest::newRow(StoredWindows::cases().at(i).name) << i << counts[i] << atQtsLimit[i];
        }
    }
    void everyLimitedLineEditCutsWholeCharacters()
    {
        QFETCH(int, window);
        QFETCH(int, atLeast);
        QFETCH(int, atQtsLimit);
        const StoredWindows::Case &windowCase = StoredWindows::cases().at(window);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        windowCase.store(declaration);
        QPointer<QDialog> shown(StoredWindows::create(windowCase));
        QVERIFY(shown);
        shown->show();
        settle();

        int limited = 0;
        int keepingQtsLimit = 0;
        QStringList uncut;
        for (const QLineEdit *edit : lineEditsOf(shown)) {
            if (edit->maxLength() < unlimited)
                ++limited;
            else
                ++keepingQtsLimit;
            if (!KEPLengthCut::isInstalled(edit))
                uncut << edit->objectName();
        }
        QVERIFY2(uncut.isEmpty(), qPrintable(uncut.join(QStringLiteral(", "))));
        QVERIFY2(limited >= atLeast,
                 qPrintable(QStringLiteral("%1 limited line edits").arg(limited)));
        QVERIFY2(keepingQtsLimit >= atQtsLimit,
                 qPrintable(QStringLiteral("%1 line edits at Qt's limit").arg(keepingQtsLimit)));

        KEPMessageBox::pushAnswer(KEPMessageBox::SaveChoice::Discard);
        shown->close();
        delete shown.data();
    }
};

KEP_REGISTER_PAGE_TEST(EntryLimitsTest)
#include "test_entrylimits.moc"
