#pragma once

#include "pagemont_export.h"

#include <QList>
#include <QString>

#include <utility>

namespace pagemont {

/**
 * The first contents of the print settings file: every key in the order the file needs (a key
 * contained in a longer key comes first, free header and footer texts last), with the value a
 * new installation starts from. The installed default file holds exactly these lines.
 */
class PAGEMONT_INTERNAL_EXPORT SettingsDefaults
{
public:
    using Entry = std::pair<QString, QString>;

    static const QList<Entry> &entries();
    /// Every key, in file order.
    static QStringList keys();
    /// The whole default file as the control writes it (before encoding).
    static QString fileText();
};

} // namespace pagemont
