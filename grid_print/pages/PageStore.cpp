/*
 * Holds the laid-out pages as line and text items, together with the drawing state that produces
 * them. SetPen and SetTextFont fix what LineTo and PutText copy into each new item, and both calls
 * then move the current position. Items always go to m_current, which NewPage and clear move to a
 * fresh page. Widths and heights come from the measurer and are 0 without one.
 */
#include "pages/PageStore.h"

#include "interaction/PrintInteraction.h"
#include "pages/TextMeasurer.h"
#include "settings/LenientNumber.h"

#include <limits>

namespace pagemont {

namespace {
// Each of the three low bytes is 224; this stays the fill colour until SetPen changes it.
constexpr quint32 InitialFillColour = 224 | (224 << 8) | (224 << 16);
}

PageStore::PageStore(TextMeasurer *measurer, PrintInteraction *interaction)
    : m_measurer(measurer), m_interaction(interaction)
{
    m_pen.FillColor = InitialFillColour;
    m_font.Name = QStringLiteral("宋体");
    m_font.Size = 11;
    // clear creates the first page, so m_pages is never empty and m_current always indexes a page.
    clear();
}

void PageStore::SetPen(qint16 LineStyle, qint16 LineWidth, quint32 LineColor, qint16 FillStyle,
                       quint32 FillColor)
{
    m_pen.LineStyle = LineStyle;
    m_pen.LineWidth = LineWidth;
    m_pen.LineColor = LineColor;
    m_pen.FillStyle = FillStyle;
    m_pen.FillColor = FillColor;
}

void PageStore::LineTo(double x, double y)
{
    // The item copies the whole pen, then gets its end points rounded, while the position keeps
    // the unrounded x and y.
    Lineobj line = m_pen;
    line.pt1 = {twips(m_x), twips(m_y)};
    line.pt2 = {twips(x), twips(y)};
    m_pages[m_current].lines.append(line);
    m_x = x;
    m_y = y;
}

void PageStore::PutText(const QString &Str, bool lineFeed)
{
    m_pages[m_current].texts.append(Textobj{{twips(m_x), twips(m_y)}, Str, m_font, m_textColour});
    if (lineFeed) {
        m_x = 0;
        m_y += m_measurer ? m_measurer->lineHeight() : 0;
    } else {
        m_x += TextWidth(Str);
    }
}

void PageStore::SetTextFont(const QString &name, double size, bool bold, bool italic, bool strikethrough,
                            bool underline, quint32 colour)
{
    // Text items keep name, size, bold and italic only; the older file format has no room for
    // the other two.
    Q_UNUSED(strikethrough);
    Q_UNUSED(underline);
    m_font = PrintFont{name, size, bold, italic};
    m_textColour = colour;
    if (m_measurer)
        m_measurer->setFont(m_font);
}

double PageStore::TextWidth(QStringView Str) const
{
    return m_measurer ? m_measurer->width(Str) : 0;
}

double PageStore::TextHeight(const QString &Str) const
{
    if (!m_measurer)
        return 0;
    // For example, "a\nb" is two lines; an empty string is one line, the height Paginator takes as
    // its body line.
    return (Str.count(QLatin1Char('\n')) + 1) * m_measurer->lineHeight();
}

void PageStore::NewPage()
{
    // A finished page keeps no spare room: large jobs hold thousands of pages.
    m_pages.last().lines.squeeze();
    m_pages.last().texts.squeeze();
    m_pages.append(Page());
    m_current = int(m_pages.size()) - 1;
}

void PageStore::clear()
{
    m_pages.clear();
    m_pages.append(Page());
    m_current = 0;
}

void PageStore::setCurrentpage(int page)
{
    // This check comes before the lower bound, so only a page past the end prompts, and only when
    // an interaction is set.
    if (page > Totalpages()) {
        if (m_interaction)
            m_interaction->message(QStringLiteral("无下一页！"), PrintInteraction::promptTitle());
        return;
    }
    if (page < 1)
        return;
    m_current = page - 1;
}

qint32 PageStore::twips(double value)
{
    return qint32(
        LenientNumber::round(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace pagemont
