#pragma once

#include <QString>
#include <QVector>

class KEPPdfWidget;
class QWidget;

// One attachment slot of an attachment page, as the page's slot table
// lists it: the PDF field is named after the record's data column, its name
// edit after the name column; a chosen file is stored under the material
// name followed by ".pdf"; files above the limit are refused.
struct KEPAttachmentSlot
{
    QString dataColumn;
    QString nameColumn;
    QString materialName;
    qint64 limitBytes = 0;
    bool mayStayEmpty = false;
};

namespace KEPAttachmentSlots {

// What happens to a slot's file when the slot is switched off.
enum class WhenOff {
    // The file stays, shown in the disabled field; a save writes it back.
    KeepFile,
    // The field is emptied first; a save then stores the slot empty.
    EmptyField,
};

void setUpSlot(KEPPdfWidget *field, const KEPAttachmentSlot &slot);
// Sets up the PDF field of every slot among the page's children, found by
// its data column; false when a slot has no field.
bool setUpSlots(QWidget *page, const QVector<KEPAttachmentSlot> &slotTable);

// On: the field is enabled and may not stay empty; off: it is disabled
// (its name edit and buttons with it) and may stay empty. Nothing is
// written: the page's next save stores what the field then holds.
void switchSlot(KEPPdfWidget *field, bool on, WhenOff whenOff);

} // namespace KEPAttachmentSlots
