/*
 * Lists the Declarer_ImUndertakenBasicTech rows and edits them through
 * ImUndertakenBasicTechDialog, with column widths from listSetup().
 */
#include "ImUndertakenBasicTechPage.h"

#include "ui_ImUndertakenBasicTechPage.h"

#include "ImUndertakenBasicTechDialog.h"
#include "KEPRecords.h"

KEPListPageSetup ImUndertakenBasicTechPage::listSetup()
{
    // Four fixed columns, 680 in total; the empty last list names no column to hide.
    return {{},
            {KEPColumnWidth::fixedAt(0, 200), KEPColumnWidth::fixedAt(1, 160),
             KEPColumnWidth::fixedAt(2, 160), KEPColumnWidth::fixedAt(3, 160)},
            {}};
}

ImUndertakenBasicTechPage::ImUndertakenBasicTechPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImUndertakenBasicTechPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImUndertakenBasicTech, ImUndertakenBasicTechDialog>(
        this, m_ui.get(), listSetup(), 10);
}

ImUndertakenBasicTechPage::~ImUndertakenBasicTechPage() = default;
