#pragma once

#include <QString>
#include <QStringList>

class DeskWindow;
class QWidget;
namespace lorvane {
class ScriptedUserInteraction;
}

/**
 * A clerk's day in the demo, step by step, without a display: the scripted port answers each
 * dialog as a clerk would, and every step leaves a screenshot of what the clerk sees then.
 * Steps: open a case coloured by state, divide a room, insert a floor, delete it, rename a room,
 * write the case back, set the numbering rules, enlarge, preview, export a PDF, file the print
 * layout and reopen it.
 */
class DayTour
{
public:
    /// @p answers is the port @p desk was made with.
    DayTour(DeskWindow &desk, lorvane::ScriptedUserInteraction &answers, const QString &directory);

    /// Runs every step; false, with the reason in error(), at the first step that fails.
    bool run(const QString &keycode);
    /// The screenshots written, in step order.
    const QStringList &shots() const { return m_shots; }
    const QString &error() const { return m_error; }

private:
    bool step(const QString &name, bool done, QWidget &window);
    bool fail(const QString &why);
    bool editLayout();
    bool dialogs();
    bool printing();

    DeskWindow &m_desk;
    lorvane::ScriptedUserInteraction &m_answers;
    QString m_directory;
    QString m_keycode;
    QStringList m_shots;
    QString m_error;
};
