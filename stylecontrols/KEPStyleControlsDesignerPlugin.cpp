/*
 * Builds one designer entry per offered field class when the first collection is constructed, and
 * hands the same list to every collection.
 */
#include "KEPStyleControlsDesignerPlugin.h"

#include "KEPAttachmentFields.h"

#include <memory>
#include <vector>

namespace {

// One set of entries for the whole process, shared by every collection and
// released at exit.
struct SharedEntries
{
    std::vector<std::unique_ptr<QObject>> owners;
    QList<QDesignerCustomWidgetInterface *> interfaces;

    template <typename T> void add()
    {
        auto entry = std::make_unique<KEPStyleControlsDesignerPlugin<T>>();
        // The plain pointer is taken before the move below leaves entry null; owners then keeps
        // the object alive for the list.
        interfaces.append(entry.get());
        owners.push_back(std::move(entry));
    }
};

SharedEntries &sharedEntries()
{
    static SharedEntries entries;
    return entries;
}

} // namespace

KEPStyleControlsDesignerPluginCollection::KEPStyleControlsDesignerPluginCollection()
{
    SharedEntries &entries = sharedEntries();
    // A later collection finds the list filled and adds no duplicates.
    if (entries.interfaces.isEmpty()) {
        entries.add<KEPImageWidget>();
        entries.add<KEPPdfWidget>();
    }
}

QList<QDesignerCustomWidgetInterface *>
KEPStyleControlsDesignerPluginCollection::customWidgets() const
{
    return sharedEntries().interfaces;
}
