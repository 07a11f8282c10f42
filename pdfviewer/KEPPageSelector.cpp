/*
 * Ties a page number field, a page count and two arrow buttons to the page navigation of a PDF
 * view. Clicks and typed numbers go to the navigation, and its signals bring the field, the count
 * and the buttons' enabled state up to date. The navigation counts pages from 0 while the field
 * shows them from 1. Nothing reacts until attachPageNavigation has been called.
 */
#include "KEPPageSelector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPdfPageNavigation>
#include <QToolButton>

#include <algorithm>

KEPPageSelector::KEPPageSelector(QWidget *parent)
    : QWidget(parent), m_pageNumberEdit(new QLineEdit(this)),
      m_pageCountLabel(new QLabel(QStringLiteral("0"), this)),
      m_previousPageButton(new QToolButton(this)), m_nextPageButton(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    m_previousPageButton->setText(QStringLiteral("<"));
    // Both buttons start disabled; the navigation's canGoTo signals enable them once there is a
    // page to go to.
    m_previousPageButton->setEnabled(false);
    m_pageNumberEdit->setAlignment(Qt::AlignRight);
    m_pageNumberEdit->setMinimumWidth(60);
    m_pageCountLabel->setMinimumWidth(60);
    m_nextPageButton->setText(QStringLiteral(">"));
    m_nextPageButton->setEnabled(false);
    layout->addWidget(m_previousPageButton, 0);
    layout->addWidget(m_pageNumberEdit, 1);
    layout->addWidget(m_pageCountLabel, 1);
    layout->addWidget(m_nextPageButton, 0);
}

// Takes a navigation that must not be null, since it is read right away. Call it once: a second
// call would add further connections beside the first, and one click would then act twice.
void KEPPageSelector::attachPageNavigation(QPdfPageNavigation *pageNavigation)
{
    m_pageNavigation = pageNavigation;
    connect(m_previousPageButton, &QToolButton::clicked, m_pageNavigation,
            &QPdfPageNavigation::goToPreviousPage);
    connect(m_pageNavigation, &QPdfPageNavigation::canGoToPreviousPageChanged, m_previousPageButton,
            &QToolButton::setEnabled);
    connect(m_pageNavigation, &QPdfPageNavigation::currentPageChanged, this,
            &KEPPageSelector::onCurrentPageChanged);
    // A freshly loaded document stays on page 0 and so reports no page change:
    // the edit is brought up to date with the count as well.
    connect(m_pageNavigation, &QPdfPageNavigation::pageCountChanged, this, [this](int count) {
        m_pageCountLabel->setText(QStringLiteral("/ %1").arg(count));
        onCurrentPageChanged(m_pageNavigation->currentPage());
    });
    // Comes with Enter and also when the field loses focus, so a half-typed number is acted on as
    // well.
    connect(m_pageNumberEdit, &QLineEdit::editingFinished, this,
            &KEPPageSelector::pageNumberEdited);
    connect(m_nextPageButton, &QToolButton::clicked, m_pageNavigation,
            &QPdfPageNavigation::goToNextPage);
    connect(m_pageNavigation, &QPdfPageNavigation::canGoToNextPageChanged, m_nextPageButton,
            &QToolButton::setEnabled);
    // Signals sent before the connections were made are missed, so the field is filled from the
    // present state.
    onCurrentPageChanged(m_pageNavigation->currentPage());
}

void KEPPageSelector::onCurrentPageChanged(int page)
{
    // Without a document the current page is still 0, which would show as 1; the field shows 0
    // instead.
    const bool empty = m_pageNavigation == nullptr || m_pageNavigation->pageCount() == 0;
    m_pageNumberEdit->setText(empty ? QStringLiteral("0") : QString::number(page + 1));
}

void KEPPageSelector::pageNumberEdited()
{
    if (m_pageNavigation == nullptr) {
        return;
    }
    bool isNumber = false;
    const int number = m_pageNumberEdit->text().toInt(&isNumber, 10);
    if (!isNumber) {
        // Text that is no whole number, an empty field included, is replaced by the current page's
        // number.
        onCurrentPageChanged(m_pageNavigation->currentPage());
        return;
    }
    // Bounds the number to the document and turns it into an index from 0. With 12 pages, 5 gives
    // 4, 99 gives 11, and 0 or -3 gives 0.
    m_pageNavigation->setCurrentPage(
        std::max(0, std::min(number, m_pageNavigation->pageCount()) - 1));
    // Staying on the same page sends no change; the edit still has to show
    // where the view is rather than the number typed.
    onCurrentPageChanged(m_pageNavigation->currentPage());
}
