#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

/// One filing case of the registry the demo can open or write into.
struct CaseEntry
{
    QString number;       ///< 受理编号
    QString building;     ///< 幢号 of its building, or the project's name
    bool project = false; ///< a whole-project case (商品房项目总备案表), opened with bTotal
    bool listed = false;  ///< listed in 楼盘表: the control opens it as hand-made

    /// The text a clerk picks the case by.
    QString caption() const;
};

/// The building cases, then the project cases, of an open registry, each kind by case number.
/// Throws LorvaneDbError with the driver's text when the registry cannot be read.
QList<CaseEntry> listCases(QSqlDatabase db);
