#pragma once

#include "capture/CapturedTable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <utility>

// The libraries' classes by their short names.
using namespace pagemont;

/**
 * Points the print settings at a directory of its own for the lifetime of the object, and back
 * at the previous one afterwards. Every test that reads or writes settings holds one, so no
 * test ever touches the installed file or another test's.
 */
class ScopedSettingsDir
{
public:
    ScopedSettingsDir();
    ~ScopedSettingsDir();
    ScopedSettingsDir(const ScopedSettingsDir &) = delete;
    ScopedSettingsDir &operator=(const ScopedSettingsDir &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath() const;
    /// Writes the default file with the given lines rewritten.
    void writeDefaults(const QList<std::pair<QString, QString>> &changes = {}) const;
    void writeBytes(const QByteArray &bytes) const;
    QByteArray bytes() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

/// A table of records × columns whose cell (r, c) holds text(r, c); every column width twips.
CapturedTable makeTable(int records, int columns, int width,
                        const std::function<QString(int, int)> &text = {});

/// "r<record>c<column>" with both numbers 1-based, the default cell text of makeTable.
QString cellName(int record, int column);

/// The directory of the reader corpus under tests/grid_print/corpus.
QString corpusDir();

/// Readable failure messages for Qt strings.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
