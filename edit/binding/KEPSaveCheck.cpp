#include "KEPSaveCheck.h"

#include <QVariant>
#include <QWidget>

namespace {

const char *const kJudgedItself = "KEPJudgedByOwnCheck";

} // namespace

// Out of line, so that the type's identity lives in the editor library and
// the binding's cast recognises checks defined in any page.
KEPSaveCheck::~KEPSaveCheck() = default;

void KEPSaveCheck::judgeFieldItself(QWidget *field)
{
    field->setProperty(kJudgedItself, true);
}

bool KEPSaveCheck::isJudgedItself(const QWidget *field)
{
    return field->property(kJudgedItself).toBool();
}
