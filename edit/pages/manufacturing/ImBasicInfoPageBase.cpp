/*
 * Sets up a page of personal basic information from the widgets and lists that a subclass passes
 * to setUpPage(). The combo boxes get their items and cascades first, then the page is bound to
 * its Declarer_ImBasicInfo row, and last the loaded document type and name are acted on.
 * m_shownRowsRead tells whether the registration and the basic-information row could both be read.
 * While it is false, catchUpShownRows() tries again when the page is shown and before a save, and
 * a save check that cannot read them fails.
 */
#include "ImBasicInfoPageBase.h"

#include "ImIdDocumentRules.h"
#include "KEPCascadeBinders.h"
#include "KEPDomainComboBoxes.h"
#include "KEPEditContext.h"
#include "KEPEditLogging.h"
#include "KEPIdNumberField.h"
#include "KEPMainModel.h"
#include "KEPNationalityBinders.h"
#include "KEPPageBinding.h"
#include "KEPPersonalFields.h"
#include "KEPRecords.h"
#include "KEPRegistrationColumns.h"
#include "KEPUISheetBinder.h"
#include "KEPUserCommit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

const QString kChina = QStringLiteral("中国");
const QString kPreset = QStringLiteral("居民身份证");
const QString kClaimed = QStringLiteral("是");
const QString kPrivatelyOwned = QStringLiteral("民营");

const QStringList &nationalityItems()
{
    static const QStringList items = {QString(), kChina, QStringLiteral("中国香港"),
                                      QStringLiteral("中国澳门")};
    return items;
}

const QStringList &coreTechnologyItems()
{
    static const QStringList items = {QString(),
                                      QStringLiteral("人工智能"),
                                      QStringLiteral("类脑智能"),
                                      QStringLiteral("量子科技"),
                                      QStringLiteral("人形机器人"),
                                      QStringLiteral("生物制造"),
                                      QStringLiteral("原子级制造"),
                                      QStringLiteral("低空经济"),
                                      QStringLiteral("氢能"),
                                      QStringLiteral("不属于")};
    return items;
}

// Afterwards a box that is not editable shows the first item, which is the empty entry in lists
// that start with one. The box emits its change signals on the way unless the caller blocks them.
void replaceItems(QComboBox *box, const QStringList &items)
{
    box->clear();
    box->addItems(items);
}

} // namespace

ImBasicInfoPageBase::ImBasicInfoPageBase(QWidget *parent) : QWidget(parent) {}

ImBasicInfoPageBase::~ImBasicInfoPageBase() = default;

void ImBasicInfoPageBase::fillRegistrationColumns(Declarer_ImBasicInfo *row,
                                                  const KEP_Table_Registration &registration)
{
    KEPRegistrationColumns::fill(row, registration, 0);
}

// The match is by substring: "民营企业" contains "民营" and gets the empty entry followed by
// privateSpecialDetail, while an empty nature gets the empty entry followed by specialDetail.
QStringList ImBasicInfoPageBase::specialDetailItems(const QString &entNature,
                                                    const ImBasicInfoLists &lists)
{
    return QStringList{QString()} +
           (entNature.contains(kPrivatelyOwned) ? lists.privateSpecialDetail : lists.specialDetail);
}

