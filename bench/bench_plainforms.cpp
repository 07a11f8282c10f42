// The plain-Qt side of bench_item64: the manufacturing item's main window
// built from the same designer forms with every project class replaced by
// the Qt class it extends (the forms are generated from the editor's .ui
// files at build time), in a program of Qt and SQLCipher only, set up as
// the client sets up its application (fonts, translations), filled with the
// stored texts and shown maximised, its pages in scroll areas. Started by
// bench_item64 as a child: bench_plainforms <item> with the working file and
// the list tables in the environment (BenchChild.h).

#include "BareForms.h"
#include "BenchChild.h"
#include "PlainForms.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLibraryInfo>
#include <QScrollArea>
#include <QTabWidget>
#include <QTranslator>

#include <cstdlib>
#include <cstring>

namespace {

// The client's application set-up: its fonts and Qt's own translations.
void setUpLikeTheClient(QApplication *app)
{
    const char *const sans = "Noto Sans CJK SC";
    const char *const serif = "Noto Serif CJK SC";
    const struct
    {
        const char *family;
        const char *face;
    } substitutions[] = {
        {"SimSun", serif},
        {"宋体", serif},
        {"仿宋", serif},
        {"楷体", serif},
        {"黑体", sans},
        {"Microsoft YaHei", sans},
        {"Microsoft YaHei UI", sans},
        {"微软雅黑", sans},
        {"Arial", sans},
    };
    for (const auto &entry : substitutions) {
        QFont::insertSubstitutions(QString::fromUtf8(entry.family),
                                   {QString::fromUtf8(entry.face), QString::fromLatin1(sans)});
    }
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto *translator = new QTranslator(app);
        if (translator->load(QString::fromLatin1(name), folder)) {
            QCoreApplication::installTranslator(translator);
        }
    }
    QFont font = QApplication::font();
    font.setFamily(QString::fromLatin1(sans));
    QApplication::setFont(font);
}

// The tab widget a widget stands in, if any.
QTabWidget *tabsAbove(QWidget *widget)
{
    for (QWidget *step = widget->parentWidget(); step != nullptr; step = step->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(step)) {
            return tabs;
        }
    }
    return nullptr;
}

// Every tab that holds a page (no further tabs, no scroll area of its own)
// shows it in a resizable scroll area, as the client's main pages do.
void putPagesInScrollAreas(QTabWidget *tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget *tab = tabs->widget(i);
        const QList<QTabWidget *> inner = tab->findChildren<QTabWidget *>();
        if (!inner.isEmpty()) {
            for (QTabWidget *next : inner) {
                if (tabsAbove(next) == tabs) {
                    putPagesInScrollAreas(next);
                }
            }
            continue;
        }
        if (qobject_cast<QAbstractScrollArea *>(tab) != nullptr ||
            !tab->findChildren<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly).isEmpty()) {
            continue;
        }
        const QString text = tabs->tabText(i);
        auto *area = new QScrollArea;
        area->setObjectName(tab->objectName() + QStringLiteral("_scrollArea"));
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        tabs->removeTab(i);
        area->setWidget(tab);
        tabs->insertTab(i, area, text);
    }
}

const BareForms::Factories &plainFactories()
{
#define KEP_PLAIN_FACTORY(page, form)                                                              \
    {QStringLiteral(#page), BareForms::make<BareForms::FormPage<Ui::form>>},
    static const BareForms::Factories table{
        {QStringLiteral("QWidget"), BareForms::make<QWidget>},
        {QStringLiteral("QTabWidget"), BareForms::make<QTabWidget>},
        {QStringLiteral("KEPTopBlueTabWidget"), BareForms::make<QTabWidget>},
        {QStringLiteral("KEPSubBlueTabWidget"), BareForms::make<QTabWidget>},
        {QStringLiteral("KEPAppVersionLabel"), BareForms::make<QLabel>},
        KEP_PLAIN_PAGE_FORMS(KEP_PLAIN_FACTORY)};
#undef KEP_PLAIN_FACTORY
    return table;
}

} // namespace

int main(int argc, char **argv)
{
    const BenchChild::Item *item = argc >= 2 ? BenchChild::findItem(std::atoi(argv[1])) : nullptr;
    if (item == nullptr) {
        return 1;
    }
    QApplication app(argc, argv);
    setUpLikeTheClient(&app);
    BenchChild::watchFirstPaint();
    const QVector<BenchChild::StoredTable> tables =
        BenchChild::readDeclaration(qEnvironmentVariable(BenchChild::kFileVariable));
    if (tables.isEmpty()) {
        BenchChild::report("failed to read the declaration");
        return 2;
    }
    QStringList missing;
    QWidget *page = BareForms::buildMainPage(QStringLiteral(KEP_SOURCE_DIR "/") +
                                                 QString::fromLatin1(item->mainForm),
                                             plainFactories(), &missing);
    if (page == nullptr || !missing.isEmpty()) {
        BenchChild::report("no form for " + missing.join(QLatin1Char(',')).toUtf8());
        return 4;
    }
    const QStringList lists =
        qEnvironmentVariable(BenchChild::kListsVariable).split(QLatin1Char(','));
    if (BenchChild::fillForms(page, tables, QSet<QString>(lists.begin(), lists.end())) == 0) {
        BenchChild::report("filled nothing");
        return 3;
    }
    auto *tabs = page->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    if (tabs != nullptr) {
        tabs->setCurrentIndex(1);
        putPagesInScrollAreas(tabs);
    }
    return BenchChild::showMaximised(page, QString::fromUtf8(item->name));
}
