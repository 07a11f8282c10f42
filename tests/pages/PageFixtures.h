#pragma once

#include "KEPRecords.h"

#include <QHash>
#include <QObject>
#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// Several test classes in one executable: each file registers its class and
// main runs them in turn.
namespace PageTests {

using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<Factory> &factories();

template <typename T> struct Registration
{
    Registration()
    {
        factories().push_back([] { return std::make_unique<T>(); });
    }
};

} // namespace PageTests

#define PAGES_REGISTER_TEST(Class) static PageTests::Registration<Class> registration##Class;

namespace PageFixture {

// A declaration file of its own for one test, with the main model switched
// to it. Rows are stored through the storage layer, so that storing them
// announces nothing and writes nothing else.
class Declaration
{
public:
    Declaration();
    QString path() const { return m_path; }

    // The registration row of an item of the manufacturing plan.
    void registerItem(qint64 itemCode, const QString &declarer);
    void storeBasicInfo(Declarer_ImBasicInfo row);
    Declarer_ImBasicInfo basicInfo() const;
    int basicInfoRows() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Counts the inserts and updates announced while it lives.
class WriteCounter
{
public:
    WriteCounter();
    ~WriteCounter();
    int writes() const { return m_writes; }

private:
    int m_writes = 0;
    QList<QMetaObject::Connection> m_connections;
};

// The personal basic-information page of a class name, built on the open
// declaration and shown.
std::unique_ptr<QWidget> makeShownPage(const QString &className);

template <typename W = QWidget> W *child(const QWidget *root, const QString &name)
{
    return root->findChild<W *>(name);
}

// A value every field of the page can hold, written into it: combo boxes
// take their last entry, parents of a cascade first. Returns the field
// texts (and the photo's bytes) by column.
QHash<QString, QVariant> fillEveryField(QWidget *page);

// The stored values of the record's columns except the required-field set.
QHash<QString, QVariant> columnValues(const Declarer_ImBasicInfo &row);

// A picture that loads as an ID photo.
QByteArray photoBytes();

// The first province and one of its cities in the base data.
QString someProvince();

} // namespace PageFixture
