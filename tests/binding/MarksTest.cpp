#include "BindingFixtures.h"
#include "KEPAttachmentFields.h"
#include "KEPBaseButtons.h"
#include "KEPBaseLineEdit.h"
#include "KEPBaseTextEdit.h"
#include "KEPComboBoxes.h"
#include "KEPControlAdapter.h"
#include "KEPDateComboBoxes.h"
#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPEntryMark.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPPageTestSupport.h"
#include "KEPTestSupport.h"
#include "YYComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

using KEPPageTest::markedColumns;
using KEPTest::isMarked;

// A mark paints its own field only, goes when the field is answered, and a
// list's save of one row keeps the marks of the others.
namespace {

// The pixels of the picture in the mark's colour.
int markedPixels(const QImage &image)
{
    const QRgb mark = KEPEntryMark::colour().rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == mark ? 1 : 0;
        }
    }
    return count;
}

// The pixels of the widget, as it draws itself, in the mark's colour.
int markedPixels(QWidget *widget)
{
    return markedPixels(widget->grab().toImage());
}

// The pixels of the widget drawn in a shade of the mark's colour, as a style
// draws a button's face: the mark's hue, a little lighter or darker.
int tintedPixels(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    const int hue = KEPEntryMark::colour().hsvHue();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor shown(image.pixel(x, y));
            const int apart = qAbs(shown.hsvHue() - hue);
            count += shown.hsvSaturation() >= 40 && qMin(apart, 360 - apart) <= 12 ? 1 : 0;
        }
    }
    return count;
}

// What a look at the open file chooser found: the widgets it pictured and
// those drawn in the mark's colour.
struct ChooserLook
{
    int pictured = 0;
    QStringList painted;
};

// Once the chooser is open: each of its widgets a user sees, and its list of
// folders opened, pictured; then the chooser is cancelled.
void lookAtTheChooserWhenOpen(ChooserLook *look)
{
    QTimer::singleShot(50, [look] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (chooser == nullptr) {
            lookAtTheChooserWhenOpen(look);
            return;
        }
        QTest::qWait(100);
        QList<QWidget *> seen{chooser};
        for (QWidget *widget : chooser->findChildren<QWidget *>()) {
            if (widget->isVisible()) {
                seen << widget;
            }
        }
        if (auto *lookIn = chooser->findChild<QComboBox *>(QStringLiteral("lookInCombo"))) {
            lookIn->showPopup();
            QCoreApplication::processEvents();
            seen << lookIn->view()->window();
        }
        for (QWidget *widget : qAsConst(seen)) {
            ++look->pictured;
            if (markedPixels(widget) > 0) {
                look->painted << QString::fromLatin1(widget->metaObject()->className()) +
                                     QLatin1Char(' ') + widget->objectName();
            }
        }
        chooser->reject();
    });
}

// The check's judge of a page field: still refused while the page, read as
// the check reads it, finds it missing.
template <typename T> KEPFieldCheckService::StillInvalid checkJudge(QWidget *page)
{
    return [page](QWidget *field) {
        T shown;
        QList<QWidget *> still;
        PageToEntity<T>(page, &shown, &still);
        return still.contains(field);
    };
}

// A field of one kind the check can mark, as a form holds it, and what a
// user does to answer it.
struct AnsweredField
{
    QWidget *field = nullptr;
    std::function<void()> answer;
};

struct FieldKind
{
    const char *name;
    // Builds the field in the holder; chosen files go to the folder.
    std::function<AnsweredField(QWidget *holder, const QString &folder)> make;
};

// Types the text (of keys QTest knows: ASCII) into the widget that has the
// focus of the field.
void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field->focusProxy() != nullptr ? field->focusProxy() : field, text);
}

// The chooser of a composite field answered with the file, through the
// field's own button.
void chooseThrough(QPushButton *button, const QString &file)
{
    KEPFileDialog::pushFileName(file);
    button->click();
}

