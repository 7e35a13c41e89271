/*
 * Tests connection string parsing and the errors from opening a store. Malformed strings fail with
 * the label ConnString. Files, drivers or databases that cannot be opened fail with InitDB plus
 * the driver's own text. The tests also check that each store has its own named connection,
 * dropped when the store is destroyed. A file registry keeps its data across opens and is only
 * created when Create=yes is given. Last come the charindex, len and concat functions that SQL on
 * a fresh store can call.
 */
#include "StoreTestSupport.h"

#include "store/ConnectionString.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// The libraries' classes by their short names.
using namespace lorvane;

using namespace storetest;

namespace {

// Opens a throwaway store, checks that it is left closed, and returns the error it threw. If
// nothing throws, the test fails and an empty error is returned so the caller's checks still run.
LorvaneDbError openError(const QString &connString)
{
    BuildingStore store;
    try {
        store.open(connString);
    } catch (const LorvaneDbError &e) {
        EXPECT_FALSE(store.isOpen());
        return e;
    }
    ADD_FAILURE() << "opening " << connString.toStdString() << " did not throw";
    return LorvaneDbError(QString(), QString());
}

// Evaluates one expression with a select that has no table; a missing row gives the text <no row>
// instead of a null value.
QVariant eval(BuildingStore &store, const QString &expression)
{
    QSqlQuery q = sql(store, QStringLiteral("select ") + expression);
    return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
}

} // namespace

TEST(ConnectionStringTest, shouldParseKeysSynonymsAndQuotedValues)
{
    // Keys are trimmed and matched regardless of case. Server, UID, PWD and Data Source fill host,
    // user, password and database. A quoted value may hold ; and =, with doubled quotes becoming
    // one. Options keeps the text after its first =.
    const ConnectionString cs = ConnectionString::parse(
        QStringLiteral(" driver = QPSQL ; Server=db.local;Port=5433;UID=clerk;PWD=\"a;b=\"\"c\"\"\";"
                       "Data Source=registry;Options=connect_timeout=15"));
    EXPECT_EQ(cs.driver, u"QPSQL");
    EXPECT_EQ(cs.host, u"db.local");
    EXPECT_EQ(cs.port, 5433);
    EXPECT_EQ(cs.user, u"clerk");
    EXPECT_EQ(cs.password, u"a;b=\"c\"");
    EXPECT_EQ(cs.database, u"registry");
    EXPECT_EQ(cs.options, u"connect_timeout=15");
}

TEST(ConnectionStringTest, shouldDefaultToSqliteAndTakeABarePathAsAFile)
{
    // With no Driver key the string means SQLite.
    const ConnectionString withKey = ConnectionString::parse(QStringLiteral("Database=/tmp/楼盘.db"));
    EXPECT_TRUE(withKey.isSqlite());
    EXPECT_EQ(withKey.database, u"/tmp/楼盘.db");

    // Text with no = at all is taken whole as a file path, so the ; inside it does not split it.
    const ConnectionString bare = ConnectionString::parse(QStringLiteral("/data/registry;v2.db"));
    EXPECT_TRUE(bare.isSqlite());
    EXPECT_EQ(bare.database, u"/data/registry;v2.db");
}

TEST(ConnectionStringTest, shouldRejectMalformedStrings)
{
    // Refused, in order: empty text, blank text, an unknown key, a non-numeric port, an unclosed
    // quote, and a key without = after a valid pair.
    for (const QString &bad : {QStringLiteral(""), QStringLiteral("   "),
                               QStringLiteral("Database=x;Colour=red"), QStringLiteral("Database=x;Port=abc"),
                               QStringLiteral("Database=\"x"), QStringLiteral("Database=x;flag")}) {
        try {
            ConnectionString::parse(bad);
            ADD_FAILURE() << "accepted: " << bad.toStdString();
        } catch (const LorvaneDbError &e) {
            EXPECT_EQ(e.label(), u"ConnString");
            EXPECT_FALSE(e.driverText().isEmpty());
        }
    }
}

