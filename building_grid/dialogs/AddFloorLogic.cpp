/*
 * Holds the add-floor dialog's state without a window: load() sets the proposals, chooseRows() and
 * choosePosition() react to radio clicks, ok() checks the name and fills the result, and cancel()
 * clears the name. The constructor and load() fill the result, so a window closed without OK still
 * reports a name, one row and the whole-row household count.
 */
#include "dialogs/AddFloorLogic.h"

#include "model/ListHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lorvane {

namespace {

// Two households per room column, e.g. 4 columns propose "8".
QString doorsProposal(double roomColumns)
{
    return QString::number(2 * roomColumns);
}

/// The leading integer of a text, clamped into 32 bits so that no entry can overflow.
qint64 leadingInteger(const QString &text)
{
    // Truncates toward zero before clamping, so -3.9 becomes -3.
    const double value = std::trunc(leadingNumber(text));
    constexpr double limit = std::numeric_limits<qint32>::max();
    return qint64(std::clamp(value, -limit, limit));
}

} // namespace

AddFloorLogic::AddFloorLogic(const QString &baseLabel, double roomColumns)
    : m_baseLabel(baseLabel), m_roomColumns(roomColumns)
{
    // A window closed by its frame keeps the load-time results; the household count of a
    // whole row is the room-column count.
    m_result.households = qint32(std::max(0.0, roomColumns));
    // The proposed name sits just above the base floor, e.g. base "3" gives "3.5".
    m_txtFloor = m_baseLabel + QStringLiteral(".5");
}

void AddFloorLogic::load()
{
    m_severalRows = false;
    m_above = true;
    m_txtDoors = doorsProposal(m_roomColumns);
    m_result.floorName = m_txtFloor.trimmed();
    m_result.rows = 1;
    m_result.above = true;
}

void AddFloorLogic::chooseRows(int index)
{
    if (index == 1) {
        if (!severalRowsAllowed())
            return;
        m_severalRows = true;
        m_txtDoors = doorsProposal(m_roomColumns);
    } else {
        m_severalRows = false;
    }
}

void AddFloorLogic::choosePosition(int index)
{
    if (index == 1) {
        m_above = false;
        m_result.above = false;
        // Below the base: its leading number minus one half, e.g. "3" gives "2.5".
        m_txtFloor = QString::number(leadingNumber(m_baseLabel) - 0.5);
    } else {
        m_above = true;
        m_result.above = true;
        m_txtFloor = m_baseLabel + QStringLiteral(".5");
    }
}

bool AddFloorLogic::ok()
{
    m_error.clear();
    const QString name = m_txtFloor.trimmed();
    if (name.isEmpty()) {
        m_result.floorName.clear();
        m_error = QStringLiteral("增加的层名不能为空");
        return false;
    }
    m_result.floorName = name;
    m_result.above = m_above;
    const qint64 columns = qint64(m_roomColumns);
    if (!m_severalRows || columns < 1) {
        m_result.rows = 1;
        m_result.households = qint32(columns);
    } else {
        const qint64 doors = leadingInteger(m_txtDoors);
        // Rounds up, e.g. 10 doors over 4 columns: 10 / 4 = 2, remainder 2 adds 1, so 3 rows.
        const qint64 wholeRows = doors / columns + (doors % columns >= 1 ? 1 : 0); // rows the doors fill
        m_result.rows = double(wholeRows);
        m_result.households = qint32(doors);
    }
    return true;
}

void AddFloorLogic::cancel()
{
    m_result.floorName.clear();
}

} // namespace lorvane
