#pragma once

#include "wendle_export.h"

class QPainter;

namespace Wendle {

class TabGeometry;
class TabStripModel;

/// What the painting needs of the run-time state besides the model and the geometry.
struct WENDLE_EXPORT TabPaintState
{
    int hotTab = 0; ///< the enabled tab under the mouse, 0 for none
    bool hasFocus = false;
    bool leftPressed = false;
    bool rightPressed = false;
};

/**
 * Paints a whole tab strip from its model and a computed TabGeometry onto any QPainter: the
 * widget's paint event, an image in a test or a screenshot all use paint().
 */
class WENDLE_EXPORT TabStripPainter
{
public:
    static void paint(QPainter &painter, const TabStripModel &model, const TabGeometry &geometry,
                      const TabPaintState &state);
    /// The outline of an unselected shown tab, with the hot strip when it is the hot tab.
    static void drawUnSelectedTab(QPainter &painter, const TabStripModel &model, const TabGeometry &geometry,
                                  const TabPaintState &state, int index);
    /// The outline of the selected tab, with the hot strip while the control has the focus.
    static void drawSelectedTab(QPainter &painter, const TabStripModel &model, const TabGeometry &geometry,
                                const TabPaintState &state, int index);

private:
    static void drawCaption(QPainter &painter, const TabStripModel &model, const TabGeometry &geometry,
                            const TabPaintState &state, int index);
    static void drawScrollButtons(QPainter &painter, const TabStripModel &model, const TabGeometry &geometry,
                                  const TabPaintState &state);
};

} // namespace Wendle

// Hosts name these as they did before the library had a namespace.
using Wendle::TabPaintState;
using Wendle::TabStripPainter;
