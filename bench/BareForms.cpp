#include "BareForms.h"

#include "KEPLabels.h"
#include "KEPStyledContainers.h"

#include "ui_ImBasicInfoAdvTechPage.h"
#include "ui_ImBasicInfoEntPage.h"
#include "ui_ImBasicInfoManufPage.h"
#include "ui_ImBasicTechHonorPage.h"
#include "ui_ImCommitmentPage.h"
#include "ui_ImEduBackgroudPage.h"
#include "ui_ImEngTechHonorPage.h"
#include "ui_ImEntEconomicPage.h"
#include "ui_ImEntHonorPage.h"
#include "ui_ImEntInfoAdvTechPage.h"
#include "ui_ImEntInfoInnPage.h"
#include "ui_ImEntInfoManufPage.h"
#include "ui_ImEntOpinionPage.h"
#include "ui_ImEntRdIprPage.h"
#include "ui_ImFuJianPage.h"
#include "ui_ImImportantPatentPage.h"
#include "ui_ImIndepInnProductsPage.h"
#include "ui_ImIntroductionPage.h"
#include "ui_ImMainStoryPage.h"
#include "ui_ImMainTechContriPage.h"
#include "ui_ImMainTechLevelPage.h"
#include "ui_ImNoticesWidget.h"
#include "ui_ImOrtherHonorPage.h"
#include "ui_ImPatentSoftwareCoprPage.h"
#include "ui_ImPersonHonorPage.h"
#include "ui_ImSkillMasterStudioPage.h"
#include "ui_ImSocialOrgSituPage.h"
#include "ui_ImStandardsSettingPage.h"
#include "ui_ImTalentCultiPage.h"
#include "ui_ImUndertakenBasicTechPage.h"
#include "ui_ImUndertakenEngPage.h"
#include "ui_ImUndertakenProjectsPage.h"
#include "ui_ImWorkExperiencePage.h"
#include "ui_SharedFinishedPage.h"

#include <QBoxLayout>
#include <QDomDocument>
#include <QFile>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMetaEnum>
#include <QSpacerItem>
#include <QTabWidget>
#include <QWidget>

