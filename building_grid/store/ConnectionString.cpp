#include "store/ConnectionString.h"

#include "store/LorvaneDbError.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace lorvane {

namespace {

const QString kLabel = QStringLiteral("ConnString");

[[noreturn]] void fail(const QString &reason)
{
    throw LorvaneDbError(kLabel, reason);
}

/// Splits at ';' outside double quotes; quotes are kept so that values can be unquoted later.
QStringList splitItems(const QString &text)
{
    QStringList items;
    QString current;
    bool quoted = false;
    for (const QChar ch : text) {
        if (ch == u'"')
            quoted = !quoted;
        if (ch == u';' && !quoted) {
            items << current;
            current.clear();
        } else {
            current += ch;
        }
    }
    if (quoted)
        fail(QStringLiteral("unterminated double quote"));
    items << current;
    return items;
}

QString unquote(const QString &raw)
{
    const QString value = raw.trimmed();
    if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"'))
        return value;
    QString inner = value.mid(1, value.size() - 2);
    inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return inner;
}

bool readSwitch(const QString &key, const QString &value)
{
    const QString v = value.toLower();
    if (v == u"yes" || v == u"true" || v == u"1")
        return true;
    if (v == u"no" || v == u"false" || v == u"0")
        return false;
    fail(QStringLiteral("%1 must be yes or no: %2").arg(key, value));
}

/// What the items said before a provider decides what `Data Source` means.
struct Items
{
    std::optional<QString> provider;
    std::optional<QString> dataSource;
    bool driverGiven = false;
    bool trusted = false;
    // Without a provider, Database and Data Source are one key: the later one wins.
    int databaseOrder = -1;
    int dataSourceOrder = -1;
};

int portNumber(const QString &value)
{
    bool ok = false;
    const int port = value.trimmed().toInt(&ok);
    if (!ok || port <= 0 || port > 65535)
        fail(QStringLiteral("port is not a number: %1").arg(value));
    return port;
}

void assign(ConnectionString &cs, Items &items, int order, const QString &key, const QString &value)
{
    const QString k = key.toLower();
    if (k == u"driver") {
        cs.driver = value.isEmpty() ? QStringLiteral("QSQLITE") : value;
        items.driverGiven = !value.isEmpty();
    } else if (k == u"database" || k == u"initial catalog") {
        cs.database = value;
        items.databaseOrder = order;
    } else if (k == u"data source") {
        items.dataSource = value;
        items.dataSourceOrder = order;
    } else if (k == u"provider") {
        items.provider = value;
    } else if (k == u"host" || k == u"server") {
        cs.host = value;
    } else if (k == u"port") {
        cs.port = portNumber(value);
    } else if (k == u"user" || k == u"uid" || k == u"user id") {
        cs.user = value;
    } else if (k == u"password" || k == u"pwd") {
        cs.password = value;
    } else if (k == u"integrated security") {
        const QString v = value.toLower();
        if (v == u"sspi" || v == u"true" || v == u"yes")
            items.trusted = true;
        else if (v == u"false" || v == u"no")
            items.trusted = false;
        else
            fail(QStringLiteral("Integrated Security must be SSPI, true or false: %1").arg(value));
    } else if (k == u"persist security info") {
        // Only said whether ADO may hand the password back to the host; nothing here keeps it.
    } else if (k == u"options") {
        cs.options = value;
    } else if (k == u"create") {
        cs.create = readSwitch(key, value);
    } else {
        fail(QStringLiteral("unknown key: %1").arg(key));
    }
}

const QString kOdbc = QStringLiteral("QODBC");
const QString kPostgres = QStringLiteral("QPSQL");

/// The Qt driver behind an OLE DB provider name; throws for a provider no driver here replaces.
QString driverForProvider(const QString &provider)
{
    QString name = provider.trimmed().toLower();
    // "SQLOLEDB.1", "SQLNCLI11.1": the suffix only picks a version of the same provider.
    static const QRegularExpression versionSuffix(QStringLiteral("\\.[0-9]+$"));
    const QString base = QString(name).remove(versionSuffix);
    static const QStringList sqlServer{QStringLiteral("sqloledb"), QStringLiteral("sqlncli"),
                                       QStringLiteral("sqlncli10"), QStringLiteral("sqlncli11"),
                                       QStringLiteral("msoledbsql")};
    if (sqlServer.contains(base))
        return kOdbc;
    static const QStringList postgres{QStringLiteral("postgresql ole db provider"), QStringLiteral("pgnp"),
                                      QStringLiteral("postgresql")};
    if (postgres.contains(base))
        return kPostgres;
    fail(QStringLiteral("provider %1 is not supported; use a SQL Server provider (SQLOLEDB, SQLNCLI, "
                        "MSOLEDBSQL), a PostgreSQL one, or Driver=QSQLITE|QPSQL|QODBC")
             .arg(provider.trimmed()));
}

struct ServerAddress
{
    QString host;
    QString instance;
    int port = -1;
};

/// `host`, `host,port`, `host\instance` or `tcp:host,port`, as older hosts wrote the server.
ServerAddress readServer(const QString &value)
{
    ServerAddress address;
    QString rest = value.trimmed();
    if (rest.startsWith(QStringLiteral("tcp:"), Qt::CaseInsensitive))
        rest = rest.mid(4);
    const qsizetype comma = rest.indexOf(u',');
    if (comma >= 0) {
        address.port = portNumber(rest.mid(comma + 1));
        rest = rest.left(comma).trimmed();
    }
    const qsizetype slash = rest.indexOf(u'\\');
    if (slash >= 0) {
        address.instance = rest.mid(slash + 1).trimmed();
        rest = rest.left(slash).trimmed();
    }
    if (rest == u"(local)" || rest == u"." || rest.isEmpty())
        rest = QStringLiteral("localhost");
    address.host = rest;
    return address;
}

/// One value of an ODBC connection text, braced when it could otherwise end early or be trimmed.
QString odbcValue(const QString &key, const QString &value)
{
    if (value.contains(u'}'))
        fail(QStringLiteral("%1 holds '}', which cannot be handed to the ODBC driver safely; "
                            "use a DSN that holds it")
                 .arg(key));
    const bool plain = !value.contains(u';') && !value.startsWith(u'{') && value == value.trimmed();
    return plain ? value : u'{' + value + u'}';
}

/// FreeTDS as unixODBC can load it: the library where Debian installs it, else its registered name.
QString freeTdsDriver()
{
    static const QStringList candidates{QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so"),
                                        QStringLiteral("/usr/lib/aarch64-linux-gnu/odbc/libtdsodbc.so"),
                                        QStringLiteral("/usr/lib/i386-linux-gnu/odbc/libtdsodbc.so"),
                                        QStringLiteral("/usr/lib/odbc/libtdsodbc.so"),
                                        QStringLiteral("/usr/local/lib/libtdsodbc.so")};
    for (const QString &path : candidates) {
        if (QFile::exists(path))
            return path;
    }
    return QStringLiteral("FreeTDS");
}

/// The whole ODBC text for a SQL Server on cs.host; host, user and password move into it.
void buildOdbcText(ConnectionString &cs, const Items &items, const QString &instance)
{
    QStringList parts;
    parts << QStringLiteral("DRIVER=") + odbcValue(QStringLiteral("Driver"), freeTdsDriver());
    if (instance.isEmpty()) {
        parts << QStringLiteral("SERVER=") + odbcValue(QStringLiteral("Host"), cs.host);
        parts << QStringLiteral("PORT=%1").arg(cs.port > 0 ? cs.port : 1433);
    } else {
        // A named instance is found through the server's browser service unless a port is given.
        parts << QStringLiteral("SERVER=") + odbcValue(QStringLiteral("Host"), cs.host + u'\\' + instance);
        if (cs.port > 0)
            parts << QStringLiteral("PORT=%1").arg(cs.port);
    }
    if (!cs.database.isEmpty())
        parts << QStringLiteral("DATABASE=") + odbcValue(QStringLiteral("Database"), cs.database);
    if (items.trusted) {
        parts << QStringLiteral("Trusted_Connection=Yes");
    } else {
        if (!cs.user.isEmpty())
            parts << QStringLiteral("UID=") + odbcValue(QStringLiteral("User"), cs.user);
        if (!cs.password.isEmpty())
            parts << QStringLiteral("PWD=") + odbcValue(QStringLiteral("Password"), cs.password);
    }
    // Names and texts of the registry are Chinese: UTF-8 to the client, Unicode on the wire.
    parts << QStringLiteral("TDS_Version=7.4") << QStringLiteral("ClientCharset=UTF-8");

    cs.database = parts.join(u';');
    cs.host.clear();
    cs.port = -1;
    cs.user.clear();
    cs.password.clear();
}

void finish(ConnectionString &cs, const Items &items)
{
    QString instance;
    if (items.provider) {
        const QString driver = driverForProvider(*items.provider);
        if (items.driverGiven && cs.driver.compare(driver, Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("Provider %1 and Driver %2 name different servers")
                     .arg(*items.provider, cs.driver));
        cs.driver = driver;
        if (items.dataSource) {
            const ServerAddress address = readServer(*items.dataSource);
            cs.host = address.host;
            instance = address.instance;
            if (address.port > 0)
                cs.port = address.port;
        } else if (cs.host.isEmpty()) {
            cs.host = QStringLiteral("localhost"); // what OLE DB providers connect to without one
        }
        if (!instance.isEmpty() && driver == kPostgres)
            fail(QStringLiteral("a PostgreSQL server has no instance names: %1").arg(*items.dataSource));
    } else if (items.dataSource && items.dataSourceOrder > items.databaseOrder) {
        cs.database = *items.dataSource;
    }

    if (items.trusted) {
        cs.user.clear();
        cs.password.clear();
    }
    if (cs.driver.compare(kOdbc, Qt::CaseInsensitive) != 0)
        return;
    // Initial Catalog under a provider is always a database name, whatever it holds.
    const bool readyText = !items.provider && cs.database.contains(u'=');
    if (!cs.host.isEmpty() && !readyText) {
        buildOdbcText(cs, items, instance);
    } else {
        // A DSN name or a ready ODBC text: Qt appends ";UID=...;PWD=..." to it as they stand.
        if (!cs.user.isEmpty())
            cs.user = odbcValue(QStringLiteral("User"), cs.user);
        if (!cs.password.isEmpty())
            cs.password = odbcValue(QStringLiteral("Password"), cs.password);
    }
}

} // namespace

QString ConnectionString::quoted(const QString &value)
{
    QString inner = value;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString ConnectionString::forSqliteFile(const QString &path, bool create)
{
    return QStringLiteral("Database=") + quoted(path) + (create ? QStringLiteral(";Create=yes") : QString());
}

ConnectionString ConnectionString::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        fail(QStringLiteral("the connection string is empty"));

    ConnectionString cs;
    if (!trimmed.contains(u'=')) {
        cs.database = trimmed;
        return cs;
    }
    Items items;
    int order = 0;
    for (const QString &item : splitItems(trimmed)) {
        if (item.trimmed().isEmpty())
            continue;
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0)
            fail(QStringLiteral("item without '=': %1").arg(item.trimmed()));
        const QString key = item.left(eq).trimmed();
        if (key.isEmpty())
            fail(QStringLiteral("item without key: %1").arg(item.trimmed()));
        assign(cs, items, order++, key, unquote(item.mid(eq + 1)));
    }
    finish(cs, items);
    return cs;
}

} // namespace lorvane
