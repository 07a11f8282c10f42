/*
 * Gives registration dialogs their common window set-up, save path and list of provincial
 * departments. A subclass builds its form, then calls setUpRegisterDialog() once with its buttons.
 * Saving runs onRegister(), which asks the subclass's takeAnswers() and accepts the dialog only on
 * true. registerInformationFromForm() serves forms that yield a Declarer_RegisterInformation: it
 * reads and checks them, and a null result means refused.
 */
#include "KEPRegisterDialogBase.h"

#include "KEPDialogEscFilter.h"
#include "KEPEditLogging.h"
#include "KEPPageBinding.h"
#include "KEPResource.h"
#include "KEPUISheetBinder.h"

#include <QAbstractButton>

KEPRegisterDialogBase::KEPRegisterDialogBase(QWidget *parent) : QDialog(parent, Qt::WindowFlags())
{
}

QStringList KEPRegisterDialogBase::provincialDepartments()
{
    // Index 0 is an empty entry, so the departments start at index 1.
    return {QString(),
            QStringLiteral("北京市经济和信息化局"),
            QStringLiteral("天津市工业和信息化局"),
            QStringLiteral("河北省工业和信息化厅"),
            QStringLiteral("山西省工业和信息化厅"),
            QStringLiteral("内蒙古自治区工业和信息化厅"),
            QStringLiteral("辽宁省工业和信息化厅"),
            QStringLiteral("吉林省工业和信息化厅"),
            QStringLiteral("黑龙江省工业和信息化厅"),
            QStringLiteral("上海市经济和信息化委员会"),
            QStringLiteral("江苏省工业和信息化厅"),
            QStringLiteral("浙江省经济和信息化厅"),
            QStringLiteral("安徽省经济和信息化厅"),
            QStringLiteral("福建省工业和信息化厅"),
            QStringLiteral("江西省工业和信息化厅"),
            QStringLiteral("山东省工业和信息化厅"),
            QStringLiteral("河南省工业和信息化厅"),
            QStringLiteral("湖北省经济和信息化厅"),
            QStringLiteral("湖南省工业和信息化厅"),
            QStringLiteral("广东省工业和信息化厅"),
            QStringLiteral("广西壮族自治区工业和信息化厅"),
            QStringLiteral("海南省工业和信息化厅"),
            QStringLiteral("重庆市经济和信息化委员会"),
            QStringLiteral("四川省经济和信息化厅"),
            QStringLiteral("贵州省工业和信息化厅"),
            QStringLiteral("云南省工业和信息化厅"),
            QStringLiteral("西藏自治区经济和信息化厅"),
            QStringLiteral("陕西省工业和信息化厅"),
            QStringLiteral("甘肃省工业和信息化厅"),
            QStringLiteral("青海省工业和信息化厅"),
            QStringLiteral("宁夏回族自治区工业和信息化厅"),
            QStringLiteral("新疆维吾尔自治区工业和信息化厅"),
            QStringLiteral("新疆生产建设兵团工业和信息化局")};
}

void KEPRegisterDialogBase::setUpRegisterDialog(QAbstractButton *saveButton,
                                                QAbstractButton *cancelButton,
                                                const QString &backgroundSelector)
{
    new KEPDialogEscFilter(this);
    setWindowFlags(Qt::WindowCloseButtonHint);
    setWindowIcon(KEPResource::getResource()->getApplicationIcon());
    connect(cancelButton, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(saveButton, &QAbstractButton::clicked, this, &KEPRegisterDialogBase::onRegister);
    // Enter would otherwise press the first button, 取消, and lose the answers;
    // the title bar's close asks before it drops them, 取消 is the user's choice.
    askBeforeClosingOverInput<Declarer_RegisterInformation>(
        this,
        [this] {
            onRegister();
            // onRegister() returns nothing; accept() sets the result to Accepted, so the result
            // tells whether the save went through.
            return result() == QDialog::Accepted;
        },
        KEPDialogGuard::Escape::Unchanged);

    // The white body comes from the rule appended once the dialog is shown.
    KEPUISheetBinder::bindWidgetWhiteBackgroundColorAfterShow(this);
    // The selector limits the white background to the widget with that object name: for a name X
    // the rule reads QWidget#X. The height rules also reach the combo boxes, line edits and
    // buttons inside. setStyleSheet() replaces the whole sheet, so it must run before the later
    // rule is appended.
    setStyleSheet(QStringLiteral("QWidget#%1 {background-color:rgb(255,255,255);}"
                                 "QComboBox {  height: 30px; }"
                                 "QLineEdit { height: 30px; }"
                                 "QPushButton { height: 30px; }")
                      .arg(backgroundSelector));
    KEPUISheetBinder::bindWidgetFixedSizeAfterShow(this);
}

// Reached from the save button and from the question on closing. When the answers are refused, the
// dialog stays open and its result is unchanged.
void KEPRegisterDialogBase::onRegister()
{
    if (takeAnswers()) {
        accept();
    }
}

std::shared_ptr<Declarer_RegisterInformation>
registerInformationFromForm(QDialog *dialog, Declarer_RegisterInformation preset)
{
    Declarer_RegisterInformation record = std::move(preset);
    PageToEntity(dialog, &record, nullptr);
    // Done before the required-field check, which therefore sees the filled-in value: department
    // name A with an empty province department gives A for both, while a province department
    // already given is kept.
    if (record.departmentProvince.isEmpty()) {
        record.departmentProvince = record.departmentName;
    }
    qCDebug(kepFacade) << " type:" << record.type << " subType:" << record.subType;
    if (!checkRequiredFields(dialog, QString(), record)) {
        return nullptr;
    }
    return std::make_shared<Declarer_RegisterInformation>(record);
}
