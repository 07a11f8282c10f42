#pragma once

class QComboBox;
class QStringList;
class QWidget;

namespace KEPPopupWidths {

// The enterprise forms' region and industry boxes (entProvince, entCity,
// entGbClassify1 to entGbClassify3) are often narrower than their long
// entries: a box narrower than its entries need opens its list at least
// that wide. Boxes the page does not have are passed over. Call it on every
// resize of the page.
void widenRegionAndIndustryPopups(const QWidget *page);

// Lets the same boxes shrink to a few characters where the page is short of
// room, so that their longest entries never widen the page past a small
// screen; given the room, they are as wide as their entries, and their lists
// open wide enough to read. Call it once, when the form is built.
void letRegionAndIndustryBoxesShrink(const QWidget *page);

// Raises the box's least width, where it is smaller, to what shows the
// widest of the texts whole, as its style draws it.
void keepWideEnoughFor(QComboBox *box, const QStringList &texts);

} // namespace KEPPopupWidths
