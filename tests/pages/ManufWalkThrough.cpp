// A manufacturing declarer's first session, played on the client's own
// start road: registration for the item (16, 32 or 64; 64 when none is
// given), the notices, every tab filled in and saved, the check, the print
// preview, the generated declaration file and that file viewed read-only.
// Pictures of the dialogs and tabs, the item's report as PDF and the
// generated file go into the folder given; the log says what each step met.
//   kep_manuf_walk -$K7 <folder> [item]
// Run a copy of it in a temporary application folder (the working file is
// made there), under Xvfb with the screen size to look at.

#include "ImBasicInfoEntPage.h"
#include "ImIntroductionPage.h"
#include "ImMainStoryPage.h"
#include "ImMainTechContriPage.h"
#include "KEPApplication.h"
#include "KEPBaseData.h"
#include "KEPClientMain.h"
#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPPageTestSupport.h"
#include "KEPReportEngine.h"
#include "KEPReportLoading.h"
#include "KEPResource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

using namespace KEPPageTest;

namespace {

// Taken from the second argument in main; the pictures, the report, the attachment and the
// generated file all go here.
QString g_folder;
// Chooses the session() entry and the steps that only one item has; main replaces it before the
// client starts.
int g_item = 64;

// What differs between the items' sessions: the item's name in the
// registration, its form pages, lists and statements.
struct ItemSession
{
    // Only a part of the entry in the registration's "type" box, which is searched with
    // MatchContains. It is UTF-8 and has to be decoded as such.
    const char *itemName;
    // Object names of the list tabs in the order they are visited. The first two are also the ones
    // pictured in the read-only window.
    QStringList lists;
    // A flat list: "tab_MainStory", "mainTechLevel" and the text make one statement. A new
    // statement has to add all three strings, or those after it shift.
    QStringList statements; // tab, column, text, in threes
    // True for items 32 and 64, whose sessions also fill the commitment and the enterprise's
    // opinion.
    bool commitment;
};

// An item without an entry gets the session of 64. The reference points into a static table and
// stays good for the whole run.
const ItemSession &session()
{
    static const QHash<int, ItemSession> sessions = {
        {16,
         {"创新企业家",
          {"tab_EduExp", "tab_WorkExp", "tab_EntHonor", "tab_PersonHonor", "tab_SocialOrgSitu",
           "tab_IndepInnProducts", "tab_UndertakenProjects"},
          {"tab_Introduction", "introduction",
           "2015年起任公司总经理，带领企业由区域供应商成长为行业骨干企业。", "tab_MainStory",
           "mainStory", "主持建成国内首条智能化精密轴承生产线，企业营收五年增长三倍。"},
          false}},
        {32,
         {"先进制造技术人才",
          {"tab_EduExp", "tab_WorkExp", "tab_UndertakenEng", "tab_PatentSoftwareCopr",
           "tab_StandardsSetting", "tab_EngTechHonor", "tab_OrtherHonor", "tab_SocialOrgSitu"},
          {"tab_mainTechContriPage", "mainTechContri",
           "主持研制五轴联动数控加工中心关键部件，突破高速电主轴热变形补偿技术。"},
          true}},
        {64,
         {"先进基础工艺人才",
          {"tab_EduExp", "tab_WorkExp", "tab_UndertakenBasicTech", "tab_zyzl",
           "tab_StandardsSetting", "tab_EngTechHonor", "tab_OrtherHonor", "tab_ImTalentCultiPage"},
          {"tab_MainStory", "mainTechLevel", "从事精密磨削二十年，掌握高精度主轴成形磨削绝技。"},
          true}},
    };
    // Looked up with constFind because value() would return a copy, and a reference to that copy
    // would not outlive the call.
    const auto found = sessions.constFind(g_item);
    return found != sessions.cend() ? *found : *sessions.constFind(64);
}

void shoot(QWidget *widget, const QString &name)
{
    saveWindowPicture(widget, g_folder, name);
}

// What the declarer types into each list's row dialog, beside a value in
// every other field.
const QHash<QString, QHash<QString, QString>> &rowTexts()
{
    // The outer key is the dialog's class name, the inner one the field's object name. A dialog
    // with no entry here yields an empty hash and keeps its generic values.
    static const QHash<QString, QHash<QString, QString>> texts = {
        {QStringLiteral("ImUndertakenBasicTechDialog"),
         {{"engName", "大型铸件砂型精密造型工艺"},
          {"approvalOrg", "江苏省科学技术厅"},
          {"role", "项目负责人（排名第一）"},
          {"myMainContri", "提出分区冷却方案，废品率由百分之六降到百分之一"}}},
        {QStringLiteral("ImImportantPatentDialog"),
         {{"name", "一种精密主轴的磨削方法"},
          {"sno", "ZL201910012345.6"},
          {"ranking", "1/3"},
          {"usage", "已用于三条主轴磨削生产线"}}},
        {QStringLiteral("ImStandardsSettingDialog"),
         {{"name", "金属切削机床 精度检验通则"}, {"sno", "GB/T 17421.1-2023"}, {"ranking", "2/7"}}},
        {QStringLiteral("ImTalentCultiDialog"),
         {{"apprenticeName", "张三"},
          {"jointProjAchiIntroduction", "共同完成主轴轴承座精密镗削工艺改进"}}},
    };
    return texts;
}

// Goes through all descendants, so named labels and buttons such as saveButton are in the list
// too. Unnamed widgets and the inner parts that Qt names with "qt_" are left out.
QStringList fieldNames(const QWidget *form)
{
    QStringList names;
    for (const QWidget *widget : form->findChildren<QWidget *>()) {
        if (!widget->objectName().isEmpty() &&
            !widget->objectName().startsWith(QLatin1String("qt_"))) {
            names << widget->objectName();
        }
    }
    return names;
}

// The declarer: answers whatever modal window the client shows, and fills
// the main window once it is there.
class Declarer : public QObject
{
public:
    // A modal window runs an event loop of its own, in which this timer still fires. That is how a
    // window gets its answer while the code that opened it waits. Nothing happens before an event
    // loop runs, so the object can be made ahead of the client's start.
    Declarer()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { look(); });
        m_poll.start(250);
    }

