#pragma once

#include "pagemont_export.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

class QIODevice;

namespace pagemont {

/**
 * Joins PDF files written by Qt's PDF writer into one document, the pages of each file after
 * those of the one before, so that a long job can be written in parts side by side.
 *
 * Only the plain shape that writer produces is read: one cross-reference table at the end,
 * no incremental updates, no cross-reference streams, no encryption. Anything else is refused
 * with a reason rather than joined into a broken file. The first part's document information
 * and catalogue are kept; each part's page tree becomes a branch of one new root.
 */
class PAGEMONT_INTERNAL_EXPORT PdfMerge
{
public:
    /// Writes the joined document to out. False, with error set, when a part cannot be read.
    static bool merge(const QList<QByteArrayView> &parts, QIODevice &out, QString *error);
};

} // namespace pagemont
