/*
 * Runs every catalogued statement on a registry whose text columns all hold one value made of
 * quotes, a semicolon and a comment dash, then checks that the statement did not fail, that its
 * table survived, and that each text column it writes holds that exact value. seedNasty gives
 * every table one row with key 1. nastyParams binds 1 to key parameters and the nasty text to all
 * others. writtenTextColumns reads the statement's own SQL to learn which table and column each
 * text placeholder is written to. The second test checks that a statement's placeholder count
 * stays fixed, using a keep-list of 3,000 floors.
 */
#include "StoreTestSupport.h"

#include "store/StatementCatalogue.h"

#include <QRegularExpression>

// The libraries' classes by their short names.
using namespace lorvane;

using namespace storetest;

namespace {

// Everything that broke the old spliced statements at once.
const QString kNasty = QStringLiteral("O'Brien \"栋\"; drop table 房间表 --");

/// Splits at commas outside parentheses.
QStringList topLevelItems(const QString &text)
{
    QStringList items;
    QString current;
    // depth counts open parentheses, so a comma inside a call stays in its item; for example,
    // "a=1, b=f(x,y)" splits into "a=1" and "b=f(x,y)".
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'(')
            ++depth;
        if (c == u')')
            --depth;
        if (c == u',' && depth == 0) {
            items << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // The last item has no comma after it, so it is added here; an empty text yields one empty
    // item.
    items << current.trimmed();
    return items;
}

/// Index of the first " where " outside parentheses, or the text's length.
qsizetype topLevelWhere(const QString &text)
{
    // A where inside a parenthesised subquery is passed over, so only the statement's own
    // condition is found; returning the full length lets left() keep the whole text when there is
    // none.
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'(')
            ++depth;
        else if (text.at(i) == u')')
            --depth;
        else if (depth == 0 && text.mid(i, 7) == u" where ")
            return i;
    }
    return text.size();
}

// One text column a statement writes, named as it appears in the statement's SQL.
struct Written
{
    QString table;
    QString column;
};

/// The columns an insert or update assigns straight from a text placeholder.
QList<Written> writtenTextColumns(const QString &sql)
{
    QList<Written> result;
    // Only a value that is a bare named placeholder and not a key parameter counts. Keys are bound
    // to 1 and carry no text, and literals or expressions are never the nasty value.
    auto add = [&](const QString &table, const QString &column, const QString &value) {
        const QString v = value.trimmed();
        if (v.startsWith(u':') && !StatementCatalogue::isKeyParameter(v.mid(1)))
            result.append({table, column.trimmed()});
    };
    // Both patterns are anchored and lower case, so they only recognise statements beginning with
    // "update" or "insert into", with the column list right after the table name.
    static const QRegularExpression update(QStringLiteral("^update (\\S+) set (.*)$"));
    // An insert is either values(...) or select ... where not exists. Capture 3 is empty when the
    // select form matched, and capture 4 then holds the selected values.
    static const QRegularExpression insert(QStringLiteral(
        "^insert into (\\S+?)\\(([^)]*)\\) *(?:values\\((.*)\\)|select (.*?) where not exists.*)$"));
    if (const auto m = update.match(sql); m.hasMatch()) {
        // The set list is cut at the top-level where so that placeholders in the condition are not
        // taken as writes; for example, "a=:x, b=:y where c=:z" gives a=:x and b=:y.
        const QString setList = m.captured(2).left(topLevelWhere(m.captured(2)));
        for (const QString &item : topLevelItems(setList)) {
            const qsizetype eq = item.indexOf(u'=');
            add(m.captured(1), item.left(eq), item.mid(eq + 1));
        }
    } else if (const auto i = insert.match(sql); i.hasMatch()) {
        // Column names are split on plain commas and values at top level. They are paired by
        // position, and pairing stops at the shorter list.
        const QStringList columns = i.captured(2).split(u',');
        const QStringList values = topLevelItems(i.captured(3).isEmpty() ? i.captured(4) : i.captured(3));
        for (qsizetype n = 0; n < columns.size() && n < values.size(); ++n)
            add(i.captured(1), columns[n], values[n]);
    }
    return result;
}

/// One of everything, every text holding the nasty value and every key 1, so that every
/// statement finds a row to read, write or delete.
void seedNasty(BuildingStore &s, const QString &label)
{
    // Every row uses key 1 and the same nasty text, so any statement filtering on a bound key or
    // text finds a row to act on.
    const QString v = kNasty;
    sql(s,
        QStringLiteral(
            "insert into 房屋表(幢编号,幢号,层数,单元数,单元信息,特殊楼层,特殊层户数) values(1,?,?,?,?,?,?)"),
        {v, v, v, v, v, v});
    addFloor(s, 1, 1, v);
    sql(s,
        QStringLiteral("insert into 房间表(房间编号,幢编号,层编号,层次,单元,房号,房号标识,总层数) "
                       "values(1,1,1,?,?,?,?,?)"),
        {v, v, v, v + QStringLiteral("-1"), v});
    // The filing statements write the case the others find, so that case is left for them to file.
    if (label != QStringLiteral("InsCaseFiling"))
        sql(s, QStringLiteral("insert into 房产项目备案表(受理编号,幢编号,chess) values(?,1,?)"), {v, v});
    addCaseRoom(s, v, 1, v + QStringLiteral("-1"));
    // Like InsCaseFiling above, InsProjectFiling gets no project filing row seeded.
    if (label != QStringLiteral("InsProjectFiling"))
        sql(s, QStringLiteral("insert into 商品房项目总备案表(受理编号,幢编号,chess) values(?,1,?)"), {v, v});
    sql(s, QStringLiteral("insert into 商品房项目总备案明细表(受理编号,幢编号,幢号标识) values(?,1,?)"),
        {v, v});
    sql(s, QStringLiteral("insert into 楼盘表(受理编号,项目名称) values(?,?)"), {v, v});
    // Labels starting with SeedRoomRules begin from an empty tabRoomSetup.
    if (!label.startsWith(QStringLiteral("SeedRoomRules")))
        sql(s, QStringLiteral("insert into tabRoomSetup(userid,id,pre) values(?,1,?)"), {v, v});
}

