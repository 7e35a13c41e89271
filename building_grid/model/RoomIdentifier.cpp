/*
 * Reads a room identifier back into its floor label and position, and writes one from the two, in
 * the floor, dash, position form.
 */
#include "model/RoomIdentifier.h"

#include "model/ListHelpers.h"

#include <cmath>

namespace lorvane {

RoomIdentifier RoomIdentifier::parse(const QString &identifier)
{
    const QString text = identifier.trimmed();
    // Searching from index 1 when the text starts with a minus lets a basement label keep its
    // sign: "-1-2" splits at index 2.
    const qsizetype separator = text.indexOf(u'-', text.startsWith(u'-') ? 1 : 0);
    RoomIdentifier id;
    if (separator < 0) {
        id.floor = text;
        return id;
    }
    id.floor = text.left(separator).trimmed();
    const double position = leadingNumber(text.mid(separator + 1));
    // Infinite values, or values of a billion or more in size, read as 0, which keeps the cast to
    // int defined.
    id.position = std::isfinite(position) && std::abs(position) < 1e9 ? int(position) : 0;
    return id;
}

QString RoomIdentifier::make(const QString &floor, int position)
{
    return floor.trimmed() + u'-' + QString::number(position);
}

} // namespace lorvane
