#pragma once

#include "KEPAttachmentSlots.h"
#include "KEPSaveCheck.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class KEP_FuJian_Page;
}

// The QiMing declaration's nine PDF attachments in the one row of
// KEP_Table_FuJian. The exception statement (slot 8) can be filled in only
// while the registered item's basic information asks for an exception
// ("是" in specialDeclaration of Declarer_ChuangXin for item 1,
// Declarer_ChuangYe for item 2); switched off, it is emptied, so a save
// stores it empty. The check finds the page by its class name.
class KEP_FuJian_Page : public QWidget, public KEPSaveCheck
{
    Q_OBJECT

public:
    explicit KEP_FuJian_Page(QWidget *parent = nullptr);
    ~KEP_FuJian_Page() override;

    // The nine slots in page order.
    static QVector<KEPAttachmentSlot> slotTable();

    // Applies the exception rule for the registered item; other items leave
    // the slot as it is. False, after saying why, when the answer cannot be
    // read: the slot then stays as it is.
    bool refreshSpecialAttachment();
    // Switches the exception slot on, or empties it and switches it off.
    // Always true.
    bool setSpecialAttachmentEnabled(bool enabled);

    // The check shows the stored row again before it judges the page, which
    // refills a switched-off slot; the rule is applied again before every
    // save, so such a file is never written back.
    bool checkBeforeSave() override;

private slots:
    void onTableChanged(const QString &strDBFilePath, const QString &strTableName);

private:
    std::unique_ptr<Ui::KEP_FuJian_Page> m_ui;
};
