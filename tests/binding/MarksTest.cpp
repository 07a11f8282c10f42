#include "BindingFixtures.h"
#include "KEPAttachmentFields.h"
#include "KEPControlAdapter.h"
#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPEntryMark.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using KEPPageTest::markedColumns;
using KEPTest::isMarked;

// A mark paints its own field only, goes when the field is answered, and a
// list's save of one row keeps the marks of the others.
namespace {

// The pixels of the widget, as it draws itself, in the mark's colour.
int markedPixels(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    const QRgb mark = KEPEntryMark::colour().rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == mark ? 1 : 0;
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
    // shows none of it, its list of folders included.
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
