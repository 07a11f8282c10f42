#pragma once

#include "KEPAttachmentSlots.h"
#include "KEPSaveCheck.h"

#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class ImFuJianPage;
}

// The manufacturing plan's PDF attachments ("上传附件" of items 16, 32 and
// 64): eleven slots of the one KEP_Table_FuJian_Im row, whose other five
// attachment pairs no page edits. Which slots are asked for, and what slots
// 2 and 7 are called, follow the item, the enterprise's nature and the
// special declaration of the basic information, read again each time the
// page is shown. The declaration check finds the page by its class name.
class ImFuJianPage : public QWidget, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit ImFuJianPage(QWidget *parent = nullptr);
    ~ImFuJianPage() override;

    // The eleven slots in page order, as the form first names them.
    static const QVector<KEPAttachmentSlot> &slotTable();

    // The rules again before every save; false, after saying why, when the
    // basic information cannot be read: nothing is saved.
    bool checkBeforeSave() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Switches slots 8, 9 and 10 on or off and names slots 2 and 7 by the
    // stored basic information. A slot switched off keeps its file, so the
    // next save writes it back unchanged; nothing is written here. False,
    // after saying why, when the row cannot be read: the slots stay.
    bool updateAttachmentRules();

    std::unique_ptr<Ui::ImFuJianPage> m_ui;
};
