/*
 * Shows the periods of study in a table of at most ten rows. The binding takes the column layout
 * from a setup built once, the rows from the sorted education loader, and the displayed values
 * from a function that rewords a copy of each row.
 */
#include "ImEduBackgroudPage.h"

#include "ui_ImEduBackgroudPage.h"

#include "ImEduBackgroudDialog.h"
#include "KEPListPages.h"
#include "KEPUISheetBinder.h"

namespace {

const KEPListPageSetup &setup()
{
    static const KEPListPageSetup setup = [] {
        KEPListPageSetup s;
        s.captions = QStringList{QStringLiteral("开始时间"),
                                 QStringLiteral("结束时间"),
                                 QStringLiteral("所在国家（地区）"),
                                 QStringLiteral("院校名称"),
                                 QStringLiteral("院校名称（英文）"),
                                 QStringLiteral("专业领域"),
                                 QStringLiteral("学位"),
                                 QStringLiteral("学历"),
                                 QStringLiteral("导师"),
                                 QStringLiteral("是否为全日制"),
                                 QStringLiteral("实践情况（200字以内）"),
                                 QStringLiteral("选择高校（院）"),
                                 QStringLiteral("校（院）名称（中文）-其他"),
                                 QStringLiteral("附件")};
        // One width for each of the 14 captions, in the same order: the first 100 is for "开始时间",
        // the last 180 for "附件". A column added or moved in one list must be added or moved in the
        // other.
        const int widths[] = {100, 100, 120, 180, 180, 150, 60, 90, 60, 120, 220, 80, 80, 180};
        for (int column = 0; column < int(sizeof widths / sizeof *widths); ++column) {
            s.widths << KEPColumnWidth::fixedAt(column, widths[column]);
        }
        // Indexes count from 0 over all captions, hidden ones included: 8 is "导师", 10 the practice
        // text, 11 the college choice and 12 the other college's name. They must be adjusted when
        // a caption before them is added or removed.
        s.hiddenColumns = {8, 10, 11, 12};
        return s;
    }();
    return setup;
}

// A college outside the lists is shown with its name; the row keeps both
// columns as stored, so an edit opens "其他" with the name beside it.
Declarer_ImEduBackground shownRow(const Declarer_ImEduBackground &row)
{
    Declarer_ImEduBackground shown = row;
    // With "其他" stored and "X" as the other name, the cell reads "其他:X"; a listed college is shown
    // unchanged.
    if (row.nameOfCollegeInChinese == QStringLiteral("其他")) {
        shown.nameOfCollegeInChinese =
            row.nameOfCollegeInChinese + QLatin1Char(':') + row.nameOfCollegeInChineseOther;
    }
    return shown;
}

} // namespace

ImEduBackgroudPage::ImEduBackgroudPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImEduBackgroudPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImEduBackground, ImEduBackgroudDialog>(
        this, m_ui.get(), setup(), 10, &loadEducationSorted<Declarer_ImEduBackground>, &shownRow);
    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(this);
}

ImEduBackgroudPage::~ImEduBackgroudPage() = default;
