/*
 * Runs the enterprise form: it fills the choice lists, links the fields that depend on each other,
 * then binds the form to its single Declarer_TeltEntInfo row and shows the registered name. The
 * dependent fields follow one pattern, in which one function sets what a field allows for the
 * current answer and a second empties it when the user changes that answer. The choice texts
 * double as the conditions of these rules, so lists and rules share constants. Before a save the
 * registered name is put in place again, and each resize fits the captions and the form's width
 * anew.
 */
#include "TeltEntInfoPage.h"

#include "ui_TeltEntInfoPage.h"

#include "KEPBaseData.h"
#include "KEPCascadeBinders.h"
#include "KEPEditLogging.h"
#include "KEPLengthCut.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "KEPUISheetBinder.h"
#include "KEPUserCommit.h"

#include <QDate>

namespace {

const QString kYes = QStringLiteral("是");
const QString kNotFinanced = QStringLiteral("未融资");
const QString kNaturalPerson = QStringLiteral("自然人");
const QString kLegalPerson = QStringLiteral("法人");

// The form never scrolls sideways: the contents stay this much narrower
// than the scroll area, room for its vertical bar.
constexpr int kScrollBarRoom = 26;

const QStringList &identityItems()
{
    // The empty entry comes first, so index 0 stands for no answer. The list is built once, at the
    // first call, and callers share it by reference.
    static const QStringList items = {QString(), QStringLiteral("主要创办人"),
                                      QStringLiteral("第一大股东"), QStringLiteral("法人代表")};
    return items;
}

const QStringList &financingStageItems()
{
    // kNotFinanced is both an entry here and the text the financing rule in bindKeyFields looks
    // for; sharing the constant keeps the two from drifting apart.
    static const QStringList items = {QString(),
                                      kNotFinanced,
                                      QStringLiteral("天使轮及以下"),
                                      QStringLiteral("A轮"),
                                      QStringLiteral("B轮"),
                                      QStringLiteral("C轮"),
                                      QStringLiteral("D轮及以上"),
                                      QStringLiteral("已上市"),
                                      QStringLiteral("不需要融资")};
    return items;
}

// A participation asks for its ratio only when it is "是"; the user's other
// answer empties it.
void followParticipation(QComboBox *participation, QLineEdit *ratio)
{
    // The first function only switches the ratio on or off and leaves its text alone; clearing is
    // kept to the second, so that showing a stored answer does not wipe a stored ratio.
    bindKeyRules(
        participation, [ratio](const QString &text) { ratio->setEnabled(text.contains(kYes)); },
        [ratio](const QString &text) {
            if (!text.contains(kYes)) {
                ratio->clear();
            }
        });
}

// Gives the second shareholder list for the answer in the first. A natural person gets two kinds
// and a legal person four, each after an empty entry; an empty or other text gets no entries at
// all.
QStringList shareholderKinds(const QString &controllingShareholder)
{
    if (controllingShareholder.contains(kNaturalPerson)) {
        return {QString(), QStringLiteral("境内"), QStringLiteral("海外")};
    }
    if (controllingShareholder.contains(kLegalPerson)) {
        return {QString(), QStringLiteral("投资机构"), QStringLiteral("上市公司"),
                QStringLiteral("外资机构"), QStringLiteral("其他")};
    }
    return {};
}

} // namespace

TeltEntInfoPage::TeltEntInfoPage(QWidget *parent) : QWidget(parent), m_ui(new Ui::TeltEntInfoPage)
{
    m_ui->setupUi(this);
    m_ui->enterpriseName->setEnabled(false);
    m_ui->registrationTime->setMaxDate(QDate(2023, 1, 1));
    m_ui->registrationTime->setPlaceholderText(
        QStringLiteral("格式:2022-01-01。请选择2023年1月1号之前的日期！"));
    KEPUISheetBinder::bindWidgetWhiteBackgroundColor(this);

    new KEPBindProviceCityArea(m_ui->entProvince, m_ui->entCity, m_ui->entArea);
    new KEPBindNationalIndustryClassify(m_ui->entGbClassify1, m_ui->entGbClassify2,
                                        m_ui->entGbClassify3);
    m_ui->entIdentity->addItems(identityItems());
    m_ui->financingStage->addItems(financingStageItems());
    m_ui->shareholderType1->addItems({QString(), kNaturalPerson, kLegalPerson});
    m_ui->rdInstiLevel->addItems(KEPBaseData::getData()->getOptions(OptionRdOrgLevel));

    // The items of shareholderType2 come from these rules, so they are set up before the stored
    // row is bound below.
    bindKeyFields();
    {
        // One act: a held file is waited for and said once.
        const KEPMainModel::Act act;
        bindSingleRecordPage<Declarer_TeltEntInfo>(this, m_ui->saveButton);
        // Follows the binding of the row, because the registered name is shown only where the
        // stored one turns out to be empty.
        KEPPageBindingDetail::bindRegisteredValue<Declarer_TeltEntInfo>(
            this, m_ui->enterpriseName, &KEP_Table_Registration::QiYeMingCheng);
    }

    KEPLengthCut::limit(m_ui->creditCode, 18);
    KEPLengthCut::limit(m_ui->entContactPersonMobile, 11);
}

