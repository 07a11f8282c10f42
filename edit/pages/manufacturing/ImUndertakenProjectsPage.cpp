/*
 * Lists the Declarer_ImUndertakenProjects rows and edits them through ImUndertakenProjectsDialog,
 * with widths and a hidden column from listSetup().
 */
#include "ImUndertakenProjectsPage.h"

#include "ui_ImUndertakenProjectsPage.h"

#include "ImUndertakenProjectsDialog.h"
#include "KEPRecords.h"

KEPListPageSetup ImUndertakenProjectsPage::listSetup()
{
    // The last list hides column 5, the sixth counting from zero. It has to follow the own
    // contribution if the columns are reordered.
    return {{},
            {KEPColumnWidth::fixedAt(0, 120), KEPColumnWidth::fixedAt(1, 120),
             KEPColumnWidth::screenShare(2, 220, 4), KEPColumnWidth::screenShare(3, 220, 4)},
            {5}};
}

ImUndertakenProjectsPage::ImUndertakenProjectsPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImUndertakenProjectsPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImUndertakenProjects, ImUndertakenProjectsDialog>(
        this, m_ui.get(), listSetup(), 10);
}

ImUndertakenProjectsPage::~ImUndertakenProjectsPage() = default;
