#include "KEPPageBinding.h"

#include "KEPDialogs.h"
#include "KEPRecords.h"

namespace KEPPageBindingDetail {

void showSaved(QWidget *page)
{
    KEPMessageBox::informationWithoutDefault(page, QStringLiteral("提示"),
                                             QStringLiteral("保存成功"));
}

void showSaveFailed(QWidget *page)
{
    KEPMessageBox::warning(page, QStringLiteral("提示"), QStringLiteral("保存失败"));
}

} // namespace KEPPageBindingDetail

namespace {

const QString kOtherCollege = QStringLiteral("其他");

} // namespace

void educationToStoredForm(Declarer_EducationBackground *record)
{
    if (record->nameOfCollegeInChinese == kOtherCollege) {
        std::swap(record->nameOfCollegeInChinese, record->nameOfCollegeInChineseOther);
    }
}

void educationToDialogForm(Declarer_EducationBackground *record)
{
    if (record->nameOfCollegeInChineseOther == kOtherCollege) {
        std::swap(record->nameOfCollegeInChinese, record->nameOfCollegeInChineseOther);
    }
}

bool DialogToEducationEntity(Declarer_EducationBackground *record, QObject *dialog)
{
    DialogToEntity(record, dialog);
    educationToStoredForm(record);
    return true;
}
