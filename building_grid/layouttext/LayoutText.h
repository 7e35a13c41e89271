#pragma once

#include <QString>

/// Operations on a whole layout text that leave every grid and model alone.
class LayoutText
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
};
