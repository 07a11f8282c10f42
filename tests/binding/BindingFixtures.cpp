/*
 * Builds small pages and dialogs that stand in for real forms when the record binding is tested.
 * Each constructor creates its widgets with setupUi() and then hands itself and its save button to
 * the binding, together with the record type. The order is fixed, because the button pointer is
 * not set before setupUi() has run. Some classes add a check before saving or a save slot of their
 * own, so that a refused save can be tried out.
 */
#include "BindingFixtures.h"

#include "KEPDialogs.h"
#include "KEPMainModel.h"
#include "KEPYearMonthDayBinder.h"

#include <QtTest>

FixtureBasicPage::FixtureBasicPage() : m_ui(new Ui::FixtureBasicPage)
{
    m_ui->setupUi(this);
    bindSingleRecordPage<Declarer_ImBasicInfo>(this, m_ui->saveButton);
}

FixtureStatementPage::FixtureStatementPage(OwnCheck check)
    : m_ui(new Ui::FixtureStatementPage), m_check(check)
{
    m_ui->setupUi(this);
    bindSingleRecordPage<Declarer_ImBasicInfo>(this, m_ui->saveButton);
}

bool FixtureStatementPage::checkBeforeSave()
{
    if (m_check != OwnCheck::None) {
        KEPMessageBox::warning(this, QStringLiteral("提示"), QStringLiteral("请检查填写内容"));
    }
    // The message and the result are separate: None passes silently, Refuse warns and stops the
    // save, and any other value warns but lets the save go on.
    return m_check != OwnCheck::Refuse;
}

FixtureDatePage::FixtureDatePage() : m_ui(new Ui::FixtureDatePage)
{
    m_ui->setupUi(this);
    m_ui->birthdate->setMaxDate(QDate(2023, 1, 1));
    bindSingleRecordPage<Declarer_ImBasicInfo>(this, m_ui->saveButton);
}

FixtureWorkDialog::FixtureWorkDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::FixtureWorkDialog)
{
    m_ui->setupUi(this);
    KEPYearMonthDayBinder::bind(m_ui->startTime, m_ui->endTime);
    bindRecordDialog<Declarer_WorkExperience>(this, m_ui->saveButton);
}

FixtureAwardDialog::FixtureAwardDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::FixtureAwardDialog)
{
    m_ui->setupUi(this);
    bindRecordDialog<Declarer_Award>(this, m_ui->saveButton);
}

bool CheckedAwardDialog::checkBeforeSave()
{
    // The field is read by its name, not through m_ui, so the text must match the name used in the
    // form.
    if (textOf(this, QStringLiteral("ranking")).isEmpty()) {
        KEPMessageBox::warning(this, QStringLiteral("提示"), QStringLiteral("请填写排名"));
        return false;
    }
    return true;
}

RejectingAwardDialog::RejectingAwardDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::FixtureAwardDialog)
{
    m_ui->setupUi(this);
    bindRecordDialog<Declarer_Award>(this, m_ui->saveButton);
}

// setupUi() connects this slot by its name, built from the button's object name and the signal.
// Renaming either one breaks the link without a compile error.
void RejectingAwardDialog::on_saveButton_clicked()
{
    KEPMessageBox::warning(this, QStringLiteral("提示"), QStringLiteral("排名格式不正确"));
    // Closes the dialog as rejected on every click, whatever was filled in.
    reject();
}

FixtureAttachmentPage::FixtureAttachmentPage() : m_ui(new Ui::FixtureAttachmentPage)
{
    m_ui->setupUi(this);
    KEPAttachmentSlots::setUpSlots(this, slotTable());
    bindSingleRecordPage<KEP_Table_FuJian_Im>(this, m_ui->saveButton);
}

QVector<KEPAttachmentSlot> FixtureAttachmentPage::slotTable()
{
    return {
        {QStringLiteral("ShenFenZhengShuJu"), QStringLiteral("ShenFenZhengMingCheng"),
         QStringLiteral("有效身份证件"), 5242880, false},
        {QStringLiteral("PoGeCaiLiaoShuJu"), QStringLiteral("PoGeCaiLiaoMingCheng"),
         QStringLiteral("破格说明材料"), 5242880, true},
        {QStringLiteral("QiTaCaiLiaoShuJu"), QStringLiteral("QiTaCaiLiaoMingCheng"),
         QStringLiteral("其他需要提交的材料"), 15728640, true},
    };
}

// Searches all nested children by object name and returns null if no KEPPdfWidget has exactly this
// name.
KEPPdfWidget *FixtureAttachmentPage::field(const QString &dataColumn) const
{
    return findChild<KEPPdfWidget *>(dataColumn);
}
