/*
 * Opens each stored window in turn, clicks the add button of every list in it and presses save in
 * the row dialog with nothing entered, or with blanks alone. A handler queued in KEPModalRunner
 * plays the user inside the dialog; the loop around it then checks the table's row count, the
 * bytes of the declaration file and the shown message. windowLists() and StoredWindows::cases()
 * are paired by index. Failures are gathered over the lists of a window and reported together, and
 * after that the dialog classes met are compared with the expected ones.
 */
#include "KEPAutoTableWidget.h"
#include "KEPControlAdapter.h"
#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPPageTestSupport.h"
#include "KEPTestSupport.h"
#include "StoredWindows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <map>

using KEPPageTest::Declaration;

// 保存 in a row dialog in which nothing was filled stores no row: the dialog
// stays open and says so, the list and the file stay as they were.
namespace {

// The row dialogs that each window's lists open, by class, as many as the
// window has lists of that dialog.
using DialogCounts = std::map<QString, int>;

// One window's entry: what is registered before the window opens, and which dialogs its lists must
// lead to. Entries are found by position alone, so one put in the wrong place would be used for
// another window.
struct WindowLists
{
    qint64 plan;
    qint64 subItem;
    DialogCounts dialogs;
};

// By the window's case in StoredWindows::cases(), in its order.
const QVector<WindowLists> &windowLists()
{
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid. The last two entries differ in SharedHaiWaiChuangYeJingLiDialog alone, 11 dialogs
    // against 12.
    static const QVector<WindowLists> lists = {
        {8,
         0,
         {{"ImBasicTechHonorDialog", 1},
          {"ImEduBackgroudDialog", 1},
          {"ImImportantPatentDialog", 1},
          {"ImOrtherHonorDialog", 1},
          {"ImStandardsSettingDialog", 1},
          {"ImTalentCultiDialog", 1},
          {"ImUndertakenBasicTechDialog", 1},
          {"ImWorkExperienceDialog", 1}}},
        {8,
         0,
         {{"ImEduBackgroudDialog", 1},
          {"ImEngTechHonorDialog", 1},
          {"ImOrtherHonorDialog", 1},
          {"ImPatentSoftwareCoprDialog", 1},
          {"ImSocialOrgSituDialog", 1},
          {"ImStandardsSettingDialog", 1},
          {"ImUndertakenEngDialog", 1},
          {"ImWorkExperienceDialog", 1}}},
        {8,
         0,
         {{"ImEduBackgroudDialog", 1},
          {"ImEntHonorDialog", 1},
          {"ImIndepInnProductsDialog", 1},
          {"ImPersonHonorDialog", 1},
          {"ImSocialOrgSituDialog", 1},
          {"ImUndertakenProjectsDialog", 1},
          {"ImWorkExperienceDialog", 1}}},
        {4,
         0x1000,
         {{"TeltCoreTechDialog", 1},
          {"TeltEduBackgroudDialog", 1},
          {"TeltEntHonorDialog", 1},
          {"TeltEnterpriseProductDialog", 1},
          {"TeltPersonHonorDialog", 1},
          {"TeltWorkExperienceDialog", 1}}},
        {1,
         0,
         {{"SharedAwardDialog", 1},
          {"SharedBookDialog", 1},
          {"SharedEduBackgroudDialog", 1},
          {"SharedEnterpriseHonorDialog", 1},
          {"SharedEnterpriseProductDialog", 1},
          {"SharedInvitationReportDialog", 1},
          {"SharedPaperDialog", 1},
          {"SharedPatentDialog", 1},
          {"SharedResearchReportDialog", 1},
          {"SharedWorkAchievementsDialog", 1},
          {"SharedWorkExperienceDialog", 1}}},
        {1,
         0,
         {{"SharedAwardDialog", 1},
          {"SharedBookDialog", 1},
          {"SharedEduBackgroudDialog", 1},
          {"SharedEnterpriseHonorDialog", 1},
          {"SharedEnterpriseProductDialog", 1},
          {"SharedHaiWaiChuangYeJingLiDialog", 1},
          {"SharedInvitationReportDialog", 1},
          {"SharedPaperDialog", 1},
          {"SharedPatentDialog", 1},
          {"SharedResearchReportDialog", 1},
          {"SharedWorkAchievementsDialog", 1},
          {"SharedWorkExperienceDialog", 1}}},
    };
    return lists;
}

// A tab in every line the user can type into, blanks and a line end in
// every text box.
void putBlanks(QWidget *dialog)
{
    // findChildren() goes down through all levels, so fields in nested groups are reached as well.
    // Hidden, disabled and read-only lines are passed over because a user could not type there.
    // The line inside an editable combo box is a child of that box and stays as it is.
    for (QLineEdit *line : dialog->findChildren<QLineEdit *>()) {
        if (line->isVisibleTo(dialog) && line->isEnabledTo(dialog) && !line->isReadOnly() &&
            qobject_cast<QComboBox *>(line->parentWidget()) == nullptr) {
            // setText() puts the tab in directly; as a key press it would by default move the
            // focus instead.
            line->setText(QStringLiteral("\t"));
        }
    }
    for (QTextEdit *text : dialog->findChildren<QTextEdit *>()) {
        if (text->isVisibleTo(dialog) && text->isEnabledTo(dialog) && !text->isReadOnly()) {
            text->setPlainText(QStringLiteral(" \t\n"));
        }
    }
}

// The add button of the list page that holds the table.
QAbstractButton *addButtonOf(KEPAutoTableWidget *table)
{
    // Climbs from the table's parent to the nearest ancestor with an addButton below it. If that
    // ancestor holds a second table, the button cannot be told to belong to this one and the
    // result is null, as it is when no ancestor has such a button. The test fails on null.
    for (QWidget *page = table->parentWidget(); page != nullptr; page = page->parentWidget()) {
        if (auto *add = page->findChild<QAbstractButton *>(QStringLiteral("addButton"))) {
            return page->findChildren<KEPAutoTableWidget *>().size() == 1 ? add : nullptr;
        }
    }
    return nullptr;
}

} // namespace

class EmptyRowTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row, so a read-only mode left on by an earlier test cannot keep the
    // add buttons disabled here.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // Every list of the window: 新增, then 保存 with every field as the
    // dialog opened, or with blanks alone typed into every text field (a
    // tab in each line, blanks and a line end in each text box), which are
    // no entry either. Each dialog of the window's table is met as often as
    // the window has lists of it.
    void savingAnEmptyRowDialogStoresNothing_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("blanks");
        // The test reads both tables at the same index, so unequal lengths would run past the end
        // of one or leave entries unused. A failed QCOMPARE leaves before a data row is added.
        QCOMPARE(windowLists().size(), StoredWindows::cases().size());
        for (int i = 0; i < StoredWindows::cases().size(); ++i) {
            // Two data rows for each window, so six windows give twelve; window 0 is met once with
            // blanks false and once with blanks true.
            QTest::newRow(StoredWindows::cases().at(i).name) << i << false;
            QTest::addRow("%s, blanks alone", StoredWindows::cases().at(i).name) << i << true;
        }
    }
    void savingAnEmptyRowDialogStoresNothing()
    {
        QFETCH(int, window);
        QFETCH(bool, blanks);
        const StoredWindows::Case &windowCase = StoredWindows::cases().at(window);
        const WindowLists &lists = windowLists().at(window);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(lists.plan, windowCase.item, QStringLiteral("李明"),
                                 lists.subItem);
        // A QPointer, since a window may delete itself when closed; it then reads null and the
        // delete at the end does nothing.
        QPointer<QDialog> shown(StoredWindows::create(windowCase));
        QVERIFY(shown != nullptr);
        shown->show();
        KEPTest::settle();

        DialogCounts met;
        QStringList stored;
        for (KEPAutoTableWidget *table : shown->findChildren<KEPAutoTableWidget *>()) {
            KEPFieldCheckService::getService()->revealPage(table);
            KEPTest::settle();
            QAbstractButton *add = addButtonOf(table);
            QVERIFY2(add != nullptr && add->isEnabled(),
                     qPrintable(table->parentWidget()->objectName()));
            const int rows = table->rowCount();
            // The whole file is compared, so a write that leaves the row count alone is noticed
            // too. It must not be empty: two empty reads would be equal and prove nothing.
            const QByteArray before = KEPTest::readFileBytes(declaration.path());
            QVERIFY(!before.isEmpty());
            QString dialogClass;
            bool stayedOpen = false;
            QStringList filled;
            // Queued before the click, because the dialog runs inside add->click(). It refers to
            // variables of this pass of the loop, so it must not outlive the pass.
            KEPModalRunner::pushHandler([&](QDialog *dialog) {
                // Shown here so that isVisible() after the save tells whether the save closed the
                // dialog.
                dialog->show();
                KEPTest::settle();
                dialogClass = QString::fromLatin1(dialog->metaObject()->className());
                if (blanks) {
                    putBlanks(dialog);
                }
                filled.clear();
                // Collects what the fields hold for the failure text alone; it has no part in the
                // verdict. Values that are empty once trimmed are left out, so the blanks typed in
                // do not appear.
                for (QWidget *field : dialog->findChildren<QWidget *>()) {
                    const QVariant value = KEPControlAdapter(field).getKEPData();
                    if (!field->objectName().isEmpty() && field->isVisibleTo(dialog) &&
                        field->isEnabledTo(dialog) && value.isValid() &&
                        !value.toString().trimmed().isEmpty()) {
                        filled << field->objectName() + QLatin1Char('=') + value.toString();
                    }
                }
                auto *save = dialog->findChild<QAbstractButton *>(QStringLiteral("saveButton"));
                if (save != nullptr) {
                    save->click();
                }
                stayedOpen = dialog->isVisible();
                return stayedOpen ? int(QDialog::Rejected) : dialog->result();
            });
            KEPMessageBox::clear();
            add->click();
            KEPModalRunner::clear();
            // If no dialog came, dialogClass is still empty and is counted under an empty name,
            // which the expected table does not have.
            ++met[dialogClass];
            const QStringList said = KEPPageTest::shownTexts();
            // All four must hold: same rows, same bytes, dialog still open, and exactly one
            // message with this wording. A violation is noted and the loop goes on to the next
            // list.
            if (table->rowCount() != rows || KEPTest::readFileBytes(declaration.path()) != before ||
                !stayedOpen || said != QStringList{QStringLiteral("未填写任何内容，无法保存。")}) {
                // The last call fills %4, %5 and %6 in one pass, so a percent sign in a message or
                // a field text is not taken for another place to fill.
                stored << QStringLiteral("%1 (rows %2 of %3, %4, said \"%5\", holding %6)")
                              .arg(dialogClass)
                              .arg(table->rowCount())
                              .arg(rows)
                              .arg(stayedOpen ? QStringLiteral("stayed open")
                                              : QStringLiteral("closed"),
                                   said.join(QStringLiteral("; ")), filled.join(QLatin1Char(' ')));
            }
        }
        QVERIFY2(stored.isEmpty(),
                 qPrintable(QStringLiteral("not refused: ") + stored.join(QStringLiteral(", "))));
        QStringList metNames;
        // std::map yields its keys in order, so both name lists come out sorted alike and can be
        // compared as a whole, with entries such as "SharedBookDialog 1".
        for (const auto &dialog : met) {
            metNames << QStringLiteral("%1 %2").arg(dialog.first).arg(dialog.second);
        }
        QStringList expectedNames;
        for (const auto &dialog : lists.dialogs) {
            expectedNames << QStringLiteral("%1 %2").arg(dialog.first).arg(dialog.second);
        }
        QVERIFY2(metNames == expectedNames, qPrintable(metNames.join(QStringLiteral(", "))));

        // Queued before close(), in case the window asks whether to save.
        KEPMessageBox::pushAnswer(KEPMessageBox::SaveChoice::Discard);
        shown->close();
        delete shown.data();
    }
};

#include "EmptyRowTest.moc"

// The object has no parent; whoever calls this owns it.
QObject *makeEmptyRowTest()
{
    return new EmptyRowTest;
}
