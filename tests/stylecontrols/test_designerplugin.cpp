/*
 * Loads a Designer plugin library the way Designer would and checks the widget collection it
 * offers, then fills a generated form that uses the same fields. The slots that examine the plugin
 * share one QPluginLoader, so initTestCase, which QTest runs first, has to give it a file name
 * before they can work. The form check does without the loader: it builds the page in memory and
 * writes and reads its fields through KEPControlAdapter.
 */
#include "KEPControlAdapter.h"
#include "StyleControlsTests.h"
#include "ui_AttachmentForm.h"

#include <QPluginLoader>
#include <QTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

class TestDesignerPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void designerFindsTheCollection();
    void collectionOffersThePhotoAndThePdfField_data();
    void collectionOffersThePhotoAndThePdfField();
    void instanceIsTheSameObjectEachTime();
    void formsPlaceTheFieldsThroughTheIncludeFile();

private:
    QDesignerCustomWidgetCollectionInterface *collection();

    QPluginLoader m_loader;
};

void TestDesignerPlugin::initTestCase()
{
    const QString path = qEnvironmentVariable("KEP_STYLE_PLUGIN");
    // A failure in initTestCase makes QTest skip the test functions, so none of them runs with a
    // loader that has no file name.
    QVERIFY2(!path.isEmpty(), "KEP_STYLE_PLUGIN names the library");
    m_loader.setFileName(path);
}

QDesignerCustomWidgetCollectionInterface *TestDesignerPlugin::collection()
{
    // instance() loads the library when that has not happened yet, so the slots do not depend on
    // each other's order. The result is null when loading fails or the root object lacks the
    // interface.
    return qobject_cast<QDesignerCustomWidgetCollectionInterface *>(m_loader.instance());
}

void TestDesignerPlugin::designerFindsTheCollection()
{
    // Loaded explicitly first, so that a failure reports the loader's own reason instead of a bare
    // null pointer.
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    const QJsonObject metaData = m_loader.metaData();
    QCOMPARE(metaData.value(QStringLiteral("IID")).toString(),
             QStringLiteral("org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface"));
    QCOMPARE(metaData.value(QStringLiteral("className")).toString(),
             QStringLiteral("KEPStyleControlsDesignerPluginCollection"));
    QVERIFY(collection() != nullptr);
}

void TestDesignerPlugin::collectionOffersThePhotoAndThePdfField_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("className");

    QTest::newRow("photo first") << 0 << "KEPImageWidget";
    QTest::newRow("then the attachment") << 1 << "KEPPdfWidget";
}

void TestDesignerPlugin::collectionOffersThePhotoAndThePdfField()
{
    QFETCH(int, index);
    QFETCH(QString, className);
    const QList<QDesignerCustomWidgetInterface *> widgets = collection()->customWidgets();
    QCOMPARE(widgets.size(), 2);
    // A failed size check has already left the function, so the indexes 0 and 1 are in range here.
    QDesignerCustomWidgetInterface *entry = widgets.at(index);

    QCOMPARE(entry->name(), className);
    QCOMPARE(entry->group(), QStringLiteral("KEP Sytle Controls"));
    QCOMPARE(entry->toolTip(), className);
    QCOMPARE(entry->whatsThis(), className);
    QCOMPARE(entry->includeFile(), QStringLiteral("KEPStyleControls_all.h"));
    QVERIFY(!entry->isContainer());
    QCOMPARE(
        entry->domXml(),
        QStringLiteral("<widget class=\"%1\" name=\"%2\"/>").arg(className, className.toLower()));
    // Created without a parent, so the pointer is the widget's sole owner.
    const std::unique_ptr<QWidget> widget(entry->createWidget(nullptr));
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QVERIFY(widget->property("KEPDataSupported").toBool());
}

void TestDesignerPlugin::instanceIsTheSameObjectEachTime()
{
    QObject *first = m_loader.instance();
    QPluginLoader second(m_loader.fileName());
    QCOMPARE(second.instance(), first);
    QCOMPARE(collection()->customWidgets().size(), 2);
}

void TestDesignerPlugin::formsPlaceTheFieldsThroughTheIncludeFile()
{
    QWidget page;
    Ui::AttachmentForm form;
    form.setupUi(&page);

    QWidget *attachment = page.findChild<QWidget *>(QStringLiteral("FuJianShuJu"));
    QWidget *fileName = page.findChild<QWidget *>(QStringLiteral("FuJianMingCheng"));
    QVERIFY(attachment != nullptr);
    QVERIFY(fileName != nullptr);
    // 2 * 1024 * 1024, which the form must have set: a new field reports 1073741824.
    QCOMPARE(form.FuJianShuJu->getPdfFileLimitSize(), qint64(2097152));

    KEPControlAdapter(attachment).setKEPData(QByteArrayLiteral("%PDF-1.7"));
    KEPControlAdapter(fileName).setKEPData(QStringLiteral("身份证明.pdf"));
    QCOMPARE(KEPControlAdapter(attachment).getKEPData().toByteArray(),
             QByteArrayLiteral("%PDF-1.7"));
    QCOMPARE(KEPControlAdapter(fileName).getKEPData().toString(), QStringLiteral("身份证明.pdf"));
    QVERIFY(KEPControlAdapter(form.photo).getKEPData().toByteArray().isEmpty());
}

static RegisterStyleControlsTest<TestDesignerPlugin> registerTestDesignerPlugin;
#include "test_designerplugin.moc"
