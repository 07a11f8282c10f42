#include "TeltEduBackgroudPage.h"

#include "ui_TeltEduBackgroudPage.h"

#include "KEPRecords.h"
#include "KEPUISheetBinder.h"
#include "TeltEduBackgroudDialog.h"
#include "TeltListSetup.h"

namespace {

const QString kOtherCollege = QStringLiteral("其他");

// A school outside the list shows with its name: "其他:name". The row keeps
// the stored "其他", so editing shows the school and the name apart.
Declarer_EducationBackground withOtherCollegeName(const Declarer_EducationBackground &row)
{
    Declarer_EducationBackground shown = row;
    if (shown.nameOfCollegeInChinese == kOtherCollege) {
        shown.nameOfCollegeInChinese =
            kOtherCollege + QLatin1Char(':') + shown.nameOfCollegeInChineseOther;
    }
    return shown;
}

} // namespace

TeltEduBackgroudPage::TeltEduBackgroudPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TeltEduBackgroudPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_EducationBackground, TeltEduBackgroudDialog>(
        this, m_ui.get(),
        // The college list and the other school's name show only through the
        // school column.
        teltListSetup({100, 100, 100, 180, 180, 180, 60, 90, 60, 120, 220, 80, 80, 180}, {11, 12}),
        10, loadEducationSorted<Declarer_EducationBackground>, withOtherCollegeName);
    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(this);
}

TeltEduBackgroudPage::~TeltEduBackgroudPage() = default;
