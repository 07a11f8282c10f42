#include "KEPAutoTableWidget.h"

#include "KEPDatabaseMonitor.h"
#include "KEPEditContext.h"
#include "KEPMainModel.h"
#include "KEPTableMetaDataProvider.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

KEPAutoTableWidget::KEPAutoTableWidget(QWidget *parent) : QTableWidget(parent)
{
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    horizontalHeader()->setSortIndicatorShown(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, horizontalHeader(),
            [this] { sortByIndicator(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &KEPAutoTableWidget::onSelectionChanged);

    // A selected row looks the same whether or not the table has the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    setWordWrap(true);
    // Rows are sized to their contents as they come into view (see
    // sizeRowsInView), not all at once.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &KEPAutoTableWidget::sizeRowsInViewSoon);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            &KEPAutoTableWidget::sizeRowsInViewSoon);
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            &KEPAutoTableWidget::sizeRowsInViewSoon);
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            &KEPAutoTableWidget::sizeRowsInViewSoon);
    connect(model(), &QAbstractItemModel::modelReset, this,
            &KEPAutoTableWidget::sizeRowsInViewSoon);
    connect(model(), &QAbstractItemModel::dataChanged, this,
            &KEPAutoTableWidget::sizeRowsInViewSoon);
    connect(model(), &QAbstractItemModel::layoutChanged, this,
            &KEPAutoTableWidget::sizeRowsInViewSoon);
    int width = 0;
    for (int column = 0; column < columnCount(); ++column) {
        width += columnWidth(column) + 2;
    }
    setMinimumWidth(width);

    connect(KEPDatabaseMonitor::getMonitor(), &KEPDatabaseMonitor::recordCountChanged, this,
            &KEPAutoTableWidget::onRecordCountChanged);
    if (parent != nullptr) {
        KEPEditContext::monitorWidget(parent);
    }
}

KEPAutoTableWidget::~KEPAutoTableWidget()
{
    // The model, the scroll bar and the header outlive this part of the
    // table and still signal while QWidget deletes them: none of it may
    // reach a table that is already gone.
    disconnect(model(), nullptr, this, nullptr);
    disconnect(verticalScrollBar(), nullptr, this, nullptr);
    disconnect(horizontalHeader(), nullptr, this, nullptr);
}

void KEPAutoTableWidget::setMetaDataProvider(ITableMetaDataProvider *provider)
{
    m_pMetaDataProvider.reset(provider);
}

void KEPAutoTableWidget::updateGeometries()
{
    if (!isVisible()) {
        m_geometriesPending = true;
        return;
    }
    m_geometriesPending = false;
    QTableWidget::updateGeometries();
}

void KEPAutoTableWidget::showEvent(QShowEvent *event)
{
    if (m_geometriesPending) {
        updateGeometries();
    }
    QTableWidget::showEvent(event);
    sizeRowsInViewSoon();
}

void KEPAutoTableWidget::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    sizeRowsInViewSoon();
}

void KEPAutoTableWidget::sizeRowsInViewSoon()
{
    if (!m_rowSizingPending) {
        m_rowSizingPending = true;
        QTimer::singleShot(0, this, &KEPAutoTableWidget::sizeRowsInView);
    }
}

void KEPAutoTableWidget::sizeRowsInView()
{
    m_rowSizingPending = false;
    if (!isVisible()) {
        return;
    }
    // Each row sized moves the ones below it.
    const int bottom = viewport()->height();
    for (int row = qMax(0, rowAt(0)); row < rowCount(); ++row) {
        if (isRowHidden(row)) {
            continue;
        }
        if (rowViewportPosition(row) >= bottom) {
            break;
        }
        resizeRowToContents(row);
    }
    // The last rows, a view's height of them, set how far the list scrolls:
    // unmeasured, they would keep the rows above them out of reach.
    int room = bottom;
    for (int row = rowCount() - 1; row >= 0 && room > 0; --row) {
        if (!isRowHidden(row)) {
            resizeRowToContents(row);
            room -= rowHeight(row);
        }
    }
}

bool KEPAutoTableWidget::setButtons(const QList<QWidget *> &buttons)
{
    m_pAddButton = qobject_cast<QPushButton *>(buttons.value(0));
    m_pDelButton = qobject_cast<QPushButton *>(buttons.value(1));
    m_pEditButton = qobject_cast<QPushButton *>(buttons.value(2));
    // Through click(), which a disabled button ignores: a double click can
    // never edit what the edit button may not.
    connect(this, &QTableWidget::itemDoubleClicked, this, [this] {
        if (m_pEditButton) {
            m_pEditButton->click();
        }
    });
    const QList<QPair<QPushButton *, QString>> captions = {
        {m_pAddButton, QStringLiteral("新增")},
        {m_pDelButton, QStringLiteral("删除")},
        {m_pEditButton, QStringLiteral("编辑")},
    };
    for (const auto &caption : captions) {
        if (caption.first != nullptr) {
            caption.first->setText(caption.second);
        }
    }
    return true;
}

bool KEPAutoTableWidget::updateButtons()
{
    const int count = recordCount();
    if (currentDbFilePath.endsWith(QLatin1String(".tmp"))) {
        return true;
    }
    const bool writable = !KEPEditContext::isReadOnlyMode();
    const bool rowChosen = rowCount() != 0 && currentRow() >= 0;
    if (m_pAddButton) {
        m_pAddButton->setEnabled(writable && count < m_nMaxRowCount);
    }
    if (m_pDelButton) {
        m_pDelButton->setEnabled(writable && rowChosen);
    }
    if (m_pEditButton) {
        m_pEditButton->setEnabled(rowChosen);
    }
    return true;
}

int KEPAutoTableWidget::recordCount()
{
    return m_pMetaDataProvider ? m_pMetaDataProvider->getRowCount() : rowCount();
}

QVariant KEPAutoTableWidget::getRowData(int row)
{
    const QTableWidgetItem *first = row >= 0 && row < rowCount() ? item(row, 0) : nullptr;
    return first != nullptr ? first->data(Qt::UserRole) : QVariant();
}

QTableWidgetItem *KEPAutoTableWidget::setItemText(int row, int column, const QString &text)
{
    if (column == -1) {
        return nullptr;
    }
    auto *cell = new QTableWidgetItem(text);
    setItem(row, column, cell);
    return cell;
}

void KEPAutoTableWidget::clearRows()
{
    setRowCount(0);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void KEPAutoTableWidget::onSelectionChanged()
{
    updateButtons();
}

void KEPAutoTableWidget::onRecordCountChanged(QString strDBFilePath, QString strTableName)
{
    Q_UNUSED(strDBFilePath)
    if (m_pMetaDataProvider && m_pMetaDataProvider->containsTable(strTableName)) {
        updateButtons();
    }
}

void KEPAutoTableWidget::sortByIndicator()
{
    // The header has flipped its indicator before the click arrives, so
    // repeated clicks alternate the order. Rows move whole, record included.
    const int section = horizontalHeader()->sortIndicatorSection();
    if (section != -1) {
        sortItems(section, horizontalHeader()->sortIndicatorOrder());
    }
}
