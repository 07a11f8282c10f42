#include "TeltEntInfoPage.h"

#include "ui_TeltEntInfoPage.h"

#include "KEPBaseData.h"
#include "KEPCascadeBinders.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "KEPUISheetBinder.h"

#include <QDate>
#include <QDebug>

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
    static const QStringList items = {QString(), QStringLiteral("主要创办人"),
                                      QStringLiteral("第一大股东"), QStringLiteral("法人代表")};
    return items;
}

const QStringList &financingStageItems()
{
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

void followParticipation(QLineEdit *ratio, const QString &participation)
{
    const bool asked = participation.contains(kYes);
    ratio->setEnabled(asked);
    if (!asked) {
        ratio->clear();
    }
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

    // The slots are connected by name already, so loading runs them: the
    // stored controlling shareholder brings its kinds before the stored kind
    // is chosen.
    bindSingleRecordPage<Declarer_TeltEntInfo>(this, m_ui->saveButton);
    showRegisteredName();

    // Loading an empty participation changes no text, so no slot has run.
    m_ui->listedcomPartiRatio->setEnabled(m_ui->listedcomParti->currentText().contains(kYes));
    m_ui->investInstituPartiRatio->setEnabled(
        m_ui->investInstituParti->currentText().contains(kYes));

    m_ui->creditCode->setMaxLength(18);
    m_ui->entContactPersonMobile->setMaxLength(11);
}

TeltEntInfoPage::~TeltEntInfoPage() = default;

void TeltEntInfoPage::showRegisteredName()
{
    if (m_ui->enterpriseName->text().isEmpty()) {
        m_ui->enterpriseName->setText(
            KEPMainModel::getModel()->getFirstRecord<KEP_Table_Registration>().QiYeMingCheng);
    }
}

bool TeltEntInfoPage::checkBeforeSave()
{
    showRegisteredName();
    return true;
}

void TeltEntInfoPage::on_shareholderType1_currentTextChanged(const QString &text)
{
    m_ui->shareholderType2->clear();
    if (text.contains(kNaturalPerson)) {
        m_ui->shareholderType2->addItems(
            {QString(), QStringLiteral("境内"), QStringLiteral("海外")});
    } else if (text.contains(kLegalPerson)) {
        m_ui->shareholderType2->addItems({QString(), QStringLiteral("投资机构"),
                                          QStringLiteral("上市公司"), QStringLiteral("外资机构"),
                                          QStringLiteral("其他")});
    }
}

void TeltEntInfoPage::on_listedcomParti_currentTextChanged(const QString &text)
{
    followParticipation(m_ui->listedcomPartiRatio, text);
}

void TeltEntInfoPage::on_investInstituParti_currentTextChanged(const QString &text)
{
    followParticipation(m_ui->investInstituPartiRatio, text);
}

void TeltEntInfoPage::on_financingStage_currentTextChanged(const QString &text)
{
    const bool financed = !text.contains(kNotFinanced);
    m_ui->alreadyInvested->setEnabled(financed);
    m_ui->investInstiName->setEnabled(financed);
    if (!financed) {
        m_ui->alreadyInvested->clear();
        m_ui->investInstiName->clear();
    }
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
    for (const QWidget *caption : captions) {
        captionWidth = qMax(captionWidth, caption->sizeHint().width());
    }
    for (QWidget *caption : captions) {
        caption->setFixedWidth(captionWidth);
    }
    qDebug().nospace() << "TeltEntInfoPage resizeEvent parent width:"
                       << (parentWidget() != nullptr ? parentWidget()->width() : 0)
                       << " this width:" << width();
    qDebug().nospace() << "TeltEntInfoPage resizeEvent scrollArea width:"
                       << m_ui->scrollArea->width() << " scrollAreaWidgetContents width:"
                       << m_ui->scrollAreaWidgetContents->width();
    m_ui->scrollAreaWidgetContents->setFixedWidth(m_ui->scrollArea->width() - kScrollBarRoom);
    QWidget::resizeEvent(event);
}
