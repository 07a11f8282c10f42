#pragma once

#include "KEPMainModel.h"
#include "KEPRecords.h"
#include "KEPUtils.h"

// The registration columns of a plan's personal basic-information row (the
// declarer, plan, item, sub-item, enterprise and recommending unit), which
// registration writes and no page edits. A row that registration never
// filled has type_Id 0; its page fills them at its first save.
namespace KEPRegistrationColumns {

template <class Row>
void fill(Row *row, const KEP_Table_Registration &registration, qint64 subItemCode)
{
    row->name = registration.ShenBaoRenXingMing;
    row->idName = registration.ShenBaoRenXingMing;
    row->plan = registration.JiHuaLeiXingMingCheng;
    row->plan_Id = registration.JiHuaLeiXingBianMa;
    row->type = registration.ShenBaoLeiXingMingCheng;
    row->type_Id = registration.ShenBaoLeiXingBianMa;
    row->subType = registration.ShenBaoZiLeiXingMingCheng;
    row->subType_Id = subItemCode;
    row->setValue(QStringLiteral("enterpriseName"), registration.QiYeMingCheng);
    row->setValue(QStringLiteral("departmentName"), registration.ShenBaoSheng);
    row->time = KEPUtils::getCurDateTime();
}

// Writes the registration columns of the stored row when registration never
// filled it (or inserts a row holding them), by `fillRow`. A row or a
// registration that cannot be read leaves the file alone: the page's save
// refuses it and says so.
template <class Row>
void fillUnregisteredRow(void (*fillRow)(Row *, const KEP_Table_Registration &))
{
    KEPMainModel *model = KEPMainModel::getModel();
    Row row;
    const KEPRowRead read = model->readFirstRow(row);
    KEP_Table_Registration registration;
    if (read == KEPRowRead::Failed || row.type_Id != 0 ||
        model->readFirstRow(registration) == KEPRowRead::Failed) {
        return;
    }
    fillRow(&row, registration);
    if (read == KEPRowRead::Found) {
        model->updateRecord(row);
    } else {
        model->insertRecord(row);
    }
}

} // namespace KEPRegistrationColumns