// Every kind of field the forms hold that a check marks.
const QVector<FieldKind> &fieldKinds()
{
    static const QVector<FieldKind> kinds = {
        {"line edit",
         [](QWidget *holder, const QString &) {
             auto *edit = new KEPBaseLineEdit(holder);
             return AnsweredField{edit, [edit] { typeInto(edit, QStringLiteral("Li Ming")); }};
         }},
        {"text edit",
         [](QWidget *holder, const QString &) {
             auto *edit = new KEPLengthLimitTextEdit(300, holder);
             return AnsweredField{edit, [edit] { typeInto(edit, QStringLiteral("resume")); }};
         }},
        {"single-choice box",
         [](QWidget *holder, const QString &) {
             auto *box = new KEPBaseComboBox(holder);
             box->addItems({QString(), QStringLiteral("是"), QStringLiteral("否")});
             return AnsweredField{box, [box] {
                                      box->setFocus();
                                      QTest::keyClick(box, Qt::Key_Down);
                                  }};
         }},
        {"editable box",
         [](QWidget *holder, const QString &) {
             auto *box = new KEPAutoMatchAdjustWithComboBox(holder);
             box->setEditable(true);
             box->addItems({QString(), QStringLiteral("Beijing"), QStringLiteral("Shanghai")});
             return AnsweredField{box,
                                  [box] { typeInto(box->lineEdit(), QStringLiteral("Shanghai")); }};
         }},
        {"multi-choice box",
         [](QWidget *holder, const QString &) {
             auto *box = new YYComboBox(holder);
             box->addItem(QStringLiteral("无"), 0);
             box->addItem(QStringLiteral("高新技术企业"), 1);
             return AnsweredField{box, [box] {
                                      KEPPageTest::tick(box, QStringLiteral("无"));
                                      static_cast<QComboBox *>(box)->hidePopup();
                                  }};
         }},
        {"date",
         [](QWidget *holder, const QString &) {
             auto *date = new KEPYearMonthDayComboBox(holder);
             return AnsweredField{date, [date] {
                                      typeInto(date->lineEdit(), QStringLiteral("20200102"));
                                      QTest::keyClick(date->lineEdit(), Qt::Key_Return);
                                  }};
         }},
        {"yes/no radios",
         [](QWidget *holder, const QString &) {
             auto *yes = new KEPBaseRadioButton(holder);
             auto *no = new KEPBaseRadioButton(holder);
             yes->setText(QStringLiteral("是"));
             no->setText(QStringLiteral("否"));
             auto *group = new QButtonGroup(holder);
             group->addButton(yes);
             group->addButton(no);
             return AnsweredField{yes, [no] { no->click(); }};
         }},
        {"check box",
         [](QWidget *holder, const QString &) {
             auto *box = new KEPBaseCheckBox(holder);
             box->setText(QStringLiteral("本人承诺"));
             return AnsweredField{box, [box] { box->click(); }};
         }},
        {"attachment",
         [](QWidget *holder, const QString &folder) {
             auto *slot = new KEPPdfWidget(holder);
             slot->setPdfFileLimitSize(1048576);
             return AnsweredField{slot, [slot, folder] {
                                      chooseThrough(KEPPageTest::pdfChooseButton(slot),
                                                    KEPPageTest::pdfFileOf(folder, 2000));
                                  }};
         }},
        {"photo",
         [](QWidget *holder, const QString &folder) {
             auto *photo = new KEPImageWidget(holder);
             photo->setMinimumSize(160, 240);
             return AnsweredField{photo, [photo, folder] {
                                      const QString file = folder + QStringLiteral("/照片.png");
                                      QFile out(file);
                                      QVERIFY(out.open(QIODevice::WriteOnly));
                                      out.write(KEPPageTest::photoBytes());
                                      out.close();
                                      chooseThrough(photo->findChild<QPushButton *>(), file);
                                  }};
         }},
    };
    return kinds;
}

