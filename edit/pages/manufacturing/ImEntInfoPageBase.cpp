/*
 * Drives the enterprise-information forms through object names, so one set-up serves several
 * forms. setUpPage fills the lists and connects the companions, binds the stored row, lays the
 * basic information's name and type over empty fields, and only then decides which rows show.
 * Afterwards the type slot and the choice handlers keep the rows in step with the user, and
 * checkBeforeSave repeats the defaults before a save. A failed read of the stored row skips the
 * steps that depend on it, while the rest of the set-up still runs.
 */
#include "ImEntInfoPageBase.h"

#include "KEPBaseData.h"
#include "KEPCascadeBinders.h"
#include "KEPComboBoxes.h"
#include "KEPDomainComboBoxes.h"
#include "KEPLengthCut.h"
#include "KEPMainModel.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "KEPUserCommit.h"
#include "YYComboBox.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

// Matched as a part of the answer, so the certificate entry "其他认证" asks for its companion just as
// a plain "其他" does.
const QString kOther = QStringLiteral("其他");
const QString kPrivatelyOwned = QStringLiteral("民营企业");
const QString kBaseResumeHint = QStringLiteral(
    "包括企业主营业务领域、核心技术、经营战略、主要客户群、在产业链中的位置和地位等");

// The rows a rule shows or hides, each input with its captions.
const QStringList kBankRow = {
    QStringLiteral("Label_entBankAccountNum"), QStringLiteral("entBankAccountNum"),
    QStringLiteral("entBankOfDeposit"), QStringLiteral("Label_entBankOfDeposit")};
const QStringList kCertificateRows = {
    QStringLiteral("entMsCert"), QStringLiteral("label_entMsCert"), QStringLiteral("entMsCert_o"),
    QStringLiteral("label_entInterCert"), QStringLiteral("entInterCert")};
const QStringList kIdentityRows = {QStringLiteral("entIdentity"), QStringLiteral("entStockOption"),
                                   QStringLiteral("label_entIdentity"),
                                   QStringLiteral("label_entStockOption")};
const QStringList kRegistrationTypeRow = {QStringLiteral("label_entRegType"),
                                          QStringLiteral("entRegType")};

// Asks the model at each call, so the rows follow the item registered at that moment.
qint64 registeredItem()
{
    return KEPMainModel::getModel()->getRegistration().ShenBaoLeiXingBianMa;
}

} // namespace

ImEntInfoPageBase::ImEntInfoPageBase(QWidget *parent) : QWidget(parent) {}

ImEntInfoPageBase::~ImEntInfoPageBase() = default;

const QStringList &ImEntInfoPageBase::recognitionItems()
{
    static const QStringList items = {QStringLiteral("制造业单项冠军企业"),
                                      QStringLiteral("专精特新“小巨人”企业"),
                                      QStringLiteral("高新技术企业"), kOther, QStringLiteral("无")};
    return items;
}

const QStringList &ImEntInfoPageBase::certificateItems()
{
    static const QStringList items = {QStringLiteral("ISO9001"),  QStringLiteral("ISO14001"),
                                      QStringLiteral("ISO45001"), QStringLiteral("ISO27001"),
                                      QStringLiteral("ISO20000"), QStringLiteral("其他认证"),
                                      QStringLiteral("无")};
    return items;
}

const QStringList &ImEntInfoPageBase::identityItems()
{
    // The empty first entry is the one current after filling, so no share is claimed until the
    // user picks one.
    static const QStringList items = {QString(), QStringLiteral("第一大股东"),
                                      QStringLiteral("最大自然人股东")};
    return items;
}

const QStringList &ImEntInfoPageBase::registrationTypeItems()
{
    static const QStringList items = {QString(),
                                      QStringLiteral("股份合作企业"),
                                      QStringLiteral("股份有限公司（非国有控股）"),
                                      QStringLiteral("私营独资企业"),
                                      QStringLiteral("私营合伙企业"),
                                      QStringLiteral("私营有限责任公司"),
                                      QStringLiteral("私营股份有限公司"),
                                      QStringLiteral("其他联营企业"),
                                      QStringLiteral("其他有限责任公司（非国有控股）"),
                                      QStringLiteral("其他内资企业"),
                                      QStringLiteral("个体工商户")};
    return items;
}

