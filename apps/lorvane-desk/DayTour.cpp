/*
 * Drives a scripted walk through the desk. It opens a case, edits the layout through the control's
 * context menu, writes it back, opens the room-rule and enlarged-view dialogs, then previews,
 * exports and reloads the print layout. Before each menu command it primes
 * ScriptedUserInteraction, or a ScriptedPrintInteraction, with the answer the next dialog will ask
 * for, then triggers the menu item by object name and checks the grid model or counters. step()
 * records a numbered screenshot after each check, and fail() stores a reason. run() chains the
 * phases with && so the run stops at the first false.
 */
#include "DayTour.h"

#include "CaseList.h"
#include "CasePanel.h"
#include "DeskWindow.h"

#include "Pagemont.h"
#include "control/Lorvane.h"
#include "dialogs/frmBig.h"
#include "dialogs/frmPrintPreview.h"
#include "dialogs/frmRoom.h"
#include "grid/FlexGrid.h"
#include "interaction/ScriptedPrintInteraction.h"
#include "numbering/RoomRuleForm.h"
#include "preview/BuildAdmin.h"
#include "store/BuildingStore.h"
#include "ui/ScriptedUserInteraction.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

// The libraries' classes by their short names.
using namespace lorvane;
using namespace pagemont;

namespace {

FlexGridModel &gridOf(DeskWindow &desk)
{
    return *desk.control()->grid()->model();
}

QPoint cellOf(FlexGridModel &grid, const QString &floor, const QString &caption)
{
    // Rows 0–1 and column 0 are skipped for rooms; floor labels are read from column 0. The result
    // is (column, row). An empty caption matches the floor's first row at column 1.
    for (int r = 2; r < grid.rows(); ++r)
        for (int c = 1; c < grid.cols(); ++c)
            if (grid.textMatrix(r, 0).trimmed() == floor &&
                (caption.isEmpty() || grid.textMatrix(r, c).trimmed() == caption))
                return {c, r};
    return {-1, -1};
}

/// A room of @p floor without a legal state (white), which the clerk may reshape freely.
QPoint freeRoomOf(FlexGridModel &grid, const QString &floor)
{
    // A room counts as free when its text is non-empty and its background is white; the first one
    // in row-major order is returned.
    for (int r = 2; r < grid.rows(); ++r)
        for (int c = 1; c < grid.cols(); ++c)
            if (grid.textMatrix(r, 0).trimmed() == floor && !grid.textMatrix(r, c).trimmed().isEmpty() &&
                grid.cell(r, c).backColor == 0xFFFFFF)
                return {c, r};
    return {-1, -1};
}

/// Clicks a cell as the clerk does: the right button before a menu command, the left one to edit.
void pressOn(DeskWindow &desk, QPoint cell, Qt::MouseButton button = Qt::RightButton)
{
    FlexGrid *grid = desk.control()->grid();
    QWidget *viewport = grid->viewport();
    // cellRect takes the row first, the y of the QPoint.
    const QPointF at = grid->cellRect(cell.y(), cell.x()).center();
    const QPointF global = viewport->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
    // The right click pops up the control's context menu. It is hidden again because the command
    // is then triggered directly by its action name.
    desk.control()->contextMenu()->hide();
}

void trigger(DeskWindow &desk, const char *item)
{
    desk.control()->menuItem(QLatin1String(item))->trigger();
}

} // namespace

DayTour::DayTour(DeskWindow &desk, ScriptedUserInteraction &answers, const QString &directory)
    : m_desk(desk), m_answers(answers), m_directory(directory)
{}

bool DayTour::fail(const QString &why)
{
    m_error = why;
    // The last message the scripted port received is appended in full-width brackets, so the
    // reason shows what the control said.
    if (!m_answers.messageTexts().isEmpty())
        m_error += QStringLiteral("（") + m_answers.messageTexts().last() + QStringLiteral("）");
    return false;
}

