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
    // The page's reads are one act: a held file is waited for and said once.
    const KEPMainModel::Act act;
    auto *edit = findChild<QTextEdit *>(statement.column);
    auto *label = findChild<QLabel *>(QStringLiteral("label_") + statement.column);
    Q_ASSERT(edit != nullptr && label != nullptr);

    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(this);
    if (statement.hintByItem.isEmpty()) {
        edit->setPlaceholderText(QStringLiteral("请输入"));
    } else {
        // The hint only: a registration that cannot be read shows none, and
        // the page's own row is read (and its save refused) by the binding.
        const KEPResult<KEP_Table_Registration> registration =
            KEPMainModel::getModel()->getFirstRecord<KEP_Table_Registration>();
        if (registration.failed()) {
            KEPPageBindingDetail::showFailed(this, registration.failure());
        } else {
            const QString hint = statement.hintByItem.value(registration->ShenBaoLeiXingBianMa);
            if (!hint.isEmpty()) {
                edit->setPlaceholderText(hint);
                edit->setToolTip(hint);
            }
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
