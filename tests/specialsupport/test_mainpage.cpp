#include "KEPPageTestSupport.h"

#include "KEPEdit.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPRecords.h"
#include "TeltMainPage.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QtTest>

using namespace KEPPageTest;

namespace {

QStringList g_messages;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
}

QTabWidget *tabs(const QWidget *root, const char *name)
{
    return child<QTabWidget>(root, QString::fromLatin1(name));
}

// A declaration every page of this window passes: the basic information
// entered through its page, the lists and attachments stored complete.
void fillCompleteDeclaration(Declaration &declaration, QWidget *window)
{
    QWidget *basic = child(window, QStringLiteral("scrollAreaWidgetContents"));
    KEPFieldCheckService::getService()->revealPage(basic);
    fillEveryField<Declarer_TeltBasicInfo>(basic);
    child<QAbstractButton>(basic, QStringLiteral("saveButton"))->click();
    declaration.store(filledRecord<Declarer_EducationBackground>());
    declaration.store(filledRecord<Declarer_WorkExperience>());
    declaration.store(filledRecord<Declarer_TeltPersonHonor>());
    KEP_Table_FuJian attachments = filledRecord<KEP_Table_FuJian>();
    attachments.QiTaCaiLiaoMingCheng.clear();
    attachments.QiTaCaiLiaoShuJu.clear();
    declaration.storeFirst(attachments);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename T> void removeAll(Declaration &declaration)
{
    for (const T &row : declaration.rows<T>()) {
        KEPMainModel::getModel()->m_pStorageWapper->DeleteRecord(row);
    }
}

} // namespace

class TeltMainPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void everyTabStandsWhereTheCheckLooksForIt_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("tabWidget");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::newRow("notices") << "Tab1"
                                 << "TeltNoticesWidget"
                                 << "tabWidget" << 0 << "填表须知";
        QTest::newRow("declaration") << "tab_2"
                                     << "QWidget"
                                     << "tabWidget" << 1 << "填写申报书";
        QTest::newRow("attachments") << "tab"
                                     << "Telt_FuJian_Page"
                                     << "tabWidget" << 2 << "上传附件";
        QTest::newRow("final") << "tab_3"
                               << "SharedFinishedPage"
                               << "tabWidget" << 3 << "完成填报";
        QTest::newRow("basic information") << "scrollAreaWidgetContents"
                                           << "TeltBasicInfoPage"
                                           << "tabWidget_2" << 0 << "一、基本信息";
        QTest::newRow("education") << "tab_EduBackgroud"
                                   << "TeltEduBackgroudPage"
                                   << "tabWidget_2" << 1 << "二、主要学历";
        QTest::newRow("work experience") << "tab_WorkExp"
                                         << "TeltWorkExperiencePage"
                                         << "tabWidget_2" << 2 << "三、工作经历";
        QTest::newRow("honours") << "tab_PersonHonor"
                                 << "TeltPersonHonorPage"
                                 << "tabWidget_2" << 3 << "四、个人荣誉奖项情况";
    }
    void everyTabStandsWhereTheCheckLooksForIt()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, className);
        QFETCH(QString, tabWidget);
        QFETCH(int, index);
        QFETCH(QString, title);
        Declaration declaration;
        TeltMainPage page;
        const QString mismatch =
            KEPPageTest::tabPlaceMismatch(&page, objectName, className, tabWidget, index, title);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The basic information scrolls in the form's own area; every other page
    // is put in one of its own.
    void everyPageScrollsOnItsTab()
    {
        Declaration declaration;
        TeltMainPage page;
        QCOMPARE(tabs(&page, "tabWidget")->count(), 4);
        QCOMPARE(tabs(&page, "tabWidget_2")->count(), 4);
        auto *area = child<QScrollArea>(&page, QStringLiteral("scrollArea"));
        QCOMPARE(QString::fromLatin1(area->metaObject()->className()),
                 QStringLiteral("KEPScrollArea"));
        QVERIFY(area->widgetResizable());
        QCOMPARE(area->widget()->objectName(), QStringLiteral("scrollAreaWidgetContents"));
        QCOMPARE(tabs(&page, "tabWidget_2")->widget(0)->objectName(),
                 QStringLiteral("tab_baseInfo"));
        for (int i = 1; i < 4; ++i) {
            QVERIFY(qobject_cast<QScrollArea *>(tabs(&page, "tabWidget_2")->widget(i)) != nullptr);
        }
    }

    void theWindowOpensOnTheBasicInformationWithItsTitleAndWidth()
    {
        Declaration declaration;
        TeltMainPage page;
        QCOMPARE(page.windowTitle(), QStringLiteral("科技创业领军项目"));
        QVERIFY(!page.windowIcon().isNull());
        QCOMPARE(tabs(&page, "tabWidget")->currentIndex(), 1);
        QCOMPARE(tabs(&page, "tabWidget_2")->currentIndex(), 0);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(page.maximumWidth(), screen.width() - 1);
        QCOMPARE(page.maximumHeight(), QWIDGETSIZE_MAX);
        QVERIFY(child(&page, QStringLiteral("versionLabel")) != nullptr);
    }

    void everyResizeTellsTheSizes()
    {
        Declaration declaration;
        TeltMainPage page;
        page.show();
        g_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        QResizeEvent event(QSize(900, 700), page.size());
        QCoreApplication::sendEvent(&page, &event);
        qInstallMessageHandler(previous);
        const QStringList lines = g_messages.filter(QStringLiteral("TeltMainPage  resizeEvent"));
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("TeltMainPage  resizeEvent screenWidth:")));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("TeltMainPage  resizeEvent width:")));
        QVERIFY(lines.at(2).startsWith(
            QStringLiteral("TeltMainPage  resizeEvent tab_baseInfo  width:")));
    }

    void aRegistrationOfThePlanOrWithoutPlanLeadsToThisWindow_data()
    {
        QTest::addColumn<qint64>("plan");
        QTest::addColumn<qint64>("item");
        QTest::newRow("special support plan") << qint64(4) << qint64(0x3000);
        QTest::newRow("no plan code") << qint64(0) << qint64(0);
    }
    void aRegistrationOfThePlanOrWithoutPlanLeadsToThisWindow()
    {
        QFETCH(qint64, plan);
        QFETCH(qint64, item);
        Declaration declaration;
        declaration.registerItem(plan, item, QStringLiteral("李明"));
        QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("科技创业领军项目"));
        QVERIFY(window->findChild<TeltMainPage *>() != nullptr);
        delete window;
    }

    // A declaration viewed read-only is built, shown and closed without a
    // write: not even the first save stamps the basic information.
    void viewingADeclarationWritesNothing()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("李明"));
        declaration.store(filledRecord<Declarer_EducationBackground>());
        const QByteArray before = fileBytes(declaration.path());
        declaration.reopenReadOnly();
        WriteCounter counter;
        QPointer<QDialog> window = KEPEditManager::getManager()->createExecReadOnlyEdit();
        QVERIFY(window != nullptr);
        window->show();
        QCoreApplication::processEvents();
        QVERIFY(KEPEdit::getEdit()->isReadOnlyMode());
        QWidget *basic = child(window.data(), QStringLiteral("scrollAreaWidgetContents"));
        child<QAbstractButton>(basic, QStringLiteral("saveButton"))->click();
        QVERIFY(!buttonsOf(child(window.data(), QStringLiteral("tab_EduBackgroud"))).add);
        window->close();
        delete window;
        QVERIFY(!KEPEdit::getEdit()->isReadOnlyMode());
        QCOMPARE(counter.writes(), 0);
        QCOMPARE(fileBytes(declaration.path()), before);
    }

    // The plan's check over the pages this window holds passes a complete
    // declaration and ends on the final page; each page blanked stops it
    // there.
    void theChainPassesACompleteDeclarationAndStopsAtEachGap_data()
    {
        QTest::addColumn<int>("blank");
        QTest::addColumn<QString>("failingPage");
        QTest::newRow("complete") << 0 << "tab_3";
        QTest::newRow("1 basic information") << 1 << "scrollAreaWidgetContents";
        QTest::newRow("2 education") << 2 << "tab_EduBackgroud";
        QTest::newRow("3 work experience") << 3 << "tab_WorkExp";
        QTest::newRow("4 honours") << 4 << "tab_PersonHonor";
        QTest::newRow("12 attachments") << 12 << "tab";
    }
    void theChainPassesACompleteDeclarationAndStopsAtEachGap()
    {
        QFETCH(int, blank);
        QFETCH(QString, failingPage);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("李明"), 0x1000);
        QPointer<QDialog> window = KEPEditManager::getManager()->createNormalEdit();
        QVERIFY(window != nullptr);
        window->show();
        fillCompleteDeclaration(declaration, window.data());

        switch (blank) {
        case 1: {
            Declarer_TeltBasicInfo row = declaration.first<Declarer_TeltBasicInfo>();
            row.mobileNumber.clear();
            declaration.storeFirst(row);
            break;
        }
        case 2:
            removeAll<Declarer_EducationBackground>(declaration);
            break;
        case 3:
            removeAll<Declarer_WorkExperience>(declaration);
            break;
        case 4: {
            Declarer_TeltPersonHonor row = declaration.first<Declarer_TeltPersonHonor>();
            row.ranking.clear();
            KEPMainModel::getModel()->m_pStorageWapper->UpdateRecord(row);
            break;
        }
        case 12: {
            KEP_Table_FuJian row = declaration.first<KEP_Table_FuJian>();
            row.coreTech.clear();
            row.coreTechData.clear();
            declaration.storeFirst(row);
            break;
        }
        default:
            break;
        }

        QCOMPARE(KEPFieldCheckService::getService()->checkAll(), blank == 0);
        QVERIFY2(child(window.data(), failingPage)->isVisible(), qPrintable(failingPage));
        if (blank == 1) {
            QVERIFY(isMarked(child(window.data(), QStringLiteral("mobileNumber"))));
        }
        if (blank == 12) {
            QVERIFY(isMarked(child(window.data(), QStringLiteral("coreTech"))));
            QVERIFY(!isMarked(child(window.data(), QStringLiteral("QiTaCaiLiaoMingCheng"))));
        }
        delete window;
    }
};
KEP_REGISTER_PAGE_TEST(TeltMainPageTest)

#include "test_mainpage.moc"
