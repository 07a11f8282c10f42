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

// After a save: each stored column holds what was entered in it, or what it
// held before where nothing was.
inline void verifyStored(const QHash<QString, QVariant> &stored,
                         const QHash<QString, QVariant> &entered,
                         const QHash<QString, QVariant> &before)
{
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const QVariant expected = entered.value(it.key(), before.value(it.key()));
        QVERIFY2(it.value() == expected, qPrintable(it.key()));
    }
}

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

} // namespace TeltPageTests
