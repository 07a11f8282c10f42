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
// registration that cannot be read leaves the file alone, and the failure
// comes back: the page's save then refuses and says so.
template <class Row>
KEPResult<> fillUnregisteredRow(void (*fillRow)(Row *, const KEP_Table_Registration &))
{
    KEPMainModel *model = KEPMainModel::getModel();
    const KEPResult<Row> read = model->getFirstRecord<Row>();
    if (read.failed()) {
        return KEPResult<>::fail(read.failure());
    }
    if (read->type_Id != 0) {
        return {};
    }
    const KEPResult<KEP_Table_Registration> registration =
        model->getFirstRecord<KEP_Table_Registration>();
    if (registration.failed()) {
        return KEPResult<>::fail(registration.failure());
    }
    Row row = read.value();
    fillRow(&row, registration.value());
    return read.found() ? model->updateRecord(row) : model->insertRecord(row);
}

} // namespace KEPRegistrationColumns
