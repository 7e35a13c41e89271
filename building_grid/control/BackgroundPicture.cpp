/*
 * Paints the placeholder that stands where the grid would be: a vertical gradient fills the whole
 * widget, then a building outline sized from the widget's smaller side is centred on it, with a
 * caption just below.
 */
#include "BackgroundPicture.h"

#include <QLinearGradient>
#include <QPainter>

namespace lorvane {

BackgroundPicture::BackgroundPicture(QWidget *parent) : QWidget(parent)
{
    // Every paint fills the whole rectangle, so Qt may skip erasing the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BackgroundPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient sky(rect().topLeft(), rect().bottomLeft());
    sky.setColorAt(0, QColor(0xEE, 0xF3, 0xF9));
    sky.setColorAt(1, QColor(0xD6, 0xE2, 0xEE));
    painter.fillRect(rect(), sky);

    // A faint outline of a building, so the empty control still reads as the building table.
    const int unit = qMax(8, qMin(width(), height()) / 24);
    // The body is 6 × 9 units, centred. At 480 × 360 the unit is max(8, 15) = 15, so the body is
    // 90 × 135 at (195, 105).
    const QRect body(width() / 2 - 3 * unit, height() / 2 - 5 * unit, 6 * unit, 9 * unit);
    painter.setPen(QPen(QColor(0xA8, 0xB8, 0xCC), 2));
    painter.setBrush(QColor(0xE4, 0xEC, 0xF5));
    painter.drawRect(body);
    // There are 7 floors of 3 windows, each 1 × 3/4 unit. Windows sit 2 units apart across and 1¼
    // units apart down.
    for (int floor = 0; floor < 7; ++floor) {
        for (int room = 0; room < 3; ++room) {
            painter.drawRect(body.left() + unit / 2 + room * 2 * unit,
                             body.top() + unit / 2 + floor * unit + floor * unit / 4, unit, unit * 3 / 4);
        }
    }
    painter.setPen(QColor(0x6A, 0x7F, 0x99));
    painter.drawText(QRect(0, body.bottom() + unit, width(), 2 * unit), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("楼盘表"));
}

} // namespace lorvane
