/*
 * Builds the page that edits the single Declarer_TeltBasicInfo row and fills in what registration
 * already knows. The constructor works in a fixed order: build the form, fill the choice lists,
 * connect the document type, and only then load the row, so that stored values meet complete lists
 * and live connections. Afterwards the document type governs the ID number, both when the type
 * changes and when the number loses focus. Before a save, checkBeforeSave makes sure that the
 * registered name has been shown and the registration columns are filled.
 */
#include "TeltBasicInfoPage.h"

#include "ui_TeltBasicInfoPage.h"

#include "KEPBaseData.h"
#include "KEPCascadeBinders.h"
#include "KEPEditLogging.h"
#include "KEPIdNumberField.h"
#include "KEPNationalityBinders.h"
#include "KEPPageBinding.h"
#include "KEPPersonalFields.h"
#include "KEPRecords.h"
#include "KEPRegistrationColumns.h"
#include "KEPUISheetBinder.h"
#include "SharedEducationLevels.h"

#include <QEvent>

namespace {

const QString kResidentCard = QStringLiteral("居民身份证");

// The list is built once, on the first call. Its leading empty entry stands for no type chosen.
const QStringList &idTypeItems()
{
    static const QStringList items = {QString(), kResidentCard, QStringLiteral("台胞证"),
                                      QStringLiteral("回乡证"), QStringLiteral("永居证")};
    return items;
}

void replaceItems(QComboBox *box, const QStringList &items)
{
    // Clearing first drops the entries the box already has; addItems alone would append to them.
    box->clear();
    box->addItems(items);
}

} // namespace

TeltBasicInfoPage::TeltBasicInfoPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TeltBasicInfoPage)
{
    m_ui->setupUi(this);
    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(this);
    qCDebug(kepPages).noquote() << QStringLiteral("TeltBasicInfoPage styleSheet:") << styleSheet();

    // The page's reads are one act: a held file is waited for and said once.
    const KEPMainModel::Act act;
    new KEPBindProviceCityArea(m_ui->npProvince, m_ui->npCity, nullptr);
    new KEPBindTechnicalFieldsClassify(m_ui->technicalFieldsClassify1,
                                       m_ui->technicalFieldsClassify2,
                                       m_ui->technicalFieldsClassify3);
    new KEPBindTechDuties(m_ui->techDuties1, m_ui->techDuties2);
    replaceItems(m_ui->politicalOutlook, KEPPersonalFields::politicalOutlookItems());
    replaceItems(m_ui->idType, idTypeItems());
    replaceItems(m_ui->hiEduLevel, sharedEducationLevels());

    // Connected before loading, so that the stored type brings its rule.
    connect(m_ui->idType, &QComboBox::currentTextChanged, this,
            &TeltBasicInfoPage::on_idTypeCurrentTextChanged);
    // Events of idNumber now pass through eventFilter, which is how the page notices that the
    // input loses focus.
    m_ui->idNumber->installEventFilter(this);
    new KEPNationKeyFiledBind(m_ui->nationalityArea, m_ui->nation, nullptr, m_ui->chineseName);
    KEPPersonalFields::bindNationality(m_ui->nationalityArea, m_ui->politicalOutlook,
                                       m_ui->npProvince, m_ui->npCity);

    // Loads the stored row, so it has to follow the filling of the lists and the connection of
    // idType above.
    bindSingleRecordPage<Declarer_TeltBasicInfo>(this, m_ui->saveButton);
    // Without a stored type loading changed none: the empty type's rule is
    // put in force now, the same as after choosing no type.
    KEPIdNumberField::applyInputRule(m_ui->idNumber, m_ui->idType->currentText());

    KEPPageBindingDetail::bindRegisteredValue<Declarer_TeltBasicInfo>(
        this, m_ui->idName, &KEP_Table_Registration::ShenBaoRenXingMing);
    // An explicit hide outlasts showing the page, so the label and its input stay out of sight
    // although the form still holds them.
    m_ui->label_workYearsOfField->setVisible(false);
    m_ui->workYearsOfField->setVisible(false);
}

TeltBasicInfoPage::~TeltBasicInfoPage() = default;

// Each name is looked for on its own and its bit is added. A text with both names gives 0x1000 |
// 0x2000 = 0x3000; a text with neither stays at ProjectItemNone.
qint64 TeltBasicInfoPage::subItemCode(const QString &subItemNames)
{
    qint64 code = ProjectItemNone;
    for (const EnumProjectItem item : {ProjectItemIc, ProjectItemAi}) {
        if (subItemNames.contains(KEPBaseData::getData()->getProjectItemName(item))) {
            code |= item;
        }
    }
    return code;
}

void TeltBasicInfoPage::fillRegistrationColumns(Declarer_TeltBasicInfo *row,
                                                const KEP_Table_Registration &registration)
{
    KEPRegistrationColumns::fill(row, registration,
                                 subItemCode(registration.ShenBaoZiLeiXingMingCheng));
}

bool TeltBasicInfoPage::checkBeforeSave()
{
    // The name is shown once; the user may change it after.
    if (!KEPPageBindingDetail::registeredValueShown(m_ui->idName) &&
        !KEPPageBindingDetail::showRegisteredValue<Declarer_TeltBasicInfo>(
            this, m_ui->idName, &KEP_Table_Registration::ShenBaoRenXingMing)) {
        // Stops before the registration columns are touched, so a name that cannot be read leaves
        // them as they were.
        return false;
    }
    // Only the filling function is handed over; the helper decides whether the row still needs it
    // and reports failure through its result.
    const KEPResult<> filled =
        KEPRegistrationColumns::fillUnregisteredRow(&fillRegistrationColumns);
    if (filled.failed()) {
        KEPPageBindingDetail::showFailed(this, filled.failure());
        return false;
    }
    return true;
}

// The name lacks the second underscore of Qt's on_object_signal pattern, so it is not connected by
// name; the connect in the constructor is what calls it.
void TeltBasicInfoPage::on_idTypeCurrentTextChanged(const QString &text)
{
    KEPIdNumberField::applyTypeChange(m_ui->idNumber, text);
}

bool TeltBasicInfoPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->idNumber && event->type() == QEvent::FocusOut) {
        KEPIdNumberField::markByRule(m_ui->idNumber, m_ui->idType->currentText());
    }
    // The event is passed on even after marking, because the input still needs its own focus-out
    // handling.
    return QWidget::eventFilter(watched, event);
}

void TeltBasicInfoPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cap is derived from the current height of the idName input, so it is worked out again at
    // every resize.
    KEPPersonalFields::capPhotoHeight(m_ui->ZhengJianZhao, m_ui->idName->height());
    qCDebug(kepPages).nospace() << "TeltBasicInfoPage resizeEvent  width:" << width()
                                << " height:" << height();
}
