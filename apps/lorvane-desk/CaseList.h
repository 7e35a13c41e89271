#pragma once

#include "BuildPanel.h"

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

/// The case with number @p number among @p cases; an empty entry when it is not there.
CaseEntry findCase(const QList<CaseEntry> &cases, const QString &number);

/**
 * The shape stored with the case's building (层数, 单元数, 单元信息, 特殊楼层, 特殊层户数; a project:
 * its building count), the numbers AutoGetRoom writes beside a layout that was not generated here.
 * Throws LorvaneDbError when the registry cannot be read.
 */
BuildPanel::Request storedShape(QSqlDatabase db, const CaseEntry &entry);

/// Stores @p text as the case's layout text (chess), as the office's host does after a write.
void storeLayoutText(QSqlDatabase db, const CaseEntry &entry, const QString &text);
