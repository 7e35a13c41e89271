#include "printing/SpoolerStatus.h"

#include <dlfcn.h>

namespace pagemont {

namespace {

// IPP status codes up to this one mean the request succeeded (ok, ignored, conflicting …).
constexpr int kLastSuccess = 0x00ff;

using LastError = int (*)();
using LastErrorString = const char *(*)();

/// The CUPS library Qt's print support loaded, if it did; never loaded here.
void *loadedCups()
{
    static void *const cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    return cups;
}

} // namespace

QString SpoolerStatus::lastJobRefusal()
{
    void *cups = loadedCups();
    if (!cups)
        return QString();
    const auto lastError = reinterpret_cast<LastError>(dlsym(cups, "cupsLastError"));
    const auto lastErrorString = reinterpret_cast<LastErrorString>(dlsym(cups, "cupsLastErrorString"));
    if (!lastError)
        return QString();
    const int status = lastError();
    if (status <= kLastSuccess)
        return QString();
    const char *reason = lastErrorString ? lastErrorString() : nullptr;
    return reason && *reason ? QString::fromLocal8Bit(reason)
                             : QStringLiteral("IPP status 0x%1").arg(status, 4, 16, QLatin1Char('0'));
}

} // namespace pagemont
