#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

// The rules that the personal basic-information pages of every plan share:
// what the nationality allows, the political statuses offered and the size
// of the ID photo beside the rows.
namespace KEPPersonalFields {

// The political statuses, the empty entry first.
const QStringList &politicalOutlookItems();

// Native place and political status apply to Chinese nationals only: for
// "中国" both are enabled (the city follows its province); for any other
// nationality they are disabled, whoever set it. The user's choice of
// another nationality also empties them; a row filled in keeps its own.
void bindNationality(QComboBox *nationality, QComboBox *politicalOutlook, QComboBox *npProvince,
                     QComboBox *npCity);

// Keeps the photo no taller than five rows of the given height and 20
// pixels, and as wide as 0.8 of its height.
void capPhotoHeight(QWidget *photo, int rowHeight);

} // namespace KEPPersonalFields
