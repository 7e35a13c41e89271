/*
 * Measures text in twips by taking Qt font metrics on a 1440-dpi image. setFont selects a Metrics
 * for each font, built once and kept in m_cache under a name, size, bold and italic key. width
 * sums per-character advances, cached per code point, and lineHeight returns the font's height.
 * The constructor calls setFont, so a font is always selected before any measurement.
 */
#include "pages/TextMeasurer.h"

#include "fonts/CjkFonts.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <array>

namespace pagemont {

namespace {

/// A paint device of 1440 dots per inch: font metrics on it come out in twips.
const QImage &twipDevice()
{
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        // 1440 dots per inch divided by 0.0254 metres per inch is about 56693 dots per metre, so
        // one dot is one twip.
        const int dotsPerMetre = qRound(1440.0 / 0.0254);
        img.setDotsPerMeterX(dotsPerMetre);
        img.setDotsPerMeterY(dotsPerMetre);
        return img;
    }();
    return image;
}

QString keyOf(const PrintFont &font)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(font.Name)
        .arg(font.Size)
        .arg(int(font.Bold))
        .arg(int(font.Italic));
}

} // namespace

struct TextMeasurer::Metrics
{
    explicit Metrics(const PrintFont &font)
        : qfont(makeFont(font)), metrics(qfont, &twipDevice()), height(metrics.height())
    {
        // A value of -1 marks a character that has not been measured yet.
        ascii.fill(-1.0);
    }

    static QFont makeFont(const PrintFont &font)
    {
        QFont qfont(font.Name);
        qfont.setPointSizeF(font.Size > 0 ? font.Size : 11);
        qfont.setBold(font.Bold);
        qfont.setItalic(font.Italic);
        qfont.setKerning(false);
        return qfont;
    }

    double advance(char32_t ucs4)
    {
        // Code points below 128 are cached in the array and all others in the hash, each measured
        // once per font.
        if (ucs4 < ascii.size()) {
            double &cached = ascii[ucs4];
            if (cached < 0)
                cached = metrics.horizontalAdvance(QChar(ucs4));
            return cached;
        }
        const auto found = other.constFind(ucs4);
        if (found != other.constEnd())
            return found.value();
        // fromUcs4 gives a surrogate pair for code points above U+FFFF.
        const double width = metrics.horizontalAdvance(QString::fromUcs4(&ucs4, 1));
        other.insert(ucs4, width);
        return width;
    }

    QFont qfont;
    QFontMetricsF metrics;
    double height;
    std::array<double, 128> ascii;
    QHash<char32_t, double> other;
};

TextMeasurer::TextMeasurer()
{
    // The substitutions are registered before the first font is built below.
    lorvanecommon::registerCjkFontSubstitutions();
    setFont(PrintFont{QStringLiteral("宋体"), 11, false, false});
}

TextMeasurer::~TextMeasurer() = default;

void TextMeasurer::setFont(const PrintFont &font)
{
    // Every record row sets the body font again; looking it up each time would cost more than
    // measuring the row.
    if (m_current && font == m_font)
        return;
    m_font = font;
    // Each Metrics lives behind a shared pointer held by the cache, so this pointer stays valid as
    // the cache grows.
    m_current = &metricsFor(font);
}

TextMeasurer::Metrics &TextMeasurer::metricsFor(const PrintFont &font)
{
    const QString key = keyOf(font);
    auto found = m_cache.find(key);
    if (found == m_cache.end())
        found = m_cache.insert(key, std::make_shared<Metrics>(font));
    return *found.value();
}

double TextMeasurer::width(QStringView text) const
{
    double sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An unpaired surrogate is measured as a single unit of its own.
        char32_t ucs4 = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ucs4 = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // The caches fill even through this const method, since m_current is a plain pointer.
        sum += m_current->advance(ucs4);
    }
    return sum;
}

double TextMeasurer::lineHeight() const
{
    return m_current->height;
}

QString TextMeasurer::resolvedFamily() const
{
    return QFontInfo(m_current->qfont).family();
}

} // namespace pagemont