void ImBasicInfoPageBase::setUpPage(const ImBasicInfoFields &fields, const ImBasicInfoLists &lists)
{
    // Kept as a member because the event handlers and offerSpecialDetails() work on m_fields long
    // after this call; for the same reason m_lists has to be set before offerSpecialDetails() runs
    // below.
    m_fields = fields;
    // metaObject() is virtual and the subclass constructor is already running, so this is the
    // subclass's name and not the base's.
    const QString className = QString::fromLatin1(metaObject()->className());

    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(this);
    qCDebug(kepPages).noquote() << className + QStringLiteral(" styleSheet:") << styleSheet();

    replaceItems(fields.nationalityArea, nationalityItems());
    replaceItems(fields.coreTechnology, coreTechnologyItems());
    if (lists.titles == ImBasicInfoLists::Titles::Full) {
        new KEPBindTechDuties(fields.techDuties1, fields.techDuties2);
    } else {
        new KEPBindTechDutiesPart(fields.techDuties1, fields.techDuties2);
    }

    // The page's reads are one act: a held file is waited for and said once.
    const KEPMainModel::Act act;
    m_lists = lists;
    KEP_Table_Registration registration;
    Declarer_ImBasicInfo row;
    // Rows that cannot be read leave the list as the form has it.
    m_shownRowsRead = readShownRows(&registration, &row);
    // The list has to suit the stored entNature before the page is bound, because a combo box that
    // is not editable ignores setCurrentText() for a text it does not list.
    if (m_shownRowsRead) {
        offerSpecialDetails(row);
    }

    new KEPBindProviceCityArea(fields.npProvince, fields.npCity, nullptr);
    new KEPBindTechnicalFieldsClassify(fields.technicalFieldsClassify1,
                                       fields.technicalFieldsClassify2,
                                       fields.technicalFieldsClassify3);
    if (fields.advTechMastered1 != nullptr) {
        new KEPBindAdvTechMasteredClassify(fields.advTechMastered1, fields.advTechMastered2);
    }

    replaceItems(fields.politicalOutlook, KEPPersonalFields::politicalOutlookItems());
    replaceItems(fields.idType, ImIdDocumentRules::offeredTypes());
    {
        // The preset is no change of type: the number keeps its own rule.
        const QSignalBlocker blocker(fields.idType);
        fields.idType->setCurrentText(kPreset);
    }
    replaceItems(fields.hiEduLevel, lists.hiEduLevel);
    if (fields.vocSkillLevel != nullptr) {
        replaceItems(fields.vocSkillLevel, lists.vocSkillLevel);
    }

    // Connected by hand: the slot's name lacks the object_signal form by which setupUi() connects
    // slots on its own.
    connect(fields.idType, &QComboBox::currentTextChanged, this,
            &ImBasicInfoPageBase::on_idTypeCurrentTextChanged);
    fields.idNumber->installEventFilter(this);
    new KEPNationKeyFiledBind(fields.nationalityArea, fields.nation, nullptr, nullptr);
    if (fields.politicalOutlook != nullptr) {
        KEPPersonalFields::bindNationality(fields.nationalityArea, fields.politicalOutlook,
                                           fields.npProvince, fields.npCity);
    }
    if (fields.specialDetail != nullptr) {
        // The exception is told only when one is claimed; the user's answer
        // without a claim empties it.
        QComboBox *detail = fields.specialDetail;
        // The first function changes only the enabled state. Emptying belongs to the second, since
        // in the first it could wipe a stored detail without any answer from the user.
        bindKeyRules(
            fields.specialDeclaration,
            [detail](const QString &text) { detail->setEnabled(text.contains(kClaimed)); },
            [detail](const QString &text) {
                if (!text.contains(kClaimed)) {
                    detail->setCurrentText(QString());
                }
            });
    }

    // Follows the filling of the boxes, so that stored texts find their entries, and precedes the
    // steps below, which read the loaded idType and idName.
    bindSingleRecordPage<Declarer_ImBasicInfo>(this, fields.saveButton);
    KEPPageBindingDetail::rereadWhenShown(this, [this] { catchUpShownRows(); });

    // A stored type equal to the preset changed nothing while loading; its
    // rule is put in force now, leaving the loaded number as stored.
    KEPIdNumberField::applyInputRule(fields.idNumber, fields.idType->currentText());

    // A stored name is locked. An empty one is filled from the registration but stays editable.
    // After a failed read the registration is still a blank record, so the name is left to
    // catchUpShownRows().
    if (!fields.idName->text().isEmpty()) {
        fields.idName->setEnabled(false);
    } else if (m_shownRowsRead) {
        showRegisteredName(registration);
    }
}

void ImBasicInfoPageBase::on_idTypeCurrentTextChanged(const QString &text)
{
    if (m_fields.idNumber != nullptr) {
        KEPIdNumberField::applyTypeChange(m_fields.idNumber, text);
    }
}

