#include "PageFixtures.h"

#include "ImBasicInfoAdvTechPage.h"
#include "ImBasicInfoManufPage.h"
#include "ImMainTechLevelPage.h"
#include "KEPBaseData.h"
#include "KEPControlAdapter.h"
#include "KEPDatabaseMonitor.h"
#include "KEPMainModel.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

namespace PageTests {

std::vector<Factory> &factories()
{
    static std::vector<Factory> list;
    return list;
}

} // namespace PageTests

namespace PageFixture {

namespace {

KEPStorageWrapper &storage()
{
    return *KEPMainModel::getModel()->m_pStorageWapper;
}

// Texts the validated line edits take as typed.
const QHash<QString, QString> &textFor()
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("idType"), QStringLiteral("居民身份证")},
        {QStringLiteral("idNumber"), QStringLiteral("11010119900307123X")},
        {QStringLiteral("defenseMobile"), QStringLiteral("13800000000")},
        {QStringLiteral("workYearsOfField"), QStringLiteral("12.5")},
        {QStringLiteral("afterTaxIncome"), QStringLiteral("30.0")},
        {QStringLiteral("email"), QStringLiteral("li@example.cn")},
        {QStringLiteral("birthdate"), QStringLiteral("1990-03-07")},
    };
    return texts;
}

} // namespace

Declaration::Declaration() : m_path(m_dir.filePath(QStringLiteral("db")))
{
    KEPMainModel::getModel()->resetDb(m_path, KEPOpenMode::ReadWrite);
}

void Declaration::registerItem(qint64 itemCode, const QString &declarer)
{
    KEP_Table_Registration row;
    row.JiHuaLeiXingBianMa = 8;
    row.JiHuaLeiXingMingCheng = QStringLiteral("制造业人才支持计划");
    row.ShenBaoLeiXingBianMa = itemCode;
    row.ShenBaoLeiXingMingCheng = QStringLiteral("先进基础工艺人才");
    row.ShenBaoRenXingMing = declarer;
    row.QiYeMingCheng = QStringLiteral("某某机械有限公司");
    row.ShenBaoSheng = QStringLiteral("北京市工业和信息化局");
    QVERIFY(storage().InsertRecord(row));
    QVERIFY(KEPMainModel::getModel()->loadRegistration());
}

void Declaration::storeBasicInfo(Declarer_ImBasicInfo row)
{
    Declarer_ImBasicInfo stored;
    if (storage().GetFirstRecord(stored)) {
        row.id = stored.id;
        QVERIFY(storage().UpdateRecord(row));
    } else {
        QVERIFY(storage().InsertRecord(row));
    }
}

Declarer_ImBasicInfo Declaration::basicInfo() const
{
    Declarer_ImBasicInfo row;
    storage().GetFirstRecord(row);
    return row;
}

int Declaration::basicInfoRows() const
{
    return storage().GetRecordCount<Declarer_ImBasicInfo>();
}

WriteCounter::WriteCounter()
{
    KEPDatabaseMonitor *monitor = KEPDatabaseMonitor::getMonitor();
    const auto count = [this] { ++m_writes; };
    m_connections << QObject::connect(monitor, &KEPDatabaseMonitor::recordInsertFinished, count)
                  << QObject::connect(monitor, &KEPDatabaseMonitor::recordUpdateFinished, count);
}

WriteCounter::~WriteCounter()
{
    for (const QMetaObject::Connection &connection : m_connections) {
        QObject::disconnect(connection);
    }
}

std::unique_ptr<QWidget> makeShownPage(const QString &className)
{
    std::unique_ptr<QWidget> page;
    if (className == QLatin1String("ImBasicInfoAdvTechPage")) {
        page = std::make_unique<ImBasicInfoAdvTechPage>();
    } else if (className == QLatin1String("ImBasicInfoManufPage")) {
        page = std::make_unique<ImBasicInfoManufPage>();
    } else {
        page = std::make_unique<ImMainTechLevelPage>();
    }
    page->show();
    return page;
}

QHash<QString, QVariant> fillEveryField(QWidget *page)
{
    QHash<QString, QWidget *> byName;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        byName.insert(widget->objectName(), widget);
    }
    // Nationality and the exception first: they enable the fields that
    // depend on them.
    QStringList order = {QStringLiteral("nationalityArea"), QStringLiteral("specialDeclaration")};
    for (const QString &column : Declarer_ImBasicInfo::columns()) {
        if (!order.contains(column)) {
            order << column;
        }
    }
    QHash<QString, QVariant> values;
    for (const QString &column : order) {
        QWidget *widget = byName.value(column);
        if (widget == nullptr || !widget->isEnabled()) {
            continue;
        }
        if (column == QLatin1String("ZhengJianZhao")) {
            widget->setProperty("KEPData", photoBytes());
            values.insert(column, photoBytes());
        } else if (column == QLatin1String("nationalityArea")) {
            static_cast<QComboBox *>(widget)->setCurrentText(QStringLiteral("中国"));
        } else if (column == QLatin1String("specialDeclaration")) {
            static_cast<QComboBox *>(widget)->setCurrentText(QStringLiteral("是"));
        } else if (auto *box = qobject_cast<QComboBox *>(widget)) {
            if (textFor().contains(column)) {
                box->setProperty("KEPText", textFor().value(column));
            } else {
                box->setCurrentIndex(box->count() - 1);
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            edit->setText(textFor().value(column, QStringLiteral("填写的") + column));
        } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
            text->setPlainText(QStringLiteral("申报人的简历"));
        }
        if (column != QLatin1String("ZhengJianZhao")) {
            values.insert(column, KEPControlAdapter(widget).getKEPData().toString());
        }
    }
    return values;
}

QHash<QString, QVariant> columnValues(const Declarer_ImBasicInfo &row)
{
    QHash<QString, QVariant> values;
    for (const QString &column : Declarer_ImBasicInfo::columns()) {
        QVariant value;
        if (column != QLatin1String("_USE_FOR_CHECK") && row.getValue(column, value)) {
            values.insert(column, value);
        }
    }
    return values;
}

QByteArray photoBytes()
{
    static const QByteArray bytes = [] {
        QImage picture(413, 626, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return png;
    }();
    return bytes;
}

QString someProvince()
{
    const QStringList provinces = KEPBaseData::getData()->getProvince();
    for (const QString &province : provinces) {
        if (!province.isEmpty()) {
            return province;
        }
    }
    return QString();
}

} // namespace PageFixture
