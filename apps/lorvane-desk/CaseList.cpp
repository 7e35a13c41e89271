#include "CaseList.h"

#include "store/LorvaneDbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The host owns the registry; listing its cases is the host's query, not one of the control's.
const char *const kBuildingCases =
    "select a.受理编号, h.幢号, (select count(*) from 楼盘表 e where e.受理编号=a.受理编号) "
    "from 房产项目备案表 a left join 房屋表 h on a.幢编号=h.幢编号 order by a.受理编号";
const char *const kProjectCases = "select a.受理编号, h.幢号, 0 "
                                  "from 商品房项目总备案表 a left join 房屋表 h on a.幢编号=h.幢编号 "
                                  "order by a.受理编号";

void append(QSqlDatabase db, const char *sql, bool project, QList<CaseEntry> &cases)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString::fromUtf8(sql)))
        throw LorvaneDbError(QStringLiteral("ListCases"), q.lastError().text());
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
    append(db, kBuildingCases, false, cases);
    append(db, kProjectCases, true, cases);
    return cases;
}
