// Connection strings written for the office's older hosts (OLE DB providers), and the ODBC text
// built for SQL Server through FreeTDS.

#include "store/BuildingStore.h"
#include "store/ConnectionString.h"
#include "store/LorvaneDbError.h"

#include <QElapsedTimer>
#include <QMap>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvane;

namespace {

/// Reads an ODBC connection text the way the installed FreeTDS does: a braced value runs to the
/// first "}" that ends the text or stands before ';', and keys are case-insensitive.
QMap<QString, QString> odbcKeys(const QString &text)
{
    // Walks key=value pairs from left to right. A braced value ends at the first '};', at a
    // closing '}' at the very end, or at the end of the text. Example: 'PWD={a;b};UID=x' gives PWD
    // 'a;b', then UID 'x'.
    QMap<QString, QString> keys;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0)
            break;
        // Keys are trimmed and upper-cased, so 'Uid' and 'UID' count as the same key.
        const QString key = text.mid(i, eq - i).trimmed().toUpper();
        qsizetype end = 0;
        QString value;
        if (eq + 1 < text.size() && text.at(eq + 1) == u'{') {
            // The end += 1 below moves from the '}' to the ';', so that i = end + 1 lands on the
            // next key.
            end = text.indexOf(QStringLiteral("};"), eq + 2);
            if (end < 0)
                end = text.endsWith(u'}') ? text.size() - 1 : text.size();
            value = text.mid(eq + 2, end - eq - 2);
            end += 1;
        } else {
            end = text.indexOf(u';', eq + 1);
            if (end < 0)
                end = text.size();
            value = text.mid(eq + 1, end - eq - 1);
        }
        // A key given twice is recorded as a failure; insert then keeps the later value.
        EXPECT_FALSE(keys.contains(key))
            << "key given twice: " << key.toStdString() << " in " << text.toStdString();
        keys.insert(key, value);
        i = end + 1;
    }
    return keys;
}

// Returns the error that parse throws. If parse accepts the text, the test is marked failed and an
// error built from two empty strings is returned so the caller can carry on.
LorvaneDbError parseError(const QString &text)
{
    try {
        ConnectionString::parse(text);
    } catch (const LorvaneDbError &e) {
        return e;
    }
    ADD_FAILURE() << "accepted: " << text.toStdString();
    return LorvaneDbError(QString(), QString());
}

} // namespace

TEST(ConnectionStringAdoTest, shouldMapEverySqlServerProviderToFreeTdsThroughOdbc)
{
    // Every spelling, with any letter case and version suffix, must select QODBC and put the whole
    // target into database as ODBC text.
    for (const QString &provider :
         {QStringLiteral("SQLOLEDB"), QStringLiteral("sqloledb.1"), QStringLiteral("SQLNCLI"),
          QStringLiteral("SQLNCLI10"), QStringLiteral("SqlNcli11.1"), QStringLiteral("MSOLEDBSQL"),
          QStringLiteral("MSOLEDBSQL.19")}) {
        SCOPED_TRACE(provider.toStdString());
        const ConnectionString cs = ConnectionString::parse(
            QStringLiteral("Provider=%1;Persist Security Info=False;Data Source=reg-db;Initial Catalog=楼盘;"
                           "User ID=clerk;Password=s3cret")
                .arg(provider));
        EXPECT_EQ(cs.driver, u"QODBC");
        EXPECT_FALSE(cs.isSqlite());
        // For QODBC, cs.database holds the ODBC connection text, not a database name.
        const QMap<QString, QString> odbc = odbcKeys(cs.database);
        EXPECT_TRUE(odbc.value(QStringLiteral("DRIVER")).contains(QStringLiteral("tds"), Qt::CaseInsensitive))
            << cs.database.toStdString();
        EXPECT_EQ(odbc.value(QStringLiteral("SERVER")), u"reg-db");
        // Port 1433 is filled in when Data Source names no port.
        EXPECT_EQ(odbc.value(QStringLiteral("PORT")), u"1433");
        EXPECT_EQ(odbc.value(QStringLiteral("DATABASE")), u"楼盘");
        EXPECT_EQ(odbc.value(QStringLiteral("UID")), u"clerk");
        EXPECT_EQ(odbc.value(QStringLiteral("PWD")), u"s3cret");
        EXPECT_EQ(odbc.value(QStringLiteral("TDS_VERSION")), u"7.4");
        EXPECT_EQ(odbc.value(QStringLiteral("CLIENTCHARSET")), u"UTF-8");
        // Qt would append UID and PWD a second time, and ignores host and port for ODBC.
        EXPECT_TRUE(cs.host.isEmpty());
        EXPECT_TRUE(cs.user.isEmpty());
        EXPECT_TRUE(cs.password.isEmpty());
        // -1 means no port is set.
        EXPECT_EQ(cs.port, -1);
    }
}

