#pragma once

#include "pagemont_export.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pagemont {

class PrintInteraction;

/**
 * What the print-parameters dialog decides when OK is pressed, without widgets: the two
 * printer messages, then the job (all pages or a list, and copies) to hand to doPrint.
 */
class PAGEMONT_INTERNAL_EXPORT PrintParameters
{
public:
    struct Job
    {
        bool allPages = true;
        QString pages; ///< "2,3,4,7," as doPrint reads it
        int copies = 1;
        bool operator==(const Job &) const = default;
    };

    static QString noPrinterMessage() { return QStringLiteral("对不起，不能打印，系统没有默认的打印机"); }
    static QString brokenPrinterMessage() { return QStringLiteral("打印机没有正常工作，不能打印"); }

    /**
     * The job, or nothing after telling the user (through ui, title "提示") that there is no
     * printer, or that printer cannot be opened; the dialog then stays open.
     */
    static std::optional<Job> accept(const QString &printer, bool printerWorks, bool allPages,
                                     const QString &rangeText, const QString &copiesText,
                                     PrintInteraction &ui);
};

} // namespace pagemont
