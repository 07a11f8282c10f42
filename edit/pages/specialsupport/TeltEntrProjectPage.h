#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class TeltEntrProjectPage;
}

// The declarer's entrepreneurial project (tab "6-1") on the one
// Declarer_TeltEntrProject row: its technology's owner and source, its
// technical field in three levels, its frontier field and an introduction.
// The declaration check finds the page by its class name.
class TeltEntrProjectPage : public QWidget
{
    Q_OBJECT

public:
    explicit TeltEntrProjectPage(QWidget *parent = nullptr);
    ~TeltEntrProjectPage() override;

    // The frontier fields of the option list that the project's list leaves
    // out.
    static const QStringList &trimmedFrontierFields();

private:
    std::unique_ptr<Ui::TeltEntrProjectPage> m_ui;
};
