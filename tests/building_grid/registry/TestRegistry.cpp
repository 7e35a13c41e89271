/*
 * Gives each test a scratch database on the chosen backend: SQLite gets an in-memory database,
 * PostgreSQL gets a new schema on a test server whose directory comes from an environment variable
 * or a build-time define. freshRegistry keeps every ScratchRegistry in a global list until
 * dropScratchRegistries clears it, and destroying a registry drops its schema. refuseOn adds a
 * trigger that aborts a chosen statement, so a test can make a store write fail on either backend.
 */
#include "TestRegistry.h"

#include "store/BuildingStore.h"
#include "store/ConnectionString.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>
#include <vector>

// The libraries' classes by their short names.
using namespace lorvane;

namespace registrytest {

namespace {

// Numbers both the administrative connection names and the schema names, so none repeat within
// this process.
QAtomicInt g_serial;
Backend g_backend = Backend::Sqlite;
// Keeps the registries alive so their schemas last until dropScratchRegistries runs.
std::vector<std::unique_ptr<ScratchRegistry>> g_registries;

QString serverDirectory()
{
    // The environment variable takes precedence over the build-time define; the result is empty if
    // neither is set.
    const QByteArray fromEnv = qgetenv("LORVANE_TEST_PG_DIR");
    if (!fromEnv.isEmpty())
        return QString::fromLocal8Bit(fromEnv);
#ifdef LORVANE_TEST_PG_DIR
    return QStringLiteral(LORVANE_TEST_PG_DIR);
#else
    return QString();
#endif
}

/// Runs @p sql on a short-lived administrative connection to the test server.
bool administer(const QString &sql, QString *error)
{
    const ConnectionString cs = ConnectionString::parse(serverConnString());
    // Qt keeps connections by name, so each administrative connection needs a name of its own.
    const QString name = QStringLiteral("registrytest-admin-%1").arg(g_serial.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(cs.host);
        db.setPort(cs.port);
        db.setDatabaseName(cs.database);
        db.setUserName(cs.user);
        QSqlQuery q(db);
        ok = db.open() && q.exec(sql);
        if (!ok && error)
            *error = db.isOpen() ? q.lastError().text() : db.lastError().text();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

void useBackend(Backend backend)
{
    g_backend = backend;
}

Backend currentBackend()
{
    return g_backend;
}

QString freshRegistry()
{
    g_registries.push_back(std::make_unique<ScratchRegistry>(g_backend));
    return g_registries.back()->connString();
}

void dropScratchRegistries()
{
    g_registries.clear();
}

std::string backendName(const ::testing::TestParamInfo<Backend> &info)
{
    return info.param == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

QString serverConnString()
{
    const QString dir = serverDirectory();
    QFile file(dir + QStringLiteral("/connection"));
    // The failure is recorded and an empty string returned, which the registry takes to mean there
    // is no server.
    if (dir.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no PostgreSQL test server: " << (dir + QStringLiteral("/connection")).toStdString()
                      << " is missing (the test command starts the server; see tests/tools/pg-cluster.sh)";
        return QString();
    }
    return QString::fromUtf8(file.readAll()).trimmed();
}

ScratchRegistry::ScratchRegistry(Backend backend) : m_backend(backend)
{
    if (backend == Backend::Sqlite) {
        // An in-memory SQLite database disappears with its connection, so no schema is made and
        // nothing has to be dropped.
        m_connString = QStringLiteral("Database=:memory:;Create=yes");
        return;
    }
    const QString server = serverConnString();
    if (server.isEmpty())
        return;
    // The process id plus the serial keeps schemas apart between runs and within one run, e.g.
    // t_4242_0 and then t_4242_1.
    m_schema =
        QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(g_serial.fetchAndAddRelaxed(1));
    QString error;
    if (!administer(QStringLiteral("create schema %1").arg(m_schema), &error)) {
        ADD_FAILURE() << "the PostgreSQL test server refused a schema: " << error.toStdString();
        // Cleared so that the destructor does not try to drop a schema that was never made.
        m_schema.clear();
        return;
    }
    // The search_path option points every connection made from this string at the scratch schema.
    m_connString =
        server + QStringLiteral(";Options=\"options='-c search_path=%1'\";Create=yes").arg(m_schema);
}

ScratchRegistry::~ScratchRegistry()
{
    if (!m_schema.isEmpty())
        administer(QStringLiteral("set client_min_messages=warning; drop schema %1 cascade").arg(m_schema),
                   nullptr);
}

void refuseOn(BuildingStore &store, Backend backend, const QString &table, const QString &event,
              const QString &condition)
{
    // A separate serial here keeps trigger and function names unique across calls.
    static QAtomicInt serial;
    const QString name = QStringLiteral("refuse_%1").arg(serial.fetchAndAddRelaxed(1));
    QStringList statements;
    if (backend == Backend::Sqlite) {
        // SQLite takes the WHEN clause bare inside the trigger, while PostgreSQL needs a trigger
        // function and a parenthesised condition.
        statements << QStringLiteral(
                          "create trigger %1 before %2 on %3 %4 begin select raise(abort, 'injected'); end")
                          .arg(name, event, table,
                               condition.isEmpty() ? QString() : QStringLiteral("when ") + condition);
    } else {
        statements << QStringLiteral("create function %1() returns trigger language plpgsql as "
                                     "$$ begin raise exception 'injected'; end $$")
                          .arg(name)
                   << QStringLiteral(
                          "create trigger %1 before %2 on %3 for each row %4 execute function %1()")
                          .arg(name, event, table,
                               condition.isEmpty() ? QString() : QStringLiteral("when (") + condition + u')');
    }
    for (const QString &sql : statements) {
        QSqlQuery q(store.database());
        // A failing statement is reported but the remaining statements still run.
        if (!q.exec(sql))
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
}

} // namespace registrytest
