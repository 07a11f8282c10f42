#include "BindingFixtures.h"
#include "KEPControlAdapter.h"
#include "KEPDateComboBoxes.h"
#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPMainModel.h"
#include "KEPResultReads.h"
#include "KEPTestSupport.h"
#include "KEPUnsavedPage.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

namespace {

// The widget that takes the keys of a field: a combo box's editor, else the
// field itself.
QWidget *keyTarget(QWidget *field)
{
    if (auto *box = qobject_cast<QComboBox *>(field)) {
        if (box->lineEdit() != nullptr) {
            return box->lineEdit();
        }
    }
    return field;
}

// Replaces what the field holds as a user does, with the keyboard: the
// field takes the focus, Ctrl+A selects its text (Backspace empties a date
// editor, which takes only digits), and the text arrives as an input method
// commits it, Chinese included, or Delete empties it; a date editor gets its
// digits as keys.
void typeAsUser(QWidget *field, const QString &text)
{
    QWidget *target = keyTarget(field);
    target->setFocus(Qt::MouseFocusReason);
    QVERIFY(target->hasFocus());
    auto *editor = qobject_cast<QLineEdit *>(target);
    KEPDateRule rule;
    if (dateRuleOf(field, &rule) && rule.kind != KEPDateRule::Kind::Year) {
        editor->end(false);
        while (!editor->text().isEmpty()) {
            QTest::keyClick(editor, Qt::Key_Backspace);
        }
        QString digits = text;
        digits.remove(QLatin1Char('-'));
        QTest::keyClicks(editor, digits);
        return;
    }
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(target, Qt::Key_Delete);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(target, &commit);
}

// A page of the fixtures over the one row of Declarer_ImBasicInfo, by name.
std::unique_ptr<QWidget> makePage(const QString &kind)
{
    if (kind == QLatin1String("dates")) {
        return std::make_unique<FixtureDatePage>();
    }
    if (kind == QLatin1String("statements")) {
        return std::make_unique<FixtureStatementPage>();
    }
    return std::make_unique<FixtureBasicPage>();
}

} // namespace

class UnsavedInputTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aPageKnowsItsUnsavedInput_data();
    void aPageKnowsItsUnsavedInput();
    void aRowDialogKnowsItsUnsavedInput_data();
    void aRowDialogKnowsItsUnsavedInput();

private:
    std::unique_ptr<KEPTest::DialogAnswering> m_answering;
    std::unique_ptr<Declaration> m_file;
};

void UnsavedInputTest::init()
{
    m_answering = std::make_unique<KEPTest::DialogAnswering>();
    m_file = std::make_unique<Declaration>();
    QVERIFY(m_file->isOpen());
}

void UnsavedInputTest::cleanup()
{
    KEPEdit::setReadOnlyModeForTesting(false);
    m_file.reset();
    m_answering.reset();
}

// Each step is "act field text": "type" as a user types, "choose" an entry
// of a list as a user picks it, "set" by the program (a rule, the page's
// own set-up), "hide" the field, "fill" the page from its stored row,
// "save" by the page's button, "view" read-only.
void UnsavedInputTest::aPageKnowsItsUnsavedInput_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("unsaved");

    // The stored row holds 张三 as name and 2001-02 as start of work.
    QTest::newRow("untouched") << "basic" << QStringList{} << false;
    QTest::newRow("typed") << "basic" << QStringList{"type name 李四"} << true;
    QTest::newRow("emptied") << "basic" << QStringList{"type name "} << true;
    QTest::newRow("typed back to the stored value")
        << "basic" << QStringList{"type name 李四", "type name 张三"} << false;
    QTest::newRow("set by the program") << "basic" << QStringList{"set name 王五"} << false;
    // A stored row that cannot be read is no empty row: the page is judged
    // by the row it was filled from.
    QTest::newRow("typed back to the stored value, the file held")
        << "basic" << QStringList{"type name 李四", "type name 张三", "hold"} << false;
    QTest::newRow("typed, the file held")
        << "basic" << QStringList{"type name 李四", "hold"} << true;
    // A value the page shows without its row holding it stays no input,
    // also once the user has typed elsewhere and typed back.
    QTest::newRow("shown by the page, typed back elsewhere")
        << "basic" << QStringList{"set email a@b.cn", "type name 李四", "type name 张三"} << false;
    QTest::newRow("shown by the page, typed elsewhere")
        << "basic" << QStringList{"set email a@b.cn", "type name 李四"} << true;
    QTest::newRow("chosen from a list") << "basic" << QStringList{"choose sex 女"} << true;
    QTest::newRow("typed, then hidden")
        << "basic" << QStringList{"type name 李四", "hide name"} << false;
    QTest::newRow("typed, then filled")
        << "basic" << QStringList{"type name 李四", "fill"} << false;
    QTest::newRow("typed, then saved") << "basic" << QStringList{"type name 李四", "save"} << false;
    // After the fill or the save a value set by the program is no input.
    QTest::newRow("typed, filled, then set by the program")
        << "basic" << QStringList{"type name 李四", "fill", "set name 王五"} << false;
    QTest::newRow("typed, saved, then set by the program")
        << "basic" << QStringList{"type name 李四", "save", "set name 王五"} << false;
    QTest::newRow("saved, then typed") << "basic" << QStringList{"save", "type name 李四"} << true;
    QTest::newRow("typed while viewing")
        << "basic" << QStringList{"type name 李四", "view"} << false;
    QTest::newRow("text edit typed") << "statements" << QStringList{"type mainStory 事迹"} << true;
    QTest::newRow("text edit set by the program")
        << "statements" << QStringList{"set mainStory 事迹"} << false;
    QTest::newRow("date typed") << "dates" << QStringList{"type birthdate 1980-05-01"} << true;
    QTest::newRow("date typed back")
        << "dates"
        << QStringList{"type dateOfStartingToWork 2003-04", "type dateOfStartingToWork 2001-02"}
        << false;
    QTest::newRow("date set by the program")
        << "dates" << QStringList{"set birthdate 1980-05-01"} << false;
}