// Keys get 1 to match the seeded rows, and every other parameter gets the nasty text, so texts
// reach the database only as bound values.
QVariantMap nastyParams(const QStringList &names)
{
    QVariantMap params;
    for (const QString &name : names) {
        if (StatementCatalogue::isKeyParameter(name))
            params.insert(name, 1);
        else
            params.insert(name, kNasty);
    }
    return params;
}

// The nasty value is bound as a parameter, while the table and column names taken from the
// catalogue's SQL are spliced into the text.
qlonglong rowsHolding(BuildingStore &s, const Written &w)
{
    return count(s, QStringLiteral("select count(*) from %1 where %2=?").arg(w.table, w.column), {kNasty});
}

} // namespace

REGISTRY_SUITE(StatementSafetyTest);

TEST_P(StatementSafetyTest, everyStatementShouldTakeQuotesSemicolonsAndDashesAsPlainValues)
{
    const StatementCatalogue &catalogue = StatementCatalogue::instance();
    int writesChecked = 0;
    for (const QString &label : catalogue.labels()) {
        SCOPED_TRACE(label.toStdString());
        const Statement *statement = catalogue.find(label);
        // Each label gets its own fresh store and seed, so no statement's writes or deletes affect
        // the next one's checks.
        auto store = freshStore();
        seedNasty(*store, label);
        const QList<Written> written =
            statement->scratch ? QList<Written>() : writtenTextColumns(statement->sql);
        // before lines up with written by index: each entry is how many rows held the value in
        // that column before the statement ran.
        QList<qlonglong> before;
        for (const Written &w : written)
            before << rowsHolding(*store, w);

        const QVariantMap params = nastyParams(store->connection().parameters(label));
        try {
            // A statement is routed by its first word: select goes through query, anything else
            // through execute.
            if (statement->sql.startsWith(QStringLiteral("select")))
                store->connection().query(label, params);
            else
                store->connection().execute(label, params);
        } catch (const LorvaneDbError &e) {
            // A throw means the value broke the statement; continue skips the column checks, whose
            // counts would say nothing.
            ADD_FAILURE() << e.what();
            continue;
        }

        EXPECT_GE(count(*store, QStringLiteral("select count(*) from 房间表")),
                  0); // the table is still there
        // An insert must add a new row holding the value, so it is compared with the earlier
        // count. Any other write only needs some row holding the value afterwards.
        const bool isInsert = statement->sql.startsWith(QStringLiteral("insert"));
        for (qsizetype n = 0; n < written.size(); ++n) {
            const qlonglong after = rowsHolding(*store, written[n]);
            if (isInsert)
                EXPECT_GT(after, before[n]) << written[n].column.toStdString();
            else
                EXPECT_GT(after, 0) << written[n].column.toStdString();
            ++writesChecked;
        }
    }
    // Guards the parser above: if it stopped recognising writes, the test would pass vacuously.
    EXPECT_GT(writesChecked, 40);
}

// Some servers take about 2,100 parameters at most: no statement may grow with the building.
TEST_P(StatementSafetyTest, keepListsOfAnyLengthBindAFixedNumberOfValues)
{
    // Every statement must bind fewer than 20 placeholders, whatever list it is given.
    for (const QString &label : StatementCatalogue::instance().labels()) {
        const Statement *statement = StatementCatalogue::instance().find(label);
        EXPECT_LT(statement->placeholders.size(), 20) << label.toStdString();
    }

    auto store = freshStore();
    addBuilding(*store, 1);
    addCase(*store, QStringLiteral("K"), 1);
    QStringList kept;
    // 3,000 kept floor names is above the parameter limit quoted above, so binding one value per
    // kept name could not run on such servers.
    for (int n = 1; n <= 3000; ++n) {
        addFloor(*store, n, 1, QString::number(n));
        kept << QString::number(n);
    }
    // The only floor outside the keep list has a quote in its name; it must be the one deleted
    // while all 3,000 kept floors remain.
    addFloor(*store, 3001, 1, QStringLiteral("it's"));
    store->layout().delStaleFloors(QStringLiteral("K"), QStringLiteral("1"), kept);
    EXPECT_EQ(count(*store, QStringLiteral("select count(*) from 房屋层表")), 3000);
    EXPECT_FALSE(floorExists(*store, 3001));
}
