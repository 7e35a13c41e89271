#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

/**
 * A small but realistic registry for the demo, the command-line tool and tests: one housing
 * project of four buildings, their floors and rooms in every legal state, the building filing
 * cases, the project case, one estate listing and the numbering rules of two users.
 *
 * The content depends on the seed only (never on the clock): the same seed always writes the
 * same rows with the same values in the same order. The seed varies floor areas and room states;
 * building shapes, keys and case numbers stay fixed so that the demo can open a known case.
 */
class SampleRegistry
{
public:
    /// What fill() wrote, for printing and for choosing a case to open.
    struct Summary
    {
        int buildings = 0;         ///< buildings of the project (the project's own record not counted)
        int floors = 0;            ///< 房屋层表 rows
        int rooms = 0;             ///< 房间表 rows
        int cases = 0;             ///< building cases plus the project case
        QStringList buildingCases; ///< 受理编号 of each building case, in building order
        QString projectCase;       ///< 受理编号 of the whole-project case (open with bTotal)
        QString estateCase;        ///< the building case listed in 楼盘表 (opens as hand-made)
        QString defaultCase;       ///< the building case a demo should open first
    };

    /**
     * Writes the registry into @p db, which must be open, carry the schema and hold no
     * building yet. All rows land in one transaction; on any failure the transaction is
     * rolled back and LorvaneDbError carries the driver's text.
     */
    static Summary fill(QSqlDatabase db, quint32 seed = 2005);

    /// True while 房屋表 has no row, i.e. the database has never been filled.
    static bool isEmpty(QSqlDatabase db);
    /// The building case a demo opens first; case numbers do not depend on the seed.
    static QString defaultCase();
};
