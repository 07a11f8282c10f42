#include "KEPPopupWidths.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

// A drop-down narrower than this is hard to read for these lists.
struct PopupWidth
{
    const char *box;
    int width;
};
const PopupWidth kPopupWidths[] = {{"entProvince", 180},
                                   {"entCity", 380},
                                   {"entGbClassify1", 380},
                                   {"entGbClassify2", 480},
                                   {"entGbClassify3", 480}};

} // namespace

namespace KEPPopupWidths {

void widenRegionAndIndustryPopups(const QWidget *page)
{
    for (const PopupWidth &popup : kPopupWidths) {
        auto *box = page->findChild<QComboBox *>(QLatin1String(popup.box));
        if (box != nullptr && box->width() < popup.width) {
            box->view()->setMinimumWidth(popup.width);
        }
    }
}

} // namespace KEPPopupWidths
