#pragma once

#include "KEPListPages.h"
#include "KEPRowDialogs.h"

#include <QDialog>
#include <QHeaderView>
#include <QWidget>

#include <memory>

// What every shared list pair is made of. A pair's page and dialog derive
// from these with their own class names (the check finds a page by its
// class name) and declare their destructors out of line, where their
// generated forms are known.

namespace SharedListPairDetail {

// Widens every column to its caption, so that no caption is cut.
inline void fitColumnsToCaptions(QTableWidget *table)
{
    const QHeaderView *header = table->horizontalHeader();
    for (int column = 0; column < table->columnCount(); ++column) {
        table->setColumnWidth(column,
                              qMax(table->columnWidth(column), header->sectionSizeHint(column)));
    }
}

} // namespace SharedListPairDetail

// A list page: its designer form Form holds tableWidget, addButton, delButton
// and saveButton (the edit button); the list is bound to T and edited in the
// row dialog D, under a fixed row limit or a joint one.
template <typename T, typename D, typename Form> class SharedListPage : public QWidget
{
protected:
    SharedListPage(QWidget *parent, int limit, const KEPListPageSetup &setup = {},
                   KEPLoader<T> loader = {})
        : QWidget(parent), m_ui(new Form)
    {
        m_ui->setupUi(this);
        KEPListPages::bindListPage<T, D>(this, m_ui.get(), setup, limit, std::move(loader));
        SharedListPairDetail::fitColumnsToCaptions(m_ui->tableWidget);
    }
    // The page's table takes the provider over.
    SharedListPage(QWidget *parent, ITableMetaDataProvider *provider)
        : QWidget(parent), m_ui(new Form)
    {
        m_ui->setupUi(this);
        KEPListPages::bindListPage<T, D>(this, m_ui.get(), {}, provider);
        SharedListPairDetail::fitColumnsToCaptions(m_ui->tableWidget);
    }
    ~SharedListPage() override = default;

    std::unique_ptr<Form> m_ui;
};

// A row dialog of T: its designer form Form names every input after the
// column it edits and holds saveButton.
template <typename T, typename Form> class SharedRowDialog : public QDialog
{
protected:
    explicit SharedRowDialog(QWidget *parent, const KEPRowDialogSetup &setup = {})
        : QDialog(parent), m_ui(new Form)
    {
        m_ui->setupUi(this);
        KEPRowDialogs::setUpRowDialog<T>(this, m_ui->saveButton, setup);
    }
    ~SharedRowDialog() override = default;

    std::unique_ptr<Form> m_ui;
};
