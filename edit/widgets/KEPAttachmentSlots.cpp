/*
 * Ties the PDF fields of an attachment page to the page's slot table, then switches single slots
 * on and off. The table is applied first, by setUpSlots for a whole page or setUpSlot for one
 * field; switchSlot comes later, since it overrides the table's setting on whether the field may
 * stay empty.
 */
#include "KEPAttachmentSlots.h"

#include "KEPAttachmentFields.h"

namespace KEPAttachmentSlots {

// The field must not be null here; setUpSlots tests for that before it calls.
void setUpSlot(KEPPdfWidget *field, const KEPAttachmentSlot &slot)
{
    // A field that setUpSlots found already has this name. For a field passed in directly, this is
    // what lets a later search by data column find it.
    field->setObjectName(slot.dataColumn);
    field->setPdfFileNameCtrlName(slot.nameColumn);
    field->setWhatsThis(slot.materialName);
    field->setPdfFileLimitSize(slot.limitBytes);
    // This is only the starting state: switchSlot sets the same flag from its own argument. A slot
    // with mayStayEmpty true that is switched on afterwards has to be filled, until the table is
    // applied again.
    field->setKEPFieldEmptySupported(slot.mayStayEmpty);
}

// A missing field does not stop the loop. With three slots of which the second has no field, the
// first and third are still set up and the result is false; an empty table gives true.
bool setUpSlots(QWidget *page, const QVector<KEPAttachmentSlot> &slotTable)
{
    bool all = true;
    for (const KEPAttachmentSlot &slot : slotTable) {
        // The search goes through nested children too and matches both class and object name, so a
        // widget of another class under the same name counts as missing.
        auto *field = page->findChild<KEPPdfWidget *>(slot.dataColumn);
        if (field == nullptr) {
            all = false;
            continue;
        }
        setUpSlot(field, slot);
    }
    return all;
}

// The field's own state is the only record of the switch, so calling this twice with the same
// arguments ends in the same state.
void switchSlot(KEPPdfWidget *field, bool on, WhenOff whenOff)
{
    // whenOff counts only when switching off; switching on keeps whatever file the field holds.
    if (!on && whenOff == WhenOff::EmptyField) {
        field->clear();
    }
    // The two settings are always opposite: on gives false here and true below. A disabled field
    // cannot be filled by the user, so requiring a file in it would leave a demand nobody could
    // meet.
    field->setKEPFieldEmptySupported(!on);
    field->setEnabled(on);
}

} // namespace KEPAttachmentSlots