TEST(ConnectionStringAdoTest, shouldReadTheServerFormsOfDataSource)
{
    // Wraps a Data Source value in a minimal SQLOLEDB string and returns the parsed ODBC keys.
    const auto odbcOf = [](const QString &dataSource) {
        return odbcKeys(
            ConnectionString::parse(
                QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1;Initial Catalog=reg").arg(dataSource))
                .database);
    };
    // 'host,port' is split at the comma into SERVER and PORT.
    const QMap<QString, QString> withPort = odbcOf(QStringLiteral("10.1.2.3,1500"));
    EXPECT_EQ(withPort.value(QStringLiteral("SERVER")), u"10.1.2.3");
    EXPECT_EQ(withPort.value(QStringLiteral("PORT")), u"1500");

    // A named instance is found by the server's browser, so no default port may override it.
    const QMap<QString, QString> instance = odbcOf(QStringLiteral("regsrv\\SQLEXPRESS"));
    EXPECT_EQ(instance.value(QStringLiteral("SERVER")), u"regsrv\\SQLEXPRESS");
    EXPECT_FALSE(instance.contains(QStringLiteral("PORT")));

    // '(local)' becomes localhost, and 'tcp:regsrv,1444' still gives port 1444.
    EXPECT_EQ(odbcOf(QStringLiteral("(local)")).value(QStringLiteral("SERVER")), u"localhost");
    EXPECT_EQ(odbcOf(QStringLiteral("tcp:regsrv,1444")).value(QStringLiteral("PORT")), u"1444");

    // Without Data Source an OLE DB provider connects to this machine.
    EXPECT_EQ(
        odbcKeys(ConnectionString::parse(QStringLiteral("Provider=SQLOLEDB;Initial Catalog=reg")).database)
            .value(QStringLiteral("SERVER")),
        u"localhost");

    // A port that is not a number is a parse error labelled ConnString.
    EXPECT_EQ(parseError(QStringLiteral("Provider=SQLOLEDB;Data Source=regsrv,abc")).label(), u"ConnString");
}

TEST(ConnectionStringAdoTest, shouldUseATrustedConnectionForIntegratedSecurity)
{
    // SSPI, true and Yes in these spellings each turn on TRUSTED_CONNECTION and leave the given
    // user and password out of the ODBC text.
    for (const QString &value : {QStringLiteral("SSPI"), QStringLiteral("true"), QStringLiteral("Yes")}) {
        SCOPED_TRACE(value.toStdString());
        const ConnectionString cs = ConnectionString::parse(
            QStringLiteral("Provider=SQLNCLI11;Data Source=regsrv;Initial Catalog=reg;Integrated Security=%1;"
                           "User ID=ignored;Password=ignored")
                .arg(value));
        const QMap<QString, QString> odbc = odbcKeys(cs.database);
        EXPECT_EQ(odbc.value(QStringLiteral("TRUSTED_CONNECTION")), u"Yes");
        EXPECT_FALSE(odbc.contains(QStringLiteral("UID")));
        EXPECT_FALSE(odbc.contains(QStringLiteral("PWD")));
    }
    // Integrated Security=False keeps the user and password and adds no trusted flag; a value
    // outside the accepted ones is refused.
    const ConnectionString off = ConnectionString::parse(QStringLiteral(
        "Provider=SQLOLEDB;Data Source=regsrv;Integrated Security=False;User ID=clerk;Password=pw"));
    EXPECT_FALSE(odbcKeys(off.database).contains(QStringLiteral("TRUSTED_CONNECTION")));
    EXPECT_EQ(odbcKeys(off.database).value(QStringLiteral("UID")), u"clerk");

    EXPECT_EQ(parseError(QStringLiteral("Provider=SQLOLEDB;Data Source=x;Integrated Security=maybe")).label(),
              u"ConnString");
}

TEST(ConnectionStringAdoTest, shouldMapPostgresProvidersToQpsql)
{
    // PostgreSQL providers map to QPSQL, with host, port, database, user and password in their own
    // fields instead of one text.
    for (const QString &provider : {QStringLiteral("PostgreSQL OLE DB Provider"), QStringLiteral("PGNP.1"),
                                    QStringLiteral("PostgreSQL.1")}) {
        SCOPED_TRACE(provider.toStdString());
        const ConnectionString cs = ConnectionString::parse(
            QStringLiteral("Provider=%1;Data Source=pg.office,5433;Initial Catalog=registry;User ID=clerk;"
                           "Password=\"a;b\"")
                .arg(provider));
        EXPECT_EQ(cs.driver, u"QPSQL");
        EXPECT_EQ(cs.host, u"pg.office");
        EXPECT_EQ(cs.port, 5433);
        EXPECT_EQ(cs.database, u"registry");
        EXPECT_EQ(cs.user, u"clerk");
        EXPECT_EQ(cs.password, u"a;b"); // QPSQL takes it as a value, not inside a text
    }
    // A Data Source with a backslash instance name is refused for PostgreSQL.
    EXPECT_EQ(parseError(QStringLiteral("Provider=PGNP;Data Source=pg\\inst")).label(), u"ConnString");
}

TEST(ConnectionStringAdoTest, shouldNameAnUnsupportedProviderOrAClashWithDriver)
{
    // The Jet provider is refused, and the driver text names the provider.
    const LorvaneDbError jet = parseError(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\WINDOWS\\system32\\MtData.mdb;"
                       "Persist Security Info=False"));
    EXPECT_EQ(jet.label(), u"ConnString");
    EXPECT_TRUE(jet.driverText().contains(QStringLiteral("Microsoft.Jet.OLEDB.4.0"))) << jet.what();

    // Giving both Provider and Driver is refused, and the message names the provider.
    const LorvaneDbError clash = parseError(QStringLiteral("Provider=SQLOLEDB;Driver=QPSQL;Data Source=x"));
    EXPECT_TRUE(clash.driverText().contains(QStringLiteral("SQLOLEDB"))) << clash.what();
}