namespace BareForms {

namespace {

// A page reduced to its generated form.
template <class Form> class FormPage : public QWidget
{
public:
    explicit FormPage(QWidget *parent) : QWidget(parent) { m_form.setupUi(this); }

private:
    Form m_form;
};

template <class Widget> QWidget *make(QWidget *parent)
{
    return new Widget(parent);
}

using Factory = QWidget *(*)(QWidget *);

// Every class the manufacturing main pages' forms name: their containers
// and controls as they are, their page classes as forms only.
const QHash<QString, Factory> &factories()
{
    static const QHash<QString, Factory> table{
        {QStringLiteral("QWidget"), make<QWidget>},
        {QStringLiteral("QTabWidget"), make<QTabWidget>},
        {QStringLiteral("KEPTopBlueTabWidget"), make<KEPTopBlueTabWidget>},
        {QStringLiteral("KEPSubBlueTabWidget"), make<KEPSubBlueTabWidget>},
        {QStringLiteral("KEPAppVersionLabel"), make<KEPAppVersionLabel>},
        {QStringLiteral("ImNoticesWidget"), make<FormPage<Ui::ImNoticesWidget>>},
        {QStringLiteral("SharedFinishedPage"), make<FormPage<Ui::SharedFinishedPageClass>>},
        {QStringLiteral("ImBasicInfoAdvTechPage"), make<FormPage<Ui::ImBasicInfoAdvTechPage>>},
        {QStringLiteral("ImBasicInfoEntPage"), make<FormPage<Ui::ImBasicInfoEntPage>>},
        {QStringLiteral("ImBasicInfoManufPage"), make<FormPage<Ui::ImBasicInfoManufPage>>},
        {QStringLiteral("ImBasicTechHonorPage"), make<FormPage<Ui::ImBasicTechHonorPage>>},
        {QStringLiteral("ImCommitmentPage"), make<FormPage<Ui::ImCommitmentPage>>},
        {QStringLiteral("ImEduBackgroudPage"), make<FormPage<Ui::ImEduBackgroudPage>>},
        {QStringLiteral("ImEngTechHonorPage"), make<FormPage<Ui::ImEngTechHonorPage>>},
        {QStringLiteral("ImEntEconomicPage"), make<FormPage<Ui::ImEntEconomicPage>>},
        {QStringLiteral("ImEntHonorPage"), make<FormPage<Ui::ImEntHonorPage>>},
        {QStringLiteral("ImEntInfoAdvTechPage"), make<FormPage<Ui::ImEntInfoAdvTechPage>>},
        {QStringLiteral("ImEntInfoInnPage"), make<FormPage<Ui::ImEntInfoInnPage>>},
        {QStringLiteral("ImEntInfoManufPage"), make<FormPage<Ui::ImEntInfoManufPage>>},
        {QStringLiteral("ImEntOpinionPage"), make<FormPage<Ui::ImEntOpinionPage>>},
        {QStringLiteral("ImEntRdIprPage"), make<FormPage<Ui::ImEntRdIprPage>>},
        {QStringLiteral("ImFuJianPage"), make<FormPage<Ui::ImFuJianPage>>},
        {QStringLiteral("ImImportantPatentPage"), make<FormPage<Ui::ImImportantPatentPage>>},
        {QStringLiteral("ImIndepInnProductsPage"), make<FormPage<Ui::ImIndepInnProductsPage>>},
        {QStringLiteral("ImIntroductionPage"), make<FormPage<Ui::ImIntroductionPage>>},
        {QStringLiteral("ImMainStoryPage"), make<FormPage<Ui::ImMainStoryPage>>},
        {QStringLiteral("ImMainTechContriPage"), make<FormPage<Ui::ImMainTechContriPage>>},
        {QStringLiteral("ImMainTechLevelPage"), make<FormPage<Ui::ImMainTechLevelPage>>},
        {QStringLiteral("ImOrtherHonorPage"), make<FormPage<Ui::ImOrtherHonorPage>>},
        {QStringLiteral("ImPatentSoftwareCoprPage"), make<FormPage<Ui::ImPatentSoftwareCoprPage>>},
        {QStringLiteral("ImPersonHonorPage"), make<FormPage<Ui::ImPersonHonorPage>>},
        {QStringLiteral("ImSkillMasterStudioPage"), make<FormPage<Ui::ImSkillMasterStudioPage>>},
        {QStringLiteral("ImSocialOrgSituPage"), make<FormPage<Ui::ImSocialOrgSituPage>>},
        {QStringLiteral("ImStandardsSettingPage"), make<FormPage<Ui::ImStandardsSettingPage>>},
        {QStringLiteral("ImTalentCultiPage"), make<FormPage<Ui::ImTalentCultiPage>>},
        {QStringLiteral("ImUndertakenBasicTechPage"),
         make<FormPage<Ui::ImUndertakenBasicTechPage>>},
        {QStringLiteral("ImUndertakenEngPage"), make<FormPage<Ui::ImUndertakenEngPage>>},
        {QStringLiteral("ImUndertakenProjectsPage"), make<FormPage<Ui::ImUndertakenProjectsPage>>},
        {QStringLiteral("ImWorkExperiencePage"), make<FormPage<Ui::ImWorkExperiencePage>>},
    };
    return table;
}

QList<QDomElement> childElements(const QDomElement &parent, const QString &tag)
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(tag); !child.isNull();
         child = child.nextSiblingElement(tag)) {
        children << child;
    }
    return children;
}

// A property's number, or `fallback` when the element has none.
int numberProperty(const QDomElement &element, const QString &name, int fallback)
{
    for (const QDomElement &property : childElements(element, QStringLiteral("property"))) {
        if (property.attribute(QStringLiteral("name")) == name) {
            return property.firstChildElement(QStringLiteral("number")).text().toInt();
        }
    }
    return fallback;
}

// A property's set of flags as the form writes it ("Qt::AlignRight|...").
QString setProperty(const QDomElement &element, const QString &name)
{
    for (const QDomElement &property : childElements(element, QStringLiteral("property"))) {
        if (property.attribute(QStringLiteral("name")) == name) {
            return property.firstChildElement(QStringLiteral("set")).text();
        }
    }
    return QString();
}

QString textAttribute(const QDomElement &element, const QString &name)
{
    for (const QDomElement &attribute : childElements(element, QStringLiteral("attribute"))) {
        if (attribute.attribute(QStringLiteral("name")) == name) {
            return attribute.firstChildElement(QStringLiteral("string")).text();
        }
    }
    return QString();
}

