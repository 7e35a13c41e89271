#include "printing/PagePainter.h"

#include "fonts/CjkFonts.h"
#include "pages/PageStore.h"
#include "settings/FieldCodes.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace {

// Line and fill styles are numbered as the older drawing surfaces numbered them.
Qt::PenStyle penStyle(qint16 style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle brushStyle(qint16 style)
{
    switch (style) {
    case 0:
        return Qt::SolidPattern;
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::BDiagPattern;
    case 5:
        return Qt::FDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

QFont itemFont(const PrintFont &font)
{
    QFont f(font.Name);
    // Pixel size in the painter's twips: one point is 20 twips.
    f.setPixelSize(qMax(1, qRound(font.Size * 20)));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    // Hinting at the huge twip sizes would distort the glyphs once scaled down.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

QColor PagePainter::colour(quint32 bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

QPen PagePainter::pen(const Lineobj &line)
{
    QPen p(colour(line.LineColor), qMax<qint16>(line.LineWidth, 1) * TwipsPerPixel, penStyle(line.LineStyle));
    p.setCapStyle(Qt::FlatCap);
    return p;
}

QBrush PagePainter::brush(const Lineobj &line)
{
    return QBrush(colour(line.FillColor), brushStyle(line.FillStyle));
}

void PagePainter::paintPage(const PageStore &store, int page, QPainter &painter)
{
    registerCjkFontSubstitutions();
    const PageStore::Page &items = store.page(page);
    painter.save();
    for (const Lineobj &line : items.lines) {
        if (line.FillStyle == 1) {
            painter.setPen(pen(line));
            painter.drawLine(QPointF(line.pt1.x, line.pt1.y), QPointF(line.pt2.x, line.pt2.y));
        } else {
            QPen border = pen(line);
            border.setColor(colour(line.FillColor));
            painter.setPen(border);
            painter.setBrush(brush(line));
            painter.drawRect(
                QRectF(QPointF(line.pt1.x, line.pt1.y), QPointF(line.pt2.x, line.pt2.y)).normalized());
            painter.setBrush(Qt::NoBrush);
        }
    }
    const PrintFont *lastFont = nullptr;
    qreal ascent = 0;
    for (const Textobj &text : items.texts) {
        if (!lastFont || !(*lastFont == text.prnFont)) {
            const QFont font = itemFont(text.prnFont);
            painter.setFont(font);
            ascent = QFontMetricsF(font).ascent();
            lastFont = &text.prnFont;
        }
        painter.setPen(colour(text.ForeColor));
        // pt is the top-left corner; Qt draws on the baseline.
        painter.drawText(QPointF(text.pt.x, text.pt.y + ascent),
                         FieldCodes::fillPageCount(text.Str, store.Totalpages()));
    }
    painter.restore();
}