TEST(ConnectionStringAdoTest, shouldBuildTheOdbcTextForQodbcWithAHost)
{
    // With Driver=QODBC and a Host, parse builds the ODBC text itself and empties host, user and
    // password; Options passes through unchanged.
    const ConnectionString cs = ConnectionString::parse(
        QStringLiteral("Driver=QODBC;Host=regsrv;Port=14330;Database=reg;User=clerk;Password=pw;"
                       "Options=SQL_ATTR_LOGIN_TIMEOUT=5"));
    const QMap<QString, QString> odbc = odbcKeys(cs.database);
    EXPECT_EQ(odbc.value(QStringLiteral("SERVER")), u"regsrv");
    EXPECT_EQ(odbc.value(QStringLiteral("PORT")), u"14330");
    EXPECT_EQ(odbc.value(QStringLiteral("DATABASE")), u"reg");
    EXPECT_EQ(odbc.value(QStringLiteral("UID")), u"clerk");
    EXPECT_EQ(odbc.value(QStringLiteral("PWD")), u"pw");
    EXPECT_EQ(cs.options, u"SQL_ATTR_LOGIN_TIMEOUT=5");
    EXPECT_TRUE(cs.host.isEmpty() && cs.user.isEmpty() && cs.password.isEmpty());
}

TEST(ConnectionStringAdoTest, shouldPassADsnOrAReadyOdbcTextAsItIs)
{
    // A Database value already in ODBC form is kept as given, and user and password stay in their
    // own fields.
    const QString ready = QStringLiteral("DRIVER={FreeTDS};SERVER=regsrv;PORT=1433;DATABASE=reg");
    const ConnectionString text = ConnectionString::parse(
        QStringLiteral("Driver=QODBC;Database=\"%1\";User=clerk;Password=pw").arg(ready));
    EXPECT_EQ(text.database, ready);
    EXPECT_EQ(text.user, u"clerk"); // Qt appends these to the text
    EXPECT_EQ(text.password, u"pw");

    // A plain DSN name is kept too, but a password containing ';' is stored braced.
    const ConnectionString dsn = ConnectionString::parse(
        QStringLiteral("Driver=QODBC;Database=registry-dsn;User=clerk;Password=\"a;b\""));
    EXPECT_EQ(dsn.database, u"registry-dsn");
    EXPECT_EQ(dsn.user, u"clerk");
    // Qt splices the password into ";PWD=..." as it stands: braced, it cannot end early.
    EXPECT_EQ(dsn.password, u"{a;b}");
}

