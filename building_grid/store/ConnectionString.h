#pragma once

#include "lorvane_export.h"

#include <QString>

namespace lorvane {

/**
 * The host's connection string, parsed into what Qt SQL needs to open a database.
 *
 * Form: `key=value;key=value;...`. Keys are case-insensitive; blanks around keys and values are
 * ignored; empty items (";;") are skipped. A value may stand between double quotes so that it can
 * hold ';' or '=' (a doubled "" inside quotes is one literal quote).
 *
 * Keys:
 * - `Driver`   Qt SQL driver name: QSQLITE (the default when absent), QPSQL or QODBC; any other
 *              name is passed to Qt, which reports it as not loaded.
 * - `Database` SQLite file path or `:memory:`; the database name for QPSQL; for QODBC the
 *              database on the server named by `Host`, or, without `Host`, a DSN name or a full
 *              ODBC connection text, passed as it is. `Initial Catalog` is accepted as a
 *              synonym, and so is `Data Source` when there is no `Provider`.
 * - `Host`     server host name (`Server` is accepted as a synonym).
 * - `Port`     server port, a decimal number.
 * - `User`     user name (`UID` and `User ID` are accepted as synonyms).
 * - `Password` password (`PWD` is accepted as a synonym).
 * - `Options`  driver connect options, passed to QSqlDatabase::setConnectOptions as they are.
 * - `Create`   `yes`/`true`/`1` or `no`/`false`/`0` (default no). Only with `Create=yes` may a
 *              SQLite file that does not exist be made, as a new registry with its tables;
 *              otherwise a missing file is an error naming its path, so that a mistyped path
 *              never opens an empty registry.
 *
 * Strings written for the office's older hosts name an OLE DB provider instead of a driver:
 * - `Provider` SQLOLEDB, SQLNCLI, SQLNCLI10, SQLNCLI11 or MSOLEDBSQL (any letter case, with or
 *              without a version suffix such as ".1") select SQL Server, reached through QODBC
 *              and FreeTDS; "PostgreSQL OLE DB Provider", PGNP or PostgreSQL.1 select QPSQL. Any
 *              other provider (Microsoft.Jet.OLEDB.4.0, say) is an error naming it.
 * - `Data Source` with a provider: the server, as `host`, `host,port` or `host\instance`
 *              (`(local)` and `.` mean this machine); SQL Server's default port is 1433.
 * - `Integrated Security` `SSPI`, `true` or `yes`: the operating system's login instead of a
 *              user and password (FreeTDS `Trusted_Connection=Yes`); `false` or `no`: none.
 * - `Persist Security Info` is accepted and ignored.
 *
 * For SQL Server on a named host the driver's whole ODBC connection text is built here and
 * carried in `database` (FreeTDS, SERVER, PORT, DATABASE, UID, PWD, TDS version 7.4, UTF-8), and
 * host, user and password are left empty so that Qt does not add them a second time. Values
 * holding ';', '{' or outer blanks are put between braces; a value holding '}' is refused,
 * because FreeTDS versions disagree on how it is written and a misread one could end the value
 * early and smuggle in keys of its own. With a DSN name or a ready ODBC text, Qt appends user
 * and password itself, so they are kept, braced the same way.
 *
 * A string without any '=' is taken as the path of a SQLite file (or `:memory:`).
 * An empty string, an unknown key, a key without '=' or a non-numeric port is an error
 * (LorvaneDbError with label "ConnString").
 */
struct LORVANE_INTERNAL_EXPORT ConnectionString
{
    QString driver = QStringLiteral("QSQLITE");
    QString database;
    QString host;
    int port = -1; ///< -1 when not given: the driver's default port
    QString user;
    QString password;
    QString options;
    bool create = false; ///< a missing SQLite file may be created as a new registry

    /// Parses @p text; throws LorvaneDbError("ConnString", reason) when it cannot.
    static ConnectionString parse(const QString &text);
    /// @p value as a connection string value that parse() reads back as it is, whatever it
    /// holds (';', '=', '"', blanks).
    static QString quoted(const QString &value);
    /// The connection string of the SQLite file @p path; with @p create a missing file becomes a
    /// new registry.
    static QString forSqliteFile(const QString &path, bool create = false);

    /// A SQLite database held in memory rather than in a file.
    bool isMemory() const { return database == QStringLiteral(":memory:"); }
    bool isSqlite() const { return driver.compare(QStringLiteral("QSQLITE"), Qt::CaseInsensitive) == 0; }
};

} // namespace lorvane
