/*
 * Checks that a key typed into an editable combo box is stored the same way whether the save comes
 * from Alt+S or from a click on 保存. A record with a key and a filled governed field goes into the
 * model first; a small guarded window around a bound page then shows it. The test replaces the key
 * text, saves straight from the key box and reads the record back from the model. Each data row
 * gets its own message answerer and declaration from init(), and cleanup() releases them.
 */
#include "KEPBaseLineEdit.h"
#include "KEPCascadeBinders.h"
#include "KEPComboBoxes.h"
#include "KEPDialogGuard.h"
#include "KEPDialogs.h"
#include "KEPKeyBinders.h"
#include "KEPMainModel.h"
#include "KEPNationalityBinders.h"
#include "KEPPageBinding.h"
#include "KEPPageTestSupport.h"
#include "KEPResultReads.h"
#include "KEPTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using KEPPageTest::child;
using KEPPageTest::Declaration;
using KEPPageTest::textOf;

namespace {

// A window as the main windows are (a dialog with its guard) around one
// page of Declarer_ImBasicInfo: an editable key box, the field it governs
// and 保存. The key box holds `storedKey` and the governed field
// `storedGoverned`, as stored.
class KeyPageWindow : public QDialog
{
public:
    KeyPageWindow(const QString &kind, const QString &keyColumn, const QString &governedColumn)
    {
        auto *layout = new QFormLayout(&page);
        key = new KEPBaseComboBox(&page);
        key->setObjectName(keyColumn);
        key->setEditable(true);
        key->setInsertPolicy(QComboBox::NoInsert);
        layout->addRow(QStringLiteral("键"), key);
        auto *save = new QPushButton(QStringLiteral("保存"), &page);
        save->setObjectName(QStringLiteral("saveButton"));
        // The kind strings must match the table in the _data slot letter for letter. A kind not
        // compared here ends in the last branch with KEPBindComboBoxKeyVisibleText, which is how
        // "key shows a widget" gets there.
        if (kind == QLatin1String("nationality")) {
            key->addItems(
                {QStringLiteral("中国"), QStringLiteral("中国香港"), QStringLiteral("美国")});
            auto *nation = new KEPBaseComboBox(&page);
            nation->setObjectName(governedColumn);
            nation->setEditable(true);
            // A QComboBox selects the first item added to an empty list, so the blank entry keeps
            // the nation empty until a record is shown.
            nation->addItems({QString(), QStringLiteral("汉族")});
            governed = nation;
            new KEPNationKeyFiledBind(key, nation, nullptr, nullptr);
        } else if (kind == QLatin1String("cascade")) {
            key->addItems({QStringLiteral("中国"), QStringLiteral("美国")});
            auto *university = new KEPBaseComboBox(&page);
            university->setObjectName(governedColumn);
            // No items are added here; being editable, the box can show a stored name such as 清华大学
            // whether or not its list has it.
            university->setEditable(true);
            governed = university;
            new KEPBindCountryUniversity(key, university);
        } else {
            // 其他 is the key value handed to either binder below. The rows store 其他 and type 身份证,
            // so the typed key leaves that value.
            key->addItems({QStringLiteral("其他"), QStringLiteral("身份证")});
            auto *line = new KEPBaseLineEdit(&page);
            line->setObjectName(governedColumn);
            governed = line;
            if (kind == QLatin1String("key enables a line")) {
                new KEPBindComboBoxKeyLineEnable(key, QStringLiteral("其他"), line);
            } else {
                new KEPBindComboBoxKeyVisibleText(key, QStringLiteral("其他"), line);
            }
        }
        layout->addRow(QStringLiteral("从属"), governed);
        layout->addRow(save);
        auto *outer = new QVBoxLayout(this);
        outer->addWidget(&page);
        KEPDialogGuard::guard(this);
        bindSingleRecordPage<Declarer_ImBasicInfo>(&page, save);
    }

    // The layout makes the window the parent of this member. Members are destroyed before the
    // QDialog base, so the page detaches itself first and is not deleted a second time as a child.
    QWidget page;
    QComboBox *key;
    QWidget *governed;
};

} // namespace

class SaveRoadsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aKeyTypedAndSavedFromTheKeyboardStoresWhatAClickStores_data();
    void aKeyTypedAndSavedFromTheKeyboardStoresWhatAClickStores();

private:
    std::unique_ptr<KEPTest::DialogAnswering> m_answering;
    std::unique_ptr<Declaration> m_file;
};

void SaveRoadsTest::init()
{
    // QTest calls init() before each data row. If the declaration does not open, the QVERIFY fails
    // and the test body is skipped for that row.
    m_answering = std::make_unique<KEPTest::DialogAnswering>();
    m_file = std::make_unique<Declaration>();
    QVERIFY(m_file->isOpen());
}

