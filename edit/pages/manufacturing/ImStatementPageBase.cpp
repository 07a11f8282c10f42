#include "ImStatementPageBase.h"

#include "KEPMainModel.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "KEPUISheetBinder.h"

#include <QLabel>
#include <QTextEdit>

ImStatementPageBase::ImStatementPageBase(QWidget *parent) : QWidget(parent) {}

ImStatementPageBase::~ImStatementPageBase() = default;

void ImStatementPageBase::setUpStatement(const ImStatement &statement, QAbstractButton *saveButton)
{
    auto *edit = findChild<QTextEdit *>(statement.column);
    auto *label = findChild<QLabel *>(QStringLiteral("label_") + statement.column);
    Q_ASSERT(edit != nullptr && label != nullptr);

    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(this);
    if (statement.hintByItem.isEmpty()) {
        edit->setPlaceholderText(QStringLiteral("请输入"));
    } else {
        const qint64 item =
            KEPMainModel::getModel()->getFirstRecord<KEP_Table_Registration>().ShenBaoLeiXingBianMa;
        const QString hint = statement.hintByItem.value(item);
        if (!hint.isEmpty()) {
            edit->setPlaceholderText(hint);
            edit->setToolTip(hint);
        }
    }
    if (!statement.guidance.isEmpty()) {
        label->setText(statement.guidance);
    }
    bindSingleRecordPage<Declarer_ImBasicInfo>(this, saveButton);
    if (!statement.guidance.isEmpty()) {
        // Half the design width: the edit takes the rest of the group box.
        label->setMaximumWidth(width() / 2);
    }
}
