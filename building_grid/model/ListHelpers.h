#pragma once

#include "lorvane_export.h"

#include <QString>

namespace lorvane {

/**
 * Helpers for the comma lists the building table takes as arguments (2,2,3 or 1,-1,车库)
 * and for reading numbers out of labels the way the office's data has always been read.
 *
 * A list argument is used in its wrapped form ",2,2,3,": the item count is then
 * CountChar(list, ",") - 1 and item i (1-based) is ListItem(list, i, ",", false).
 * Only the ASCII comma separates; a full-width comma is ordinary text.
 */

/// Number of occurrences of the one-character text ch in text; 0 when ch is empty.
LORVANE_INTERNAL_EXPORT int CountChar(const QString &text, const QString &ch);

/**
 * The item after the index-th separator, items counted from 0 (item 0 is the text before
 * the first separator), ending at the next separator, trimmed of blanks. With afterColon,
 * only the part after the first ":" of that item (the whole item when it has none).
 * An index outside the list gives an empty text.
 */
LORVANE_INTERNAL_EXPORT QString ListItem(const QString &text, int index, const QString &separator,
                                         bool afterColon);

/// "," + text + ",": the form every list argument is handled in.
LORVANE_INTERNAL_EXPORT QString wrapList(const QString &text);

/**
 * The leading number of text: blanks skipped, then an optional sign, digits, an optional
 * fraction and exponent; reading stops at the first character that does not fit.
 * 12 -> 12, 3F -> 3, -1 -> -1, " 5" -> 5, 1.5 -> 1.5; A, "-" and blank -> 0.
 */
LORVANE_INTERNAL_EXPORT double leadingNumber(const QString &text);

/// True when the whole text, blanks trimmed, is one number (12, -1, 1.5, 2e3); "" and 3F are not.
LORVANE_INTERNAL_EXPORT bool isNumeric(const QString &text);

} // namespace lorvane