void UnsavedInputTest::aPageKnowsItsUnsavedInput()
{
    QFETCH(QString, page);
    QFETCH(QStringList, steps);
    QFETCH(bool, unsaved);
    Declarer_ImBasicInfo stored;
    stored.name = QStringLiteral("张三");
    stored.dateOfStartingToWork = QStringLiteral("2001-02");
    QVERIFY(KEPMainModel::getModel()->insertRecord(stored));
    const std::unique_ptr<QWidget> form = makePage(page);
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *owner = KEPUnsavedInput::of(form.get());
    QVERIFY(owner != nullptr);
    QVERIFY(!owner->holdsUnsavedInput());

    std::unique_ptr<KEPPageTest::FileHeldElsewhere> held;
    for (const QString &step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        const QString &act = parts.at(0);
        QWidget *field = parts.size() > 1 ? child(form.get(), parts.at(1)) : nullptr;
        const QString text = parts.mid(2).join(QLatin1Char(' '));
        if (act == QLatin1String("type")) {
            typeAsUser(field, text);
            QCOMPARE(KEPControlAdapter(field).getKEPData().toString(), text);
        } else if (act == QLatin1String("choose")) {
            QVERIFY(KEPTest::chooseEntry(qobject_cast<QComboBox *>(field), text));
        } else if (act == QLatin1String("set")) {
            KEPControlAdapter(field).setKEPData(text);
        } else if (act == QLatin1String("hide")) {
            field->hide();
        } else if (act == QLatin1String("fill")) {
            EntityToPage(
                form.get(),
                KEP_FOUND(KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>()));
        } else if (act == QLatin1String("save")) {
            child<QPushButton>(form.get(), QStringLiteral("saveButton"))->click();
            QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));
        } else if (act == QLatin1String("view")) {
            KEPEdit::setReadOnlyModeForTesting(true);
        } else if (act == QLatin1String("hold")) {
            held = std::make_unique<KEPPageTest::FileHeldElsewhere>();
            QVERIFY(held->isHolding());
        } else {
            QFAIL(qPrintable(step));
        }
    }

    QCOMPARE(owner->holdsUnsavedInput(), unsaved);
    auto *unsavedPage = form->findChild<KEPUnsavedPage *>();
    QVERIFY(unsavedPage != nullptr);
    QCOMPARE(unsavedPage->showsUnsavedInput(), unsaved);
}

void UnsavedInputTest::aRowDialogKnowsItsUnsavedInput_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("unsaved");

    // The dialog edits a row holding 省科技进步奖 as name.
    QTest::newRow("untouched") << QStringList{} << false;
    QTest::newRow("typed") << QStringList{"type name 市科技进步奖"} << true;
    QTest::newRow("typed back to the filled value")
        << QStringList{"type name 市科技进步奖", "type name 省科技进步奖"} << false;
    QTest::newRow("set by the program") << QStringList{"set department 浙江省人民政府"} << false;
    QTest::newRow("typed, then filled again")
        << QStringList{"type name 市科技进步奖", "fill"} << false;
}

// A row dialog is judged against the row it was filled with; the closing
// question asks exactly when it holds unsaved input.
void UnsavedInputTest::aRowDialogKnowsItsUnsavedInput()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, unsaved);
    Declarer_Award row;
    row.name = QStringLiteral("省科技进步奖");
    FixtureAwardDialog dialog(nullptr);
    EntityToPage(&dialog, row);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    for (const QString &step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        const QString &act = parts.at(0);
        QWidget *field = parts.size() > 1 ? child(&dialog, parts.at(1)) : nullptr;
        const QString text = parts.mid(2).join(QLatin1Char(' '));
        if (act == QLatin1String("type")) {
            typeAsUser(field, text);
        } else if (act == QLatin1String("set")) {
            KEPControlAdapter(field).setKEPData(text);
        } else if (act == QLatin1String("fill")) {
            EntityToPage(&dialog, row);
        } else {
            QFAIL(qPrintable(step));
        }
    }

    QCOMPARE(KEPUnsavedInput::of(&dialog)->holdsUnsavedInput(), unsaved);
    const int boxesBefore = KEPMessageBox::shown().size();
    KEPMessageBox::pushAnswer(KEPMessageBox::SaveChoice::Cancel);
    dialog.close();
    QCOMPARE(dialog.isVisible(), unsaved);
    QCOMPARE(KEPMessageBox::shown().size() - boxesBefore, unsaved ? 1 : 0);
}

#include "UnsavedInputTest.moc"

QObject *makeUnsavedInputTest()
{
    return new UnsavedInputTest;
}
