#include "TeltEntrProjectPage.h"

#include "ui_TeltEntrProjectPage.h"

#include "KEPCascadeBinders.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

TeltEntrProjectPage::TeltEntrProjectPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TeltEntrProjectPage)
{
    m_ui->setupUi(this);
    // The guidance wraps within its width, which the scroll area the page
    // sits in does not ask about: the row keeps room for the whole text.
    m_ui->label_Resume->setMinimumHeight(
        m_ui->label_Resume->heightForWidth(m_ui->label_Resume->maximumWidth()));
    new KEPBindTechnicalFieldsClassify(m_ui->projTechFieldsClassify1, m_ui->projTechFieldsClassify2,
                                       m_ui->projTechFieldsClassify3);
    // The empty first entry stays; the box is editable, so a stored field
    // that is no longer offered still shows and is saved as it was.
    for (const QString &field : trimmedFrontierFields()) {
        const int index =
            m_ui->frontierField->findText(field, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index > 0) {
            m_ui->frontierField->removeItem(index);
        }
    }
    // The levels of the classification load in column order, each after the
    // level above has refilled its list.
    bindSingleRecordPage<Declarer_TeltEntrProject>(this, m_ui->saveButton);
}

TeltEntrProjectPage::~TeltEntrProjectPage() = default;

const QStringList &TeltEntrProjectPage::trimmedFrontierFields()
{
    static const QStringList fields = {
        QStringLiteral("集成电路（EDA）"), QStringLiteral("集成电路（光刻机）"),
        QStringLiteral("集成电路（基础材料）"), QStringLiteral("先进制造")};
    return fields;
}
