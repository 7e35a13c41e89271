/*
 * Finds the access-key marker of a caption and strips the markers for display.
 */
#include "tabmodel/AccessKey.h"

namespace Wendle {

QChar AccessKey::of(const QString &caption)
{
    const QChar amp(u'&');
    // After a doubled "&" the search resumes two characters on, so "A&&B&c" skips the pair and
    // gives c.
    for (qsizetype i = caption.indexOf(amp); i >= 0 && i + 1 < caption.size();
         i = caption.indexOf(amp, i + 2)) {
        if (caption.at(i + 1) != amp)
            return caption.at(i + 1).toLower();
    }
    return {};
}

QString AccessKey::plainText(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        text.append(caption.at(i));
    }
    return text;
}

} // namespace Wendle