TEST(StoreConnectionTest, shouldReportTheDriversTextWhenTheDatabaseCannotBeOpened)
{
    // The directory does not exist, so even Create=yes cannot make the file.
    const LorvaneDbError unreadable = openError(QStringLiteral("Database=/nonexistent/dir/x.db;Create=yes"));
    EXPECT_EQ(unreadable.label(), u"InitDB");
    EXPECT_TRUE(unreadable.driverText().contains(QStringLiteral("unable to open"), Qt::CaseInsensitive))
        << unreadable.what();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 2,048 bytes of z make a file the SQLite driver reports as not a database.
    file.write(QByteArray(2048, 'z'));
    file.close();
    const LorvaneDbError notDb = openError(QStringLiteral("Database=\"%1\"").arg(path));
    EXPECT_EQ(notDb.label(), u"InitDB");
    EXPECT_TRUE(notDb.driverText().contains(QStringLiteral("not a database"))) << notDb.what();

    const LorvaneDbError unknownDriver = openError(QStringLiteral("Driver=QNOSUCH;Database=x"));
    EXPECT_EQ(unknownDriver.label(), u"InitDB");
    EXPECT_TRUE(unknownDriver.driverText().contains(QStringLiteral("not loaded"))) << unknownDriver.what();

    // An empty string fails while parsing, before any driver is tried, so it carries ConnString.
    EXPECT_EQ(openError(QString()).label(), u"ConnString");
}

TEST(StoreConnectionTest, shouldKeepEachStoreOnItsOwnConnection)
{
    auto first = freshStore();
    auto second = freshStore();
    // Distinct connection names keep the stores on separate registries, as the empty count in the
    // second store shows.
    EXPECT_NE(first->database().connectionName(), second->database().connectionName());
    addBuilding(*first, 1);
    EXPECT_EQ(count(*second, QStringLiteral("select count(*) from 房屋表")), 0);

    const QString name = first->database().connectionName();
    first.reset();
    // Destroying the store removes its named connection from Qt's list.
    EXPECT_FALSE(QSqlDatabase::contains(name));
}

TEST(StoreConnectionTest, shouldOpenAFileDatabaseAndKeepWhatWasWritten)
{
    QTemporaryDir dir;
    const QString conn =
        QStringLiteral("Driver=QSQLITE;Database=%1").arg(dir.filePath(QStringLiteral("r.db")));
    {
        BuildingStore store;
        store.open(conn + QStringLiteral(";Create=yes"));
        store.keys().GetMaxHouse(); // the new registry has its tables
    }
    BuildingStore again;
    again.open(conn);
    // The second store opens without Create and must still find building 1, so what the first
    // store wrote was kept in the file.
    EXPECT_EQ(again.connection().query(QStringLiteral("SelBuilding"), {{QStringLiteral("b"), 1}}).size(), 1);
}

// A mistyped path must not open a new, empty registry in which every building seems gone.
TEST(StoreConnectionTest, shouldRefuseAMissingFileUnlessCreationIsAskedFor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typo.db"));
    // Without Create the missing file is refused, the error names the path, and no file is left
    // behind.
    const LorvaneDbError missing = openError(QStringLiteral("Database=\"%1\"").arg(path));
    EXPECT_EQ(missing.label(), u"InitDB");
    EXPECT_TRUE(missing.driverText().contains(path)) << missing.what();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(openError(path).label(), u"InitDB"); // a bare path too
    // A SQLite string with no database path is refused as well.
    EXPECT_EQ(openError(QStringLiteral("Driver=QSQLITE")).label(), u"InitDB");

    // An unrecognised Create value is a parse error, not an open error.
    EXPECT_EQ(openError(QStringLiteral("Database=%1;Create=perhaps").arg(path)).label(), u"ConnString");
    BuildingStore store;
    // When Create is given twice the later value counts, so this opens and creates the file.
    store.open(QStringLiteral("Database=\"%1\";Create=no;Create=yes").arg(path));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(store.rules().OpenRoomRule(1, QString()) == std::nullopt); // tables exist, no rows yet
}

TEST(StoreConnectionTest, shouldRejectUnknownLabelsMissingValuesAndUseBeforeOpen)
{
    // A store that was never opened throws LorvaneDbError for any statement instead of running it.
    BuildingStore closed;
    EXPECT_THROW(
        closed.connection().query(QStringLiteral("SelEstate"), {{QStringLiteral("k"), QStringLiteral("1")}}),
        LorvaneDbError);

    auto store = freshStore();
    try {
        store->connection().query(QStringLiteral("SelNothing"));
        ADD_FAILURE() << "unknown label ran";
    } catch (const LorvaneDbError &e) {
        EXPECT_EQ(e.label(), u"SelNothing");
    }
    try {
        // UpdFloorRow also needs :l besides b and f, and the error names the missing placeholder.
        store->connection().execute(QStringLiteral("UpdFloorRow"),
                                    {{QStringLiteral("b"), 1}, {QStringLiteral("f"), QStringLiteral("1")}});
        ADD_FAILURE() << "a statement ran without all its values";
    } catch (const LorvaneDbError &e) {
        EXPECT_EQ(e.label(), u"UpdFloorRow");
        EXPECT_TRUE(e.driverText().contains(QStringLiteral(":l")));
    }
}

