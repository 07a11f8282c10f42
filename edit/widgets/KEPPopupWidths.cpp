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

// What a shrunk box still shows of its entry.
constexpr int kFewCharacters = 6;

template <class Apply> void forEachBox(const QWidget *page, Apply apply)
{
    for (const PopupWidth &popup : kPopupWidths) {
        if (auto *box = page->findChild<QComboBox *>(QLatin1String(popup.box))) {
            apply(box, popup.width);
        }
    }
}

} // namespace

namespace KEPPopupWidths {

void widenRegionAndIndustryPopups(const QWidget *page)
{
    forEachBox(page, [](QComboBox *box, int width) {
        if (box->width() < width) {
            box->view()->setMinimumWidth(width);
        }
    });
}

void letRegionAndIndustryBoxesShrink(const QWidget *page)
{
    // A box that adjusts to its contents measures its entries for the width
    // it would like, but only these few characters for the least it takes.
    forEachBox(page, [](QComboBox *box, int) { box->setMinimumContentsLength(kFewCharacters); });
}

} // namespace KEPPopupWidths
