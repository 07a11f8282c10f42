#include "KEPEdit.h"

#include <QDebug>

KEPEdit *KEPEdit::getEdit()
{
    static KEPEdit *edit = new KEPEdit();
    return edit;
}

bool KEPEdit::showEdit(int nProjectPlanType)
{
    qDebug() << "=====showEdit start nProjectPlanType=" << nProjectPlanType << "======";
    // No main window exists yet, so the program ends without an event loop.
    return false;
}
