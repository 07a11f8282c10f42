#pragma once

#include "KEPSaveCheck.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TeltBasicInfoPage;
}
struct Declarer_TeltBasicInfo;
struct KEP_Table_Registration;

// The declarer's personal basic information in the special support plan:
// section "一、基本信息" of its main page, on the one Declarer_TeltBasicInfo
// row that the situation and future-plan page shares. The declaration check
// finds the page by its class name.
class TeltBasicInfoPage : public QWidget, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit TeltBasicInfoPage(QWidget *parent = nullptr);
    ~TeltBasicInfoPage() override;

    // The talent category of the sub-item names: 0x1000, 0x2000, both
    // (0x3000) or none (0).
    static qint64 subItemCode(const QString &subItemNames);

    // Runs before every save: the first save of a row that registration never
    // filled writes the registration columns. Refuses, after saying why, only
    // when the registered name, the page's own row or the registration
    // columns cannot be read.
    bool checkBeforeSave() override;

public slots:
    // The document type decides the number's shape.
    void on_idTypeCurrentTextChanged(const QString &text);

protected:
    // Marks the number on focus-out.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Keeps the photo within the height of the five rows beside it.
    void resizeEvent(QResizeEvent *event) override;

private:
    // The registration columns of a row that registration never filled
    // (type_Id 0), from the registration row.
    static void fillRegistrationColumns(Declarer_TeltBasicInfo *row,
                                        const KEP_Table_Registration &registration);

    std::unique_ptr<Ui::TeltBasicInfoPage> m_ui;
};
