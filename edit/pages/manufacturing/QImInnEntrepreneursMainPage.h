#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class QImInnEntrepreneursMainPage;
}

// The whole declaration of item 16 (创新企业家) in one widget: the notices,
// the item's pages in a two-level tab tree (the honour lists as 1-4 of the
// basic section) and the final page, with the application's version beneath.
class QImInnEntrepreneursMainPage : public QWidget
{
    Q_OBJECT

public:
    explicit QImInnEntrepreneursMainPage(QWidget *parent = nullptr);
    ~QImInnEntrepreneursMainPage() override;

private:
    std::unique_ptr<Ui::QImInnEntrepreneursMainPage> m_ui;
};
