#pragma once

#include "pagemont_export.h"

#include <QString>

namespace pagemont {

/**
 * Whether the print spooler took the job a QPrinter just sent to a queue. Qt hands a finished
 * document to CUPS and drops CUPS's answer, so a queue that refuses jobs (stopped from accepting,
 * removed, unreachable) would look like a printed page. CUPS keeps the answer to the last request
 * of each thread; it is read right after the document ends, on the thread that printed.
 */
class PAGEMONT_INTERNAL_EXPORT SpoolerStatus
{
public:
    /// Empty when the spooler took the last job of this thread, else the spooler's reason.
    /// Without CUPS in the process there is no answer to read, and nothing is reported.
    static QString lastJobRefusal();
};

} // namespace pagemont
