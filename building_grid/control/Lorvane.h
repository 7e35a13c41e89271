#pragma once

#include "lorvane_export.h"

#include "editing/RoomSelection.h"
#include "model/BuildingDocument.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QProgressBar;

namespace pagemont {
class Pagemont;
}
using pagemont::Pagemont;

namespace lorvane {

class BuildingStore;
class EditCommands;
class InPlaceEdit;
struct LayoutSnapshot;
class FlexGrid;
class UserInteraction;

/**
 * The building table: one building (or a whole project) as floors against units and
 * room positions, over the office database.
 *
 * The public interface is the meta-object: properties, Q_INVOKABLE methods and the
 * Click / DblClick signals, so hosts may drive it by name. Methods a host calls throw
 * LorvaneDbError for database failures; commands started from the menu catch errors at
 * their edge and show them through the user interaction port.
 */
class LORVANE_EXPORT Lorvane : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(cCellList CellSelNodes READ CellSelNodes WRITE setCellSelNodes)
    Q_PROPERTY(QString AppPath READ AppPath WRITE setAppPath)
    Q_PROPERTY(QString ConnString READ ConnString WRITE setConnString)
    Q_PROPERTY(QString Keycode READ Keycode WRITE setKeycode)
    Q_PROPERTY(bool bTotalChess READ bTotalChess WRITE setbTotalChess)
    Q_PROPERTY(bool RightMouseEdit READ RightMouseEdit WRITE setRightMouseEdit)
    Q_PROPERTY(bool HandChess READ HandChess)
    Q_PROPERTY(QString GetBuildID READ GetBuildID)
    Q_PROPERTY(QString UserID READ UserID WRITE setUserID)
    Q_PROPERTY(QString Location READ Location WRITE setLocation)
    Q_PROPERTY(QString LandNo READ LandNo WRITE setLandNo)
    Q_PROPERTY(bool Modified READ Modified WRITE setModified)

public:
    explicit Lorvane(QWidget *parent = nullptr);
    ~Lorvane() override;

    cCellList CellSelNodes() const { return m_selection.cells; }
    /// A host's selection: its cells clear to white, since the control never saw their colours.
    void setCellSelNodes(const cCellList &cells)
    {
        m_selection.clear();
        m_selection.cells = cells;
    }
    QString AppPath() const { return m_appPath; }
    void setAppPath(const QString &path) { m_appPath = path; }
    QString ConnString() const { return m_connString; }
    void setConnString(const QString &conn) { m_connString = conn; }
    QString Keycode() const { return m_keycode; }
    void setKeycode(const QString &keycode) { m_keycode = keycode; }
    bool bTotalChess() const { return m_document.isProject(); }
    void setbTotalChess(bool total) { m_document.setProject(total); }
    bool RightMouseEdit() const { return m_rightMouseEdit; }
    void setRightMouseEdit(bool edit) { m_rightMouseEdit = edit; }
    bool HandChess() const { return m_document.isHandMade(); }
    QString GetBuildID();
    QString UserID() const { return m_userId; }
    /// Stores the user, then makes sure the user's two numbering rules exist.
    void setUserID(const QString &userId);
    QString Location() const { return m_location; }
    void setLocation(const QString &location) { m_location = location; }
    QString LandNo() const { return m_landNo; }
    void setLandNo(const QString &landNo) { m_landNo = landNo; }
    /**
     * Whether the shown layout differs from what the registry holds: set by generating, editing
     * and opening a layout file (each also emits LayoutChanged), cleared by OpenFromDB, by an
     * AutoGetRoom that wrote the layout and by ClearGrid. A host that stores the layout text
     * itself (a hand-made layout, which AutoGetRoom never writes) clears it when it has.
     */
    bool Modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    /// Opens the database connection from ConnString and switches edit mode off.
    Q_INVOKABLE void InitDB();
    /// Lays out a new building (bTotal false) or project (bTotal true) in the grid.
    Q_INVOKABLE void CreateBuild(int nFloors, int nCells, const QString &strCellInfo, const QString &strSpe,
                                 const QString &strSpes, bool bTotal);
    Q_INVOKABLE QString ConvertToString(bool bTotal);
    Q_INVOKABLE void OpenFromDB(bool bTotal);
    Q_INVOKABLE void AutoGetRoom(int nFloors, int nCells, const QString &strCellInfo, const QString &strSpe,
                                 const QString &strSpes, bool bTotal);
    Q_INVOKABLE void SetColor(bool bTotal);
    /// Empties the display: no texts, 3 × 2 cells, background picture shown.
    Q_INVOKABLE void ClearGrid();
    Q_INVOKABLE QString ChangeChess(QString wholeChess, QString oldstr, QString newstr);
    Q_INVOKABLE void SetCellColor();

