#include "store/SqliteDialect.h"

#include "store/LorvaneDbError.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <string>

namespace lorvane {

namespace {

/// A SQL argument as code points, so that positions count characters, not UTF-8 bytes.
std::u32string codePoints(sqlite3_value *v)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    const int bytes = sqlite3_value_bytes(v);
    const QList<uint> ucs4 = QString::fromUtf8(text, bytes).toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

void resultText(sqlite3_context *ctx, const std::u32string &s)
{
    const QByteArray utf8 = QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size())).toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

// charindex(needle, haystack [, start]): 1-based position of the first occurrence at or after
// start, 0 when absent; a start below 1 searches from the beginning, as the office's server does.
void charindexFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::u32string needle = codePoints(argv[0]);
    const std::u32string haystack = codePoints(argv[1]);
    sqlite3_int64 start = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
    if (start < 1)
        start = 1;
    if (needle.empty() || static_cast<size_t>(start) > haystack.size()) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    const size_t pos = haystack.find(needle, static_cast<size_t>(start - 1));
    sqlite3_result_int64(ctx, pos == std::u32string::npos ? 0 : static_cast<sqlite3_int64>(pos) + 1);
}

// len(x): characters without the trailing blanks.
void lenFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::u32string s = codePoints(argv[0]);
    while (!s.empty() && s.back() == U' ')
        s.pop_back();
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(s.size()));
}

// concat(...): NULL arguments count as empty texts, so the result is never NULL.
void concatFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    std::u32string out;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) != SQLITE_NULL)
            out += codePoints(argv[i]);
    }
    resultText(ctx, out);
}

void registerFunction(sqlite3 *h, const char *name, int nArg,
                      void (*fn)(sqlite3_context *, int, sqlite3_value **))
{
    const int rc = sqlite3_create_function_v2(h, name, nArg, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fn,
                                              nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw LorvaneDbError(QStringLiteral("InitDB"), QString::fromUtf8(sqlite3_errmsg(h)));
}

} // namespace

void SqliteDialect::prepareConnection(QSqlDatabase &db) const
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw LorvaneDbError(QStringLiteral("InitDB"), QStringLiteral("the SQLite driver gave no handle"));
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.data());
    if (!h)
        throw LorvaneDbError(QStringLiteral("InitDB"), QStringLiteral("the SQLite connection is not open"));
    registerFunction(h, "charindex", 2, charindexFn);
    registerFunction(h, "charindex", 3, charindexFn);
    registerFunction(h, "len", 1, lenFn);
    registerFunction(h, "concat", -1, concatFn);

    if (db.databaseName() != QStringLiteral(":memory:")) {
        // A file on read-only media keeps its journal mode; the busy timeout still applies.
        QSqlQuery wal(db);
        wal.exec(QStringLiteral("pragma journal_mode=wal"));
    }
}

QString SqliteDialect::connectOptions(const QString &given) const
{
    return withOption(given, QStringLiteral("QSQLITE_BUSY_TIMEOUT"), QStringLiteral("15000"));
}

bool SqliteDialect::beginWrite(QSqlDatabase &db) const
{
    // The driver's own BEGIN is deferred; ending it is left to the driver's commit and rollback.
    QSqlQuery begin(db);
    return begin.exec(QStringLiteral("begin immediate"));
}

QString SqliteDialect::schemaResource() const
{
    return QStringLiteral(":/db/sqlite/schema.sql");
}

} // namespace lorvane
