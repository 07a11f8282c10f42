#pragma once

#include "KEPAttachmentSlots.h"
#include "KEPPageBinding.h"
#include "KEPPageTestSupport.h"
#include "KEPRecords.h"
#include "KEPSaveCheck.h"
#include "KEPTableBinding.h"

#include "ui_FixtureAttachmentPage.h"
#include "ui_FixtureAwardDialog.h"
#include "ui_FixtureAwardPage.h"
#include "ui_FixtureBasicPage.h"
#include "ui_FixtureDatePage.h"
#include "ui_FixtureStatementPage.h"
#include "ui_FixtureWorkDialog.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using KEPPageTest::child;
using KEPPageTest::Declaration;
using KEPPageTest::setText;
using KEPPageTest::textOf;

// Two pages on the one row of Declarer_ImBasicInfo: personal fields, and
// statements with an optional check of their own.
class FixtureBasicPage : public QWidget
{
public:
    FixtureBasicPage();

private:
    std::unique_ptr<Ui::FixtureBasicPage> m_ui;
};

class FixtureStatementPage : public QWidget, public KEPSaveCheck
{
public:
    enum class OwnCheck { None, WarnOnly, Refuse };
    explicit FixtureStatementPage(OwnCheck check = OwnCheck::None);
    bool checkBeforeSave() override;

private:
    std::unique_ptr<Ui::FixtureStatementPage> m_ui;
    OwnCheck m_check;
};

// The date fields of Declarer_ImBasicInfo in a grid, as the basic pages lay
// them out: a birth date no later than 2023-01-01 and a month.
class FixtureDatePage : public QWidget
{
public:
    FixtureDatePage();

private:
    std::unique_ptr<Ui::FixtureDatePage> m_ui;
};

// The row dialog of Declarer_WorkExperience: a period whose end may be
// "至今", its two fields bound.
class FixtureWorkDialog : public QDialog
{
public:
    explicit FixtureWorkDialog(QWidget *parent);

private:
    std::unique_ptr<Ui::FixtureWorkDialog> m_ui;
};

// The row dialog of Declarer_Award; it has no widget for "detail".
class FixtureAwardDialog : public QDialog
{
public:
    explicit FixtureAwardDialog(QWidget *parent);

protected:
    std::unique_ptr<Ui::FixtureAwardDialog> m_ui;
};

// Refuses a save without a ranking, with a warning.
class CheckedAwardDialog : public FixtureAwardDialog, public KEPSaveCheck
{
public:
    explicit CheckedAwardDialog(QWidget *parent) : FixtureAwardDialog(parent) {}
    bool checkBeforeSave() override;
};

// A slot of its own on the save button rejects the dialog.
class RejectingAwardDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RejectingAwardDialog(QWidget *parent);

private slots:
    void on_saveButton_clicked();

private:
    std::unique_ptr<Ui::FixtureAwardDialog> m_ui;
};

// A row dialog built in code: one line edit per text column of T.
template <typename T> class CodeRowDialog : public QDialog
{
public:
    explicit CodeRowDialog(QWidget *parent) : QDialog(parent)
    {
        auto *layout = new QVBoxLayout(this);
        for (const QString &column : T::columns()) {
            QString text;
            if (column != QLatin1String("_USE_FOR_CHECK") && T().getString(column, text)) {
                auto *edit = new QLineEdit(this);
                edit->setObjectName(column);
                layout->addWidget(edit);
            }
        }
        auto *save = new QPushButton(QStringLiteral("保存"), this);
        save->setObjectName(QStringLiteral("saveButton"));
        layout->addWidget(save);
        bindRecordDialog<T>(this, save);
    }
};

// The award list page of the designer form, bound with a fixed limit.
template <typename D> class FixtureAwardPage : public QWidget
{
public:
    explicit FixtureAwardPage(int limit, KEPRowDisplay<Declarer_Award> display = {})
        : m_ui(new Ui::FixtureAwardPage)
    {
        m_ui->setupUi(this);
        bindTable<Declarer_Award, D>(m_ui->tableWidget, m_ui->addButton, m_ui->delButton,
                                     m_ui->saveButton, {}, limit, std::move(display));
    }
    KEPAutoTableWidget *table() const { return m_ui->tableWidget; }

private:
    std::unique_ptr<Ui::FixtureAwardPage> m_ui;
};

// The award list page as a page class builds it, with the limit 5.
class FixtureAwardListPage : public FixtureAwardPage<FixtureAwardDialog>
{
public:
    explicit FixtureAwardListPage(QWidget *) : FixtureAwardPage(5) {}
};

// Three attachment slots on the manufacturing attachment row: the identity
// document (required), the exception statement (switched by a rule) and
// other material (may stay empty).
class FixtureAttachmentPage : public QWidget
{
public:
    FixtureAttachmentPage();
    static QVector<KEPAttachmentSlot> slotTable();
    KEPPdfWidget *field(const QString &dataColumn) const;

private:
    std::unique_ptr<Ui::FixtureAttachmentPage> m_ui;
};

// A list page built in code, showing the first `columns` columns of T.
template <typename T, typename D = CodeRowDialog<T>> class CodeListPage : public QWidget
{
public:
    CodeListPage(int columns, int limit, KEPLoader<T> loader = {}) : CodeListPage(columns)
    {
        bindTable<T, D>(m_table, m_add, m_del, m_edit, std::move(loader), limit);
    }
    CodeListPage(int columns, ITableMetaDataProvider *provider) : CodeListPage(columns)
    {
        bindTable<T, D>(m_table, {m_add, m_del, m_edit}, provider, {});
    }
    KEPAutoTableWidget *table() const { return m_table; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *delButton() const { return m_del; }
    QPushButton *editButton() const { return m_edit; }

private:
    explicit CodeListPage(int columns)
    {
        auto *layout = new QVBoxLayout(this);
        m_add = new QPushButton(this);
        m_del = new QPushButton(this);
        m_edit = new QPushButton(this);
        m_table = new KEPAutoTableWidget(this);
        m_table->setColumnCount(columns);
        for (QWidget *widget : {static_cast<QWidget *>(m_add), static_cast<QWidget *>(m_del),
                                static_cast<QWidget *>(m_edit), static_cast<QWidget *>(m_table)}) {
            layout->addWidget(widget);
        }
    }

    KEPAutoTableWidget *m_table = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_del = nullptr;
    QPushButton *m_edit = nullptr;
};
