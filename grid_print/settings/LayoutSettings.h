#pragma once

#include "pagemont_export.h"

#include <QString>

namespace pagemont {

class PrintSettings;

/// One of the three fonts of a layout (body, page header, page footer).
struct PAGEMONT_INTERNAL_EXPORT FontSetting
{
    QString name;
    double size = 0; ///< points
    bool bold = false;
    bool italic = false;
    bool strikethru = false;
    bool underline = false;
    quint32 colour = 0; ///< 0x00BBGGRR
};

/**
 * The settings a layout reads from the print settings file before it starts, as typed values.
 * Flags are set when their number is not 0; margins and paper are millimetres as written;
 * header and footer texts are trimmed. Missing keys read as empty, 0 or clear.
 */
struct PAGEMONT_INTERNAL_EXPORT LayoutSettings
{
    bool showHeaders = false;
    bool gridHor = false;
    bool gridVer = false;
    bool gridMerge = false;
    quint32 headerColor = 0;
    quint32 gridLineColor = 0;
    FontSetting body;
    FontSetting header;
    FontSetting footer;
    QString pagerSize;
    int pagerOrientation = 0; ///< 1 portrait, 2 landscape
    int pagerSizeValue = 0;   ///< 1-based position in the printer's list of forms
    double top = 0;           ///< millimetres, like the three below
    double buttom = 0;
    double left = 0;
    double right = 0;
    double pagerWidth = 0; ///< millimetres, like pagerHeight
    double pagerHeight = 0;
    QString headerLeft;
    QString headerCenter;
    QString headerRight;
    QString footerLeft;
    QString footerCenter;
    QString footerRight;

    /// The settings as the text of a settings file gives them (each key by the file's lookup rule).
    static LayoutSettings fromText(const QString &fileText);
    /// The settings as the file holds them now. Throws PrintSettingsError when it cannot be read.
    static LayoutSettings read(const PrintSettings &settings);
};

} // namespace pagemont
