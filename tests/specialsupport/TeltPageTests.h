#pragma once

// What the special-support page tests share beyond the page test support.

#include "KEPPageTestSupport.h"

#include <QAbstractButton>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QtTest>

#include <memory>

namespace TeltPageTests {

// A page built without parent and shown, as the main page shows its tabs.
template <typename Page> std::unique_ptr<Page> shownPage()
{
    auto page = std::make_unique<Page>(nullptr);
    page->show();
    return page;
}

inline void clickSave(QWidget *page)
{
    KEPPageTest::child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
}

// Fills every input of a newly shown page, saves it and closes it; returns
// what was entered, by column.
template <typename Record, typename Page> QHash<QString, QVariant> fillEveryFieldAndSave()
{
    auto page = shownPage<Page>();
    const QHash<QString, QVariant> entered = KEPPageTest::fillEveryField<Record>(page.get());
    clickSave(page.get());
    return entered;
}

using KEPPageTest::verifyStored;

// A page opened again shows what was entered, but for the columns left out.
inline void verifyShown(const QWidget *page, const QHash<QString, QVariant> &entered,
                        const QStringList &leftOut = {})
{
    for (auto it = entered.cbegin(); it != entered.cend(); ++it) {
        if (!leftOut.contains(it.key())) {
            QVERIFY2(KEPPageTest::textOf(page, it.key()) == it.value().toString(),
                     qPrintable(it.key()));
        }
    }
}

// A save of every field over a row that other pages and the registration
// filled: `before` stored in the declaration, every input of a newly shown
// page filled and saved. The
// save must say "保存成功", store each column as entered or as it was, and
// the page opened again must show what was entered (but `notShown`);
// `givenByPage` are the values the page puts in without the user. What was
// entered goes to `entered`, by column.
template <typename Record, typename Page>
void verifySavingEveryField(KEPPageTest::Declaration &declaration, const Record &before,
                            QHash<QString, QVariant> *entered,
                            const QHash<QString, QVariant> &givenByPage = {},
                            const QStringList &notShown = {})
{
    KEPTest::DialogAnswering answering;
    declaration.storeFirst(before);
    *entered = fillEveryFieldAndSave<Record, Page>();
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));
    QHash<QString, QVariant> expected = *entered;
    for (auto it = givenByPage.cbegin(); it != givenByPage.cend(); ++it) {
        expected.insert(it.key(), it.value());
    }
    verifyStored(KEPPageTest::columnValues(declaration.template first<Record>()), expected,
                 KEPPageTest::columnValues(before));
    verifyShown(shownPage<Page>().get(), expected, notShown);
}

} // namespace TeltPageTests
