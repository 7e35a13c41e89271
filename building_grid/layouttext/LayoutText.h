#pragma once

#include "lorvane_export.h"

#include <QString>

namespace lorvane {

/// Operations on a whole layout text that leave every grid and model alone.
class LORVANE_INTERNAL_EXPORT LayoutText
{
public:
    /**
     * ChangeChess: wholeChess with every cell whose caption equals oldstr (both trimmed of
     * blanks, case-sensitive) renamed to newstr, written back with Rows and Cols as read and
     * with the marker it had. handMade (when given) receives the text's hand-made flag.
     * A text without a marker line has no layout to rename in and comes back as it was.
     */
    static QString changeCaption(const QString &wholeChess, const QString &oldstr, const QString &newstr,
                                 bool *handMade = nullptr);
    /**
     * @p text with the cells of floor @p floor captioned @p oldCaption captioned @p newCaption
     * (labels and captions compared trimmed). A text without a marker comes back as it was.
     */
    static QString renameRoom(const QString &text, const QString &floor, const QString &oldCaption,
                              const QString &newCaption);
    /// @p text with floor @p oldLabel relabelled @p newLabel, in its floor objects and its cells.
    static QString renameFloor(const QString &text, const QString &oldLabel, const QString &newLabel);

private:
    /// Reads @p text, lets @p change alter the layout and writes it; the text itself when unreadable.
    template <typename Change> static QString rewrite(const QString &text, bool *handMade, Change change);
};

} // namespace lorvane
