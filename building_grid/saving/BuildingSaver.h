#pragma once

#include "lorvane_export.h"

#include "model/BuildingDocument.h"

#include <QString>
#include <QStringList>

namespace lorvane {

class BuildingStore;
class LayoutProgress;
struct BuildingShape;

/**
 * Writes a laid-out building (or project) into the registry: its shape, its floor records, its
 * rooms and their case rows, then removes what the layout no longer holds. Rooms that carry a
 * legal state, and their case rows, floors and buildings, are never removed.
 *
 * The whole write is one transaction: on any failure nothing of it stays, and the error reaches
 * the caller as LorvaneDbError. Writing the same layout twice changes nothing the second time.
 * Rooms are looked up by building, number and floor label, so the alike-numbered rooms of
 * different special floors stay different rooms.
 *
 * A layout that would hide a room with a legal state is refused before anything is written, with
 * a LorvaneError naming each such room (number, floor, states): a room of the building whose
 * floor and position the layout gives to another room (two rooms would carry one identifier),
 * and a room the case files that the layout no longer holds (the registry keeps it, but the
 * building table would show it nowhere; a room without an identifier never had a cell).
 */
class LORVANE_INTERNAL_EXPORT BuildingSaver
{
public:
    /// Writes @p document as it stands; positions run on across a special floor's rows of its grid.
    BuildingSaver(BuildingStore &store, const BuildingDocument &document);

    void setProgress(LayoutProgress *progress) { m_progress = progress; }

    /// The building of case @p keycode.
    void saveBuilding(const QString &keycode, const BuildingShape &shape);
    /// The buildings of project case @p keycode, one per building cell.
    void saveProject(const QString &keycode, const BuildingShape &shape);

    /// A room's position on its floor: its column, continued across the rows of a floor band.
    static int roomPosition(const cFloor &floor, int row, int col, int gridCols);

private:
    QString buildingOfCase(const QString &keycode, bool project);
    void writeShape(const QString &buildingKey, const BuildingShape &shape);
    QStringList writeFloors(const QString &buildingKey);
    /// One room of the grid as it is written: floor label, number, unit and identifier.
    struct RoomWrite
    {
        QString floor, caption, unit, identifier;
    };
    QList<RoomWrite> roomsToWrite() const;
    void refuseHiddenRooms(const QString &keycode, const QString &buildingKey, const QList<RoomWrite> &rooms);
    /// Writes the rooms; returns each as LayoutWriter::floorAndNumber, what the clean-up keeps.
    QStringList writeRooms(const QString &keycode, const QString &buildingKey, const QList<RoomWrite> &rooms);

    BuildingStore &m_store;
    const Collection<cHeader> &m_headers;
    const Collection<cFloor> &m_floors;
    const Collection<cCell> &m_cells;
    int m_gridCols;
    LayoutProgress *m_progress = nullptr;
};

} // namespace lorvane
