#pragma once

#include "pagemont_export.h"

#include <QString>

#include <stdexcept>

namespace pagemont {

/// The print settings file exists but cannot be read; carries the file's path.
class PAGEMONT_EXPORT PrintSettingsError : public std::runtime_error
{
public:
    PrintSettingsError(const QString &message, const QString &path)
        : std::runtime_error(message.toStdString()), m_path(path)
    {}
    QString path() const { return m_path; }

private:
    QString m_path;
};

} // namespace pagemont

// Hosts name these as they did before the library had a namespace.
using pagemont::PrintSettingsError;