// Looks an input up by object name and widget class together, so a form that gives the name to
// another class fails as if the input were absent. The assertion stops a debug build; in a release
// build the null pointer goes back to the caller, which uses it unchecked.
template <class W> W *ImEntInfoPageBase::field(const char *name) const
{
    W *widget = findChild<W *>(QLatin1String(name));
    Q_ASSERT_X(widget != nullptr, "ImEntInfoPageBase", name);
    return widget;
}

// Names that a form lacks are passed over, which lets one list of rows serve forms that differ.
void ImEntInfoPageBase::showWidgets(const QStringList &names, bool visible)
{
    for (const QString &name : names) {
        if (QWidget *widget = findChild<QWidget *>(name)) {
            widget->setVisible(visible);
        }
    }
}

// The order matters: lists before the bound row, so that stored answers find their entries;
// defaults after it, so that only fields the row left empty are filled; visibility last, so that
// it overrides what the signals showed on the way.
void ImEntInfoPageBase::setUpPage(const ImEntInfoPageRules &rules)
{
    m_rules = rules;
    auto *recognitions = field<YYComboBox>("entRecogn");
    auto *certificates = field<YYComboBox>("entMsCert");
    auto *nature = field<KEPBaseComboBox>("entNature");
    auto *province = field<KEPProviceComboBox>("entProvince");
    auto *city = field<KEPCityComboBox>("entCity");
    auto *area = field<KEPAreaComboBox>("entArea");

    new KEPBindProviceCityArea(province, city, area);
    new KEPBindNationalIndustryClassify(
        field<KEPNationalIndustryClassify1ComboBox>("entGbClassify1"),
        field<KEPNationalIndustryClassify2ComboBox>("entGbClassify2"),
        field<KEPNationalIndustryClassify3ComboBox>("entGbClassify3"));
    for (const QString &item : recognitionItems()) {
        recognitions->addItem(item, QVariant());
    }
    for (const QString &item : certificateItems()) {
        certificates->addItem(item, QVariant());
    }
    followChoice(recognitions, "entRecogn_o");
    followChoice(certificates, "entMsCert_o");
    field<QComboBox>("entIdentity")->addItems(identityItems());
    {
        auto *registrationType = field<QComboBox>("entRegType");
        // Without the blocker, clearing and refilling the box would report changes that no user
        // made.
        const QSignalBlocker blocker(registrationType);
        registrationType->clear();
        registrationType->addItems(registrationTypeItems());
    }

    // The page's reads are one act: a held file is waited for and said once.
    const KEPMainModel::Act act;
    bindSingleRecordPage<Declarer_ImEntInfo>(this, field<QAbstractButton>("saveButton"));

    KEPMainModel *model = KEPMainModel::getModel();
    // A row that cannot be read leaves the fields it governs as the form
    // has them, and the page unsaved until it is read (see the binding).
    const KEPResult<Declarer_ImEntInfo> storedRow = model->getFirstRecord<Declarer_ImEntInfo>();
    const Declarer_ImEntInfo &stored = storedRow.value();
    // The result is not needed here: after a failed read the fields keep what they show, and
    // checkBeforeSave tries again before anything is stored.
    showBasicDefaults(rules.quietNatureDefault);
    // Taken over or stored, a type is kept for good.
    if (!nature->currentText().isEmpty()) {
        nature->setEnabled(false);
    }

    const qint64 item = registeredItem();
    if (item != ProjectItemXianJinJiChuGongYi) {
        showWidgets(kBankRow, false);
    }
    // On item 64 with the default rules all five widgets go, the companion included, even if
    // loading had just shown it. On item 32 with certificatesOnItem16Only false, the rows stay and
    // only the companion follows the stored answer.
    if (rules.certificatesOnItem16Only && item != ProjectItemChuangXinQiYeJia) {
        showWidgets(kCertificateRows, false);
    } else if (!storedRow.failed()) {
        field<QWidget>("entMsCert_o")->setVisible(stored.entMsCert.contains(kOther));
    }
    // Shown or not, the companion keeps the text it was loaded with.
    if (!storedRow.failed()) {
        field<QWidget>("entRecogn_o")->setVisible(stored.entRecogn.contains(kOther));
    }

    auto *baseResume = field<QTextEdit>("entBaseResume");
    baseResume->setPlaceholderText(kBaseResumeHint);
    baseResume->setToolTip(kBaseResumeHint);

    // An empty province after binding means the stored place is not on show, so it is set again
    // from the top of the cascade down: province, city, area.
    if (!storedRow.failed() && province->currentText().isEmpty()) {
        province->setCurrentText(stored.entProvince);
        city->setCurrentText(stored.entCity);
        area->setCurrentText(stored.entArea);
    }

    // Opening, the rows follow the stored type, never one that is only shown
    // (taken over from the basic information) and not yet saved.
    if (!storedRow.failed()) {
        // Example: the stored type is empty and 民营企业 was taken over from the basic information. If
        // the slot ran it may have shown the identity rows on item 16; the empty stored type hides
        // them again here.
        setIdentityRowsFor(stored.entNature);
    }
    // This row is hidden on every item, although its list has been filled above.
    showWidgets(kRegistrationTypeRow, false);

    KEPLengthCut::limit(field<QLineEdit>("creditCode"), 18);
    KEPLengthCut::limit(field<QLineEdit>("entZipCode"), 6);
    KEPLengthCut::limit(field<QLineEdit>("entContactPersonMobile"), 11);
    if (rules.mainBusinessLimit > 0) {
        for (const char *name : {"mainBusiness1", "mainBusiness2", "mainBusiness3"}) {
            KEPLengthCut::limit(field<QLineEdit>(name), rules.mainBusinessLimit);
        }
    }
    if (rules.baseResumeMinimumHeight > 0) {
        baseResume->setMinimumHeight(rules.baseResumeMinimumHeight);
    }
}

