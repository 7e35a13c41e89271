#pragma once

#include "wendle_export.h"

#include <QImage>
#include <QString>

namespace Wendle {

/**
 * One tab of the strip. Widths and places are pixels of the control's client area.
 * TabLeft, TabTop and TabHeight are written by the layout of each repaint and are only
 * meaningful for the tabs shown at that time.
 */
struct WENDLE_EXPORT cTabs
{
    QString TabCaption;      ///< "&" marks the access key, "&&" is a literal ampersand
    int TabWidth = 60;       ///< used when TabAutoSize is off
    bool TabAutoSize = true; ///< the width follows the caption and the picture
    bool TabEn = true;       ///< enabled
    QImage TabIcon;          ///< null for no picture
    int TabLeft = 0;
    int TabTop = 0;
    int TabHeight = 0;

    bool operator==(const cTabs &other) const = default;
};

} // namespace Wendle

// Hosts name these as they did before the library had a namespace.
using Wendle::cTabs;
