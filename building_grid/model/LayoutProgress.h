#pragma once

#include "lorvane_export.h"

namespace lorvane {

/// Receives the progress of long work on a layout; the control maps it to its progress panel.
class LORVANE_INTERNAL_EXPORT LayoutProgress
{
public:
    virtual ~LayoutProgress() = default;
    /// Show the progress at 0 of maximum.
    virtual void begin(int maximum) = 0;
    /// One more step done; value never exceeds the maximum given to begin().
    virtual void setValue(int value) = 0;
    /// The work finished; hide the progress.
    virtual void end() = 0;
};

} // namespace lorvane
