#pragma once

#include "KEPSaveCheck.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TeltEntInfoPage;
}
class QResizeEvent;

// The declaring enterprise of the special support plan (tab "5-1"), on the
// one Declarer_TeltEntInfo row whose founding-team column the founding-team
// page edits. The enterprise name comes from the registration
// and cannot be edited here. The declaration check finds the page by its
// class name.
class TeltEntInfoPage : public QWidget, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit TeltEntInfoPage(QWidget *parent = nullptr);
    ~TeltEntInfoPage() override;

    // The registered enterprise name, only shown while the stored one is
    // empty, goes into its empty field, so that every save stores it: the
    // declaration check shows the stored row, which blanks it again, and a
    // disabled field is never judged. False, after saying why, when the name
    // or the page's own row cannot be read.
    bool checkBeforeSave() override;

protected:
    // Keeps narrow region and industry lists readable, lines up the
    // right-hand captions and keeps the form from scrolling sideways.
    void resizeEvent(QResizeEvent *event) override;

private:
    // The fields that follow the answers of other fields.
    void bindKeyFields();

    std::unique_ptr<Ui::TeltEntInfoPage> m_ui;
};
