#pragma once

#include "BuildPanel.h"

#include <QMainWindow>

class Lorvane;

/// The demo host: a building table beside a panel that generates layouts.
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
    /// Generates a layout as the panel's button does; false when the control reported an error.
    bool generate(const BuildPanel::Request &request);

private:
    void connectDatabase(const Options &options);
    void reportError(const QString &text);

    Lorvane *m_control;
    BuildPanel *m_panel;
};
