#pragma once

#include "lorvane_export.h"

#include "loading/RoomPlacer.h"
#include "model/BuildingDocument.h"

#include <QString>

#include <functional>

namespace lorvane {

class BuildingStore;
class LayoutProgress;
class UserInteraction;
struct ProjectBuilding;

/**
 * Opens a case: the saved layout text of its filing row when there is one, else its building's
 * stored shape laid out again with the case's rooms placed into it.
 *
 * Works on the caller's document (the control's), and reads through the caller's
 * store; database errors propagate as LorvaneDbError. The layout text is parsed by the
 * caller's text loader, so that loading a text goes the same way from a file and from here.
 */
class LORVANE_INTERNAL_EXPORT CaseLoader
{
public:
    enum class Outcome {
        NoCase,    ///< the case has no filing row: nothing was touched
        FromText,  ///< the saved layout text was loaded
        FromShape, ///< the stored shape was laid out (or kept) and the rooms placed
        Rejected,  ///< the stored shape could not be laid out (its message was shown)
    };

    struct Result
    {
        Outcome outcome = Outcome::NoCase;
        QString buildingKey;   ///< 幢编号 of the case's building (of the project's own record)
        bool handMade = false; ///< the case is listed in 楼盘表
    };

    /// Loads a layout text into the control's model and grid.
    using TextLoader = std::function<void(const QString &text)>;

    CaseLoader(BuildingStore &store, BuildingDocument &document, UserInteraction &ui);

    void setProgress(LayoutProgress *progress) { m_progress = progress; }
    void setTextLoader(TextLoader loader) { m_textLoader = std::move(loader); }

    /// Opens case @p keycode, a single building or (bTotal) a whole project.
    Result open(const QString &keycode, bool bTotal);

    /// The case's rooms in the order placement searches them (by 房间编号).
    QList<ListedRoom> listRooms(const QString &keycode, const QString &buildingKey);

private:
    Result openProject(const QString &keycode);
    Result openBuilding(const QString &keycode);
    void fillProject(int storedCount, const QList<ProjectBuilding> &buildings);

    BuildingStore &m_store;
    BuildingDocument &m_document;
    FlexGridModel &m_grid;
    Collection<cCell> &m_cells;
    UserInteraction &m_ui;
    LayoutProgress *m_progress = nullptr;
    TextLoader m_textLoader;
};

} // namespace lorvane
