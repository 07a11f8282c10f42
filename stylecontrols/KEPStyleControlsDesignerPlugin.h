/*
 * Describes widget classes to Qt's form designer: the template turns a widget class into an entry,
 * and the collection is the plugin's root object that hands the entries out. The designer reads an
 * entry's name, include file and XML to offer the widget, and calls createWidget to get an
 * instance.
 */
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// The form designer's entry for one field class T of this library. The class
// name comes from T's meta-object.
template <typename T>
class KEPStyleControlsDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface
{
public:
    explicit KEPStyleControlsDesignerPlugin(QObject *parent = nullptr) : QObject(parent) {}

    QString name() const override
    {
        // T needs its own Q_OBJECT; without it the meta-object, and so this name, would be the
        // base class's.
        static const QString className = QString::fromLatin1(T::staticMetaObject.className());
        return className;
    }
    QString group() const override { return QStringLiteral("KEP Sytle Controls"); }
    QString toolTip() const override { return name(); }
    QString whatsThis() const override { return name(); }
    QString includeFile() const override { return QStringLiteral("KEPStyleControls_all.h"); }
    QIcon icon() const override { return QIcon(); }
    bool isContainer() const override { return false; }
    QWidget *createWidget(QWidget *parent) override { return new T(parent); }
    bool isInitialized() const override { return false; }
    void initialize(QDesignerFormEditorInterface *core) override { Q_UNUSED(core) }
    QString domXml() const override
    {
        // For KEPImageWidget this gives the class "KEPImageWidget" and the initial object name
        // "kepimagewidget".
        return QStringLiteral("<widget class=\"%1\" name=\"%2\"/>").arg(name(), name().toLower());
    }
    QString codeTemplate() const override { return QString(); }
};

// What this library offers the form designer: the photo field and the PDF
// attachment field.
class KEPStyleControlsDesignerPluginCollection : public QObject,
                                                 public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    KEPStyleControlsDesignerPluginCollection();

    // The entries stay owned by the process-wide set, so a caller must not delete them.
    QList<QDesignerCustomWidgetInterface *> customWidgets() const override;
};