bool DayTour::step(const QString &name, bool done, QWidget &window)
{
    if (!done)
        return fail(QStringLiteral("step %1 failed").arg(name));
    // Pending events are processed first so repaints caused by the step land in the image.
    QApplication::processEvents();
    const QString path =
        QDir(m_directory)
            .filePath(QStringLiteral("%1-%2.png").arg(m_shots.size() + 1, 2, 10, QLatin1Char('0')).arg(name));
    if (!window.grab().save(path, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(path));
    m_shots << path;
    return true;
}

bool DayTour::run(const QString &keycode)
{
    m_keycode = keycode;
    const CaseEntry entry = findCase(m_desk.casePanel()->cases(), keycode);
    if (!step(QStringLiteral("open-case"), m_desk.openCase(entry), m_desk))
        return false;
    // The case is written after editLayout so the edits are what gets stored.
    return editLayout() && step(QStringLiteral("write-case"), m_desk.saveToCase(entry), m_desk) &&
           dialogs() && printing();
}

bool DayTour::editLayout()
{
    FlexGridModel &grid = gridOf(m_desk);
    const QPoint room = freeRoomOf(grid, QStringLiteral("3"));
    if (room.x() < 0)
        return fail(QStringLiteral("the case has no free room on floor 3"));
    const QString divided = grid.textMatrix(room.y(), room.x()).trimmed();
    pressOn(m_desk, room);
    // The input answer 2 makes the divide produce two parts. Success is judged by finding the
    // caption with "-2" added on floor 3, e.g. "301" gives "301-2".
    m_answers.answerInput(QStringLiteral("2"));
    trigger(m_desk, "mnuDivide");
    if (!step(QStringLiteral("divide"),
              cellOf(grid, QStringLiteral("3"), divided + QStringLiteral("-2")).x() >= 0, m_desk))
        return false;

    // The row count is taken before the insert. The insert must add exactly one row, and the
    // delete must restore the original count.
    const int rows = grid.rows();
    pressOn(m_desk, {1, cellOf(grid, QStringLiteral("3"), QString()).y()});
    m_answers.answerAddFloor({QStringLiteral("3A"), true, 1, 0});
    trigger(m_desk, "mnuInsert");
    if (!step(QStringLiteral("insert-floor"), grid.rows() == rows + 1, m_desk))
        return false;
    pressOn(m_desk, {1, cellOf(grid, QStringLiteral("3A"), QString()).y()});
    // Answers yes to the delete question asked by mnuDelete.
    m_answers.answerQuestion(true);
    trigger(m_desk, "mnuDelete");
    if (!step(QStringLiteral("delete-floor"), grid.rows() == rows, m_desk))
        return false;

    trigger(m_desk, "mnuUpdate");
    const QPoint renamed = freeRoomOf(grid, QStringLiteral("2"));
    if (renamed.x() < 0)
        return fail(QStringLiteral("the case has no free room on floor 2"));
    // A left click opens the in-place editor, found by its object name txtEdit.
    pressOn(m_desk, renamed, Qt::LeftButton);
    auto *editor = m_desk.control()->findChild<QLineEdit *>(QStringLiteral("txtEdit"));
    if (!editor || !editor->isVisible())
        return fail(QStringLiteral("the in-place editor did not open"));
    // Appends "A" to the room's caption, e.g. "201" becomes "201A". The edit succeeds when Return
    // closes the editor again.
    editor->setText(grid.textMatrix(renamed.y(), renamed.x()).trimmed() + QStringLiteral("A"));
    emit editor->returnPressed();
    const bool done = editor->isHidden();
    trigger(m_desk, "mnuUpdate");
    return step(QStringLiteral("rename-room"), done, m_desk);
}

bool DayTour::dialogs()
{
    Lorvane &control = *m_desk.control();
    // The scripted answer saves the form with 1 when the menu command asks for room rules. The
    // form and frmRoom built below serve only the screenshot, and the check counts dialog calls.
    m_answers.answerRoomRules([](RoomRuleForm &form) { form.save(1); });
    trigger(m_desk, "mnuRoomSetup");
    RoomRuleForm form(control.store()->rules(), control.UserID(), m_answers);
    form.load();
    frmRoom rules(form);
    rules.show();
    if (!step(QStringLiteral("room-rules"), m_answers.roomRuleDialogs() == 1, rules))
        return false;

    trigger(m_desk, "mnuBig");
    frmBig big;
    big.setSource(gridOf(m_desk));
    big.show();
    // Success depends on the mnuBig trigger above reaching the scripted port exactly once; the
    // local frmBig only provides the screenshot.
    big.copyAll();
    return step(QStringLiteral("enlarged-view"), m_answers.enlargedViews().size() == 1, big);
}

bool DayTour::printing()
{
    ScriptedPrintInteraction printAnswers;
    // The print answers are installed for the rest of this function. No path returns before the
    // reset at the end.
    Pagemont::engine().setInteraction(&printAnswers);
    m_desk.control()->setLocation(QStringLiteral("江北区建设路8号"));
    trigger(m_desk, "mnuPrint");
    frmPrintPreview *preview = frmPrintPreview::existing();
    // Without an open preview the later steps are skipped and false is returned.
    bool done = preview != nullptr && step(QStringLiteral("preview"), true, *preview);
    if (done) {
        const QString pdf = QDir(m_directory).filePath(QStringLiteral("case.pdf"));
        printAnswers.answerFile(pdf);
        preview->run(frmPrintPreview::Command::ExportPdf);
        done = step(QStringLiteral("export-pdf"), QFileInfo::exists(pdf), *preview);
    }
    if (done) {
        const QString layout = QDir(m_directory).filePath(QStringLiteral("case.ptlx"));
        printAnswers.answerFile(layout);
        preview->run(frmPrintPreview::Command::Save);
        // The page count is taken before Clear, and reopening the saved layout must give the same
        // total.
        const int pages = preview->BuildAdmin1()->Totalpages();
        preview->run(frmPrintPreview::Command::Clear);
        // The same file path is answered again so Open reads the file Save just wrote.
        printAnswers.answerFile(layout);
        preview->run(frmPrintPreview::Command::Open);
        done = step(QStringLiteral("reopen-print-layout"), preview->BuildAdmin1()->Totalpages() == pages,
                    *preview);
    }
    Pagemont::engine().setInteraction(nullptr);
    return done;
}
