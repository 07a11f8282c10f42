#include "KEPUISheetBinder.h"

#include <QEvent>
#include <QGroupBox>
#include <QMetaObject>
#include <QVector>
#include <QWidget>

#include <memory>

namespace {

const QString whiteColor = QStringLiteral("rgb(255,255,255)");

template <typename Action> void runAfterShow(QWidget *widget, Action action)
{
    QMetaObject::invokeMethod(
        widget, [widget, action]() { action(widget); }, Qt::QueuedConnection);
}

// Whether a rule bound under that name still selects the widget or a widget
// inside it.
bool stillSelects(const QWidget *widget, const QString &name)
{
    return widget->objectName() == name || widget->findChild<QWidget *>(name) != nullptr;
}

// A rule selects the widget by the name it has when it is bound. A page's
// form names the page, and the form that holds the page names it again: the
// rule then selects nothing, yet while it stays in the page's own sheet every
// move of the page restyles its whole tree. So it leaves the sheet with the
// widget's first new name, unless a widget inside still bears the old one.
// A group box keeps its rules: KEPGroupBox binds one for every name it gets.
void dropBackgroundRuleOnRename(QWidget *widget, const QString &name, const QString &rule)
{
    if (qobject_cast<QGroupBox *>(widget) != nullptr) {
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(widget, &QObject::objectNameChanged, widget,
                                   [widget, name, rule, connection]() {
                                       QObject::disconnect(*connection);
                                       if (stillSelects(widget, name)) {
                                           return;
                                       }
                                       QString sheet = widget->styleSheet();
                                       const int at = sheet.indexOf(rule);
                                       if (at >= 0) {
                                           widget->setStyleSheet(sheet.remove(at, rule.size()));
                                       }
                                   });
}

// The first sheet a widget gets restyles its whole tree, and so does taking
// the last rule out again. A page is bound while its form is built, before
// the form that holds it renames it, so a rule bound to a widget that has not
// been polished yet waits for its first polish (which comes before its first
// paint or size) and goes in only if its name still selects something.
class PendingBackgroundRules : public QObject
{
public:
    static void add(QWidget *widget, const QString &name, const QString &rule)
    {
        PendingBackgroundRules *pending = nullptr;
        for (QObject *child : widget->children()) {
            pending = dynamic_cast<PendingBackgroundRules *>(child);
            if (pending != nullptr) {
                break;
            }
        }
        if (pending == nullptr) {
            pending = new PendingBackgroundRules(widget);
        }
        pending->m_rules.append({name, rule});
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Polish) {
            apply(static_cast<QWidget *>(watched));
        }
        return false;
    }

private:
    struct Rule
    {
        QString name;
        QString text;
    };

    explicit PendingBackgroundRules(QWidget *widget) : QObject(widget)
    {
        widget->installEventFilter(this);
    }

    void apply(QWidget *widget)
    {
        widget->removeEventFilter(this);
        QString added;
        QVector<Rule> kept;
        for (const Rule &rule : qAsConst(m_rules)) {
            if (stillSelects(widget, rule.name)) {
                added += rule.text;
                kept.append(rule);
            }
        }
        if (!added.isEmpty()) {
            widget->setStyleSheet(widget->styleSheet() + added);
            for (const Rule &rule : qAsConst(kept)) {
                dropBackgroundRuleOnRename(widget, rule.name, rule.text);
            }
        }
        deleteLater();
    }

    QVector<Rule> m_rules;
};

} // namespace

bool KEPUISheetBinder::bindWidgetBackgroundColor(QWidget *widget, const QString &color)
{
    // An id selector: the rule reaches this one widget, never its children.
    const bool groupBox = qobject_cast<QGroupBox *>(widget) != nullptr;
    QString rule = QStringLiteral("\n@0#@1{\nbackground-color:@2;\n}\n\t");
    rule.replace(QLatin1String("@0"),
                 groupBox ? QStringLiteral("QGroupBox") : QStringLiteral("QWidget"));
    rule.replace(QLatin1String("@1"), widget->objectName());
    rule.replace(QLatin1String("@2"), color);
    if (!groupBox && !widget->testAttribute(Qt::WA_WState_Polished)) {
        PendingBackgroundRules::add(widget, widget->objectName(), rule);
        return true;
    }
    widget->setStyleSheet(widget->styleSheet() + rule);
    dropBackgroundRuleOnRename(widget, widget->objectName(), rule);
    return true;
}

bool KEPUISheetBinder::bindWidgetWhiteBackgroundColor(QWidget *widget)
{
    return bindWidgetBackgroundColor(widget, whiteColor);
}

bool KEPUISheetBinder::bindWidgetMinimumAfterShow(QWidget *widget)
{
    runAfterShow(widget, [](QWidget *w) {
        w->setMinimumWidth(w->width());
        w->setMinimumHeight(w->height());
    });
    return true;
}

bool KEPUISheetBinder::bindWidgetFixedSizeAfterShow(QWidget *widget)
{
    runAfterShow(widget, [](QWidget *w) { w->setFixedSize(w->width(), w->height()); });
    return true;
}

bool KEPUISheetBinder::bindWidgetFixedWidthAfterShow(QWidget *widget)
{
    runAfterShow(widget, [](QWidget *w) {
        w->setMinimumHeight(w->height());
        w->setFixedWidth(w->width());
    });
    return true;
}

bool KEPUISheetBinder::bindWidgetFixedHeightAfterShow(QWidget *widget)
{
    runAfterShow(widget, [](QWidget *w) {
        w->setMinimumWidth(w->width());
        w->setFixedHeight(w->height());
    });
    return true;
}

bool KEPUISheetBinder::bindWidgetWhiteBackgroundColorAfterShow(QWidget *widget)
{
    runAfterShow(widget, [](QWidget *w) { bindWidgetWhiteBackgroundColor(w); });
    return true;
}

bool KEPUISheetBinder::bindLineEditDisabledBackgroudColor(QWidget *widget)
{
    Q_UNUSED(widget)
    return true;
}
