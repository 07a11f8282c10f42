#include "KEPPopupWidths.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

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

void keepWideEnoughFor(QComboBox *box, const QStringList &texts)
{
    // The page's style sheet reaches the box's style only once it is
    // polished.
    box->ensurePolished();
    const QFontMetrics metrics = box->fontMetrics();
    int widest = 0;
    for (const QString &text : texts) {
        widest = qMax(widest, metrics.horizontalAdvance(text));
    }
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    // An editable box's line edit keeps a margin on either side of its text.
    const int margins = box->isEditable() ? 2 * 2 + 1 : 0;
    const QSize contents(widest + margins, metrics.height());
    const int width =
        box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, box).width();
    if (box->minimumWidth() < width) {
        box->setMinimumWidth(width);
    }
}

} // namespace KEPPopupWidths