TEST(ConnectionStringAdoTest, shouldBraceValuesSoThatTheyCannotAddOdbcKeys)
{
    // Quoted values holding ';' and key names must stay whole inside their own key: the catalog
    // does not replace TDS_VERSION, which stays 7.4, and the password adds neither UID nor
    // TRUSTED_CONNECTION. The spaces around the user ID are kept.
    const ConnectionString cs = ConnectionString::parse(
        QStringLiteral("Provider=SQLOLEDB;Data Source=regsrv;Initial Catalog=\"reg;TDS_Version=4.2\";"
                       "User ID=\" clerk \";Password=\"p;UID=sa;Trusted_Connection=Yes\""));
    const QMap<QString, QString> odbc = odbcKeys(cs.database);
    EXPECT_EQ(odbc.value(QStringLiteral("DATABASE")), u"reg;TDS_Version=4.2") << cs.database.toStdString();
    EXPECT_EQ(odbc.value(QStringLiteral("UID")), u" clerk ");
    EXPECT_EQ(odbc.value(QStringLiteral("PWD")), u"p;UID=sa;Trusted_Connection=Yes");
    EXPECT_EQ(odbc.value(QStringLiteral("TDS_VERSION")), u"7.4");
    EXPECT_FALSE(odbc.contains(QStringLiteral("TRUSTED_CONNECTION")));

    // FreeTDS releases disagree on how a '}' is written inside braces; refused, never guessed.
    for (const QString &bad :
         {QStringLiteral("Provider=SQLOLEDB;Data Source=s;User ID=u;Password=\"p};UID=sa\""),
          QStringLiteral("Driver=QODBC;Database=dsn;Password=\"a}b\"")}) {
        // A '}' in a password is refused in both the provider form and the QODBC form, and the
        // error names the Password key.
        const LorvaneDbError e = parseError(bad);
        EXPECT_EQ(e.label(), u"ConnString");
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("Password"))) << e.what();
    }
}

