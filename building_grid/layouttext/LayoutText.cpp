/*
 * Renames captions and floor labels inside a whole layout text by reading it into a
 * LayoutSnapshot, changing the snapshot and writing it out again. All three public operations go
 * through rewrite, so a text without a marker line comes back untouched. Any readable text comes
 * back in the writer's form (leading empty line, CR LF ends), even when nothing matched, and lines
 * the reader skips or drops are gone.
 */
#include "LayoutText.h"

#include "LayoutTextReader.h"
#include "LayoutTextSyntax.h"
#include "LayoutTextWriter.h"

namespace lorvane {

using LayoutTextSyntax::trimBlanks;

template <typename Change> QString LayoutText::rewrite(const QString &text, bool *handMade, Change change)
{
    bool found = false;
    // found tells only whether a marker line was seen; a text with a marker but damaged sections
    // is still rewritten from whatever was read.
    LayoutSnapshot layout = LayoutTextReader::read(text, &found);
    // Set before the readability test, so an unreadable text reports false, the snapshot's
    // default.
    if (handMade)
        *handMade = layout.handMade;
    // Rewriting an unreadable text would replace a stored layout with an empty one.
    if (!found)
        return text;
    change(layout);
    // The writer trims blanks from captions, so a newstr of "  101 " is stored as "101".
    return LayoutTextWriter::write(layout);
}

QString LayoutText::changeCaption(const QString &wholeChess, const QString &oldstr, const QString &newstr,
                                  bool *handMade)
{
    // Trimmed once here; each caption is trimmed only for the comparison, so unmatched captions
    // keep their text.
    const QString old = trimBlanks(oldstr);
    return rewrite(wholeChess, handMade, [&](LayoutSnapshot &layout) {
        for (cCell &cell : layout.cells) {
            if (trimBlanks(cell.Caption) == old)
                cell.Caption = newstr;
        }
    });
}

QString LayoutText::renameRoom(const QString &text, const QString &floor, const QString &oldCaption,
                               const QString &newCaption)
{
    const QString label = trimBlanks(floor);
    const QString old = trimBlanks(oldCaption);
    return rewrite(text, nullptr, [&](LayoutSnapshot &layout) {
        for (cCell &cell : layout.cells) {
            // A cell is renamed only when both its floor label and its caption match; the same
            // caption on another floor is left alone.
            if (trimBlanks(cell.Floor) == label && trimBlanks(cell.Caption) == old)
                cell.Caption = newCaption;
        }
    });
}

QString LayoutText::renameFloor(const QString &text, const QString &oldLabel, const QString &newLabel)
{
    const QString old = trimBlanks(oldLabel);
    return rewrite(text, nullptr, [&](LayoutSnapshot &layout) {
        // Floor objects and cells are relabelled together so that the cells still name an existing
        // floor label; newLabel is stored untrimmed.
        for (cFloor &floor : layout.floors) {
            if (trimBlanks(floor.Floor) == old)
                floor.Floor = newLabel;
        }
        for (cCell &cell : layout.cells) {
            if (trimBlanks(cell.Floor) == old)
                cell.Floor = newLabel;
        }
    });
}

} // namespace lorvane
