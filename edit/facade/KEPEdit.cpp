#include "KEPEdit.h"

#include <QDebug>

namespace {

bool g_readOnlyForTesting = false;

} // namespace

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

bool KEPEdit::monitorWidget(QWidget *pWidget)
{
    // The window manager that turns monitored widgets read-only installs
    // itself here; until it exists there is nothing to propagate.
    Q_UNUSED(pWidget)
    return true;
}

bool KEPEdit::isReadOnlyMode() const
{
    return g_readOnlyForTesting;
}

void KEPEdit::setReadOnlyModeForTesting(bool on)
{
    g_readOnlyForTesting = on;
}
