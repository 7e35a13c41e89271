#include "printing/PagePainter.h"

#include "fonts/CjkFonts.h"
#include "pages/PageStore.h"
#include "settings/FieldCodes.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QRawFont>

namespace pagemont {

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

/// A font whose glyphs can be placed straight from its character map: no synthetic bold or
/// slant, no lines through or under the text, which only the full text layout draws.
QRawFont plainRawFont(const QFont &font)
{
    if (font.bold() || font.italic() || font.underline() || font.strikeOut())
        return QRawFont();
    return QRawFont::fromFont(font);
}

/// Draws text that needs no shaping (each character one glyph of the font, left to right, none
/// combining) from the font's character map, which skips the text layout that dominates the
/// time of long print jobs. False, having drawn nothing, for any other text.
bool drawPlainText(QPainter &painter, const QRawFont &font, const QPointF &baseline, const QString &text)
{
    if (!font.isValid() || text.isEmpty())
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Below U+0590 (Latin, Greek, Cyrillic) and from U+3000 (CJK) there is no shaping,
        // except for combining marks; the scripts in between and surrogates take the layout.
        if ((u >= 0x0590 && u < 0x3000) || c.isSurrogate() || c.isMark() || u < 0x20 || u >= 0xfe00)
            return false;
    }
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0u))
        return false; // a character the font lacks: the layout finds a fallback font
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    QPointF pen;
    for (const QPointF &advance : advances) {
        positions.append(pen);
        pen += advance;
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(baseline, run);
    return true;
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
    lorvanecommon::registerCjkFontSubstitutions();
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
    QRawFont raw;
    for (const Textobj &text : items.texts) {
        if (!lastFont || !(*lastFont == text.prnFont)) {
            const QFont font = itemFont(text.prnFont);
            painter.setFont(font);
            ascent = QFontMetricsF(font).ascent();
            raw = plainRawFont(font);
            lastFont = &text.prnFont;
        }
        painter.setPen(colour(text.ForeColor));
        // pt is the top-left corner; Qt draws on the baseline.
        const QPointF baseline(text.pt.x, text.pt.y + ascent);
        const QString str = FieldCodes::fillPageCount(text.Str, store.Totalpages());
        if (!drawPlainText(painter, raw, baseline, str))
            painter.drawText(baseline, str);
    }
    painter.restore();
}

} // namespace pagemont
