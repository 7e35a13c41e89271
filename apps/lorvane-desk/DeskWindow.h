#pragma once

#include "BuildPanel.h"
#include "CaseList.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class CasePanel;
class DeskInteraction;
class Lorvane;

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

    Lorvane *control() const { return m_control; }
    BuildPanel *panel() const { return m_panel; }
    CasePanel *casePanel() const { return m_cases; }
    /// Generates a layout as the panel's button does; false when the control refused or failed.
    bool generate(const BuildPanel::Request &request);
    /// Opens a case and colours its rooms by their states; false on a refusal or an error.
    bool openCase(const CaseEntry &entry);
    /// Writes the last generated layout into a case (AutoGetRoom), then colours it.
    bool saveToCase(const CaseEntry &entry);
    /// The control's own menu commands: open and save a layout file.
    void openLayoutFile();
    void saveLayoutFile();
    /// Reads the registry's cases into the case panel again.
    void reloadCases();

private:
    void connectDatabase(const Options &options);
    void reportError(const QString &text);
    /// Runs a command; false when the control showed a message or threw.
    bool guarded(const std::function<void()> &command);

    Lorvane *m_control;
    BuildPanel *m_panel;
    CasePanel *m_cases;
    DeskInteraction *m_ui = nullptr; ///< owned by the control
    /// The panel's request behind the layout shown, while the layout is the generated one.
    std::optional<BuildPanel::Request> m_generated;
};
