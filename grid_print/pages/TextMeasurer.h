#pragma once

#include "pagemont_export.h"

#include "types/PrintTypes.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>

namespace pagemont {

/**
 * Extents of text in twips, measured with the face a font name resolves to on this machine
 * ("宋体" and "SimSun" resolve to AR PL UMing CN, see registerCjkFontSubstitutions).
 *
 * A text's width is the sum of its characters' advances, as the office's older programs
 * measured without kerning; advances are taken at 1440 dots per inch so that they are twips
 * with no hinting error, and cached per font. Needs a QGuiApplication.
 */
class PAGEMONT_INTERNAL_EXPORT TextMeasurer
{
public:
    TextMeasurer();
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer &) = delete;
    TextMeasurer &operator=(const TextMeasurer &) = delete;

    /// Makes font the font of the following measurements.
    void setFont(const PrintFont &font);
    PrintFont font() const { return m_font; }

    /// Width of text in the current font, twips.
    double width(QStringView text) const;
    /// Height of one line in the current font (ascent + descent), twips.
    double lineHeight() const;
    /// The family the current font resolved to.
    QString resolvedFamily() const;

private:
    struct Metrics;
    Metrics &metricsFor(const PrintFont &font);

    PrintFont m_font;
    QHash<QString, std::shared_ptr<Metrics>> m_cache;
    Metrics *m_current = nullptr;
};

} // namespace pagemont
