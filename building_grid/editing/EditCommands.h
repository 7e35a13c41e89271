#pragma once

#include "lorvane_export.h"

#include "editing/GridRows.h"
#include "editing/RoomSelection.h"
#include "model/BuildingDocument.h"

#include <QString>

#include <functional>

namespace lorvane {

class BuildingStore;
class LayoutProgress;
class RoomRuleSource;
class UserInteraction;

/**
 * The editing commands of the building table: delete and insert floors, divide and unite
 * rooms, the Ctrl-click selection and the commit of an in-place edit.
 *
 * Works on the document's grid through its plain operations and rebuilds the document's three
 * collections from the grid after every change; a project document edits building cells. Rows and columns
 * count from 0 (body rows from 2, rooms from column 1). Everything the user is told or asked goes through the
 * interaction port.
 *
 * Database work of a command runs in one transaction and before the grid changes, so a
 * failing statement leaves both the database and the grid as they were; errors propagate as
 * LorvaneDbError. Without a store (or without a case row) the commands only edit the grid.
 * Nothing is owned; all references must outlive the object.
 */
class LORVANE_INTERNAL_EXPORT EditCommands
{
public:
    static constexpr quint32 SelectedColor = 0xE0E0E0;
    static constexpr quint32 WhiteColor = 0xFFFFFF;

    EditCommands(BuildingDocument &document, UserInteraction &ui);

    /// The store and case (Keycode) commits go to; nullptr for grid-only editing.
    void setStore(BuildingStore *store, const QString &keycode);
    void setProgress(LayoutProgress *progress) { m_progress = progress; }

    /// 删除行 at the press row.
    void deleteFloor(int row);
    /// 插入行 at the press row, numbering the new rooms by @p rules.
    void insertFloor(int row, RoomRuleSource &rules);
    /// 分割 the room at the press cell.
    void divide(int row, int col);
    /**
     * 合并 the selected cells, after the clerk confirmed it, naming the rooms that leave the
     * registry; empties @p selection when done. The united cells take the colour the kept room had.
     */
    void unite(RoomSelection &selection);
    /// Ctrl-click: adds the room at (row, col) to @p selection and greys it.
    void selectRoom(int row, int col, RoomSelection &selection);
    /// Gives the selected cells the grid holds their colour from before the selection back.
    void clearSelection(RoomSelection &selection);

    /// The cells an in-place edit started at (row, col) covers.
    struct EditRange
    {
        GridRows::Run rows;
        GridRows::Run cols;
    };
    EditRange editRange(int row, int col) const;
    /**
     * Enter in the in-place editor over (row, col): checks the text, commits the rename to the
     * database and writes the text over the edited run. False (after a message) when the
     * editor must stay open.
     */
    bool commitEdit(int row, int col, const QString &text);

    /// Creates the floor, header and cell collections anew from the grid.
    void rebuildModel();
    /// Whether a command of this object changed the layout (and so rebuilt the model).
    bool changedLayout() const { return m_changed; }

private:
    void inform(const QString &text);
    bool hasStore() const;
    QString buildingKey();
    bool occursElsewhere(const QString &text, const EditRange &range) const;
    /// Applies a rename the registry took to the case's stored layout text, when it has one.
    void followInStoredLayout(const std::function<QString(const QString &)> &rename);
    bool commitRoomNumber(const QString &floor, const QString &oldText, const QString &newText);
    bool commitFloorLabel(const QString &oldText, const QString &newText);
    bool commitBuildingNumber(const QString &oldText, const QString &newText);
    /// Asks the clerk to go on with uniting @p cells into @p merged, naming what leaves the registry.
    bool confirmUnite(const cCellList &cells, const QString &merged);
    /// The rooms (caption, floor label) that uniting @p cells into @p merged absorbs, each once.
    QList<QPair<QString, QString>> absorbedRooms(const cCellList &cells, const QString &merged) const;
    /// The rooms of the registry uniting @p cells into @p merged would delete, as the clerk reads them.
    QStringList roomsUnitingDeletes(const cCellList &cells, const QString &merged);
    void deleteUnitedRooms(const cCellList &selection, const QString &merged);
    void divideAcross(int row, int col, int parts, const QString &caption);
    bool fits(qint64 rows, qint64 cols);

    BuildingDocument &m_document;
    FlexGridModel &m_grid;
    Collection<cHeader> &m_headers;
    Collection<cFloor> &m_floors;
    Collection<cCell> &m_cells;
    UserInteraction &m_ui;
    BuildingStore *m_store = nullptr;
    QString m_keycode;
    LayoutProgress *m_progress = nullptr;
    bool m_changed = false;
};

} // namespace lorvane
