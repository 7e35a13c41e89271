#include "store/ConnectionString.h"

#include "store/LorvaneDbError.h"

#include <QStringList>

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

void assign(ConnectionString &cs, const QString &key, const QString &value)
{
    const QString k = key.toLower();
    if (k == u"driver") {
        cs.driver = value.isEmpty() ? QStringLiteral("QSQLITE") : value;
    } else if (k == u"database" || k == u"data source") {
        cs.database = value;
    } else if (k == u"host" || k == u"server") {
        cs.host = value;
    } else if (k == u"port") {
        bool ok = false;
        cs.port = value.toInt(&ok);
        if (!ok || cs.port <= 0)
            fail(QStringLiteral("port is not a number: %1").arg(value));
    } else if (k == u"user" || k == u"uid") {
        cs.user = value;
    } else if (k == u"password" || k == u"pwd") {
        cs.password = value;
    } else if (k == u"options") {
        cs.options = value;
    } else if (k == u"create") {
        cs.create = readSwitch(key, value);
    } else {
        fail(QStringLiteral("unknown key: %1").arg(key));
    }
}

} // namespace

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
    for (const QString &item : splitItems(trimmed)) {
        if (item.trimmed().isEmpty())
            continue;
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0)
            fail(QStringLiteral("item without '=': %1").arg(item.trimmed()));
        const QString key = item.left(eq).trimmed();
        if (key.isEmpty())
            fail(QStringLiteral("item without key: %1").arg(item.trimmed()));
        assign(cs, key, unquote(item.mid(eq + 1)));
    }
    return cs;
}
