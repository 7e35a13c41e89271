#pragma once

#include "pagemont_export.h"

#include <QString>

namespace pagemont {

/**
 * The text rules of the print settings file, without any file access.
 *
 * A settings line is a key, "= " and a value. Lookup takes the first line that contains the
 * key anywhere, ignoring case, so the order of lines is part of the format: a key that is a
 * part of a longer key has to come first, and free texts last.
 */
class PAGEMONT_INTERNAL_EXPORT SettingsText
{
public:
    /// The trimmed value of key in fileText, as the first line containing the key gives it; empty
    /// when no line contains the key.
    static QString lookup(const QString &fileText, const QString &key);
    /// The settings lines of fileText, each followed by CR LF, with one CR LF in front: empty
    /// lines and lines that begin with a double quote are dropped.
    static QString normalise(const QString &fileText);
    /**
     * normalised with the line of key rewritten as key, "= ", value: the old line runs from
     * the first occurrence of key (any case) to the next CR, and every exact occurrence of it
     * is replaced. A key that does not occur leaves the text unchanged.
     */
    static QString replaceKey(const QString &normalised, const QString &key, const QString &value);
    /// What the file holds for normalised text: a double quote, the text, a double quote, CR LF.
    static QString fileText(const QString &normalised);
};

} // namespace pagemont
