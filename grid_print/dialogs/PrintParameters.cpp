/*
 * Decides the print dialog's OK. An empty printer name is checked before whether the printer
 * works; each failure is reported once through ui and yields no job. Otherwise PageRange parses
 * the range and copies texts into a Job.
 */
#include "dialogs/PrintParameters.h"

#include "interaction/PrintInteraction.h"
#include "printing/PageRange.h"

namespace pagemont {

std::optional<PrintParameters::Job> PrintParameters::accept(const QString &printer, bool printerWorks,
                                                            bool allPages, const QString &rangeText,
                                                            const QString &copiesText, PrintInteraction &ui)
{
    if (printer.isEmpty()) {
        ui.message(noPrinterMessage(), PrintInteraction::promptTitle(), PrintInteraction::Icon::Information);
        return std::nullopt;
    }
    // The printer's own name leads this message.
    if (!printerWorks) {
        ui.message(printer + brokenPrinterMessage(), PrintInteraction::promptTitle(),
                   PrintInteraction::Icon::Information);
        return std::nullopt;
    }
    Job job;
    job.allPages = allPages;
    job.pages = PageRange::expand(rangeText);
    job.copies = PageRange::copies(copiesText);
    return job;
}

} // namespace pagemont