TEST(SqliteFunctionsTest, charindexShouldCountCharactersFromOneAndHonourTheStart)
{
    auto store = freshStore();
    // charindex(needle, text[, start]) returns the 1-based position of the first match at or after
    // start, or 0 if there is none. A start past the end gives 0, and a negative start searches
    // from the beginning, so "-1-03" from 2 finds the second dash at 3.
    EXPECT_EQ(eval(*store, QStringLiteral("charindex('-','-1-03',2)")).toInt(), 3);
    EXPECT_EQ(eval(*store, QStringLiteral("charindex('-','-1-03')")).toInt(), 1);
    EXPECT_EQ(eval(*store, QStringLiteral("charindex('-','12-03')")).toInt(), 3);
    EXPECT_EQ(eval(*store, QStringLiteral("charindex('-','1203')")).toInt(), 0);
    EXPECT_EQ(eval(*store, QStringLiteral("charindex('-','1-2',9)")).toInt(), 0);
    EXPECT_EQ(eval(*store, QStringLiteral("charindex('-','1-2',-4)")).toInt(), 2);
    // Multi-byte text: positions are characters, not UTF-8 bytes.
    EXPECT_EQ(eval(*store, QStringLiteral("charindex('层','一层-二层',3)")).toInt(), 5);
    // The dash comes after four multi-byte characters, so its position is 5.
    EXPECT_EQ(eval(*store, QStringLiteral("charindex('-','地下一层-3')")).toInt(), 5);
    EXPECT_TRUE(eval(*store, QStringLiteral("charindex('-',NULL)")).isNull());
}

TEST(SqliteFunctionsTest, lenAndConcatShouldFollowTheServersRules)
{
    auto store = freshStore();
    // len drops trailing spaces but counts leading ones, measures a number by its text, and
    // returns NULL for NULL.
    EXPECT_EQ(eval(*store, QStringLiteral("len('地下一层  ')")).toInt(), 4);
    EXPECT_EQ(eval(*store, QStringLiteral("len('  a')")).toInt(), 3);
    EXPECT_EQ(eval(*store, QStringLiteral("len(1203)")).toInt(), 4);
    EXPECT_TRUE(eval(*store, QStringLiteral("len(NULL)")).isNull());
    // concat skips NULLs, writes numbers as text (so 03 becomes 3), and returns an empty text
    // rather than NULL when every argument is NULL.
    EXPECT_EQ(eval(*store, QStringLiteral("concat('负',NULL,1,'层-',03)")).toString(), u"负1层-3");
    EXPECT_EQ(eval(*store, QStringLiteral("concat(NULL)")).toString(), u"");
    EXPECT_FALSE(eval(*store, QStringLiteral("concat(NULL)")).isNull());
}

TEST(SqliteFunctionsTest, shouldCutFloorLabelsOutOfIdentifiersByCharacter)
{
    auto store = freshStore();
    addBuilding(*store, 1);
    addCase(*store, QStringLiteral("K1"), 1);
    addRoom(*store, 1, 1, 1, QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("-1-03"));
    addRoom(*store, 2, 1, 2, QStringLiteral("地下一层"), QStringLiteral("2"), QStringLiteral("地下一层-2"));
    addCaseRoom(*store, QStringLiteral("K1"), 1, QStringLiteral("-1-03"));
    addCaseRoom(*store, QStringLiteral("K1"), 2, QStringLiteral("地下一层-2"));
    const QVariantMap k{{QStringLiteral("k"), QStringLiteral("K1")}};

    // The floor "-1" is cut from "-1-03" at the separator after it, not at its leading dash. A
    // multi-character label is cut whole and listed with the positive floors.
    const auto negative = store->connection().query(QStringLiteral("SelCaseRoomsNegative"), k);
    ASSERT_EQ(negative.size(), 1);
    EXPECT_EQ(negative[0].value(QStringLiteral("层次")).toString(), u"-1");

    const auto positive = store->connection().query(QStringLiteral("SelCaseRoomsPositive"), k);
    ASSERT_EQ(positive.size(), 1);
    EXPECT_EQ(positive[0].value(QStringLiteral("层次")).toString(), u"地下一层");
}