// The kind of widget that shows the field's mark: the first markable class
// that the widget holding the mark (the field or its marked part) inherits.
QString markedKind(QWidget *field)
{
    QList<QWidget *> widgets{field};
    widgets << field->findChildren<QWidget *>();
    for (QWidget *widget : qAsConst(widgets)) {
        if (widget->findChild<KEPEntryMark *>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
            continue;
        }
        for (const QString &kind : KEPEntryMark::markableClasses()) {
            if (widget->inherits(qPrintable(kind))) {
                return kind;
            }
        }
    }
    return QString();
}

// The check's judge of a single field: refused while it holds no value.
bool holdsNoValue(QWidget *field)
{
    const QVariant value = KEPControlAdapter(field).getKEPData();
    return value.type() == QVariant::ByteArray ? value.toByteArray().isEmpty()
                                               : value.toString().isEmpty();
}

// What the box opens, once open, as the user sees it; then it is closed.
// Null when it opens nothing below the box.
QImage openedLook(QWidget *field)
{
    auto *box = qobject_cast<QComboBox *>(field);
    if (box == nullptr) {
        return QImage();
    }
    box->showPopup();
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) {
        return QImage();
    }
    QWidget *opened = QApplication::activePopupWidget();
    // Below the field, although a window of its own.
    bool below = false;
    for (QObject *above = opened->parent(); above != nullptr && !below; above = above->parent()) {
        below = above == field;
    }
    QTest::qWait(50);
    const QImage look = below ? opened->grab().toImage() : QImage();
    box->hidePopup();
    const bool closed =
        QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
    return closed ? look : QImage();
}

} // namespace

class MarksTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_answering = std::make_unique<KEPTest::DialogAnswering>();
        m_file = std::make_unique<Declaration>();
        QVERIFY(m_file->isOpen());
    }
    void cleanup()
    {
        KEPFieldCheckService::getService()->clearInvalidMarks();
        KEPEdit::setReadOnlyModeForTesting(false);
        m_file.reset();
        m_answering.reset();
    }

    // The check marked the ID photo: its picture shows the mark, and the
    // chooser its upload button opens ("选择文件", a child of the field)
    // shows none of it, its list of folders included. What keeps it clean is
    // where it opens: beside the marked picture, below the field, so that no
    // sheet of the mark is above it (the picture is unnamed, and a chooser
    // opened below it has its labels painted).
    void aMarkedPhotosChooserIsNotPainted()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *photo = new KEPImageWidget(&window);
        photo->setObjectName(QStringLiteral("ZhengJianZhao"));
        photo->setMinimumSize(160, 240);
        layout->addWidget(photo);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        KEPFieldCheckService::getService()->highlightInvalidWidgets({photo}, [](QWidget *field) {
            return KEPControlAdapter(field).getKEPData().toByteArray().isEmpty();
        });
        QCoreApplication::processEvents();
        QVERIFY(isMarked(photo));
        QVERIFY(markedPixels(photo) > 0);

        ChooserLook look;
        KEPFileDialog::setAnswering(false);
        lookAtTheChooserWhenOpen(&look);
        photo->findChild<QPushButton *>()->click();
        KEPFileDialog::setAnswering(true);

        QVERIFY(look.pictured > 5);
        QVERIFY2(look.painted.isEmpty(), qPrintable(look.painted.join(QStringLiteral(", "))));
        QVERIFY(isMarked(photo));
    }

    // The check marked a required attachment that holds no file, on its name
    // box; a PDF chosen through its "..." takes the mark away at once, from
    // the field and from what the user sees, before any save.
    void aMarkedAttachmentIsUnmarkedWhenAFileIsChosen()
    {
        QWidget holder;
        auto *layout = new QVBoxLayout(&holder);
        auto *page = new FixtureAttachmentPage;
        layout->addWidget(page);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        KEPFieldCheckService *service = KEPFieldCheckService::getService();
        service->registerPageWidgets(&holder);
        QVERIFY(!service->checkPageWidget<KEP_Table_FuJian_Im>(page->objectName()));
        QCoreApplication::processEvents();
        KEPPdfWidget *slot = page->field(QStringLiteral("ShenFenZhengShuJu"));
        QWidget *nameBox = child(page, QStringLiteral("ShenFenZhengMingCheng"));
        QVERIFY(isMarked(slot));
        QVERIFY(markedPixels(nameBox) > 0);

        QTemporaryDir files;
        KEPFileDialog::pushFileName(KEPPageTest::pdfFileOf(files.path(), 2000));
        KEPPageTest::pdfChooseButton(slot)->click();

        QTRY_VERIFY(!isMarked(slot));
        QVERIFY(!isMarked(nameBox));
        QCOMPARE(markedPixels(nameBox), 0);
        QCOMPARE(slot->getKEPData().size(), 2000);
    }

    // A field of each kind the check marked keeps its mark while it is only
    // visited and left, or its chooser cancelled, and loses it as soon as the
    // user answers it, before any save.
    void aMarkedFieldOfEveryKindLosesItsMarkWhenAnswered_data()
    {
        QTest::addColumn<int>("kind");
        for (int i = 0; i < fieldKinds().size(); ++i) {
            QTest::newRow(fieldKinds().at(i).name) << i;
        }
    }
    void aMarkedFieldOfEveryKindLosesItsMarkWhenAnswered()
    {
        QFETCH(int, kind);
        QTemporaryDir files;
        QWidget holder;
        auto *layout = new QVBoxLayout(&holder);
        const AnsweredField made = fieldKinds().at(kind).make(&holder, files.path());
        for (QWidget *widget :
             holder.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            layout->addWidget(widget);
        }
        auto *elsewhere = new QLineEdit(&holder);
        layout->addWidget(elsewhere);
        holder.show();
        QVERIFY(QTest::qWaitForWindowActive(&holder));
        KEPFieldCheckService::getService()->highlightInvalidWidgets({made.field}, holdsNoValue);
        QCoreApplication::processEvents();
        QVERIFY(isMarked(made.field));

        made.field->setFocus();
        elsewhere->setFocus();
        if (auto *choose = made.field->findChild<QPushButton *>()) {
            KEPFileDialog::pushFileName(QString());
            choose->click();
        }
        QTest::qWait(10);
        QVERIFY2(isMarked(made.field), "unmarked although not answered");

        made.answer();
        QVERIFY(!holdsNoValue(made.field));
        QTRY_VERIFY2(!isMarked(made.field), "still marked when answered");
        for (QWidget *widget : holder.findChildren<QWidget *>()) {
            QVERIFY2(!isMarked(widget), qPrintable(widget->metaObject()->className()));
        }
    }

    // The check marked a box that opens a list or a calendar below it (a
    // child of the box, which the box's own sheet reaches): the box shows
    // the mark, and what it opens looks as what the same box opens unmarked,
    // its current entry included, with none of the mark.
    void whatAMarkedFieldOpensLooksAsItDoesUnmarked_data()
    {
        QTest::addColumn<int>("kind");
        for (const char *name : {"single-choice box", "editable box", "multi-choice box", "date"}) {
            const auto found = std::find_if(
                fieldKinds().cbegin(), fieldKinds().cend(),
                [name](const FieldKind &kind) { return qstrcmp(kind.name, name) == 0; });
            QVERIFY(found != fieldKinds().cend());
            QTest::newRow(name) << int(found - fieldKinds().cbegin());
        }
    }
    void whatAMarkedFieldOpensLooksAsItDoesUnmarked()
    {
        QFETCH(int, kind);
        QTemporaryDir files;
        QWidget holder;
        auto *layout = new QVBoxLayout(&holder);
        const AnsweredField made = fieldKinds().at(kind).make(&holder, files.path());
        const AnsweredField twin = fieldKinds().at(kind).make(&holder, files.path());
        made.field->setObjectName(QStringLiteral("marked"));
        twin.field->setObjectName(QStringLiteral("twin"));
        layout->addWidget(made.field);
        layout->addWidget(twin.field);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        KEPFieldCheckService::getService()->highlightInvalidWidgets({made.field}, holdsNoValue);
        QCoreApplication::processEvents();
        QVERIFY(isMarked(made.field));
        QVERIFY(!isMarked(twin.field));
        QVERIFY(tintedPixels(made.field) > made.field->width() * made.field->height() / 4);
        QCOMPARE(tintedPixels(twin.field), 0);

        const QImage marked = openedLook(made.field);
        const QImage unmarked = openedLook(twin.field);
        QVERIFY(!marked.isNull());
        QCOMPARE(markedPixels(marked), 0);
        QCOMPARE(marked, unmarked);
        QVERIFY(isMarked(made.field));
    }

    // The kinds above show the mark on every kind of widget that can show it,
    // but a list, whose rows the check marks one by one, and a plain text
    // edit, which no form holds.
    void theAnsweredKindsShowTheMarkOnEveryKindOfWidget()
    {
        QTemporaryDir files;
        std::set<QString> shown;
        for (const FieldKind &kind : fieldKinds()) {
            QWidget holder;
            const AnsweredField made = kind.make(&holder, files.path());
            KEPFieldCheckService::getService()->highlightInvalidWidgets({made.field}, holdsNoValue);
            QVERIFY2(isMarked(made.field), kind.name);
            shown.insert(markedKind(made.field));
            KEPFieldCheckService::getService()->clearInvalidMarks();
        }
        QStringList kinds(shown.cbegin(), shown.cend());
        QStringList markable = KEPEntryMark::markableClasses();
        markable.removeAll(QStringLiteral("QTableWidget"));
        markable.removeAll(QStringLiteral("QPlainTextEdit"));
        kinds.sort();
        markable.sort();
        QCOMPARE(kinds, markable);
    }

    // Two rows of a list marked by the check; the first is edited and saved
    // ("修改成功"): the second keeps its marks, and the first, still not
    // complete, is marked again as it is stored now.
    void savingOneRowKeepsTheOtherRowsMarks()
    {
        for (int i = 0; i < 2; ++i) {
            Declarer_EducationBackground incomplete;
            QVERIFY(KEPMainModel::getModel()->insertRecord(incomplete));
        }
        CodeListPage<Declarer_EducationBackground> page(11, 10);
        emit KEPFieldCheckService::getService()->tableCheckModeChanged(page.table(), true);
        const QStringList secondMarked = markedColumns(page.table(), 1);
        QVERIFY(!secondMarked.isEmpty());
        QVERIFY(secondMarked.contains(QStringLiteral("nameOfCollegeInChinese")));

        page.table()->selectRow(0);
        KEPModalRunner::pushHandler(KEPPageTest::saving(
            {{QStringLiteral("nameOfCollegeInChinese"), QStringLiteral("某大学")}}));
        page.editButton()->click();

        QCOMPARE(KEPPageTest::shownTexts().last(), QStringLiteral("修改成功"));
        QCOMPARE(page.table()->rowCount(), 2);
        QCOMPARE(markedColumns(page.table(), 1), secondMarked);
        const QStringList firstMarked = markedColumns(page.table(), 0);
        QVERIFY(!firstMarked.isEmpty());
        QVERIFY(!firstMarked.contains(QStringLiteral("nameOfCollegeInChinese")));
    }

private:
    std::unique_ptr<KEPTest::DialogAnswering> m_answering;
    std::unique_ptr<Declaration> m_file;
};

#include "MarksTest.moc"

QObject *makeMarksTest()
{
    return new MarksTest;
}
