/*
 * Reads and writes the case registry through a QSqlDatabase: it lists the cases of both filing
 * tables, reads a case's stored building shape, and stores a layout's text. Every query goes
 * through run(), which prepares, binds values positionally, executes and turns any failure into a
 * LorvaneDbError labelled with the operation. Building cases and project cases sit in different
 * tables, so each operation picks its statement from CaseEntry::project. A building case's listed
 * flag comes from counting its rows in 楼盘表.
 */
#include "CaseList.h"

#include "store/LorvaneDbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

// The host owns the registry; listing its cases is the host's query, not one of the control's.
const char *const kBuildingCases =
    "select a.受理编号, h.幢号, (select count(*) from 楼盘表 e where e.受理编号=a.受理编号) "
    "from 房产项目备案表 a left join 房屋表 h on a.幢编号=h.幢编号 order by a.受理编号";
// Project cases get a constant 0 in the third column, so their listed flag is always false.
const char *const kProjectCases = "select a.受理编号, h.幢号, 0 "
                                  "from 商品房项目总备案表 a left join 房屋表 h on a.幢编号=h.幢编号 "
                                  "order by a.受理编号";

const char *const kBuildingShape =
    "select h.层数,h.单元数,h.单元信息,h.特殊楼层,h.特殊层户数 from 房产项目备案表 a "
    "inner join 房屋表 h on a.幢编号=h.幢编号 where a.受理编号=?";
// A project's shape has only the fifth column filled. Floors and units come back as 0 and the text
// fields as empty strings, leaving 特殊层户数 to carry the building count.
const char *const kProjectShape = "select 0,0,'','',h.特殊层户数 from 商品房项目总备案表 a "
                                  "inner join 房屋表 h on a.幢编号=h.幢编号 where a.受理编号=?";
const char *const kBuildingText = "update 房产项目备案表 set chess=? where 受理编号=?";
const char *const kProjectText = "update 商品房项目总备案表 set chess=? where 受理编号=?";

QSqlQuery run(QSqlDatabase db, const char *label, const char *sql, const QVariantList &values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A failed prepare is not thrown at once: the binds still run, and the combined check below
    // reports the prepare's error through lastError.
    bool ok = q.prepare(QString::fromUtf8(sql));
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!ok || !q.exec())
        throw LorvaneDbError(QString::fromLatin1(label), q.lastError().text());
    return q;
}

void append(QSqlDatabase db, const char *sql, bool project, QList<CaseEntry> &cases)
{
    QSqlQuery q = run(db, "ListCases", sql, {});
    while (q.next())
        cases.append({q.value(0).toString(), q.value(1).toString(), project, q.value(2).toInt() > 0});
}

} // namespace

QString CaseEntry::caption() const
{
    QString text = number;
    if (!building.isEmpty())
        text += QStringLiteral("　") + building;
    if (project)
        text += QStringLiteral("（项目）");
    else if (listed)
        text += QStringLiteral("（楼盘表）");
    return text;
}

QList<CaseEntry> listCases(QSqlDatabase db)
{
    QList<CaseEntry> cases;
    // Building cases come before project cases, and each group is ordered by case number in its
    // SQL.
    append(db, kBuildingCases, false, cases);
    append(db, kProjectCases, true, cases);
    return cases;
}

CaseEntry findCase(const QList<CaseEntry> &cases, const QString &number)
{
    for (const CaseEntry &entry : cases) {
        if (entry.number == number)
            return entry;
    }
    // The first match wins. A number present in both tables therefore resolves to its building
    // entry, because building cases are appended first.
    return CaseEntry{};
}

BuildPanel::Request storedShape(QSqlDatabase db, const CaseEntry &entry)
{
    QSqlQuery q = run(db, "StoredShape", entry.project ? kProjectShape : kBuildingShape, {entry.number});
    BuildPanel::Request shape;
    shape.project = entry.project;
    // When no row matches, for instance because the inner join finds no 房屋表 row, the result keeps
    // zeros and empty strings with project still set, and no error is raised.
    if (q.next()) {
        shape.floors = q.value(0).toInt();
        shape.units = q.value(1).toInt();
        shape.cellInfo = q.value(2).toString();
        shape.specialFloors = q.value(3).toString();
        shape.specialRooms = q.value(4).toString();
    }
    return shape;
}

void storeLayoutText(QSqlDatabase db, const CaseEntry &entry, const QString &text)
{
    QSqlQuery q =
        run(db, "StoreLayoutText", entry.project ? kProjectText : kBuildingText, {text, entry.number});
    // An update that touches no row still succeeds in SQL, so the affected-row count is checked
    // here. Any count other than one is rejected, and the throw happens after the statement has
    // run.
    if (q.numRowsAffected() != 1)
        throw LorvaneDbError(
            QStringLiteral("StoreLayoutText"),
            QStringLiteral("case %1 has no filing row; its layout text was not stored").arg(entry.number));
}
