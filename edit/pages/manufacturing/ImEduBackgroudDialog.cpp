/*
 * Sets up the form for one period of study: shared binders tie the dates, the country and college
 * fields and the full-time answer together, and the form is then bound to its row. Later changes
 * of country lock or free the English college name.
 */
#include "ImEduBackgroudDialog.h"

#include "ui_ImEduBackgroudDialog.h"

#include "KEPCascadeBinders.h"
#include "KEPKeyBinders.h"
#include "KEPResource.h"
#include "KEPRowDialogs.h"
#include "KEPYearMonthDayBinder.h"
#include "SharedEducationLevels.h"

namespace {

// 0x200000 is 2 × 1024 × 1024 = 2,097,152 bytes, or 2 MiB.
constexpr qint64 kPdfLimitBytes = 0x200000;

} // namespace

ImEduBackgroudDialog::ImEduBackgroudDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::ImEduBackgroudDialog)
{
    m_ui->setupUi(this);
    KEPYearMonthDayBinder::bind(m_ui->startTime, m_ui->endTime);
    m_ui->eduLevel->clear();
    m_ui->eduLevel->addItems(sharedEducationLevels());
    m_ui->FuJianShuJu->setPdfFileLimitSize(kPdfLimitBytes);
    setWindowFlags(Qt::WindowCloseButtonHint);
    setWindowIcon(KEPResource::getResource()->getApplicationIcon());
    new KEPBindCountryUniversityChineseEnglishName(m_ui->country, m_ui->nameOfCollegeInChinese,
                                                   m_ui->nameOfCollegeInChineseOther,
                                                   m_ui->nameOfCollegeInEnglish);
    new KEPBindComboBoxKeyLineEnable(m_ui->fullTime, QStringLiteral("是"),
                                     m_ui->practiceSituations);
    KEPRowDialogs::setUpRowDialog<Declarer_ImEduBackground>(this, m_ui->saveButton);
    // Both fields stay in the form though their rows are hidden, so the full-time rule above still
    // has its target.
    for (QWidget *field :
         {static_cast<QWidget *>(m_ui->mentor), static_cast<QWidget *>(m_ui->practiceSituations)}) {
        KEPRowDialogs::setFieldRowVisible(field, false);
    }
}

ImEduBackgroudDialog::~ImEduBackgroudDialog() = default;

void ImEduBackgroudDialog::on_country_currentTextChanged(const QString &text)
{
    // The test is for "中国" anywhere in the text, and an empty country leaves the name open.
    m_ui->nameOfCollegeInEnglish->setEnabled(!text.contains(QStringLiteral("中国")));
}
