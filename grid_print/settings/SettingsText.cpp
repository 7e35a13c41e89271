/*
 * Applies the settings text rules to plain strings: first-match lookup, normalising, rewriting one
 * key's line and wrapping the text for the file. normalise yields the form that replaceKey expects
 * and that fileText wraps.
 */
#include "settings/SettingsText.h"

#include "encoding/TextFileCodec.h"

namespace pagemont {

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

QString SettingsText::lookup(const QString &fileText, const QString &key)
{
    if (key.isEmpty())
        return QString();
    const QStringList lines = lorvanecommon::TextFileCodec::splitLines(fileText);
    for (const QString &line : lines) {
        // This is a case-insensitive substring test on the whole line, value included, so "Left"
        // matches a "HeaderLeft= x" line when that line comes first.
        if (!line.contains(key, Qt::CaseInsensitive))
            continue;
        // A line without "=" gives all of itself, as the older readers' Mid(InStr + 1) did.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Only the first "=" splits the line, so a value may itself contain "=".
        return line.mid(eq + 1).trimmed();
    }
    return QString();
}

QString SettingsText::normalise(const QString &fileText)
{
    QString text = CrLf;
    const QStringList lines = lorvanecommon::TextFileCodec::splitLines(fileText);
    for (const QString &line : lines) {
        // When fileText's wrapped form is split, the lone double quotes before and after the text
        // become lines of their own; dropping quote lines undoes the wrapping.
        if (line.isEmpty() || line.startsWith(QLatin1Char('"')))
            continue;
        text += line;
        text += CrLf;
    }
    return text;
}

QString SettingsText::replaceKey(const QString &normalised, const QString &key, const QString &value)
{
    if (key.isEmpty())
        return normalised;
    // The first case-insensitive occurrence of key anywhere in the text is taken as the start of
    // its line.
    const qsizetype start = normalised.indexOf(key, 0, Qt::CaseInsensitive);
    if (start < 0)
        return normalised;
    qsizetype end = normalised.indexOf(QLatin1Char('\r'), start);
    if (end < 0)
        end = normalised.size();
    const QString oldLine = normalised.mid(start, end - start);
    QString text = normalised;
    // The old line may spell the key in another case; the new line writes key as the caller gave
    // it.
    text.replace(oldLine, key + QStringLiteral("= ") + value, Qt::CaseSensitive);
    return text;
}

QString SettingsText::fileText(const QString &normalised)
{
    return QLatin1Char('"') + normalised + QLatin1Char('"') + CrLf;
}

} // namespace pagemont
