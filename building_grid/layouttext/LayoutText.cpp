#include "LayoutText.h"

#include "LayoutTextReader.h"
#include "LayoutTextSyntax.h"
#include "LayoutTextWriter.h"

QString LayoutText::changeCaption(const QString &wholeChess, const QString &oldstr, const QString &newstr,
                                  bool *handMade)
{
    bool found = false;
    LayoutSnapshot layout = LayoutTextReader::read(wholeChess, &found);
    if (handMade)
        *handMade = layout.handMade;
    // Rewriting an unreadable text would replace a stored layout with an empty one.
    if (!found)
        return wholeChess;
    const QString old = LayoutTextSyntax::trimBlanks(oldstr);
    for (cCell &cell : layout.cells) {
        if (LayoutTextSyntax::trimBlanks(cell.Caption) == old)
            cell.Caption = newstr;
    }
    return LayoutTextWriter::write(layout);
}
