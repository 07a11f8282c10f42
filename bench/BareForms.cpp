/*
 * Builds live Qt widgets from the XML of a designer form at run time. buildMainPage parses the
 * file and hands the top widget element to buildWidget, which creates the widget through the
 * caller's table and then walks the element's children. Layouts go to buildLayout, which calls
 * back into buildWidget for the widgets they hold, so the two recurse down the tree together. Of
 * the form's properties, margins, spacing, label alignment and the current tab are applied; sizes,
 * texts and styles are not read. `missing` is passed through the whole recursion.
 */
#include "BareForms.h"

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

// Direct children only, in document order. A search through all descendants would also find the
// properties of nested widgets and take them for the parent's own.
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
    // The fallback is for an absent property only: one that is there without a number child gives
    // 0, since toInt of an empty text is 0.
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

// A page's tab title is an attribute element on the page itself, kept apart from its properties.
// Empty when there is none of that name.
QString textAttribute(const QDomElement &element, const QString &name)
{
    for (const QDomElement &attribute : childElements(element, QStringLiteral("attribute"))) {
        if (attribute.attribute(QStringLiteral("name")) == name) {
            return attribute.firstChildElement(QStringLiteral("string")).text();
        }
    }
    return QString();
}

QWidget *buildWidget(const QDomElement &element, QWidget *parent, const Factories &factories,
                     QStringList *missing);

// The layout of `owner` as the form gives it: margins and spacing where the
// form sets them, its widgets, nested layouts and spacers.
QLayout *buildLayout(const QDomElement &element, QWidget *owner, const Factories &factories,
                     QStringList *missing)
{
    const QString className = element.attribute(QStringLiteral("class"));
    QLayout *layout = nullptr;
    // Just one of `grid` and `box` gets set, and the item loop picks its add call by testing
    // `grid`. A layout class other than grid or horizontal is stacked top to bottom.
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
    // Read before the change, so that a side the form leaves out keeps its value: a form that sets
    // leftMargin to 0 alone keeps the other three.
    const QMargins defaults = layout->contentsMargins();
    layout->setContentsMargins(
        numberProperty(element, QStringLiteral("leftMargin"), defaults.left()),
        numberProperty(element, QStringLiteral("topMargin"), defaults.top()),
        numberProperty(element, QStringLiteral("rightMargin"), defaults.right()),
        numberProperty(element, QStringLiteral("bottomMargin"), defaults.bottom()));
    // -1 means the form gives no spacing; 0 is a real value and is applied.
    const int spacing = numberProperty(element, QStringLiteral("spacing"), -1);
    if (spacing >= 0) {
        layout->setSpacing(spacing);
    }
    for (const QDomElement &item : childElements(element, QStringLiteral("item"))) {
        // Items of a box layout carry no position and read as 0, which the box calls ignore. In a
        // grid, row 2, column 0 with a colspan of 3 covers one row and columns 0 to 2.
        const int row = item.attribute(QStringLiteral("row")).toInt();
        const int column = item.attribute(QStringLiteral("column")).toInt();
        const int rows = item.attribute(QStringLiteral("rowspan"), QStringLiteral("1")).toInt();
        const int columns = item.attribute(QStringLiteral("colspan"), QStringLiteral("1")).toInt();
        const QDomElement widget = item.firstChildElement(QStringLiteral("widget"));
        const QDomElement nested = item.firstChildElement(QStringLiteral("layout"));
        if (!widget.isNull()) {
            QWidget *child = buildWidget(widget, owner, factories, missing);
            grid ? grid->addWidget(child, row, column, rows, columns) : box->addWidget(child);
        } else if (!nested.isNull()) {
            // A widget can have only one top-level layout, so the inner one is made without an
            // owner. Its widgets have no parent either until addLayout attaches it to a layout
            // that has a widget, which then becomes their parent.
            QLayout *inner = buildLayout(nested, nullptr, factories, missing);
            grid ? grid->addLayout(inner, row, column, rows, columns) : box->addLayout(inner);
        } else if (!item.firstChildElement(QStringLiteral("spacer")).isNull()) {
            // The form's orientation and size hint are not read: the spacer starts at zero size
            // and may grow both ways.
            auto *spacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
            grid ? grid->addItem(spacer, row, column, rows, columns) : box->addItem(spacer);
        }
    }
    return layout;
}

QWidget *buildWidget(const QDomElement &element, QWidget *parent, const Factories &factories,
                     QStringList *missing)
{
    const QString className = element.attribute(QStringLiteral("class"));
    // A class without an entry gives a null factory. The plain widget made instead still gets its
    // children built, so the tree keeps its shape. `missing` is used in that case and must not be
    // null.
    const Factory factory = factories.value(className);
    QWidget *widget = factory != nullptr ? factory(parent) : new QWidget(parent);
    if (factory == nullptr && !missing->contains(className)) {
        missing->append(className);
    }
    widget->setObjectName(element.attribute(QStringLiteral("name")));
    // The test is on the object made, not on the form's class name: a control derived from
    // QTabWidget counts, a plain replacement gets no tabs.
    auto *tabs = qobject_cast<QTabWidget *>(widget);
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("layout")) {
            buildLayout(child, widget, factories, missing);
        } else if (child.tagName() == QLatin1String("widget")) {
            // The page is already a child of the tab widget through its parent, but it becomes a
            // tab only by addTab.
            QWidget *page = buildWidget(child, widget, factories, missing);
            if (tabs != nullptr) {
                tabs->addTab(page, textAttribute(child, QStringLiteral("title")));
            }
        }
    }
    // After the loop, because setCurrentIndex ignores an index whose tab does not exist yet.
    if (tabs != nullptr) {
        tabs->setCurrentIndex(numberProperty(element, QStringLiteral("currentIndex"), 0));
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // "Qt::AlignRight|Qt::AlignVCenter" becomes "AlignRight|AlignVCenter", whose bits combine
        // to 0x2 | 0x80 = 0x82. Without the property the label keeps its default.
        QString alignment = setProperty(element, QStringLiteral("alignment"));
        if (!alignment.isEmpty()) {
            label->setAlignment(Qt::Alignment(QMetaEnum::fromType<Qt::Alignment>().keysToValue(
                alignment.remove(QStringLiteral("Qt::")).toLatin1().constData())));
        }
    }
    return widget;
}

} // namespace

// Null also for a file that is not well-formed XML or has no top widget. The tree returned has no
// parent, so the caller owns it.
QWidget *buildMainPage(const QString &uiPath, const Factories &factories, QStringList *missing)
{
    QFile file(uiPath);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        return nullptr;
    }
    const QDomElement root = document.documentElement().firstChildElement(QStringLiteral("widget"));
    return root.isNull() ? nullptr : buildWidget(root, nullptr, factories, missing);
}

} // namespace BareForms
