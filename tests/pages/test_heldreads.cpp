#include "PageFixtures.h"

#include "ImBasicInfoAdvTechPage.h"
#include "ImEntInfoAdvTechPage.h"
#include "ImFuJianPage.h"
#include "ImWorkExperienceDialog.h"
#include "KEPControlAdapter.h"
#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPTestSupport.h"
#include "KEP_FuJian_Page.h"
#include "TeltBasicInfoPage.h"
#include "TeltEntInfoPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace PageFixture;
using KEPPageTest::FileHeldElsewhere;
using KEPPageTest::shownTexts;

namespace {

const QString kDeclarer = QStringLiteral("李明");
const QString kEnterprise = QStringLiteral("某某机械有限公司");
// Stored in the page's own row, unlike the registration's.
const QString kStoredDeclarer = QStringLiteral("王五");
const QString kStoredEnterprise = QStringLiteral("另一家有限公司");

// What every widget of the form shows and whether it can be used: what a
// failed read must leave as it is.
QStringList formState(const QWidget *form)
{
    QStringList state;
    for (const QWidget *widget : form->findChildren<QWidget *>()) {
        QString value;
        if (const auto *line = qobject_cast<const QLineEdit *>(widget)) {
            value = line->text();
        } else if (const auto *box = qobject_cast<const QComboBox *>(widget)) {
            value = box->currentText() + QLatin1Char('/') + QString::number(box->count());
        } else if (const auto *text = qobject_cast<const QTextEdit *>(widget)) {
            value = text->toPlainText();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            value = button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        } else {
            continue;
        }
        state << widget->objectName() + QLatin1Char('=') + value +
                     (widget->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    }
    return state;
}

// A page or dialog that once read a row for what it shows beside its own.
struct HeldReader
{
    qint64 plan;
    qint64 item;
    qint64 subItem;
    // The table of the row it reads beside its own; null where its own row
    // holds what it would read there.
    const char *beside;
    // Built before the file is held (else while it is held).
    bool builtFirst;
    std::function<void(Declaration &)> store;
    std::function<std::unique_ptr<QWidget>()> build;
    // What the save said once the file was let go; empty for a row dialog,
    // which stores nothing itself.
    QString saved;
    // What the form shows once it read that row, after the file was let go.
    std::function<bool(const QWidget *)> readAtLast;
};

// Takes one table out of the file's reach while it lives (renamed aside on
// the model's own connection): every read of it fails, those of the other
// tables go on. A failure of one row's read, where a held file fails all.
class TableOutOfReach
{
public:
    explicit TableOutOfReach(const char *table)
        : m_table(QByteArray("\"") + table + "\""), m_aside(QByteArray("\"") + table + "_aside\"")
    {
        m_out = rename(m_table, m_aside);
    }
    ~TableOutOfReach() { giveBack(); }
    TableOutOfReach(const TableOutOfReach &) = delete;
    TableOutOfReach &operator=(const TableOutOfReach &) = delete;
    bool isOut() const { return m_out; }
    void giveBack()
    {
        if (m_out) {
            m_out = !rename(m_aside, m_table);
        }
    }

private:
    static bool rename(const QByteArray &from, const QByteArray &to)
    {
        try {
            KEPMainModel::getModel()->m_pStorageWapper->storage()->exec("ALTER TABLE " + from +
                                                                        " RENAME TO " + to);
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }

    QByteArray m_table;
    QByteArray m_aside;
    bool m_out = false;
};

// How the read of the row beside fails.
enum class Refusal {
    // Another program holds the whole file past the wait.
    FileHeld,
    // Only that row's table cannot be read: the form's own row can, and so
    // could its save.
    TableOutOfReach,
};

template <class W> std::unique_ptr<QWidget> built()
{
    auto form = std::make_unique<W>(nullptr);
    form->show();
    return form;
}

QString shownText(const QWidget *form, const char *name)
{
    return KEPControlAdapter(child(form, QLatin1String(name))).getKEPData().toString();
}

const std::vector<HeldReader> &heldReaders()
{
    static const std::vector<HeldReader> readers = {
        {8, 64, 0, "Declarer_ImBasicInfo", false,
         [](Declaration &declaration) {
             Declarer_ImBasicInfo basic;
             basic.enterpriseName = kEnterprise;
             basic.entNature = QStringLiteral("民营企业及其他");
             declaration.storeFirst(basic);
         },
         built<ImEntInfoAdvTechPage>, QStringLiteral("保存成功"),
         [](const QWidget *page) { return shownText(page, "enterpriseName") == kEnterprise; }},
        {8, 64, 0, "KEP_Table_Registration", false,
         [](Declaration &declaration) {
             Declarer_ImBasicInfo basic;
             basic.entNature = QStringLiteral("民营企业及其他");
             declaration.storeFirst(basic);
         },
         built<ImBasicInfoAdvTechPage>, QStringLiteral("保存成功"),
         [](const QWidget *page) { return shownText(page, "idName") == kDeclarer; }},
        {8, 16, 0, "Declarer_ImBasicInfo", false,
         [](Declaration &declaration) {
             Declarer_ImBasicInfo basic;
             basic.type_Id = 16;
             declaration.storeFirst(basic);
         },
         built<ImWorkExperienceDialog>, QString(),
         [](const QWidget *dialog) {
             return child<QComboBox>(dialog, QStringLiteral("techDuties1"))->count() > 1;
         }},
        {4, 0x3000, 0x1000, "KEP_Table_Registration", false, [](Declaration &) {},
         built<TeltBasicInfoPage>, QStringLiteral("保存成功"),
         [](const QWidget *page) { return shownText(page, "idName") == kDeclarer; }},
        {4, 0x3000, 0x1000, "KEP_Table_Registration", false, [](Declaration &) {},
         built<TeltEntInfoPage>, QStringLiteral("保存成功"),
         [](const QWidget *page) { return shownText(page, "enterpriseName") == kEnterprise; }},
        {4, 0x3000, 0x1000, nullptr, false,
         [](Declaration &declaration) {
             Declarer_TeltBasicInfo basic;
             basic.idName = kStoredDeclarer;
             declaration.storeFirst(basic);
         },
         built<TeltBasicInfoPage>, QStringLiteral("保存成功"),
         [](const QWidget *page) { return shownText(page, "idName") == kStoredDeclarer; }},
        {4, 0x3000, 0x1000, nullptr, false,
         [](Declaration &declaration) {
             Declarer_TeltEntInfo enterprise;
             enterprise.enterpriseName = kStoredEnterprise;
             declaration.storeFirst(enterprise);
         },
         built<TeltEntInfoPage>, QStringLiteral("保存成功"),
         [](const QWidget *page) {
             return shownText(page, "enterpriseName") == kStoredEnterprise;
         }},
        {1, 1, 0, "Declarer_ChuangXin", true,
         [](Declaration &declaration) {
             Declarer_ChuangXin basic;
             basic.specialDeclaration = QStringLiteral("是");
             declaration.storeFirst(basic);
             KEP_Table_FuJian files = KEPPageTest::filledRecord<KEP_Table_FuJian>();
             declaration.storeFirst(files);
         },
         built<KEP_FuJian_Page>, QStringLiteral("保存成功"),
         [](const QWidget *page) {
             return child(page, QStringLiteral("PoGeCaiLiaoShuJu"))->isEnabled();
         }},
        {8, 64, 0, "Declarer_ImBasicInfo", true,
         [](Declaration &declaration) {
             Declarer_ImBasicInfo basic;
             basic.type_Id = 64;
             basic.specialDeclaration = QStringLiteral("是");
             declaration.storeFirst(basic);
             declaration.storeFirst(KEPPageTest::filledRecord<KEP_Table_FuJian_Im>());
         },
         built<ImFuJianPage>, QStringLiteral("保存成功"),
         [](const QWidget *page) {
             return child(page, QStringLiteral("PoGeCaiLiaoShuJu"))->isEnabled() &&
                    child(page, QStringLiteral("incomeData"))->isEnabled();
         }},
    };
    return readers;
}

} // namespace

Q_DECLARE_METATYPE(Refusal)

class HeldReadsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // A page or dialog that reads a row for what it shows (a name, a list,
    // a binder, a slot's rule) while another program holds the file, or
    // while that row alone cannot be read, keeps what it shows, says why in
    // one box and lets no save follow (none is even tried); once the row can
    // be read, a save reads it and stores.
    void aHeldReadKeepsTheFormAndNoSaveFollows_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<Refusal>("refusal");
        // Over a stored name: the registered name never goes into a page
        // whose own row, which holds another, is unread.
        const QStringList names = {"item 64 enterprise information",
                                   "item 64 basic information",
                                   "item 16 work experience dialog",
                                   "special support basic information",
                                   "special support enterprise information",
                                   "special support basic information over a stored name",
                                   "special support enterprise information over a stored name",
                                   "item 1 attachments",
                                   "item 64 attachments"};
        QCOMPARE(names.size(), int(heldReaders().size()));
        for (int i = 0; i < names.size(); ++i) {
            QTest::newRow(qPrintable(names.at(i))) << i << Refusal::FileHeld;
        }
        for (int i = 0; i < names.size(); ++i) {
            if (heldReaders().at(size_t(i)).beside != nullptr) {
                QTest::newRow(
                    qPrintable(names.at(i) + QStringLiteral(", its row beside unreadable")))
                    << i << Refusal::TableOutOfReach;
            }
        }
    }
    void aHeldReadKeepsTheFormAndNoSaveFollows()
    {
        QFETCH(int, reader);
        QFETCH(Refusal, refusal);
        const HeldReader &row = heldReaders().at(size_t(reader));
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(row.plan, row.item, kDeclarer, row.subItem);
        row.store(declaration);
        const QString busy = refusal == Refusal::FileHeld
                                 ? QStringLiteral("申报文件正被其他程序使用：") + currentDbFilePath
                                 : QStringLiteral("读取申报文件失败：") + currentDbFilePath;

        std::unique_ptr<QWidget> form;
        if (row.builtFirst) {
            form = row.build();
        }
        KEPMessageBox::clear();
        std::unique_ptr<FileHeldElsewhere> held;
        std::unique_ptr<TableOutOfReach> out;
        if (refusal == Refusal::FileHeld) {
            held = std::make_unique<FileHeldElsewhere>();
            QVERIFY(held->isHolding());
        } else {
            out = std::make_unique<TableOutOfReach>(row.beside);
            QVERIFY(out->isOut());
        }
        if (!row.builtFirst) {
            form = row.build();
            QCOMPARE(shownTexts(), QStringList({busy}));
        }
        // A row dialog with nothing filled stores nothing whatever the file
        // does: it is given an entry, so that its save reaches the file.
        if (auto *employer = form->findChild<QLineEdit *>(QStringLiteral("employerChinese"))) {
            employer->setText(kEnterprise);
        }
        const QStringList shown = formState(form.get());
        QVERIFY(!shown.isEmpty());
        const QByteArray before = KEPTest::fileHash(declaration.path());

        KEPMessageBox::clear();
        const KEPPageTest::WriteCounter writes;
        child<QAbstractButton>(form.get(), QStringLiteral("saveButton"))->click();
        QCOMPARE(shownTexts(), QStringList({busy}));
        QCOMPARE(formState(form.get()), shown);
        if (auto *dialog = qobject_cast<QDialog *>(form.get())) {
            QVERIFY(dialog->result() != QDialog::Accepted);
        }
        QCOMPARE(writes.writes(), 0);
        if (held) {
            held->release();
            QCOMPARE(KEPTest::fileHash(declaration.path()), before);
        } else {
            out->giveBack();
            QVERIFY(!out->isOut());
        }

        KEPMessageBox::clear();
        child<QAbstractButton>(form.get(), QStringLiteral("saveButton"))->click();
        QVERIFY2(!shownTexts().contains(busy), qPrintable(shownTexts().join('\n')));
        if (!row.saved.isEmpty()) {
            QVERIFY2(shownTexts().contains(row.saved), qPrintable(shownTexts().join('\n')));
        }
        QVERIFY(row.readAtLast(form.get()));
    }
};

KEP_REGISTER_PAGE_TEST(HeldReadsTest)
#include "test_heldreads.moc"