QWidget *buildWidget(const QDomElement &element, QWidget *parent, QStringList *missing);

// The layout of `owner` as the form gives it: margins and spacing where the
// form sets them, its widgets, nested layouts and spacers.
QLayout *buildLayout(const QDomElement &element, QWidget *owner, QStringList *missing)
{
    const QString className = element.attribute(QStringLiteral("class"));
    QLayout *layout = nullptr;
    QGridLayout *grid = nullptr;
    QBoxLayout *box = nullptr;
    // Made on its widget, as uic makes it, so that unset margins are the
    // style's.
    if (className == QLatin1String("QGridLayout")) {
        layout = grid = new QGridLayout(owner);
    } else {
        layout = box =
            new QBoxLayout(className == QLatin1String("QHBoxLayout") ? QBoxLayout::LeftToRight
                                                                     : QBoxLayout::TopToBottom,
                           owner);
    }
    const QMargins defaults = layout->contentsMargins();
    layout->setContentsMargins(
        numberProperty(element, QStringLiteral("leftMargin"), defaults.left()),
        numberProperty(element, QStringLiteral("topMargin"), defaults.top()),
        numberProperty(element, QStringLiteral("rightMargin"), defaults.right()),
        numberProperty(element, QStringLiteral("bottomMargin"), defaults.bottom()));
    const int spacing = numberProperty(element, QStringLiteral("spacing"), -1);
    if (spacing >= 0) {
        layout->setSpacing(spacing);
    }
    for (const QDomElement &item : childElements(element, QStringLiteral("item"))) {
        const int row = item.attribute(QStringLiteral("row")).toInt();
        const int column = item.attribute(QStringLiteral("column")).toInt();
        const int rows = item.attribute(QStringLiteral("rowspan"), QStringLiteral("1")).toInt();
        const int columns = item.attribute(QStringLiteral("colspan"), QStringLiteral("1")).toInt();
        const QDomElement widget = item.firstChildElement(QStringLiteral("widget"));
        const QDomElement nested = item.firstChildElement(QStringLiteral("layout"));
        if (!widget.isNull()) {
            QWidget *child = buildWidget(widget, owner, missing);
            grid ? grid->addWidget(child, row, column, rows, columns) : box->addWidget(child);
        } else if (!nested.isNull()) {
            QLayout *inner = buildLayout(nested, nullptr, missing);
            grid ? grid->addLayout(inner, row, column, rows, columns) : box->addLayout(inner);
        } else if (!item.firstChildElement(QStringLiteral("spacer")).isNull()) {
            auto *spacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
            grid ? grid->addItem(spacer, row, column, rows, columns) : box->addItem(spacer);
        }
    }
    return layout;
}

QWidget *buildWidget(const QDomElement &element, QWidget *parent, QStringList *missing)
{
    const QString className = element.attribute(QStringLiteral("class"));
    const Factory factory = factories().value(className);
    QWidget *widget = factory != nullptr ? factory(parent) : new QWidget(parent);
    if (factory == nullptr && !missing->contains(className)) {
        missing->append(className);
    }
    widget->setObjectName(element.attribute(QStringLiteral("name")));
    auto *tabs = qobject_cast<QTabWidget *>(widget);
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("layout")) {
            buildLayout(child, widget, missing);
        } else if (child.tagName() == QLatin1String("widget")) {
            QWidget *page = buildWidget(child, widget, missing);
            if (tabs != nullptr) {
                tabs->addTab(page, textAttribute(child, QStringLiteral("title")));
            }
        }
    }
    if (tabs != nullptr) {
        tabs->setCurrentIndex(numberProperty(element, QStringLiteral("currentIndex"), 0));
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QString alignment = setProperty(element, QStringLiteral("alignment"));
        if (!alignment.isEmpty()) {
            label->setAlignment(Qt::Alignment(QMetaEnum::fromType<Qt::Alignment>().keysToValue(
                alignment.remove(QStringLiteral("Qt::")).toLatin1().constData())));
        }
    }
    return widget;
}

} // namespace

QWidget *buildMainPage(const QString &uiPath, QStringList *missing)
{
    QFile file(uiPath);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        return nullptr;
    }
    const QDomElement root = document.documentElement().firstChildElement(QStringLiteral("widget"));
    return root.isNull() ? nullptr : buildWidget(root, nullptr, missing);
}

} // namespace BareForms
