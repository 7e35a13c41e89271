#pragma once

#include "pagemont_export.h"

#include "types/PrintTypes.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVector>

namespace pagemont {

class PrintInteraction;
class TextMeasurer;

/**
 * The laid-out document: for each page its line items and its text items, in drawing order,
 * plus the drawing state every layout step goes through (pen, text font and colour, current
 * position).
 *
 * Pages count from 1 in the public interface (Currentpage, page()); there is always at least
 * one page. Coordinates are twips. The current position is kept unrounded, as the drawing
 * surfaces of the older programs kept it; stored items are rounded to whole twips, half to even.
 *
 * Nothing is drawn while storing: the preview and the printer replay the stored items.
 */
class PAGEMONT_INTERNAL_EXPORT PageStore
{
public:
    struct Page
    {
        QVector<Lineobj> lines;
        QVector<Textobj> texts;
    };

    /// measurer is needed by TextWidth, TextHeight and PutText with a line feed; interaction
    /// shows the refusal of Currentpage. Both are kept by the caller and may be null.
    explicit PageStore(TextMeasurer *measurer = nullptr, PrintInteraction *interaction = nullptr);

    void setMeasurer(TextMeasurer *measurer) { m_measurer = measurer; }
    void setInteraction(PrintInteraction *interaction) { m_interaction = interaction; }

    /// Makes these the pen of the following line items.
    void SetPen(qint16 LineStyle, qint16 LineWidth, quint32 LineColor, qint16 FillStyle, quint32 FillColor);
    /// Appends a line item from the current position to (x, y) with the current pen.
    void LineTo(double x, double y);
    /**
     * Appends a text item at the current position with a copy of the current font and colour.
     * With lineFeed the position moves to the start of the next line (x = 0, y + one line);
     * otherwise it moves to just after the text.
     */
    void PutText(const QString &Str, bool lineFeed);
    /// Makes this the font and colour of following text items and measurements.
    void SetTextFont(const QString &name, double size, bool bold, bool italic, bool strikethrough,
                     bool underline, quint32 colour);
    /// Width and height of Str in the current font, twips (a line count times the line height).
    double TextWidth(QStringView Str) const;
    double TextHeight(const QString &Str) const;
    /// Adds an empty page after the last and makes it current.
    void NewPage();
    /// Discards every page and starts again with one empty page.
    void clear();

    int Totalpages() const { return int(m_pages.size()); }
    int Currentpage() const { return m_current + 1; }
    /// Refuses a page beyond the last with "无下一页！" and one before the first silently.
    void setCurrentpage(int page);

    double CurrentX() const { return m_x; }
    double CurrentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    const Lineobj &pen() const { return m_pen; }
    const PrintFont &textFont() const { return m_font; }
    quint32 textColour() const { return m_textColour; }

    /// Page page (1-based); must be within 1 … Totalpages.
    const Page &page(int page) const { return m_pages.at(page - 1); }
    const QList<Page> &pages() const { return m_pages; }

    /// Items read from a layout file go onto the current page as they are.
    void addLine(const Lineobj &line) { m_pages[m_current].lines.append(line); }
    void addText(const Textobj &text) { m_pages[m_current].texts.append(text); }

    /// Rounds a coordinate to whole twips, half to even.
    static qint32 twips(double value);

private:
    TextMeasurer *m_measurer;
    PrintInteraction *m_interaction;
    QList<Page> m_pages;
    int m_current = 0;
    Lineobj m_pen;
    PrintFont m_font;
    quint32 m_textColour = 0;
    double m_x = 0;
    double m_y = 0;
};

} // namespace pagemont
