#pragma once

#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>

#include <memory>

class ITableMetaDataProvider;
class QPushButton;

// The table of every list page: one stored record per row, the record itself
// kept in the row's first cell (user role), and the page's add, delete and
// edit buttons kept in step with the row limit, the current row and the
// read-only mode. The list binding binds it once to one record type.
class KEPAutoTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit KEPAutoTableWidget(QWidget *parent);
    ~KEPAutoTableWidget() override;

    // Add, delete and edit, in this order; sets their captions. A double
    // click on a row clicks the edit button, so it does nothing while that
    // button is disabled.
    bool setButtons(const QList<QWidget *> &buttons);
    // Add is enabled while the record count is below the limit, delete and
    // edit while a row is current. In read-only mode add and delete stay
    // disabled, while edit still opens the current row, read-only.
    bool updateButtons();
    // The joint count of the provider's tables, else the rows shown.
    int recordCount();
    // The record of the row; invalid outside the rows or without a first cell.
    QVariant getRowData(int row);
    // Puts a new text item into the cell; column -1 puts nothing.
    QTableWidgetItem *setItemText(int row, int column, const QString &text);
    // Removes every row before a reload. The rows that follow stand in the
    // loader's order, so a sort arrow left by a header click goes too.
    void clearRows();

    // Written once by the list binding.
    void setMaxRowCount(int count) { m_nMaxRowCount = count; }
    int maxRowCount() const { return m_nMaxRowCount; }
    // The table takes ownership.
    void setMetaDataProvider(ITableMetaDataProvider *provider);
    ITableMetaDataProvider *metaDataProvider() const { return m_pMetaDataProvider.get(); }
    // Table column i shows the record column named by entry i.
    void setColumnNames(const QStringList &names) { m_columnNames = names; }
    const QStringList &columnNames() const { return m_columnNames; }
    // Asks the list bound to the table to show its rows again, with the
    // cells that are missing marked while on.
    void requestCheckMode(bool on) { emit checkModeRequested(on); }
    // Sizes the rows in view to their contents. A list sizes its rows as
    // they come into view, whenever it is shown, scrolled, resized or its
    // rows change: measuring every row of a long list of long texts at once
    // would hold its window for seconds.
    void sizeRowsInView();

signals:
    void checkModeRequested(bool on);

protected:
    // A table out of view lays out its headers and scroll bars when it comes
    // into view: sizing and filling the columns of a list nobody opens would
    // otherwise measure every caption, once for each change.
    void updateGeometries() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onSelectionChanged();
    void onRecordCountChanged(QString strDBFilePath, QString strTableName);

private:
    void sortByIndicator();
    void sizeRowsInViewSoon();

    std::unique_ptr<ITableMetaDataProvider> m_pMetaDataProvider;
    int m_nMaxRowCount = 999999999;
    QStringList m_columnNames;
    bool m_geometriesPending = false;
    bool m_rowSizingPending = false;
    QPointer<QPushButton> m_pAddButton;
    QPointer<QPushButton> m_pDelButton;
    QPointer<QPushButton> m_pEditButton;
};
