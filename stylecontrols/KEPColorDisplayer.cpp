/*
 * Draws the application palette as a grid of labelled swatches, taking names and values by index
 * from Qt's meta-enums and reading the palette afresh on each paint.
 */
#include "KEPColorDisplayer.h"

#include <QApplication>
#include <QComboBox>
#include <QMetaEnum>
#include <QPainter>
#include <QPalette>

namespace {

// This and roleCount bound indexes into the meta-enum's keys, not enumerator values; past the last
// key, key() gives null and value() gives -1.
constexpr int groupCount = 6;
constexpr int roleCount = 21;
constexpr int columnStep = 105;
constexpr int rowStep = 30;

} // namespace

KEPColorDisplayer::KEPColorDisplayer(QWidget *parent) : KEPBaseWidget(parent)
{
    auto *comboBox = new QComboBox(this);
    comboBox->setEnabled(false);
    comboBox->setGeometry(0, 0, 100, 25);
    setMinimumHeight(500);
}

void KEPColorDisplayer::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const QPalette palette = QApplication::palette();
    for (int column = 0; column < groupCount; ++column) {
        QRect cell(columnStep * column, 10, 100, 25);
        painter.drawText(cell, Qt::AlignCenter, QString::fromLatin1(groups.key(column)));
        // Together with the shift at the top of the role loop this leaves an empty row under the
        // heading: heading at y 10, role 0 at 70, role 1 at 100.
        cell.translate(0, rowStep);
        // The enumeration's markers (NColorGroups, All) are no group of a
        // palette; they show the active colours, as Qt would.
        auto group = QPalette::ColorGroup(groups.value(column));
        if (group == QPalette::NColorGroups || group == QPalette::All) {
            group = QPalette::Active;
        }
        for (int role = 0; role < roleCount; ++role) {
            cell.translate(0, rowStep);
            painter.fillRect(cell, palette.color(group, QPalette::ColorRole(roles.value(role))));
            painter.drawText(cell, Qt::AlignCenter, QString::fromLatin1(roles.key(role)));
        }
    }
}
