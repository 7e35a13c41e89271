#pragma once

#include "BuildPanel.h"
#include "CaseList.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class CasePanel;
class DeskInteraction;
namespace lorvane {
class Lorvane;
}
using lorvane::Lorvane;
namespace lorvane {
class UserInteraction;
}
using lorvane::UserInteraction;

/**
 * The demo host: a building table beside a panel that generates layouts and a panel of the
 * registry's cases and layout files. Every command catches the control's errors at its edge
 * and shows them in the status bar (and a message box where there is a display).
 */
class DeskWindow : public QMainWindow
{
    Q_OBJECT
public:
    struct Options
    {
        QString databasePath;
        QString userId = QStringLiteral("admin");
        QString keycode;
    };

    explicit DeskWindow(const Options &options, QWidget *parent = nullptr);
    /// A desk whose control talks to the clerk through @p interaction (tests script it).
    DeskWindow(const Options &options, std::unique_ptr<UserInteraction> interaction,
               QWidget *parent = nullptr);

    Lorvane *control() const { return m_control; }
    BuildPanel *panel() const { return m_panel; }
    CasePanel *casePanel() const { return m_cases; }
    /// Generates a layout as the panel's button does; false when the control refused or failed.
    bool generate(const BuildPanel::Request &request);
    /**
     * Opens a case and colours its rooms by their states, after asking to keep unsaved changes of
     * the shown layout; false on a refusal, an error or when the clerk stayed.
     */
    bool openCase(const CaseEntry &entry);
    /**
     * Writes the shown layout, generated or opened and edited, into a case: AutoGetRoom with the
     * numbers it was generated from (the case's stored shape for any other layout) and the
     * layout text, in one transaction; then colours it.
     */
    bool saveToCase(const CaseEntry &entry);
    /// Whether the shown layout may be left: saved first or let go, as the clerk chooses.
    bool mayLeaveLayout();
    /// The control's own menu commands: open and save a layout file.
    void openLayoutFile();
    void saveLayoutFile();
    /// Reads the registry's cases into the case panel again.
    void reloadCases();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Unsaved { Save, Discard, Stay };
    Unsaved askAboutUnsaved(const QString &keycode);
    void connectDatabase(const Options &options);
    void reportError(const QString &text);
    /// Runs a command; false when the control showed a message or threw.
    bool guarded(const std::function<void()> &command);

    Lorvane *m_control;
    BuildPanel *m_panel;
    CasePanel *m_cases;
    DeskInteraction *m_ui = nullptr; ///< owned by the control
    bool m_askInDialogs = false;     ///< a display and the real dialogs: ask with three buttons
    int m_layoutChanges = 0;         ///< LayoutChanged signals so far
    /// The numbers behind the layout shown: the panel's when generated, the case's when opened.
    std::optional<BuildPanel::Request> m_shownShape;
};