    /// Reads a layout file into the model and redraws the grid; a file without a layout is reported.
    void LoadLayoutFile(const QString &path);

    /// The user interaction port; the control keeps ownership. Tests install a scripted one.
    void setUserInteraction(std::unique_ptr<UserInteraction> ui);
    UserInteraction &userInteraction() const { return *m_ui; }

    FlexGrid *grid() const { return m_grid; }
    QMenu *contextMenu() const { return m_mnuFile; }
    /// The menu item with the given object name (mnuInsert, mnuSave, …), or nullptr.
    QAction *menuItem(const QString &name) const;
    bool editMode() const { return m_editMode; }
    BuildingStore *store() const { return m_store.get(); }
    Pagemont *printer() const { return m_pagemont; }

    const Collection<cHeader> &Headers() const { return m_document.headers(); }
    const Collection<cFloor> &Floors() const { return m_document.floors(); }
    const Collection<cCell> &Cells() const { return m_document.cells(); }
    /// The building shown: its grid, collections and flags. A host or tool that changes it
    /// directly calls grid()->refresh() afterwards; the control's own commands do.
    const BuildingDocument &document() const { return m_document; }
    BuildingDocument &document() { return m_document; }

signals:
    void Click(int row, int col, const QString &strValue);
    void DblClick(int row, int col, const QString &strValue);
    /// The shown layout was changed by generation, an edit or an opened layout file.
    void LayoutChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void markLayoutChanged();
    void buildChildren();
    void buildMenu();
    void showGridView(bool show);
    void onGridMousePressed(Qt::MouseButton button, const QPoint &pos);
    void showContextMenu(const QPoint &pos);
    void onGridClicked(int row, int col);
    void onGridDoubleClicked();
    QString clickValue(int row, int col);
    void toggleEditMode();
    BuildingStore &openStore();
    /// Replaces the model and the grid with a layout text; false when it holds no drawable layout.
    bool loadLayoutText(const QString &text);
    bool loadLayout(const LayoutSnapshot &layout);
    void openLayoutFile();
    void saveLayoutFile();
    /// mnuBig: the building table in a window of its own.
    void showEnlarged();
    /// mnuRoomSetup: the room-numbering dialog over the open connection, for the control's user.
    void editRoomRules();
    /// mnuPrint: hands the grid to Pagemont1 for its preview window.
    void printPreview();
    static QString layoutFileFilter();
    /// The editing commands on this control's grid, model, port and store.
    EditCommands editCommands();
    /// Runs a menu or key command; database errors end it with a message, never an exception.
    void runEdit(const std::function<void(EditCommands &)> &command);
    void deleteFloor();
    void insertFloor();
    void startInPlaceEdit(int row, int col);
    void commitInPlaceEdit();
    /// Closes the editor without a word to the registry; the grid takes the keys again.
    void cancelInPlaceEdit();
    /// Before another cell takes a click: commits a changed text, closes an unchanged one; false
    /// when the commit was refused and the editor stays open.
    bool settleInPlaceEdit();

    FlexGrid *m_grid = nullptr;
    QWidget *m_picBack = nullptr;
    QWidget *m_picProgress = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLineEdit *m_txtEdit = nullptr;
    QMenu *m_mnuFile = nullptr;
    Pagemont *m_pagemont = nullptr;
    std::unique_ptr<UserInteraction> m_ui;
    std::unique_ptr<BuildingStore> m_store;

    QString m_appPath, m_connString, m_keycode, m_userId, m_location, m_landNo;
    bool m_rightMouseEdit = true;
    bool m_editMode = false;
    bool m_modified = false;
    int m_lastRow = 0;
    int m_lastCol = 0;
    QString m_lastValue;
    int m_pressRow = -1; ///< grid row of the last mouse press, -1 outside the cells
    int m_pressCol = -1;
    Qt::KeyboardModifiers m_pressModifiers;
    std::unique_ptr<InPlaceEdit> m_edit; ///< the open in-place edit, when the editor shows

    RoomSelection m_selection; ///< CellSelNodes and the colours its cells had

    BuildingDocument m_document; ///< what m_grid shows; the view is deleted before it
};

} // namespace lorvane

// Hosts name these as they did before the library had a namespace.
using lorvane::Lorvane;
