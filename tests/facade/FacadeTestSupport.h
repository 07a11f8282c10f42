#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace FacadeTest {

// Notices files in the test program's own data folder, each naming its
// folder ("notices:xjzz"), so a test can tell which file a dialog shows.
void writeNoticesMarkers();
QString noticesMarker(const QString &folder);
// The folder whose marker the widget shows, or an empty text.
QString shownNoticesFolder(const QWidget *widget);

// The warning texts shown so far through the message-box seam.
QStringList shownTexts();

} // namespace FacadeTest