bool ImBasicInfoPageBase::eventFilter(QObject *watched, QEvent *event)
{
    // The number is marked when the user leaves the field, not at each keystroke. The event is
    // only observed: returning true here would keep the line edit from seeing its own loss of
    // focus.
    if (watched == m_fields.idNumber && event->type() == QEvent::FocusOut) {
        KEPIdNumberField::markByRule(m_fields.idNumber, m_fields.idType->currentText());
    }
    return QWidget::eventFilter(watched, event);
}

void ImBasicInfoPageBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_fields.ZhengJianZhao == nullptr) {
        return;
    }
    // The cap depends on the laid-out height of idName, so it is worked out again at each resize.
    KEPPersonalFields::capPhotoHeight(m_fields.ZhengJianZhao, m_fields.idName->height());
    qCDebug(kepPages).noquote() << QStringLiteral("%1 resizeEvent  width:%2 height:%3")
                                       .arg(QString::fromLatin1(metaObject()->className()))
                                       .arg(width())
                                       .arg(height());
}

// Writes both outputs or neither: they are assigned only after both reads succeeded, so callers
// never see a half-filled pair. If both reads fail, only the registration's failure is shown.
bool ImBasicInfoPageBase::readShownRows(KEP_Table_Registration *registration,
                                        Declarer_ImBasicInfo *row)
{
    KEPMainModel *model = KEPMainModel::getModel();
    const KEPResult<KEP_Table_Registration> registered =
        model->getFirstRecord<KEP_Table_Registration>();
    const KEPResult<Declarer_ImBasicInfo> stored = model->getFirstRecord<Declarer_ImBasicInfo>();
    for (const KEPFailure &failure : {registered.failure(), stored.failure()}) {
        if (failure.failed()) {
            KEPPageBindingDetail::showFailed(this, failure);
            return false;
        }
    }
    *registration = registered.value();
    *row = stored.value();
    return true;
}

// Swaps the list without losing the shown text or signalling the steps in between. A text missing
// from the new list falls back to the empty first entry in a box that is not editable: with the
// lists of ImBasicInfoManufPage, "企业成立时间破格" is dropped for a privately owned enterprise, whose
// only entry is "年龄破格".
void ImBasicInfoPageBase::offerSpecialDetails(const Declarer_ImBasicInfo &row)
{
    QComboBox *detail = m_fields.specialDetail;
    const QString shown = detail->currentText();
    const QSignalBlocker blocker(detail);
    replaceItems(detail, specialDetailItems(row.entNature, m_lists));
    detail->setCurrentText(shown);
}

void ImBasicInfoPageBase::showRegisteredName(const KEP_Table_Registration &registration)
{
    m_fields.idName->setText(registration.ShenBaoRenXingMing);
}

// Returns at once when the rows are already read. A failed attempt leaves m_shownRowsRead false,
// so the next showing or save tries again.
bool ImBasicInfoPageBase::catchUpShownRows()
{
    if (m_shownRowsRead) {
        return true;
    }
    const KEPMainModel::Act act;
    KEP_Table_Registration registration;
    Declarer_ImBasicInfo row;
    if (!readShownRows(&registration, &row)) {
        return false;
    }
    offerSpecialDetails(row);
    // Never into a page whose own row is still unread: its save would take
    // the name for the user's and write it over the stored one.
    if (m_fields.idName->text().isEmpty() &&
        !KEPPageBindingDetail::unreadPageShown(this).isValid()) {
        showRegisteredName(registration);
    }
    m_shownRowsRead = true;
    return true;
}

// Each step shows its own failure before returning false, so the caller needs no message. The rows
// come first, so the registration columns are not touched while those are unreadable.
bool ImBasicInfoPageBase::checkBeforeSave()
{
    if (!catchUpShownRows()) {
        return false;
    }
    const KEPResult<> filled =
        KEPRegistrationColumns::fillUnregisteredRow(&fillRegistrationColumns);
    if (filled.failed()) {
        KEPPageBindingDetail::showFailed(this, filled.failure());
        return false;
    }
    return true;
}
