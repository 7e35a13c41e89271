#pragma once

#include "lorvane_export.h"

#include "model/BuildingDocument.h"
#include "model/BuildingShape.h"
#include "model/GridLimits.h"
#include "model/LayoutProgress.h"

#include <QString>

#include <functional>
#include <optional>

namespace lorvane {

class RoomRuleSource;
class UserInteraction;

/**
 * Draws a new building or project layout into a document's grid and rebuilds its three
 * collections to match.
 *
 * The document, the interaction port and the rule source belong to the caller (the control)
 * and must outlive the generator; the generator only works on them.
 * The grid is used through its flex-grid operations only, inside one update batch, so a
 * view repaints once per generation. Every message goes through the interaction port.
 *
 * Bad arguments never crash and never lose the current layout: they are rejected with a
 * message before the grid is touched. Beyond the system's own messages the generator
 * rejects, with a clear message of its own: negative floor or unit counts; unit room
 * counts that are not whole numbers >= 0, or that add up to 0; special-floor room counts
 * that are not whole numbers >= 0 (shown as the mismatched-count message); more than
 * MaxFloors floors, more than MaxRoomColumns rooms per floor, grids of more than
 * MaxGridCells cells; building counts that are not whole numbers > 0.
 */
class LORVANE_INTERNAL_EXPORT LayoutGenerator
{
public:
    static constexpr int MaxFloors = GridLimits::MaxFloors;
    static constexpr int MaxRoomColumns = GridLimits::MaxRoomColumns;
    static constexpr qint64 MaxGridCells = GridLimits::MaxGridCells;

    LayoutGenerator(BuildingDocument &document, UserInteraction &ui, RoomRuleSource &rules);

    /// Progress receiver for later generations; nullptr for none. Not owned.
    void setProgress(LayoutProgress *progress) { m_progress = progress; }
    /// The rules later generations number rooms by. Not owned.
    void setRuleSource(RoomRuleSource &rules) { m_rules = &rules; }

    /**
     * The argument checks of createBuild, alone: shows the message of the first failing check
     * and returns false. Needs no grid change and no rule, so callers can check before
     * reading rules or touching the grid.
     */
    bool checkArguments(int nFloors, int nCells, const QString &strCellInfo, const QString &strSpe,
                        const QString &strSpes, bool bTotal);

    /**
     * Checks the arguments, lays out the grid and numbers every room. bTotal selects the
     * project layout, for which only strSpes (the number of buildings) is read.
     * nFloors: above-ground floors; nCells: units; strCellInfo: rooms per floor of each
     * unit ("2,2,3"); strSpe: special-floor labels ("1,-1,车库"), may be blank; strSpes:
     * room count of each special floor. Returns true when a layout was drawn.
     */
    bool createBuild(int nFloors, int nCells, const QString &strCellInfo, const QString &strSpe,
                     const QString &strSpes, bool bTotal);

    /**
     * Clears the grid and collections and lays out headers and floor rows; rooms are not
     * numbered. Lists are wrapped (",2,2,3,"); the special lists may be empty texts. Room
     * counts are read leniently here (a count that is not a number >= 0 is 0 rooms); the
     * size limits are checked first and leave the grid untouched. Returns false, after
     * its message, when a special floor lies above the top floor; the grid is then left
     * cleared and the collections empty.
     */
    bool BuildFloorLayout(int nFloors, int nCells, const QString &cellList, const QString &specialFloors,
                          const QString &specialCounts);

    /// BuildFloorLayout of a shape whose lists were read already.
    bool BuildFloorLayout(int nFloors, const ShapeLists &lists);

    /// The project branch: checks strSpes, lays out and fills one cell per building.
    bool CreateProjectGrid(const QString &strSpes);
    /// Clears the grid and collections and lays out the project grid for nBuildings >= 1.
    void BuildProjectLayout(int nBuildings);

private:
    bool checkProjectArguments(const QString &strSpes, qint64 &buildings);
    /// The checks of createBuild; the shape's lists, read once, when every check passed.
    std::optional<ShapeLists> checkBuildArguments(int nFloors, int nCells, const QString &strCellInfo,
                                                  const QString &strSpe, const QString &strSpes);
    bool checkSize(int nFloors, const ShapeLists &lists);
    bool layoutFloors(const ShapeLists &lists);
    void fillBuildingBody(const ShapeLists &lists);
    void fillProjectBody(int nBuildings);
    /// Captions every body cell, records its cCell and advances the progress once per cell.
    void fillBody(const std::function<QString(int, int)> &captionAt,
                  const std::function<QString(int)> &floorOf);
    void resetModel();
    void inform(const QString &text, const QString &title = QString());

    FlexGridModel &m_grid;
    Collection<cHeader> &m_headers;
    Collection<cFloor> &m_floors;
    Collection<cCell> &m_cells;
    UserInteraction &m_ui;
    RoomRuleSource *m_rules;
    LayoutProgress *m_progress = nullptr;
};

} // namespace lorvane
