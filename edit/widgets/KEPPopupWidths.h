#pragma once

class QWidget;

namespace KEPPopupWidths {

// The enterprise forms' region and industry boxes (entProvince, entCity,
// entGbClassify1 to entGbClassify3) are often narrower than their long
// entries: a box narrower than its entries need opens its list at least
// that wide. Boxes the page does not have are passed over. Call it on every
// resize of the page.
void widenRegionAndIndustryPopups(const QWidget *page);

} // namespace KEPPopupWidths
