/*
 * Supplies what is particular to education rows on top of the shared dialog and list classes. The
 * dialog's constructor attaches binders that make its widgets react to one another, and the page's
 * constructor hands the base its row limit, its columns and the function that loads the rows
 * sorted.
 */
#include "SharedEduBackgroudPage.h"

#include "ui_SharedEduBackgroudDialog.h"
#include "ui_SharedEduBackgroudPage.h"

#include "KEPCascadeBinders.h"
#include "KEPKeyBinders.h"
#include "KEPResource.h"
#include "KEPUISheetBinder.h"
#include "KEPYearMonthDayBinder.h"

SharedEduBackgroudDialog::SharedEduBackgroudDialog(QWidget *parent) : SharedRowDialog(parent)
{
    // Replaces the whole set of window flags instead of adding to it, so a hint not named here,
    // such as the context help button, is dropped.
    setWindowFlags(Qt::WindowCloseButtonHint);
    setWindowIcon(KEPResource::getResource()->getApplicationIcon());
    // The binders belong to the widgets they bind.
    new KEPBindCountryUniversityChineseEnglishName(m_ui->country, m_ui->nameOfCollegeInChinese,
                                                   m_ui->nameOfCollegeInChineseOther,
                                                   m_ui->nameOfCollegeInEnglish);
    new KEPBindComboBoxKeyLineEnable(m_ui->fullTime, QStringLiteral("是"),
                                     m_ui->practiceSituations);
    KEPYearMonthDayBinder::bind(m_ui->startTime, m_ui->endTime);
}

SharedEduBackgroudDialog::~SharedEduBackgroudDialog() = default;

QStringList SharedEduBackgroudPage::shownColumns()
{
    // These are looked up as column names, so each must match the record's spelling exactly.
    return {QStringLiteral("startTime"),
            QStringLiteral("endTime"),
            QStringLiteral("country"),
            QStringLiteral("nameOfCollegeInChinese"),
            QStringLiteral("nameOfCollegeInEnglish"),
            QStringLiteral("professionalField"),
            QStringLiteral("degree"),
            QStringLiteral("mentor"),
            QStringLiteral("fullTime"),
            QStringLiteral("practiceSituations"),
            QStringLiteral("FuJianMingCheng")};
}

// Only the fourth part of the setup is filled; the three before it stay empty.
SharedEduBackgroudPage::SharedEduBackgroudPage(QWidget *parent)
    : SharedListPage(parent, 10, KEPListPageSetup{{}, {}, {}, shownColumns()},
                     &loadEducationSorted<Declarer_EducationBackground>)
{
    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(this);
}

SharedEduBackgroudPage::~SharedEduBackgroudPage() = default;