// Text already in a field always wins, so calling this repeatedly changes nothing once both fields
// are filled.
void ImEntInfoPageBase::showDefaults(const Declarer_ImBasicInfo &basic, bool quietNature)
{
    auto *name = field<QLineEdit>("enterpriseName");
    if (name->text().isEmpty()) {
        name->setText(basic.enterpriseName);
    }
    auto *nature = field<KEPBaseComboBox>("entNature");
    if (nature->currentText().isEmpty()) {
        // A blocker built on a null pointer blocks nothing, so one line covers both the quiet and
        // the announced case.
        const QSignalBlocker blocker(quietNature ? nature : nullptr);
        nature->setKEPText(basic.entNature);
    }
}

bool ImEntInfoPageBase::showBasicDefaults(bool quietNature)
{
    // The value is used only after the failure test, so an unreadable row is never taken for one
    // with an empty name and type.
    const KEPResult<Declarer_ImBasicInfo> basic =
        KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>();
    if (basic.failed()) {
        KEPPageBindingDetail::showFailed(this, basic.failure());
        return false;
    }
    showDefaults(basic.value(), quietNature);
    return true;
}

bool ImEntInfoPageBase::checkBeforeSave()
{
    // Not quiet, whatever the page's rule says: a type filled in now is about to be stored, so the
    // type slot should run and the identity rows follow it.
    return showBasicDefaults(false);
}

// Both conditions must hold: 民营企业 on item 32 hides the rows, and so does an empty type on item 16.
void ImEntInfoPageBase::setIdentityRowsFor(const QString &nature)
{
    showWidgets(kIdentityRows, nature.contains(kPrivatelyOwned) &&
                                   registeredItem() == ProjectItemChuangXinQiYeJia);
}

// Visibility and content are handled apart. Any change of the answers shows or hides the
// companion, while its text is cleared only on a commit without "其他", so loading a row cannot wipe
// stored text.
void ImEntInfoPageBase::followChoice(YYComboBox *choice, const char *companion)
{
    // "其他" among the answers asks for the free-text companion; the user's
    // answers without it empty the companion, a row filled in keeps it.
    auto *other = field<QLineEdit>(companion);
    connect(choice, &YYComboBox::dataItemChanged, other,
            [other](const QString &text) { other->setVisible(text.contains(kOther)); });
    new KEPComboCommitWatcher(choice, [other](const QString &, const QString &committed) {
        if (!committed.contains(kOther)) {
            other->clear();
        }
    });
}

// Qt connects this slot by its name when the form is built, so renaming the slot or the entNature
// box would silently cut the link.
void ImEntInfoPageBase::on_entNature_currentTextChanged(const QString &text)
{
    setIdentityRowsFor(text);
}
