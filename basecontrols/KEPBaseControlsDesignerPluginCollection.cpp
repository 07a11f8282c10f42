/*
 * Answers Qt Designer's request for custom widgets with a copy of one static list that stays
 * empty.
 */
#include "KEPBaseControlsDesignerPluginCollection.h"

KEPBaseControlsDesignerPluginCollection::KEPBaseControlsDesignerPluginCollection(QObject *parent)
    : QObject(parent)
{
}

QList<QDesignerCustomWidgetInterface *>
KEPBaseControlsDesignerPluginCollection::customWidgets() const
{
    static const QList<QDesignerCustomWidgetInterface *> none;
    return none;
}
