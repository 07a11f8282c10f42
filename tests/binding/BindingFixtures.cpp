#include "BindingFixtures.h"

#include "KEPDialogs.h"
#include "KEPMainModel.h"

#include <QtTest>

TestDeclaration::TestDeclaration() : m_path(m_dir.filePath(QStringLiteral("db")))
{
    KEPMainModel::getModel()->resetDb(m_path, KEPOpenMode::ReadWrite);
}

bool TestDeclaration::isOpen() const
{
    return KEPMainModel::getModel()->m_pStorageWapper != nullptr;
}

void TestDeclaration::reopenReadOnly()
{
    KEPMainModel::getModel()->resetDb(m_path, KEPOpenMode::ReadOnly);
}

void TestDeclaration::reopenMissing()
{
    KEPMainModel::getModel()->resetDb(m_dir.filePath(QStringLiteral("missing/db")),
                                      KEPOpenMode::ReadOnly);
}

void setText(const QObject *root, const QString &name, const QString &text)
{
    QWidget *widget = child(root, name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QVERIFY(widget->setProperty("KEPText", text) || widget->setProperty("text", text));
}

QString textOf(const QObject *root, const QString &name)
{
    const QWidget *widget = child(root, name);
    return widget == nullptr ? QStringLiteral("<none>") : widget->property("KEPText").toString();
}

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
    return m_check != OwnCheck::Refuse;
}

FixtureAwardDialog::FixtureAwardDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui::FixtureAwardDialog)
{
    m_ui->setupUi(this);
    bindRecordDialog<Declarer_Award>(this, m_ui->saveButton);
}

bool CheckedAwardDialog::checkBeforeSave()
{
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

void RejectingAwardDialog::on_saveButton_clicked()
{
    KEPMessageBox::warning(this, QStringLiteral("提示"), QStringLiteral("排名格式不正确"));
    reject();
}