private:
    // One poll: a modal window comes first, since the windows behind it take no input. Only
    // without one is the main window looked for, and only until it has been found once.
    void look()
    {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            answer(modal);
            return;
        }
        if (m_started) {
            return;
        }
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // The main window is told by three things together: a "tabWidget" inside it, being
            // visible, and the title's beginning. The page handed on is the parent of that tab
            // widget, in which the tabs are then looked up by name.
            auto *tabs = top->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            QWidget *page = tabs != nullptr ? tabs->parentWidget() : nullptr;
            if (page != nullptr && top->isVisible() &&
                top->windowTitle().startsWith(QStringLiteral("制造业 - "))) {
                // Set before the filling is queued, so that a later poll cannot start a second
                // one.
                m_started = true;
                top->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
                // The filling starts from the event loop and not inside this poll, so that the
                // timer's own call is over when fillWindow opens modal windows that the timer has
                // to answer.
                QTimer::singleShot(0, this, [this, page] { fillWindow(page); });
                return;
            }
        }
    }

    // Picks the answer by type, class name or title. The order of the branches matters: the
    // registration dialog also ends in "Dialog" and has a saveButton, so it has to be met before
    // the general branch for row dialogs.
    void answer(QWidget *modal)
    {
        const QString kind = QString::fromLatin1(modal->metaObject()->className());
        // Taking pictures and waiting can let the timer fire again; a window that is still being
        // worked on is then left alone.
        if (m_answering.contains(modal)) {
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            qInfo().noquote() << "message" << box->windowTitle() << box->text();
            // Each text is pictured once, however often it comes up. The number is taken after the
            // append, so the first picture is "message-1".
            if (!m_shotMessages.contains(box->text())) {
                m_shotMessages << box->text();
                shoot(box, QStringLiteral("message-%1").arg(m_shotMessages.size()));
            }
            // Takes the first button of the box's list without regard to its role, so a question
            // is answered by whichever button that is.
            box->buttons().first()->click();
        } else if (kind == QLatin1String("ImRegisterDialog")) {
            // Stays marked until after the click on saveButton, since saving may bring up a
            // message while this dialog is still open.
            m_answering << modal;
            shoot(modal, QStringLiteral("register-empty"));
            auto *type = child<QComboBox>(modal, QStringLiteral("type"));
            // findText with MatchContains finds the entry though the session holds only a part of
            // its text.
            type->setCurrentIndex(
                type->findText(QString::fromUtf8(session().itemName), Qt::MatchContains));
            setText(modal, QStringLiteral("name"), QStringLiteral("李明"));
            setText(modal, QStringLiteral("enterpriseName"),
                    QStringLiteral("某某精密机械有限公司"));
            auto *nature = child<QComboBox>(modal, QStringLiteral("entNature"));
            nature->setCurrentIndex(nature->findText(QStringLiteral("民营"), Qt::MatchContains));
            auto *department = child<QComboBox>(modal, QStringLiteral("departmentName"));
            department->setCurrentIndex(1);
            shoot(modal, QStringLiteral("register-filled"));
            child<QAbstractButton>(modal, QStringLiteral("saveButton"))->click();
            m_answering.remove(modal);
        } else if (kind == QLatin1String("KEPNoticesDialog")) {
            // The window is not marked as being answered. While the box is disabled a poll does
            // nothing more, and the next one tries again 250 ms later until the box can be ticked.
            auto *box = child<QCheckBox>(modal, QStringLiteral("checkBox"));
            if (!m_shotNotices) {
                m_shotNotices = true;
                shoot(modal, QStringLiteral("notices"));
            }
            if (box->isEnabled()) {
                box->setChecked(true);
            }
        } else if (kind == QLatin1String("KEPPrintPreviewDialog")) {
            m_answering << modal;
            shoot(modal, QStringLiteral("preview"));
            // Closing the preview lets the click on printPreviewButton in fillWindow go on.
            static_cast<QDialog *>(modal)->reject();
            m_answering.remove(modal);
        } else if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            // The same path is built again in fillWindow, which looks for the generated file
            // there; the two have to stay equal.
            const QString chosen = g_folder + QStringLiteral("/李明的申报.KEP");
            qInfo().noquote() << "file dialog" << files->windowTitle() << chosen;
            files->selectFile(chosen);
            // QFileDialog's accept() is protected, so it is called by name through the meta
            // object.
            QMetaObject::invokeMethod(files, "accept");
        } else if (modal->windowTitle().startsWith(QStringLiteral("制造业 - "))) {
            // The title begins like the main window's, but that one is found in look() among the
            // windows that are not modal. A modal one is taken for the viewing of the generated
            // file.
            lookReadOnly(modal);
        } else if (kind.endsWith(QLatin1String("Dialog")) &&
                   child(modal, QStringLiteral("saveButton")) != nullptr) {
            // Reached by dialogs that no branch above knows, with the saveButton as the sign that
            // a row can be entered.
            fillRowDialog(modal, kind);
        } else {
            qInfo().noquote() << "unexpected modal window" << kind;
        }
    }

    // Fills in layers, from the general to the particular: made-up values, then free-text choices,
    // then the ranking, then the dialog's own texts. A later layer overwrites an earlier one, so
    // the standards dialog ends with "2/7" and not "1/3". The save comes last.
    void fillRowDialog(QWidget *dialog, const QString &kind)
    {
        m_answering << dialog;
        fillEveryField(dialog, fieldNames(dialog));
        // A choice that turned into free text on the way is typed in.
        for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
            // Only boxes that can be edited, are enabled and are still empty get the text; a
            // choice already made stays.
            if (combo->isEditable() && combo->isEnabled() && combo->currentText().isEmpty()) {
                combo->setEditText(QStringLiteral("中国机械工业联合会"));
            }
        }
        // A ranking is "own place/all", which no made-up text is.
        if (auto *ranking = child<QLineEdit>(dialog, QStringLiteral("ranking"))) {
            ranking->setText(QStringLiteral("1/3"));
        }
        const QHash<QString, QString> texts = rowTexts().value(kind);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            setText(dialog, it.key(), it.value());
        }
        shoot(dialog, kind);
        // The mark goes before the click: if the save is refused, the dialog stays open and the
        // next poll has to be able to fill it again.
        m_answering.remove(dialog);
        child<QAbstractButton>(dialog, QStringLiteral("saveButton"))->click();
        // Only a dialog still open after the click counts as a refusal. The first two refusals
        // leave it for another poll; the third raises the count to 3, and the dialog is given up
        // so that the walk can go on.
        if (dialog->isVisible() && ++m_rowTries[kind] > 2) {
            qInfo().noquote() << "row dialog refused its rows" << kind;
            static_cast<QDialog *>(dialog)->reject();
        }
    }

    // Brings a tab to the front and gives the event loop 100 ms, so that the fields are shown
    // before they are filled or pictured.
    void reveal(QWidget *page, const QString &tab)
    {
        KEPFieldCheckService::getService()->revealPage(child(page, tab));
        QTest::qWait(100);
    }

    // The picture comes before the click, so it shows the values as typed. The button is looked up
    // inside the tab and not the page, because the tabs use the same object name for it.
    void save(QWidget *page, const QString &tab)
    {
        shoot(page, tab);
        child<QAbstractButton>(child(page, tab), QStringLiteral("saveButton"))->click();
    }

    // T is the record type whose columns fillEveryField fills in the tab; the tab's name and T
    // have to belong together.
    template <typename T> void fillForm(QWidget *page, const QString &tab)
    {
        reveal(page, tab);
        fillEveryField<T>(child(page, tab));
        save(page, tab);
    }

    // The column is also the object name of the field that takes the text.
    void typeStatement(QWidget *page, const QString &tab, const QString &column,
                       const QString &text)
    {
        reveal(page, tab);
        setText(child(page, tab), column, text);
        save(page, tab);
    }

    // Plays the session in the declarer's order: forms, statements, lists, attachments, then the
    // check, the preview, the file and its viewing. A click that opens a modal window comes back
    // only after a poll has answered it, so these steps can be written one after the other.
    void fillWindow(QWidget *page)
    {
        shoot(page, QStringLiteral("opened"));
        // Item 16 has a basic-information tab of its own and two more forms on the enterprise; the
        // other items share the shorter road.
        if (g_item == 16) {
            fillForm<Declarer_ImBasicInfo>(page, QStringLiteral("tab_BasicInfoEnt"));
            fillForm<Declarer_ImEntInfo>(page, QStringLiteral("tab_EntInfo"));
            fillForm<Declarer_ImEntEconomic>(page, QStringLiteral("tab_EntEeconBenefits"));
            fillForm<Declarer_ImEntRdIpr>(page, QStringLiteral("tab_EntRdIpr"));
        } else {
            fillForm<Declarer_ImBasicInfo>(page, QStringLiteral("tab_PersonalInfo"));
            fillForm<Declarer_ImEntInfo>(page, QStringLiteral("tab_EntInfo"));
        }
        const QStringList statements = session().statements;
        // Steps through the triples: six strings give two rounds, at 0 and 3, and three strings
        // give one. An incomplete triple at the end is passed over.
        for (int i = 0; i + 2 < statements.size(); i += 3) {
            typeStatement(page, statements[i], statements[i + 1], statements[i + 2]);
        }
        for (const QString &list : session().lists) {
            QWidget *listPage = child(page, list);
            // A tab that the window lacks is logged and skipped, so one wrong name does not end
            // the walk.
            if (listPage == nullptr) {
                qInfo() << "no tab in this window:" << list;
                continue;
            }
            reveal(page, list);
            // The row dialog opened here is filled and saved by the poll in fillRowDialog, so the
            // picture after it shows the list with its new row.
            clickButton(listPage, QStringLiteral("addButton"));
            shoot(page, list);
        }
        if (g_item == 64) {
            fillForm<Declarer_ImSkillMasterStudio>(page, QStringLiteral("tab_studio"));
        }
        if (session().commitment) {
            reveal(page, QStringLiteral("tab_commitment"));
            QWidget *commitment = child(page, QStringLiteral("tab_commitment"));
            child<QAbstractButton>(commitment, QStringLiteral("avoidance"))->click();
            setText(commitment, QStringLiteral("avoidancePersonnel"),
                    QStringLiteral("王五；某某机床研究所"));
            save(page, QStringLiteral("tab_commitment"));
            typeStatement(page, QStringLiteral("tab_entOpinion"), QStringLiteral("entOpinion"),
                          QStringLiteral("该同志技术精湛，业绩突出，同意推荐。"));
        }

        reveal(page, QStringLiteral("tab3"));
        QWidget *attachments = child(page, QStringLiteral("tab3"));
        shoot(page, QStringLiteral("tab3-empty"));
        // The files are handed to the fields' own choosing, one at a time.
        const QString material = pdfFileOf(g_folder, 4096);
        // While this is on, the fields' file choosing takes the pushed name, and no dialog has to
        // be answered by the poll.
        KEPFileDialog::setAnswering(true);
        // Only buttons that are visible and enabled are clicked. The name is pushed right before
        // its click, so none is left over for a button that was passed by.
        for (QPushButton *choose : attachments->findChildren<QPushButton *>()) {
            if (choose->text() == QStringLiteral("...") && choose->isVisible() &&
                choose->isEnabled()) {
                KEPFileDialog::pushFileName(material);
                choose->click();
            }
        }
        // Switched off again before the declaration file is made, whose file dialog is left to
        // answer().
        KEPFileDialog::setAnswering(false);
        save(page, QStringLiteral("tab3"));

        reveal(page, QStringLiteral("tab4"));
        QWidget *finished = child(page, QStringLiteral("tab4"));
        child<QAbstractButton>(finished, QStringLiteral("dataCheckButton"))->click();
        shoot(page, QStringLiteral("checked"));
        child<QAbstractButton>(finished, QStringLiteral("printPreviewButton"))->click();
        // Comes after the tabs are saved, because the report reads its data from the declaration
        // file.
        exportReport();
        child<QAbstractButton>(finished, QStringLiteral("createFileButton"))->click();
        const QString generated = g_folder + QStringLiteral("/李明的申报.KEP");
        qInfo() << "generated file exists:" << QFile::exists(generated);
        // Taken before the viewing, so that the comparison below shows whether opening and closing
        // the read-only window changed a byte.
        const QByteArray before = KEPTest::fileHash(generated);
        // While the file is being shown, the poll goes through its tabs in lookReadOnly and closes
        // the window.
        qInfo() << "read-only window shown:" << KEPEdit::getEdit()->showEdit(generated);
        qInfo() << "generated file unchanged by viewing:"
                << (KEPTest::fileHash(generated) == before);
        if (g_item == 64) {
            showOtherItemsPages();
        }
        // Ends the client's event loop, and with it the walk.
        QApplication::quit();
    }

    // Takes the item's print template, points it at the current declaration file, gives the engine
    // its credentials and only then loads and prints. The provider has to be registered before the
    // report is loaded.
    void exportReport()
    {
        QByteArray bytes = KEPResource::getResource()->getPrintTemplate(g_item);
        QByteArray pointed = KEPReportLoading::pointAtDeclarationFile(bytes, currentDbFilePath);
        // Declared before the engine, which is given a pointer to it; the engine is therefore
        // destroyed first.
        KEPDbCredentialsProvider credentials;
        KEPReport::ReportEngine engine;
        engine.dataManager()->registerDbCredentialsProvider(&credentials);
        engine.loadFromByteArray(&pointed);
        const QSize screen = QGuiApplication::primaryScreen()->size();
        // The screen's size is part of the name, so runs at different sizes keep their reports
        // side by side: item 64 at 1920 by 1080 gives "1920x1080-report64.pdf".
        const QString path = QStringLiteral("%1/%2x%3-report%4.pdf")
                                 .arg(g_folder)
                                 .arg(screen.width())
                                 .arg(screen.height())
                                 .arg(g_item);
        qInfo() << "report" << path << bool(engine.printToPdf(path));
    }

    // The generated file viewed: every tab once, pictured, then closed.
    void lookReadOnly(QWidget *window)
    {
        // Each reveal() below waits 100 ms, in which the timer can find this window again; the
        // mark keeps the viewing from starting twice.
        m_answering << window;
        window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        shoot(window, QStringLiteral("readonly"));
        // Two list tabs, the attachments and the last tab stand for the rest. The two lists are
        // the same for all three items.
        for (const QString &tab : session().lists.mid(0, 2) + QStringList{"tab3", "tab4"}) {
            reveal(window, tab);
            shoot(window, QStringLiteral("readonly-") + tab);
        }
        // Closing the window ends the viewing that fillWindow started.
        static_cast<QDialog *>(window)->reject();
        m_answering.remove(window);
    }

    // The item-16 and item-32 pages of this declaration's row, each at the
    // screen's width as its window's tab would show it.
    void showOtherItemsPages()
    {
        const QList<std::function<QWidget *()>> pages = {
            [] { return new ImBasicInfoEntPage; }, [] { return new ImIntroductionPage; },
            [] { return new ImMainStoryPage; }, [] { return new ImMainTechContriPage; }};
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        for (const auto &make : pages) {
            std::unique_ptr<QWidget> shown(make());
            // Leaves 30 pixels at each side, 120 above and 40 below. An available area of 1920 by
            // 1080 gives a page of 1860 by 920.
            shown->setGeometry(screen.adjusted(30, 120, -30, -40));
            shown->show();
            shoot(shown.get(), QLatin1String(shown->metaObject()->className()));
        }
    }

    QTimer m_poll;
    // Never set back, so the main window is filled once in a run.
    bool m_started = false;
    bool m_shotNotices = false;
    // Windows whose answer is under way; they are entered and removed around the work and never
    // dereferenced from here.
    QSet<QWidget *> m_answering;
    // Holds the texts already pictured, and its size numbers the pictures.
    QStringList m_shotMessages;
    // Refused saves by dialog class. The count goes on over the whole run and is not reset when a
    // new dialog of that class opens.
    QHash<QString, int> m_rowTries;
};

} // namespace

// The first argument is the start token and the second the folder, so fewer than two end the run
// with 2.
int main(int argc, char *argv[])
{
    KEPApplication app(argc, argv);
    if (argc < 3) {
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[2]);
    if (argc > 3) {
        g_item = QString::fromLocal8Bit(argv[3]).toInt();
    }
    // Has to exist before run() takes over, since the client's first dialogs already wait for its
    // answers.
    Declarer declarer;
    // The folder and item are the walk's own; the client sees its token.
    return KEPClientMain::run(
        {QCoreApplication::arguments().value(0), QString::fromLatin1(KEPClientMain::kStartToken)});
}
