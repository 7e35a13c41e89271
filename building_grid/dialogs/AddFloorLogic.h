#pragma once

#include "lorvane_export.h"

#include "ui/UserInteraction.h"

#include <QString>

namespace lorvane {

/**
 * The add-floor dialog without its window: the texts and choices of its controls, the
 * reactions to clicks, the check of OK and the results the insert command reads.
 *
 * A room-column count below 1 (no building on the grid) refuses the several-rows choice,
 * since the rows would be a division by zero.
 */
class LORVANE_INTERNAL_EXPORT AddFloorLogic
{
public:
    AddFloorLogic(const QString &baseLabel, double roomColumns);

    /// What the window does when it loads: whole row, above, proposals and load-time results.
    void load();
    /// Option1: index 0 "整行" (whole row), 1 "多行" (several rows).
    void chooseRows(int index);
    /// Option2: index 0 "向上" (above), 1 "向下" (below).
    void choosePosition(int index);
    /// cmdOk: true when the dialog may close; otherwise errorText() tells why.
    bool ok();
    /// cmdCancel: nothing is inserted.
    void cancel();

    QString txtFloor() const { return m_txtFloor; }
    void setTxtFloor(const QString &text) { m_txtFloor = text; }
    QString txtDoors() const { return m_txtDoors; }
    void setTxtDoors(const QString &text) { m_txtDoors = text; }
    bool severalRows() const { return m_severalRows; } ///< Option1(1); shows Picture2
    bool severalRowsAllowed() const { return m_roomColumns >= 1; }
    bool above() const { return m_above; } ///< Option2(0)
    QString errorText() const { return m_error; }

    const AddFloorResult &result() const { return m_result; }

private:
    QString m_baseLabel;
    double m_roomColumns = 0;
    QString m_txtFloor;
    QString m_txtDoors;
    bool m_severalRows = false;
    bool m_above = true;
    QString m_error;
    AddFloorResult m_result;
};

} // namespace lorvane