TEST(ConnectionStringAdoTest, shouldKeepDataSourceAsTheSqliteFileWithoutAProvider)
{
    // Without a provider, Data Source is the SQLite file path, and Create=yes sets create.
    const ConnectionString file =
        ConnectionString::parse(QStringLiteral("Data Source=/srv/楼盘.db;Create=yes"));
    EXPECT_TRUE(file.isSqlite());
    EXPECT_EQ(file.database, u"/srv/楼盘.db");
    EXPECT_TRUE(file.create);
    EXPECT_TRUE(file.host.isEmpty());

    // A ':memory:' Data Source is reported by isMemory.
    EXPECT_TRUE(ConnectionString::parse(QStringLiteral("Data Source=:memory:")).isMemory());
    // One key under two names: the later one wins, as before.
    EXPECT_EQ(ConnectionString::parse(QStringLiteral("Database=a.db;Data Source=b.db")).database, u"b.db");
    EXPECT_EQ(ConnectionString::parse(QStringLiteral("Data Source=b.db;Database=a.db")).database, u"a.db");

    // With Driver=QPSQL, the names Server, Data Source, UID and PWD fill host, database, user and
    // password.
    const ConnectionString pg =
        ConnectionString::parse(QStringLiteral("Driver=QPSQL;Server=pg;Data Source=registry;UID=u;PWD=p"));
    EXPECT_EQ(pg.database, u"registry");
    EXPECT_EQ(pg.host, u"pg");
    EXPECT_EQ(pg.user, u"u");
    EXPECT_EQ(pg.password, u"p");
}

// No SQL Server here: a refused connection on this machine still has to come back through the
// QODBC plugin, unixODBC and FreeTDS with FreeTDS's own words, at once and not after the timeout.
TEST(ConnectionStringAdoTest, shouldReportFreeTdsTextWhenTheSqlServerRefusesTheConnection)
{
    // A local connection to port 1 is expected to be refused. The open must fail with label InitDB
    // and FreeTDS's own connection text, not a plugin or library loading error, and must leave the
    // store closed.
    BuildingStore store;
    QElapsedTimer timer;
    timer.start();
    try {
        store.open(QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;Data Source=127.0.0.1,1;"
                                  "Initial Catalog=registry;User ID=clerk;Password=pw"));
        FAIL() << "opened a SQL Server on a closed port";
    } catch (const LorvaneDbError &e) {
        EXPECT_EQ(e.label(), u"InitDB");
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("FreeTDS"))) << e.what();
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("Unable to connect"))) << e.what();
        EXPECT_FALSE(e.driverText().contains(QStringLiteral("not loaded"))) << e.what();
        EXPECT_FALSE(e.driverText().contains(QStringLiteral("Can't open lib"))) << e.what();
    }
    EXPECT_FALSE(store.isOpen());
    // Finishing in under ten seconds shows the refusal came back at once rather than after a login
    // timeout.
    EXPECT_LT(timer.elapsed(), 10000);
}

TEST(ConnectionStringOfAFile, shouldReadAnyPathBackAsItIsAndNeverAsKeysOfItsOwn)
{
    // Paths that look like connection-string syntax, with quotes, ';', '=', spaces or non-ASCII
    // letters, must come back unchanged through forSqliteFile and parse, and must set neither
    // create nor options.
    const QString paths[] = {QStringLiteral("nosuch\";Create=yes;Options=\""), QStringLiteral("a;b=c.db"),
                             QStringLiteral(" spaced name.db "), QStringLiteral("\"quoted\".db"),
                             QStringLiteral("/srv/登记/registry.db")};
    for (const QString &path : paths) {
        const ConnectionString cs = ConnectionString::parse(ConnectionString::forSqliteFile(path));
        EXPECT_EQ(cs.database, path) << path.toStdString();
        EXPECT_FALSE(cs.create) << path.toStdString();
        EXPECT_EQ(cs.driver, u"QSQLITE");
        EXPECT_TRUE(cs.options.isEmpty()) << path.toStdString();
    }
    // The second argument of forSqliteFile sets create.
    EXPECT_TRUE(
        ConnectionString::parse(ConnectionString::forSqliteFile(QStringLiteral("x.db"), true)).create);
}
