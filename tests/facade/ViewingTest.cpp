/*
 * Checks that a generated declaration file opens for viewing without being changed, and that a
 * file that cannot be viewed is refused with one message telling the cause. The first test spoils
 * a good file through makeFailing() and compares the message box. The second fills the tables,
 * generates a file and lets viewEveryRow() walk through the window, then compares the file's hash.
 * Windows are driven by handlers pushed to KEPModalRunner, so each handler must be in place before
 * the call that opens its window.
 */
#include "KEPAutoTableWidget.h"
#include "KEPDeclarationFile.h"
#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPListPairRunner.h"
#include "KEPPageTestSupport.h"
#include "KEPRecords.h"
#include "KEPStorageManager.h"
#include "KEPTestPictures.h"
#include "KEPTestSupport.h"
#include "KEPViewedFile.h"
#include "QMChuangXinRenCaiMainPage.h"
#include "QMChuangYeRenCaiMainPage.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace KEPPageTest;

// Viewing a generated declaration file of every window: each row of each
// list opens read-only, each attachment in it opens in the viewer, and the
// file keeps its bytes.
namespace {

// One complete row in every table but the header and the registration, so
// that every list of every window shows a row; a photo, where given, in
// every photo column. The number of photo columns filled.
int storeARowInEveryTable(Declaration &declaration, const QByteArray &photo = QByteArray())
{
    const QStringList own = {KEP_Table_Header::tableName(), KEP_Table_Registration::tableName()};
    int photos = 0;
// Expanded once for each record type. The photo column is set by name, and the result of setValue
// decides whether it counts, so types without ZhengJianZhao add nothing. With an empty photo
// setValue is not called at all and the total stays 0.
#define KEP_STORE_FILLED_ROW(T)                                                                    \
    if (!own.contains(T::tableName())) {                                                           \
        T row = filledRecord<T>();                                                                 \
        if (!photo.isEmpty() &&                                                                    \
            KEPRecordDetail::setValue(row, QStringLiteral("ZhengJianZhao"), photo)) {              \
            ++photos;                                                                              \
        }                                                                                          \
        declaration.store(row);                                                                    \
    }
    KEP_FOR_EACH_RECORD(KEP_STORE_FILLED_ROW)
#undef KEP_STORE_FILLED_ROW
    return photos;
}

// The windows of the QiMing items come in through the window manager's test
// seam: no window opens them.
void letTheQiMingWindowsOpen(qint64 plan, qint64 item)
{
    // Other plans keep the window manager's own choice of window.
    if (plan != 1) {
        return;
    }
    // The item is captured by value because the factory runs later, when showEdit opens the
    // window.
    KEPEditManager::setMainPageFactoryForTesting(
        [item](const KEP_Table_Registration &) -> QWidget * {
            if (item == 1) {
                return new QMChuangXinRenCaiMainPage(nullptr);
            }
            // Reached for any item but 1; the test's rows for plan 1 use only items 1 and 2.
            return new QMChuangYeRenCaiMainPage(nullptr);
        });
}

// What viewing every row of the window's lists showed.
struct ListsViewed
{
    // Counted before the rows are looked at, so a list without rows is included.
    int lists = 0;
    // Rows actually opened; one whose edit button is disabled is a fault and is not counted.
    int rows = 0;
    // Attachments for which a viewer title was recorded.
    int documents = 0;
    // What went wrong, list by list.
    QStringList faults;
};

// Walks all lists of the window, including those on tabs not in front, since findChildren searches
// the whole tree. Faults are collected as text instead of ending the walk, so one run tells
// everything that is wrong in a window.
void viewEveryRow(QDialog *window, ListsViewed *viewed)
{
    const QList<KEPAutoTableWidget *> tables = window->findChildren<KEPAutoTableWidget *>();
    for (KEPAutoTableWidget *table : tables) {
        QWidget *page = table->parentWidget();
        // The page is brought to the front first, so that its buttons are read in the state a user
        // would meet.
        KEPFieldCheckService::getService()->revealPage(page);
        settle();
        const QString list = QString::fromLatin1(page->metaObject()->className());
        ++viewed->lists;
        const ButtonStates buttons = buttonsOf(page);
        if (buttons.add || buttons.del) {
            viewed->faults << list + QStringLiteral(": add or delete usable");
        }
        // Every list's table was given a row beforehand, so an empty list means that a stored row
        // is not shown.
        if (table->rowCount() == 0) {
            viewed->faults << list + QStringLiteral(": no rows");
        }
        for (int row = 0; row < table->rowCount(); ++row) {
            table->selectRow(row);
            // The buttons are read again after each selection, because edit depends on the chosen
            // row. A disabled one is passed over before a handler is pushed, as no window would
            // open to use it.
            if (!buttonsOf(page).edit) {
                viewed->faults << list + QStringLiteral(": edit disabled");
                continue;
            }
            ViewedRow seen;
            // Pushed before the click, which opens the row's window and comes back once the
            // handler is done with it. Only then is seen filled. On a list page the button named
            // saveButton is the one that opens the chosen row.
            KEPModalRunner::pushHandler(viewing(&seen));
            clickButton(page, QStringLiteral("saveButton"));
            ++viewed->rows;
            if (!seen.changeable.isEmpty()) {
                viewed->faults << list + QStringLiteral(": changeable ") +
                                      seen.changeable.join(QStringLiteral(", "));
            }
            if (seen.saveEnabled) {
                viewed->faults << list + QStringLiteral(": save usable");
            }
            for (auto it = seen.viewerTitles.cbegin(); it != seen.viewerTitles.cend(); ++it) {
                ++viewed->documents;
                // Titles and document names share their keys. A key without a document name yields
                // an empty string, so a title shown for it counts as a fault too.
                if (it.value() != seen.documentNames.value(it.key())) {
                    viewed->faults
                        << list + QLatin1Char('.') + it.key() + QStringLiteral(": ") + it.value();
                }
            }
        }
    }
    // Back on its tab, each list still opens the row last chosen there.
    for (KEPAutoTableWidget *table : tables) {
        QWidget *page = table->parentWidget();
        KEPFieldCheckService::getService()->revealPage(page);
        settle();
        // currentRow() is -1 in a list without a chosen row, and such a list is passed over here.
        if (table->currentRow() >= 0 && !buttonsOf(page).edit) {
            viewed->faults << QString::fromLatin1(page->metaObject()->className()) +
                                  QStringLiteral(": edit disabled on return");
        }
    }
}

// What lies at the viewed path, or what the viewing meets on its way: each
// a failure at one step of the road (the chosen file, its copy, the
// opening, the header and registration read).
enum class Failing {
    Missing,
    Folder,
    LinkToItself,
    PastTheLargest,
    // The declaration itself stays good; the test makes the cache folder unusable instead.
    CopyFolderNotMade,
    JournalBeside,
    NoDatabase,
    ViewUnderATableName,
    NoHeaderTable,
    OtherHeaderKind,
    NoRegistration,
    UnknownPlan,
};

// A generated declaration at the path, with what the row changes in it.
void makeFailing(Failing failing, const QString &path)
{
    // Starts from a complete declaration that was generated normally, so the one change made below
    // is the only reason for the refusal.
    Declaration working;
    working.registerItem(8, 64, QStringLiteral("被查看人"));
    QCOMPARE(KEPDeclarationFile::generate(working.path(), path).cause, KEPCause::None);
    // Opened for the cases that change the contents by SQL; the others work on the path alone.
    const auto file = KEPStorageManager::instance()->openStorageWrapper(path);
    QVERIFY(file);
    KEPStorage &storage = *file->storage();
    switch (failing) {
    case Failing::Missing:
        QVERIFY(QFile::remove(path));
        break;
    case Failing::Folder:
        QVERIFY(QFile::remove(path) && QDir().mkdir(path));
        break;
    case Failing::LinkToItself:
        // The file has to go first, since the link takes its name. Following the link leads back
        // to itself and never reaches a file.
        QVERIFY(QFile::remove(path) && QFile::link(path, path));
        break;
    case Failing::PastTheLargest:
        // Exactly one byte over the limit, so a comparison that is off by one would be noticed.
        QVERIFY(QFile::resize(path, KEPViewedFile::kMostBytes + 1));
        break;
    case Failing::CopyFolderNotMade:
        break;
    case Failing::JournalBeside:
        // SQLite gives its rollback journal the database's name with "-journal" added, so this
        // looks like a write that has not finished.
        QVERIFY(KEPTest::writeFileBytes(path + QStringLiteral("-journal"), QByteArray(512, 1)));
        break;
    case Failing::NoDatabase:
        // 12288 bytes, a whole number of 4096-byte pages, so the contents and not an odd size make
        // it unreadable as a database.
        QVERIFY(KEPTest::writeFileBytes(path, QByteArray(3 * 4096, 'x')));
        break;
    case Failing::ViewUnderATableName:
        // The name can still be queried and has an id column; only its kind, a view instead of a
        // table, differs.
        storage.exec("DROP TABLE Declarer_Paper; CREATE VIEW Declarer_Paper AS SELECT 1 AS id");
        break;
    case Failing::NoHeaderTable:
        storage.exec("DROP TABLE KEP_Table_Header");
        break;
    case Failing::OtherHeaderKind:
        storage.exec("UPDATE KEP_Table_Header SET ShuJuKuMingCheng = 'OTHER_CLIENT'");
        break;
    case Failing::NoRegistration:
        storage.exec("DELETE FROM KEP_Table_Registration");
        break;
    case Failing::UnknownPlan:
        storage.exec("UPDATE KEP_Table_Registration SET JiHuaLeiXingBianMa = 99");
        break;
    }
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the enum. The macro has to stand outside any namespace
// and before the first use of the type in a test table.
Q_DECLARE_METATYPE(Failing)

class ViewingTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every data row. The factory is static state, so one set for a plan 1 row would
    // otherwise still be in force for the rows that follow.
    void cleanup() { KEPEditManager::setMainPageFactoryForTesting({}); }

    // Each failure is told with the cause the step that met it found, in
    // the viewing's words; only a file SQLite cannot read under the
    // client's key is called damaged.
    void eachStepOfTheViewingTellsItsOwnCause_data()
    {
        QTest::addColumn<Failing>("failing");
        QTest::addColumn<QString>("title");
        // %path is the viewed file, %cache the cache folder; a text ending
        // in "…" is the box's beginning.
        QTest::addColumn<QString>("text");
        // All rows share the title. The last five also share the second text: those files can be
        // read as a database, but lack something that a declaration must have.
        const QString notViewed = QStringLiteral("无法查看申报文件");
        const QString notDeclaration = QStringLiteral("该文件不是申报文件，无法查看：%path");
        QTest::newRow("nothing at the path")
            << Failing::Missing << notViewed << QStringLiteral("找不到文件：%path");
        QTest::newRow("a folder") << Failing::Folder << notViewed
                                  << QStringLiteral("该路径不是普通文件，无法查看：%path");
        QTest::newRow("a link that leads to itself")
            << Failing::LinkToItself << notViewed
            << QStringLiteral("读取该文件失败，无法查看：%path");
        QTest::newRow("a byte larger than any viewed")
            << Failing::PastTheLargest << notViewed
            << QStringLiteral(
                   "该文件超出申报文件的大小或内容限制（文件最大 1 GB），无法查看：%path");
        QTest::newRow("no folder for the copy") << Failing::CopyFolderNotMade << notViewed
                                                << QStringLiteral("无法建立查看用的临时副本：…");
        QTest::newRow("a journal beside it")
            << Failing::JournalBeside << notViewed
            << QStringLiteral("文件正在写入或上次写入未完成，无法查看：%path");
        QTest::newRow("no database under the client's key")
            << Failing::NoDatabase << notViewed
            << QStringLiteral("无法读取申报文件，文件可能已损坏或不是本客户端的申报文件：\n%path");
        QTest::newRow("a view under a declaration's table name")
            << Failing::ViewUnderATableName << notViewed << notDeclaration;
        QTest::newRow("no header table") << Failing::NoHeaderTable << notViewed << notDeclaration;
        QTest::newRow("a header of another client")
            << Failing::OtherHeaderKind << notViewed << notDeclaration;
        QTest::newRow("no registration") << Failing::NoRegistration << notViewed << notDeclaration;
        QTest::newRow("a plan the client does not know")
            << Failing::UnknownPlan << notViewed << notDeclaration;
    }
    // Spoils a file, tries to view it, and expects a refusal, no modal window and exactly one
    // message box.
    void eachStepOfTheViewingTellsItsOwnCause()
    {
        QFETCH(Failing, failing);
        QFETCH(QString, title);
        QFETCH(QString, text);
        KEPTest::DialogAnswering answering;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("申报.KEP"));
        makeFailing(failing, path);
        // The cache folder is a file: no folder can be made in it.
        const QString cache = folder.filePath(QStringLiteral("cache"));
        QVERIFY(KEPTest::writeFileBytes(cache, "not a folder"));
        // For the other rows the variable is set to the value it already has, so only the copy's
        // folder case is affected.
        const KEPTest::EnvironmentChanged environment(
            {{"XDG_CACHE_HOME", failing == Failing::CopyFolderNotMade
                                    ? QFile::encodeName(cache)
                                    : qgetenv("XDG_CACHE_HOME")}});

        QVERIFY(!KEPEdit::getEdit()->showEdit(path));
        // The refusal must come before any window is run, not after one was opened and closed
        // again.
        QCOMPARE(KEPModalRunner::runCount(), 0);
        const QList<KEPMessageBox::Shown> shown = KEPMessageBox::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, title);
        text.replace(QStringLiteral("%path"), path);
        // U+2026 is the "…" that marks a beginning. chopped(1) removes it and the rest must be a
        // prefix of the text shown, because what follows is not fixed.
        if (text.endsWith(QChar(0x2026))) {
            QVERIFY2(shown.first().text.startsWith(text.chopped(1)),
                     qPrintable(shown.first().text));
        } else {
            QCOMPARE(shown.first().text, text);
        }
        // Holds in both directions: the word for damaged must appear in the NoDatabase row and in
        // no other.
        QCOMPARE(shown.first().text.contains(QStringLiteral("损坏")),
                 failing == Failing::NoDatabase);
    }

    // A photo bomb (some kilobytes that name a billion pixels) in the file is
    // shown as missing and told once, without being decoded.
    void everyRowOfAGeneratedFileOpensReadOnlyAndTheFileKeepsItsBytes_data()
    {
        // Each photo bomb row repeats the plan and item of a plain row, so a difference between
        // the two comes from the photo.
        QTest::addColumn<qint64>("plan");
        QTest::addColumn<qint64>("item");
        QTest::addColumn<bool>("photoBomb");
        QTest::newRow("item 64") << qint64(8) << qint64(64) << false;
        QTest::newRow("item 32") << qint64(8) << qint64(32) << false;
        QTest::newRow("item 16") << qint64(8) << qint64(16) << false;
        QTest::newRow("special support") << qint64(4) << qint64(0x3000) << false;
        QTest::newRow("QiMing item 1") << qint64(1) << qint64(1) << false;
        QTest::newRow("QiMing item 2") << qint64(1) << qint64(2) << false;
        QTest::newRow("item 64, a photo bomb") << qint64(8) << qint64(64) << true;
        QTest::newRow("special support, a photo bomb") << qint64(4) << qint64(0x3000) << true;
        QTest::newRow("QiMing item 1, a photo bomb") << qint64(1) << qint64(1) << true;
        QTest::newRow("QiMing item 2, a photo bomb") << qint64(1) << qint64(2) << true;
    }
    void everyRowOfAGeneratedFileOpensReadOnlyAndTheFileKeepsItsBytes()
    {
        QFETCH(qint64, plan);
        QFETCH(qint64, item);
        QFETCH(bool, photoBomb);
        KEPTest::DialogAnswering answering;
        Declaration working;
        working.registerItem(plan, item, QStringLiteral("被查看人"));
        // 30000 by 30000 is 900 million pixels in a small file; without the bomb the photo is
        // empty and no photo column is set.
        const QByteArray photo =
            photoBomb ? KEPTest::blackPng(QSize(30000, 30000), 1) : QByteArray();
        // Guards the test itself: a bomb row must have filled at least one photo column, and a
        // plain row none.
        QCOMPARE(storeARowInEveryTable(working, photo) > 0, photoBomb);
        QTemporaryDir folder;
        const QString generated = folder.filePath(QStringLiteral("被查看人.KEP"));
        QCOMPARE(KEPDeclarationFile::generate(working.path(), generated).cause, KEPCause::None);
        // Taken after generating and before viewing, so the comparison at the end covers all that
        // the viewing does.
        const QByteArray hash = KEPTest::fileHash(generated);
        letTheQiMingWindowsOpen(plan, item);

        ListsViewed viewed;
        // Handles the main window; the handlers for the single rows are pushed from inside it,
        // while this window is still open. Returning Rejected ends the viewing without accepting
        // anything.
        KEPModalRunner::pushHandler([&viewed](QDialog *window) {
            window->show();
            settle();
            viewEveryRow(window, &viewed);
            return int(QDialog::Rejected);
        });
        QVERIFY(KEPEdit::getEdit()->showEdit(generated));

        QVERIFY2(viewed.faults.isEmpty(), qPrintable(viewed.faults.join(QLatin1Char('\n'))));
        // These three checks keep an empty walk from passing: without lists, rows or attachments
        // there would be no faults either.
        QVERIFY(viewed.lists > 0);
        QVERIFY(viewed.rows >= viewed.lists);
        QVERIFY(viewed.documents > 0);
        // The whole list of texts is compared, so the bomb must be told exactly once however many
        // rows hold it, and a plain file must bring no message.
        const QStringList told =
            photoBomb
                ? QStringList{QStringLiteral("证件照片尺寸过大（30000*30000），无法显示。\n"
                                             "上传证件照片限制为413*626以上，文件大小1M以下。")}
                : QStringList();
        QCOMPARE(shownTexts(), told);
        // Read-only mode belongs to the shared KEPEdit object; left on, it would carry over to
        // whatever is opened next.
        QVERIFY(!KEPEdit::getEdit()->isReadOnlyMode());
        QCOMPARE(KEPTest::fileHash(generated), hash);
        qInfo() << viewed.lists << "lists," << viewed.rows << "rows," << viewed.documents
                << "attachments viewed";
    }
};

KEP_REGISTER_PAGE_TEST(ViewingTest)
#include "ViewingTest.moc"
