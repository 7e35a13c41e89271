#pragma once

#include <QString>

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
 * - `Database` SQLite file path or `:memory:`; the database name for QPSQL; the DSN or the full
 *              ODBC connection text for QODBC. `Data Source` is accepted as a synonym.
 * - `Host`     server host name (`Server` is accepted as a synonym).
 * - `Port`     server port, a decimal number.
 * - `User`     user name (`UID` is accepted as a synonym).
 * - `Password` password (`PWD` is accepted as a synonym).
 * - `Options`  driver connect options, passed to QSqlDatabase::setConnectOptions as they are.
 * - `Create`   `yes`/`true`/`1` or `no`/`false`/`0` (default no). Only with `Create=yes` may a
 *              SQLite file that does not exist be made, as a new registry with its tables;
 *              otherwise a missing file is an error naming its path, so that a mistyped path
 *              never opens an empty registry.
 *
 * A string without any '=' is taken as the path of a SQLite file (or `:memory:`).
 * An empty string, an unknown key, a key without '=' or a non-numeric port is an error
 * (LorvaneDbError with label "ConnString").
 */
struct ConnectionString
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

    /// A SQLite database held in memory rather than in a file.
    bool isMemory() const { return database == QStringLiteral(":memory:"); }
    bool isSqlite() const { return driver.compare(QStringLiteral("QSQLITE"), Qt::CaseInsensitive) == 0; }
};