TeltEntInfoPage::~TeltEntInfoPage() = default;

bool TeltEntInfoPage::checkBeforeSave()
{
    // The name is shown only; a save without it would store it empty.
    return KEPPageBindingDetail::showRegisteredValue<Declarer_TeltEntInfo>(
        this, m_ui->enterpriseName, &KEP_Table_Registration::QiYeMingCheng);
}

void TeltEntInfoPage::bindKeyFields()
{
    // The controlling shareholder offers its own kinds; the kind shown stays
    // while it is one of them, and the user's other shareholder empties it.
    QComboBox *kind = m_ui->shareholderType2;
    bindKeyRules(
        m_ui->shareholderType1,
        [kind](const QString &text) {
            // Read before clear(), which would lose the text that has to be found again in the new
            // list.
            const QString kept = kind->currentText();
            kind->clear();
            kind->addItems(shareholderKinds(text));
            // findText gives -1 for a kind the new list lacks, and qMax turns that into 0, the
            // empty entry. With "法人" chosen, a kept "上市公司" is found at index 2 and stays, while a
            // kept "境内" gives -1 and falls back to 0.
            kind->setCurrentIndex(qMax(0, kind->findText(kept)));
        },
        [kind](const QString &) { kind->setCurrentIndex(0); });
    followParticipation(m_ui->listedcomParti, m_ui->listedcomPartiRatio);
    followParticipation(m_ui->investInstituParti, m_ui->investInstituPartiRatio);
    // An enterprise without financing has no amount and no investors.
    const auto financed = [](const QString &stage) { return !stage.contains(kNotFinanced); };
    // Only a stage containing "未融资" switches the two fields off. An empty stage and "不需要融资" do not
    // contain it, so both count as financed here and leave the fields open.
    bindKeyRules(
        m_ui->financingStage,
        [this, financed](const QString &stage) {
            m_ui->alreadyInvested->setEnabled(financed(stage));
            m_ui->investInstiName->setEnabled(financed(stage));
        },
        [this, financed](const QString &stage) {
            if (!financed(stage)) {
                m_ui->alreadyInvested->clear();
                m_ui->investInstiName->clear();
            }
        });
}

void TeltEntInfoPage::resizeEvent(QResizeEvent *event)
{
    // The right-hand captions line up as one column, as wide as the widest
    // of them needs in the display's font.
    const QList<QWidget *> captions = {m_ui->Label_latestValuation,
                                       m_ui->label_creditCode,
                                       m_ui->label_registrationTime,
                                       m_ui->label_registeredAddress,
                                       m_ui->Label_entIdentity,
                                       m_ui->Label_StockRanking,
                                       m_ui->Label_stage,
                                       m_ui->Label_entContactPersonMobile};
    int captionWidth = 0;
    // The widest hint must be known before any width is set, hence two passes: hints of 80, 110
    // and 96 give every caption 110.
    for (const QWidget *caption : captions) {
        captionWidth = qMax(captionWidth, caption->sizeHint().width());
    }
    for (QWidget *caption : captions) {
        caption->setFixedWidth(captionWidth);
    }
    qCDebug(kepPages).nospace() << "TeltEntInfoPage resizeEvent parent width:"
                                << (parentWidget() != nullptr ? parentWidget()->width() : 0)
                                << " this width:" << width();
    qCDebug(kepPages).nospace() << "TeltEntInfoPage resizeEvent scrollArea width:"
                                << m_ui->scrollArea->width() << " scrollAreaWidgetContents width:"
                                << m_ui->scrollAreaWidgetContents->width();
    // A scroll area 800 wide gives contents 774 wide. The width is fixed, so it has to be set
    // again at each resize or the form would keep its old width.
    m_ui->scrollAreaWidgetContents->setFixedWidth(m_ui->scrollArea->width() - kScrollBarRoom);
    QWidget::resizeEvent(event);
}
