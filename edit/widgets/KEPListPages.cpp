#include "KEPListPages.h"

#include "KEPAutoTableWidget.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QObject>
#include <QScreen>
#include <QStyle>
#include <QTableWidgetItem>

namespace {

// Widens each column to show its caption whole, measured as the header
// measures its sections (see captionWidth).
void widenColumnsToTheirCaptions(KEPAutoTableWidget *table)
{
    const QHeaderView *header = table->horizontalHeader();
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem *caption = table->horizontalHeaderItem(column);
        if (caption != nullptr) {
            const int needed = KEPListPages::captionWidth(header, caption->text());
            if (table->columnWidth(column) < needed) {
                table->setColumnWidth(column, needed);
            }
        }
    }
}

// Whenever the page is shown, sizes the table's rows in view to their contents; the
// first time, before that, widens the columns to their captions in the font
// the header has in its window (a width chosen for one font can cut a
// caption drawn in another). A page never shown measures nothing.
class ListPageOnShow : public QObject
{
public:
    ListPageOnShow(QWidget *page, KEPAutoTableWidget *table) : QObject(page), m_table(table)
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            if (!m_widened) {
                m_widened = true;
                widenColumnsToTheirCaptions(m_table);
            }
            m_table->sizeRowsInView();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    KEPAutoTableWidget *m_table;
    bool m_widened = false;
};

// The notes beside a list's buttons take the room the row's spacer held and
// wrap where it is short, so that a long note never widens the page past a
// small screen; given the room, a note reads on one line as before.
void letNotesBesideTheButtonsWrap(QWidget *page)
{
    auto *add = page->findChild<QWidget *>(QStringLiteral("addButton"));
    if (add == nullptr) {
        return;
    }
    for (QBoxLayout *row : page->findChildren<QBoxLayout *>()) {
        if (row->indexOf(add) < 0) {
            continue;
        }
        QList<QLabel *> notes;
        QList<QSpacerItem *> spacers;
        for (int i = 0; i < row->count(); ++i) {
            QLayoutItem *item = row->itemAt(i);
            if (auto *note = qobject_cast<QLabel *>(item->widget())) {
                notes.append(note);
            } else if (QSpacerItem *spacer = item->spacerItem()) {
                spacers.append(spacer);
            }
        }
        // Without a note the spacer keeps the buttons together.
        if (notes.isEmpty()) {
            continue;
        }
        for (QLabel *note : notes) {
            note->setWordWrap(true);
            QSizePolicy policy = note->sizePolicy();
            policy.setHorizontalPolicy(QSizePolicy::Expanding);
            note->setSizePolicy(policy);
        }
        for (QSpacerItem *spacer : spacers) {
            spacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        }
        row->invalidate();
    }
}

} // namespace

int KEPColumnWidth::widthOn(int screenWidth) const
{
    if (divisor == 0) {
        return fixed;
    }
    return qMax((screenWidth - less) / divisor, atLeast);
}

namespace KEPListPages {

int captionWidth(const QHeaderView *header, const QString &caption)
{
    // Measured as the header measures its sections: in bold, between its
    // margins.
    QFont font = header->font();
    font.setBold(true);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return QFontMetrics(font).horizontalAdvance(caption) + 2 * margin;
}

int primaryScreenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? 0 : screen->size().width();
}

QVector<QPair<int, int>> columnWidths(const QVector<KEPColumnWidth> &widths, int screenWidth)
{
    QVector<QPair<int, int>> sized;
    for (const KEPColumnWidth &width : widths) {
        sized.append({width.column, width.widthOn(screenWidth)});
    }
    return sized;
}

void setUpListPage(QWidget *page, KEPAutoTableWidget *table, const KEPListPageSetup &setup)
{
    if (!setup.captions.isEmpty()) {
        table->setColumnCount(qMax(table->columnCount(), setup.captions.size()));
        table->setHorizontalHeaderLabels(setup.captions);
    }
    for (const QPair<int, int> &width : columnWidths(setup.widths, primaryScreenWidth())) {
        table->setColumnWidth(width.first, width.second);
    }
    for (int column : setup.hiddenColumns) {
        table->setColumnHidden(column, true);
    }
    letNotesBesideTheButtonsWrap(page);
    new ListPageOnShow(page, table);
}

} // namespace KEPListPages