void SaveRoadsTest::cleanup()
{
    // Released in the reverse order of init(), so the answerer outlives the declaration.
    m_file.reset();
    m_answering.reset();
}

void SaveRoadsTest::aKeyTypedAndSavedFromTheKeyboardStoresWhatAClickStores_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QString>("governedColumn");
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<QString>("storedGoverned");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byAltS");

    struct Kind
    {
        const char *name;
        const char *key;
        const char *governed;
        const char *storedKey;
        const char *storedGoverned;
        const char *typed;
    };
    // Each row stores a non-empty governed value and types a key that differs from the stored one.
    // An empty column after saving therefore shows the key's rule at work, not a field that was
    // empty from the start.
    const Kind kinds[] = {
        {"key enables a line", "idType", "idTypeDetail", "其他", "x", "身份证"},
        {"key shows a widget", "idType", "idTypeDetail", "其他", "x", "身份证"},
        {"cascade", "countryOfOrigin", "birthplace", "中国", "清华大学", "美国"},
        {"nationality", "nationalityArea", "nation", "中国", "汉族", "中国香港"},
    };
    for (const Kind &kind : kinds) {
        for (const bool byAltS : {false, true}) {
            // Gives eight rows, tagged like "cascade, Alt+S". The values must follow the order and
            // types of the columns added above, which QTest checks at run time.
            QTest::addRow("%s, %s", kind.name, byAltS ? "Alt+S" : "click")
                << QString::fromUtf8(kind.name) << QString::fromLatin1(kind.key)
                << QString::fromLatin1(kind.governed) << QString::fromUtf8(kind.storedKey)
                << QString::fromUtf8(kind.storedGoverned) << QString::fromUtf8(kind.typed)
                << byAltS;
        }
    }
}

// The user types a new key (Chinese as an input method commits it) and
// saves without leaving the box: the key's user rule runs before the page
// is read, so the governed field is stored empty, as after a click on 保存.
// The same cases run offscreen and on the real display.
void SaveRoadsTest::aKeyTypedAndSavedFromTheKeyboardStoresWhatAClickStores()
{
    QFETCH(QString, kind);
    QFETCH(QString, keyColumn);
    QFETCH(QString, governedColumn);
    QFETCH(QString, storedKey);
    QFETCH(QString, storedGoverned);
    QFETCH(QString, typed);
    QFETCH(bool, byAltS);
    Declarer_ImBasicInfo stored;
    stored.setValue(keyColumn, storedKey);
    stored.setValue(governedColumn, storedGoverned);
    // The record has to be in the model before the window exists, because the check after showing
    // expects the governed field to hold the stored value already.
    QVERIFY(KEPMainModel::getModel()->insertRecord(stored));
    KeyPageWindow window(kind, keyColumn, governedColumn);
    window.show();
    QApplication::setActiveWindow(&window);
    // hasFocus() is true only in the active window, so the focus checks below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(textOf(&window, governedColumn), storedGoverned);

    QLineEdit *editor = window.key->lineEdit();
    QTest::mouseClick(editor, Qt::LeftButton);
    QVERIFY(window.key->hasFocus());
    // Selects the stored text so that the commit replaces it: 其他 becomes 身份证, not 其他身份证.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QInputMethodEvent commit;
    commit.setCommitString(typed);
    QApplication::sendEvent(editor, &commit);
    QCOMPARE(window.key->currentText(), typed);
    // Escape closes the completer's list, as the user closes it.
    if (QWidget *popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Escape);
    }
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    // The save must start from inside the key box. Had the focus moved already, the rule could
    // have run on leaving the box and the row would prove nothing about saving.
    QVERIFY(window.key->hasFocus());
    auto *save = child<QPushButton>(&window, QStringLiteral("saveButton"));
    if (byAltS) {
        QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
        // The key goes to the editor, not to the button, so the result is polled until exactly one
        // message has been shown.
        QTRY_COMPARE(KEPMessageBox::shown().size(), 1);
    } else {
        QTest::mouseClick(save, Qt::LeftButton);
    }

    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));
    const Declarer_ImBasicInfo saved =
        KEP_FOUND(KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>());
    QCOMPARE(saved.getStringOrEmpty(keyColumn), typed);
    // Compares with an empty string; QString treats null and empty as equal, so either form of "no
    // value" passes.
    QCOMPARE(saved.getStringOrEmpty(governedColumn), QString());
}

#include "SaveRoadsTest.moc"

QObject *makeSaveRoadsTest()
{
    return new SaveRoadsTest;
}
