/*
 * Lists the Declarer_ImUndertakenEng rows and edits them through ImUndertakenEngDialog, with
 * column widths from listSetup().
 */
#include "ImUndertakenEngPage.h"

#include "ui_ImUndertakenEngPage.h"

#include "ImUndertakenEngDialog.h"
#include "KEPRecords.h"

KEPListPageSetup ImUndertakenEngPage::listSetup()
{
    // Seven fixed columns, 1340 in total, whatever the screen's width. The indexes follow the
    // list's column order, so moving a column means renumbering here.
    return {{},
            {KEPColumnWidth::fixedAt(0, 80), KEPColumnWidth::fixedAt(1, 80),
             KEPColumnWidth::fixedAt(2, 220), KEPColumnWidth::fixedAt(3, 220),
             KEPColumnWidth::fixedAt(4, 250), KEPColumnWidth::fixedAt(5, 250),
             KEPColumnWidth::fixedAt(6, 240)},
            {}};
}

ImUndertakenEngPage::ImUndertakenEngPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImUndertakenEngPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImUndertakenEng, ImUndertakenEngDialog>(this, m_ui.get(),
                                                                                listSetup(), 10);
}

ImUndertakenEngPage::~ImUndertakenEngPage() = default;
